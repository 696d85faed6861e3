// URLs of RPC endpoints: what is valid, how the parts come out, the
// {a=1,b=2} form, and the printable form that hides a password.
#include <rpc/url.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

struct tUrlCase
{
    const char* strName;
    const char* strUrl;
    bool bValid;
    const char* strAsString;
    const char* strScheme;
    const char* strUser;
    const char* strPassword;
    const char* strHost;
    uint16_t nPort;
    const char* strPath;
    const char* strQuery;
    const char* strFragment;
};

TEST(RpcUrl, PartsOfValidAndInvalidUrls)
{
    const tUrlCase aCases[] = {
        {"local host and port", "http://localhost:8000", true, "http://localhost:8000", "http", "",
         "", "localhost", 8000, "", "", ""},
        {"object path", "http://localhost:8000/system/system.ant.remote.vexo", true,
         "http://localhost:8000/system/system.ant.remote.vexo", "http", "", "", "localhost", 8000,
         "system/system.ant.remote.vexo", "", ""},
        {"user and password", "http://user:secret@localhost:8000/system", true,
         "http://user:secret@localhost:8000/system", "http", "user", "secret", "localhost", 8000,
         "system", "", ""},
        {"password with a non-word character", "http://user:se-cret@localhost:8000", false, "", "",
         "", "", "", 0, "", "", ""},
        {"port above 65535", "http://localhost:70000", true, "http://localhost:70000", "http", "", "",
         "localhost", 0, "", "", ""},
        {"no port", "http://127.0.0.1/system", true, "http://127.0.0.1/system", "http", "", "",
         "127.0.0.1", 0, "system", "", ""},
        {"two-letter scheme", "ab://localhost:8000", false, "", "", "", "", "", 0, "", "", ""},
        {"nothing after the scheme separator", "http://", false, "", "", "", "", "", 0, "", "", ""},
        {"space in the path", "http://localhost:8000/my object", false, "", "", "", "", "", 0, "", "",
         ""},
        {"escaped space stays escaped", "http://localhost:8000/my%20object", true,
         "http://localhost:8000/my%20object", "http", "", "", "localhost", 8000, "my%20object", "",
         ""},
        {"query pairs", "http://localhost:8000/system?a=1&b=2", true,
         "http://localhost:8000/system?a=1&b=2", "http", "", "", "localhost", 8000, "system",
         "a=1&b=2", ""},
        {"query pair and two percent signs", "http://localhost:8000/system?a=1&%%", true,
         "http://localhost:8000/system?a=1&%%", "http", "", "", "localhost", 8000, "system",
         "a=1&%%", ""},
        {"query starting with an equals sign", "http://localhost:8000/system?=1", false, "", "", "",
         "", "", 0, "system", "", ""},
        {"braces", "http://localhost:8000/system{a=1,b=2}", true,
         "http://localhost:8000/system?a=1&b=2", "http", "", "", "localhost", 8000, "system",
         "a=1&b=2", ""},
        {"braces holding a space", "http://localhost:8000/system{a=1, b=2}", false, "", "", "", "",
         "", 0, "", "", ""},
        {"fragment", "http://localhost:8000/system#top", true, "http://localhost:8000/system#top",
         "http", "", "", "localhost", 8000, "system", "", "top"},
        {"single slash after the authority", "http://localhost:8000/", true,
         "http://localhost:8000/", "http", "", "", "localhost", 8000, "", "", ""},
        {"two slashes after the authority", "http://localhost:8000//a", true,
         "http://localhost:8000//a", "http", "", "", "localhost", 8000, "a", "", ""},
        {"empty text", "", false, "", "", "", "", "", 0, "", "", ""},
        {"line end after the URL", "http://localhost:8000\n", false, "", "", "", "", "", 0, "", "",
         ""},
    };
    for (const tUrlCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const rpc::cUrl oUrl(sCase.strUrl);
        EXPECT_EQ(oUrl.IsValid(), sCase.bValid);
        EXPECT_EQ(oUrl.AsString(), sCase.strAsString);
        if (!sCase.bValid)
        {
            continue;
        }
        EXPECT_EQ(oUrl.GetScheme(), sCase.strScheme);
        EXPECT_EQ(oUrl.GetAuthority().GetUser(), sCase.strUser);
        EXPECT_EQ(oUrl.GetAuthority().GetPassword(), sCase.strPassword);
        EXPECT_EQ(oUrl.GetAuthority().GetHost(), sCase.strHost);
        EXPECT_EQ(oUrl.GetAuthority().GetPort(), sCase.nPort);
        EXPECT_EQ(oUrl.GetPath(), sCase.strPath);
        EXPECT_EQ(oUrl.GetQuery().AsString(), sCase.strQuery);
        EXPECT_EQ(oUrl.GetFragment(), sCase.strFragment);
        const rpc::cUrl::tURIComponents sParts = oUrl.GetComponents();
        EXPECT_EQ(sParts.strPath, sCase.strPath);
        EXPECT_EQ(sParts.oAuthority.GetHost(), sCase.strHost);
    }
}

