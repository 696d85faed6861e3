// One connection's request loop over bytes in memory: what is read, what
// is refused, and the answer's bytes.
#include <rpc/http/http_connection.h>
#include <rpc/http/http_request_parser.h>
#include <rpc/http/memory_connection.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using rpc::http::detail::cMemoryConnection;
using rpc::http::detail::IHttpConnection;
using tReadStatus = IHttpConnection::tReadStatus;

// Every expected answer starts with HTTP/1.0, whatever version the request named, and the
// comparison is byte for byte, so the order of the headers and the one blank after each colon
// count too.
std::string answer(int nStatus, const std::string& strType, const std::string& strBody)
{
    // A status other than 200, 404 and 400 falls through to the last text, so 500 gets "Internal
    // Server Error" without being tested for.
    const char* strText = nStatus == 200 ? "OK" : nStatus == 404 ? "Not Found" : nStatus == 400 ? "Bad Request" : "Internal Server Error";
    // The length is taken from the body itself. For ok("/echo|hello") the body has 11 bytes and
    // the header reads "Content-Length: 11".
    return "HTTP/1.0 " + std::to_string(nStatus) + " " + strText +
           "\r\nConnection: close\r\nContent-Type: " + strType +
           "\r\nContent-Length: " + std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
}

std::string ok(const std::string& strBody)
{
    return answer(200, "application/json", strBody);
}

// The same bytes as answer(404, "", ""): the blank after "Content-Type:" stays although no type
// follows. An unknown path and a refused Host or Origin share this answer, so the client cannot
// tell them apart.
const std::string s_strNotFound =
    "HTTP/1.0 404 Not Found\r\nConnection: close\r\nContent-Type: \r\nContent-Length: 0\r\n\r\n";

// Refused requests are answered with a JSON-RPC error whose id is null, and strWhy lands in its
// "data" member. The keys stand in alphabetical order and the text ends in a newline, which
// Content-Length counts as well.
std::string bad(const std::string& strWhy)
{
    return answer(400, "application/json",
                  "{\"error\":{\"code\":-32600,\"data\":\"" + strWhy +
                      "\",\"message\":\"INVALID_JSON_REQUEST: The JSON sent is not a valid "
                      "JSON-RPC Request object\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n");
}

// strHeaders goes in as it is, so each header line passed here has to bring its own "\r\n".
// Content-Length comes after them and adds one line to the head, which matters to the cases that
// count headers.
std::string post(const std::string& strTarget, const std::string& strBody,
                 const std::string& strHeaders = "", const char* strVersion = "HTTP/1.1")
{
    return "POST " + strTarget + " " + strVersion + "\r\n" + strHeaders +
           "Content-Length: " + std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
}

// The names differ by their number (X-Line-0, X-Line-1 and so on), so no header is repeated and
// only the count of lines is put to the test.
std::string headers(int nCount)
{
    std::string strLines;
    for (int nLine = 0; nLine < nCount; ++nLine)
    {
        strLines += "X-Line-" + std::to_string(nLine) + ": " + std::to_string(nLine) + "\r\n";
    }
    return strLines;
}

/// Answers "/echo", "/my object" and "/\xc3\xa9" with path "|" body; "/fail" fails with a body, "/throw" throws.
bool hook(const std::string& strPath, const std::string& strBody, std::string& strResponse,
          std::string& strType)
{
    // strPath arrives decoded and without its query: the target "/ec%68o" gets here as "/echo",
    // and "/echo?x=1&y" does too.
    if (strPath == "/throw")
    {
        throw std::runtime_error("broken");
    }
    if (strPath == "/fail")
    {
        // Type and text are set before false is returned. The connection passes both on with the
        // 404, unlike the unknown path below, which leaves them untouched and so yields
        // s_strNotFound.
        strType = "application/json";
        strResponse = "failed";
        return false;
    }
    if (strPath != "/echo" && strPath != "/my object" && strPath != "/\xc3\xa9")
    {
        return false;
    }
    strType = "application/json";
    strResponse = strPath + "|" + strBody;
    return true;
}

