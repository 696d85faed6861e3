// The HTTP side of the RPC package: the threaded HTTP/1.0 server, the RPC
// server over the object table, the response sink and the URL encoding.
#ifndef VEXORPC_HTTP_H
#define VEXORPC_HTTP_H

#include <rpc/http/http_connection.h>
#include <rpc/http/http_request_parser.h>
#include <rpc/http/memory_connection.h>
#include <rpc/http/response.h>
#include <rpc/http/rpc_server.h>
#include <rpc/http/threaded_http_server.h>
#include <rpc/http/url_encoding.h>

#endif // VEXORPC_HTTP_H
