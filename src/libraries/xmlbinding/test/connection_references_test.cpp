// The connection reference creator and the invalid-connection deleter over
// a real graph file and plug-in description in a temporary directory: which
// component and connector each kind of end resolves to, which pins, runners
// and binding objects descriptions and dynamic pin sets make, the derived
// sync and deactivated flags, unlinking, and which connections the deleter
// removes (only the one judged, also when another shares its name).
#include <gtest/gtest.h>

#include "reference_ends_fixture.h"
#include "reference_test_support.h"

#include <algorithm>
#include <memory>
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

/// The description name of a linked connector, "" for none, "-" without connector.
std::string DescriptionText(const std::shared_ptr<IConnectableModel>& pConnector)
{
    if (!pConnector)
    {
        return "-";
    }
    std::shared_ptr<IModel> pDescription;
    if (const auto pPin = std::dynamic_pointer_cast<IPinModel>(pConnector))
    {
        pDescription = pPin->GetPinDescription();
    }
    else if (const auto pRunner = std::dynamic_pointer_cast<IRunnerModel>(pConnector))
    {
        pDescription = pRunner->GetRunnerDescription();
    }
    else if (const auto pObject = std::dynamic_pointer_cast<IBindingObjectModel>(pConnector))
    {
        pDescription = pObject->GetBindingObjectDescription();
    }
    return pDescription ? pDescription->GetObjectName() : std::string();
}

std::string PathText(const std::shared_ptr<IConnectorPathModel>& pPath)
{
    return pPath->GetComponent() + "|" + pPath->GetConnector();
}

struct tLinkCase
{
    std::string strConnection;
    tInt32 nResult;
    std::string strSourceComponent;
    std::string strTargetComponent;
    std::string strSourceConnector;
    std::string strTargetConnector;
    /// The description of the connector that was made or found ("-": none).
    std::string strDescribedBy;
    tBool bSync;
    tBool bDeactivated;
    /// The source path after normalising: "component|connector".
    std::string strSourcePath;
};

void PrintTo(const tLinkCase& sCase, std::ostream* pStream)
{
    *pStream << sCase.strConnection;
}

class ConnectionLinkTest : public ::testing::TestWithParam<tLinkCase>
{
};