// Runs one connection from start to end and returns all bytes written to it. nPieceSize bounds
// what a single read hands over, and eAtEnd is the status reads report once strInput is used up.
std::string serve(const std::string& strInput, std::size_t nPieceSize, tReadStatus eAtEnd = tReadStatus::eEnd)
{
    cMemoryConnection oConnection(strInput, nPieceSize, eAtEnd);
    rpc::http::detail::tConnectionRules sRules;
    // The rules name the host in lower case and the table sends "MyHost", so the match ignores
    // case. Localhost and literal IPv4 and IPv6 addresses pass without being listed here.
    sRules.vecAllowedHosts.push_back("myhost");
    rpc::http::detail::serve_connection(oConnection, sRules, hook);
    return oConnection.GetOutput();
}

struct tWireCase
{
    const char* strName;
    // A std::string and not a char pointer, because the case with garbage bytes contains a zero
    // byte. Its length, 12, is given explicitly for the same reason.
    std::string strInput;
    // Empty where the connection is to close without writing a byte.
    std::string strOutput;
    // Decides what becomes of an unfinished request. After eTimeout it is answered with 400 if
    // some bytes had come, and with nothing if none had. After eEnd or eAborted nothing is
    // written, since the client has gone or the server is stopping.
    tReadStatus eAtEnd;
};

