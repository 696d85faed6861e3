/*
 * Registers the RPC objects "system", "filesystem" and "logging" with the JSON-RPC over HTTP base
 * class during construction, so they are in place before StartListening can be called on the
 * object. Starting and stopping are passed straight to the base class.
 */
#include <vexocore/rpc_object_registry.h>

#include <vexocore/rpc_filesystem_object.h>
#include <vexocore/rpc_logging_object.h>
#include <vexocore/rpc_system_object.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// The RPC interface ids of "system", in registration order.
constexpr const tChar* g_aSystemRPCIIDs[] = {"system.ant.remote.vexo", "system.bat.remote.vexo",
                                             "system.catwo.remote.vexo", "system.devil.remote.vexo",
                                             "system.giant.remote.vexo"};

} // namespace

cRPCObjectRegistry::cRPCObjectRegistry()
{
    dava::ant::object_enum<remote::ant::IRPCObjectServer> oSystem;
    for (const tChar* strRPCIID : g_aSystemRPCIIDs)
    {
        // Every interface id gets an instance of its own, constructed with that id; all five are
        // then registered together under the one name.
        oSystem.PushObject(dava::ant::object_ptr<remote::ant::IRPCObjectServer>(
            dava::ant::make_object_ptr<cVEXORPCSystemImpl>(strRPCIID)));
    }
    RegisterRPCObject("system", oSystem);
    RegisterRPCObjectServer("filesystem",
                            dava::ant::object_ptr<remote::ant::IRPCObjectServer>(
                                dava::ant::make_object_ptr<cVEXORemoteFileSystemServer>(
                                    remote::devil::IFileSystem::RPCIID())));
    dava::ant::object_enum<remote::ant::IRPCObjectServer> oLogging;
    // Constructing the object already registers it as a logger if the runtime offers its logging
    // object, so that object has to exist by now for entries to arrive.
    oLogging.PushObject(dava::ant::object_ptr<remote::ant::IRPCObjectServer>(
        dava::ant::make_object_ptr<cLoggingRpc>()));
    RegisterRPCObject("logging", oLogging);
}

tResult cRPCObjectRegistry::StartListening(const tChar* i_strURL)
{
    return cHttpJsonRPCObjectRegistry::StartListening(i_strURL);
}

tResult cRPCObjectRegistry::StopListening()
{
    return cHttpJsonRPCObjectRegistry::StopListening();
}

} // namespace ant
} // namespace services
} // namespace vexo
