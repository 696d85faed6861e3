// URL texts split into scheme, authority, path, query and fragment.
//
//   cUrl oUrl("tcp://server:8080/data?a=1");
//   if (oUrl.IsValid()) { oUrl.GetAuthority().GetPort(); ... }
//
// Nothing is percent-decoded or normalised. A query may also be written in
// braces: "tcp://server/data{a=1,b=2}" reads as "tcp://server/data?a=1&b=2".
#ifndef VEXO_UTIL_STD_URL_H
#define VEXO_UTIL_STD_URL_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <map>

namespace vexo_util
{

class cUrl
{
public:
    /// "user:password@host:port"; user, password and port are optional.
    class cAuthority
    {
    public:
        struct sAuthority
        {
            cString strUser;
            cString strPassword;
            cString strLocation;
            tUInt16 nPort = 0;
        };

        /// Stores the text and keeps the outcome of Validate for IsValid.
        cAuthority(const cString& strAuthority);

        /// @retval ERR_INVALID_ARG empty or malformed text, or a port above 65535
        tResult Validate(const cString& strAuthority);
        cString GetUser() const;
        cString GetPassword() const;
        cString GetHost() const;
        tUInt16 GetPort() const;
        tBool IsValid() const;
        /// The text as passed.
        cString AsString() const;
        /// The host is four dot-separated numbers from 0 to 255.
        tBool IsValidIPv4() const;

    private:
        cString m_strAuthority;
        tBool m_bIsValid;
        sAuthority m_sAuthority;
    };

    /// "key=value&key2=value2"; the first occurrence of a key wins.
    class cQuery
    {
    public:
        /// Stores the text and keeps the outcome of Validate for IsValid.
        cQuery(const cString& strQuery);

        /// Empty text is valid.
        /// @retval ERR_INVALID_ARG no pair could be read
        tResult Validate(const cString& strQuery);
        /// The value of @p strKey, or @p strDefault when it is absent.
        cString GetValue(const cString& strKey, const cString& strDefault) const;
        /// The text as passed.
        cString AsString() const;
        tBool IsValid() const;

    private:
        tBool m_bIsValid;
        cString m_strQueryFull;
        std::map<cString, cString> m_mapQuery;
    };

    typedef struct sURIComponents
    {
        cString strScheme;
        cAuthority oAuthority{cString()};
        /// Without the leading slash.
        cString strPath;
        cQuery oQuery{cString()};
        /// Without "#".
        cString strFragment;
    } tURIComponents;

    /// Empty and invalid.
    cUrl();
    /// Validates the text; IsValid tells the outcome.
    cUrl(const cString& strUrl);

    /// A failed validation may leave some components set; only IsValid counts.
    /// @retval ERR_INVALID_ARG malformed URL or part of it
    /// @retval ERR_UNEXPECTED the brace form could not be rewritten
    tResult Validate(const cString& strUrl);

    tBool IsValid() const;
    tURIComponents GetComponents() const;
    cString GetScheme() const;
    cAuthority GetAuthority() const;
    cString GetPath() const;
    cQuery GetQuery() const;
    cString GetFragment() const;
    /// The validated text (after the brace rewrite); empty until then.
    cString AsString() const;

private:
    tURIComponents m_sComponents;
    tBool m_bIsValidURL;
    cString m_strFullUriString;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_URL_H
