// Docking a filter graph into the streaming graph: aliases, default streams
// and proxies, the order of the ports, what a failed docking leaves, and
// the operations that add a stream or proxy with one connection.
#include <vexostreaming3/streaming_graph.h>

#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>

#include "support/call_journal.h"
#include "support/graph_listing.h"
#include "support/mixin_filter.h"
#include "support/recording_binding_objects.h"
#include "support/recording_ports.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/sample_streaming_services.h"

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
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::flash::cSampleStream;
using vexo::streaming::flash::cSampleStreamInPort;
using vexo::streaming::flash::cSampleStreamOutPort;
using vexo::streaming::iron::cFilterGraph;

// Holds names in listing order, so comparing two lists checks the order of the entries as well as
// the entries.
typedef std::vector<std::string> tNames;

// The name given here becomes the prefix of the aliases: port "in" of graph "main" is found in the
// streaming graph as "main.in".
object_ptr<cFilterGraph> make_filter_graph(const char* strName)
{
    auto pGraph = make_object_ptr<cFilterGraph>();
    pGraph->SetName(strName);
    return pGraph;
}

// Gathers what a test wants to know of one connection into a value, so a single EXPECT_EQ covers
// both ends and the connected flag.
struct tConnectionEnds
{
    std::string strSource;
    std::string strDestination;
    bool bConnected;

    bool operator==(const tConnectionEnds& o) const
    {
        return strSource == o.strSource && strDestination == o.strDestination &&
               bConnected == o.bConnected;
    }
};

// gtest prints both sides of a failed comparison through this operator, for example "video ->
// main.in (connected)".
std::ostream& operator<<(std::ostream& oStream, const tConnectionEnds& sEnds)
{
    return oStream << sEnds.strSource << " -> " << sEnds.strDestination
                   << (sEnds.bConnected ? " (connected)" : "");
}

class StreamingGraphDock : public ::testing::Test
{
protected:
    // The port ID names the stream or proxy that the port is to meet in the streaming graph, and
    // the order key decides when the port docks among others of its kind. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    template <typename PORT>
    object_ptr<PORT> AddPort(cFilterGraph& oGraph, const char* strName, const char* strPortID,
                             int nOrder = 0)
    {
        auto pPort = make_object_ptr<PORT>(strName, strPortID);
        EXPECT_EQ(code(oGraph.AddNamedGraphObject(named(pPort), nOrder)), 0) << strName;
        return pPort;
    }

    // Hands the result back unchecked, since several tests expect the docking to fail and read its
    // code and messages.
    tResult Dock(const object_ptr<cFilterGraph>& pGraph)
    {
        return m_pGraph->AddNamedGraphObject(named(pGraph), 0);
    }

    /// The names a connection of the streaming graph was made with.
    tConnectionEnds Ends(const char* strConnection) const
    {
        const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), strConnection);
        if (!pConnection)
        {
            // A value that no expectation uses: a missing connection shows up as a readable
            // mismatch instead of a null dereference.
            return {"<none>", "<none>", false};
        }
        // Checked at every look-up, so each test that calls Ends also proves that docking makes
        // immediate, synchronous connections.
        EXPECT_EQ(pConnection->GetCategory(), IFilterGraphConnection::immediate) << strConnection;
        EXPECT_TRUE(pConnection->IsSync()) << strConnection;
        // The four names are source, source pin, destination and destination pin, so the objects
        // stand at 0 and 2. The pins are not compared here.
        const std::vector<std::string> vecNames = connection_names(*pConnection.Get());
        return {vecNames[0], vecNames[2], pConnection->IsConnected()};
    }

    tNames Connections() const { return names_of_kind<IGraphConnection>(*m_pGraph.Get()); }

    // gtest builds a fresh fixture for each test, so both graphs start empty. The filter graph is
    // no part of the streaming graph until a test calls Dock.
    object_ptr<cStreamingGraph> m_pGraph = make_object_ptr<cStreamingGraph>();
    object_ptr<cFilterGraph> m_pMain = make_filter_graph("main");
};

} // namespace

