// The connection validator over the clean fixture graph with extra
// components; the ends of each connection are set as the connection
// reference creator would set them.
#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_helper.h>

#include <map>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Components and connectors of different kinds are all handed to a connection in this one form.
typedef std::shared_ptr<IConnectableModel> tConnectable;

/// The clean graph "main" with one component of every kind the rules name.
class cConnectionGraph
{
public:
    // The additions come first and Link() after them, so linking works on the complete graph. The
    // components camera, lidar, video and inner come from the fixture; the tests use them by name
    // although they are not added here.
    cConnectionGraph()
    {
        std::shared_ptr<IGraphModel> pMain = m_oGraph.Graph("main");
        std::shared_ptr<IGraphModel> pHelper = m_oGraph.Graph("helper");
        Add(pHelper->GetInputDataPorts(), "hin");
        Add(pHelper->GetInputRunnerPorts(), "hrun");
        Add(pHelper->GetOutputDataPorts(), "hout");
        Add(pHelper->GetOutputInterfacePorts(), "hiface");
        // Index 1 has to be the filter lidar, because the tests look for cycle and srv under that
        // component name.
        auto pLidar = pMain->GetFilters()->Get(1);
        Add(pLidar->GetRunners(), "cycle");
        Add(pLidar->GetBindingServers(), "srv");
        Add(pMain->GetInputDataPorts(), "din");
        Add(pMain->GetInputInterfacePorts(), "iin");
        Add(pMain->GetStreamingInPorts(), "sdata");
        Add(pMain->GetStreamingInterfaceInPorts(), "siface");
        Add(pMain->GetActiveRunners(), "timer");
        Add(pMain->GetBindingProxys(), "proxy");
        // No graph called nowhere is added here, so this subgraph has no graph behind it. The
        // cases with lost expect CONNECTION_INVALID_TO_SUBGRAPH whether it is the source or the
        // target.
        Add(pMain->GetSubgraphs(), "lost")->SetGraph("nowhere");
        m_oGraph.Link();
        m_pMain = pMain;
    }

