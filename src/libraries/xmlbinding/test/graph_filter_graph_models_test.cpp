// The element models inside a filter graph beyond the common pattern: the
// JSON text of ports and streaming services (what their list tells), the
// connection with its paths and ends, the sample stream with its trace.
#include <gtest/gtest.h>

#include "config_test_support.h"
#include "element_model_test_support.h"
#include "graph_test_support.h"
#include "model_fakes.h"

#include <vexomodel.h>

#include <nlohmann/json.hpp>

#include <functional>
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

namespace xsdgraph = vexo::xsd::graph;

/// The keys of @p strText's object under @p strMetaType, as printed.
std::vector<std::string> KeysOf(const std::string& strText, const std::string& strMetaType)
{
    // nlohmann::json keeps the members of an object in a sorted map, so the keys come back in byte
    // order, whatever their order in the text. A missing meta type makes at() throw, which fails
    // the calling test.
    const nlohmann::json oDocument = nlohmann::json::parse(strText);
    std::vector<std::string> vecKeys;
    for (const auto& oMember : oDocument.at(strMetaType).items())
    {
        vecKeys.push_back(oMember.key());
    }
    return vecKeys;
}

// The list getters hand out interfaces that need not expose Serialize, hence the cast across to
// ISerializableModel. Casting to a reference throws std::bad_cast for a model that cannot be
// serialized, so no null check is needed.
std::string SerializeOf(IModel& oModel)
{
    return dynamic_cast<ISerializableModel&>(oModel).Serialize({});
}

/// A filter graph over its own new element.
class GraphModelFixture : public ::testing::Test
{
protected:
    GraphModelFixture()
        : m_oGraph(cGraphModelHelper::CreateEmptyDataObject()),
          m_pGraph(std::make_shared<cGraphModel>(&m_oGraph))
    {
    }

    // The model is built over the address of this element, so the element has to be declared
    // first: members are constructed in this order and destroyed in reverse, which lets the
    // fixture drop its model before the element goes.
    xsdgraph::Graph m_oGraph;
    std::shared_ptr<cGraphModel> m_pGraph;
};

template <typename I>
std::function<std::shared_ptr<IModel>(IGraphModel&)>
NewIn(std::shared_ptr<ant::IEventObjectList<I>> (IGraphModel::*fnList)() const)
{
    return [fnList](IGraphModel& oGraph) -> std::shared_ptr<IModel>
    { return (oGraph.*fnList)()->Create()->GetCreateObject(); };
}

