// What a filter graph holds: names, ports that become its pins, binding
// objects and runners, objects brought to its state, connections only in
// State_Constructed, chains and pairs of connections, subgraphs and the
// walks over the tree, removal and destruction.
#include <vexostreaming3/filtergraph.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph.h>

#include "support/call_journal.h"
#include "support/connection_ends.h"
#include "support/graph_listing.h"
#include "support/interface_answers.h"
#include "support/mixin_filter.h"
#include "support/recording_ports.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/sample_streaming_services.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

// Compared as whole vectors, so these lists check the order of calls and objects as well as their
// number.
typedef std::vector<std::string> tNames;
typedef IFilter::tFilterState tFilterState;

// The name is set before the graph is handed out, because AddNamedGraphObject refuses an object
// without one and full names such as 'fg.sub' are built from it.
object_ptr<vexo::streaming::iron::cFilterGraph> make_graph(const char* strName)
{
    auto pGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    pGraph->SetName(strName);
    return pGraph;
}

// The parameter type picks the path to IObject: the graph classes reach IObject through more than
// one interface, and the tests compare parents by address. Going through IGraph gives the same
// address that the graph itself hands to its children as their parent.
const IObject* as_parent(const IGraph* pGraph)
{
    return pGraph;
}

// Each test starts with an empty top-level graph and an empty journal. The recording objects write
// their calls to that one journal, so a test can check the order of calls across several objects.
class FilterGraphContent : public ::testing::Test
{
protected:
    // The filter is returned as well as added, so a test can still look at its parent or state
    // after the graph has let go of it. A failed add is reported with the filter's name but does
    // not stop the test.
    object_ptr<cMixinFilter> AddFilter(const char* strName, int nOrder = 0)
    {
        auto pFilter = make_object_ptr<cMixinFilter>(strName, m_pJournal);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pFilter), nOrder)), 0) << strName;
        return pFilter;
    }

    // Declared before the graph, so it is destroyed after it: members go in reverse order, and
    // taking the graph down still writes to the journal.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    // The name "fg" leads the full names in the error messages, as in 'fg.refusing'.
    object_ptr<vexo::streaming::iron::cFilterGraph> m_pGraph = make_graph("fg");
};

} // namespace

TEST_F(FilterGraphContent, TheGraphClassesAnswerTheirInterfaceLists)
{
    const std::string strNamed = "namedgraphobject.ant.streaming.vexo.iid";
    const std::string strGraph = "graph.ant.streaming.vexo.iid";
    const std::set<std::string> setFilterGraph = {g_strObject,
                                                  strNamed,
                                                  strGraph,
                                                  "filter.ant.streaming.vexo.iid",
                                                  "filtergraph.ant.streaming.vexo.iid",
                                                  "data_binding.ant.streaming.vexo.iid",
                                                  "interface_binding.ant.streaming.vexo.iid",
                                                  "runtime_behaviour.ant.streaming.vexo.iid"};
    // The iron class answers the same list as the ant class plus the configuration interface, so
    // it is built from that set and not written out again.
    std::set<std::string> setIron = setFilterGraph;
    setIron.insert("configuration.ant.base.vexo.iid");
    const struct
    {
        const char* strClass;
        // The cases fill this by way of object_ptr<IGraph>, which settles the path to IObject
        // before the type of the graph is dropped.
        object_ptr<IObject> pObject;
        std::set<std::string> setExpected;
    } aCases[] = {
        {"streaming graph",
         object_ptr<IObject>(object_ptr<IGraph>(make_object_ptr<cStreamingGraph>())),
         {g_strObject, strNamed, strGraph, "streaming_graph.ant.streaming.vexo.iid"}},
        {"ant filter graph",
         object_ptr<IObject>(object_ptr<IGraph>(make_object_ptr<cFilterGraph>())), setFilterGraph},
        {"iron filter graph", object_ptr<IObject>(object_ptr<IGraph>(m_pGraph)), setIron},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strClass);
        const std::set<std::string> setAnswered = answered(*sCase.pObject.Get());
        // Sets are compared in both directions: an interface that is missing fails the case, and
        // so does one that is answered but not listed.
        EXPECT_EQ(setAnswered, sCase.setExpected);
        expect_only_whole_identifiers(*sCase.pObject.Get(), setAnswered);
    }

    // Every cast to IObject takes the path through IGraph.
    const IObject* pThroughGraph = static_cast<const IGraph*>(m_pGraph.Get());
    // The cast starts from the class, then from IFilterGraph, then from an object_ptr. All three
    // must end at one address, or comparing two IObject pointers would not tell whether they mean
    // the same graph.
    EXPECT_EQ(dava_cast<const IObject*>(m_pGraph.Get()), pThroughGraph);
    EXPECT_EQ(dava_cast<const IObject*>(static_cast<const IFilterGraph*>(m_pGraph.Get())),
              pThroughGraph);
    EXPECT_EQ(object_ptr<IObject>(object_ptr<IFilterGraph>(m_pGraph)).Get(), pThroughGraph);
    auto pStreamingGraph = make_object_ptr<cStreamingGraph>();
    const IObject* pStreamingThroughGraph = static_cast<const IGraph*>(pStreamingGraph.Get());
    EXPECT_EQ(dava_cast<const IObject*>(pStreamingGraph.Get()), pStreamingThroughGraph);
    EXPECT_EQ(object_ptr<IObject>(object_ptr<IStreamingGraph>(pStreamingGraph)).Get(),
              pStreamingThroughGraph);
}