    /// The component named @p strComponent and its connector @p strConnector.
    std::pair<tConnectable, tConnectable> End(const std::string& strComponent, const std::string& strConnector)
    {
        // Stays null when no component has the name, and both halves of the returned pair are then
        // null. Connect() passes the nulls on, which is how ghost and nobody become unresolved
        // ends.
        std::shared_ptr<IModel> pComponent;
        m_pMain->FindComponent(strComponent, pComponent);
        tConnectable pConnector;
        // Only filters have their connectors looked up. For a stream, a port or a subgraph the
        // second half stays null even if a connector name is given, so with inner.hin the name hin
        // reaches the validator through the connector path alone.
        if (auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pComponent))
        {
            // The lambda is generic because the four lists hold different element types.
            auto fnFind = [&](auto pList)
            {
                pList->ForEach(
                    [&](auto& pOne) -> tResult
                    {
                        if (pOne->GetName() == strConnector)
                        {
                            // The callback does not ask to stop after a hit, so among equal names
                            // the last one wins, in the order input pins, output pins, runners,
                            // binding servers.
                            pConnector = std::dynamic_pointer_cast<IConnectableModel>(pOne);
                        }
                        return ERR_NOERROR;
                    });
            };
            fnFind(pFilter->GetInputPins());
            fnFind(pFilter->GetOutputPins());
            fnFind(pFilter->GetRunners());
            fnFind(pFilter->GetBindingServers());
        }
        return {std::dynamic_pointer_cast<IConnectableModel>(pComponent), pConnector};
    }

    /// A connection "from.pin -> to.pin" with both ends resolved where found.
    std::shared_ptr<IConnectionModel> Connect(const std::string& strSource, const std::string& strSourcePin,
                                              const std::string& strTarget, const std::string& strTargetPin)
    {
        // The connection is created in the list of main and stays there, so it counts when a later
        // connection of the same test uses the same target or the same output pin.
        auto pConnection = m_pMain->GetConnections()->Create()->GetCreateObject();
        // Built from the component names only: two connections from timer to lidar are both called
        // timer_lidar, and PassFindings() merges their findings under that one key.
        pConnection->SetName(strSource + "_" + strTarget);
        pConnection->GetSourceConnectorPath()->SetComponent(strSource);
        pConnection->GetSourceConnectorPath()->SetConnector(strSourcePin);
        pConnection->GetDestinationConnectorPath()->SetComponent(strTarget);
        pConnection->GetDestinationConnectorPath()->SetConnector(strTargetPin);
        // The paths hold the names and the setters below the resolved objects. An end that is not
        // found still has its name in the path, and the message about a missing component quotes
        // that name.
        const auto oSource = End(strSource, strSourcePin);
        const auto oTarget = End(strTarget, strTargetPin);
        pConnection->SetSourceComponent(oSource.first);
        pConnection->SetSourceConnector(oSource.second);
        pConnection->SetTargetComponent(oTarget.first);
        pConnection->SetTargetConnector(oTarget.second);
        return pConnection;
    }

    /// Codes with reject types found for @p pConnection; the connection's own
    /// protocol, emptied first as the cleanup validator does, holds the same.
    std::vector<std::string> Validate(const std::shared_ptr<IConnectionModel>& pConnection)
    {
        // Without this, a second call for the same connection would still find the entries of the
        // first one in its own protocol, and the comparison with the new oProtocol at the end
        // would fail.
        pConnection->SetValidationProtocol(nullptr);
        ant::cConnectionValidator oValidator;
        cValidationProtocolModel oProtocol;
        EXPECT_TRUE(oValidator.Support(*pConnection));
        EXPECT_EQ(oValidator.Validate(*pConnection, oProtocol), ERR_NOERROR);
        std::vector<std::string> vecCodes;
        for (const tEntry& sEntry : Entries(oProtocol))
        {
            // The name of an entry is its code, a blank and the path of the connection. Checking
            // that here leaves only codes and types for the tests to compare.
            EXPECT_EQ(sEntry.strName, sEntry.strCode + " " + PathOf(*pConnection));
            // Code and reject type are joined into one text, so type 1 of CONNECTION_INVALID_PIN
            // becomes "CONNECTION_INVALID_PIN/1" and a changed type fails a test just as a changed
            // code does.
            vecCodes.push_back(sEntry.strCode + "/" + std::to_string(sEntry.nType));
        }
        EXPECT_EQ(OwnEntries(*pConnection), Entries(oProtocol));
        return vecCodes;
    }

    // Keeps the result of loading in m_oLoaded for the tests to check, since the fatal assertions
    // of the test library cannot be used in a constructor.
    cLoadedGraph m_oGraph;
    std::shared_ptr<IGraphModel> m_pMain;
};

} // namespace