// Two ports with the same port ID share one stream, which docking makes because the graph holds
// none of that name.
TEST_F(StreamingGraphDock, StreamPortsMeetAtTheStreamTheirPortIdNames)
{
    // Added before the docking but with key 1. It must still be listed after "video", which shows
    // that the stream made by docking has the lower key 0.
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cSampleStream>("late")), 1)),
              0);
    const auto pIn = AddPort<cSampleStreamInPort>(*m_pMain.Get(), "in", "video");
    const auto pOut = AddPort<cSampleStreamOutPort>(*m_pMain.Get(), "out", "video");
    // Puts the filter graph above State_Constructed, so that the state read after docking shows
    // that docking brought it down.
    ASSERT_EQ(code(m_pMain->SetState(IFilter::tFilterState::State_Ready)), 0);

    ASSERT_EQ(code(Dock(m_pMain)), 0);
    EXPECT_EQ(m_pMain->GetState(), IFilter::tFilterState::State_Constructed);
    // The pointers are compared, not just the names: an alias is the port object itself under a
    // longer name, not a copy or a wrapper.
    EXPECT_EQ(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.in").Get(), named(pIn).Get());
    EXPECT_EQ(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.out").Get(), named(pOut).Get());
    // One default stream, listed with key 0; the ports are not listed.
    EXPECT_EQ(names_of_kind<ISampleStream>(*m_pGraph.Get()), (tNames{"video", "late"}));
    // The default stream, not a port.
    EXPECT_TRUE(dava_cast<vexo::streaming::hollow::IInternalBindingProxy*>(
        find_in<ISampleStream>(*m_pGraph.Get(), "video").Get()));
    // The alias does not move the port, whose parent is still the filter graph. The casts go by
    // way of IGraph, so that the comparison uses the IObject base on that side of the object.
    EXPECT_EQ(parent_of(*pIn.Get()),
              static_cast<const IObject*>(static_cast<const IGraph*>(m_pMain.Get())));
    // A docking connection is named after the alias, a hyphen and the port ID: "main.in" and
    // "video" give "main.in-video".
    EXPECT_EQ(Connections(), (tNames{"main.in-video", "main.out-video"}));
    // The stream feeds the in-port, while the out-port below feeds the stream. Both are connected
    // already although the streaming graph has not changed state.
    EXPECT_EQ(Ends("main.in-video"), (tConnectionEnds{"video", "main.in", true}));
    EXPECT_EQ(Ends("main.out-video"), (tConnectionEnds{"main.out", "video", true}));

    // Undocked: the aliases and their connections go, the stream stays.
    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("main")), 0);
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.in"));
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main"));
    EXPECT_TRUE(Connections().empty());
    // Nothing is connected to "video" any more, yet removing the filter graph does not remove the
    // default stream it brought.
    EXPECT_EQ(names_of_kind<ISampleStream>(*m_pGraph.Get()), (tNames{"video", "late"}));
    EXPECT_EQ(parent_of(*pIn.Get()),
              static_cast<const IObject*>(static_cast<const IGraph*>(m_pMain.Get())));
}

TEST_F(StreamingGraphDock, AStreamTheSessionAddedIsKept)
{
    const auto pVideo = named(make_object_ptr<cSampleStream>("video"));
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pVideo, 0)), 0);
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "in", "video");
    ASSERT_EQ(code(Dock(m_pMain)), 0);
    // Looking up the name would also succeed with a replacement stream. The pointer shows that
    // docking connected the port to the stream that was there.
    EXPECT_EQ(find_in<INamedGraphObject>(*m_pGraph.Get(), "video").Get(), pVideo.Get());
    EXPECT_EQ(names_of_kind<ISampleStream>(*m_pGraph.Get()), (tNames{"video"}));
    EXPECT_EQ(Ends("main.in-video"), (tConnectionEnds{"video", "main.in", true}));
}

