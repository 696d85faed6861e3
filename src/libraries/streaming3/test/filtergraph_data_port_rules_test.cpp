// The data ports connected by the connection rules, as the graphs connect
// them: the inner and outer connections in either order give one attach of
// the routing and the trigger registrations of each side; and a subgraph
// with an input and an output port, wired with create_connection inside
// and outside, carries samples, stream types and triggers from a stream of
// the parent through a stream inside back to another stream of the parent.
#include "../src/private/filter_graph_connections/filter_graph_connection.h"
#include "../src/private/graph_connections/connection_mediators.h"
#include "../src/private/graph_connections/connection_mediator_base.h"

#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streamtype.h>

#include "support/call_journal.h"
#include "support/connection_checks.h"
#include "support/connection_mediators_inspection.h"
#include "support/data_port_classes.h"
#include "support/graph_connect.h"
#include "support/log_capture.h"
#include "support/recording_routing.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"
#include "support/stream_taps.h"
#include "support/test_graphs.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::cConnectionMediators;
using vexo::streaming::private_implementations::cConnectionMediatorsInspection;
using vexo::streaming::private_implementations::create_connection;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;

// One end of a connection, be it a stream, a port or a whole subgraph, as the connection rules
// take it.
typedef object_ptr<INamedGraphObject> tEnd;

/// The two connections of a port: the one inside its graph and the one
/// outside, each with its ends in the rule's order.
struct tPortConnections
{
    // Source comes before destination in the direction the samples flow, so the port is the source
    // of one connection and the destination of the other.
    tEnd pInnerSource, pInnerDest;
    tEnd pOuterSource, pOuterDest;
};

// Puts the port between the two streams according to its direction. For an input port the samples
// go pOuter, port, pInner, so the inner pair is {port, pInner} and the outer pair {pOuter, port};
// for an output port they go pInner, port, pOuter and the pairs turn round.
tPortConnections connections_of(const tPortClass& sClass, const tDataPort& sPort,
                                const tEnd& pInner, const tEnd& pOuter)
{
    const tEnd pPort(sPort.pNamed);
    return sClass.bInput ? tPortConnections{pPort, pInner, pOuter, pPort}
                         : tPortConnections{pInner, pPort, pPort, pOuter};
}

} // namespace