TEST_P(ConnectionLinkTest, ResolvesTheEndsAndMakesWhatTheDescriptionsAllow)
{
    const tLinkCase& sCase = GetParam();
    cReferenceEnds oEnds;
    ASSERT_EQ(oEnds.m_oLoaded, ERR_NOERROR);
    ASSERT_EQ(oEnds.m_oDescriptionsLoaded, ERR_NOERROR);
    oEnds.Describe();
    oEnds.LinkSubgraphs();
    const std::shared_ptr<IConnectionModel> pConnection = oEnds.Connection(sCase.strConnection);
    ASSERT_TRUE(pConnection);

    ant::cConnectionReferenceCreator oCreator;
    ASSERT_TRUE(oCreator.Support(pConnection));
    EXPECT_EQ(oCreator.Link(pConnection).GetErrorCode().value, sCase.nResult);
    EXPECT_EQ(EndText(pConnection->GetSourceComponent()), sCase.strSourceComponent);
    EXPECT_EQ(EndText(pConnection->GetTargetComponent()), sCase.strTargetComponent);
    EXPECT_EQ(EndText(pConnection->GetSourceConnector()), sCase.strSourceConnector);
    EXPECT_EQ(EndText(pConnection->GetTargetConnector()), sCase.strTargetConnector);
    const std::shared_ptr<IConnectableModel> pMade =
        pConnection->GetTargetConnector() ? pConnection->GetTargetConnector() : pConnection->GetSourceConnector();
    EXPECT_EQ(DescriptionText(pMade), sCase.strDescribedBy);
    EXPECT_EQ(pConnection->GetSync(), sCase.bSync);
    EXPECT_EQ(pConnection->GetDeactivated(), sCase.bDeactivated);
    EXPECT_EQ(PathText(pConnection->GetSourceConnectorPath()), sCase.strSourcePath);

    // Linking again makes nothing new and keeps the references.
    const std::size_t nHash = oEnds.File()->GetHash();
    const std::shared_ptr<IConnectableModel> pTarget = pConnection->GetTargetConnector();
    EXPECT_EQ(oCreator.Link(pConnection).GetErrorCode().value, sCase.nResult);
    EXPECT_EQ(oEnds.File()->GetHash(), nHash);
    EXPECT_EQ(pConnection->GetTargetConnector(), pTarget);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConnectionLinkTest,
    ::testing::Values(
        // Existing pins on both ends; nothing is made, sync stays as it was.
        tLinkCase{"A.out_B.in", 0, "filters/A", "filters/B", "output_pins/out", "input_pins/in", "", false, false, "A|out"},
        // An end without component in a filter graph names a port of the graph.
        tLinkCase{"port_to_B", 0, "input_data_ports/data_in", "filters/B", "-", "input_pins/in", "", false, false, "data_in|"},
        // A missing component stores neither end.
        tLinkCase{"missing_source", -4, "-", "-", "-", "-", "-", false, false, "nobody|out"},
        // A described input pin is made on a destination end ...
        tLinkCase{"to_described", 0, "filters/A", "filters/D", "output_pins/out", "input_pins/din", "din", false, false, "A|out"},
        // ... but not on a source end.
        tLinkCase{"from_described_input", 0, "filters/D", "filters/B", "-", "input_pins/in", "", false, false, "D|din"},
        tLinkCase{"to_described_runner", 0, "filters/A", "filters/D", "output_pins/out", "runners/run", "run", false, false, "A|out"},
        tLinkCase{"described_binding", 0, "filters/D", "binding_proxys/proxy", "binding_servers/bsrv", "-", "bsrv", true, false, "D|bsrv"},
        // Two matching descriptions make two pins; the last one is the end.
        tLinkCase{"twice", 0, "filters/A", "filters/D", "output_pins/out", "input_pins/twice", "twice", false, false, "A|out"},
        // The dynamic rules of a filter.
        tLinkCase{"stream_trigger", 0, "sample_streams/stream", "filters/R", "-", "runners/tick", "", false, false, "stream|trigger"},
        tLinkCase{"stream_data", 0, "sample_streams/stream", "filters/R", "-", "input_pins/pin", "", false, false, "stream|data"},
        tLinkCase{"timer_to_runner", 0, "active_runners/timer", "filters/R", "-", "runners/go", "", true, false, "timer|"},
        tLinkCase{"proxy_to_binding", 0, "binding_proxys/proxy", "filters/P", "-", "binding_clients/cli", "", false, false, "proxy|"},
        tLinkCase{"binding_to_proxy", 0, "filters/P", "binding_proxys/proxy", "binding_servers/srv", "-", "", true, false, "P|srv"},
        tLinkCase{"dynamic_output", 0, "filters/O", "filters/B", "output_pins/newout", "input_pins/in", "", false, false, "O|newout"},
        // No rule and no description: the connector stays empty.
        tLinkCase{"undescribed", 0, "filters/A", "filters/N", "output_pins/out", "-", "", false, false, "A|out"},
        tLinkCase{"unknown_pin", 0, "filters/A", "filters/B", "output_pins/out", "-", "", false, false, "A|out"},
        tLinkCase{"empty_connector", 0, "filters/A", "filters/B", "output_pins/out", "-", "", false, false, "A|out"},
        // Runner ports make a connection synchronous, sample streams too.
        tLinkCase{"runner_port_to_B", 0, "output_runner_ports/runner_out", "filters/B", "-", "input_pins/in", "", true, false, "runner_out|"},
        tLinkCase{"to_stream", 0, "filters/A", "sample_streams/stream", "output_pins/out", "-", "", true, false, "A|out"},
        tLinkCase{"from_deactivated", 0, "filters/X", "filters/B", "output_pins/out", "input_pins/in", "", false, true, "X|out"},
        tLinkCase{"to_deactivated", 0, "filters/A", "filters/X", "output_pins/out", "input_pins/in", "", false, true, "A|out"},
        // A subgraph's connector is the port of its graph.
        tLinkCase{"into_subgraph", 0, "filters/A", "subgraphs/sub", "output_pins/out", "input_data_ports/data_in", "", false, false, "A|out"},
        tLinkCase{"into_subgraph_missing", 0, "filters/A", "subgraphs/sub", "output_pins/out", "-", "", false, false, "A|out"},
        tLinkCase{"into_lost_subgraph", 0, "filters/A", "subgraphs/lost", "output_pins/out", "-", "", false, false, "A|out"},
        // The streaming graph: the dock, and a streaming service's rules.
        tLinkCase{"dock_end", 0, "streaminggraphdock/Filter Graph Dock", "streaming_sinks/sink", "streaming_dock_in_ports/dock_in", "input_pins/in", "", false, false, "Filter Graph Dock|dock_in"},
        tLinkCase{"dynamic_source_pin", 0, "streaming_sources/src", "streaming_sinks/sink", "output_pins/made", "input_pins/in", "", false, false, "src|made"},
        tLinkCase{"described_source_pin", 0, "streaming_sources/src", "streaming_sinks/sink", "output_pins/described", "input_pins/in", "", false, false, "src|described"},
        tLinkCase{"binding_into_source", 0, "streaming_sinks/sink", "streaming_sources/src", "binding_servers/bs", "binding_clients/bc", "", false, false, "sink|bs"}));

