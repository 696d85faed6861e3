// A remote object as a component: the RPC object server registry holds it,
// hands it the requests for its paths and reads its RPC interface id and
// interface definition. Called across plug-in borders: the slot orders must
// never change.
#ifndef VEXOREMOTESDK_RPC_OBJECT_SERVER_INTF_H
#define VEXOREMOTESDK_RPC_OBJECT_SERVER_INTF_H

#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class IRPCObjectServer : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IRPCObjectServer, "rpc_object_server.ant.services.vexo.iid");

    /**
     * Runs the request text in @p i_oRequest and writes the answer text into
     * @p o_oResponse. Errors of the protocol are answers too; only a failure
     * to process the request at all fails.
     */
    virtual tResult Receive(const base::ant::IRawMemory& i_oRequest,
                            base::ant::IRawMemory&& o_oResponse) = 0;
    /// The id of the remote interface version served, e.g. "clock.ant.remote.vexo".
    virtual tResult GetRPCIID(base::ant::IString&& o_strIID) const = 0;
    /// The name the registry set; empty before.
    virtual tResult GetRPCName(base::ant::IString&& o_strName) const = 0;
    virtual tResult SetRPCName(const tChar* i_strName) = 0;

protected:
    ~IRPCObjectServer() = default;
};

} // namespace ant

namespace catwo
{

/// The text that describes a remote object's methods for clients and tools.
class IRPCInterfaceDefinition : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IRPCInterfaceDefinition, "rpc_interface_definition.catwo.services.vexo.iid");

    virtual tResult GetInterfaceDefinition(base::ant::IString&& o_strDefinition) const = 0;

protected:
    ~IRPCInterfaceDefinition() = default;
};

} // namespace catwo
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_RPC_OBJECT_SERVER_INTF_H