TEST_F(FilterGraphContent, NamesAreRequiredAndUnique)
{
    const struct
    {
        const char* strCase;
        object_ptr<INamedGraphObject> pObject;
        tInt32 nCode;
        std::string strMessage;
    } aCases[] = {
        {"no name", named(make_object_ptr<cMixinFilter>("", m_pJournal)), code(ERR_INVALID_ARG),
         "No name set for graph object."},
        {"taken", named(make_object_ptr<cRecordingDataInPort>("flt", m_pJournal)),
         code(ERR_RESOURCE_IN_USE), "There is already a graph object with the name 'flt'."},
        {"none", object_ptr<INamedGraphObject>(), code(ERR_POINTER), ""},
    };
    AddFilter("flt");
    // Drops what adding "flt" may have recorded, so that the check after the loop sees the refused
    // objects alone.
    m_pJournal->Clear();
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult nResult = m_pGraph->AddNamedGraphObject(sCase.pObject, 0);
        EXPECT_EQ(code(nResult), sCase.nCode);
        // The null case leaves its message empty, and then the code alone is compared.
        if (!sCase.strMessage.empty())
        {
            EXPECT_EQ(first_message(nResult), sCase.strMessage);
        }
    }
    // A refused object is not touched: the name is checked before any state change reaches the
    // object.
    EXPECT_TRUE(m_pJournal->Take().empty());
    object_enum<IPin> lstPins;
    m_pGraph->GetPins(lstPins);
    // The port in the "taken" case is an input pin, so registering it before the name check would
    // leave it in this list.
    EXPECT_EQ(lstPins.GetSize(), 0u) << "a refused port became a pin";
    EXPECT_EQ(names_of_kind<INamedGraphObject>(*m_pGraph.Get()), (tNames{"flt"}));
}