TEST(HttpConnection, RequestsAndTheirAnswers)
{
    // Fills the request line up to exactly 2048 bytes, its line end included: "GET " is 4,
    // "/echo?" 6, " HTTP/1.1" 9 and "\r\n" 2, together 21, which leaves 2027 for the q's. One more
    // q makes 2049 and is refused.
    const std::string strLongTarget = "/echo?" + std::string(2048 - 21, 'q');
    // Limits are tested on both sides. headers(63) and the Content-Length line from post() make 64
    // header lines, which pass; headers(64) makes 65. A length of 67108864 (64 * 1024 * 1024) is
    // accepted, but only three body bytes follow before the end, so nothing is answered; one byte
    // more is refused from the head alone. "X: " with 2044 h's and "\r\n" is 2049 bytes. The 3000
    // bytes without a line end show that the limit applies before a line is complete.
    const tWireCase aCases[] = {
        {"POST", post("/echo", "hello"), ok("/echo|hello"), tReadStatus::eEnd},
        {"HTTP/1.0 request line", post("/echo", "hello", "", "HTTP/1.0"), ok("/echo|hello"), tReadStatus::eEnd},
        {"query ignored", post("/echo?x=1&y", "b"), ok("/echo|b"), tReadStatus::eEnd},
        {"escaped byte", post("/ec%68o", "b"), ok("/echo|b"), tReadStatus::eEnd},
        {"escaped space", post("/my%20object", "b"), ok("/my object|b"), tReadStatus::eEnd},
        {"plus as space", post("/my+object", "b"), ok("/my object|b"), tReadStatus::eEnd},
        {"escaped code point", post("/%u00e9", "b"), ok("/\xc3\xa9|b"), tReadStatus::eEnd},
        {"bare line ends", "POST /echo HTTP/1.1\nContent-Length: 1\n\nb", ok("/echo|b"), tReadStatus::eEnd},
        {"GET carries no body", "GET /echo HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", ok("/echo|"), tReadStatus::eEnd},
        {"POST without length", "POST /echo HTTP/1.0\r\n\r\n", ok("/echo|"), tReadStatus::eEnd},
        {"bytes after the request are not read", post("/echo", "b") + "GET /echo HTTP/1.1\r\n\r\n", ok("/echo|b"), tReadStatus::eEnd},
        {"no such path", post("/nothing", "b"), s_strNotFound, tReadStatus::eEnd},
        {"zero byte in the path", post("/echo%00", "b"), s_strNotFound, tReadStatus::eEnd},
        {"object fails", post("/fail", "b"), answer(404, "application/json", "failed"), tReadStatus::eEnd},
        {"hook throws", post("/throw", "b"), answer(500, "text/plain", ""), tReadStatus::eEnd},
        {"trailing percent", post("/echo%", "b"), s_strNotFound, tReadStatus::eEnd},
        {"one hex digit", post("/echo%4", "b"), s_strNotFound, tReadStatus::eEnd},
        {"no hex digits", post("/echo%zz", "b"), s_strNotFound, tReadStatus::eEnd},
        {"short code point", post("/echo%u12", "b"), s_strNotFound, tReadStatus::eEnd},
        {"64 headers", post("/echo", "b", headers(63)), ok("/echo|b"), tReadStatus::eEnd},
        {"65 headers", post("/echo", "b", headers(64)), bad("more than 64 header lines"), tReadStatus::eEnd},
        {"length at the limit is read", "POST /echo HTTP/1.1\r\nContent-Length: 67108864\r\n\r\nabc", "", tReadStatus::eEnd},
        {"length above the limit", "POST /echo HTTP/1.1\r\nContent-Length: 67108865\r\n\r\n", bad("Content-Length above 67108864 bytes"), tReadStatus::eEnd},
        {"huge length", "POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", bad("Content-Length above 67108864 bytes"), tReadStatus::eEnd},
        {"length no number", "POST /echo HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", bad("Content-Length is not a number"), tReadStatus::eEnd},
        {"negative length", "POST /echo HTTP/1.1\r\nContent-Length: -1\r\n\r\n", bad("Content-Length is not a number"), tReadStatus::eEnd},
        {"empty length", "POST /echo HTTP/1.1\r\nContent-Length:\r\n\r\n", bad("Content-Length is not a number"), tReadStatus::eEnd},
        {"blanks around the length", "POST /echo HTTP/1.1\r\nContent-Length:  1 \r\n\r\nb", ok("/echo|b"), tReadStatus::eEnd},
        {"two lengths", "POST /echo HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nbb", bad("conflicting Content-Length headers"), tReadStatus::eEnd},
        {"transfer encoding", "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nb\r\n0\r\n\r\n", bad("Transfer-Encoding is not supported"), tReadStatus::eEnd},
        {"request line of 2048 bytes", "GET " + strLongTarget + " HTTP/1.1\r\n\r\n", ok("/echo|"), tReadStatus::eEnd},
        {"request line of 2049 bytes", "GET " + strLongTarget + "q HTTP/1.1\r\n\r\n", bad("the request line above 2048 bytes"), tReadStatus::eEnd},
        {"header line of 2049 bytes", "GET /echo HTTP/1.1\r\nX: " + std::string(2044, 'h') + "\r\n\r\n", bad("a header line above 2048 bytes"), tReadStatus::eEnd},
        {"no version", "POST /echo\r\n\r\n", bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)"), tReadStatus::eEnd},
        {"other version", "POST /echo HTTP/2.0\r\n\r\n", bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)"), tReadStatus::eEnd},
        {"empty path", "POST ?x=1 HTTP/1.1\r\n\r\n", bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)"), tReadStatus::eEnd},
        {"header without colon", "POST /echo HTTP/1.1\r\nNoColon\r\n\r\n", bad("a header line that is no name and value"), tReadStatus::eEnd},
        {"folded header", "POST /echo HTTP/1.1\r\nX: a\r\n b\r\n\r\n", bad("a header line that is no name and value"), tReadStatus::eEnd},
        {"empty request line", "\r\nPOST /echo HTTP/1.1\r\n\r\n", bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)"), tReadStatus::eEnd},
        {"garbage bytes", std::string("\x16\x03\x01\x02\x00\x01\xfc\x03\x03\n\r\n", 12), bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)"), tReadStatus::eEnd},
        {"garbage without a line end", std::string(3000, '\x7f'), bad("the request line above 2048 bytes"), tReadStatus::eEnd},
        {"nothing, then time up", "", "", tReadStatus::eTimeout},
        {"unfinished head, then time up", "POST /echo HTTP/1.1\r\nContent-", bad("the request was not complete in time"), tReadStatus::eTimeout},
        {"unfinished body, then time up", "POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", bad("the request was not complete in time"), tReadStatus::eTimeout},
        {"unfinished, then the server stops", "POST /echo HTTP/1.1\r\n", "", tReadStatus::eAborted},
        {"unfinished, then the client closes", "POST /echo HTTP/1.1\r\n", "", tReadStatus::eEnd},
        {"Origin", post("/echo", "b", "Origin: http://page.example\r\n"), s_strNotFound, tReadStatus::eEnd},
        {"foreign Host", post("/echo", "b", "Host: page.example\r\n"), s_strNotFound, tReadStatus::eEnd},
        {"empty Host", post("/echo", "b", "Host:\r\n"), s_strNotFound, tReadStatus::eEnd},
        {"two Hosts", post("/echo", "b", "Host: localhost\r\nHost: localhost\r\n"), s_strNotFound, tReadStatus::eEnd},
        {"Host with a bad port", post("/echo", "b", "Host: localhost:80x\r\n"), s_strNotFound, tReadStatus::eEnd},
        {"Host localhost", post("/echo", "b", "Host: LocalHost:8000\r\n"), ok("/echo|b"), tReadStatus::eEnd},
        {"Host IPv4", post("/echo", "b", "Host: 192.0.2.7:8000\r\n"), ok("/echo|b"), tReadStatus::eEnd},
        {"Host IPv6", post("/echo", "b", "Host: [::1]:8000\r\n"), ok("/echo|b"), tReadStatus::eEnd},
        {"Host of the rules", post("/echo", "b", "Host: MyHost\r\n"), ok("/echo|b"), tReadStatus::eEnd},
        {"Host name ending in an address", post("/echo", "b", "Host: 1.2.3.4.page.example\r\n"), s_strNotFound, tReadStatus::eEnd},
    };
    for (const tWireCase& sCase : aCases)
    {
        // The answer must not depend on how the bytes are cut. Pieces of 1 split every token and
        // line end, pieces of 7 end at arbitrary places, and 1 << 20 is larger than any input
        // here, so the whole request comes in one read.
        for (const std::size_t nPiece : {std::size_t(1), std::size_t(7), std::size_t(1 << 20)})
        {
            // EXPECT_EQ lets the loop go on after a mismatch, so a failure has to carry the case
            // and the piece size to be found again.
            SCOPED_TRACE(std::string(sCase.strName) + ", pieces of " + std::to_string(nPiece));
            EXPECT_EQ(serve(sCase.strInput, nPiece, sCase.eAtEnd), sCase.strOutput);
        }
    }
}