// Covers each port class with both orders of connecting. The recording streams write their routing
// calls to a journal, and Take hands over what was added since the last Take, so each step is
// checked for exactly the calls it caused.
TEST(DataPortRules, EitherConnectionOrderAttachesOnceAndRegistersBothTriggers)
{
    const cLogCapture oQuiet;
    for (const tPortClass& sClass : data_port_classes())
    {
        for (const bool bInnerFirst : {true, false})
        {
            SCOPED_TRACE(std::string(sClass.strClass) + (bInnerFirst ? ", inner first" : ", outer first"));
            // Both streams share one journal, so a call on the wrong stream, or a second attach,
            // shows up in the same list.
            const tCallJournal pJournal = std::make_shared<cCallJournal>();
            const auto pInner = make_object_ptr<cRoutingRecordingStream>("inner", pJournal);
            const auto pOuter = make_object_ptr<cRoutingRecordingStream>("outer", pJournal);
            const tDataPort sPort = sClass.fnMake("port");
            const tPortConnections s = connections_of(sClass, sPort, tEnd(pInner), tEnd(pOuter));
            // In: stream to input pin, data input port to stream; out: stream
            // to data output port, output pin to stream.
            EXPECT_EQ(cConnectionMediatorsInspection::Row(s.pInnerSource, s.pInnerDest), sClass.bInput ? 14u : 13u);
            // The inner pair of an input port has the port as source and gives row 14, its outer
            // pair row 1; an output port gives 13 inside and 3 outside.
            EXPECT_EQ(cConnectionMediatorsInspection::Row(s.pOuterSource, s.pOuterDest), sClass.bInput ? 1u : 3u);

            // Wrapped in functions so that the order can be chosen at the call; nothing is
            // connected yet at this point.
            const auto fnInner = [&] { return cConnectionMediators::Connect(s.pInnerSource, "", s.pInnerDest, "", true); };
            const auto fnOuter = [&] { return cConnectionMediators::Connect(s.pOuterSource, "", s.pOuterDest, "", true); };
            ASSERT_EQ(code(bInnerFirst ? fnInner() : fnOuter()), 0);
            // One connection gives the port only one of its streams, so there is no pair to route
            // and no attach may happen yet.
            EXPECT_TRUE(pJournal->Take().empty());
            ASSERT_EQ(code(bInnerFirst ? fnOuter() : fnInner()), 0);
            // The attach comes with the second connection, whichever that is, and is called on the
            // stream the samples come from, with the receiving stream as argument.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{sClass.bInput ? "outer.AttachRouting(inner)"
                                                                                 : "inner.AttachRouting(outer)"}));

            // The trigger runs from the outer stream through the port into the
            // inner one (input), or from the inner one out (output).
            const cRoutingRecordingStream& oRunsPort = sClass.bInput ? *pOuter.Get() : *pInner.Get();
            // The trigger path has two links, each checked at its upper end: the sending stream
            // runs "port", and the port runs the receiving stream.
            EXPECT_EQ(sub_item_names(oRunsPort), (std::vector<std::string>{"port"}));
            EXPECT_EQ(sub_item_names(*sPort.pItem.Get()),
                      (std::vector<std::string>{sClass.bInput ? "inner" : "outer"}));

            // The outer connection goes first for both orders of connecting. It already breaks the
            // pair, so the detach belongs to this step and the inner disconnection after it must
            // leave the journal empty.
            EXPECT_EQ(code(cConnectionMediators::Disconnect(s.pOuterSource, "", s.pOuterDest, "", true)), 0);
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{sClass.bInput ? "outer.DetachRouting(inner)"
                                                                                 : "inner.DetachRouting(outer)"}));
            EXPECT_EQ(code(cConnectionMediators::Disconnect(s.pInnerSource, "", s.pInnerDest, "", true)), 0);
            EXPECT_TRUE(pJournal->Take().empty());
            // Each connection takes back the trigger registration it made, so after both are gone
            // neither the port nor the sending stream has anything left to run.
            EXPECT_TRUE(sub_item_names(*sPort.pItem.Get()).empty());
            EXPECT_TRUE(sub_item_names(oRunsPort).empty());
            EXPECT_FALSE(sPort.pPin->IsConnected());
        }
    }
}

// Uses one newer input port throughout: first its trigger source, then a refused outer connection,
// then a refused inner one. Each refusal must return the port's or the trigger's error through the
// connection rules and leave no half-made connection.
TEST(DataPortRules, TheInPortIsItsOwnTriggerSourceAndRefusalsReachTheConnection)
{
    const auto pPort = make_object_ptr<vexo::streaming::flash::cFilterGraphDataInPort>("port");
    const object_ptr<IFilterGraphDataInPort> pInPort(pPort);
    // The port itself receives the registrations of the streams connected behind it, so the helper
    // must find the ITriggerPipeSource base of that same object; an empty port pointer gives null.
    EXPECT_EQ(get_trigger_pipe_source_interface(pInPort),
              static_cast<ITriggerPipeSource*>(pPort.Get()));
    EXPECT_EQ(get_trigger_pipe_source_interface(object_ptr<IFilterGraphDataInPort>()), nullptr);

    // A second outer stream fails the connection; the first stays.
    const tEnd pPortEnd(pInPort);
    const tEnd pFirst(make_object_ptr<vexo::streaming::flash::cSampleStream>("first"));
    const tEnd pSecond(make_object_ptr<vexo::streaming::flash::cSampleStream>("second"));
    ASSERT_EQ(code(cConnectionMediators::Connect(pFirst, "", pPortEnd, "", true)), 0);
    // The port's outer side is its exclusive one, so it keeps "first" and refuses "second" until
    // it has been disconnected.
    const tResult nRefused = cConnectionMediators::Connect(pSecond, "", pPortEnd, "", true);
    EXPECT_EQ(code(nRefused), code(ERR_DEVICE_IN_USE));
    // The message is searched for within the description, so text around it does not matter.
    EXPECT_NE(std::string(nRefused.GetDescription())
                  .find("This port is already connected to a sample stream / binding proxy."),
              std::string::npos);
    // The refused connection must not leave "second" triggering a port that takes no samples from
    // it, nor cost "first" its registration.
    EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(pSecond.Get())).empty());
    EXPECT_EQ(sub_item_names(*dava_cast<ITriggerPipeSource*>(pFirst.Get())),
              (std::vector<std::string>{"port"}));
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pFirst, "", pPortEnd, "", true)), 0);

    // The port below itself is refused by the inner connection.
    const tEnd pLooping(make_object_ptr<vexo::streaming::flash::cSampleStream>("looping"));
    // Registers the port below "looping" by hand. Connecting the port to "looping" would then
    // register "looping" below the port, and a trigger would run round the two without end.
    ASSERT_EQ(code(dava_cast<ITriggerPipeSource*>(pLooping.Get())
                       ->RegisterSubItem(object_ptr<ITriggerPipeItem>(pPort), ITriggerPipeSource::Normal)),
              0);
    EXPECT_EQ(code(cConnectionMediators::Connect(pPortEnd, "", pLooping, "", true)), code(ERR_OUT_OF_RANGE));
    // The failed connection was taken back: no inner stream is left.
    object_ptr<const IStreamType> pType;
    // This port class takes its type from the inner stream, so ERR_NOT_INITIALIZED shows that the
    // inner side was cleared again after the trigger registration failed.
    EXPECT_EQ(code(pPort->GetType(pType)), code(ERR_NOT_INITIALIZED));
    // Made by hand and not by a connection, so it has to be removed by hand as well.
    dava_cast<ITriggerPipeSource*>(pLooping.Get())->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pPort));
}

