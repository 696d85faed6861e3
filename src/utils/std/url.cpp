#include <vexo_util/std/url.h>

#include <vexo_util/core/string_util.h>
#include <vexo_util/std/regular_expression.h>

#include <utility>

namespace vexo_util
{
namespace
{

// The patterns are compiled once; matching does not change them, so they may
// be shared by all threads.
const cRegularExpression& UrlPattern()
{
    static const cRegularExpression oRegex(
        R"(^([^\+\-\.][\w\+-_]+[^\+-\.])://([\w:@\.-]+)/?(/([\w\/\.%\-_\~]+))?\??(\?([^\s#]+))?#?(#(\w+))?$)",
        true);
    return oRegex;
}

const cRegularExpression& BraceQueryPattern()
{
    static const cRegularExpression oRegex(R"(^.*{([\w=,]*)}.*$)", true);
    return oRegex;
}

const cRegularExpression& BraceSpanPattern()
{
    static const cRegularExpression oRegex(R"({.*})", true);
    return oRegex;
}

const cRegularExpression& CommaPattern()
{
    static const cRegularExpression oRegex(",", true);
    return oRegex;
}

const cRegularExpression& AuthorityPattern()
{
    static const cRegularExpression oRegex(R"(^((\w+)(:(\w+))?@)?([\w\.-]+)(:([\d]+))?$)", true);
    return oRegex;
}

const cRegularExpression& IPv4Pattern()
{
    static const cRegularExpression oRegex(
        R"(\b(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b)",
        true);
    return oRegex;
}

const cRegularExpression& QueryPairPattern()
{
    static const cRegularExpression oRegex(R"(([\w\d]+)(=([\w\d]+))?&?)", true);
    return oRegex;
}

// True when the decimal digits denote a value that fits a port number.
tBool IsPortInRange(const cString& strDigits)
{
    tUInt32 nValue = 0;
    for (const tChar* p = strDigits.GetPtr(); *p != '\0'; ++p)
    {
        nValue = nValue * 10 + static_cast<tUInt32>(*p - '0');
        if (nValue > 65535)
        {
            return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// cUrl::cAuthority

cUrl::cAuthority::cAuthority(const cString& strAuthority)
    : m_strAuthority(strAuthority), m_bIsValid(false)
{
    m_bIsValid = Validate(strAuthority).IsOk();
}

tResult cUrl::cAuthority::Validate(const cString& strAuthority)
{
    if (strAuthority.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }

    cString strUser;
    cString strPassword;
    cString strHost;
    cString strPort;
    const cRegularExpressionArg& oSkip = cRegularExpression::oNoArg;
    if (!AuthorityPattern().FullMatch(strAuthority, oSkip, &strUser, oSkip, &strPassword, &strHost,
                                      oSkip, &strPort))
    {
        return ERR_INVALID_ARG;
    }
    if (strHost.IsEmpty() || strHost == " ")
    {
        return ERR_INVALID_ARG;
    }
    // A port that does not fit 16 bits is refused rather than cut to its
    // low bits, which would silently name another port.
    if (!IsPortInRange(strPort))
    {
        return ERR_INVALID_ARG;
    }

    m_sAuthority.strLocation = strHost;
    m_sAuthority.strUser = strUser;
    m_sAuthority.strPassword = strPassword;
    m_sAuthority.nPort = static_cast<tUInt16>(strPort.AsUInt32());
    return ERR_NOERROR;
}

cString cUrl::cAuthority::GetUser() const
{
    return m_sAuthority.strUser;
}

cString cUrl::cAuthority::GetPassword() const
{
    return m_sAuthority.strPassword;
}

cString cUrl::cAuthority::GetHost() const
{
    return m_sAuthority.strLocation;
}

tUInt16 cUrl::cAuthority::GetPort() const
{
    return m_sAuthority.nPort;
}

tBool cUrl::cAuthority::IsValid() const
{
    return m_bIsValid;
}

cString cUrl::cAuthority::AsString() const
{
    return m_strAuthority;
}

tBool cUrl::cAuthority::IsValidIPv4() const
{
    return IPv4Pattern().FullMatch(m_sAuthority.strLocation);
}

// ---------------------------------------------------------------------------
// cUrl::cQuery

cUrl::cQuery::cQuery(const cString& strQuery) : m_bIsValid(false), m_strQueryFull(strQuery)
{
    m_bIsValid = Validate(strQuery).IsOk();
}

tResult cUrl::cQuery::Validate(const cString& strQuery)
{
    m_mapQuery.clear();
    if (strQuery.IsEmpty())
    {
        return ERR_NOERROR;
    }

    cStringPiece oInput(strQuery);
    cString strKey;
    cString strValue;
    tBool bAnyPair = false;
    while (QueryPairPattern().Consume(oInput, &strKey, cRegularExpression::oNoArg, &strValue))
    {
        // insert keeps an existing key: the first occurrence wins.
        m_mapQuery.insert(std::make_pair(strKey, strValue));
        bAnyPair = true;
    }
    return bAnyPair ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_ARG);
}

cString cUrl::cQuery::GetValue(const cString& strKey, const cString& strDefault) const
{
    const auto it = m_mapQuery.find(strKey);
    return it != m_mapQuery.end() ? it->second : strDefault;
}

cString cUrl::cQuery::AsString() const
{
    return m_strQueryFull;
}

tBool cUrl::cQuery::IsValid() const
{
    return m_bIsValid;
}

// ---------------------------------------------------------------------------
// cUrl

cUrl::cUrl() : m_bIsValidURL(false)
{
}

cUrl::cUrl(const cString& strUrl) : m_bIsValidURL(false)
{
    Validate(strUrl);
}

tResult cUrl::Validate(const cString& strUrl)
{
    m_bIsValidURL = false;

    cString strScheme;
    cString strAuthority;
    cString strPath;
    cString strQuery;
    cString strFragment;
    const cRegularExpressionArg& oSkip = cRegularExpression::oNoArg;
    if (UrlPattern().FullMatch(strUrl, &strScheme, &strAuthority, oSkip, &strPath, oSkip, &strQuery,
                               oSkip, &strFragment))
    {
        if (strScheme.IsEmpty() || strAuthority.IsEmpty())
        {
            return ERR_INVALID_ARG;
        }
        m_sComponents.strPath = strPath;
        m_sComponents.strScheme = strScheme;
        m_sComponents.strFragment = strFragment;
        m_sComponents.oAuthority = cAuthority(strAuthority);
        if (!m_sComponents.oAuthority.IsValid())
        {
            return ERR_INVALID_ARG;
        }
        m_sComponents.oQuery = cQuery(strQuery);
        if (!m_sComponents.oQuery.IsValid())
        {
            return ERR_INVALID_ARG;
        }
        m_bIsValidURL = true;
        m_strFullUriString = strUrl;
        return ERR_NOERROR;
    }

    // Brace form of the query. Each rewrite removes at least one "{" and adds
    // none, so the recursion ends.
    cString strPairs;
    if (!BraceQueryPattern().FullMatch(strUrl, &strPairs))
    {
        return ERR_INVALID_ARG;
    }
    CommaPattern().GlobalReplace("&", &strPairs);
    cString strRewrite("?");
    strRewrite += strPairs;
    cString strRewritten(strUrl);
    if (!BraceSpanPattern().Replace(strRewrite, &strRewritten))
    {
        return ERR_UNEXPECTED;
    }
    return Validate(strRewritten);
}

tBool cUrl::IsValid() const
{
    return m_bIsValidURL;
}

cUrl::tURIComponents cUrl::GetComponents() const
{
    return m_sComponents;
}

cString cUrl::GetScheme() const
{
    return m_sComponents.strScheme;
}

cUrl::cAuthority cUrl::GetAuthority() const
{
    return m_sComponents.oAuthority;
}

cString cUrl::GetPath() const
{
    return m_sComponents.strPath;
}

cUrl::cQuery cUrl::GetQuery() const
{
    return m_sComponents.oQuery;
}

cString cUrl::GetFragment() const
{
    return m_sComponents.strFragment;
}

cString cUrl::AsString() const
{
    return m_strFullUriString;
}

} // namespace vexo_util
