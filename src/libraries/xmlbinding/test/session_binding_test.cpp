// The session and remote-connection bindings: reading rules (member order,
// the walk that ends at the first element no member takes, the first
// missing member, the document element) and writing (table order, optional
// "includes", "connected" as "true"/"false", sequence order).
#include "config_test_support.h"

#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// One row of the two reading tests. strError is compared as a whole with what BindingError
// returns, so it has to be the complete message and not a part of it.
struct tReadCase
{
    const char* strWhat;
    std::string strText;
    std::string strError; ///< empty: the text reads
};

// These tests parse from strings and write to strings, so the fixture needs no temporary
// directory, just the XML setup before the first parse.
class SessionBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }
};

// The pieces carry no prefix and no xmlns, so they take the default namespace of the text they are
// put into. That is why g_strVersion can also serve in the remote test, as an element that has no
// place there.
const std::string g_strVersion = "<file_version><major>1</major><minor>0</minor></file_version>";
const std::string g_strGraphs =
    "<active_streaming_graph>SG</active_streaming_graph><active_filter_graph>FG</active_filter_graph>";

TEST_F(SessionBindingTest, SessionReadingRules)
{
    // In "second vexosystem ends the walk", file_version, name and the first vexosystem are taken,
    // and the second one stops the reading. The vexograph behind it is never reached, so vexograph
    // is the first member reported missing. With vexograph and both graph names placed ahead of
    // the repeated element, each member is already filled and the rest is ignored without an
    // error. A vexograph with xmlns="" does not count as the member, although its local name fits.
    const std::vector<tReadCase> vecCases{
        {"all members", SessionText(SessionBody()), ""},
        {"other order",
         SessionText("<name>S</name>" + g_strGraphs + FileRef("vexograph", "g") + g_strVersion +
                     FileRef("vexosystem", "s")),
         ""},
        {"second vexosystem ends the walk",
         SessionText(g_strVersion + "<name>S</name>" + FileRef("vexosystem", "s") +
                     FileRef("vexosystem", "t") + FileRef("vexograph", "g") + g_strGraphs),
         "expected element 'vexo/xsd/session#vexograph'"},
        {"vexograph before the second vexosystem",
         SessionText(g_strVersion + "<name>S</name>" + FileRef("vexograph", "g") + g_strGraphs +
                     FileRef("vexosystem", "s") + FileRef("vexosystem", "t")),
         ""},
        {"unknown element after name",
         SessionText(g_strVersion + "<name>S</name><unknown/>" + FileRef("vexosystem", "s") +
                     FileRef("vexograph", "g") + g_strGraphs),
         "expected element 'vexo/xsd/session#vexosystem'"},
        {"no active_filter_graph",
         SessionText(g_strVersion + "<name>S</name>" + FileRef("vexosystem", "s") +
                     FileRef("vexograph", "g") + "<active_streaming_graph/>"),
         "expected element 'vexo/xsd/session#active_filter_graph'"},
        {"no file_version comes first",
         SessionText("<name>S</name>" + FileRef("vexosystem", "s")), "expected element 'vexo/xsd/session#file_version'"},
        {"vexograph in no namespace",
         SessionText(g_strVersion + "<name>S</name>" + FileRef("vexosystem", "s") +
                     "<vexograph xmlns=\"\"><url/><properties_url/><property_set/><name/></vexograph>" +
                     g_strGraphs),
         "expected element 'vexo/xsd/session#vexograph'"},
        {"root system",
         Document("system", "vexo/xsd/session", SessionBody()),
         "expected element 'vexo/xsd/session#session' instead of 'vexo/xsd/session#system'"},
        {"session in another namespace",
         Document("session", "vexo/xsd/system", SessionBody()),
         "expected element 'vexo/xsd/session#session' instead of 'vexo/xsd/system#session'"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        // The trace adds the case's description to a failure message, since the line number is the
        // same for all rows.
        SCOPED_TRACE(sCase.strWhat);
        // BindingError returns an empty string when the parse succeeds, so one comparison covers
        // both the good and the bad rows.
        EXPECT_EQ(BindingError([&]() { ParseSession(sCase.strText); }), sCase.strError);
    }
}

TEST_F(SessionBindingTest, IncludesAbsentEmptyAndInOrder)
{
    // A missing includes element and an empty one are different states of the binding: the first
    // is not written at all, the second comes back as an empty element. The model layer differs
    // here, as it writes the empty element in both cases.
    const std::unique_ptr<xsdsession::Session> pAbsent = ParseSession(SessionText(SessionBody()));
    EXPECT_FALSE(pAbsent->getIncludes().present());
    EXPECT_EQ(WriteSession(*pAbsent).find("includes"), std::string::npos);

    const std::unique_ptr<xsdsession::Session> pEmpty =
        ParseSession(SessionText(SessionBody("<includes/>")));
    // This has to be an ASSERT, because the next line reaches through the optional, which needs a
    // value.
    ASSERT_TRUE(pEmpty->getIncludes().present());
    EXPECT_TRUE(pEmpty->getIncludes()->getSession().empty());
    EXPECT_NE(WriteSession(*pEmpty).find("  <active_filter_graph>FG</active_filter_graph>\n"
                                         "  <includes/>\n</session>"),
              std::string::npos);

    // The second entry has its name ahead of its url. It is read all the same, but written with
    // url first, as the text searched for below shows.
    const std::unique_ptr<xsdsession::Session> pThree = ParseSession(
        SessionText(SessionBody("<includes><session><url>u1</url><name>n1</name></session>"
                                "<session><name>n2</name><url>u2</url></session>"
                                "<session><url>u3</url><name>n3</name></session></includes>")));
    // The reference points into pThree's tree and is valid just as long as pThree lives.
    const auto& oIncludes = pThree->getIncludes()->getSession();
    // The size is asserted first so that the indexes 1 and 2 exist.
    ASSERT_EQ(oIncludes.size(), 3u);
    EXPECT_EQ(oIncludes[1].getUrl(), "u2");
    EXPECT_EQ(oIncludes[2].getName(), "n3");
    const std::string strWritten = WriteSession(*pThree);
    EXPECT_NE(strWritten.find("<session>\n      <url>u2</url>\n      <name>n2</name>\n    </session>"),
              std::string::npos)
        << strWritten;
    // The positions in the text stand for the order. If u1 or u2 were missing, find would return
    // npos, the largest value, and the comparison with it on the left would fail.
    EXPECT_LT(strWritten.find("u1"), strWritten.find("u2"));
    EXPECT_LT(strWritten.find("u2"), strWritten.find("u3"));
}

TEST_F(SessionBindingTest, SessionIsWrittenInTableOrderWithEmptyTexts)
{
    // The arguments follow the order of the elements: version, name, vexosystem, vexograph,
    // streaming graph, filter graph. A File_ref takes url, properties_url, property_set and name.
    // The optional includes is no argument, so it is absent here and does not show up in the text.
    const xsdsession::Session oSession(xsdsession::File_version_session(1u, 0u), "",
                                       xsdsession::File_ref("", "", "", ""),
                                       xsdsession::File_ref("g", "p", "ps", "n"), "", "");
    // Empty texts are written as empty elements and not left out. Leaving them out would give a
    // document that cannot be read again, since a missing member is an error.
    EXPECT_EQ(WriteSession(oSession),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<session xmlns=\"vexo/xsd/session\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <name/>\n"
              "  <vexosystem>\n    <url/>\n    <properties_url/>\n    <property_set/>\n"
              "    <name/>\n  </vexosystem>\n"
              "  <vexograph>\n    <url>g</url>\n    <properties_url>p</properties_url>\n"
              "    <property_set>ps</property_set>\n    <name>n</name>\n  </vexograph>\n"
              "  <active_streaming_graph/>\n  <active_filter_graph/>\n</session>\n");
}

TEST_F(SessionBindingTest, RemoteReadingRules)
{
    const std::string strConnection = "<session_remote_connection><name>c</name><url>u</url>"
                                      "<connected>true</connected><status>s</status>"
                                      "</session_remote_connection>";
    // Wrapped supplies the name and the list element around the connections, so those rows vary in
    // the connection alone.
    const auto Wrapped = [](const std::string& strConnections)
    { return RemoteText(RemoteBody(strConnections)); };
    // The order in which missing members are reported is name, url, connected, status. Without url
    // and status the message names url. With a second url the reading stops there, so connected
    // and status are both unread and connected is named. A file_version at the start stops the
    // reading before anything is taken, which leaves name as the first missing member.
    const std::vector<tReadCase> vecCases{
        {"one connection", Wrapped(strConnection), ""},
        {"members backwards",
         Wrapped("<session_remote_connection><status/><connected>false</connected><url/>"
                 "<name>c</name></session_remote_connection>"),
         ""},
        {"no session_remote_connections", RemoteText("<name>R</name>"),
         "expected element 'vexo/xsd/remote#session_remote_connections'"},
        {"no name comes first", RemoteText("<session_remote_connections/>"),
         "expected element 'vexo/xsd/remote#name'"},
        {"connection without status",
         Wrapped("<session_remote_connection><name>c</name><url/><connected>false</connected>"
                 "</session_remote_connection>"),
         "expected element 'vexo/xsd/remote#status'"},
        {"connection without url and status",
         Wrapped("<session_remote_connection><name>c</name><connected>false</connected>"
                 "</session_remote_connection>"),
         "expected element 'vexo/xsd/remote#url'"},
        {"second url ends the walk",
         Wrapped("<session_remote_connection><name>c</name><url/><url/><connected>false"
                 "</connected><status/></session_remote_connection>"),
         "expected element 'vexo/xsd/remote#connected'"},
        {"file_version before name",
         RemoteText(g_strVersion + RemoteBody("")), "expected element 'vexo/xsd/remote#name'"},
        {"root session", Document("session", "vexo/xsd/remote", RemoteBody("")),
         "expected element 'vexo/xsd/remote#remote' instead of 'vexo/xsd/remote#session'"},
        {"remote in another namespace", Document("remote", "vexo/xsd/session", RemoteBody("")),
         "expected element 'vexo/xsd/remote#remote' instead of 'vexo/xsd/session#remote'"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // The parsed object is dropped at once; this test looks at whether the text reads and with
        // which message, while the values are checked in the next test.
        EXPECT_EQ(BindingError([&]() { ParseRemote(sCase.strText); }), sCase.strError);
    }
}

TEST_F(SessionBindingTest, RemoteConnectedAndOrderAreWrittenBack)
{
    // The short boolean forms are read too: "1" is true and "0" is false. They are not kept,
    // because the writer knows just the words, so connection b goes in with "0" and comes out with
    // "false".
    const std::unique_ptr<xsdremote::Remote> pRemote = ParseRemote(
        RemoteText(RemoteBody(Connection("a", "true") + Connection("b", "0") + Connection("c", "1"))));
    const auto& oConnections = pRemote->getSession_remote_connections().getSession_remote_connection();
    ASSERT_EQ(oConnections.size(), 3u);
    EXPECT_TRUE(oConnections[0].getConnected());
    EXPECT_FALSE(oConnections[1].getConnected());
    EXPECT_TRUE(oConnections[2].getConnected());
    const std::string strWritten = WriteRemote(*pRemote);
    // The searched text starts at the name and runs on to the empty status, so it fixes the order
    // of all four elements of a connection.
    EXPECT_NE(strWritten.find("<name>a</name>\n      <url>u_a</url>\n      <connected>true</connected>"
                              "\n      <status/>"),
              std::string::npos)
        << strWritten;
    EXPECT_NE(strWritten.find("<name>b</name>\n      <url>u_b</url>\n      <connected>false</connected>"),
              std::string::npos);
    EXPECT_LT(strWritten.find("u_a"), strWritten.find("u_b"));
    EXPECT_LT(strWritten.find("u_b"), strWritten.find("u_c"));

    // An empty list is valid and is written back as an empty element. A missing list is an error,
    // as the reading rules above show.
    const std::unique_ptr<xsdremote::Remote> pEmpty = ParseRemote(RemoteText(RemoteBody("")));
    EXPECT_TRUE(pEmpty->getSession_remote_connections().getSession_remote_connection().empty());
    EXPECT_NE(WriteRemote(*pEmpty).find("  <name>R</name>\n  <session_remote_connections/>\n</remote>"),
              std::string::npos);
    // These defaults match what the model test expects of a newly created connection: the same
    // name for the root and the connection, and not connected.
    EXPECT_EQ(xsdremote::Remote::getNameDefaultValue(), "SessionRemoteConnection");
    EXPECT_EQ(xsdremote::Session_remote_connection::getNameDefaultValue(), "SessionRemoteConnection");
    EXPECT_FALSE(xsdremote::Session_remote_connection::getConnectedDefaultValue());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