// Checks one connection per row: the kinds of its two ends decide which codes are expected, and an
// empty list means that the connection is accepted. From ghost to nobody both ends are unresolved,
// yet only the missing source is expected, so a missing source hides a missing target.
TEST(ConnectionValidatorTest, KindRulesAndScenarios)
{
    struct tCase
    {
        // An empty pin name stands for an end that is connected as a whole, such as a stream or a
        // proxy, or for a filter whose pin name is left out to provoke CONNECTION_INVALID_PIN.
        const char* strSource;
        const char* strSourcePin;
        const char* strTarget;
        const char* strTargetPin;
        std::vector<std::string> vecExpected;
    };
    // The order of the codes is part of the comparison: camera without a pin into video gives the
    // stream rule first and the pin rule second. For subgraph ports the connector name of the
    // source counts as well: video into inner.hin is accepted and video.x is not, while for the
    // runner port inner.hrun it is the other way round.
    const std::vector<tCase> vecCases = {
        {"ghost", "", "nobody", "", {"CONNECTION_MISSING_SOURCE_COMPONENT/2"}},
        {"video", "", "nobody", "", {"CONNECTION_MISSING_TARGET_COMPONENT/2"}},
        {"video", "", "lidar", "in", {}},
        {"camera", "out", "lidar", "in", {"CONNECTION_INVALID_TO_FILTER_PIN/2"}},
        {"camera", "out", "video", "", {}},
        {"camera", "", "video", "", {"CONNECTION_INVALID_TO_SAMPLESTREAM/2", "CONNECTION_INVALID_PIN/1"}},
        {"din", "", "video", "", {}},
        {"camera", "out", "proxy", "", {"CONNECTION_INVALID_TO_BINDINGPROXY/2"}},
        {"video", "", "lidar", "srv", {"CONNECTION_INVALID_TO_FILTER_PIN/2"}},
        {"proxy", "", "lidar", "srv", {}},
        {"camera", "out", "lidar", "cycle", {"CONNECTION_INVALID_TO_FILTER_RUNNER/2"}},
        {"timer", "", "lidar", "cycle", {}},
        {"video", "", "din", "", {}},
        {"camera", "out", "din", "", {"CONNECTION_INVALID_TO_DATA_PORT/2"}},
        {"proxy", "", "iin", "", {}},
        {"video", "", "iin", "", {"CONNECTION_INVALID_TO_INTERFACE_PORT/2"}},
        {"video", "", "sdata", "", {}},
        {"proxy", "", "sdata", "", {"CONNECTION_INVALID_TO_STREAMING_PORT/2"}},
        {"sdata", "", "siface", "", {"CONNECTION_INVALID_TO_STREAMING_PORT/2"}},
        {"camera", "out", "timer", "", {}},
        {"lidar", "in", "camera", "", {"CONNECTION_INVALID_PIN/1"}},
        // subgraph ports
        {"video", "", "inner", "hin", {}},
        {"video", "x", "inner", "hin", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"video", "x", "inner", "hrun", {}},
        {"video", "", "inner", "hrun", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"timer", "", "inner", "hrun", {}},
        {"sdata", "", "inner", "hin", {}},
        {"siface", "", "inner", "hin", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"video", "", "inner", "nothing", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"inner", "hout", "video", "", {}},
        {"inner", "hout", "sdata", "", {}},
        {"inner", "hout", "siface", "", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"inner", "hiface", "proxy", "", {}},
        {"inner", "hiface", "video", "", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"inner", "hout", "din", "", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"video", "", "lost", "hin", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}},
        {"lost", "hout", "video", "", {"CONNECTION_INVALID_TO_SUBGRAPH/2"}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strSource) + "." + sCase.strSourcePin + " -> " + sCase.strTarget + "." +
                     sCase.strTargetPin);
        // Each row needs a graph of its own, because connections stay in the list. Otherwise
        // camera.out into lidar.in would share its target with the earlier video into lidar.in,
        // and CONNECTION_INVALID_MULTIPLE_SOURCES would come up.
        cConnectionGraph oGraph;
        // A failure here leaves the whole test and not just this row.
        ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
        auto pConnection = oGraph.Connect(sCase.strSource, sCase.strSourcePin, sCase.strTarget, sCase.strTargetPin);
        EXPECT_EQ(oGraph.Validate(pConnection), sCase.vecExpected);
    }
}

// Both connections are validated into one protocol, so the entries stand in the order of the
// calls: one for the missing component, then two for the filter without a pin name.
TEST(ConnectionValidatorTest, TextsOfTheFindings)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    cValidationProtocolModel oProtocol;
    ant::cConnectionValidator oValidator;
    auto pMissing = oGraph.Connect("ghost", "p", "lidar", "in");
    auto pPin = oGraph.Connect("camera", "", "video", "");
    EXPECT_EQ(oValidator.Validate(*pMissing, oProtocol), ERR_NOERROR);
    EXPECT_EQ(oValidator.Validate(*pPin, oProtocol), ERR_NOERROR);
    const std::vector<tEntry> vecEntries = Entries(oProtocol);
    // Ends the test before the indexed reads below if the number of entries is not the expected
    // one.
    ASSERT_EQ(vecEntries.size(), 3u);
    EXPECT_EQ(vecEntries[0].strDescription, "Can not find component 'ghost' for connection 'ghost_lidar'.");
    EXPECT_EQ(vecEntries[1].strDescription, "Sample Streams can only be connected with a Filter pin or Data Port.");
    // The source pin name is empty, hence the two quotes with nothing between them.
    EXPECT_EQ(vecEntries[2].strDescription, "Source/target pin name '' is invalid or not unique.\n"
                                            "Allowed characters are:\nletters (A-Za-z)\ndigits (0-9)\nblanks ( )\n"
                                            "underscore signs (_)");
}

// Deactivation silences the rules about kinds but not the search for the ends: a filter pin wired
// to a filter pin gives no finding, while a source that does not exist is still reported.
TEST(ConnectionValidatorTest, DeactivatedConnectionsAreSkipped)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    auto pWrong = oGraph.Connect("camera", "out", "lidar", "in");
    pWrong->SetDeactivated(true);
    EXPECT_EQ(oGraph.Validate(pWrong), std::vector<std::string>());
    auto pMissing = oGraph.Connect("ghost", "", "lidar", "in");
    pMissing->SetDeactivated(true);
    EXPECT_EQ(oGraph.Validate(pMissing), std::vector<std::string>{"CONNECTION_MISSING_SOURCE_COMPONENT/2"});
}