// Creates one port through each of the ten port lists and reads the direction back from the JSON.
// The ports are never told their direction, so it can only come from the list that became their
// parent.
TEST_F(GraphModelFixture, EachPortListGivesItsDirectionAndPortType)
{
    struct tCase
    {
        const char* strList;
        std::function<std::shared_ptr<IModel>(IGraphModel&)> fnNew;
        const char* strMetaType;
        const char* strDirection;
        const char* strPortType; // null: no "PortType"
    };
    // Data, interface and runner ports carry no port type. The four streaming lists share one meta
    // type and are told apart by two values, so streaming_interface_out_ports has to give "output"
    // together with "interface".
    const std::vector<tCase> vecCases{
        {"input_data_ports", NewIn(&IGraphModel::GetInputDataPorts), "data_port", "input", nullptr},
        {"output_data_ports", NewIn(&IGraphModel::GetOutputDataPorts), "data_port", "output",
         nullptr},
        {"input_interface_ports", NewIn(&IGraphModel::GetInputInterfacePorts), "interface_port",
         "input", nullptr},
        {"output_interface_ports", NewIn(&IGraphModel::GetOutputInterfacePorts), "interface_port",
         "output", nullptr},
        {"input_runner_ports", NewIn(&IGraphModel::GetInputRunnerPorts), "runner_port", "input",
         nullptr},
        {"output_runner_ports", NewIn(&IGraphModel::GetOutputRunnerPorts), "runner_port", "output",
         nullptr},
        {"streaming_in_ports", NewIn(&IGraphModel::GetStreamingInPorts), "streaming_port", "input",
         "data"},
        {"streaming_out_ports", NewIn(&IGraphModel::GetStreamingOutPorts), "streaming_port",
         "output", "data"},
        {"streaming_interface_in_ports", NewIn(&IGraphModel::GetStreamingInterfaceInPorts),
         "streaming_port", "input", "interface"},
        {"streaming_interface_out_ports", NewIn(&IGraphModel::GetStreamingInterfaceOutPorts),
         "streaming_port", "output", "interface"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strList);
        // The rows share one graph, but each adds to a list of its own, so no row sees the port of
        // another.
        const std::shared_ptr<IModel> pPort = sCase.fnNew(*m_pGraph);
        EXPECT_EQ(pPort->GetParent()->GetObjectName(), sCase.strList);
        const std::string strText = SerializeOf(*pPort);
        const nlohmann::json oBody = nlohmann::json::parse(strText).at(sCase.strMetaType);
        EXPECT_EQ(oBody.at("Direction"), sCase.strDirection);
        EXPECT_EQ(oBody.at("MetaType"), sCase.strMetaType);
        EXPECT_EQ(oBody.at("Name"), "");
        // The expected keys are a prefix of the sorted key list. A streaming port extends it
        // below, while other port types must not have the extra key at all.
        std::vector<std::string> vecKeys{"Direction", "MetaType", "Name"};
        if (sCase.strPortType != nullptr)
        {
            EXPECT_EQ(oBody.at("PortType"), sCase.strPortType);
            // "PortType" comes before "Portname" because the order goes by bytes: the two first
            // differ at the fifth character, and upper-case T sorts before lower-case n.
            vecKeys = {"Direction", "MetaType", "Name", "PortType", "Portname"};
        }
        else
        {
            EXPECT_EQ(oBody.count("PortType"), 0u);
        }
        // sorted keys: the upper-case ones before the children
        const std::vector<std::string> vecAll = KeysOf(strText, sCase.strMetaType);
        // Only the leading keys are compared, so the child entries that follow them may vary
        // between the port types.
        EXPECT_EQ(std::vector<std::string>(vecAll.begin(), vecAll.begin() + vecKeys.size()),
                  vecKeys);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with". This pins the layout that parsing would hide: four spaces per level
        // and Direction as the first member.
        EXPECT_EQ(strText.rfind("{\n    \"" + std::string(sCase.strMetaType) +
                                    "\": {\n        \"Direction\": ",
                                0),
                  0u)
            << strText;
    }
}

/// The rule is a substring test on the list's name; no parent reads as an
/// empty name.
TEST(GraphPortJsonTest, DirectionFollowsTheListNameOnly)
{
    struct tCase
    {
        const char* strParent;
        const char* strPortDirection;
        const char* strStreamingDirection;
        const char* strPortType;
    };
    // The rows separate the two port classes. "interface" contains "in" but not "input": the data
    // port gives output for it, the streaming port input. With no parent at all the data port
    // again falls back to output and the streaming port to input, with port type "data".
    const std::vector<tCase> vecCases{
        {"myinputlist", "input", "input", "data"},
        {"layout", "output", "output", "data"},
        {"interface", "output", "input", "interface"},
        {"", "output", "input", "data"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strParent);
        cFakeModel<IModel> oParent(sCase.strParent);
        // The empty name stands for a missing parent: the model then gets a null pointer instead
        // of a fake with an empty name.
        IModel* pParent = *sCase.strParent != '\0' ? &oParent : nullptr;
        xsdgraph::Data_port oPort = cDataPortModelHelper::CreateEmptyDataObject();
        cDataPortModel oPortModel(&oPort, pParent);
        EXPECT_EQ(nlohmann::json::parse(oPortModel.Serialize({})).at("data_port").at("Direction"),
                  sCase.strPortDirection);
        // The streaming port is checked under the same parent as the data port, so a difference
        // between the two results comes from the port class and not from the setup.
        xsdgraph::Streaming_port oStreaming = cStreamingPortModelHelper::CreateEmptyDataObject();
        cStreamingPortModel oStreamingModel(&oStreaming, pParent);
        const nlohmann::json oBody =
            nlohmann::json::parse(oStreamingModel.Serialize({})).at("streaming_port");
        EXPECT_EQ(oBody.at("Direction"), sCase.strStreamingDirection);
        EXPECT_EQ(oBody.at("PortType"), sCase.strPortType);
    }
}

