// Graph connections as create_connection makes them: construction and its
// log lines, immediate connections connected before the graph takes them,
// the names kept for messages, ends that are gone, disconnection on
// release, and the category fixed at creation.
#include "../src/private/filter_graph_connections/filter_graph_connection.h"

#include "failing_allocation.h"
#include "support/connection_ends.h"
#include "support/interface_answers.h"
#include "support/log_capture.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/test_graphs.h"

#include <vexostreaming3/graph_connection_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::create_connection;

typedef cConnectionEnds::tEnd tEnd;

/// A filter graph that notes, for every object it is given, its name and
/// whether it was a connected connection, and can refuse it.
class cObservingGraph : public cRegistryFilterGraph
{
public:
    // One entry for each call of AddNamedGraphObject, holding what was true at the moment of the
    // call, not what became of the object later.
    struct tAdded
    {
        std::string strName;
        // Also false for an object that is not a graph connection.
        bool bConnected;
        int nOrder;
    };

    cObservingGraph() : cRegistryFilterGraph("fg") {}

    // The entry is written before the refusal is looked at, so a refused object still shows up in
    // m_vecAdded. Tests use this to tell "offered and refused" from "not offered".
    tResult AddNamedGraphObject(const iobject_ptr<INamedGraphObject>& pObject, int nOrder) override
    {
        std::string strName;
        pObject->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        // The cast gives null for an object without the connection interface, so the null test has
        // to stand before IsConnected.
        const IGraphConnection* pConnection = dava_cast<const IGraphConnection*>(pObject.Get());
        m_vecAdded.push_back(
            {strName, pConnection != nullptr && pConnection->IsConnected(), nOrder});
        // A default tResult is not a failure, so objects pass through to the base graph until a
        // test sets a refusal.
        if (m_nRefusal.IsFailed())
        {
            return m_nRefusal;
        }
        return cRegistryFilterGraph::AddNamedGraphObject(pObject, nOrder);
    }

    std::vector<tAdded> m_vecAdded;
    tResult m_nRefusal;
};

// Picks the messages of level 40 that contain "CONNECTION", in the order they were captured, so
// that tests can compare whole sequences and ignore other log output.
std::vector<std::string> dump_lines(const cLogCapture& oLog)
{
    std::vector<std::string> vecLines;
    for (const tCapturedEntry& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == 40 && sEntry.strMessage.find("CONNECTION") != std::string::npos)
        {
            vecLines.push_back(sEntry.strMessage);
        }
    }
    return vecLines;
}

// Members are destroyed in reverse order: the graph goes first, and with it the connections only
// it holds, while the ends, the journal and the log capture still exist. m_pJournal also has to
// stand before m_oEnds, which is built from it.
class FilterGraphConnection : public ::testing::Test
{
protected:
    /// The connection @p strName of the graph.
    object_ptr<IFilterGraphConnection> Connection(const char* strName) const
    {
        object_ptr<IFilterGraphConnection> pConnection;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed lookup the caller gets the pointer as the lookup left
        // it.
        EXPECT_EQ(code(m_pGraph->GetNamedGraphObject(strName, pConnection)), 0);
        return pConnection;
    }

    // Groups name, connector and end for each side, whereas create_connection takes the four
    // strings first, then the two ends, then order and sync. Keep the mapping below in step when
    // either signature changes, since swapped strings would still compile.
    tResult Create(const char* strName, const char* strSource, const char* strSourceConnector,
                   const tEnd& pSource, const char* strDest, const char* strDestConnector,
                   const tEnd& pDest, bool bSync = false, int nOrder = 0)
    {
        return create_connection(*m_pGraph.Get(), strName, strSource, strSourceConnector, strDest,
                                 strDestConnector, pSource, pDest, nOrder, bSync);
    }

    cLogCapture m_oLog;
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cConnectionEnds m_oEnds{m_pJournal};
    object_ptr<cObservingGraph> m_pGraph = make_object_ptr<cObservingGraph>();
};

} // namespace

