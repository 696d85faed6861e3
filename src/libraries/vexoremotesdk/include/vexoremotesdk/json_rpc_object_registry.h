// The RPC object server registry over abstract RPC servers: every remote
// object is held under its name and registered with each RPC server under
// "<name>/<rpc iid>" (every interface version) and "<name>" (the first
// one). A registry over a concrete server derives from it and adds its
// server in its constructor:
//
//     class cMyRegistry : public vexo::remote::ant::cJsonRPCObjectRegistry
//     {
//     public:
//         cMyRegistry()
//         {
//             const tResult oAdd = AddRPCServer(&m_oServer);
//             if (oAdd.IsFailed()) { throw oAdd; }
//         }
//     private:
//         cMyServer m_oServer;   // destroyed before the base, so it stops first
//     };
//
// Every operation runs under one recursive lock. Calls of the objects reach
// them through the servers' tables without that lock; unregistering waits,
// under the lock, for the running calls of the object, so such a call must
// not wait for the registry itself.
#ifndef VEXOREMOTESDK_JSON_RPC_OBJECT_REGISTRY_H
#define VEXOREMOTESDK_JSON_RPC_OBJECT_REGISTRY_H

#include <vexoremotesdk/interface_wrapper.h>
#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <rpc/rpc_object_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace ant
{

class cJsonRPCObjectRegistry
    : public dava::catwo::object<
          services::ant::IRPCObjectServerRegistry, services::bat::IRPCObjectServerRegistry,
          services::catwo::IRPCObjectServerRegistry, services::lucky::IRPCObjectServerRegistry>
{
public:
    typedef services::lucky::IRPCObjectServerRegistry::IRPCServer IRPCServer;

    cJsonRPCObjectRegistry();
    /// Calls no server: they must have stopped calling the objects by now.
    ~cJsonRPCObjectRegistry() override;

    cJsonRPCObjectRegistry(const cJsonRPCObjectRegistry&) = delete;
    cJsonRPCObjectRegistry& operator=(const cJsonRPCObjectRegistry&) = delete;

    /// "json".
    tResult GetProtocol(base::ant::IString&& o_strProtocol) override;
    /// The first server of every name, in name order.
    tResult GetRPCObjectServers(dava::ant::iobject_enum<IRPCObjectServer>& o_oServers) override;
    tResult
    RegisterRPCObjectServer(const tChar* i_strName,
                            const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer) override;
    /**
     * Removes "<name>" and then every "<name>/<rpc iid>" from every RPC
     * server and releases the object. The first failure is returned and the
     * rest left undone; a name never registered fails with the RPC table's
     * not-found result.
     */
    tResult UnregisterRPCObjectServer(const tChar* i_strName) override;
    /// ERR_INVALID_FUNCTION: listening needs a URL.
    tResult StartListening() override;
    /// Every RPC server in turn; the first failure stops and is returned.
    tResult StopListening() override;
    tResult StartListening(const tChar* i_strURL) override;
    /**
     * Registers the versions @p i_oServers of one object. The first failure
     * is returned; what was done before it stays done. The failing server
     * is not added to the name, but its RPC name is set already.
     */
    tResult RegisterRPCObject(const tChar* i_strName,
                              const dava::ant::iobject_enum<IRPCObjectServer>& i_oServers) override;
    /// ERR_NOT_FOUND for a name without objects.
    tResult GetRPCObjectInterfaces(const tChar* i_strName,
                                   dava::ant::iobject_enum<IRPCObjectServer>& o_oServers) override;
    /// Registers the objects so far with @p i_pServer under "<name>/<rpc iid>"
    /// only (its refusals are ignored). Not owned.
    tResult AddRPCServer(IRPCServer* i_pServer) override;

protected:
    /**
     * @p i_pObject under @p i_strName with every RPC server in order. At the
     * first failure the servers before it drop the name again, so that no
     * table keeps an object the registry does not hold; the failure is
     * returned annotated. What a server throws becomes its result.
     */
    virtual tResult InternRegisterRPCObject(const tChar* i_strName, rpc::IRPCObject* i_pObject);
    /// @p i_strName from every RPC server; the first failure stops, annotated.
    virtual tResult InternUnregisterRPCObject(const tChar* i_strName);

private:
    typedef std::vector<dava::ant::object_ptr<cInterfaceWrapper>> tWrappers;

    tResult
    RegisterServers(const std::string& i_strName,
                    const std::vector<dava::ant::object_ptr<IRPCObjectServer>>& i_vecServers);

    std::recursive_mutex m_oMutex;
    /// Name to its wrappers, in registration order; a name has at least one.
    std::map<std::string, tWrappers> m_mapObjects;
    std::vector<IRPCServer*> m_vecServers;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_JSON_RPC_OBJECT_REGISTRY_H