TEST_F(GraphModelFixture, PortTextIsRawUtf8AndInvalidTextThrows)
{
    const auto pPort = m_pGraph->GetStreamingInPorts()->Create()->GetCreateObject();
    EXPECT_EQ(pPort->GetObjectName(), "Unnamed_StreamingPort");
    // The literal is split because a hex escape takes in every hex digit that follows. Unsplit,
    // the letter e would become part of the last escape instead of a character of its own.
    pPort->SetName("Gr\xC3\xBC\xC3\x9F"
                   "e");
    pPort->SetPortname("p");
    vexo_util::cVariant oValue;
    // Property 1 of a streaming port is its port name, so the value set through the typed setter
    // has to show up here as well.
    ASSERT_EQ(pPort->GetProperty(1, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "p");
    const std::string strText = SerializeOf(*pPort);
    EXPECT_NE(strText.find("\"Name\": \"Gr\xC3\xBC\xC3\x9F"
                           "e\""),
              std::string::npos)
        << strText;

    // the graph's export holds the port's object in the list's array
    const nlohmann::json oGraph = nlohmann::json::parse(m_pGraph->Serialize({})).at("graph");
    // This refers into oGraph, which is a copy of the "graph" member. The document parsed in the
    // line above is a temporary and is gone by now.
    const nlohmann::json& oPorts = oGraph.at("streaming_in_ports");
    ASSERT_EQ(oPorts.size(), 1u);
    EXPECT_EQ(oPorts[0].at("Direction"), "input");
    EXPECT_EQ(oPorts[0].at("PortType"), "data");

    // The byte 0xFF cannot occur in UTF-8, so the name can be stored but not written as JSON.
    pPort->SetName("bad\xFF");
    // A try block is used instead of EXPECT_THROW because the thrown tResult is inspected for both
    // its code and its description. If Serialize returns normally, ADD_FAILURE reports it.
    try
    {
        SerializeOf(*pPort);
        ADD_FAILURE() << "no result thrown";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult.GetErrorCode().value, tResult(ERR_UNEXPECTED).GetErrorCode().value);
        EXPECT_STREQ(oResult.GetDescription(), "Something terrible happened!");
    }
}

/// Records what the models built below it register.
class cRecordingRepository final : public ant::cBaseModelRepository
{
public:
    // Saving, loading and creating are not needed by the test below, so they answer with an error
    // or null. Registration is the only call that does real work here.
    tResult SaveModel(std::ofstream&) override { return ERR_NOT_SUPPORTED; }
    tResult LoadModel(const std::string&, std::shared_ptr<IModel>&) override
    {
        return ERR_NOT_SUPPORTED;
    }
    std::shared_ptr<IModel> CreateEmptyModel() override { return nullptr; }
    tResult RegisterModel(std::shared_ptr<IModel> pModel) override
    {
        m_vecRegistered.push_back(pModel->GetMetaType());
        // The call is passed on to the base class after recording, so the models are still
        // registered as they would be without the recorder.
        return cBaseModelRepository::RegisterModel(pModel);
    }

    // Meta types in the order of registration; a type that registers twice appears twice.
    std::vector<std::string> m_vecRegistered;
};

