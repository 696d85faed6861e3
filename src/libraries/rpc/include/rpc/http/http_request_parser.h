// Reads one HTTP/1.0 or HTTP/1.1 request from bytes as they arrive: the
// request line, up to 64 header lines and, for POST, a body of exactly
// "Content-Length" bytes. It owns no socket, so a connection, a test or a
// fuzzer feeds it alike.
//
// A request that cannot be read (a line above 2048 bytes with its line end,
// a malformed request or header line) or is refused (too many headers, a
// "Transfer-Encoding", a "Content-Length" that is no number or above the
// body limit) is rejected and gets status 400, its body unread.
#ifndef RPC_HTTP_HTTP_REQUEST_PARSER_H
#define RPC_HTTP_HTTP_REQUEST_PARSER_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace rpc
{
namespace http
{
namespace detail
{

struct tHttpRequest
{
    std::string strMethod;
    /// As sent, path and query.
    std::string strTarget;
    std::string strVersion;
    /// The target up to its first "?", percent-decoded; may hold any byte.
    std::string strPath;
    /// False when the target holds a malformed escape; strPath is then empty.
    bool bPathDecoded = false;
    /// After the "?", not decoded.
    std::string strQuery;
    /// In their order, values without surrounding blanks.
    std::vector<std::pair<std::string, std::string>> vecHeaders;
    std::string strBody;

    /// The first header of that name (any case), or null.
    const std::string* FindHeader(const std::string& i_strName) const;
    std::size_t CountHeaders(const std::string& i_strName) const;
};

/**
 * Decodes a request path: "%" and two hexadecimal digits give that byte,
 * "%u" and four give the code point in UTF-8, "%%" gives "%", "+" gives a
 * space. False for any other "%".
 */
bool decode_url_path(const std::string& i_strPath, std::string& o_strDecoded);

class cHttpRequestParser
{
public:
    struct tLimits
    {
        /// A request or header line with its line end.
        std::size_t nMaxLineLength = 2048;
        std::size_t nMaxHeaders = 64;
        std::size_t nMaxBodyLength = 64 * 1024 * 1024;
    };

    enum class tState
    {
        eHead,
        eBody,
        eComplete,
        /// Unreadable or refused: answer 400 (see GetRejection()).
        eRejected
    };

    cHttpRequestParser();
    explicit cHttpRequestParser(const tLimits& i_sLimits);

    /**
     * Takes the next bytes; answers how many belong to the request (all of
     * them until it is complete or rejected).
     */
    std::size_t Feed(const char* i_pData, std::size_t i_nLength);

    tState GetState() const { return m_eState; }
    /// True once any byte arrived.
    bool HasStarted() const { return m_bStarted; }
    /**
     * True while the head asked for "100-continue" on HTTP/1.1 and no body
     * byte has come yet.
     */
    bool WantsContinue() const;
    const tHttpRequest& GetRequest() const { return m_sRequest; }
    /// The body's "Content-Length", once the head is read.
    std::size_t GetBodyLength() const { return m_nBodyLength; }
    /// Takes the body's memory at once, so that it does not grow by copies.
    void ReserveBody() { m_sRequest.strBody.reserve(m_nBodyLength); }
    /// Why the request was rejected.
    const std::string& GetRejection() const { return m_strRejection; }

private:
    void TakeLine(std::string& io_strLine);
    bool ParseRequestLine(const std::string& i_strLine);
    void ParseHeaderLine(const std::string& i_strLine);
    void FinishHead();
    void Reject(const std::string& i_strWhy);

    tLimits m_sLimits;
    tState m_eState = tState::eHead;
    bool m_bStarted = false;
    bool m_bRequestLineRead = false;
    std::string m_strLine;
    std::size_t m_nBodyLength = 0;
    tHttpRequest m_sRequest;
    std::string m_strRejection;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_HTTP_REQUEST_PARSER_H