// A sample stream and a proxy have no rule that joins them, so creation fails before anything is
// logged or handed to the graph.
TEST_F(FilterGraphConnection, AnUnsupportedPairMakesNoConnection)
{
    const tEnd pStream = m_oEnds.Stream("s");
    const tEnd pProxy = m_oEnds.Proxy("p");
    const tResult nResult = Create("c", "s", "x", pStream, "p", "y", pProxy);
    EXPECT_EQ(code(nResult), code(ERR_NOT_SUPPORTED));
    const std::vector<std::string> vecLevels = message_levels(nResult);
    // The description is made of nested levels: the first lists what the source could be connected
    // with, the second names the pair. The third only counts here.
    ASSERT_EQ(vecLevels.size(), 3u) << nResult.GetDescription();
    EXPECT_EQ(
        vecLevels[0],
        "The source can only be connected with objects of the following types:\n  - Input Pins\n"
        "  - Runner Pins\n  - Filters or Subgraphs\n  - Data Out Ports\n  - Streaming Sinks\n"
        "  - Streaming Data Out Ports\n  - Sample Streams");
    // Each end is written as name, dot, connector, so "s" with "x" becomes "s.x". An empty
    // connector leaves the dot standing, as in "s." in the tests below.
    EXPECT_EQ(vecLevels[1], "The connection from s.x to p.y is not supported.");
    EXPECT_STREQ(nResult.GetFunction(), "create_connection");
    EXPECT_TRUE(m_pGraph->m_vecAdded.empty());
    // Even the "Init CONNECTION" line is absent, which a connection that had been constructed
    // would have written.
    EXPECT_TRUE(dump_lines(m_oLog).empty());
}

TEST_F(FilterGraphConnection, AnImmediateConnectionIsConnectedBeforeTheGraphTakesIt)
{
    const tEnd pStream = m_oEnds.Stream("s");
    const tEnd pPin = m_oEnds.InPin("in");
    const tEnd pFilter = m_oEnds.Filter("flt");
    // Stream and pin are given directly, so nothing has to be looked up by connector name and the
    // connection is made at once. The second call names the pin "in" of a filter and is left for a
    // later Connect.
    ASSERT_EQ(code(Create("direct", "s", "", pStream, "in", "", pPin, false, 7)), 0);
    ASSERT_EQ(code(Create("by_name", "s", "", pStream, "flt", "in", pFilter, true, 3)), 0);
    ASSERT_EQ(m_pGraph->m_vecAdded.size(), 2u);
    // This flag was sampled inside AddNamedGraphObject, so true means that connecting came first.
    // Asking the connection afterwards could not show that order.
    EXPECT_TRUE(m_pGraph->m_vecAdded[0].bConnected);
    EXPECT_EQ(m_pGraph->m_vecAdded[0].nOrder, 7);
    EXPECT_FALSE(m_pGraph->m_vecAdded[1].bConnected);
    EXPECT_EQ(m_pGraph->m_vecAdded[1].nOrder, 3);
    EXPECT_TRUE(dava_cast<IInPin*>(pPin.Get())->IsConnected());

    // The init line for each, the connect line for the immediate one; each
    // ends with a blank.
    EXPECT_EQ(dump_lines(m_oLog), (std::vector<std::string>{"Init CONNECTION s. -> in. ",
                                                            "Connect CONNECTION s. -> in. ",
                                                            "Init CONNECTION s. -> flt.in "}));
    const object_ptr<IFilterGraphConnection> pDirect = Connection("direct");
    const object_ptr<IFilterGraphConnection> pByName = Connection("by_name");
    EXPECT_EQ(pDirect->GetCategory(), IFilterGraphConnection::immediate);
    // The filter has a pin "in" at this point, which makes the category static_in. A connector
    // name the filter lacks gives dynamic_in, as a later test shows with "missing".
    EXPECT_EQ(pByName->GetCategory(), IFilterGraphConnection::static_in);
    EXPECT_FALSE(pDirect->IsSync());
    EXPECT_TRUE(pByName->IsSync());
    EXPECT_TRUE(pDirect->IsConnected());
    EXPECT_FALSE(pByName->IsConnected());

    // Found by name as a named graph object, it answers both connection
    // interfaces.
    object_ptr<INamedGraphObject> pNamed;
    ASSERT_EQ(code(m_pGraph->GetNamedGraphObject("direct", pNamed)), 0);
    EXPECT_EQ(answered(*dava_cast<IObject*>(pNamed.Get())),
              (std::set<std::string>{g_strObject, "namedgraphobject.ant.streaming.vexo.iid",
                                     "graphconnection.ant.streaming.vexo.iid",
                                     "filtergraphconnection.ant.streaming.vexo.iid"}));
}