TEST(GraphConnectionModelTest, NewConnectionDefaultsAndItsPathsRegister)
{
    const auto pRepository = std::make_shared<cRecordingRepository>();
    xsdgraph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
    const auto pGraph = std::make_shared<cGraphModel>(&oGraph, nullptr, pRepository);
    // Building the graph model may already have registered models. Clearing here leaves just what
    // creating the connection adds.
    pRepository->m_vecRegistered.clear();

    const std::shared_ptr<IConnectionModel> pConnection =
        pGraph->GetConnections()->Create()->GetCreateObject();
    // Both paths register before the connection that holds them, so whoever handles the
    // connection's registration can expect its paths to be known already.
    EXPECT_EQ(pRepository->m_vecRegistered,
              (std::vector<std::string>{"connector_path", "connector_path", "connection"}));
    // The object name falls back to a placeholder when the name is empty, while GetName gives the
    // stored text unchanged.
    EXPECT_EQ(pConnection->GetObjectName(), "Unnamed_Connection");
    EXPECT_EQ(pConnection->GetName(), "");
    EXPECT_EQ(pConnection->GetPriority(), 0);
    EXPECT_FALSE(pConnection->GetDeactivated());
    EXPECT_FALSE(pConnection->GetSync());
    const xsdgraph::Connection& oElement = oGraph.getConnections().getConnection()[0];
    // The getters above returned false without creating the optional fields. Reading a default
    // must not change the element, or it would turn up in the next save.
    EXPECT_FALSE(oElement.getSync().present());
    EXPECT_FALSE(oElement.getDeactivated().present());
    for (const auto& pPath :
         {pConnection->GetSourceConnectorPath(), pConnection->GetDestinationConnectorPath()})
    {
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(pPath->GetObjectName(), "Unnamed_ConnectorPath");
        EXPECT_EQ(pPath->GetName(), "");
        EXPECT_EQ(pPath->GetConnector(), "");
        // The parent is two steps up because a named container sits between: path, then
        // source_connector_path or destination_connector_path, then the connection.
        EXPECT_EQ(pPath->GetParent()->GetParent(), pConnection.get());
    }
    EXPECT_FALSE(oElement.getSource_connector_path().getComponent().present());
    EXPECT_EQ(ChildrenOf(*pConnection, false),
              (std::vector<std::string>{"source_connector_path", "destination_connector_path"}));
    // The ends are separate links that somebody has to set. A new connection has none of them,
    // even though its two path models exist.
    EXPECT_EQ(pConnection->GetSourceComponent(), nullptr);
    EXPECT_EQ(pConnection->GetTargetComponent(), nullptr);
    EXPECT_EQ(pConnection->GetSourceConnector(), nullptr);
    EXPECT_EQ(pConnection->GetTargetConnector(), nullptr);
    EXPECT_EQ(pConnection->GetValidationProtocol(), nullptr);
}

class ConnectionModelFixture : public ::testing::Test
{
protected:
    ConnectionModelFixture()
        : m_oConnection(cConnectionModelHelper::CreateEmptyDataObject()),
          m_pConnection(std::make_shared<cConnectionModel>(&m_oConnection))
    {
    }

    // The connection model works on this element by address, so it is declared before the model
    // and outlives the fixture's own reference to it.
    xsdgraph::Connection m_oConnection;
    std::shared_ptr<cConnectionModel> m_pConnection;
};