TEST(HttpConnection, ContinueOnlyWhileTheBodyIsStillToCome)
{
    // Ends with the blank line, so its size is exactly where the body begins. That size serves
    // below as the piece size: the first read brings the head and nothing else, the second the
    // five bytes of "hello".
    const std::string strHead =
        "POST /echo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n";
    // The head in one piece, the body after the interim answer.
    cMemoryConnection oSplit(strHead + "hello", strHead.size());
    // Default rules are enough here, as these requests carry no Host header to be checked.
    rpc::http::detail::serve_connection(oSplit, rpc::http::detail::tConnectionRules(), hook);
    // Two answers in one output: the interim one names HTTP/1.1, the final one HTTP/1.0. The order
    // matters, because a waiting client holds its body back until the first has come.
    EXPECT_EQ(oSplit.GetOutput(), "HTTP/1.1 100 Continue\r\n\r\n" + ok("/echo|hello"));

    // Head and body arrive in one read, so the body is already there and no interim answer is
    // written, although the request asks for it.
    EXPECT_EQ(serve(strHead + "hello", 1 << 20), ok("/echo|hello"));

    // An HTTP/1.0 client does not know interim answers and would take one for the final answer.
    // The Expect header is therefore ignored even though the body arrives separately.
    const std::string strOld = "POST /echo HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n";
    cMemoryConnection oOld(strOld + "hello", strOld.size());
    rpc::http::detail::serve_connection(oOld, rpc::http::detail::tConnectionRules(), hook);
    EXPECT_EQ(oOld.GetOutput(), ok("/echo|hello"));
}

