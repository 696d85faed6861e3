#include <vexoremotesdk/client_connector.h>

#include <rpc/http/url_encoding.h>
#include <rpc/url.h>

#include <httplib.h>

#include <cstdlib>
#include <mutex>
#include <regex>
#include <unordered_map>

namespace vexo
{
namespace remote
{

cJsonRpcException::cJsonRpcException(int nCode, const std::string& strMessage)
    : std::runtime_error(strMessage), m_nCode(nCode)
{
}

int cJsonRpcException::GetCode() const
{
    return m_nCode;
}

namespace
{

typedef std::unordered_map<std::string, tClientConnectorFactory> tFactories;

/// Made on first use with the one entry "http".
tFactories& get_client_connector_factories()
{
    static tFactories s_mapFactories = {
        {"http", [](const std::string& strUrl) -> std::shared_ptr<IClientConnector> {
             return std::make_shared<rpc::http::cJSONClientConnector>(strUrl);
         }}};
    return s_mapFactories;
}

const std::regex& scheme_pattern()
{
    static const std::regex s_oPattern("^(.*)://", std::regex::ECMAScript);
    return s_oPattern;
}

} // namespace

namespace hollow
{

class cVEXOClientConnector::cImplementation
{
public:
    std::shared_ptr<IClientConnector> pConnector;
};

cVEXOClientConnector::cVEXOClientConnector(const std::string& strUrl)
    : m_pImplementation(new cImplementation())
{
    std::smatch oMatch;
    if (std::regex_search(strUrl, oMatch, scheme_pattern()))
    {
        const tFactories& mapFactories = get_client_connector_factories();
        const auto itFactory = mapFactories.find(oMatch[1].str());
        if (itFactory != mapFactories.end() && itFactory->second)
        {
            m_pImplementation->pConnector = itFactory->second(strUrl);
        }
    }
    if (!m_pImplementation->pConnector)
    {
        m_pImplementation->pConnector = std::make_shared<rpc::http::cJSONClientConnector>(strUrl);
    }
}

cVEXOClientConnector::~cVEXOClientConnector() = default;

void cVEXOClientConnector::SendRPCMessage(const std::string& strMessage, std::string& strResult)
{
    m_pImplementation->pConnector->SendRPCMessage(strMessage, strResult);
}

} // namespace hollow

namespace lucky
{

void register_client_connector_factory(const std::string& strScheme,
                                       const tClientConnectorFactory& fnFactory)
{
    get_client_connector_factories()[strScheme] = fnFactory;
}

} // namespace lucky
} // namespace remote
} // namespace vexo

namespace rpc
{
namespace http
{

namespace
{

std::mutex g_oTimeoutsLock;
cJSONClientConnector::tTimeouts g_sTimeouts;

const char* const g_strNoAnswer = "error while performing call, invalid response received";

template <typename Duration>
void split(Duration oDuration, time_t& nSeconds, time_t& nMicroseconds)
{
    const auto nTotal = std::chrono::duration_cast<std::chrono::microseconds>(oDuration).count();
    nSeconds = static_cast<time_t>(nTotal / 1000000);
    nMicroseconds = static_cast<time_t>(nTotal % 1000000);
}

} // namespace

class cJSONClientConnector::cImplementation
{
public:
    explicit cImplementation(const std::string& strUrl)
        : m_oUrl(detail::encode_url_path(strUrl)),
          m_oClient(m_oUrl.GetAuthority().GetHost(), m_oUrl.GetAuthority().GetPort()),
          m_strPath("/" + m_oUrl.GetPath())
    {
        const tTimeouts sTimeouts = GetTimeouts();
        time_t nSeconds = 0;
        time_t nMicroseconds = 0;
        split(sTimeouts.oConnect, nSeconds, nMicroseconds);
        m_oClient.set_connection_timeout(nSeconds, nMicroseconds);
        split(sTimeouts.oRead, nSeconds, nMicroseconds);
        m_oClient.set_read_timeout(nSeconds, nMicroseconds);
        split(sTimeouts.oWrite, nSeconds, nMicroseconds);
        m_oClient.set_write_timeout(nSeconds, nMicroseconds);
        m_oClient.set_keep_alive(false);
    }

    rpc::cUrl m_oUrl;
    httplib::Client m_oClient;
    std::string m_strPath;
};

cJSONClientConnector::cJSONClientConnector(const std::string& strUrl)
    : m_pImplementation(new cImplementation(strUrl))
{
}

cJSONClientConnector::~cJSONClientConnector() = default;

void cJSONClientConnector::SendRPCMessage(const std::string& strMessage, std::string& strResult)
{
    if (!m_pImplementation->m_oUrl.IsValid())
    {
        throw vexo::remote::cJsonRpcException(vexo::remote::g_nClientConnectorError, g_strNoAnswer);
    }
    httplib::Request oRequest;
    oRequest.method = "POST";
    oRequest.path = m_pImplementation->m_strPath;
    oRequest.set_header("Content-Type", "application/json");
    oRequest.body = strMessage;
    std::string strBody;
    // an announced or received body above the limit ends the exchange
    oRequest.response_handler = [](const httplib::Response& oResponse)
    {
        if (!oResponse.has_header("Content-Length"))
        {
            return true;
        }
        const std::string strLength = oResponse.get_header_value("Content-Length");
        char* pEnd = nullptr;
        const unsigned long long nLength = std::strtoull(strLength.c_str(), &pEnd, 10);
        return nLength <= s_nMaxAnswer;
    };
    oRequest.content_receiver = [&strBody](const char* pData, size_t nLength, uint64_t, uint64_t)
    {
        if (strBody.size() + nLength > s_nMaxAnswer)
        {
            return false;
        }
        strBody.append(pData, nLength);
        return true;
    };
    httplib::Response oResponse;
    httplib::Error eError = httplib::Error::Success;
    if (!m_pImplementation->m_oClient.send(oRequest, oResponse, eError))
    {
        throw vexo::remote::cJsonRpcException(vexo::remote::g_nClientConnectorError, g_strNoAnswer);
    }
    if (oResponse.status != 200)
    {
        throw vexo::remote::cJsonRpcException(vexo::remote::g_nClientConnectorError,
                                              "http error while performing call: " +
                                                  std::to_string(oResponse.status));
    }
    strResult = std::move(strBody);
}

void cJSONClientConnector::SetTimeouts(const tTimeouts& sTimeouts)
{
    std::lock_guard<std::mutex> oLock(g_oTimeoutsLock);
    g_sTimeouts = sTimeouts;
}

cJSONClientConnector::tTimeouts cJSONClientConnector::GetTimeouts()
{
    std::lock_guard<std::mutex> oLock(g_oTimeoutsLock);
    return g_sTimeouts;
}

} // namespace http
} // namespace rpc