// Here the source exists and only the target is missing. The single expected code shows that the
// target is looked for before deactivation is considered.
TEST(ConnectionValidatorTest, DeactivatedConnectionWithOnlyItsTargetUnresolved)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    // Into a second connection's target too, from a filter without pin name:
    // none of the later checks runs.
    oGraph.Connect("din", "", "nobody", "in");
    auto pConnection = oGraph.Connect("camera", "", "nobody", "in");
    pConnection->SetDeactivated(true);
    // These two make sure that the set-up is the intended one. If camera were unresolved too, the
    // finding would be about the source and the test would say nothing about the target.
    ASSERT_TRUE(pConnection->GetSourceComponent());
    ASSERT_FALSE(pConnection->GetTargetComponent());
    EXPECT_EQ(oGraph.Validate(pConnection), std::vector<std::string>{"CONNECTION_MISSING_TARGET_COMPONENT/2"});
    // The helper returns codes and types only, so a direct call supplies the whole entry with its
    // name and description for the comparison.
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(ant::cConnectionValidator().Validate(*pConnection, oProtocol), ERR_NOERROR);
    EXPECT_EQ(Entries(oProtocol),
              (std::vector<tEntry>{{"CONNECTION_MISSING_TARGET_COMPONENT", 2,
                                    "CONNECTION_MISSING_TARGET_COMPONENT " + PathOf(*pConnection),
                                    "Can not find component 'nobody' for connection 'camera_nobody'."}}));
}

// A target with two active sources is reported on each of the connections that use it, and so is
// an output pin with two active connections.
TEST(ConnectionValidatorTest, SharedTargetsAndSources)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    auto pFirst = oGraph.Connect("video", "", "lidar", "in");
    auto pSecond = oGraph.Connect("din", "", "lidar", "in");
    const std::vector<std::string> vecMultiple = {"CONNECTION_INVALID_MULTIPLE_SOURCES/2"};
    EXPECT_EQ(oGraph.Validate(pFirst), vecMultiple);
    EXPECT_EQ(oGraph.Validate(pSecond), vecMultiple);
    // A deactivated connection does not count as a source, so pFirst is left as the only one into
    // lidar.in and becomes valid although it was not changed itself.
    pSecond->SetDeactivated(true);
    EXPECT_EQ(oGraph.Validate(pFirst), std::vector<std::string>());

    // Neither connection breaks a rule about kinds, so the shared output pin camera.out is the one
    // thing left to report.
    auto pOut1 = oGraph.Connect("camera", "out", "video", "");
    auto pOut2 = oGraph.Connect("camera", "out", "sdata", "");
    const std::vector<std::string> vecDouble = {"CONNECTION_INVALID_DOUBLE_SOURCE_PIN/2"};
    EXPECT_EQ(oGraph.Validate(pOut1), vecDouble);
    EXPECT_EQ(oGraph.Validate(pOut2), vecDouble);
    // Only pOut1 is validated into this protocol, hence one entry, although the shared pin
    // concerns both connections.
    cValidationProtocolModel oProtocol;
    ant::cConnectionValidator().Validate(*pOut1, oProtocol);
    ASSERT_EQ(Entries(oProtocol).size(), 1u);
    EXPECT_EQ(Entries(oProtocol)[0].strDescription, "The output pin 'camera.out' can not have multiple connections.");
}

// Validate() is called here although Support() has refused the graph: it must then return
// ERR_NOERROR and leave the protocol empty.
TEST(ConnectionValidatorTest, OtherModelsAreNotChecked)
{
    cConnectionGraph oGraph;
    ant::cConnectionValidator oValidator;
    cValidationProtocolModel oProtocol;
    EXPECT_FALSE(oValidator.Support(*oGraph.m_pMain));
    EXPECT_EQ(oValidator.Validate(*oGraph.m_pMain, oProtocol), ERR_NOERROR);
    EXPECT_EQ(oProtocol.GetValidationElements()->Count(), 0u);
    EXPECT_EQ(oValidator.GetName(), "ConnectionValidator");
}