TEST(HttpRequestParser, DecodedPaths)
{
    struct tCase
    {
        const char* strPath;
        bool bDecoded;
        // Holds a zero byte in the "/%00" case, where the length 2 is passed explicitly because a
        // char pointer would end at the zero. Decoding accepts that byte.
        std::string strDecoded;
    };
    // "%%" stands for one percent sign, "%" with two hex digits for one byte, and "%u" with four
    // for a code point written as UTF-8: %u20ac becomes the three bytes e2 82 ac, %u00E9 the two
    // bytes c3 a9. Hex digits may be in either case, but the "u" may not: "%U0041" is refused, as
    // are escapes cut short.
    const tCase aCases[] = {
        {"/system", true, "/system"},
        {"/a%20b", true, "/a b"},
        {"/a+b", true, "/a b"},
        {"/100%%", true, "/100%"},
        {"/%41%6a", true, "/Aj"},
        {"/%u0041", true, "/A"},
        {"/%u00E9", true, "/\xc3\xa9"},
        {"/%u20ac", true, "/\xe2\x82\xac"},
        {"/%00", true, std::string("/\0", 2)},
        {"/%", false, ""},
        {"/%4", false, ""},
        {"/%G1", false, ""},
        {"/%u004", false, ""},
        {"/%u", false, ""},
        {"/%U0041", false, ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPath);
        // Starts with text in it to show that the result replaces what was there, and that a
        // refused path leaves an empty string and not a half decoded one.
        std::string strDecoded = "left over";
        EXPECT_EQ(rpc::http::detail::decode_url_path(sCase.strPath, strDecoded), sCase.bDecoded);
        EXPECT_EQ(strDecoded, sCase.strDecoded);
    }
}

TEST(HttpRequestParser, PartsOfARequest)
{
    rpc::http::detail::cHttpRequestParser oParser;
    const std::string strText =
        "PUT /a%2Fb?k=v HTTP/1.1\r\nHost: localhost\r\ncontent-length: 2\r\nX-Empty:\r\n\r\nxyz";
    // Feed returns how many bytes it used. The three bytes "xyz" after the blank line stay unread,
    // even the two that content-length announces.
    EXPECT_EQ(oParser.Feed(strText.data(), strText.size()), strText.size() - 1 - 2);
    // PUT carries no body: the request is complete after its head.
    EXPECT_EQ(oParser.GetState(), rpc::http::detail::cHttpRequestParser::tState::eComplete);
    // A reference into the parser, so oParser has to live as long as sRequest is used.
    const rpc::http::detail::tHttpRequest& sRequest = oParser.GetRequest();
    EXPECT_EQ(sRequest.strMethod, "PUT");
    EXPECT_EQ(sRequest.strTarget, "/a%2Fb?k=v");
    EXPECT_EQ(sRequest.strVersion, "HTTP/1.1");
    // The target is split at "?" and then decoded, while strTarget above keeps the raw text. The
    // escaped slash is thus an ordinary slash in strPath.
    EXPECT_EQ(sRequest.strPath, "/a/b");
    EXPECT_EQ(sRequest.strQuery, "k=v");
    // An ASSERT, because the next line dereferences the pointer. The request spells the name in
    // lower case, so the look-up ignores case.
    ASSERT_NE(sRequest.FindHeader("CONTENT-LENGTH"), nullptr);
    EXPECT_EQ(*sRequest.FindHeader("CONTENT-LENGTH"), "2");
    // A header without a value is found and gives an empty string. Only an absent one, such as
    // Origin below, gives a null pointer.
    ASSERT_NE(sRequest.FindHeader("x-empty"), nullptr);
    EXPECT_EQ(*sRequest.FindHeader("x-empty"), "");
    EXPECT_EQ(sRequest.FindHeader("Origin"), nullptr);
    EXPECT_EQ(sRequest.strBody, "");
}

} // namespace