// The same rules as for stream ports, with a binding proxy as the meeting point of an in-port and
// an out-port.
TEST_F(StreamingGraphDock, InterfacePortsMeetAtTheProxyTheirPortIdNames)
{
    const auto pServed = AddPort<cStandInBindingProxyInPort>(*m_pMain.Get(), "srv", "logger");
    const auto pPublished = AddPort<cStandInBindingProxyOutPort>(*m_pMain.Get(), "pub", "logger");
    ASSERT_EQ(code(Dock(m_pMain)), 0);
    const auto pLogger = find_in<IBindingProxy>(*m_pGraph.Get(), "logger");
    ASSERT_TRUE(pLogger);
    // The ports are proxies too, so the look-up by kind could have returned one. These two checks
    // make sure that "logger" is the separate proxy between them.
    EXPECT_FALSE(dava_cast<IBindingProxyInPort*>(pLogger.Get()));
    EXPECT_FALSE(dava_cast<IBindingProxyOutPort*>(pLogger.Get()));
    EXPECT_EQ(Ends("main.srv-logger"), (tConnectionEnds{"logger", "main.srv", true}));
    EXPECT_EQ(Ends("main.pub-logger"), (tConnectionEnds{"main.pub", "logger", true}));

    // A server bound at the out-port reaches the in-port through the proxy.
    const object_ptr<IObject> pServer(make_object_ptr<cDefaultBindingProxy>("server"));
    const object_ptr<const IBindingType> pType = make_object_ptr<cBindingType>("log.iid", "");
    // The server travels along both connections: main.pub to logger, then logger to main.srv. No
    // state change is needed, as the connections are immediate.
    ASSERT_EQ(code(pPublished->BindServerObject(pServer, pType)), 0);
    object_ptr<IObject> pReached;
    ASSERT_EQ(code(pServed->GetServerObject(pReached)), 0);
    EXPECT_EQ(pReached.Get(), pServer.Get());
}

// The ports are added in nearly the reverse of the order expected, so a docking that simply
// followed insertion would fail the comparison.
TEST_F(StreamingGraphDock, PortsDockKindByKindAndGraphByGraph)
{
    AddPort<cStandInBindingProxyOutPort>(*m_pMain.Get(), "j", "pj");
    AddPort<cStandInBindingProxyInPort>(*m_pMain.Get(), "i", "pi");
    AddPort<cSampleStreamOutPort>(*m_pMain.Get(), "o", "so");
    // Key 5 is added before key 1 below, so "main.a" has to dock ahead of "main.b" by its key.
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "b", "sb", 5);
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "a", "sa", 1);
    auto pSub = make_filter_graph("sub");
    auto pSubSub = make_filter_graph("deep");
    auto pOther = make_filter_graph("other");
    AddPort<cSampleStreamInPort>(*pSub.Get(), "p", "s");
    AddPort<cSampleStreamInPort>(*pSubSub.Get(), "q", "s");
    AddPort<cSampleStreamInPort>(*pOther.Get(), "p", "t");
    // The nesting is complete before the docking, which walks it from the top: main holds sub and
    // other, and sub holds deep.
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(pSubSub), 0)), 0);
    ASSERT_EQ(code(m_pMain->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(m_pMain->AddNamedGraphObject(named(pOther), 0)), 0);

    ASSERT_EQ(code(Dock(m_pMain)), 0);
    // Within main come stream in-ports, stream out-ports, interface in-ports and interface
    // out-ports. The nested graphs follow, depth first, so deep comes before other. Each level
    // adds its name to the alias, and the ports p and q both meet at stream "s".
    EXPECT_EQ(Connections(),
              (tNames{"main.a-sa", "main.b-sb", "main.o-so", "main.i-pi", "main.j-pj",
                      "main.sub.p-s", "main.sub.deep.q-s", "main.other.p-t"}));
    EXPECT_EQ(Ends("main.sub.deep.q-s"), (tConnectionEnds{"s", "main.sub.deep.q", true}));
}

