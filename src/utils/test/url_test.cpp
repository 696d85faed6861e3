/*
 * Checks how cUrl splits a text into scheme, authority, path, query and fragment, and which texts
 * it refuses. Most tests walk a table: each row is parsed and its parts are compared as
 * std::string through Str. The nested cAuthority and cQuery are tested through a whole URL first
 * and then on their own, where they take just their piece of the text. A further group covers
 * objects that are default-made, copied, assigned or validated a second time.
 */
#include <vexo_util/std/url.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vexo_util::cString;
using vexo_util::cUrl;

namespace {

// Copies the text into a std::string, so EXPECT_EQ compares characters and not pointers. The copy
// also outlives the temporary cString that a getter may return.
std::string Str(const cString& str)
{
    return std::string(str.GetPtr());
}

TEST(Url, ValidUrlsAreSplitIntoTheirParts)
{
    struct Case
    {
        const char* strUrl;
        // Differs from strUrl only in the rows with braces: "data{a=1,b=2}" comes back as
        // "data?a=1&b=2", with the comma turned into '&'.
        const char* strAsString;
        const char* strScheme;
        const char* strUser;
        const char* strPassword;
        const char* strHost;
        // 0 stands for a missing port as well as for an explicit ":0"; the number alone does not
        // tell them apart.
        tUInt16 nPort;
        const char* strPath;
        const char* strQuery;
        const char* strFragment;
    };
    const Case aCases[] = {
        {"tcp://server:8080/data/x?a=1&b=2#top", "tcp://server:8080/data/x?a=1&b=2#top", "tcp", "", "",
         "server", 8080, "data/x", "a=1&b=2", "top"},
        {"tcp://server/data{a=1,b=2}", "tcp://server/data?a=1&b=2", "tcp", "", "", "server", 0, "data",
         "a=1&b=2", ""},
        {"tcp://server", "tcp://server", "tcp", "", "", "server", 0, "", "", ""},
        {"tcp://server/", "tcp://server/", "tcp", "", "", "server", 0, "", "", ""},
        {"http://host/a%20b/c.txt", "http://host/a%20b/c.txt", "http", "", "", "host", 0, "a%20b/c.txt", "",
         ""},
        {"ftp://me:pw@files.example-1.org:21/pub", "ftp://me:pw@files.example-1.org:21/pub", "ftp", "me", "pw",
         "files.example-1.org", 21, "pub", "", ""},
        {"ftp://me@host", "ftp://me@host", "ftp", "me", "", "host", 0, "", "", ""},
        {"HTTP://HOST", "HTTP://HOST", "HTTP", "", "", "HOST", 0, "", "", ""},
        {"svn+ssh://host", "svn+ssh://host", "svn+ssh", "", "", "host", 0, "", "", ""},
        {"tcp://10.0.0.1:65535", "tcp://10.0.0.1:65535", "tcp", "", "", "10.0.0.1", 65535, "", "", ""},
        {"tcp://host:0", "tcp://host:0", "tcp", "", "", "host", 0, "", "", ""},
        {"tcp://host?k=v", "tcp://host?k=v", "tcp", "", "", "host", 0, "", "k=v", ""},
        {"tcp://host#frag", "tcp://host#frag", "tcp", "", "", "host", 0, "", "", "frag"},
        {"tcp://host/p{}", "tcp://host/p?", "tcp", "", "", "host", 0, "p", "", ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strUrl);
        const cUrl oUrl(c.strUrl);
        // The parts of a refused URL say nothing useful, so the row stops here. ASSERT leaves the
        // whole test, and later rows are then not run.
        ASSERT_TRUE(oUrl.IsValid());
        EXPECT_EQ(Str(oUrl.AsString()), c.strAsString);
        EXPECT_EQ(Str(oUrl.GetScheme()), c.strScheme);
        const cUrl::cAuthority oAuthority = oUrl.GetAuthority();
        EXPECT_TRUE(oAuthority.IsValid());
        EXPECT_EQ(Str(oAuthority.GetUser()), c.strUser);
        EXPECT_EQ(Str(oAuthority.GetPassword()), c.strPassword);
        EXPECT_EQ(Str(oAuthority.GetHost()), c.strHost);
        EXPECT_EQ(oAuthority.GetPort(), c.nPort);
        EXPECT_EQ(Str(oUrl.GetPath()), c.strPath);
        EXPECT_TRUE(oUrl.GetQuery().IsValid());
        EXPECT_EQ(Str(oUrl.GetQuery().AsString()), c.strQuery);
        EXPECT_EQ(Str(oUrl.GetFragment()), c.strFragment);

        // The same parts fetched in one structure must agree with the single getters.
        const cUrl::tURIComponents sParts = oUrl.GetComponents();
        EXPECT_EQ(Str(sParts.strScheme), c.strScheme);
        EXPECT_EQ(Str(sParts.oAuthority.GetHost()), c.strHost);
        EXPECT_EQ(Str(sParts.strPath), c.strPath);
        EXPECT_EQ(Str(sParts.oQuery.AsString()), c.strQuery);
        EXPECT_EQ(Str(sParts.strFragment), c.strFragment);
    }
}

TEST(Url, QueryPairs)
{
    const cUrl oUrl("tcp://server:8080/data/x?a=1&b=2#top");
    ASSERT_TRUE(oUrl.IsValid());
    const cUrl::cQuery oQuery = oUrl.GetQuery();
    // The second argument is what GetValue returns for a key that is not there, as "c" shows two
    // lines on.
    EXPECT_EQ(Str(oQuery.GetValue("a", "none")), "1");
    EXPECT_EQ(Str(oQuery.GetValue("b", "none")), "2");
    EXPECT_EQ(Str(oQuery.GetValue("c", "none")), "none");

    // After the rewrite to '?' and '&', the brace form answers lookups like an ordinary query.
    const cUrl oBraces("tcp://server/data{a=1,b=2}");
    ASSERT_TRUE(oBraces.IsValid());
    EXPECT_EQ(Str(oBraces.GetQuery().GetValue("a", "")), "1");
    EXPECT_EQ(Str(oBraces.GetQuery().GetValue("b", "")), "2");
}

TEST(Url, InvalidUrls)
{
    // The large ports catch conversions that wrap: 65536 becomes 0 in 16 bits and 70000 becomes
    // 4464, while 4294967376 is 2^32 + 80 and would pass as port 80 in 32 bits.
    const char* const aCases[] = {
        "",
        "ws://server",         // scheme of two letters
        "+cp://server",        // scheme starts with '+'
        "tc.://server",        // scheme ends with '.'
        "tcp:/server",
        "tcp://",
        "tcp://ser ver",
        "tcp://server?=x",     // query starts with '='
        "tcp://server/d{=1}",  // rewritten query starts with '='
        "tcp://server/d{a b}", // no brace form
        "tcp://server#a-b",    // fragment of word characters only
        "tcp://a@b@c",
        "tcp://user@",
        "tcp://host:",
        "tcp://host:8a",
        "tcp://host:70000",    // port beyond 16 bits
        "tcp://host:65536",
        "tcp://host:4294967376",
    };
    for (const char* strUrl : aCases)
    {
        SCOPED_TRACE(strUrl);
        cUrl oUrl;
        // Validate reports the error as a result. The constructor has no return value, so for the
        // same text IsValid is the only sign of failure.
        EXPECT_EQ(oUrl.Validate(strUrl), ERR_INVALID_ARG);
        EXPECT_FALSE(oUrl.IsValid());
        EXPECT_FALSE(cUrl(strUrl).IsValid());
    }
}

// One object goes from valid to invalid and back to valid, so no outcome of an earlier Validate
// may stick. The final checks make sure the text and port belong to the last URL.
TEST(Url, FailedValidationInvalidatesEarlierUrl)
{
    cUrl oUrl("tcp://server");
    ASSERT_TRUE(oUrl.IsValid());
    EXPECT_EQ(oUrl.Validate("nonsense"), ERR_INVALID_ARG);
    EXPECT_FALSE(oUrl.IsValid());
    EXPECT_TRUE(oUrl.Validate("udp://other:1").IsOk());
    EXPECT_TRUE(oUrl.IsValid());
    EXPECT_EQ(Str(oUrl.AsString()), "udp://other:1");
    EXPECT_EQ(oUrl.GetAuthority().GetPort(), 1);
}

TEST(Url, DefaultsAndCopies)
{
    const cUrl oEmpty;
    EXPECT_FALSE(oEmpty.IsValid());
    EXPECT_EQ(Str(oEmpty.AsString()), "");
    // An empty authority is invalid because it has no host, while an empty query is allowed. A
    // default URL therefore has one invalid and one valid part.
    EXPECT_FALSE(oEmpty.GetAuthority().IsValid());
    EXPECT_TRUE(oEmpty.GetQuery().IsValid());

    const cUrl::tURIComponents sDefault;
    EXPECT_FALSE(sDefault.oAuthority.IsValid());
    EXPECT_TRUE(sDefault.oQuery.IsValid());
    EXPECT_EQ(Str(sDefault.strScheme), "");

    // This URL has every part but user and password, so a copy that lost the port, query or
    // fragment would show.
    const cUrl oSource("tcp://host:5/p?a=1#f");
    const cUrl oCopy(oSource);
    EXPECT_TRUE(oCopy.IsValid());
    EXPECT_EQ(Str(oCopy.AsString()), "tcp://host:5/p?a=1#f");
    EXPECT_EQ(Str(oCopy.GetQuery().GetValue("a", "")), "1");
    cUrl oAssigned;
    oAssigned = oSource;
    EXPECT_TRUE(oAssigned.IsValid());
    EXPECT_EQ(oAssigned.GetAuthority().GetPort(), 5);
    EXPECT_EQ(Str(oAssigned.GetFragment()), "f");
}

TEST(UrlAuthority, Validation)
{
    struct Case
    {
        const char* strText;
        bool bValid;
        const char* strUser;
        const char* strPassword;
        const char* strHost;
        tUInt16 nPort;
    };
    // User and password are optional, but once a ':' stands before the '@' neither side of it may
    // be empty: "u@h" passes, "u:@host" and ":p@host" do not.
    const Case aCases[] = {
        {"host", true, "", "", "host", 0},
        {"u:p@host.a-b:99", true, "u", "p", "host.a-b", 99},
        {"u@h", true, "u", "", "h", 0},
        {"host:65535", true, "", "", "host", 65535},
        {"", false, "", "", "", 0},
        {"u:@host", false, "", "", "", 0},
        {":p@host", false, "", "", "", 0},
        {"host:70000", false, "", "", "", 0},
        {"ho st", false, "", "", "", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strText);
        const cUrl::cAuthority oAuthority{cString(c.strText)};
        EXPECT_EQ(oAuthority.IsValid(), c.bValid);
        // The text is kept even when it is refused; the parts are then all empty and the port is
        // 0.
        EXPECT_EQ(Str(oAuthority.AsString()), c.strText);
        EXPECT_EQ(Str(oAuthority.GetUser()), c.strUser);
        EXPECT_EQ(Str(oAuthority.GetPassword()), c.strPassword);
        EXPECT_EQ(Str(oAuthority.GetHost()), c.strHost);
        EXPECT_EQ(oAuthority.GetPort(), c.nPort);
    }
}

TEST(UrlAuthority, IPv4)
{
    struct Case
    {
        const char* strHost;
        bool bIPv4;
    };
    // Four groups of one to three digits, each at most 255. Leading zeros are fine within three
    // digits, so "002" passes, but "0004" has four and fails although its value is 4.
    const Case aCases[] = {
        {"192.168.0.1", true}, {"0.0.0.0", true},    {"255.255.255.255", true}, {"01.002.3.4", true},
        {"256.1.1.1", false},  {"1.256.1.1", false}, {"1.1.256.1", false},      {"1.1.1.256", false},
        {"1.2.3", false},      {"1.2.3.4.5", false}, {"host", false},           {"1.2.3.0004", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strHost);
        const cUrl::cAuthority oAuthority{cString(c.strHost)};
        ASSERT_TRUE(oAuthority.IsValid());
        EXPECT_EQ(oAuthority.IsValidIPv4(), c.bIPv4);
    }
}

TEST(UrlQuery, Pairs)
{
    struct Case
    {
        const char* strText;
        bool bValid;
        std::vector<std::pair<const char*, const char*>> vecPairs;
    };
    // Validity looks at the start, while pairs are read as far as they match. "a=1&&b=2" is valid
    // but stops at the empty pair, and the value of "file=a.txt" ends before the dot.
    const Case aCases[] = {
        {"", true, {}},
        {"a=1&b=2", true, {{"a", "1"}, {"b", "2"}}},
        {"a=1&&b=2", true, {{"a", "1"}}},
        {"file=a.txt", true, {{"file", "a"}}},
        {"flag&x=y", true, {{"flag", ""}, {"x", "y"}}},
        {"a=1&a=2", true, {{"a", "1"}}}, // first occurrence wins
        {"=x", false, {}},
        {"&a=1", false, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strText);
        const cUrl::cQuery oQuery{cString(c.strText)};
        EXPECT_EQ(oQuery.IsValid(), c.bValid);
        EXPECT_EQ(Str(oQuery.AsString()), c.strText);
        for (const auto& oPair : c.vecPairs)
        {
            // The default "<absent>" tells a missing key from a key without a value: "flag" must
            // give an empty text.
            EXPECT_EQ(Str(oQuery.GetValue(oPair.first, "<absent>")), oPair.second) << oPair.first;
        }
    }

    // The table lists only pairs that are found, so the pair lost behind "&&" is checked here.
    const cUrl::cQuery oQuery{cString("a=1&&b=2")};
    EXPECT_EQ(Str(oQuery.GetValue("b", "<absent>")), "<absent>");
}

} // namespace