namespace
{

/// A filter description with one runner description "cycle" and its hint,
/// and an active-runner description, set directly on the components.
struct tRunnerDescriptions
{
    // Builds the models on the data objects and puts the pin set into the filter description. The
    // hint is not passed on yet, because a test sets its flags first and then calls AttachHint().
    tRunnerDescriptions()
        : oFilterData(cGraphObjectDescriptionModelHelper::CreateEmptyDataObject()),
          oPinSetData(cPinSetDescriptionModelHelper::CreateEmptyDataObject()),
          oHintData(cTriggerHintModelHelper::CreateEmptyDataObject()),
          oActiveData(cActiverunnerDescriptionModelHelper::CreateEmptyDataObject()),
          pFilter(std::make_shared<cGraphObjectDescriptionModel>(&oFilterData)),
          pPinSet(std::make_shared<cPinSetDescriptionModel>(&oPinSetData)),
          pHint(std::make_shared<cTriggerHintModel>(&oHintData)),
          pActive(std::make_shared<cActiverunnerDescriptionModel>(&oActiveData))
    {
        pFilter->SetPinSetDescription(pPinSet);
        auto pRunner = pPinSet->GetRunnerDescriptions()->Create()->GetCreateObject();
        // Has to equal the name of the runner on lidar. The test links the description to the
        // filter and not to the runner, so this name is what leads from the runner to its trigger
        // hint.
        pRunner->SetName("cycle");
    }

    /// Hands the hint, as set up by now, to the runner description.
    tVoid AttachHint() { pPinSet->GetRunnerDescriptions()->Get(0)->SetTriggerHint(pHint); }

    // The data objects are declared before the models because members are initialised in the order
    // of declaration and the models are given these addresses. On destruction the pointers to the
    // models are released first and the data goes last.
    vexo::xsd::plugindescription::Graph_object_description oFilterData;
    vexo::xsd::plugindescription::Pin_set_description oPinSetData;
    vexo::xsd::plugindescription::Trigger_hint oHintData;
    vexo::xsd::plugindescription::Activerunner_description oActiveData;
    std::shared_ptr<IGraphObjectDescriptionModel> pFilter;
    std::shared_ptr<IPinSetDescriptionModel> pPinSet;
    std::shared_ptr<ITriggerHintModel> pHint;
    // Belongs on the active runner and not on the filter, so a test can leave out either side.
    std::shared_ptr<IActiverunnerDescriptionModel> pActive;
};

} // namespace