/// A reference manager over the graph repository with the subgraph and
/// connection references (and the invalid-connection deleter).
std::shared_ptr<ant::cReferenceManager> LinkedManager(cReferenceEnds& oEnds,
                                                      const std::shared_ptr<ant::IReferenceCreator>& pFirst = nullptr)
{
    auto pManager = std::make_shared<ant::cReferenceManager>();
    ant::cReferenceManager::tCreators vecCreators;
    if (pFirst)
    {
        vecCreators.push_back(pFirst);
    }
    vecCreators.push_back(std::make_shared<ant::cConnectionReferenceCreator>());
    vecCreators.push_back(std::make_shared<ant::cSubgraphReferenceCreator>());
    pManager->AddRepository(oEnds.m_pGraphs, vecCreators, {std::make_shared<ant::cInvalidConnectionDeleter>()});
    return pManager;
}

TEST(ConnectionLinkEdgeTest, WithoutDescriptionsEveryNamedMissingConnectorIsAPlainPin)
{
    cReferenceEnds oEnds;
    oEnds.Describe();
    ant::cConnectionReferenceCreator oCreator(true);
    for (const char* strName : {"unknown_pin", "to_described", "dynamic_output"})
    {
        const std::shared_ptr<IConnectionModel> pConnection = oEnds.Connection(strName);
        ASSERT_EQ(oCreator.Link(pConnection), ERR_NOERROR) << strName;
    }
    EXPECT_EQ(EndText(oEnds.Connection("unknown_pin")->GetTargetConnector()), "input_pins/nothing");
    // Not the described pin: a plain one without description.
    EXPECT_EQ(EndText(oEnds.Connection("to_described")->GetTargetConnector()), "input_pins/din");
    EXPECT_EQ(DescriptionText(oEnds.Connection("to_described")->GetTargetConnector()), "");
    EXPECT_EQ(EndText(oEnds.Connection("dynamic_output")->GetSourceConnector()), "output_pins/newout");
}

TEST(ConnectionLinkEdgeTest, ADeactivatedEndKeepsTheConnectionDeactivatedAfterReactivation)
{
    cReferenceEnds oEnds;
    ant::cConnectionReferenceCreator oCreator;
    const std::shared_ptr<IConnectionModel> pConnection = oEnds.Connection("to_deactivated");
    ASSERT_EQ(oCreator.Link(pConnection), ERR_NOERROR);
    ASSERT_TRUE(pConnection->GetDeactivated());
    oEnds.Filter("X")->SetDeactivated(false);
    EXPECT_EQ(oCreator.Link(pConnection), ERR_NOERROR);
    EXPECT_TRUE(pConnection->GetDeactivated());
}

TEST(ConnectionLinkEdgeTest, ALinkedEndFollowsItsPathTextOnlyOnceItsReferencesAreCleared)
{
    cReferenceEnds oEnds;
    ant::cConnectionReferenceCreator oCreator;
    const std::shared_ptr<IConnectionModel> pConnection = oEnds.Connection("A.out_B.in");
    ASSERT_EQ(oCreator.Link(pConnection), ERR_NOERROR);
    pConnection->GetSourceConnectorPath()->SetComponent("O");
    EXPECT_EQ(EndText(pConnection->GetSourceComponent()), "filters/A");
    EXPECT_EQ(oCreator.Link(pConnection), ERR_NOERROR);
    EXPECT_EQ(EndText(pConnection->GetSourceComponent()), "filters/A");

    pConnection->SetSourceComponent(nullptr);
    pConnection->SetTargetComponent(nullptr);
    EXPECT_EQ(oCreator.Link(pConnection), ERR_NOERROR);
    EXPECT_EQ(EndText(pConnection->GetSourceComponent()), "filters/O");
}