// Compares three views of the connection's properties: the static samples, the values of a new
// element, and what the setters leave in the element.
TEST_F(ConnectionModelFixture, AbsentSyncReadsFalseWhileTheMetaSampleSaysTrue)
{
    // The samples are collected by position and their names ignored, since GetProperty and
    // SetProperty address a property by the same index: 1 is the priority, 2 deactivated and 3
    // sync.
    std::vector<vexo_util::cVariant> vecSamples;
    IConnectionModel::GetPropertiesMetaStatic(
        [&](const std::string&, const vexo_util::cVariant& oSample)
        { vecSamples.push_back(oSample); });
    ASSERT_EQ(vecSamples.size(), 4u);
    EXPECT_EQ(vecSamples[1].GetType(), vexo_util::cVariant(tInt32(0)).GetType());
    EXPECT_FALSE(vecSamples[2].GetBool());
    EXPECT_EQ(vecSamples[3].GetType(), vexo_util::cVariant(true).GetType());
    EXPECT_TRUE(vecSamples[3].GetBool());

    vexo_util::cVariant oValue;
    // The sample for index 3 is true, yet a new connection reads false there. The sample tells the
    // type and must not be taken for the value of an absent field.
    ASSERT_EQ(m_pConnection->GetProperty(3, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(true).GetType());
    EXPECT_FALSE(oValue.GetBool());
    ASSERT_EQ(m_pConnection->GetProperty(2, oValue), ERR_NOERROR);
    EXPECT_FALSE(oValue.GetBool());

    struct tCase
    {
        const char* strLabel;
        std::function<tVoid(IConnectionModel&)> fnSet;
        // The field is returned as the optional itself and not as a bool, so a case can tell an
        // absent field from one that holds false. One optional type serves both fields.
        std::function<const xsdgraph::Connection::sync_optional&(const xsdgraph::Connection&)>
            fnField;
        tBool bValue;
    };
    // Each field lambda spells out its reference return type. Without it the lambda would return a
    // copy, and the std::function would hand out a reference to a temporary. The last case sets a
    // text, "true", and expects it converted to a bool.
    const std::vector<tCase> vecCases{
        {"sync false", [](IConnectionModel& oModel) { oModel.SetSync(false); },
         [](const xsdgraph::Connection& oElement) -> const xsdgraph::Connection::sync_optional&
         { return oElement.getSync(); },
         false},
        {"deactivated false", [](IConnectionModel& oModel) { oModel.SetDeactivated(false); },
         [](const xsdgraph::Connection& oElement) -> const xsdgraph::Connection::sync_optional&
         { return oElement.getDeactivated(); },
         false},
        {"sync from a text",
         [](IConnectionModel& oModel) { oModel.SetProperty(3, vexo_util::cVariant("true")); },
         [](const xsdgraph::Connection& oElement) -> const xsdgraph::Connection::sync_optional&
         { return oElement.getSync(); },
         true},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        // Every case starts from a new element, so a field made present by one setter cannot
        // satisfy the check of the next.
        xsdgraph::Connection oElement = cConnectionModelHelper::CreateEmptyDataObject();
        cConnectionModel oModel(&oElement);
        sCase.fnSet(oModel);
        ASSERT_TRUE(sCase.fnField(oElement).present());
        EXPECT_EQ(tBool(sCase.fnField(oElement).get()), sCase.bValue);
    }

    ASSERT_EQ(m_pConnection->SetProperty(1, vexo_util::cVariant(tInt32(12))), ERR_NOERROR);
    EXPECT_EQ(m_oConnection.getPriority(), 12);
    ASSERT_EQ(m_pConnection->GetProperty(1, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(tInt32(0)).GetType());
    EXPECT_EQ(oValue.GetInt32(), 12);
    // The valid indices are 0 to 3, so 4 is the first one past the end.
    ExpectError(m_pConnection->GetProperty(4, oValue), ERR_NOT_FOUND, "Property not found",
                "connection_model.", "GetProperty");
    // Index 7 does not exist either, but the error is about the empty variant: the value is
    // checked before the index is looked up.
    ExpectError(m_pConnection->SetProperty(7, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "connection_model.", "SetProperty");
}

/// What the setters make present is written on the next save.
TEST(GraphConnectionSaveTest, PresentFalseAndEmptyFieldsAreWritten)
{
    // The text has neither sync nor deactivated and no component in either path, so whatever of
    // these appears in the saved text was put there by the setters.
    const std::string strConnection =
        "<connection><name>c</name><source_connector_path><connector>out</connector>"
        "</source_connector_path><destination_connector_path><connector>in</connector>"
        "</destination_connector_path><priority>0</priority></connection>";
    ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
    // The parsed file owns the whole tree. The graph model and its connection work inside it, so
    // pFile has to stay alive until the last check.
    const std::unique_ptr<xsdgraph::Graph_file> pFile =
        ParseGraphText(GraphFileOf("<name>main</name>" + GraphLists("", strConnection)));
    const auto pGraph = std::make_shared<cGraphModel>(&pFile->getGraphs().getGraph()[0]);
    const std::shared_ptr<IConnectionModel> pConnection = pGraph->GetConnections()->Get(0);
    EXPECT_FALSE(pConnection->GetSync());
    // GetSync has just been called; the missing tag shows that reading leaves the document as it
    // was parsed.
    EXPECT_EQ(WriteGraphText(*pFile).find("<sync>"), std::string::npos);
    pConnection->SetSync(false);
    pConnection->SetDeactivated(false);
    // An empty component is still a present one and is saved as an empty tag. Setting it to "" is
    // therefore not a way to remove it.
    pConnection->GetSourceConnectorPath()->SetComponent("");
    const std::string strSaved = WriteGraphText(*pFile);
    EXPECT_NE(strSaved.find("<deactivated>false</deactivated>"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("<sync>false</sync>"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("<component/>"), std::string::npos) << strSaved;
    EXPECT_FALSE(pConnection->GetSync());
}

TEST_F(ConnectionModelFixture, PathNamesJoinComponentAndConnector)
{
    const std::shared_ptr<IConnectorPathModel> pSource = m_pConnection->GetSourceConnectorPath();
    const std::shared_ptr<IConnectorPathModel> pDestination =
        m_pConnection->GetDestinationConnectorPath();
    // The two parts are joined without a separator: "source1" and "output" give "source1output".
    // The destination has no component, so its name is just the connector, "input".
    pSource->SetComponent("source1");
    pSource->SetConnector("output");
    pDestination->SetConnector("input");
    EXPECT_EQ(pSource->GetName(), "source1output");
    EXPECT_EQ(pSource->GetObjectName(), "source1output");
    EXPECT_EQ(pDestination->GetName(), "input");
    EXPECT_EQ(pDestination->GetComponent(), "");
    vexo_util::cVariant oValue;
    ASSERT_EQ(pSource->GetProperty(3, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "source1output");

    // the name is derived: setting it stores nothing
    pSource->SetName("other");
    // The write reports success although it has no effect, so a caller cannot learn from the
    // result that the name is derived.
    ASSERT_EQ(pSource->SetProperty(3, vexo_util::cVariant("other")), ERR_NOERROR);
    EXPECT_EQ(pSource->GetName(), "source1output");
    EXPECT_EQ(m_oConnection.getSource_connector_path().getConnector(), "output");
    EXPECT_EQ(m_oConnection.getSource_connector_path().getComponent().get(), "source1");

    // After this the getter gives the same "" as before, but the element now has the field. Only
    // the optional shows the difference.
    pDestination->SetComponent("");
    ASSERT_TRUE(m_oConnection.getDestination_connector_path().getComponent().present());
    EXPECT_EQ(m_oConnection.getDestination_connector_path().getComponent().get(), "");
    EXPECT_EQ(pDestination->GetComponent(), "");
    // Index 2 is the port binding object; setting it by index also makes the optional field
    // present.
    ASSERT_EQ(pDestination->SetProperty(2, vexo_util::cVariant("pbo")), ERR_NOERROR);
    EXPECT_EQ(m_oConnection.getDestination_connector_path().getPortbindingobject().get(), "pbo");
    ExpectError(pDestination->GetProperty(4, oValue), ERR_NOT_FOUND, "Property not found",
                "connector_path_model.", "GetProperty");
}

TEST_F(ConnectionModelFixture, EndsAreWeakAndEditingAPathKeepsThem)
{
    // The filter model refers to this element, so it is declared first and lives until the end of
    // the test.
    xsdgraph::Filter oFilter = cFilterModelHelper::CreateEmptyDataObject();
    auto pFilter = std::make_shared<cFilterModel>(&oFilter);
    const auto pPin = pFilter->GetOutputPins()->Create()->GetCreateObject();
    m_pConnection->SetSourceComponent(pFilter);
    m_pConnection->SetSourceConnector(pPin);
    m_pConnection->SetTargetComponent(pFilter);
    EXPECT_EQ(m_pConnection->GetSourceComponent(), pFilter);
    EXPECT_EQ(m_pConnection->GetSourceConnector(), pPin);
    EXPECT_EQ(m_pConnection->GetTargetComponent(), pFilter);
    // The target connector was never set and stays null, so setting a component does not pick a
    // connector for it.
    EXPECT_EQ(m_pConnection->GetTargetConnector(), nullptr);

    // The path is plain text beside the links: changing the component name neither clears the
    // source component nor looks for a new one.
    m_pConnection->GetSourceConnectorPath()->SetComponent("elsewhere");
    EXPECT_EQ(m_pConnection->GetSourceComponent(), pFilter);

    // a replaced path model is held; the element keeps its own path
    xsdgraph::Connector_path oOther = cConnectorPathModelHelper::CreateEmptyDataObject();
    oOther.setConnector("x");
    const auto pOther = std::make_shared<cConnectorPathModel>(&oOther);
    m_pConnection->SetSourceConnectorPath(pOther);
    EXPECT_EQ(m_pConnection->GetSourceConnectorPath(), pOther);
    // The connector "x" of the replacement is not copied over. The element would be saved with its
    // old path, here still the empty connector of a new connection.
    EXPECT_EQ(m_oConnection.getSource_connector_path().getConnector(), "");

    // This drops the only strong reference to the filter. Both component links turn null, which
    // they could not do if the connection shared ownership.
    pFilter.reset();
    EXPECT_EQ(m_pConnection->GetSourceComponent(), nullptr);
    EXPECT_EQ(m_pConnection->GetTargetComponent(), nullptr);
}

TEST(GraphSampleStreamModelTest, TheTraceIsAWeakLinkAndTheJsonHasTheStream)
{
    xsdgraph::Sample_stream oStream = cSampleStreamModelHelper::CreateEmptyDataObject();
    const auto pStream = std::make_shared<cSampleStreamModel>(&oStream);
    EXPECT_EQ(pStream->GetObjectName(), "Unnamed_SampleStream");
    EXPECT_EQ(pStream->GetClassId(), "");
    EXPECT_FALSE(pStream->GetDeactivated());
    EXPECT_EQ(pStream->GetSampleStreamTrace(), nullptr);
    EXPECT_EQ(pStream->GetSamplestreamDescription(), nullptr);
    // The number of referenced models is the difference between the child lists with and without
    // references. It is taken before a trace is set, as the baseline for the check below.
    const std::size_t nReferences =
        ChildrenOf(*pStream, true).size() - ChildrenOf(*pStream, false).size();
    {
        // The trace lives only in this inner block, so its end can be observed from outside. While
        // it exists, the link must add no child or reference to the stream.
        const auto pTrace = std::make_shared<cSampleStreamTraceModel>(std::string(), nullptr);
        pStream->SetSampleStreamTrace(pTrace);
        // The hash is taken with the trace already set. Setting the same trace again must leave it
        // unchanged.
        const std::size_t nHash = pStream->GetHash();
        pStream->SetSampleStreamTrace(pTrace);
        EXPECT_EQ(pStream->GetSampleStreamTrace(), pTrace);
        EXPECT_EQ(pStream->GetHash(), nHash);
        EXPECT_EQ(ChildrenOf(*pStream, true).size() - ChildrenOf(*pStream, false).size(),
                  nReferences);
        // A count of 1 means that pTrace is the only owner, so the stream has kept no strong
        // reference.
        EXPECT_EQ(pTrace.use_count(), 1);
    }
    EXPECT_EQ(pStream->GetSampleStreamTrace(), nullptr);

    auto oDescription = cSamplestreamDescriptionModelHelper::CreateEmptyDataObject();
    const auto pDescription = std::make_shared<cSamplestreamDescriptionModel>(&oDescription);
    pStream->SetSamplestreamDescription(pDescription);
    EXPECT_EQ(pStream->GetSamplestreamDescription(), pDescription);
    const auto pToken = std::make_shared<bool>(true);
    pStream->HolderOwnShipOf(pToken);
    // In contrast to the trace, the token is shared: one count is pToken, the other is held by the
    // stream.
    EXPECT_EQ(pToken.use_count(), 2);

    pStream->SetName("s");
    pStream->SetClassId("c");
    const std::string strText = pStream->Serialize({});
    const nlohmann::json oBody = nlohmann::json::parse(strText).at("sample_stream");
    EXPECT_EQ(oBody.at("MetaType"), "sample_stream");
    EXPECT_EQ(oBody.at("ClassId"), "c");
    EXPECT_EQ(oBody.at("Deactivated"), false);
    EXPECT_EQ(oBody.at("Name"), "s");
    const std::vector<std::string> vecKeys = KeysOf(strText, "sample_stream");
    // The upper-case keys sort ahead of the lower-case child entries, so the first four are the
    // stream's own values.
    EXPECT_EQ(std::vector<std::string>(vecKeys.begin(), vecKeys.begin() + 4),
              (std::vector<std::string>{"ClassId", "Deactivated", "MetaType", "Name"}));
}

TEST(GraphStreamingServiceModelTest, TypeFollowsTheListThatHoldsIt)
{
    xsdgraph::Streaming_graph oGraph = cStreamingGraphModelHelper::CreateEmptyDataObject();
    const auto pGraph = std::make_shared<cStreamingGraphModel>(&oGraph);
    // The sink and the source are created by the same graph in the same way and differ just in the
    // list that holds them.
    const auto pSink = pGraph->GetStreamingSinks()->Create()->GetCreateObject();
    const auto pSource = pGraph->GetStreamingSources()->Create()->GetCreateObject();
    EXPECT_EQ(pSink->GetObjectName(), "Unnamed_StreamingService");
    const std::string strSink = dynamic_cast<ISerializableModel&>(*pSink).Serialize({});
    const std::string strSource = dynamic_cast<ISerializableModel&>(*pSource).Serialize({});
    const nlohmann::json oSink = nlohmann::json::parse(strSink).at("streaming_service");
    EXPECT_EQ(oSink.at("Type"), "sink");
    EXPECT_EQ(oSink.at("Deactivated"), false);
    EXPECT_EQ(oSink.at("InitPriority"), 0);
    EXPECT_EQ(nlohmann::json::parse(strSource).at("streaming_service").at("Type"), "source");
    const std::vector<std::string> vecKeys = KeysOf(strSink, "streaming_service");
    EXPECT_EQ(std::vector<std::string>(vecKeys.begin(), vecKeys.begin() + 6),
              (std::vector<std::string>{"ClassId", "Deactivated", "InitPriority", "MetaType",
                                        "Name", "Type"}));
    // the same content but the side
    std::string strExpected = strSink;
    // The search text is six characters long with its quotes, which is the length replaced.
    // Comparing the whole texts then shows that the type is the one difference between the two
    // services.
    strExpected.replace(strExpected.find("\"sink\""), 6, "\"source\"");
    EXPECT_EQ(strSource, strExpected);

    // The list name only has to contain the sink list's name; the text around it does not matter.
    cFakeModel<IModel> oLonger("my_streaming_sinks_list");
    xsdgraph::Streaming_service oService = cStreamingServiceModelHelper::CreateEmptyDataObject();
    cStreamingServiceModel oModel(&oService, &oLonger);
    EXPECT_EQ(nlohmann::json::parse(oModel.Serialize({})).at("streaming_service").at("Type"),
              "sink");
    // The same element without a parent gives "source", so the type is not stored in the element
    // but worked out on each Serialize.
    cStreamingServiceModel oOrphan(&oService);
    EXPECT_EQ(nlohmann::json::parse(oOrphan.Serialize({})).at("streaming_service").at("Type"),
              "source");
}

TEST(GraphProxyModelTest, NewProxiesInTheirListsAreUnnamed)
{
    xsdgraph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
    const auto pGraph = std::make_shared<cGraphModel>(&oGraph);
    const auto pProxy = pGraph->GetBindingProxys()->Create()->GetCreateObject();
    EXPECT_EQ(pProxy->GetObjectName(), "Unnamed_BindingProxy");
    EXPECT_EQ(pProxy->GetClassId(), "");
    EXPECT_FALSE(pProxy->GetDeactivated());
    EXPECT_EQ(pProxy->GetBindingproxyDescription(), nullptr);
    // Setting false, which is what the getter gave already, still makes the field present in the
    // graph's own element.
    pProxy->SetDeactivated(false);
    ASSERT_TRUE(oGraph.getBinding_proxys().getBinding_proxy()[0].getDeactivated().present());

    xsdgraph::Streaming_graph oStreaming = cStreamingGraphModelHelper::CreateEmptyDataObject();
    const auto pStreaming = std::make_shared<cStreamingGraphModel>(&oStreaming);
    const auto pRunner = pStreaming->GetStreamingDockRunnerInPorts()->Create()->GetCreateObject();
    EXPECT_EQ(pRunner->GetObjectName(), "Unnamed_RunnerProxy");
    vexo_util::cVariant oValue;
    ExpectError(pRunner->GetProperty(3, oValue), ERR_NOT_FOUND, "Property not found",
                "runner_proxy_model.", "GetProperty");
    // The index is the same as in the check above, but the empty variant is reported first, before
    // the unknown index.
    ExpectError(pRunner->SetProperty(3, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "runner_proxy_model.", "SetProperty");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