// The trigger flags come from the description of the filter and the category from that of the
// active runner. Without a filter description no warning is expected, even with all three flags
// set.
TEST(ConnectionValidatorTest, RunnerWarningsByCategory)
{
    const std::string strData = "ACTIVE_RUNNER_CONNECTED_TO_DATA_TRIGGERED_RUNNER/3";
    const std::string strThread = "ACTIVE_TIMER_RUNNER_CONNECTED_TO_THREAD_TRIGGERED_RUNNER/3";
    const std::string strTimer = "ACTIVE_THREAD_RUNNER_CONNECTED_TO_TIMER_TRIGGERED_RUNNER/3";
    struct tCase
    {
        const char* strCase;
        tBool bDescribed;
        tBool bActiveDescribed;
        // In the rows below 1 is used for a timer runner and 6 for a thread runner; 2 is neither
        // of them.
        tInt32 nCategory;
        tBool bData, bThread, bTimer;
        std::vector<std::string> vecExpected;
    };
    // A thread trigger is reported for categories 1 and 2 but not for 6, and a timer trigger for 6
    // and 2 but not for 1. Category 2 with all flags therefore gives three findings. The data
    // warning does not need the category, so it is the one that remains when the active runner has
    // no description.
    const std::vector<tCase> vecCases = {
        {"no filter description", false, true, 1, true, true, true, {}},
        {"timer runner, thread triggered", true, true, 1, false, true, false, {strThread}},
        {"thread runner, thread triggered", true, true, 6, false, true, false, {}},
        {"thread runner, timer triggered", true, true, 6, false, false, true, {strTimer}},
        {"timer runner, timer triggered", true, true, 1, false, false, true, {}},
        {"other category, all triggers", true, true, 2, true, true, true, {strData, strThread, strTimer}},
        {"no active-runner description", true, false, 1, true, true, true, {strData}},
        {"no trigger", true, true, 1, false, false, false, {}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cConnectionGraph oGraph;
        ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
        // Lives until the end of the row, because the descriptions must still exist when the
        // connection is validated.
        tRunnerDescriptions oDescriptions;
        oDescriptions.pHint->SetDataTriggered(sCase.bData);
        oDescriptions.pHint->SetThreadTriggered(sCase.bThread);
        oDescriptions.pHint->SetTimerTriggered(sCase.bTimer);
        oDescriptions.pActive->SetCategory(sCase.nCategory);
        oDescriptions.AttachHint();
        // Index 1 has to be lidar and index 0 of the active runners has to be timer, the two
        // components that the connection below names. On other components the descriptions would
        // have no effect on the result.
        auto pLidar = oGraph.m_pMain->GetFilters()->Get(1);
        auto pTimer = oGraph.m_pMain->GetActiveRunners()->Get(0);
        if (sCase.bDescribed)
        {
            pLidar->SetFilterDescription(oDescriptions.pFilter);
        }
        if (sCase.bActiveDescribed)
        {
            pTimer->SetActiverunnerDescription(oDescriptions.pActive);
        }
        auto pConnection = oGraph.Connect("timer", "", "lidar", "cycle");
        EXPECT_EQ(oGraph.Validate(pConnection), sCase.vecExpected);
        // Only the row with category 2 gets here. Its second entry is the thread warning, and the
        // text names the active runner, the runner and the filter.
        if (sCase.vecExpected.size() == 3u)
        {
            cValidationProtocolModel oProtocol;
            ant::cConnectionValidator().Validate(*pConnection, oProtocol);
            EXPECT_EQ(Entries(oProtocol)[1].strDescription,
                      "The Active Timer Runner 'timer' is connected to the thread triggered runner 'cycle' of "
                      "'lidar'.\nThis connection is valid but unintentional in most cases.");
        }
    }
}

// Works on the streaming session, with a source and a sink that have one added pin each. The
// helper class does not fit here, because its lookup searches main and finds connectors of filters
// only.
TEST(ConnectionValidatorTest, StreamingServicePins)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    auto pStreaming = oGraph.Streaming();
    auto pSource = Add(pStreaming->GetStreamingSources(), "src");
    auto pOut = Add(pSource->GetOutputPins(), "out");
    auto pSink = Add(pStreaming->GetStreamingSinks(), "rec");
    auto pIn = Add(pSink->GetInputPins(), "in");
    auto pVideo = pStreaming->GetSampleStreams()->Get(0);
    // The caller passes the resolved ends, since nothing is looked up here. A null pin stands for
    // a component without a connector, and the name in the path is then left empty.
    auto fnConnect = [&](const tConnectable& pFrom, const tConnectable& pFromPin, const std::string& strFrom,
                         const tConnectable& pTo, const tConnectable& pToPin, const std::string& strTo)
    {
        auto pConnection = pStreaming->GetConnections()->Create()->GetCreateObject();
        pConnection->SetName(strFrom + "_" + strTo);
        pConnection->GetSourceConnectorPath()->SetComponent(strFrom);
        // The fixed names are those of the pins made above, out on src and in on rec, so the path
        // and the resolved pin agree.
        pConnection->GetSourceConnectorPath()->SetConnector(pFromPin ? "out" : "");
        pConnection->GetDestinationConnectorPath()->SetComponent(strTo);
        pConnection->GetDestinationConnectorPath()->SetConnector(pToPin ? "in" : "");
        pConnection->SetSourceComponent(pFrom);
        pConnection->SetSourceConnector(pFromPin);
        pConnection->SetTargetComponent(pTo);
        pConnection->SetTargetConnector(pToPin);
        return pConnection;
    };
    // Gives codes without reject types, unlike the helper of the graph class, and uses a new
    // protocol for each call so that findings do not add up.
    auto fnCodes = [](const std::shared_ptr<IConnectionModel>& pConnection)
    {
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(ant::cConnectionValidator().Validate(*pConnection, oProtocol), ERR_NOERROR);
        std::vector<std::string> vecCodes;
        for (const tEntry& sEntry : Entries(oProtocol))
        {
            vecCodes.push_back(sEntry.strCode);
        }
        return vecCodes;
    };
    // A source pin into a stream is accepted, and so is a stream into a sink pin below. This
    // connection stays active and counts again in the last case.
    auto pToStream = fnConnect(pSource, pOut, "src", pVideo, nullptr, "video");
    EXPECT_EQ(fnCodes(pToStream), std::vector<std::string>());
    auto pFromStream = fnConnect(pVideo, nullptr, "video", pSink, pIn, "rec");
    EXPECT_EQ(fnCodes(pFromStream), std::vector<std::string>());
    // Keeps rec.in from becoming a shared target of the next connection. The connection from
    // src.out to video is still active, so src.out then has two uses and the second code below is
    // expected.
    pFromStream->SetDeactivated(true);
    auto pServiceToService = fnConnect(pSource, pOut, "src", pSink, pIn, "rec");
    // The rule about kinds does not end the validation here: the shared source pin is reported as
    // well, after it.
    const std::vector<std::string> vecBoth = {"CONNECTION_INVALID_TO_STREAMING_SERVICE_PIN",
                                              "CONNECTION_INVALID_DOUBLE_SOURCE_PIN"};
    EXPECT_EQ(fnCodes(pServiceToService), vecBoth);
}

