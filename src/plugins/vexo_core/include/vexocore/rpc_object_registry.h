// The core's RPC object registry service: the registry over its HTTP
// server, with the core's remote objects registered at construction
// ("system" in its five interface versions, "filesystem", "logging"). The
// launcher creates it by
// its class id and starts it on the configured URL.
#ifndef VEXOCORE_RPC_OBJECT_REGISTRY_H
#define VEXOCORE_RPC_OBJECT_REGISTRY_H

#include <vexoremotesdk/http_json_rpc_object_registry.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class cRPCObjectRegistry : public remote::hollow::cHttpJsonRPCObjectRegistry
{
public:
    VEXO_DAVA_CLASS_INFO(cRPCObjectRegistry, "rpc_object_registry.service.vexo.cid",
                         "VEXO RPC Object Registry");

    cRPCObjectRegistry();

    using cHttpJsonRPCObjectRegistry::StartListening;
    tResult StartListening(const tChar* i_strURL) override;
    tResult StopListening() override;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_OBJECT_REGISTRY_H