namespace
{

/// A parent graph with the streams "source" and "result", and the subgraph
/// "sub" with the stream "inside" and the ports "in" and "out" as its pins.
class SubgraphWiring : public ::testing::TestWithParam<bool>
{
protected:
    // Uses EXPECT throughout, because the ASSERT macros contain a return statement that a
    // constructor cannot hold.
    SubgraphWiring()
    {
        // As the session adds ports: made unnamed, named, added to the graph;
        // the graph's registration as its pins stands in for the filter graph's.
        for (const auto& sPort : {std::make_pair("in", tEnd(m_pIn)), std::make_pair("out", tEnd(m_pOut))})
        {
            // These names are what the connections refer to later: "in" and "out" are object names
            // inside the subgraph and connector names on "sub" outside it.
            EXPECT_EQ(code(sPort.second->SetName(sPort.first)), 0);
            EXPECT_EQ(code(m_pSub->AddNamedGraphObject(sPort.second, 0)), 0);
            EXPECT_EQ(code(m_pSub->RegisterPin(vexo::dava::ant::dava_object_ptr_cast<IPin>(sPort.second))), 0);
        }
        EXPECT_EQ(code(m_pParent->AddNamedGraphObject(tEnd(object_ptr<IFilterGraph>(m_pSub)), 0)), 0);
        // The reader sits below "result", at the far end of the trigger path, and records each run
        // that gets there.
        EXPECT_EQ(code(dava_cast<ITriggerPipeSource*>(m_pResult.Get())
                           ->RegisterSubItem(as_item(m_pReader), ITriggerPipeSource::Normal)),
                  0);
    }

    // Makes a connection in the given graph and keeps it in m_vecConnections, so the vector holds
    // the connections in the order they were made. The test relies on that for the categories and
    // for disconnecting in reverse.
    tResult Connect(vexo::streaming::ant::cGraph& oGraph, const char* strName, const char* strSource,
                    const char* strSourceConnector, const tEnd& pSource, const char* strDest,
                    const char* strDestConnector, const tEnd& pDest)
    {
        return connect_in_graph(oGraph, strName, strSource, strSourceConnector, pSource, strDest, strDestConnector,
                                pDest, m_vecConnections);
    }