namespace
{

/// Codes with reject types in the own protocols of the connections of
/// "main" after one pass of the validation manager over the graph file
/// (cleanup and connection validator), by connection name.
std::map<std::string, std::vector<std::string>> PassFindings(cConnectionGraph& oGraph)
{
    // The manager belongs to the graph and is used again by the next call, so the validators are
    // added once only. Adding them on each call would repeat their findings in later passes.
    validation::cValidationManager& oManager = *oGraph.m_oGraph.m_oManager.m_pManager;
    if (oManager.GetValidators().empty())
    {
        // Added before the connection validator, so that findings of the previous pass are removed
        // before new ones are written. Without the cleanup they would pile up from pass to pass.
        oManager.Add(std::make_shared<validation::cCleanupValidator>());
        oManager.Add(std::make_shared<ant::cConnectionValidator>());
    }
    // Needed for the call but not read afterwards. The findings are taken from the protocols of
    // the connections, where each one can be assigned to its connection.
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oManager.ValidateRecursive(*oGraph.m_oGraph.File(), oProtocol), ERR_NOERROR);
    std::map<std::string, std::vector<std::string>> mapFindings;
    oGraph.m_pMain->GetConnections()->ForEach(
        [&](std::shared_ptr<IConnectionModel>& pConnection) -> tResult
        {
            // Access by key creates the entry, so a connection without findings appears with an
            // empty list and a removed one does not appear at all. Connections of the same name
            // share one list.
            std::vector<std::string>& vecCodes = mapFindings[pConnection->GetName()];
            for (const tEntry& sEntry : OwnEntries(*pConnection))
            {
                vecCodes.push_back(sEntry.strCode + "/" + std::to_string(sEntry.nType));
            }
            return ERR_NOERROR;
        });
    return mapFindings;
}

} // namespace

// Runs several passes with one manager and changes the graph between them. Each comparison covers
// all connections, so a result carried over from an earlier pass would show up, also on a
// connection that was not changed itself.
TEST(ConnectionValidatorTest, EachPassSeesTheGraphAsItIsThen)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    const std::vector<std::string> vecMultiple = {"CONNECTION_INVALID_MULTIPLE_SOURCES/2"};
    const std::vector<std::string> vecDouble = {"CONNECTION_INVALID_DOUBLE_SOURCE_PIN/2"};
    const std::vector<std::string> vecNone;
    auto pFirst = oGraph.Connect("video", "", "lidar", "in");
    auto pSecond = oGraph.Connect("din", "", "lidar", "in");
    typedef std::map<std::string, std::vector<std::string>> tFindings;
    // As long as lidar.in is shared, din_lidar has only the code for the shared target. The rule
    // about a data port into a filter pin shows up in the next pass, when the target is no longer
    // shared.
    EXPECT_EQ(PassFindings(oGraph), (tFindings{{"video_lidar", vecMultiple}, {"din_lidar", vecMultiple}}));

    // Renamed between two passes: the next pass finds no shared target, and
    // the data port into a filter pin is reported.
    pSecond->GetDestinationConnectorPath()->SetComponent("camera");
    // Path and component are changed together, while the name and the resolved connector stay as
    // they were. The finding is therefore still listed under din_lidar.
    pSecond->SetTargetComponent(oGraph.End("camera", "").first);
    EXPECT_EQ(PassFindings(oGraph),
              (tFindings{{"video_lidar", vecNone}, {"din_lidar", {"CONNECTION_INVALID_TO_FILTER_PIN/2"}}}));

    // Renamed back onto the shared target, then removed.
    pSecond->GetDestinationConnectorPath()->SetComponent("lidar");
    // The connector was not touched by the first change, so path and component are enough to
    // restore the shared target.
    pSecond->SetTargetComponent(oGraph.End("lidar", "in").first);
    EXPECT_EQ(PassFindings(oGraph), (tFindings{{"video_lidar", vecMultiple}, {"din_lidar", vecMultiple}}));
    std::shared_ptr<IConnectionModel> pRemoved = pSecond;
    // The object lives on through pSecond and pRemoved, but it is no longer in the list. The next
    // pass must neither list it nor count it as a source of lidar.in.
    ASSERT_TRUE(oGraph.m_pMain->GetConnections()->Remove(pRemoved));
    EXPECT_EQ(PassFindings(oGraph), (tFindings{{"video_lidar", vecNone}}));

    // A second output of one pin added between passes, then deactivated.
    auto pOut1 = oGraph.Connect("camera", "out", "video", "");
    EXPECT_EQ(PassFindings(oGraph), (tFindings{{"video_lidar", vecNone}, {"camera_video", vecNone}}));
    auto pOut2 = oGraph.Connect("camera", "out", "sdata", "");
    EXPECT_EQ(PassFindings(oGraph),
              (tFindings{{"video_lidar", vecNone}, {"camera_video", vecDouble}, {"camera_sdata", vecDouble}}));
    // Clears both findings at once: pOut2 is skipped as deactivated, and for camera_video it no
    // longer counts as a second use of camera.out.
    pOut2->SetDeactivated(true);
    EXPECT_EQ(PassFindings(oGraph),
              (tFindings{{"video_lidar", vecNone}, {"camera_video", vecNone}, {"camera_sdata", vecNone}}));
}

