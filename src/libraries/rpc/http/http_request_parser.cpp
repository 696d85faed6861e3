/*
 * Turns the bytes of an HTTP request into a tHttpRequest, in pieces of any size. Feed collects the
 * head line by line and passes each line to TakeLine, which sends the first to ParseRequestLine,
 * the others to ParseHeaderLine and the empty one to FinishHead. The state moves from eHead to
 * eBody or straight to eComplete, and a broken rule ends in eRejected with a reason. Limits are
 * tested before data is stored, so an oversized request does not fill memory first.
 */
#include <rpc/http/http_request_parser.h>

#include <algorithm>
#include <cstdint>

namespace rpc
{
namespace http
{
namespace detail
{
namespace
{

int hex_value(char i_cChar)
{
    if (i_cChar >= '0' && i_cChar <= '9')
    {
        return i_cChar - '0';
    }
    if (i_cChar >= 'a' && i_cChar <= 'f')
    {
        return i_cChar - 'a' + 10;
    }
    if (i_cChar >= 'A' && i_cChar <= 'F')
    {
        return i_cChar - 'A' + 10;
    }
    return -1;
}

// Needs exactly i_nDigits digits: "2F" gives 2 * 16 + 15 = 47. After a failure o_nValue may hold a
// partial value and must not be used.
bool read_hex(const std::string& i_strText, std::size_t i_nPosition, std::size_t i_nDigits,
              uint32_t& o_nValue)
{
    if (i_nPosition + i_nDigits > i_strText.size())
    {
        return false;
    }
    o_nValue = 0;
    for (std::size_t nDigit = 0; nDigit < i_nDigits; ++nDigit)
    {
        const int nValue = hex_value(i_strText[i_nPosition + nDigit]);
        if (nValue < 0)
        {
            return false;
        }
        o_nValue = o_nValue * 16 + static_cast<uint32_t>(nValue);
    }
    return true;
}

// The code points come from four hex digits, so they are at most 0xFFFF and three bytes are
// enough. 0x20AC, for example, becomes E2 82 AC.
void append_utf8(uint32_t i_nCodePoint, std::string& io_strText)
{
    if (i_nCodePoint < 0x80)
    {
        io_strText += static_cast<char>(i_nCodePoint);
    }
    else if (i_nCodePoint < 0x800)
    {
        io_strText += static_cast<char>(0xC0 | (i_nCodePoint >> 6));
        io_strText += static_cast<char>(0x80 | (i_nCodePoint & 0x3F));
    }
    else
    {
        io_strText += static_cast<char>(0xE0 | (i_nCodePoint >> 12));
        io_strText += static_cast<char>(0x80 | ((i_nCodePoint >> 6) & 0x3F));
        io_strText += static_cast<char>(0x80 | (i_nCodePoint & 0x3F));
    }
}

bool equals_ignoring_case(const std::string& i_strLeft, const std::string& i_strRight)
{
    // The sizes are compared first because std::equal reads as many characters on the right as
    // there are on the left. Just ASCII letters are folded, independent of the locale.
    return i_strLeft.size() == i_strRight.size() &&
           std::equal(i_strLeft.begin(), i_strLeft.end(), i_strRight.begin(), [](char a, char b) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(a) == lower(b);
           });
}

bool is_visible(char i_cChar)
{
    // char may be signed; without the cast, bytes from 0x80 on could be negative and fail the
    // comparison with 0x20.
    const unsigned char nChar = static_cast<unsigned char>(i_cChar);
    return nChar > 0x20 && nChar != 0x7F;
}

std::string trimmed(const std::string& i_strText)
{
    const std::size_t nBegin = i_strText.find_first_not_of(" \t");
    if (nBegin == std::string::npos)
    {
        return std::string();
    }
    const std::size_t nEnd = i_strText.find_last_not_of(" \t");
    // For " a b " the ends are 1 and 3, so 3 characters remain and the inner space is kept.
    return i_strText.substr(nBegin, nEnd - nBegin + 1);
}

} // namespace

// Returns the first header of that name. The pointer leads into vecHeaders and is valid until the
// list changes.
const std::string* tHttpRequest::FindHeader(const std::string& i_strName) const
{
    for (const auto& oHeader : vecHeaders)
    {
        if (equals_ignoring_case(oHeader.first, i_strName))
        {
            return &oHeader.second;
        }
    }
    return nullptr;
}

std::size_t tHttpRequest::CountHeaders(const std::string& i_strName) const
{
    return static_cast<std::size_t>(
        std::count_if(vecHeaders.begin(), vecHeaders.end(),
                      [&](const auto& oHeader) { return equals_ignoring_case(oHeader.first, i_strName); }));
}

// Decodes "+", "%%", "%uXXXX" and "%XX"; "a%2Fb+c" becomes "a/b c". One bad escape fails the whole
// path and leaves the output empty.
bool decode_url_path(const std::string& i_strPath, std::string& o_strDecoded)
{
    o_strDecoded.clear();
    o_strDecoded.reserve(i_strPath.size());
    for (std::size_t nPosition = 0; nPosition < i_strPath.size(); ++nPosition)
    {
        const char cChar = i_strPath[nPosition];
        if (cChar == '+')
        {
            o_strDecoded += ' ';
            continue;
        }
        if (cChar != '%')
        {
            o_strDecoded += cChar;
            continue;
        }
        uint32_t nValue = 0;
        if (nPosition + 1 < i_strPath.size() && i_strPath[nPosition + 1] == '%')
        {
            o_strDecoded += '%';
            nPosition += 1;
        }
        else if (nPosition + 1 < i_strPath.size() && i_strPath[nPosition + 1] == 'u' &&
                 read_hex(i_strPath, nPosition + 2, 4, nValue))
        {
            append_utf8(nValue, o_strDecoded);
            // Each branch stops on the last character it used and the loop steps past it. "%uXXXX"
            // has six characters, hence 5.
            nPosition += 5;
        }
        else if (read_hex(i_strPath, nPosition + 1, 2, nValue))
        {
            // Adds the raw byte, so a UTF-8 character may come as several escapes in a row.
            o_strDecoded += static_cast<char>(nValue);
            nPosition += 2;
        }
        else
        {
            // A malformed "%u" also ends up here, because "u" is no hex digit for the two-digit
            // form.
            o_strDecoded.clear();
            return false;
        }
    }
    return true;
}

cHttpRequestParser::cHttpRequestParser() : cHttpRequestParser(tLimits()) {}

cHttpRequestParser::cHttpRequestParser(const tLimits& i_sLimits) : m_sLimits(i_sLimits) {}

// Returns how many bytes were used, which is less than i_nLength when the request ends or is
// rejected within the piece. Once complete or rejected, it uses none.
std::size_t cHttpRequestParser::Feed(const char* i_pData, std::size_t i_nLength)
{
    std::size_t nUsed = 0;
    if (i_nLength > 0)
    {
        // Lets the caller tell an idle connection from a request that stopped halfway.
        m_bStarted = true;
    }
    while (nUsed < i_nLength && m_eState == tState::eHead)
    {
        const char* pBegin = i_pData + nUsed;
        const char* pEnd = i_pData + i_nLength;
        const char* pNewLine = std::find(pBegin, pEnd, '\n');
        // Includes the newline if there is one; otherwise the rest of the piece is kept in
        // m_strLine until the next call.
        const std::size_t nTake =
            static_cast<std::size_t>(pNewLine - pBegin) + (pNewLine != pEnd ? 1 : 0);
        // Tested before appending, so m_strLine stays within the limit even if no newline ever
        // comes. The line ending counts towards the length.
        if (m_strLine.size() + nTake > m_sLimits.nMaxLineLength)
        {
            m_strLine.clear();
            Reject(std::string(m_bRequestLineRead ? "a header line" : "the request line") +
                   " above " + std::to_string(m_sLimits.nMaxLineLength) + " bytes");
            return nUsed;
        }
        m_strLine.append(pBegin, nTake);
        nUsed += nTake;
        if (pNewLine != pEnd)
        {
            // May change the state. The loop then stops, and after the last header line the rest
            // of the same piece goes to the body below.
            TakeLine(m_strLine);
            m_strLine.clear();
        }
    }
    if (nUsed < i_nLength && m_eState == tState::eBody)
    {
        // Takes no more than the body still lacks. The difference cannot wrap, because eBody is
        // entered with a length above 0 and left as soon as the size reaches it.
        const std::size_t nTake =
            std::min(i_nLength - nUsed, m_nBodyLength - m_sRequest.strBody.size());
        m_sRequest.strBody.append(i_pData + nUsed, nTake);
        nUsed += nTake;
        if (m_sRequest.strBody.size() == m_nBodyLength)
        {
            m_eState = tState::eComplete;
        }
    }
    return nUsed;
}

bool cHttpRequestParser::WantsContinue() const
{
    // Once body bytes have arrived the client is no longer waiting, and HTTP/1.0 has no interim
    // answers.
    if (m_eState != tState::eBody || !m_sRequest.strBody.empty() ||
        m_sRequest.strVersion != "HTTP/1.1")
    {
        return false;
    }
    const std::string* pExpect = m_sRequest.FindHeader("Expect");
    return pExpect != nullptr && equals_ignoring_case(*pExpect, "100-continue");
}

void cHttpRequestParser::TakeLine(std::string& io_strLine)
{
    // Expects the line with its newline, as Feed passes it. The carriage return before it is
    // optional.
    io_strLine.pop_back();
    if (!io_strLine.empty() && io_strLine.back() == '\r')
    {
        io_strLine.pop_back();
    }
    if (!m_bRequestLineRead)
    {
        // Set before parsing, so the first line is tried as the request line just once. An empty
        // first line is rejected, not skipped.
        m_bRequestLineRead = true;
        if (!ParseRequestLine(io_strLine))
        {
            Reject("no request line (method, path, HTTP/1.0 or HTTP/1.1)");
        }
    }
    else if (io_strLine.empty())
    {
        FinishHead();
    }
    else
    {
        ParseHeaderLine(io_strLine);
    }
}

bool cHttpRequestParser::ParseRequestLine(const std::string& i_strLine)
{
    const std::size_t nFirst = i_strLine.find(' ');
    if (nFirst == std::string::npos)
    {
        return false;
    }
    // Splits at the first two spaces. A third would land in the version, which then matches
    // neither of the two accepted.
    const std::size_t nSecond = i_strLine.find(' ', nFirst + 1);
    if (nSecond == std::string::npos)
    {
        return false;
    }
    tHttpRequest& sRequest = m_sRequest;
    sRequest.strMethod = i_strLine.substr(0, nFirst);
    sRequest.strTarget = i_strLine.substr(nFirst + 1, nSecond - nFirst - 1);
    sRequest.strVersion = i_strLine.substr(nSecond + 1);
    if (sRequest.strMethod.empty() ||
        !std::all_of(sRequest.strMethod.begin(), sRequest.strMethod.end(), is_visible) ||
        !std::all_of(sRequest.strTarget.begin(), sRequest.strTarget.end(), is_visible) ||
        (sRequest.strVersion != "HTTP/1.0" && sRequest.strVersion != "HTTP/1.1"))
    {
        return false;
    }
    const std::size_t nQuery = sRequest.strTarget.find('?');
    // Cut at "?" before decoding, so that an escaped "%3F" stays part of the path. A target such
    // as "?a=1" leaves no path and is refused.
    const std::string strPath = sRequest.strTarget.substr(0, nQuery);
    if (strPath.empty())
    {
        return false;
    }
    if (nQuery != std::string::npos)
    {
        sRequest.strQuery = sRequest.strTarget.substr(nQuery + 1);
    }
    // A path that cannot be decoded does not reject the request here. The flag is kept, and
    // serve_connection answers with 404 instead of 400.
    sRequest.bPathDecoded = decode_url_path(strPath, sRequest.strPath);
    return true;
}

void cHttpRequestParser::ParseHeaderLine(const std::string& i_strLine)
{
    const std::size_t nColon = i_strLine.find(':');
    // The name must be free of blanks, which also refuses "Name : value" and continuation lines
    // that start with a space.
    if (nColon == std::string::npos || nColon == 0 ||
        !std::all_of(i_strLine.begin(), i_strLine.begin() + static_cast<std::ptrdiff_t>(nColon),
                     is_visible))
    {
        Reject("a header line that is no name and value");
        return;
    }
    if (m_sRequest.vecHeaders.size() >= m_sLimits.nMaxHeaders)
    {
        Reject("more than " + std::to_string(m_sLimits.nMaxHeaders) + " header lines");
        return;
    }
    const std::string strName = i_strLine.substr(0, nColon);
    const std::string strValue = trimmed(i_strLine.substr(nColon + 1));
    // The end of the body is found by Content-Length alone, so a body framed in another way could
    // not be read correctly.
    if (equals_ignoring_case(strName, "Transfer-Encoding"))
    {
        Reject("Transfer-Encoding is not supported");
        return;
    }
    if (equals_ignoring_case(strName, "Content-Length"))
    {
        // Letting just digits through keeps signs and blanks away from std::stoull, which would
        // accept them.
        if (strValue.empty() ||
            !std::all_of(strValue.begin(), strValue.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            Reject("Content-Length is not a number");
            return;
        }
        // Leading zeros do not count as digits: "000123" becomes "123", and "0000" becomes "0".
        const std::size_t nDigits = strValue.find_first_not_of('0');
        const std::string strSignificant =
            nDigits == std::string::npos ? std::string("0") : strValue.substr(nDigits);
        // More than 18 digits cannot be below the limit and would not fit.
        const std::size_t nLength =
            strSignificant.size() > 18 ? m_sLimits.nMaxBodyLength + 1
                                       : static_cast<std::size_t>(std::stoull(strSignificant));
        // Also catches the overlong numbers, which were set to one above the limit for this test.
        if (nLength > m_sLimits.nMaxBodyLength)
        {
            Reject("Content-Length above " + std::to_string(m_sLimits.nMaxBodyLength) + " bytes");
            return;
        }
        // Looks at the headers stored so far, which do not yet include this one. Repeats are
        // compared as numbers, so "5" and "005" agree.
        if (m_sRequest.FindHeader("Content-Length") != nullptr && nLength != m_nBodyLength)
        {
            Reject("conflicting Content-Length headers");
            return;
        }
        m_nBodyLength = nLength;
    }
    m_sRequest.vecHeaders.emplace_back(strName, strValue);
}

void cHttpRequestParser::FinishHead()
{
    if (m_sRequest.strMethod != "POST")
    {
        // A body is read for POST alone. Other methods are complete at the empty line, whatever
        // length they announced.
        m_nBodyLength = 0;
    }
    // A POST without Content-Length, or with 0, is complete at once with an empty body. Entering
    // eBody would wait for bytes that do not come.
    m_eState = m_nBodyLength > 0 ? tState::eBody : tState::eComplete;
}

void cHttpRequestParser::Reject(const std::string& i_strWhy)
{
    // Leaving eHead ends the loop in Feed and the reading loop in serve_connection, which sends
    // the reason to the client.
    m_eState = tState::eRejected;
    m_strRejection = i_strWhy;
}

} // namespace detail
} // namespace http
} // namespace rpc