    // Connects within the subgraph, where the ports are ordinary objects: each is passed as an end
    // itself and the connector names stay empty. A failed ASSERT leaves only this function, and
    // the test goes on to its own checks.
    void WireInside()
    {
        // Immediate: connected as they are made.
        ASSERT_EQ(code(Connect(*m_pSub.Get(), "in_inside", "in", "", tEnd(object_ptr<IFilterGraphDataInPort>(m_pIn)),
                               "inside", "", m_pInside)),
                  0);
        ASSERT_EQ(code(Connect(*m_pSub.Get(), "inside_out", "inside", "", m_pInside, "out", "",
                               tEnd(object_ptr<IFilterGraphDataOutPort>(m_pOut)))),
                  0);
    }

    void WireOutside()
    {
        // Seen from the parent, the end is the subgraph as a whole, and the connector name picks
        // the port: "sub" with "in" is the input pin, "sub" with "out" the output pin.
        const tEnd pSub{object_ptr<IFilterGraph>(m_pSub)};
        ASSERT_EQ(code(Connect(*m_pParent.Get(), "source_sub", "source", "", m_pSource, "sub", "in", pSub)), 0);
        ASSERT_EQ(code(Connect(*m_pParent.Get(), "sub_result", "sub", "out", pSub, "result", "", m_pResult)), 0);
    }