TEST_F(FilterGraphContent, PortsAreThePinsBindingObjectsAndRunnersOfTheGraph)
{
    const auto pDataPort = make_object_ptr<cRecordingDataInPort>("video", m_pJournal);
    const auto pClientPort = make_object_ptr<cRecordingClientPort>("clock", m_pJournal);
    const auto pRunnerPort = make_object_ptr<cRecordingRunnerPort>("tick", m_pJournal);
    // Each port is first held by the interface that marks its role, a pin, a binding object or a
    // runner, and then converted to the one type that AddNamedGraphObject takes.
    for (const auto& pPort :
         {named(object_ptr<IPin>(pDataPort)), named(object_ptr<IBindingObject>(pClientPort)),
          named(object_ptr<IRunner>(pRunnerPort))})
    {
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pPort, 0)), 0);
    }
    // A plain filter beside the ports: the lists below must not pick it up.
    AddFilter("flt");

    object_enum<IPin> lstPins;
    object_enum<IBindingObject> lstBindingObjects;
    object_enum<IRunner> lstRunners;
    m_pGraph->GetPins(lstPins);
    m_pGraph->GetBindingObjects(lstBindingObjects);
    m_pGraph->GetRunners(lstRunners);
    EXPECT_EQ(names_in(lstPins), (tNames{"video"}));
    EXPECT_EQ(names_in(lstBindingObjects), (tNames{"clock"}));
    EXPECT_EQ(names_in(lstRunners), (tNames{"tick"}));
    object_ptr<IInPin> pFound;
    // The name may be a pattern: "vid.*" equals no pin and finds "video" by matching.
    ASSERT_EQ(code(m_pGraph->FindPin("vid.*", pFound)), 0);
    // The pointers have different interface types, so both are brought to INamedGraphObject before
    // their addresses are compared.
    EXPECT_EQ(named(pFound).Get(), named(object_ptr<IPin>(pDataPort)).Get());

    // Removed, a port is none of these any more.
    for (const char* strPort : {"video", "clock", "tick"})
    {
        ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject(strPort)), 0) << strPort;
    }
    // The lists still hold the ports from the first calls. Emptied, they can only contain what the
    // graph reports after the removal.
    lstPins.Clear();
    lstBindingObjects.Clear();
    lstRunners.Clear();
    m_pGraph->GetPins(lstPins);
    m_pGraph->GetBindingObjects(lstBindingObjects);
    m_pGraph->GetRunners(lstRunners);
    // One sum covers the three lists, as it is 0 only when each of them is empty.
    EXPECT_EQ(lstPins.GetSize() + lstBindingObjects.GetSize() + lstRunners.GetSize(), 0u);
    object_ptr<IObject> pGone;
    EXPECT_EQ(code(m_pGraph->FindRunner("tick", pGone)), code(ERR_NOT_FOUND));
}

TEST_F(FilterGraphContent, TheDataPortClassesOfBothGenerationsArePinsOfTheGraph)
{
    namespace vs = vexo::streaming;
    const auto pFlashIn = make_object_ptr<vs::flash::cFilterGraphDataInPort>("fin");
    const auto pFlashOut = make_object_ptr<vs::flash::cFilterGraphDataOutPort>("fout");
    const auto pAntIn = make_object_ptr<vs::ant::cFilterGraphDataInPort>("ain");
    const auto pAntOut = make_object_ptr<vs::ant::cFilterGraphDataOutPort>("aout");
    // The order matters further down: entry 0 is "fin" and entry 3 is "aout", and the pins found
    // by name are compared with these entries.
    const std::vector<object_ptr<INamedGraphObject>> vecPorts = {
        named(object_ptr<IPin>(pFlashIn)), named(object_ptr<IPin>(pFlashOut)),
        named(object_ptr<IPin>(pAntIn)), named(object_ptr<IPin>(pAntOut))};
    for (const auto& pPort : vecPorts)
    {
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pPort, 0)), 0);
        EXPECT_EQ(parent_of(*pPort.Get()), as_parent(m_pGraph.Get()));
    }
    object_enum<IPin> lstPins;
    m_pGraph->GetPins(lstPins);
    // Inputs and outputs of both generations share one list, in the order in which they were
    // added.
    EXPECT_EQ(names_in(lstPins), (tNames{"fin", "fout", "ain", "aout"}));
    object_ptr<IInPin> pIn;
    ASSERT_EQ(code(m_pGraph->FindPin("fin", pIn)), 0);
    EXPECT_EQ(named(pIn).Get(), vecPorts[0].Get());
    object_ptr<IOutPin> pOut;
    ASSERT_EQ(code(m_pGraph->FindPin("aout", pOut)), 0);
    EXPECT_EQ(named(pOut).Get(), vecPorts[3].Get());

    for (const char* strPort : {"fin", "fout", "ain", "aout"})
    {
        ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject(strPort)), 0) << strPort;
    }
    lstPins.Clear();
    m_pGraph->GetPins(lstPins);
    EXPECT_EQ(lstPins.GetSize(), 0u);
    for (const auto& pPort : vecPorts)
    {
        // vecPorts still owns the ports, so they can be asked after the removal. The parent has to
        // be cleared, or a port that outlives the graph would point to an object that is gone.
        EXPECT_EQ(parent_of(*pPort.Get()), nullptr);
    }
}