// Docking is not undone when a port fails midway, and what stays behind decides how a second
// attempt ends.
TEST_F(StreamingGraphDock, AFailedDockingStaysAndBlocksTheSameAliasesAgain)
{
    auto pFilter = make_object_ptr<cMixinFilter>("flt", std::make_shared<cCallJournal>());
    ASSERT_EQ(code(m_pMain->AddNamedGraphObject(named(pFilter), 0)), 0);
    ASSERT_EQ(
        code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cDefaultBindingProxy>("p")), 0)),
        0);
    // The three ports share key 0 and dock in the order they were added, so "a" and "b" are
    // connected by the time "c" fails.
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "a", "s1");
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "b", "s2");
    // A binding proxy cannot feed a stream port.
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "c", "p");
    const tResult nResult = Dock(m_pMain);
    EXPECT_EQ(code(nResult), code(ERR_NOT_SUPPORTED));
    // The message about the connection is the second level of the result. Both pin names are
    // empty, which leaves the bare dots after "p" and "main.c".
    EXPECT_EQ(message_levels(nResult)[1], "The connection from p. to main.c. is not supported.");
    // The finished connections, their streams and even the alias of the failing port remain. The
    // filter graph itself is not entered and has no parent afterwards.
    EXPECT_EQ(Connections(), (tNames{"main.a-s1", "main.b-s2"}));
    EXPECT_TRUE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.c"));
    EXPECT_EQ(names_of_kind<ISampleStream>(*m_pGraph.Get()), (tNames{"s1", "s2"}));
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main"));
    EXPECT_EQ(parent_of(*m_pMain.Get()), nullptr);
    EXPECT_FALSE(m_pMain->IsNested());

    // Not registered: the streaming graph does not drive it.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    EXPECT_EQ(m_pMain->GetState(), IFilter::tFilterState::State_Constructed);
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);

    // The second attempt already stops at its first port, because the alias "main.a" from the
    // first one is still taken.
    const tResult nAgain = Dock(m_pMain);
    EXPECT_EQ(code(nAgain), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nAgain), "There is already a graph object with the name 'main.a'.");
}

TEST_F(StreamingGraphDock, APortWithoutPortIdCannotDock)
{
    // The default stream takes its name from the port ID, so an empty ID leaves it nameless and it
    // is refused. The alias has been entered by then and stays.
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "e", "");
    const tResult nResult = Dock(m_pMain);
    EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
    EXPECT_EQ(first_message(nResult), "No name set for graph object.");
    EXPECT_TRUE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.e"));
}

// Calls AddStreamPort directly, to reach arguments that docking a filter graph does not produce.
TEST_F(StreamingGraphDock, APortMustBeNamedAndGoOneWay)
{
    const tResult nUnnamed =
        m_pGraph->AddStreamPort(vexo_util::cString("main"), object_ptr<ISampleStreamInPort>(), 1);
    // The null port and the bad last argument below share one message, so only the codes tell the
    // two cases apart.
    EXPECT_EQ(code(nUnnamed), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(first_message(nUnnamed), "Invalid Stream Port.");

    const auto pPort = make_object_ptr<cSampleStreamInPort>("x", "sx");
    const tResult nSideways = m_pGraph->AddStreamPort(vexo_util::cString("main"),
                                                      object_ptr<ISampleStreamInPort>(pPort), 3);
    EXPECT_EQ(code(nSideways), code(ERR_FAILED));
    EXPECT_EQ(first_message(nSideways), "Invalid Stream Port.");
    // The last argument is judged late: the alias and the default stream exist by then, and just
    // the connection is missing.
    EXPECT_TRUE(find_in<INamedGraphObject>(*m_pGraph.Get(), "main.x"));
    EXPECT_TRUE(find_in<ISampleStream>(*m_pGraph.Get(), "sx"));
    EXPECT_TRUE(Connections().empty());
}

TEST_F(StreamingGraphDock, ADockedPortLinkedOnToAStreamIsRequestedAndRefusedAtInit)
{
    AddPort<cSampleStreamInPort>(*m_pMain.Get(), "in", "video");
    ASSERT_EQ(code(Dock(m_pMain)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cSampleStream>("copy")), 0)),
              0);
    // An in-port to a stream: static_out, so Init requests it first; the
    // port counts as the stream and the stream it feeds has no data
    // binding to make a pin with.
    ASSERT_EQ(code(m_pGraph->AddConnection("fwd", "main.in", "", "copy", "", 0, true)), 0);
    const auto pForward = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "fwd");
    ASSERT_TRUE(pForward);
    EXPECT_EQ(pForward->GetCategory(), IFilterGraphConnection::static_out);
    // Called by hand first, so that the connection's own message can be read. SetState below runs
    // into the same error on its way up.
    const tResult nRequest = pForward->Request();
    EXPECT_EQ(code(nRequest), code(ERR_NO_INTERFACE));
    EXPECT_EQ(first_message(nRequest), "Can not request data pin '' for the connection main.in. -> "
                                       "copy., '.copy' has no data binding.");

    const tResult nInit = m_pGraph->SetState(IStreamingGraph::State_Initialized);
    EXPECT_EQ(code(nInit), code(ERR_NO_INTERFACE));
    // The failed step leaves the streaming graph and the filter graph in the constructed state,
    // with the connection still open.
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    EXPECT_FALSE(pForward->IsConnected());
    EXPECT_EQ(m_pMain->GetState(), IFilter::tFilterState::State_Constructed);
}

