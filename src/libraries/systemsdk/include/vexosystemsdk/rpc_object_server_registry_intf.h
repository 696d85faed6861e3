// The registry through which a running system publishes its remote objects
// and runs their RPC servers. Called across plug-in borders: the slot orders
// of every version must never change.
#ifndef VEXOSYSTEMSDK_RPC_OBJECT_SERVER_REGISTRY_INTF_H
#define VEXOSYSTEMSDK_RPC_OBJECT_SERVER_REGISTRY_INTF_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace rpc
{
class IRPCObject;
} // namespace rpc

namespace vexo
{
namespace services
{
namespace ant
{

class IRPCObjectServerRegistry : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IRPCObjectServerRegistry, "rpc_object_server_registry.ant.services.vexo.iid");

    virtual tResult GetProtocol(base::ant::IString&& strProtocol) = 0;
    /// Adds, per registered name, the first server registered under it.
    virtual tResult
    GetRPCObjectServers(dava::ant::iobject_enum<remote::ant::IRPCObjectServer>& oServers) = 0;
    virtual tResult RegisterRPCObjectServer(
        const tChar* strName,
        const dava::ant::iobject_ptr<remote::ant::IRPCObjectServer>& pServer) = 0;
    virtual tResult UnregisterRPCObjectServer(const tChar* strName) = 0;
    /// Listening needs a URL: see the bat version.
    virtual tResult StartListening() = 0;
    virtual tResult StopListening() = 0;

protected:
    ~IRPCObjectServerRegistry() = default;
};

} // namespace ant

namespace bat
{

class IRPCObjectServerRegistry : public ant::IRPCObjectServerRegistry
{
public:
    VEXO_DAVA_IID(IRPCObjectServerRegistry, "rpc_object_server_registry.bat.services.vexo.iid");

    using ant::IRPCObjectServerRegistry::StartListening;
    /// Starts every RPC server of the registry on @p strURL.
    virtual tResult StartListening(const tChar* strURL) = 0;

protected:
    ~IRPCObjectServerRegistry() = default;
};

} // namespace bat

namespace catwo
{

class IRPCObjectServerRegistry : public bat::IRPCObjectServerRegistry
{
public:
    VEXO_DAVA_IID(IRPCObjectServerRegistry, "rpc_object_server_registry.catwo.services.vexo.iid");

    /// Registers one or more interface versions of one object under @p strName.
    virtual tResult
    RegisterRPCObject(const tChar* strName,
                      const dava::ant::iobject_enum<remote::ant::IRPCObjectServer>& oServers) = 0;
    virtual tResult
    GetRPCObjectInterfaces(const tChar* strName,
                           dava::ant::iobject_enum<remote::ant::IRPCObjectServer>& oServers) = 0;

protected:
    ~IRPCObjectServerRegistry() = default;
};

} // namespace catwo

namespace lucky
{

class IRPCObjectServerRegistry : public catwo::IRPCObjectServerRegistry
{
public:
    // "iron", not "lucky": the identifier this version has always had.
    VEXO_DAVA_IID(IRPCObjectServerRegistry, "rpc_object_server_registry.iron.services.vexo.iid");

    /// One RPC server of the registry; not a component object.
    class IRPCServer
    {
    public:
        virtual tResult StartListening(const tChar* strURL) = 0;
        virtual tResult StopListening() = 0;
        virtual tResult RegisterRPCObject(const tChar* strName, rpc::IRPCObject* pObject) = 0;
        virtual tResult UnregisterRPCObject(const tChar* strName) = 0;

    protected:
        ~IRPCServer() = default;
    };

    /// Not owned: @p pServer must outlive the registry. The objects
    /// registered so far are registered with it as well.
    virtual tResult AddRPCServer(IRPCServer* pServer) = 0;

protected:
    ~IRPCObjectServerRegistry() = default;
};

} // namespace lucky
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_RPC_OBJECT_SERVER_REGISTRY_INTF_H