TEST(ConnectionLinkEdgeTest, ALinkOutsideAWalkSeesComponentsAddedAfterAWalk)
{
    cReferenceEnds oEnds;
    const auto pCreator = std::make_shared<ant::cConnectionReferenceCreator>();
    auto pManager = std::make_shared<ant::cReferenceManager>();
    pManager->AddRepository(oEnds.m_pGraphs, {pCreator}, {});
    ASSERT_EQ(pManager->LinkAll(), ERR_NOERROR);

    const std::shared_ptr<IGraphModel> pMain = oEnds.Graph("main");
    pMain->GetFilters()->Create()->GetCreateObject()->SetName("late");
    const std::shared_ptr<IConnectionModel> pConnection = pMain->GetConnections()->Create()->GetCreateObject();
    pConnection->GetSourceConnectorPath()->SetComponent("A");
    pConnection->GetSourceConnectorPath()->SetConnector("out");
    pConnection->GetDestinationConnectorPath()->SetComponent("late");
    EXPECT_EQ(pCreator->Link(pConnection), ERR_NOERROR);
    EXPECT_EQ(EndText(pConnection->GetTargetComponent()), "filters/late");
}

TEST(ConnectionLinkEdgeTest, AWalkResolvesEveryEndAsTheGraphsOwnSearch)
{
    cReferenceEnds oEnds;
    oEnds.Describe();
    ASSERT_EQ(LinkedManager(oEnds)->LinkAll(), ERR_NOERROR);
    tUInt nLinked = 0;
    oEnds.Graph("main")->GetConnections()->ForEach(
        [&](std::shared_ptr<IConnectionModel>& pConnection)
        {
            std::shared_ptr<IModel> pSource;
            std::shared_ptr<IModel> pTarget;
            oEnds.Graph("main")->FindComponent(pConnection->GetSourceConnectorPath()->GetComponent(), pSource);
            oEnds.Graph("main")->FindComponent(pConnection->GetDestinationConnectorPath()->GetComponent(), pTarget);
            if (!pSource || !pTarget)
            {
                // A missing end stores neither.
                pSource.reset();
                pTarget.reset();
            }
            EXPECT_EQ(std::dynamic_pointer_cast<IModel>(pConnection->GetSourceComponent()), pSource)
                << pConnection->GetName();
            EXPECT_EQ(std::dynamic_pointer_cast<IModel>(pConnection->GetTargetComponent()), pTarget)
                << pConnection->GetName();
            nLinked += pConnection->GetSourceComponent() ? 1 : 0;
            return tResult();
        });
    EXPECT_GT(nLinked, 0u);
}

TEST(ConnectionLinkEdgeTest, TheWalkReachesAGraphsFiltersBeforeItsConnections)
{
    // A creator ahead of the connection references gives every filter its
    // description, as the plug-in description references do: described
    // connectors are made in the same pass.
    struct cRecordingCreator final : public ant::IReferenceCreator
    {
        explicit cRecordingCreator(cReferenceEnds& oEnds) : m_oEnds(oEnds) {}
        tBool Support(const std::shared_ptr<IModel>& pModel) override
        {
            return std::dynamic_pointer_cast<IFilterModel>(pModel) || std::dynamic_pointer_cast<IConnectionModel>(pModel);
        }
        tResult Link(const std::shared_ptr<IModel>& pModel) override
        {
            if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pModel))
            {
                pFilter->SetFilterDescription(m_oEnds.DescriptionOf(pFilter->GetClassId()));
                m_vecVisits.push_back("filter");
            }
            else
            {
                m_vecVisits.push_back("connection");
            }
            return ERR_NOERROR;
        }
        tResult Unlink(const std::shared_ptr<IModel>&) override { return ERR_NOERROR; }
        cReferenceEnds& m_oEnds;
        std::vector<std::string> m_vecVisits;
    };
    cReferenceEnds oEnds;
    const auto pRecorder = std::make_shared<cRecordingCreator>(oEnds);
    ASSERT_EQ(LinkedManager(oEnds, pRecorder)->LinkAll(), ERR_NOERROR);

    // Per graph: all its filters, then all its connections.
    ASSERT_FALSE(pRecorder->m_vecVisits.empty());
    const auto itFirstConnection =
        std::find(pRecorder->m_vecVisits.begin(), pRecorder->m_vecVisits.end(), "connection");
    EXPECT_EQ(std::count(pRecorder->m_vecVisits.begin(), itFirstConnection, "filter"), 8);
    EXPECT_EQ(DescriptionText(oEnds.Connection("to_described")->GetTargetConnector()), "din");
    EXPECT_EQ(DescriptionText(oEnds.Connection("to_described_runner")->GetTargetConnector()), "run");
}

