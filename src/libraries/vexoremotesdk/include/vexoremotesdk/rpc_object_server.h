// A generated JSON-RPC server stub as a remote object of the component
// model: an rpc::IRPCObject (for an RPC table) and an IRPCObjectServer with
// IRPCInterfaceDefinition (for the registry service). The implementation
// class implements the stub's pure virtual methods:
//
//     class cMyRemoteObject
//         : public vexo::remote::hollow::rpc_object_server<cMyServerStub, vexo::remote::ant::IMy>
//
// The stub gives its definition text through a static
// GetInterfaceDefinitionText(); the remote interface type supplies only the
// RPC interface id (VEXO_DAVA_IID). Calls may run on several threads at
// once: nothing here changes after construction but the RPC name.
#ifndef VEXOREMOTESDK_RPC_OBJECT_SERVER_H
#define VEXOREMOTESDK_RPC_OBJECT_SERVER_H

#include <vexoremotesdk/json_converter.h>
#include <vexoremotesdk/rpc_object_server_intf.h>

#include <rpc/jsonrpc_object_server.h>
#include <rpc/server_connector.h>

#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <string>

namespace vexo
{
namespace remote
{
namespace hollow
{

template <typename Stub, typename Interface>
class rpc_object_server
    : public rpc::jsonrpc_object_server<Stub, rpc::cServerConnector>,
      public dava::catwo::object<ant::IRPCObjectServer, catwo::IRPCInterfaceDefinition>,
      public cVexoJsonConverter
{
public:
    rpc_object_server() = default;
    ~rpc_object_server() override = default;

    /// The answer's write is not checked; ERR_UNEXPECTED when processing throws.
    tResult Receive(const base::ant::IRawMemory& i_oRequest,
                    base::ant::IRawMemory&& o_oResponse) override
    {
        try
        {
            const tVoid* const pvRequest = i_oRequest.Get();
            const std::string strRequest =
                pvRequest != nullptr
                    ? std::string(static_cast<const tChar*>(pvRequest), i_oRequest.GetSize())
                    : std::string();
            std::string strResponse;
            rpc::cServerConnector::ProcessRequest(strRequest, strResponse);
            o_oResponse.Set(strResponse.data(), strResponse.size());
            return ERR_NOERROR;
        }
        catch (...)
        {
            return ERR_UNEXPECTED;
        }
    }

    /// The id of @p Interface; a class serving several versions overrides it.
    virtual tResult GetRPCIID(base::ant::IString&& o_strIID) const override
    {
        return o_strIID.Set(dava::ant::get_iid<Interface>());
    }

    tResult GetRPCName(base::ant::IString&& o_strName) const override
    {
        std::lock_guard<std::mutex> oLock(m_oNameMutex);
        return o_strName.Set(m_strRPCName.GetPtr());
    }

    tResult SetRPCName(const tChar* i_strName) override
    {
        std::lock_guard<std::mutex> oLock(m_oNameMutex);
        m_strRPCName = i_strName != nullptr ? i_strName : "";
        return ERR_NOERROR;
    }

// A stub may serve a JSON-RPC method of the same name (the system object's
// "GetInterfaceDefinition"); both stay callable through their own bases.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    tResult GetInterfaceDefinition(base::ant::IString&& o_strDefinition) const override
    {
        return o_strDefinition.Set(Stub::GetInterfaceDefinitionText());
    }
#pragma GCC diagnostic pop

private:
    mutable std::mutex m_oNameMutex;
    vexo_util::cString m_strRPCName;
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_RPC_OBJECT_SERVER_H
