/*
 * Serves a single HTTP request on a connection and closes with at most one final answer.
 * serve_connection feeds what it reads into cHttpRequestParser until the request is complete or
 * rejected, checks Host and Origin, and then passes path and body to the handler. Bodies awaited
 * by several connections can share one cBodyBudget, from which a connection's share is held until
 * it returns. The format functions build the whole answer as text, with refusals carrying a
 * JSON-RPC error.
 */
#include <rpc/http/http_connection.h>

#include <jsonrpccpp/common/errors.h>

#include <json/json.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace rpc
{
namespace http
{
namespace detail
{
namespace
{

const char* status_text(int i_nStatus)
{
    switch (i_nStatus)
    {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 503:
        return "Service Unavailable";
    // Covers 500 and also any status without a text of its own, whose number is still sent as
    // given.
    default:
        return "Internal Server Error";
    }
}

bool is_ip_literal(const std::string& i_strHost, int i_nFamily)
{
    // 16 bytes hold an IPv6 address, the larger of the two families; IPv4 fills 4 of them.
    unsigned char aAddress[16];
    return inet_pton(i_nFamily, i_strHost.c_str(), aAddress) == 1;
}

// An empty text passes, so a host that ends in a colon is accepted. A second colon is no digit and
// fails.
bool is_port(const std::string& i_strText)
{
    return i_strText.empty() ||
           std::all_of(i_strText.begin(), i_strText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool write_text(IHttpConnection& io_oConnection, const std::string& i_strText)
{
    return io_oConnection.Write(i_strText.data(), i_strText.size());
}

/// Origin means a browser page; Host guards against names that resolve here.
bool is_allowed_request(const tHttpRequest& i_sRequest, const tConnectionRules& i_sRules)
{
    // The mere presence of the header refuses the request, whatever its value.
    if (i_sRequest.FindHeader("Origin") != nullptr)
    {
        return false;
    }
    const std::size_t nHosts = i_sRequest.CountHeaders("Host");
    // HTTP/1.0 clients may leave Host out, so its absence is no reason to refuse.
    if (nHosts == 0)
    {
        return true;
    }
    // Two Host headers are refused even if they agree. The count is tested first, so the pointer
    // is not null when it is read.
    return nHosts == 1 && is_allowed_host(*i_sRequest.FindHeader("Host"), i_sRules);
}

} // namespace

bool is_allowed_host(const std::string& i_strHost, const tConnectionRules& i_sRules)
{
    // An IPv6 literal contains colons itself and therefore stands in brackets; what follows the
    // closing one may be nothing or a port.
    if (!i_strHost.empty() && i_strHost.front() == '[')
    {
        const std::size_t nClose = i_strHost.find(']');
        if (nClose == std::string::npos)
        {
            return false;
        }
        const std::string strRest = i_strHost.substr(nClose + 1);
        return (strRest.empty() || (strRest[0] == ':' && is_port(strRest.substr(1)))) &&
               is_ip_literal(i_strHost.substr(1, nClose - 1), AF_INET6);
    }
    const std::size_t nColon = i_strHost.find(':');
    // Without a colon nColon is npos and the whole text is the name. "VexoHost:8080" gives
    // "VexoHost" here and "8080" as the port.
    const std::string strName = i_strHost.substr(0, nColon);
    if (strName.empty() ||
        (nColon != std::string::npos && !is_port(i_strHost.substr(nColon + 1))))
    {
        return false;
    }
    // An IPv4 literal needs no entry in the list, because no name lookup is involved.
    if (is_ip_literal(strName, AF_INET))
    {
        return true;
    }
    // The name from the request is lowered but the list is not, so entries of vecAllowedHosts have
    // to be in lower case to match.
    std::string strLower = strName;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(i_sRules.vecAllowedHosts.begin(), i_sRules.vecAllowedHosts.end(), strLower) !=
           i_sRules.vecAllowedHosts.end();
}

std::string format_response(int i_nStatus, const std::string& i_strContentType,
                            const std::string& i_strBody)
{
    std::string strText;
    strText.reserve(128 + i_strContentType.size() + i_strBody.size());
    strText += "HTTP/1.0 ";
    strText += std::to_string(i_nStatus);
    strText += ' ';
    strText += status_text(i_nStatus);
    strText += "\r\nConnection: close\r\nContent-Type: ";
    strText += i_strContentType;
    strText += "\r\nContent-Length: ";
    // Counts bytes of the body, which must match what is appended below.
    strText += std::to_string(i_strBody.size());
    strText += "\r\n\r\n";
    strText += i_strBody;
    return strText;
}

std::string format_bad_request(const std::string& i_strWhy)
{
    return format_refusal(400, i_strWhy);
}

std::string format_refusal(int i_nStatus, const std::string& i_strWhy)
{
    Json::Value oAnswer;
    oAnswer["jsonrpc"] = "2.0";
    // A null id, since the request was refused before any id was read from its body.
    oAnswer["id"] = Json::Value();
    oAnswer["error"]["code"] = jsonrpc::Errors::ERROR_RPC_INVALID_REQUEST;
    oAnswer["error"]["message"] =
        jsonrpc::Errors::GetErrorMessage(jsonrpc::Errors::ERROR_RPC_INVALID_REQUEST);
    oAnswer["error"]["data"] = i_strWhy;
    Json::StreamWriterBuilder oBuilder;
    // No indentation keeps the JSON on one line. The newline added below is part of the body and
    // counted in its length.
    oBuilder["indentation"] = "";
    return format_response(i_nStatus, "application/json",
                           Json::writeString(oBuilder, oAnswer) + "\n");
}

// Takes all of the bytes or none. With a limit of 100 and 70 taken, 30 more fit and 31 are
// refused.
bool cBodyBudget::Take(std::size_t i_nBytes)
{
    std::size_t nTaken = m_nTaken.load();
    do
    {
        // Subtracting avoids the overflow that nTaken + i_nBytes could have. It relies on nTaken
        // not being above the limit, which this test maintains. After a failed exchange nTaken
        // holds the current value and is tested again.
        if (i_nBytes > m_nLimit - nTaken)
        {
            return false;
        }
    } while (!m_nTaken.compare_exchange_weak(nTaken, nTaken + i_nBytes));
    return true;
}

// Must be called once for each successful Take, with the same number of bytes, or the count no
// longer fits the bodies in flight.
void cBodyBudget::Give(std::size_t i_nBytes)
{
    m_nTaken -= i_nBytes;
}

namespace
{

/// A body's share of the budget, for as long as the connection is served.
class cBodyShare
{
public:
    // The budget is not owned and must outlive the share. Null means that bodies are not counted.
    explicit cBodyShare(cBodyBudget* i_pBudget) : m_pBudget(i_pBudget) {}
    ~cBodyShare()
    {
        if (m_pBudget != nullptr)
        {
            m_pBudget->Give(m_nBytes);
        }
    }
    // A copy would give the same bytes back twice.
    cBodyShare(const cBodyShare&) = delete;
    cBodyShare& operator=(const cBodyShare&) = delete;

    bool Take(std::size_t i_nBytes)
    {
        if (m_pBudget == nullptr || !m_pBudget->Take(i_nBytes))
        {
            // True without a budget, false when the budget refused. m_nBytes is still 0 then, so
            // the destructor gives nothing back.
            return m_pBudget == nullptr;
        }
        m_nBytes = i_nBytes;
        return true;
    }

private:
    cBodyBudget* m_pBudget;
    std::size_t m_nBytes = 0;
};

} // namespace

void serve_connection(IHttpConnection& io_oConnection, const tConnectionRules& i_sRules,
                      const tRequestHandler& i_fnHandler)
{
    cHttpRequestParser oParser(i_sRules.sLimits);
    // Declared outside the loop so that the share lasts through the handler and the writing of the
    // answer.
    cBodyShare oShare(i_sRules.pBodyBudget);
    bool bHeadRead = false;
    bool bContinueSent = false;
    char aBuffer[16384];
    while (oParser.GetState() == cHttpRequestParser::tState::eHead ||
           oParser.GetState() == cHttpRequestParser::tState::eBody)
    {
        if (!bHeadRead && oParser.GetState() == cHttpRequestParser::tState::eBody)
        {
            bHeadRead = true;
            io_oConnection.HeadRead();
            // Goes by the announced length, before memory is reserved for the body. A refusal
            // implies a budget, so pBodyBudget can be read for the message.
            if (!oShare.Take(oParser.GetBodyLength()))
            {
                write_text(io_oConnection,
                           format_refusal(503, "the bodies of the requests in flight would be "
                                               "above " +
                                                   std::to_string(i_sRules.pBodyBudget->GetLimit()) +
                                                   " bytes; try again later"));
                return;
            }
            oParser.ReserveBody();
        }
        // Comes after the budget check, so that a client is not invited to send a body that has
        // just been refused.
        if (!bContinueSent && oParser.WantsContinue())
        {
            bContinueSent = true;
            if (!write_text(io_oConnection, "HTTP/1.1 100 Continue\r\n\r\n"))
            {
                return;
            }
        }
        std::size_t nRead = 0;
        switch (io_oConnection.Read(aBuffer, sizeof(aBuffer), nRead))
        {
        case IHttpConnection::tReadStatus::eData:
            // The count of bytes used is ignored: what follows the request is dropped, as one
            // connection serves one request.
            oParser.Feed(aBuffer, nRead);
            break;
        case IHttpConnection::tReadStatus::eTimeout:
            // A connection that timed out without sending a byte is closed without an answer.
            if (oParser.HasStarted())
            {
                write_text(io_oConnection,
                           format_bad_request("the request was not complete in time"));
            }
            return;
        default:
            return;
        }
    }

    if (oParser.GetState() == cHttpRequestParser::tState::eRejected)
    {
        write_text(io_oConnection, format_bad_request(oParser.GetRejection()));
        return;
    }
    if (oParser.GetState() != cHttpRequestParser::tState::eComplete)
    {
        return;
    }
    const tHttpRequest& sRequest = oParser.GetRequest();
    // An undecodable path and a forbidden request get the same empty 404, which does not tell the
    // client the reason.
    if (!sRequest.bPathDecoded || !is_allowed_request(sRequest, i_sRules))
    {
        write_text(io_oConnection, format_response(404, std::string(), std::string()));
        return;
    }
    std::string strResponse;
    std::string strContentType;
    bool bHandled = false;
    try
    {
        bHandled = i_fnHandler(sRequest.strPath, sRequest.strBody, strResponse, strContentType);
    }
    catch (...)
    {
        // The handler's exception stops here, and none of its details reach the client.
        write_text(io_oConnection, format_response(500, "text/plain", std::string()));
        return;
    }
    // Even when the handler returns false, the type and text it has set go out with the 404.
    write_text(io_oConnection, format_response(bHandled ? 200 : 404, strContentType, strResponse));
}

} // namespace detail
} // namespace http
} // namespace rpc