struct tUnlinkCase
{
    std::string strConnection;
    /// A filter renamed after linking: "old>new", or "".
    std::string strRename;
    tBool bLink;
    std::string strName;
    std::string strSourcePath;
    std::string strDestinationPath;
};

void PrintTo(const tUnlinkCase& sCase, std::ostream* pStream)
{
    *pStream << sCase.strConnection << " " << sCase.strRename;
}

class ConnectionUnlinkTest : public ::testing::TestWithParam<tUnlinkCase>
{
};

TEST_P(ConnectionUnlinkTest, WritesTheLinkedNamesBackAndRenamesTheConnection)
{
    const tUnlinkCase& sCase = GetParam();
    cReferenceEnds oEnds;
    oEnds.Describe();
    oEnds.LinkSubgraphs();
    ant::cConnectionReferenceCreator oCreator;
    const std::shared_ptr<IConnectionModel> pConnection = oEnds.Connection(sCase.strConnection);
    ASSERT_TRUE(pConnection);
    if (sCase.bLink)
    {
        oCreator.Link(pConnection);
    }
    if (!sCase.strRename.empty())
    {
        const std::size_t nArrow = sCase.strRename.find('>');
        oEnds.Filter(sCase.strRename.substr(0, nArrow))->SetName(sCase.strRename.substr(nArrow + 1));
    }
    EXPECT_EQ(oCreator.Unlink(pConnection), ERR_NOERROR);
    EXPECT_EQ(pConnection->GetName(), sCase.strName);
    EXPECT_EQ(PathText(pConnection->GetSourceConnectorPath()) + "|" +
                  pConnection->GetSourceConnectorPath()->GetPortbindingobject(),
              sCase.strSourcePath);
    EXPECT_EQ(PathText(pConnection->GetDestinationConnectorPath()) + "|" +
                  pConnection->GetDestinationConnectorPath()->GetPortbindingobject(),
              sCase.strDestinationPath);
    // The references stay: a following link only applies the deactivation rule.
    EXPECT_EQ(pConnection->GetSourceComponent() != nullptr, sCase.bLink && sCase.strConnection != "missing_source");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ConnectionUnlinkTest,
    ::testing::Values(
        // A renamed source is written back; the linked ends lose their port binding object.
        tUnlinkCase{"A.out_B.in", "A>C", true, "C.out_B.in", "C|out|", "B|in|"},
        tUnlinkCase{"A.out_B.in", "", true, "A.out_B.in", "A|out|", "B|in|"},
        // An end at a port has no connector: its text stays (empty).
        tUnlinkCase{"port_to_B", "", true, "data_in._B.in", "data_in||", "B|in|"},
        // Never linked: the paths stay as they are, the name follows them.
        tUnlinkCase{"A.out_B.in", "A>C", false, "A.out_B.in", "A|out|object", "B|in|object"},
        tUnlinkCase{"missing_source", "", true, "nobody.out_B.in", "nobody|out|", "B|in|"},
        // An unresolved connector keeps its text.
        tUnlinkCase{"unknown_pin", "", true, "A.out_B.nothing", "A|out|", "B|nothing|"},
        tUnlinkCase{"dock_end", "", true, "Filter Graph Dock.dock_in_sink.in", "Filter Graph Dock|dock_in|", "sink|in|"},
        tUnlinkCase{"into_subgraph", "", true, "A.out_sub.data_in", "A|out|", "sub|data_in|"}));

struct tDeleteCase
{
    std::string strConnection;
    tUInt nIndex;
    tBool bKept;
};

