#include <vexoremotesdk/http_json_rpc_object_registry.h>

#include <vexoremotesdk/json_converter.h>

#include <rpc/http/rpc_server.h>
#include <rpc/url.h>

#include <vexo_dava/exceptions.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace hollow
{

namespace
{

/// Where the server listens, for the log: the URL's scheme and host with
/// the port bound.
std::string listening_text(const std::string& strURL, tUInt16 nPort)
{
    const rpc::cUrl oURL(strURL);
    return oURL.GetScheme() + "://" + oURL.GetAuthority().GetHost() + ":" + std::to_string(nPort);
}

} // namespace

class cHttpJsonRPCObjectRegistry::cImplementation
    : public services::lucky::IRPCObjectServerRegistry::IRPCServer
{
public:
    cImplementation() : m_oServer("application/json") {}
    virtual ~cImplementation() = default;

    tResult StartListening(const tChar* strURL) override
    {
        if (strURL == nullptr)
        {
            return ERR_POINTER;
        }
        const tResult oStart = cVexoJsonConverter::ToResult4(m_oServer.StartListening(strURL));
        if (oStart.IsOk())
        {
            const std::string strWhere = listening_text(strURL, m_oServer.GetListeningPort());
            vexo_util::log::add_entry(
                vexo_util::log::Info,
                vexo_util::cString::Format("JSON-RPC 2.0 server listening on %s", strWhere.c_str())
                    .GetPtr(),
                "http_json_rpc_object_registry.cpp");
        }
        return oStart;
    }

    tResult StopListening() override
    {
        return cVexoJsonConverter::ToResult4(m_oServer.StopListening());
    }

    tResult RegisterRPCObject(const tChar* strName, rpc::IRPCObject* pObject) override
    {
        if (strName == nullptr)
        {
            return ERR_POINTER;
        }
        return cVexoJsonConverter::ToResult4(m_oServer.RegisterRPCObject(strName, pObject));
    }

    tResult UnregisterRPCObject(const tChar* strName) override
    {
        if (strName == nullptr)
        {
            return ERR_POINTER;
        }
        return cVexoJsonConverter::ToResult4(m_oServer.UnregisterRPCObject(strName));
    }

    tUInt16 GetListeningPort() const { return m_oServer.GetListeningPort(); }

private:
    rpc::http::detail::cRPCServer m_oServer;
};

cHttpJsonRPCObjectRegistry::cHttpJsonRPCObjectRegistry()
    : m_pImplementation(std::make_shared<cImplementation>())
{
    const tResult oAdd = AddRPCServer(m_pImplementation.get());
    if (oAdd.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oAdd, __FILE__, __LINE__, __func__,
                                                  "Failed to add Http RPC Server");
    }
}

// The server, a member, goes before the base releases the objects, and
// stops listening as it goes: no call reaches an object released there.
cHttpJsonRPCObjectRegistry::~cHttpJsonRPCObjectRegistry() = default;

tUInt16 cHttpJsonRPCObjectRegistry::GetListeningPort() const
{
    return m_pImplementation->GetListeningPort();
}

} // namespace hollow
} // namespace remote
} // namespace vexo
