// The RPC object server registry over one HTTP server: every object is
// served at "/" + name and "/" + name + "/" + rpc iid, with JSON-RPC 2.0
// answers of the content type "application/json".
//
//     auto pRegistry = make_object_ptr<hollow::cHttpJsonRPCObjectRegistry>();
//     pRegistry->RegisterRPCObjectServer("clock", pClock);
//     pRegistry->StartListening("http://127.0.0.1:0");
//     pRegistry->GetListeningPort();   // the port bound
//
// Destroying the registry stops its server first, then releases the
// objects.
#ifndef VEXOREMOTESDK_HTTP_JSON_RPC_OBJECT_REGISTRY_H
#define VEXOREMOTESDK_HTTP_JSON_RPC_OBJECT_REGISTRY_H

#include <vexoremotesdk/json_rpc_object_registry.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace remote
{
namespace hollow
{

class cHttpJsonRPCObjectRegistry : public ant::cJsonRPCObjectRegistry
{
public:
    /// Throws the annotated failure "Failed to add Http RPC Server".
    cHttpJsonRPCObjectRegistry();
    ~cHttpJsonRPCObjectRegistry() override;

    /// The port the HTTP server listens on; 0 while it does not.
    tUInt16 GetListeningPort() const;

    class cImplementation;

private:
    std::shared_ptr<cImplementation> m_pImplementation;
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_HTTP_JSON_RPC_OBJECT_REGISTRY_H
