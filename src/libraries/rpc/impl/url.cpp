#include <rpc/url.h>

#include <ku_util/regex/regular_expression.h>
#include <ku_util/strings/strings_numeric.h>

namespace rpc
{
namespace
{

using ku_util::regex::RegularExpression;

// Compiled once; matching on a const expression is safe from many threads.
const RegularExpression& url_pattern()
{
    static const RegularExpression s_oPattern(
        R"(^([^\+\-\.][\w\+-_]+[^\+-\.])://([\w:@\.-]+)/?(/([\w\/\.%\-_\~]+))?\??(\?([^\s#]+))?#?(#(\w+))?$)");
    return s_oPattern;
}

const RegularExpression& brace_pattern()
{
    static const RegularExpression s_oPattern(R"(^.*{([\w=,]*)}.*$)");
    return s_oPattern;
}

const RegularExpression& brace_span_pattern()
{
    static const RegularExpression s_oPattern(R"({.*})");
    return s_oPattern;
}

const RegularExpression& authority_pattern()
{
    static const RegularExpression s_oPattern(R"(^((\w+)(:(\w+))?@)?([\w\.-]+)(:([\d]+))?$)");
    return s_oPattern;
}

const RegularExpression& ipv4_pattern()
{
    static const RegularExpression s_oPattern(
        R"(\b(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b)");
    return s_oPattern;
}

const RegularExpression& query_pair_pattern()
{
    static const RegularExpression s_oPattern(R"(([\w\d]+)(=([\w\d]+))?&?)");
    return s_oPattern;
}

} // namespace

cUrl::cAuthority::cAuthority(const std::string& i_strAuthority) : m_strAuthority(i_strAuthority)
{
    if (i_strAuthority.empty())
    {
        return;
    }
    std::string strUser;
    std::string strPassword;
    std::string strHost;
    std::string strPort;
    std::string& strNone = RegularExpression::noArg();
    if (!authority_pattern().fullMatch(i_strAuthority, strNone, strUser, strNone, strPassword,
                                       strHost, strNone, strPort))
    {
        return;
    }
    if (strHost.empty() || strHost == " ")
    {
        return;
    }
    m_sAuthority.strHost = strHost;
    m_sAuthority.strUser = strUser;
    m_sAuthority.strPassword = strPassword;
    // No digits or more than 65535 give 0.
    m_sAuthority.nPort = ku_util::strings::toUInt16(strPort);
    m_bValid = true;
}

bool cUrl::cAuthority::IsValidIPv4() const
{
    return ipv4_pattern().fullMatch(m_sAuthority.strHost);
}

cUrl::cQuery::cQuery(const std::string& i_strQuery) : m_strQuery(i_strQuery)
{
    if (i_strQuery.empty())
    {
        m_bValid = true;
        return;
    }
    std::string& strNone = RegularExpression::noArg();
    std::size_t nPosition = 0;
    bool bAnyPair = false;
    while (nPosition < i_strQuery.size())
    {
        const std::string strRest = i_strQuery.substr(nPosition);
        int nConsumed = 0;
        if (!query_pair_pattern().match(strRest, RegularExpression::ANCHOR_START, nConsumed) ||
            nConsumed <= 0)
        {
            break;
        }
        // The matched text again as a whole, for its groups.
        std::string strKey;
        std::string strValue;
        query_pair_pattern().fullMatch(strRest.substr(0, static_cast<std::size_t>(nConsumed)),
                                       strKey, strNone, strValue);
        m_mapValues.emplace(strKey, strValue);
        bAnyPair = true;
        nPosition += static_cast<std::size_t>(nConsumed);
    }
    m_bValid = bAnyPair;
}

std::string cUrl::cQuery::GetValue(const std::string& i_strKey,
                                   const std::string& i_strDefault) const
{
    const auto itValue = m_mapValues.find(i_strKey);
    return itValue != m_mapValues.end() ? itValue->second : i_strDefault;
}

cUrl::cUrl(const std::string& i_strUrl)
{
    Validate(i_strUrl, true);
}

bool cUrl::Validate(const std::string& i_strUrl, bool i_bBraceFormAllowed)
{
    m_bValid = false;
    std::string& strNone = RegularExpression::noArg();
    std::string strScheme;
    std::string strAuthority;
    std::string strPath;
    std::string strQuery;
    std::string strFragment;
    if (url_pattern().fullMatch(i_strUrl, strScheme, strAuthority, strNone, strPath, strNone,
                                strQuery, strNone, strFragment))
    {
        if (strScheme.empty() || strAuthority.empty())
        {
            return false;
        }
        m_sComponents.strPath = strPath;
        m_sComponents.strScheme = strScheme;
        m_sComponents.strFragment = strFragment;
        m_sComponents.oAuthority = cAuthority(strAuthority);
        if (!m_sComponents.oAuthority.IsValid())
        {
            return false;
        }
        m_sComponents.oQuery = cQuery(strQuery);
        if (!m_sComponents.oQuery.IsValid())
        {
            return false;
        }
        m_bValid = true;
        m_strUrl = i_strUrl;
        return true;
    }

    // {a=1,b=2} stands for ?a=1&b=2.
    std::string strPairs;
    if (!i_bBraceFormAllowed || !brace_pattern().fullMatch(i_strUrl, strPairs))
    {
        return false;
    }
    std::string strRewritten = "?";
    for (const char cChar : strPairs)
    {
        strRewritten += cChar == ',' ? '&' : cChar;
    }
    const std::size_t nOpen = i_strUrl.find('{');
    int nSpan = 0;
    if (nOpen == std::string::npos ||
        !brace_span_pattern().match(i_strUrl.substr(nOpen), RegularExpression::ANCHOR_START, nSpan))
    {
        return false;
    }
    std::string strText = i_strUrl;
    strText.replace(nOpen, static_cast<std::size_t>(nSpan), strRewritten);
    return Validate(strText, false);
}

std::string cUrl::AsPrintableString() const
{
    const std::string& strPassword = m_sComponents.oAuthority.GetPassword();
    if (!m_bValid || strPassword.empty())
    {
        return m_strUrl;
    }
    // Every ":password@", since the scheme pattern lets a scheme hold one too.
    const std::string strSecret = ":" + strPassword + "@";
    std::string strText = m_strUrl;
    for (std::size_t nAt = strText.find(strSecret); nAt != std::string::npos;
         nAt = strText.find(strSecret, nAt + 5))
    {
        strText.replace(nAt, strSecret.size(), ":***@");
    }
    return strText;
}

} // namespace rpc