    object_ptr<cRegistryFilterGraph> m_pParent = make_object_ptr<cRegistryFilterGraph>("parent");
    object_ptr<cRegistryFilterGraph> m_pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    // Made without a name, because the constructor names the ports afterwards.
    object_ptr<vexo::streaming::flash::cFilterGraphDataInPort> m_pIn =
        make_object_ptr<vexo::streaming::flash::cFilterGraphDataInPort>();
    object_ptr<vexo::streaming::flash::cFilterGraphDataOutPort> m_pOut =
        make_object_ptr<vexo::streaming::flash::cFilterGraphDataOutPort>();
    tEnd m_pSource{make_object_ptr<vexo::streaming::flash::cSampleStream>("source")};
    tEnd m_pInside{make_object_ptr<vexo::streaming::flash::cSampleStream>("inside")};
    tEnd m_pResult{make_object_ptr<vexo::streaming::flash::cSampleStream>("result")};
    // Declared before m_pReader, which takes its address on construction; members are destroyed in
    // reverse, so the fixture also lets go of the reader before the journal.
    cRunJournal m_oRuns;
    object_ptr<cRecordingTriggerItemNs> m_pReader = make_recording_item_ns("reader", &m_oRuns);
    std::vector<object_ptr<IFilterGraphConnection>> m_vecConnections;
};

// The parameter chooses whether the inside or the outside is wired first. Samples, types and
// triggers must cross in the same way either way, and stop once all four connections are
// disconnected.
TEST_P(SubgraphWiring, SamplesTypesAndTriggersCrossBothBordersUntilTheConnectionsGo)
{
    const cLogCapture oQuiet;
    // Only the first stream is written to and only the last one is read, so whatever the tap sees
    // has passed both ports and the stream between them.
    cStreamFeed oFeed(*dava_cast<ISampleStream*>(m_pSource.Get()));
    cStreamTap oTap(*dava_cast<ISampleStream*>(m_pResult.Get()));
    wire_in_order(GetParam(), [this] { WireInside(); }, [this] { WireOutside(); });
    ASSERT_EQ(m_vecConnections.size(), 4u);
    std::vector<tUInt32> vecCategories;
    for (const auto& pConnection : m_vecConnections)
    {
        EXPECT_TRUE(pConnection->IsConnected());
        vecCategories.push_back(pConnection->GetCategory());
    }
    // The category follows from where the connection lies, not from when it was made: within the
    // subgraph immediate, into it static_in, out of it static_out. The other order only swaps the
    // two halves of the list.
    const std::vector<tUInt32> vecInsideFirst = {IFilterGraphConnection::immediate, IFilterGraphConnection::immediate,
                                                 IFilterGraphConnection::static_in, IFilterGraphConnection::static_out};
    const std::vector<tUInt32> vecOutsideFirst = {IFilterGraphConnection::static_in, IFilterGraphConnection::static_out,
                                                  IFilterGraphConnection::immediate, IFilterGraphConnection::immediate};
    EXPECT_EQ(vecCategories, GetParam() ? vecInsideFirst : vecOutsideFirst);
    const auto fnSubItems = [](const tEnd& pSource) {
        return sub_item_names(*dava_cast<ITriggerPipeSource*>(pSource.Get()));
    };
    const tEnd pIn{object_ptr<IFilterGraphDataInPort>(m_pIn)};
    const tEnd pOut{object_ptr<IFilterGraphDataOutPort>(m_pOut)};
    // Together the four checks give the whole path: source, in, inside, out, result. Each stream
    // or port runs exactly the next one.
    EXPECT_EQ(fnSubItems(m_pSource), (std::vector<std::string>{"in"}));
    EXPECT_EQ(fnSubItems(pIn), (std::vector<std::string>{"inside"}));
    EXPECT_EQ(fnSubItems(m_pInside), (std::vector<std::string>{"out"}));
    EXPECT_EQ(fnSubItems(pOut), (std::vector<std::string>{"result"}));

    const object_ptr<const IStreamType> pType(make_object_ptr<cStreamType>());
    ASSERT_EQ(code(oFeed.Write(pType)), 0);
    ASSERT_EQ(code(oFeed.Write(7)), 0);
    // A single trigger at the source is enough; nothing further along is run by hand.
    ASSERT_EQ(code(dava_cast<ISampleStream*>(m_pSource.Get())->Run(3, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(oTap.SampleTimes(), (std::vector<tTimeStamp>{7}));
    // Compared by address: the type object written at the source is the one that arrives, and it
    // arrives once.
    EXPECT_EQ(oTap.Types(), (std::vector<const IObject*>{pType.Get()}));
    // The trigger reached the reader behind the result stream, on this
    // thread, in nanoseconds all the way.
    const std::vector<tRunRecord> vecRuns = m_oRuns.Records();
    // One trigger must give one run; a second path through the ports would give more. The
    // assertion also guards the indexing below.
    ASSERT_EQ(vecRuns.size(), 1u);
    // Run was given 3, in microseconds, and the reader is called in nanoseconds, so 3 becomes
    // 3000.
    EXPECT_EQ(vecRuns[0].nTime, 3000);
    EXPECT_TRUE(vecRuns[0].bNanoseconds);
    EXPECT_EQ(vecRuns[0].nType, IRunnable::RUN_TRIGGER);
    EXPECT_EQ(vecRuns[0].oThread, std::this_thread::get_id());

    // Takes the connections down last made first, so each wiring order is also undone in its own
    // reverse.
    for (auto itConnection = m_vecConnections.rbegin(); itConnection != m_vecConnections.rend(); ++itConnection)
    {
        EXPECT_EQ(code((*itConnection)->Disconnect()), 0);
    }
    // "result" is left out, because the reader below it was registered by the constructor and
    // stays there.
    for (const tEnd& pSource : {m_pSource, pIn, m_pInside, pOut})
    {
        EXPECT_TRUE(fnSubItems(pSource).empty());
    }
    EXPECT_FALSE(m_pIn->IsConnected());
    EXPECT_FALSE(m_pOut->IsConnected());
    // Writes and triggers once more at the source. Sample 8 must not reach the tap, and the run
    // count stays at 1, so both the routing and the trigger path are cut.
    ASSERT_EQ(code(oFeed.Write(8)), 0);
    ASSERT_EQ(code(dava_cast<ISampleStream*>(m_pSource.Get())->Run(4, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(oTap.SampleTimes(), (std::vector<tTimeStamp>{7}));
    EXPECT_EQ(m_oRuns.Records().size(), 1u);
    // The inside stream takes a writer of its own again.
    cStreamFeed oOwnWriter(*dava_cast<ISampleStream*>(m_pInside.Get()));
    // A stream takes one writer at a time, and a routing into it counts as one, so a feed can open
    // here only if the input port has detached.
    EXPECT_EQ(code(oOwnWriter.Opened()), 0);
}

// Bool supplies false and true, and each value runs with a newly built fixture.
INSTANTIATE_TEST_SUITE_P(InsideFirstOrOutsideFirst, SubgraphWiring, ::testing::Bool());

} // namespace