TEST_F(FilterGraphContent, AnObjectIsBroughtToTheGraphsState)
{
    ASSERT_EQ(code(m_pGraph->SetState(tFilterState::State_Running)), 0);
    // Forgets the journal so far, so that the calls below come from adding objects to a running
    // graph.
    m_pJournal->Clear();
    AddFilter("flt");
    auto pSink = make_object_ptr<cSampleStreamingSink>("sink", m_pJournal);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSink), 0)), 0);
    ASSERT_EQ(
        code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cDefaultBindingProxy>("p")), 0)),
        0);
    // The filter is asked once for State_Running, which is 4, and not for the states between. The
    // sink has its own states and gets 3. The binding proxy is added in the same way but leaves no
    // entry.
    EXPECT_EQ(m_pJournal->Take(), (tNames{"flt.SetState(4)", "sink.SetState(3)"}));
    EXPECT_EQ(parent_of(*pSink.Get()), as_parent(m_pGraph.Get()));

    // A refusal is returned, and the object stays.
    auto pRefusing = make_object_ptr<cMixinFilter>("refusing", m_pJournal);
    // Only the change to State_Running is refused, which is the state the graph is in when the
    // filter is added.
    pRefusing->RefuseState(tFilterState::State_Running, tResult(ERR_FAILED, "no", 1, "f", "g"));
    const tResult nResult = m_pGraph->AddNamedGraphObject(named(pRefusing), 0);
    EXPECT_EQ(code(nResult), code(ERR_FAILED));
    // Level 0 is the refusal itself and level 1 the context added on the way out. It gives the
    // full name of the object and the state as a number.
    EXPECT_EQ(message_levels(nResult)[1], "Error changing state of 'fg.refusing' to 4.");
    // A failed add does not mean that the object is absent: here the error concerns the state
    // change alone. A caller who does not want the object has to remove it.
    EXPECT_TRUE(find_in<IFilter>(*m_pGraph.Get(), "refusing"));
}