TEST_F(FilterGraphConnection, ARefusedConnectionIsDisconnectedAgain)
{
    const tEnd pStream = m_oEnds.Stream("s");
    const tEnd pPin = m_oEnds.InPin("in");
    // The refusal carries its own text, so the test can check that the graph's message reaches the
    // caller as the first one.
    m_pGraph->m_nRefusal =
        tResult(ERR_RESOURCE_IN_USE, "taken", __LINE__, __FILE__, "AddNamedGraphObject");
    const tResult nResult = Create("c", "s", "", pStream, "in", "", pPin);
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nResult), "taken");
    ASSERT_EQ(m_pGraph->m_vecAdded.size(), 1u);
    // The connection was already up when the graph saw it, so the refusal has to be followed by a
    // disconnect. The journal shows exactly one.
    EXPECT_TRUE(m_pGraph->m_vecAdded[0].bConnected);
    EXPECT_FALSE(dava_cast<IInPin*>(pPin.Get())->IsConnected());
    EXPECT_EQ(m_pJournal->Take(), std::vector<std::string>{"in.Disconnect"});

    // A failing immediate connection is not offered to the graph at all.
    m_pGraph->m_nRefusal = tResult();
    // The refused connection is still on record from above. Without this clear the final check for
    // emptiness could not pass.
    m_pGraph->m_vecAdded.clear();
    const tEnd pServer = m_oEnds.Server("srv");
    // dava_cast finds the interface, and the static_cast then goes down to the test class. That
    // holds only while Server() creates a cRecordingBindingServer.
    static_cast<cRecordingBindingServer*>(dava_cast<IBindingServer*>(pServer.Get()))
        ->RefuseBind(tResult(ERR_INVALID_TYPE));
    const tResult nFailed = Create("bind", "srv", "", pServer, "p", "", m_oEnds.Proxy("p"));
    EXPECT_EQ(code(nFailed), code(ERR_INVALID_TYPE));
    // The first 28 characters are exactly "Can not connect srv. with p."; whatever follows them is
    // left unchecked.
    EXPECT_EQ(first_message(nFailed).substr(0, 28), "Can not connect srv. with p.");
    EXPECT_TRUE(m_pGraph->m_vecAdded.empty());
}

// Of the two connections, only "direct" is connected when the graph lets go of them, so one
// journal entry is right: two would mean a repeated disconnect or one for the connection that
// never came up.
TEST_F(FilterGraphConnection, ReleasingDisconnectsOnceAndOnlyWhatIsConnected)
{
    const tEnd pStream = m_oEnds.Stream("s");
    const tEnd pPin = m_oEnds.InPin("in");
    const tEnd pFilter = m_oEnds.Filter("flt");
    ASSERT_EQ(code(Create("direct", "s", "", pStream, "in", "", pPin)), 0);
    ASSERT_EQ(code(Create("later", "s", "", pStream, "flt", "in", pFilter)), 0);
    // Drops whatever creation has noted, so that the comparison below sees only what the release
    // causes.
    m_pJournal->Clear();
    // No test variable holds a connection here, so the fixture's graph pointer is what keeps them
    // alive. A call of Connection() kept in a variable above would delay the disconnect past the
    // check.
    m_pGraph.Reset();
    EXPECT_EQ(m_pJournal->Take(), std::vector<std::string>{"in.Disconnect"});
    EXPECT_FALSE(dava_cast<IInPin*>(pPin.Get())->IsConnected());
}

