// The RPC package: result kinds, the object and response interfaces, URLs,
// the object table and the JSON-RPC 2.0 object server over libjson-rpc-cpp.
#ifndef VEXORPC_H
#define VEXORPC_H

#include <rpc/jsonrpc_object_server.h>
#include <rpc/rpc_object_intf.h>
#include <rpc/rpc_objects_registry.h>
#include <rpc/rpc_result_types.h>
#include <rpc/server_connector.h>
#include <rpc/url.h>

#endif // VEXORPC_H
