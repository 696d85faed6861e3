// Publishing a remote object: the functions find the RPC object server
// registry among the runtime's objects and register or remove the server.
//
//     rpc_register_object_server("clock", pServer);   // in ServiceInit
//     rpc_unregister_object_server("clock");          // in ServiceShutdown
//
// An object served in several interface versions registers them together:
//
//     catwo::rpc_register_object_server("session", oServers);
#ifndef VEXOREMOTESDK_RPC_OBJECT_SERVER_REGISTRATION_H
#define VEXOREMOTESDK_RPC_OBJECT_SERVER_REGISTRATION_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

/// Fails, annotated, with the runtime's look-up error when no registry is
/// registered, and with ERR_NOT_INITIALIZED without a runtime.
tResult rpc_register_object_server(const tChar* i_strName,
                                   const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer);
tResult rpc_unregister_object_server(const tChar* i_strName);

} // namespace ant

namespace catwo
{

/// Registers the interface versions @p i_oServers of one object under
/// @p i_strName with the registry's catwo interface; failures as above.
tResult
rpc_register_object_server(const tChar* i_strName,
                           const dava::ant::iobject_enum<ant::IRPCObjectServer>& i_oServers);

} // namespace catwo
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_RPC_OBJECT_SERVER_REGISTRATION_H