TEST_F(FilterGraphConnection, NamesAsGivenInMessagesAndCurrentNamesInTheLog)
{
    // The stream calls itself "video", while the connection is created with "dock.video". The two
    // differ so that the checks can tell the stored name from the one read from the live object.
    const tEnd pStream = m_oEnds.Stream("video");
    const tEnd pFilter = m_oEnds.Filter("flt");
    ASSERT_EQ(code(Create("c", "dock.video", "", pStream, "flt", "missing", pFilter)), 0);
    const object_ptr<IFilterGraphConnection> pConnection = Connection("c");
    EXPECT_EQ(pConnection->GetCategory(), IFilterGraphConnection::dynamic_in);

    m_oLog.Clear();
    const tResult nResult = pConnection->Connect();
    EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
    // The text is cut right after "[File: ", so the comparison does not depend on the source path
    // that follows.
    const std::string strPrefix = "Can not connect dock.video. with flt.missing - There is no "
                                  "input pin or runner with name missing [File: ";
    EXPECT_EQ(std::string(nResult.GetDescription()).substr(0, strPrefix.size()), strPrefix);
    // The log line is written even though the attempt fails, and it uses the stream's own name,
    // "video", where the message has "dock.video".
    EXPECT_EQ(dump_lines(m_oLog),
              std::vector<std::string>{"Connect CONNECTION video. -> flt.missing "});
    EXPECT_FALSE(pConnection->IsConnected());

    std::string strText;
    EXPECT_EQ(code(pConnection->GetSourceName(vexo::base::ant::vexo_string<std::string>(&strText))),
              0);
    EXPECT_EQ(strText, "dock.video");
    EXPECT_EQ(code(pConnection->GetSourceConnectorName(
                  vexo::base::ant::vexo_string<std::string>(&strText))),
              0);
    // strText still held "dock.video" from the getter before, so this also shows that an empty
    // connector name overwrites the old text.
    EXPECT_EQ(strText, "");
    EXPECT_EQ(
        code(pConnection->GetDestinationName(vexo::base::ant::vexo_string<std::string>(&strText))),
        0);
    EXPECT_EQ(strText, "flt");
    EXPECT_EQ(code(pConnection->GetDestinationConnectorName(
                  vexo::base::ant::vexo_string<std::string>(&strText))),
              0);
    EXPECT_EQ(strText, "missing");
    object_ptr<INamedGraphObject> pEnd;
    EXPECT_EQ(code(pConnection->GetSource(pEnd)), 0);
    EXPECT_EQ(pEnd.Get(), pStream.Get());
    EXPECT_EQ(code(pConnection->GetDestination(pEnd)), 0);
    EXPECT_EQ(pEnd.Get(), pFilter.Get());

    // The category stays what it was when the connection was made.
    auto* pDynamic = static_cast<cDynamicFilter*>(dava_cast<IFilter*>(pFilter.Get()));
    // The pin is added after the failed attempt. Connect looks the name up anew on each call, so
    // the same connection object now succeeds.
    ASSERT_TRUE(pDynamic->AddInPin("missing"));
    EXPECT_EQ(pConnection->GetCategory(), IFilterGraphConnection::dynamic_in);
    EXPECT_EQ(code(pConnection->Connect()), 0);
    EXPECT_TRUE(pConnection->IsConnected());
    EXPECT_EQ(code(pConnection->Disconnect()), 0);
}