TEST_F(FilterGraphContent, ConnectionsAreAddedInStateConstructedOnly)
{
    auto pWriter = AddFilter("writer");
    pWriter->AddOutPin("out");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s")), 0)),
              0);
    ASSERT_EQ(
        code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cDefaultBindingProxy>("p")), 0)),
        0);
    // The arguments after the connection's name are source, source item, destination, destination
    // item, a number and the sync flag. The item may be empty, as for the stream "s". The false at
    // the end is what IsSync reports.
    ASSERT_EQ(code(m_pGraph->AddConnection("c", "writer", "out", "s", "", 7, false)), 0);
    const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "c");
    ASSERT_TRUE(pConnection);
    EXPECT_FALSE(pConnection->IsSync());
    // The category follows from the two ends: an output pin of a filter that leads to a sample
    // stream is a static_out.
    EXPECT_EQ(pConnection->GetCategory(), IFilterGraphConnection::static_out);

    // The graph is still in State_Constructed for these cases, so each one fails for its own
    // reason. In "name taken" both ends exist, and in "no rule for the pair" both names are found
    // but a proxy cannot lead to a sample stream.
    const struct
    {
        const char* strCase;
        const char* strName;
        const char* strSource;
        const char* strDestination;
        tInt32 nCode;
        std::string strMessage;
    } aCases[] = {
        {"name taken", "c", "writer", "s", code(ERR_RESOURCE_IN_USE),
         "There is already a graph object with the name 'c'."},
        {"source missing", "d", "reader", "s", code(ERR_NOT_FOUND),
         "There is no graph object with the name 'reader'."},
        {"destination missing", "d", "writer", "t", code(ERR_NOT_FOUND),
         "There is no graph object with the name 't'."},
        {"no rule for the pair", "d", "p", "s", code(ERR_NOT_SUPPORTED), ""},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult nResult = m_pGraph->AddConnection(sCase.strName, sCase.strSource, "",
                                                        sCase.strDestination, "", 0, true);
        EXPECT_EQ(code(nResult), sCase.nCode);
        if (!sCase.strMessage.empty())
        {
            EXPECT_EQ(first_message(nResult), sCase.strMessage);
        }
        else
        {
            EXPECT_EQ(message_levels(nResult).back(),
                      "The connection items 'p' and 's' are not compatible.");
        }
        // The last three cases use the name "d", so a connection left behind by a failure would be
        // found here.
        EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "d"));
    }

    ASSERT_EQ(code(m_pGraph->SetState(tFilterState::State_Initialized)), 0);
    // "nobody" does not exist either. The answer is ERR_INVALID_STATE and not ERR_NOT_FOUND, so
    // the state is checked before the ends are looked up.
    const tResult nLate = m_pGraph->AddConnection("e", "nobody", "", "s", "", 0, true);
    EXPECT_EQ(code(nLate), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(nLate), "Filtergraph must be in State_Constructed to add connections");
}

TEST_F(FilterGraphContent, ChainsAndPairsOfConnectionsFromNames)
{
    auto pA = AddFilter("a");
    pA->AddOutPin("out");
    auto pC = AddFilter("c");
    auto pE = AddFilter("e");
    pE->AddOutPin("out");
    for (const char* strStream : {"b", "d"})
    {
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                      named(make_object_ptr<vexo::streaming::flash::cSampleStream>(strStream)), 0)),
                  0);
    }
    const auto fnList = [](std::initializer_list<const char*> lstItems)
    {
        vexo_util::cStringList lstList;
        for (const char* strItem : lstItems)
        {
            lstList.Append(strItem);
        }
        return lstList;
    };
    // A chain needs at least two items, as one item gives no connection.
    EXPECT_EQ(code(add_piped_connections(*m_pGraph.Get(), fnList({"a.out"}), true)),
              code(ERR_INVALID_INDEX));
    // Pairs need an even number of items. The first two of these three would make a valid pair, so
    // the empty list below shows that the count is checked before anything is connected.
    EXPECT_EQ(code(add_paired_connections(*m_pGraph.Get(), fnList({"a.out", "b", "c"}), true)),
              code(ERR_INVALID_INDEX));
    EXPECT_TRUE(names_of_kind<IGraphConnection>(*m_pGraph.Get()).empty());

    // Three items make two connections. The middle one is used twice, as the destination of the
    // first and the source of the second.
    ASSERT_EQ(code(add_piped_connections(*m_pGraph.Get(), fnList({"a.out", "b.in", "c"}), true)),
              0);
    // Four items make two connections as well, but each item is used once: "e.out" to "d", then
    // "d" to "c.in". Nothing connects the second item with the third.
    ASSERT_EQ(
        code(add_paired_connections(*m_pGraph.Get(), fnList({"e.out", "d", "d", "c.in"}), false)),
        0);
    // The name is built as from_<source>_to_<destination> with the items as they were written,
    // dots included. The same two items would therefore give the same name again, which the graph
    // refuses as taken.
    EXPECT_EQ(
        names_of_kind<IGraphConnection>(*m_pGraph.Get()),
        (tNames{"from_a.out_to_b.in", "from_b.in_to_c", "from_e.out_to_d", "from_d_to_c.in"}));
    const auto pSecond = find_in<IGraphConnection>(*m_pGraph.Get(), "from_b.in_to_c");
    ASSERT_TRUE(pSecond);
    // An item is split at its dot: "b.in" becomes the object "b" and its item "in". "c" has no
    // dot, so its item is empty.
    EXPECT_EQ(connection_names(*pSecond.Get()), (tNames{"b", "in", "c", ""}));

    // A pair that fails keeps those made before it.
    const tResult nFailed =
        add_piped_connections(*m_pGraph.Get(), fnList({"a.out", "d", "nobody"}), true);
    EXPECT_EQ(code(nFailed), code(ERR_NOT_FOUND));
    // The chain makes "a.out" to "d" first and then fails at "d" to "nobody". There is no
    // rollback, so a caller has to remove the first connection if the chain is to be all or
    // nothing.
    EXPECT_TRUE(find_in<IGraphConnection>(*m_pGraph.Get(), "from_a.out_to_d"));
}

