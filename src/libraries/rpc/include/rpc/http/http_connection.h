// One connection's request loop: read one request, answer it, end. The
// loop runs over IHttpConnection, so a socket, a test or a fuzzer drives it
// alike (see memory_connection.h).
//
// Answers are HTTP/1.0 with "Connection: close". A request with an "Origin"
// header, or whose "Host" is not an IP literal, "localhost", the listening
// URL's host or this machine's name, is answered as a path that names no
// object (404, empty body), so web pages in a browser cannot reach the
// objects.
#ifndef RPC_HTTP_HTTP_CONNECTION_H
#define RPC_HTTP_HTTP_CONNECTION_H

#include <rpc/http/http_request_parser.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rpc
{
namespace http
{
namespace detail
{

class IHttpConnection
{
public:
    enum class tReadStatus
    {
        eData,
        /// The peer closed its side.
        eEnd,
        /// The request's time is up.
        eTimeout,
        /// The server stops or the connection failed.
        eAborted
    };

    /// Waits for bytes; eData with @p o_nRead > 0 when some came.
    virtual tReadStatus Read(char* o_pBuffer, std::size_t i_nSize, std::size_t& o_nRead) = 0;
    /// False when not all bytes could be written.
    virtual bool Write(const char* i_pData, std::size_t i_nLength) = 0;
    /// The request's head is read; what follows has the request's time.
    virtual void HeadRead() {}

protected:
    ~IHttpConnection() = default;
};

/// The hook that answers a request (see cThreadedHttpServer::HandleRequest).
using tRequestHandler = std::function<bool(const std::string& i_strPath,
                                           const std::string& i_strRequest,
                                           std::string& o_strResponse,
                                           std::string& o_strContentType)>;

/// The bytes that the bodies of all requests in flight may take together.
class cBodyBudget
{
public:
    explicit cBodyBudget(std::size_t i_nLimit) : m_nLimit(i_nLimit) {}

    /// False, taking nothing, when @p i_nBytes do not fit beside the others.
    bool Take(std::size_t i_nBytes);
    void Give(std::size_t i_nBytes);
    std::size_t GetLimit() const { return m_nLimit; }

private:
    const std::size_t m_nLimit;
    std::atomic<std::size_t> m_nTaken{0};
};

struct tConnectionRules
{
    /// Host names besides IP literals, lower case.
    std::vector<std::string> vecAllowedHosts{"localhost"};
    cHttpRequestParser::tLimits sLimits;
    /// Null: no limit beside the one of each body.
    cBodyBudget* pBodyBudget = nullptr;
};

/// True when a "Host" value (with or without port) names this server.
bool is_allowed_host(const std::string& i_strHost, const tConnectionRules& i_sRules);

/// "HTTP/1.0 <status> <text>", "Connection: close", type, length, body.
std::string format_response(int i_nStatus, const std::string& i_strContentType,
                            const std::string& i_strBody);

/// The 400 answer: a JSON-RPC error -32600 whose "data" says why.
std::string format_bad_request(const std::string& i_strWhy);
/// The same error with another status (403, 503).
std::string format_refusal(int i_nStatus, const std::string& i_strWhy);

/**
 * Reads one request from @p io_oConnection and writes its answer: the hook's
 * status 200 or 404, 404 for a malformed escape or a refused origin or host,
 * 503 at once for a body that does not fit into the rules' budget,
 * 400 for an unreadable or refused request and for one unfinished when time
 * is up, 500 when the hook throws. A connection that ends, stops, or times
 * out before any byte gets no answer.
 */
void serve_connection(IHttpConnection& io_oConnection, const tConnectionRules& i_sRules,
                      const tRequestHandler& i_fnHandler);

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_HTTP_CONNECTION_H