TEST_F(FilterGraphConnection, EndsThatAreGone)
{
    // Not const, unlike the other ends, because the test gives it up further down.
    tEnd pStream = m_oEnds.Stream("s");
    const tEnd pFilter = m_oEnds.Filter("flt");
    ASSERT_EQ(code(Create("c", "s", "", pStream, "flt", "in", pFilter)), 0);
    const object_ptr<IFilterGraphConnection> pConnection = Connection("c");
    ASSERT_EQ(code(pConnection->Connect()), 0);
    // The connection does not keep its ends alive; the pin does.
    auto* pPin = dava_cast<IDataBinding*>(pFilter.Get());
    // Holding the pin shows that it exists under this name. pPin above is the filter seen through
    // its data binding interface, not a pin.
    object_ptr<IInPin> pIn;
    ASSERT_EQ(code(pPin->FindPin("in", pIn)), 0);
    // This has to come before the stream is released: a connected pin holds its stream, so the
    // stream would outlive the Reset and the source would still be found.
    ASSERT_EQ(code(pConnection->Disconnect()), 0);
    pStream.Reset();

    m_oLog.Clear();
    const tResult nConnect = pConnection->Connect();
    EXPECT_EQ(code(nConnect), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(nConnect),
              "Can not connect s. with flt.in, a connection point disappeared ??");
    // The ends are checked before the connect line is logged, so an attempt with a missing end
    // leaves no line.
    EXPECT_TRUE(dump_lines(m_oLog).empty());
    // Disconnecting what is not connected succeeds, even with the source gone.
    EXPECT_EQ(code(pConnection->Disconnect()), 0);
    EXPECT_FALSE(pConnection->IsConnected());
    object_ptr<INamedGraphObject> pEnd;
    const tResult nSource = pConnection->GetSource(pEnd);
    EXPECT_EQ(code(nSource), code(ERR_NOT_FOUND));
    // GetSource reports the missing end with the bare code, while Connect adds a message to the
    // same code.
    EXPECT_STREQ(nSource.GetDescription(), "");
    // The destination is still held by pFilter, so losing one end does not affect the query for
    // the other.
    EXPECT_EQ(code(pConnection->GetDestination(pEnd)), 0);
}

TEST_F(FilterGraphConnection, EveryConnectAsksTheRulesAndAFailedDisconnectStillEndsTheConnection)
{
    const tEnd pProxy = m_oEnds.Proxy("p");
    const tEnd pClient = m_oEnds.Client("cli");
    ASSERT_EQ(code(Create("bind", "p", "", pProxy, "cli", "", pClient)), 0);
    const object_ptr<IFilterGraphConnection> pBinding = Connection("bind");
    EXPECT_EQ(code(pBinding->Connect()), 0);
    // The first Bind comes from creation, which connects at once, the second from the explicit
    // call above. Being connected already does not make Connect skip the work.
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"cli.Bind(p)", "cli.Bind(p)"}));

    // Two streams whose routing was taken down behind the connection's back.
    const tEnd pFrom = m_oEnds.Stream("from");
    const tEnd pTo = m_oEnds.Stream("to");
    ASSERT_EQ(code(Create("route", "from", "", pFrom, "to", "", pTo)), 0);
    const object_ptr<IFilterGraphConnection> pRoute = Connection("route");
    ASSERT_TRUE(pRoute->IsConnected());
    // The routing is removed on the stream itself, so the connection is not told and still counts
    // as connected. Its own Disconnect then finds no route to remove.
    ASSERT_EQ(code(dava_cast<ISampleStream*>(pFrom.Get())
                       ->DetachRouting(dava_object_ptr_cast<ISampleStream>(pTo))),
              0);
    const tResult nResult = pRoute->Disconnect();
    EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
    EXPECT_STREQ(nResult.GetFunction(), "Disconnect");
    // The error is passed on, yet the connected state is cleared all the same.
    EXPECT_FALSE(pRoute->IsConnected());
}

TEST_F(FilterGraphConnection, NoMemoryForTheConnectionIsAFailureNotACrash)
{
    const tEnd pStream = m_oEnds.Stream("s");
    const tEnd pPin = m_oEnds.InPin("in");
    // Declared outside the block so that the result outlives the allocation failure, which should
    // cover only the call of Create. The checks below allocate normally again.
    tResult nResult;
    {
        vexo_test::cFailNothrowAllocation oFail(0);
        nResult = Create("c", "s", "", pStream, "in", "", pPin);
        // Confirms that the forced failure was really hit during Create.
        EXPECT_TRUE(oFail.HasFailed());
    }
    EXPECT_EQ(code(nResult), code(ERR_MEMORY));
    EXPECT_EQ(first_message(nResult), "No memory for the connection");
    EXPECT_TRUE(m_pGraph->m_vecAdded.empty());
    // The connection object has to exist before it can connect anything, so a failed allocation
    // leaves the pin untouched.
    EXPECT_FALSE(dava_cast<IInPin*>(pPin.Get())->IsConnected());
}