TEST_F(FilterGraphContent, SubgraphsAreNestedAndWalkedDepthFirst)
{
    // Declared before the local graphs, so it outlives them and the active runners in them. The
    // fixture's graph would live longer than this local, which is why it is reset at the end of
    // the test.
    cClockRuntime oRuntime;
    const auto fnRunner = [&](const char* strName) {
        return object_ptr<IActiveRunner>(make_object_ptr<cManualActiveRunner>(strName, m_pJournal));
    };
    auto pB = make_graph("b");
    auto pC = make_graph("c");
    auto pD = make_graph("d");
    // The tree is fg with r_a, b and d; b holds r_b and c; c holds r_c, and d holds r_d. r_a goes
    // in first and r_c sits deepest, so the order of the walk is visible in the result.
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(fnRunner("r_a")), 0)), 0);
    ASSERT_EQ(code(pC->AddNamedGraphObject(named(fnRunner("r_c")), 0)), 0);
    ASSERT_EQ(code(pB->AddNamedGraphObject(named(fnRunner("r_b")), 0)), 0);
    ASSERT_EQ(code(pB->AddNamedGraphObject(named(pC), 0)), 0);
    ASSERT_EQ(code(pD->AddNamedGraphObject(named(fnRunner("r_d")), 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pB), 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pD), 0)), 0);
    EXPECT_TRUE(pB->IsNested());
    EXPECT_FALSE(m_pGraph->IsNested());

    object_enum<IActiveRunner> lstRunners;
    ASSERT_EQ(code(get_all_items<IActiveRunner>(*m_pGraph.Get(), lstRunners)), 0);
    // Subgraphs come before the graph's own runners, and siblings in the order they were added:
    // down through b to c gives r_c, then r_b, then r_d from d, and r_a last although it was added
    // first.
    EXPECT_EQ(names_in(lstRunners), (tNames{"r_c", "r_b", "r_d", "r_a"}));

    object_enum<IFilter, IObject> lstFilters;
    ASSERT_EQ(code(get_filter_graph_objects(*m_pGraph.Get(), lstFilters)), 0);
    // The graphs below fg are listed, but not fg itself, where the walk starts.
    EXPECT_EQ(names_in(lstFilters), (tNames{"c", "b", "d"}));
    object_ptr<IFilter> pFirst;
    ASSERT_EQ(code(get_filter_graph_object(*m_pGraph.Get(), pFirst)), 0);
    EXPECT_EQ(name_of(pFirst.Get()), "c") << "the inner object comes before its subgraph";
    object_ptr<IStreamingSink> pNone;
    // No graph in the tree holds a sink, so the whole walk ends without a match.
    EXPECT_EQ(code(get_filter_graph_object(*m_pGraph.Get(), pNone)), code(ERR_NOT_FOUND));

    // Removed, a subgraph is top-level again and keeps its state.
    ASSERT_EQ(code(m_pGraph->SetState(tFilterState::State_Initialized)), 0);
    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("d")), 0);
    EXPECT_FALSE(pD->IsNested());
    EXPECT_EQ(parent_of(*pD.Get()), nullptr);
    // The state reached pD through the parent graph. Removal ends the nesting but does not take
    // the subgraph down.
    EXPECT_EQ(pD->GetState(), tFilterState::State_Initialized);
    // Under a parent that is no filter graph it is top-level too.
    ASSERT_EQ(
        code(pD->SetParent(static_cast<const IGraph*>(make_object_ptr<cStreamingGraph>().Get()))),
        0);
    EXPECT_FALSE(pD->IsNested());
    pD->SetParent(nullptr);
    // The active runners go while the clock is there.
    m_pGraph.Reset();
}