/// Every connection of the file after linking it all: kept or removed.
const std::vector<tDeleteCase> g_vecDeleteCases = {
    {"A.out_B.in", 0, true},
    {"port_to_B", 0, true},
    {"missing_source", 0, false},
    {"to_described", 0, true},
    // A source end naming a pin that the filter neither has nor makes.
    {"from_described_input", 0, false},
    {"stream_trigger", 0, true},
    {"stream_data", 0, true},
    {"timer_to_runner", 0, true},
    {"proxy_to_binding", 0, true},
    {"binding_to_proxy", 0, true},
    {"runner_port_to_B", 0, true},
    {"to_stream", 0, true},
    {"from_deactivated", 0, true},
    {"to_deactivated", 0, true},
    {"into_subgraph", 0, true},
    // The subgraph's graph lacks the inner port; a subgraph without graph.
    {"into_subgraph_missing", 0, false},
    {"into_lost_subgraph", 0, false},
    {"to_described_runner", 0, true},
    {"described_binding", 0, true},
    {"dynamic_output", 0, true},
    {"twice", 0, true},
    {"undescribed", 0, false},
    {"unknown_pin", 0, false},
    // An empty connector text at a filter is no missing connector.
    {"empty_connector", 0, true},
    // Two connections of one name: only the invalid one goes.
    {"dup", 0, true},
    {"dup", 1, false},
    {"dock_end", 0, true},
    {"dynamic_source_pin", 0, true},
    {"described_source_pin", 0, true},
    {"binding_into_source", 0, true},
};

TEST(InvalidConnectionDeleterTest, RemovesExactlyTheConnectionsWithUnresolvedEnds)
{
    cReferenceEnds oEnds;
    oEnds.Describe();
    const auto pManager = LinkedManager(oEnds);
    ASSERT_EQ(pManager->LinkAll(), ERR_NOERROR);
    std::vector<std::weak_ptr<IConnectionModel>> vecConnections;
    for (const tDeleteCase& sCase : g_vecDeleteCases)
    {
        vecConnections.push_back(oEnds.Connection(sCase.strConnection, sCase.nIndex));
        ASSERT_FALSE(vecConnections.back().expired()) << sCase.strConnection;
    }
    ASSERT_EQ(pManager->DeleteAllInvalidModels(), ERR_NOERROR);

    const auto InFile = [&](const std::shared_ptr<IConnectionModel>& pConnection)
    {
        tBool bFound = false;
        const auto Match = [&](std::shared_ptr<IConnectionModel>& pOther)
        {
            bFound = bFound || pOther == pConnection;
            return tResult();
        };
        oEnds.Graph("main")->GetConnections()->ForEach(Match);
        oEnds.StreamingGraph()->GetConnections()->ForEach(Match);
        return bFound;
    };
    for (std::size_t nCase = 0; nCase < g_vecDeleteCases.size(); ++nCase)
    {
        const std::shared_ptr<IConnectionModel> pConnection = vecConnections[nCase].lock();
        EXPECT_EQ(pConnection != nullptr && InFile(pConnection), g_vecDeleteCases[nCase].bKept)
            << g_vecDeleteCases[nCase].strConnection << "#" << g_vecDeleteCases[nCase].nIndex;
    }

    // The valid connection of the shared name is saved and read back.
    ASSERT_EQ(oEnds.m_pGraphs->Save(oEnds.m_strGraphFile), ERR_NOERROR);
    cReferenceEnds oReloaded(ReadFile(oEnds.m_strGraphFile));
    ASSERT_EQ(oReloaded.m_oLoaded, ERR_NOERROR);
    ASSERT_TRUE(oReloaded.Connection("dup"));
    EXPECT_FALSE(oReloaded.Connection("dup", 1));
    EXPECT_EQ(oReloaded.Connection("dup")->GetDestinationConnectorPath()->GetConnector(), "in");
}

TEST(InvalidConnectionDeleterTest, JudgesConnectionsOnlyAndKeepsOneInNoList)
{
    cReferenceEnds oEnds;
    ant::cInvalidConnectionDeleter oDeleter;
    EXPECT_FALSE(oDeleter.Support(oEnds.Filter("A")));
    EXPECT_TRUE(oDeleter.KeepModel(oEnds.Filter("A")));
    EXPECT_TRUE(oDeleter.Support(oEnds.Connection("A.out_B.in")));

    // An unlinked connection in no list cannot be removed: it is kept.
    const std::shared_ptr<cConnectionModel> pLoose = NewOwned<cConnectionModel, cConnectionModelHelper>();
    EXPECT_TRUE(oDeleter.KeepModel(pLoose));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
