// The remote SDK: remote objects as components (the object server
// interfaces and template), their registration with the RPC object server
// registry, the JSON conversions, the remote interfaces and their clients.
#ifndef VEXOREMOTESDK_H
#define VEXOREMOTESDK_H

#include <vexoremotesdk/client_connector.h>
#include <vexoremotesdk/http_json_rpc_object_registry.h>
#include <vexoremotesdk/json_converter.h>
#include <vexoremotesdk/json_rpc_object_registry.h>
#include <vexoremotesdk/json_rpc_client.h>
#include <vexoremotesdk/remote_clients.h>
#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk/rpc_object_server.h>
#include <vexoremotesdk/rpc_object_server_intf.h>
#include <vexoremotesdk/rpc_object_server_registration.h>

#endif // VEXOREMOTESDK_H
