// The URL of an RPC endpoint: where the HTTP server listens and where a
// client posts its calls, such as http://localhost:8000 or
// http://localhost:8000/system/system.ant.remote.vexo.
//
// A URL is validated once, when it is constructed, and is an immutable value
// afterwards. Bad input never throws; it only leaves IsValid() false. All
// parts are byte strings; nothing is percent-decoded.
#ifndef RPC_URL_H
#define RPC_URL_H

#include <cstdint>
#include <map>
#include <string>

namespace rpc
{

class cUrl
{
public:
    /// user:password@host:port
    class cAuthority
    {
    public:
        struct sAuthority
        {
            std::string strUser;
            std::string strPassword;
            std::string strHost;
            /// 0 when no port was given or the digits exceed 65535.
            uint16_t nPort = 0;
        };

        explicit cAuthority(const std::string& i_strAuthority);

        const std::string& GetUser() const { return m_sAuthority.strUser; }
        const std::string& GetPassword() const { return m_sAuthority.strPassword; }
        const std::string& GetHost() const { return m_sAuthority.strHost; }
        uint16_t GetPort() const { return m_sAuthority.nPort; }
        bool IsValid() const { return m_bValid; }
        /// The text as received.
        const std::string& AsString() const { return m_strAuthority; }
        /// True when the host is a dotted IPv4 address, each number 0..255.
        bool IsValidIPv4() const;

    private:
        std::string m_strAuthority;
        bool m_bValid = false;
        sAuthority m_sAuthority;
    };

    /// key=value&key&key=value, the first value of a key wins.
    class cQuery
    {
    public:
        explicit cQuery(const std::string& i_strQuery);

        std::string GetValue(const std::string& i_strKey, const std::string& i_strDefault) const;
        /// The text as received, without the "?".
        const std::string& AsString() const { return m_strQuery; }
        bool IsValid() const { return m_bValid; }

    private:
        std::string m_strQuery;
        bool m_bValid = false;
        std::map<std::string, std::string> m_mapValues;
    };

    struct tURIComponents
    {
        std::string strScheme;
        cAuthority oAuthority{std::string()};
        /// Without its leading slash.
        std::string strPath;
        cQuery oQuery{std::string()};
        /// Without the "#".
        std::string strFragment;
    };

    /// Empty and invalid.
    cUrl() = default;
    explicit cUrl(const std::string& i_strUrl);

    bool IsValid() const { return m_bValid; }
    tURIComponents GetComponents() const { return m_sComponents; }
    const std::string& GetScheme() const { return m_sComponents.strScheme; }
    const std::string& GetPath() const { return m_sComponents.strPath; }
    const std::string& GetFragment() const { return m_sComponents.strFragment; }
    cAuthority GetAuthority() const { return m_sComponents.oAuthority; }
    cQuery GetQuery() const { return m_sComponents.oQuery; }
    /// The validated text; "" when invalid. A {a=1,b=2} part reads ?a=1&b=2.
    const std::string& AsString() const { return m_strUrl; }
    /// AsString() with a password shown as "***", for messages and logs.
    std::string AsPrintableString() const;

private:
    bool Validate(const std::string& i_strUrl, bool i_bBraceFormAllowed);

    tURIComponents m_sComponents;
    std::string m_strUrl;
    bool m_bValid = false;
};

} // namespace rpc

#endif // RPC_URL_H