TEST_F(FilterGraphContent, AGraphCannotHoldItself)
{
    auto pSub = make_graph("sub");
    auto pDeep = make_graph("deep");
    // The graphs form the chain fg, sub, deep. Adding fg at any point of it would close a ring,
    // and a walk up the parents or down the tree would no longer end.
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(pDeep), 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSub), 0)), 0);
    const struct
    {
        const char* strCase;
        object_ptr<vexo::streaming::iron::cFilterGraph> pInto;
        object_ptr<vexo::streaming::iron::cFilterGraph> pAdded;
        std::string strMessage;
    } aCases[] = {
        {"itself", m_pGraph, m_pGraph, "Filter graph 'fg' can not contain itself."},
        {"a graph that holds it", pSub, m_pGraph, "Filter graph 'fg.sub' can not contain itself."},
        {"through two levels", pDeep, m_pGraph,
         "Filter graph 'fg.sub.deep' can not contain itself."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult nResult = sCase.pInto->AddNamedGraphObject(named(sCase.pAdded), 0);
        EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
        // The message gives the full name of the graph that was to receive the object, not of the
        // one being added. In the last case fg is two levels above "deep", so looking at the
        // direct parent alone would not find it.
        EXPECT_EQ(first_message(nResult), sCase.strMessage);
    }
    // The check comes before the parent is set, so the refused graph is still top-level.
    EXPECT_FALSE(m_pGraph->IsNested());
    EXPECT_EQ(parent_of(*m_pGraph.Get()), nullptr);
}

TEST_F(FilterGraphContent, RemovalAndDestructionTakeObjectsDown)
{
    auto pWriter = AddFilter("writer");
    pWriter->AddOutPin("out");
    auto pStream = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pStream, 0)), 0);
    ASSERT_EQ(code(m_pGraph->AddConnection("c", "writer", "out", "s", "", 0, true)), 0);
    ASSERT_EQ(code(m_pGraph->SetState(tFilterState::State_Running)), 0);
    // Added when the graph already runs, the reader is brought to State_Running at once. Clearing
    // the journal afterwards leaves just the calls of the removal.
    auto pReader = AddFilter("reader");
    m_pJournal->Clear();

    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("writer")), 0);
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "c")) << "its connection went too";
    // The pin is disconnected before the filter changes its state. The removed filter then gets a
    // single call for state 0.
    EXPECT_EQ(m_pJournal->Take(), (tNames{"out.Disconnect", "writer.SetState(0)"}));
    EXPECT_EQ(parent_of(*pWriter.Get()), nullptr);
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject(object_ptr<INamedGraphObject>())),
              code(ERR_POINTER));

    m_pGraph.Reset();
    // Destroying the graph takes the filter down one state at a time, from 3 to 0, whereas the
    // removal above went to 0 in one call. The writer does not appear, as it has left the graph.
    EXPECT_EQ(m_pJournal->Take(), (tNames{"reader.SetState(3)", "reader.SetState(2)",
                                          "reader.SetState(1)", "reader.SetState(0)"}));
    // The test still holds the reader and the stream, so both outlive the graph. Their parent must
    // be cleared, or it would point to a destroyed object.
    EXPECT_EQ(parent_of(*pReader.Get()), nullptr);
    EXPECT_EQ(parent_of(*pStream.Get()), nullptr);
}
