// The remote object "session" of the current session, one server per RPC
// interface version. The JSON-RPC methods are not served yet: the server
// reports its interface identifier and name to the registry and refuses
// requests with ERR_NOT_IMPL.
#ifndef VEXOCORE_SESSION_RPC_SERVER_H
#define VEXOCORE_SESSION_RPC_SERVER_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>

namespace vexo
{
namespace services
{
namespace ant
{

/// The RPC interface identifiers of "session", in registration order.
extern const tChar* const g_aSessionRPCIIDs[3];

class cSessionRPCServer : public dava::catwo::object<remote::ant::IRPCObjectServer>
{
public:
    explicit cSessionRPCServer(const tChar* strRPCIID);

    /// ERR_NOT_IMPL; no answer is written.
    tResult Receive(const base::ant::IRawMemory& oRequest,
                    base::ant::IRawMemory&& oResponse) override;
    tResult GetRPCIID(base::ant::IString&& strIID) const override;
    tResult GetRPCName(base::ant::IString&& strName) const override;
    tResult SetRPCName(const tChar* strName) override;

private:
    const vexo_util::cString m_strRPCIID;
    mutable std::mutex m_oNameMutex;
    vexo_util::cString m_strRPCName;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SESSION_RPC_SERVER_H