TEST(RpcUrl, QueryPairs)
{
    struct tCase
    {
        const char* strQuery;
        bool bValid;
        const char* strKey;
        const char* strValue;
    };
    const tCase aCases[] = {
        {"a=1&b=2", true, "a", "1"}, {"a=1&b=2", true, "b", "2"},  {"a=1&a=2", true, "a", "1"},
        {"flag", true, "flag", ""},  {"a=1&%%", true, "a", "1"},   {"=1", false, "a", "none"},
        {"", true, "a", "none"},     {"a=1&%%b=2", true, "b", "none"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strQuery) + " " + sCase.strKey);
        const rpc::cUrl::cQuery oQuery(sCase.strQuery);
        EXPECT_EQ(oQuery.IsValid(), sCase.bValid);
        EXPECT_EQ(oQuery.AsString(), sCase.strQuery);
        EXPECT_EQ(oQuery.GetValue(sCase.strKey, "none"), sCase.strValue);
    }
}

TEST(RpcUrl, AuthorityAndIPv4)
{
    struct tCase
    {
        const char* strAuthority;
        bool bValid;
        bool bIPv4;
    };
    const tCase aCases[] = {
        {"127.0.0.1:8000", true, true},  {"0.0.0.0", true, true},
        {"255.255.255.255", true, true}, {"192.168.1.256", true, false},
        {"localhost:8000", true, false}, {"1.2.3", true, false},
        {"", false, false},              {"user@", false, false},
        {"a b", false, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strAuthority);
        const rpc::cUrl::cAuthority oAuthority(sCase.strAuthority);
        EXPECT_EQ(oAuthority.IsValid(), sCase.bValid);
        EXPECT_EQ(oAuthority.IsValidIPv4(), sCase.bIPv4);
        EXPECT_EQ(oAuthority.AsString(), sCase.strAuthority);
    }
}

TEST(RpcUrl, DefaultAndCopiedUrls)
{
    const rpc::cUrl oEmpty;
    EXPECT_FALSE(oEmpty.IsValid());
    EXPECT_EQ(oEmpty.AsString(), "");
    EXPECT_FALSE(oEmpty.GetAuthority().IsValid());
    EXPECT_TRUE(oEmpty.GetQuery().IsValid());

    rpc::cUrl oCopy;
    oCopy = rpc::cUrl("http://localhost:8000/system");
    const rpc::cUrl oSecond(oCopy);
    EXPECT_TRUE(oSecond.IsValid());
    EXPECT_EQ(oSecond.GetPath(), "system");
}

TEST(RpcUrl, PrintableFormHidesThePassword)
{
    struct tCase
    {
        const char* strUrl;
        const char* strPrintable;
    };
    const tCase aCases[] = {
        {"http://user:secret@localhost:8000/system?a=1#top",
         "http://user:***@localhost:8000/system?a=1#top"},
        {"http://user@localhost:8000", "http://user@localhost:8000"},
        {"http://localhost:8000/system", "http://localhost:8000/system"},
        {"http://u:p@h{a=1}", "http://u:***@h?a=1"},
        {"http://user:se-cret@localhost", ""},
        // The scheme pattern takes "http://u:pw@h" as a scheme here.
        {"http://u:pw@h://u:pw@host", "http://u:***@h://u:***@host"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        EXPECT_EQ(rpc::cUrl(sCase.strUrl).AsPrintableString(), sCase.strPrintable);
    }
}

} // namespace