// Each of these calls makes a stream or proxy if the name is free and then the connection to it,
// in one step.
TEST_F(StreamingGraphDock, StreamsAndProxiesAddedWithOneConnection)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    auto pPlayer = make_object_ptr<cSampleStreamingSource>("player", pJournal);
    pPlayer->AddOutPin("out");
    auto pRecorder = make_object_ptr<cSampleStreamingSink>("recorder", pJournal);
    // The client registered as "log" is what the connection "c2" names as its destination pin.
    ASSERT_EQ(code(pRecorder->RegisterBindingObject(object_ptr<IBindingClient>(
                  make_object_ptr<cRecordingBindingClient>("log", "log.iid", pJournal)))),
              0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pPlayer), 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pRecorder), 0)), 0);
    // Occupies the name "clock" with a proxy for the refused call further down.
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<cDefaultBindingProxy>("clock")), 0)),
              0);

    ASSERT_EQ(code(m_pGraph->AddStreamIn("c1", "player", "out", "video")), 0);
    ASSERT_EQ(code(m_pGraph->AddStreamInterfaceOut("c2", "logger", "recorder", "log")), 0);
    EXPECT_TRUE(find_in<ISampleStream>(*m_pGraph.Get(), "video"));
    EXPECT_TRUE(find_in<IBindingProxy>(*m_pGraph.Get(), "logger"));
    // The stream or proxy has an empty pin name, on the destination side for "c1" and on the
    // source side for "c2".
    for (const auto& oExpected :
         {std::make_pair("c1", std::vector<std::string>{"player", "out", "video", ""}),
          std::make_pair("c2", std::vector<std::string>{"logger", "", "recorder", "log"})})
    {
        SCOPED_TRACE(oExpected.first);
        const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), oExpected.first);
        ASSERT_TRUE(pConnection);
        EXPECT_EQ(connection_names(*pConnection.Get()), oExpected.second);
        EXPECT_TRUE(pConnection->IsSync());
    }

    // A name that belongs to a proxy gives no stream, and no connection.
    const tResult nTaken = m_pGraph->AddStreamIn("c3", "player", "out", "clock");
    EXPECT_EQ(code(nTaken), code(ERR_RESOURCE_IN_USE));
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "c3"));

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    // "video" exists, so no stream has to be added and the graph stays initialized. The connection
    // is then refused for the state alone.
    const tResult nLate = m_pGraph->AddStreamIn("c4", "player", "out", "video");
    EXPECT_EQ(code(nLate), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(nLate),
              "Streaming Graph must be in State_Constructed to add connections.");
    // A stream that has to be made takes the graph back to state 1 first.
    ASSERT_EQ(code(m_pGraph->AddStreamOut("c5", "recorder", "in", "audio")), 0);
    // "audio" was missing. Adding it took the graph down, and in that state the connection could
    // be made, so the same kind of call succeeds where "c4" failed.
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    EXPECT_TRUE(find_in<IFilterGraphConnection>(*m_pGraph.Get(), "c5"));
}