// Compares one pass over the whole graph with a separate call for each connection. Whatever a pass
// keeps between connections must not change the findings.
TEST(ConnectionValidatorTest, APassFindsWhatSingleCallsFind)
{
    cConnectionGraph oGraph;
    ASSERT_EQ(oGraph.m_oGraph.m_oLoaded, ERR_NOERROR);
    // Shared targets and sources, deactivated ones among them, and a
    // connection without its source path.
    oGraph.Connect("video", "", "lidar", "in");
    oGraph.Connect("din", "", "lidar", "in");
    // Has the same name as the first connection, so the findings of both go into the list
    // video_lidar. Being deactivated, it must add nothing to that list.
    oGraph.Connect("video", "", "lidar", "in")->SetDeactivated(true);
    oGraph.Connect("camera", "out", "video", "");
    oGraph.Connect("camera", "out", "sdata", "");
    oGraph.Connect("camera", "out", "din", "")->SetDeactivated(true);
    oGraph.Connect("proxy", "", "lidar", "srv");
    oGraph.Connect("timer", "", "lidar", "cycle");
    // Same ends and same name as the line before: the findings of both are appended to one list,
    // in the pass and in the single calls alike.
    oGraph.Connect("timer", "", "lidar", "cycle");
    oGraph.Connect("ghost", "", "lidar", "in");
    auto pPathless = oGraph.Connect("video", "", "inner", "hin");
    // The source component stays set and only the path is gone, so both ways of validating have to
    // get along with a null path.
    pPathless->SetSourceConnectorPath(nullptr);
    // Taken before the single calls, because each of them empties the own protocol of its
    // connection, from which the pass findings are read.
    const auto mapPass = PassFindings(oGraph);
    std::map<std::string, std::vector<std::string>> mapSingle;
    oGraph.m_pMain->GetConnections()->ForEach(
        [&](std::shared_ptr<IConnectionModel>& pConnection) -> tResult
        {
            const std::vector<std::string> vecCodes = oGraph.Validate(pConnection);
            std::vector<std::string>& vecAll = mapSingle[pConnection->GetName()];
            // Appends as PassFindings() does. Assigning would let the second of two connections
            // with the same name replace the findings of the first.
            vecAll.insert(vecAll.end(), vecCodes.begin(), vecCodes.end());
            return ERR_NOERROR;
        });
    EXPECT_EQ(mapPass, mapSingle);
    // Equal maps alone could both lack the findings, so one known result is checked too: din
    // shares lidar.in with the active connection from video.
    EXPECT_EQ(mapPass.at("din_lidar"), std::vector<std::string>{"CONNECTION_INVALID_MULTIPLE_SOURCES/2"});
}
