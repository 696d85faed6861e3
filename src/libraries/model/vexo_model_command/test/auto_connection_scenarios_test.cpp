// The auto-connection scenarios over a loaded graph file: the common kind of
// two ends, the kind a pin set description gives a connector, the kinds of
// present pins and ports, each scenario's answers from descriptions set on
// the components and from their present connectors, which graphs each
// scenario answers in, and the order in which the command asks them.
#include "session_fixture.h"

#include <vexomodelcommand.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_helper.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;
using namespace vexo::model::ce::hollow;

namespace
{

// Writes a small session as XML text into a directory, loads it, and checks which connector kind
// the auto-connection code finds between two named ends. The text helpers build the XML,
// cScenarioGraphs writes and loads it and then looks elements up by name, and cDescription turns
// the plain tPinSet values of a table row into a description model that can be linked to a loaded
// element. The tests are tables of rows, and kinds are compared through KindName so that a failure
// prints names. Loaded elements are shared by the rows of one test, so a row that links a
// description has to unlink it before the next row runs.
std::string Pins(const std::vector<std::string>& vecNames)
{
    // An empty list gives an empty string, so the surrounding container element is still written,
    // just without children. Names go in unescaped and must therefore be plain XML text; {"out"}
    // becomes <pin><name>out</name></pin>.
    std::string strPins;
    for (const std::string& strName : vecNames)
    {
        strPins += "<pin><name>" + strName + "</name></pin>";
    }
    return strPins;
}

// Writes one port. The kind serves as the element name, opening and closing, so Ports("data_port",
// "din") gives <data_port><name>din</name></data_port>.
std::string Ports(const std::string& strKind, const std::string& strName)
{
    return "<" + strKind + "><name>" + strName + "</name></" + strKind + ">";
}

/// A filter or streaming service with the given pins and binding objects.
std::string Component(const std::string& strTag, const std::string& strName,
                      const std::vector<std::string>& vecInputs, const std::vector<std::string>& vecOutputs,
                      const std::vector<std::string>& vecServers, const std::vector<std::string>& vecClients)
{
    // Binding servers and clients are written with the same pin elements as the pins; only the
    // container around them tells the two apart. The tag is a parameter because filters, streaming
    // sources and streaming sinks share this layout.
    return "<" + strTag + "><name>" + strName + "</name><class_id>demo.filter.vexo.cid</class_id><input_pins>" +
           Pins(vecInputs) + "</input_pins><output_pins>" + Pins(vecOutputs) +
           "</output_pins><runners/><init_priority>0</init_priority><binding_servers>" + Pins(vecServers) +
           "</binding_servers><binding_clients>" + Pins(vecClients) + "</binding_clients></" + strTag + ">";
}

/// A graph with the filters, subgraphs and one port of each kind named
/// din, dout, iin and iout.
std::string GraphWithPorts(const std::string& strName, const std::string& strFilters, const std::string& strSubgraphs)
{
    // The four port names are the same in every graph built here. "Main" and "Inner" thus both
    // have a dout, and a row must say whether it means the port of the graph itself (element
    // "dout") or that of a subgraph (element "s1", connector "dout").
    return "<graph><name>" + strName + "</name><filters>" + strFilters + "</filters><subgraphs>" + strSubgraphs +
           "</subgraphs><input_data_ports>" + Ports("data_port", "din") + "</input_data_ports><output_data_ports>" +
           Ports("data_port", "dout") + "</output_data_ports><input_interface_ports>" +
           Ports("interface_port", "iin") + "</input_interface_ports><output_interface_ports>" +
           Ports("interface_port", "iout") +
           "</output_interface_ports><output_runner_ports/><input_runner_ports/><streaming_in_ports/>"
           "<streaming_out_ports/><sample_streams/><active_runners/><binding_proxys/><connections/></graph>";
}

/**
 * "Main": the filters A (output pin out, binding server srv), B (input pin
 * in, binding client cli), X and Y (no connectors), the subgraphs s1 and s2
 * of "Inner" and "lost" of a graph that does not exist, and its ports;
 * "Inner" with its ports; the streaming graph "Streaming" with the source
 * src (output pin out), the source svc and the sink sink (input pin in).
 */
class cScenarioGraphs
{
public:
    // The order matters: the graph text is completed first, then the graph and system files are
    // written, then the session file that names them, and the load comes last because it reads
    // them all.
    cScenarioGraphs()
    {
        const std::string strFilters = Component("filter", "A", {}, {"out"}, {"srv"}, {}) +
                                       Component("filter", "B", {"in"}, {}, {}, {"cli"}) +
                                       Component("filter", "X", {}, {}, {}, {}) +
                                       Component("filter", "Y", {}, {}, {}, {});
        // "lost" refers to a graph name that is not written anywhere in the file. The load is
        // still expected to succeed, and the element can be found, which lets the rows ask about a
        // subgraph whose ports cannot be looked up.
        const std::string strSubgraphs = SubgraphElement("s1", "Inner") + SubgraphElement("s2", "Inner") +
                                         SubgraphElement("lost", "Missing");
        std::string strFile = GraphText(GraphWithPorts("Main", strFilters, strSubgraphs) + GraphWithPorts("Inner", "", ""));
        // This must match the text that GraphText produces character for character. If it were not
        // found, find would return npos and replace would throw std::out_of_range, so the fixture
        // could not be constructed.
        const std::string strNoStreaming = "<streaming_graphs/>";
        // Swaps the empty container for one with a single streaming graph. "src" has an output pin
        // and "sink" an input pin, while "svc" has no connectors, so that whatever kind it gets
        // can come only from a description.
        strFile.replace(
            strFile.find(strNoStreaming), strNoStreaming.size(),
            "<streaming_graphs><streaming_graph><name>Streaming</name><streaming_sources>" +
                Component("streaming_source", "src", {}, {"out"}, {}, {}) +
                Component("streaming_source", "svc", {}, {}, {}, {}) +
                "</streaming_sources><streaming_dock_in_ports/><streaming_dock_out_ports/><streaming_sinks>" +
                Component("streaming_sink", "sink", {"in"}, {}, {}, {}) +
                "</streaming_sinks><sample_streams/><connections/></streaming_graph></streaming_graphs>");
        m_oDir.Write("g.vexograph", strFile);
        m_oDir.Write("sys.vexosystem", SystemText());
        m_oDir.Write("s.vexosession", SessionText("S", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
        m_pInit = std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false);
        m_pInit->ConfigureReferenceGenerators(false);
        // The result is stored instead of asserted here, because the fatal assertions of
        // GoogleTest return from the function and cannot be used in a constructor. SetUp checks
        // it.
        m_oLoad = m_pInit->Load(m_oDir.File("s.vexosession").c_str(), false);
    }

    // Returns null when the repository does not hold a graph file model. The result shares
    // ownership with the loaded model, so changes made through it are seen by later lookups.
    std::shared_ptr<IGraphModel> Graph(const std::string& strName) const
    {
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(m_pInit->m_pGraphRepository->GetModel());
        std::shared_ptr<IGraphModel> pGraph;
        if (pFile)
        {
            // The graph comes back through the second argument, which starts as null. The return
            // value is not looked at, so callers have to judge by the pointer.
            ant::cModelUtil::Find(*pFile->GetGraphs(), pGraph, strName);
        }
        return pGraph;
    }
    // Works like Graph, but searches the streaming graphs of the file, where only one name is of
    // interest.
    std::shared_ptr<IStreamingGraphModel> Streaming() const
    {
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(m_pInit->m_pGraphRepository->GetModel());
        std::shared_ptr<IStreamingGraphModel> pGraph;
        if (pFile)
        {
            ant::cModelUtil::Find(*pFile->GetStreamingGraphs(), pGraph, "Streaming");
        }
        return pGraph;
    }
    /// The element named @p strName of "Main", or of "Streaming" when @p bStreaming.
    std::shared_ptr<IModel> Element(const std::string& strName, bool bStreaming = false) const
    {
        // Starts as null and is returned whatever FindComponent reports, which is why the tests
        // assert on the pointer before they use it.
        std::shared_ptr<IModel> pFound;
        if (bStreaming)
        {
            // The graph pointer is dereferenced without a check. This relies on a successful load,
            // which SetUp asserts before a test body runs.
            Streaming()->FindComponent(strName, pFound);
        }
        else
        {
            // The lookup goes by name alone and is used for filters, subgraphs and ports alike.
            // Names within "Main" therefore have to stay distinct across these kinds.
            Graph("Main")->FindComponent(strName, pFound);
        }
        return pFound;
    }

    const tResult& LoadResult() const { return m_oLoad; }

private:
    // Declared before m_pInit, so it is constructed first and destroyed last: the directory object
    // outlives the models loaded from its files.
    cSessionDir m_oDir;
    // Owns the repository that Graph and Streaming read from. The loaded models are reached
    // through it on each lookup.
    std::shared_ptr<ant::cModelInit> m_pInit;
    tResult m_oLoad;
};

/// What a component's description declares; absent means no description.
struct tPinSet
{
    // Read only by the scenario test, to decide whether to link the description to the element.
    // cDescription ignores it and builds a model either way.
    bool bPresent = false;
    // Pin names carry no direction. A name listed here counts as a pin on the source side and on
    // the destination side alike.
    std::vector<std::string> vecPins;
    std::vector<std::string> vecBindings;
    // The input flags matter for the end a connection goes to, the output flags for the end it
    // comes from. GetPinType reads only the pair of the side it is asked about.
    bool bDynamicInputPins = false;
    bool bDynamicOutputPins = false;
    bool bDynamicInputBindings = false;
    bool bDynamicOutputBindings = false;
};

// Not the same as Declares({}): that one is present but names nothing, while this one leaves the
// element with no description linked at all.
tPinSet NoDescription()
{
    return tPinSet();
}

// Marks the description as present even when both lists are empty, and leaves the four dynamic
// flags false, so a name outside the lists has no kind from the description.
tPinSet Declares(const std::vector<std::string>& vecPins, const std::vector<std::string>& vecBindings = {})
{
    tPinSet s;
    s.bPresent = true;
    s.vecPins = vecPins;
    s.vecBindings = vecBindings;
    return s;
}

/// A description without connectors that allows the dynamic kinds given
/// ("pins", "bindings") on the input side (@p bInput) or the output side.
tPinSet Dynamic(bool bInput, bool bPins, bool bBindings)
{
    // Only the pair of flags on the chosen side is written; the other pair keeps its default
    // false. Dynamic(false, true, false), for example, sets bDynamicOutputPins and nothing else
    // besides bPresent.
    tPinSet s;
    s.bPresent = true;
    (bInput ? s.bDynamicInputPins : s.bDynamicOutputPins) = bPins;
    (bInput ? s.bDynamicInputBindings : s.bDynamicOutputBindings) = bBindings;
    return s;
}

/// A component description with its pin set, kept alive beside the element.
class cDescription
{
public:
    // The models are given the addresses of the two data members. Members are initialised in the
    // order of their declaration, so the data has to stay declared above the models, or the models
    // would be built over objects that do not exist yet.
    explicit cDescription(const tPinSet& sPinSet)
        : m_oData(cGraphObjectDescriptionModelHelper::CreateEmptyDataObject()),
          m_oPinSetData(cPinSetDescriptionModelHelper::CreateEmptyDataObject()),
          m_pModel(std::make_shared<cGraphObjectDescriptionModel>(&m_oData)),
          m_pPinSet(std::make_shared<cPinSetDescriptionModel>(&m_oPinSetData))
    {
        for (const std::string& strName : sPinSet.vecPins)
        {
            // Create adds a new entry to the list and GetCreateObject gives access to it, so the
            // name is set on the entry already in the list. The same name may appear among the
            // pins and among the binding objects; one row depends on that.
            m_pPinSet->GetPinDescriptions()->Create()->GetCreateObject()->SetName(strName);
        }
        for (const std::string& strName : sPinSet.vecBindings)
        {
            m_pPinSet->GetBindingObjectDescriptions()->Create()->GetCreateObject()->SetName(strName);
        }
        // All four flags are written even when false, so the description states them explicitly
        // and does not depend on what the empty data object starts with.
        m_pPinSet->SetDynamicInputPins(sPinSet.bDynamicInputPins);
        m_pPinSet->SetDynamicOutputPins(sPinSet.bDynamicOutputPins);
        m_pPinSet->SetDynamicInputBindingPins(sPinSet.bDynamicInputBindings);
        m_pPinSet->SetDynamicOutputBindingPins(sPinSet.bDynamicOutputBindings);
        // Linked after the pin set is filled. An element reaches the pin set through m_pModel,
        // while the GetPinType test takes it directly from PinSet().
        m_pModel->SetPinSetDescription(m_pPinSet);
    }

    /// Links the description to @p pElement when it is a filter or streaming service.
    void DescribeElement(const std::shared_ptr<IModel>& pElement) const
    {
        // Ports and subgraphs match neither cast and are left alone without an error, so giving
        // one of them a description in a row would have no effect.
        if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pElement))
        {
            pFilter->SetFilterDescription(m_pModel);
        }
        else if (const auto pService = std::dynamic_pointer_cast<IStreamingServiceModel>(pElement))
        {
            pService->SetStreamingserviceDescription(m_pModel);
        }
    }

    // The reference is valid only while this object lives, so keep the cDescription in a named
    // variable while the pin set is in use.
    const IPinSetDescriptionModel& PinSet() const { return *m_pPinSet; }

private:
    // The data behind the models. Being declared first, it is also destroyed after the two model
    // pointers below are released.
    vexo::xsd::plugindescription::Graph_object_description m_oData;
    vexo::xsd::plugindescription::Pin_set_description m_oPinSetData;
    std::shared_ptr<IGraphObjectDescriptionModel> m_pModel;
    std::shared_ptr<IPinSetDescriptionModel> m_pPinSet;
};

// Gives kinds a readable name for failure messages. Comparisons run on these names too, so a new
// kind needs a case here: two kinds without one would both read "?" and compare as equal.
const char* KindName(ePinType eType)
{
    switch (eType)
    {
    case PT_NONE:
        return "PT_NONE";
    case PT_PIN:
        return "PT_PIN";
    case PT_BINDING:
        return "PT_BINDING";
    case PT_DYNAMIC_PIN:
        return "PT_DYNAMIC_PIN";
    case PT_DYNAMIC_BINDING:
        return "PT_DYNAMIC_BINDING";
    case PT_DYNAMIC_PIN_OR_BINDING:
        return "PT_DYNAMIC_PIN_OR_BINDING";
    }
    // Reached only by a value that matches none of the cases. The switch has no default, which
    // lets a compiler warn when an enumerator is not handled.
    return "?";
}

// GoogleTest creates a new fixture object for each test, so each test loads its own session and a
// description linked in one test cannot show up in another.
class AutoConnectionScenariosTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, which the lookups depend on because
    // they dereference the loaded graphs directly.
    void SetUp() override { ASSERT_EQ(m_oGraphs.LoadResult(), ERR_NOERROR) << Text(m_oGraphs.LoadResult()); }

    cScenarioGraphs m_oGraphs;
};

} // namespace

TEST(HandleDynamicPinsTest, ADynamicEndTakesTheConcreteKindItCanMake)
{
    // The order fixes the meaning of the rows and columns of aExpected; changing it means changing
    // the table as well. The table is symmetric: PT_PIN with PT_DYNAMIC_PIN_OR_BINDING gives
    // PT_PIN in either direction, and two dynamic kinds give PT_NONE because neither side settles
    // on a concrete one.
    const ePinType aKinds[] = {PT_NONE,        PT_PIN,
                               PT_BINDING,     PT_DYNAMIC_PIN,
                               PT_DYNAMIC_BINDING, PT_DYNAMIC_PIN_OR_BINDING};
    // Rows: source kind, columns: destination kind, in the order of aKinds.
    const ePinType aExpected[6][6] = {
        {PT_NONE, PT_NONE, PT_NONE, PT_NONE, PT_NONE, PT_NONE},
        {PT_NONE, PT_PIN, PT_NONE, PT_PIN, PT_NONE, PT_PIN},
        {PT_NONE, PT_NONE, PT_BINDING, PT_NONE, PT_BINDING, PT_BINDING},
        {PT_NONE, PT_PIN, PT_NONE, PT_NONE, PT_NONE, PT_NONE},
        {PT_NONE, PT_NONE, PT_BINDING, PT_NONE, PT_NONE, PT_NONE},
        {PT_NONE, PT_PIN, PT_BINDING, PT_NONE, PT_NONE, PT_NONE},
    };
    for (int nSource = 0; nSource < 6; ++nSource)
    {
        for (int nDestination = 0; nDestination < 6; ++nDestination)
        {
            SCOPED_TRACE(std::string(KindName(aKinds[nSource])) + " to " + KindName(aKinds[nDestination]));
            // One side is made a std::string on purpose. With two plain character pointers
            // EXPECT_EQ would compare the addresses and not the text.
            EXPECT_EQ(KindName(cAutoConnectionScenarioBase::HandleDynamicPins(aKinds[nSource], aKinds[nDestination])),
                      std::string(KindName(aExpected[nSource][nDestination])));
        }
    }
}

// The rows pin down the order of the lookup: a pin description of the name comes first, then a
// binding object description, and only for an undescribed name the dynamic flags of the side asked
// about.
TEST(GetPinTypeTest, DescriptionsFirstThenTheDynamicFlagsOfTheSide)
{
    struct tCase
    {
        std::string strWhat;
        tPinSet sPinSet;
        std::string strName;
        bool bInput;
        ePinType eExpected;
    };
    // The same name is both a pin and a binding object, to show which list is consulted first.
    tPinSet sBoth = Declares({"x"}, {"x"});
    // Ends up with both input flags, the output pin flag and a described pin "out"; the flag for
    // output binding objects stays false. On the output side "out" is therefore PT_PIN through its
    // description, while "other" falls to the flags and gives PT_DYNAMIC_PIN, not
    // PT_DYNAMIC_PIN_OR_BINDING.
    tPinSet sAllFlags = Dynamic(true, true, true);
    sAllFlags.bDynamicOutputPins = true;
    sAllFlags.vecPins = {"out"};
    const std::vector<tCase> vecCases = {
        {"a pin description on the output side", Declares({"out"}), "out", false, PT_PIN},
        {"a pin description whatever the side", Declares({"out"}), "out", true, PT_PIN},
        {"a binding object description", Declares({}, {"srv"}), "srv", false, PT_BINDING},
        {"a pin before a binding object of the same name", sBoth, "x", true, PT_PIN},
        {"no description of the name and no flags", Declares({"out"}, {"srv"}), "other", false, PT_NONE},
        {"dynamic input pins", Dynamic(true, true, false), "in", true, PT_DYNAMIC_PIN},
        {"dynamic input binding objects", Dynamic(true, false, true), "in", true, PT_DYNAMIC_BINDING},
        {"both dynamic on the input side", Dynamic(true, true, true), "in", true, PT_DYNAMIC_PIN_OR_BINDING},
        {"the input flags do not count for the output side", Dynamic(true, true, true), "out", false, PT_NONE},
        {"the output flags do not count for the input side", Dynamic(false, true, true), "in", true, PT_NONE},
        {"dynamic output pins", Dynamic(false, true, false), "out", false, PT_DYNAMIC_PIN},
        {"dynamic output binding objects", Dynamic(false, false, true), "out", false, PT_DYNAMIC_BINDING},
        {"a described name is not dynamic", sAllFlags, "out", false, PT_PIN},
        {"another name falls to the flags", sAllFlags, "other", false, PT_DYNAMIC_PIN},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // Built anew for each row and kept in a variable, because GetPinType works on a reference
        // into it.
        const cDescription oDescription(sCase.sPinSet);
        EXPECT_STREQ(KindName(cAutoConnectionScenarioBase::GetPinType(sCase.strName, oDescription.PinSet(),
                                                                      sCase.bInput)),
                     KindName(sCase.eExpected));
    }
}

TEST_F(AutoConnectionScenariosTest, PresentConnectorsAndPortsHaveTheirKinds)
{
    struct tCase
    {
        std::string strWhat;
        // Holds the call instead of its result, so that it runs inside the trace of its row. It
        // also lets one table cover functions that take filters, streaming services and graphs.
        std::function<ePinType()> fnKind;
        ePinType eExpected;
    };
    const auto pA = std::dynamic_pointer_cast<IFilterModel>(m_oGraphs.Element("A"));
    const auto pB = std::dynamic_pointer_cast<IFilterModel>(m_oGraphs.Element("B"));
    const auto pSource = std::dynamic_pointer_cast<IStreamingServiceModel>(m_oGraphs.Element("src", true));
    const auto pInner = m_oGraphs.Graph("Inner");
    // The lambdas below dereference these pointers, so a failed lookup or cast has to end the test
    // here.
    ASSERT_TRUE(pA && pB && pSource && pInner);
    using cBase = cAutoConnectionScenarioBase;
    // No descriptions are linked in this test, so the kinds come from the connectors in the file
    // alone. Pins and data ports count as PT_PIN, binding objects and interface ports as
    // PT_BINDING, and a name on the wrong side gives PT_NONE. The lambdas capture the local
    // pointers by reference and must not outlive this function.
    const std::vector<tCase> vecCases = {
        {"output pin", [&] { return cBase::CheckForExistingSourcePin("out", *pA); }, PT_PIN},
        {"binding server", [&] { return cBase::CheckForExistingSourcePin("srv", *pA); }, PT_BINDING},
        {"no output connector of the name", [&] { return cBase::CheckForExistingSourcePin("x", *pA); }, PT_NONE},
        {"an input pin is no source", [&] { return cBase::CheckForExistingSourcePin("in", *pB); }, PT_NONE},
        {"input pin", [&] { return cBase::CheckForExistingTargetPin("in", *pB); }, PT_PIN},
        {"binding client", [&] { return cBase::CheckForExistingTargetPin("cli", *pB); }, PT_BINDING},
        {"an output pin is no target", [&] { return cBase::CheckForExistingTargetPin("out", *pA); }, PT_NONE},
        {"a streaming service's output pin", [&] { return cBase::CheckForExistingSourcePin("out", *pSource); },
         PT_PIN},
        {"input data port", [&] { return cBase::CheckForExistingInport("din", *pInner); }, PT_PIN},
        {"input interface port", [&] { return cBase::CheckForExistingInport("iin", *pInner); }, PT_BINDING},
        {"an output port is no input port", [&] { return cBase::CheckForExistingInport("dout", *pInner); },
         PT_NONE},
        {"output data port", [&] { return cBase::CheckForExistingOutport("dout", *pInner); }, PT_PIN},
        {"output interface port", [&] { return cBase::CheckForExistingOutport("iout", *pInner); }, PT_BINDING},
        {"no such port", [&] { return cBase::CheckForExistingOutport("nothing", *pInner); }, PT_NONE},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        EXPECT_STREQ(KindName(sCase.fnKind()), KindName(sCase.eExpected));
    }
}

namespace
{

/// One question to one scenario: the ends by element and connector name,
/// what their descriptions declare, and the answer.
struct tScenarioCase
{
    std::string strWhat;
    std::size_t nScenario; // 1 to 12, the asking order
    std::string strSource;
    // Left empty for a port of the graph, which is already identified by its element name. The
    // last group passes "x" and "y" for two ports and still expects PT_PIN.
    std::string strSourceConnector;
    tPinSet sSourceDescription;
    std::string strDestination;
    std::string strDestinationConnector;
    tPinSet sDestinationDescription;
    ePinType eExpected;
    // Selects the graph both ends are looked up in. It stands last with a default so that rows
    // about "Main" can leave it out.
    bool bStreaming = false;
};

} // namespace

TEST_F(AutoConnectionScenariosTest, EachScenarioClassifiesItsPairOfComponents)
{
    // With this value nothing is linked, and the end is judged by the connectors it has in the
    // file.
    const tPinSet sNone = NoDescription();
    // For a filter the rows show three steps: a concrete kind from the description stands,
    // otherwise a present connector decides, and a dynamic kind counts when neither gives one.
    // Connector "out" of A to "in" of B shows it: with dynamic output binding objects the present
    // pin still gives PT_PIN, but with "out" described as a binding object the ends are PT_BINDING
    // and PT_PIN, so the answer is PT_NONE.
    const std::vector<tScenarioCase> vecCases = {
        // 1: filter to filter.
        {"described pins on both ends", 1, "X", "out", Declares({"out"}), "Y", "in", Declares({"in"}), PT_PIN},
        {"a destination that may make input pins", 1, "X", "out", Declares({"out"}), "Y", "in",
         Dynamic(true, true, false), PT_PIN},
        {"a destination that may make input binding objects only", 1, "X", "out", Declares({"out"}), "Y", "in",
         Dynamic(true, false, true), PT_NONE},
        {"described binding objects on both ends", 1, "X", "srv", Declares({}, {"srv"}), "Y", "cli",
         Declares({}, {"cli"}), PT_BINDING},
        {"a destination that may make binding objects", 1, "X", "srv", Declares({}, {"srv"}), "Y", "cli",
         Dynamic(true, false, true), PT_BINDING},
        {"two dynamic ends never agree", 1, "X", "out", Dynamic(false, true, true), "Y", "in",
         Dynamic(true, true, true), PT_NONE},
        {"present pins without descriptions", 1, "A", "out", sNone, "B", "in", sNone, PT_PIN},
        {"present binding objects without descriptions", 1, "A", "srv", sNone, "B", "cli", sNone, PT_BINDING},
        {"a present input pin of a destination without description", 1, "X", "out", Declares({"out"}), "B", "in",
         sNone, PT_PIN},
        {"a dynamic kind gives way to the present connector", 1, "A", "out", Dynamic(false, false, true), "B", "in",
         sNone, PT_PIN},
        {"a described kind wins over the present connector", 1, "A", "out", Declares({}, {"out"}), "B", "in", sNone,
         PT_NONE},
        {"pin to binding object", 1, "A", "out", sNone, "B", "cli", sNone, PT_NONE},
        {"nothing known of either end", 1, "X", "out", sNone, "Y", "in", sNone, PT_NONE},
        {"a data port is no filter", 1, "din", "", sNone, "B", "in", sNone, PT_NONE},
        // 2: data port to filter.
        {"data port to a present input pin", 2, "din", "", sNone, "B", "in", sNone, PT_PIN},
        {"data port to a filter that may make input pins", 2, "din", "", sNone, "Y", "in",
         Dynamic(true, true, false), PT_PIN},
        {"data port to a filter that may make binding objects only", 2, "din", "", sNone, "Y", "in",
         Dynamic(true, false, true), PT_NONE},
        {"data port to a binding client", 2, "din", "", sNone, "B", "cli", sNone, PT_NONE},
        {"an interface port is no data port", 2, "iin", "", sNone, "B", "in", sNone, PT_NONE},
        // 3: filter to data port.
        {"a present output pin to a data port", 3, "A", "out", sNone, "dout", "", sNone, PT_PIN},
        {"pins or binding objects to a data port", 3, "X", "out", Dynamic(false, true, true), "dout", "", sNone,
         PT_PIN},
        {"a binding server to a data port", 3, "A", "srv", sNone, "dout", "", sNone, PT_NONE},
        // 4: filter to interface port.
        {"a binding server to an interface port", 4, "A", "srv", sNone, "iout", "", sNone, PT_BINDING},
        {"pins or binding objects to an interface port", 4, "X", "out", Dynamic(false, true, true), "iout", "",
         sNone, PT_BINDING},
        {"an output pin to an interface port", 4, "A", "out", sNone, "iout", "", sNone, PT_NONE},
        {"a data port is no interface port", 4, "A", "srv", sNone, "dout", "", sNone, PT_NONE},
        // 5: subgraph to interface port.
        {"an interface output port of the subgraph", 5, "s1", "iout", sNone, "iout", "", sNone, PT_BINDING},
        {"a data output port of the subgraph", 5, "s1", "dout", sNone, "iout", "", sNone, PT_NONE},
        {"a subgraph without its graph", 5, "lost", "iout", sNone, "iout", "", sNone, PT_NONE},
        // 6: subgraph to filter.
        {"a data output port to an input pin", 6, "s1", "dout", sNone, "B", "in", sNone, PT_PIN},
        {"a data output port to a filter that may make pins", 6, "s1", "dout", sNone, "Y", "in",
         Dynamic(true, true, false), PT_PIN},
        {"an interface output port to a binding client", 6, "s1", "iout", sNone, "B", "cli", sNone, PT_BINDING},
        {"an input port of the subgraph is no source", 6, "s1", "din", sNone, "B", "in", sNone, PT_NONE},
        // 7: subgraph to subgraph.
        {"data ports on both sides", 7, "s1", "dout", sNone, "s2", "din", sNone, PT_PIN},
        {"interface ports on both sides", 7, "s1", "iout", sNone, "s2", "iin", sNone, PT_BINDING},
        {"a data output port to an interface input port", 7, "s1", "dout", sNone, "s2", "iin", sNone, PT_NONE},
        {"a subgraph without its graph on one side", 7, "s1", "dout", sNone, "lost", "din", sNone, PT_NONE},
        // 8: filter to subgraph.
        {"an output pin to a data input port", 8, "A", "out", sNone, "s1", "din", sNone, PT_PIN},
        {"a filter that may make pins to a data input port", 8, "X", "out", Dynamic(false, true, false), "s1",
         "din", sNone, PT_PIN},
        {"a binding server to an interface input port", 8, "A", "srv", sNone, "s1", "iin", sNone, PT_BINDING},
        {"a subgraph without its graph", 8, "A", "out", sNone, "lost", "din", sNone, PT_NONE},
        // 9: data port to subgraph.
        {"a data input port of the subgraph", 9, "din", "", sNone, "s1", "din", sNone, PT_PIN},
        {"an interface input port of the subgraph", 9, "din", "", sNone, "s1", "iin", sNone, PT_NONE},
        // 10: subgraph to data port.
        {"a data output port of the subgraph", 10, "s1", "dout", sNone, "dout", "", sNone, PT_PIN},
        {"an interface output port of the subgraph", 10, "s1", "iout", sNone, "dout", "", sNone, PT_NONE},
        // 11: streaming service to streaming service.
        {"present pins of streaming services", 11, "src", "out", sNone, "sink", "in", sNone, PT_PIN, true},
        {"a described service that may make pins", 11, "svc", "out", Dynamic(false, true, false), "sink", "in",
         sNone, PT_PIN, true},
        {"a service without pins or description", 11, "src", "out", sNone, "svc", "in", sNone, PT_NONE, true},
        {"filters are no streaming services", 11, "A", "out", sNone, "B", "in", sNone, PT_NONE},
        // 12: data port to data port.
        {"data ports whatever the names", 12, "din", "x", sNone, "dout", "y", sNone, PT_PIN},
        {"a data port to a filter", 12, "din", "", sNone, "B", "in", sNone, PT_NONE},
    };
    for (const tScenarioCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::to_string(sCase.nScenario) + ": " + sCase.strWhat);
        // Each lookup returns the same loaded element, not a fresh copy, so whatever a row sets on
        // it stays until it is taken off again.
        const auto pSource = m_oGraphs.Element(sCase.strSource, sCase.bStreaming);
        const auto pDestination = m_oGraphs.Element(sCase.strDestination, sCase.bStreaming);
        ASSERT_TRUE(pSource && pDestination);
        // Both descriptions are built for each row, but linked only when the row declares one. An
        // unlinked description has no influence on the answer.
        const cDescription oSource(sCase.sSourceDescription);
        const cDescription oDestination(sCase.sDestinationDescription);
        if (sCase.sSourceDescription.bPresent)
        {
            oSource.DescribeElement(pSource);
        }
        if (sCase.sDestinationDescription.bPresent)
        {
            oDestination.DescribeElement(pDestination);
        }
        // The connector names are fixed when the scenarios are made, so each row needs its own
        // list.
        const auto vecScenarios = MakeAutoConnectionScenarios(sCase.strSourceConnector, sCase.strDestinationConnector);
        // Fatal because the next statement indexes the list with nScenario - 1; scenario 12 reads
        // index 11.
        ASSERT_EQ(vecScenarios.size(), 12u);
        // Asks one scenario directly, without IsSupported and without the others before it. The
        // row that gives two filters of "Main" to scenario 11 thus gets PT_NONE from the kinds of
        // the elements, not from the graph.
        EXPECT_STREQ(KindName(vecScenarios[sCase.nScenario - 1]->Evaluate(pSource.get(), pDestination.get())),
                     KindName(sCase.eExpected));
        // The next case starts from the file's components.
        for (const auto& pElement : {pSource, pDestination})
        {
            if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pElement))
            {
                // The description data belongs to oSource and oDestination, which end with this
                // iteration. Unlinking also keeps the next row from seeing it: A, for one, is used
                // with a description in one row and without in the next ones.
                pFilter->SetFilterDescription(nullptr);
            }
            else if (const auto pService = std::dynamic_pointer_cast<IStreamingServiceModel>(pElement))
            {
                pService->SetStreamingserviceDescription(nullptr);
            }
        }
    }
}

TEST_F(AutoConnectionScenariosTest, OnlyTheStreamingServiceScenarioAnswersInTheStreamingGraph)
{
    const auto vecScenarios = MakeAutoConnectionScenarios("out", "in");
    ASSERT_EQ(vecScenarios.size(), 12u);
    const std::shared_ptr<IModel> pFilterGraph = m_oGraphs.Graph("Main");
    // Needs no null check of its own: a null graph is answered with false, which would fail the
    // expectation for the streaming scenario below.
    const std::shared_ptr<IModel> pStreaming = m_oGraphs.Streaming();
    // A model that is not a graph, used to show that a non-null pointer alone is not enough for
    // IsSupported.
    const std::shared_ptr<IModel> pFilter = m_oGraphs.Element("A");
    for (std::size_t nIndex = 0; nIndex < vecScenarios.size(); ++nIndex)
    {
        SCOPED_TRACE(nIndex + 1);
        // The index counts from 0 and the scenarios from 1, so index 10 is scenario 11. It changes
        // if the order of the scenarios does.
        const bool bStreamingScenario = nIndex == 10;
        // Together with the next check this makes the two graph kinds exclusive: a scenario
        // answers in one of them and not in the other.
        EXPECT_EQ(vecScenarios[nIndex]->IsSupported(pFilterGraph.get()), !bStreamingScenario);
        EXPECT_EQ(vecScenarios[nIndex]->IsSupported(pStreaming.get()), bStreamingScenario);
        EXPECT_FALSE(vecScenarios[nIndex]->IsSupported(pFilter.get()));
        // Null is a permitted argument: no graph means not supported, and null ends give PT_NONE
        // instead of being dereferenced.
        EXPECT_FALSE(vecScenarios[nIndex]->IsSupported(nullptr));
        EXPECT_EQ(vecScenarios[nIndex]->Evaluate(nullptr, nullptr), PT_NONE);
    }
}

TEST(AutoConnectionScenarioOrderTest, TheCommandAsksTheTwelveScenariosInOrder)
{
    const auto vecScenarios = MakeAutoConnectionScenarios("out", "in");
    // Holds pointers because std::type_info cannot be copied. The objects behind them exist until
    // the program ends.
    const std::vector<const std::type_info*> vecExpected = {
        &typeid(cFilterToFilterScenario),           &typeid(cDataInportToFilterScenario),
        &typeid(cFilterToDataOutportScenario),      &typeid(cFilterToInterfaceOutportScenario),
        &typeid(cSubgraphToInterfaceOutportScenario), &typeid(cSubgraphToFilterScenario),
        &typeid(cSubgraphToSubgraphScenario),       &typeid(cFilterToSubgraphScenario),
        &typeid(cDataInportToSubgraphScenario),     &typeid(cSubgraphToDataOutportScenario),
        &typeid(cStreamingServiceToStreamingServiceScenario), &typeid(cDataInportToDataOutportScenario),
    };
    // Fatal because the loop indexes both lists by the same counter.
    ASSERT_EQ(vecScenarios.size(), vecExpected.size());
    for (std::size_t nIndex = 0; nIndex < vecExpected.size(); ++nIndex)
    {
        SCOPED_TRACE(nIndex + 1);
        // Applied to a reference to a polymorphic type, typeid gives the type of the object
        // itself. The comparison is exact, so a class derived from the expected one would not
        // pass.
        const IAutoConnectionScenario& oScenario = *vecScenarios[nIndex];
        EXPECT_TRUE(typeid(oScenario) == *vecExpected[nIndex]) << typeid(oScenario).name();
        // The connector names are read through the base class, as the interface is not used for
        // them. Two different names are passed so that a swap of source and destination would be
        // noticed.
        const auto* pBase = dynamic_cast<const cAutoConnectionScenarioBase*>(&oScenario);
        ASSERT_TRUE(pBase);
        EXPECT_EQ(pBase->GetSourceConnector(), "out");
        EXPECT_EQ(pBase->GetDestinationConnector(), "in");
    }
}

TEST_F(AutoConnectionScenariosTest, TheFirstScenarioThatAnswersDecides)
{
    struct tCase
    {
        std::string strWhat;
        bool bStreaming;
        std::string strSource;
        std::string strSourceConnector;
        std::string strDestination;
        std::string strDestinationConnector;
        ePinType eExpected;
    };
    // No descriptions are linked here, so the connectors in the file decide. Two data ports are
    // answered by the last scenario in the list. Two interface ports give PT_NONE because no
    // scenario pairs them, and "out" of A with "cli" of B gives it because a pin and a binding
    // object share no kind.
    const std::vector<tCase> vecCases = {
        {"filter to filter", false, "A", "out", "B", "in", PT_PIN},
        {"filter to interface port", false, "A", "srv", "iout", "", PT_BINDING},
        {"data port to data port", false, "din", "", "dout", "", PT_PIN},
        {"subgraph to subgraph", false, "s1", "iout", "s2", "iin", PT_BINDING},
        {"streaming services", true, "src", "out", "sink", "in", PT_PIN},
        {"interface port to interface port", false, "iin", "", "iout", "", PT_NONE},
        {"nothing matches", false, "A", "out", "B", "cli", PT_NONE},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // Both branches are cast to the common base pointer because the conditional operator needs
        // one type for its two results.
        const std::shared_ptr<IModel> pGraph =
            sCase.bStreaming ? std::static_pointer_cast<IModel>(m_oGraphs.Streaming())
                             : std::static_pointer_cast<IModel>(m_oGraphs.Graph("Main"));
        // The command is only questioned and not executed, so the graph gains no connection and
        // the rows can share the loaded session.
        const cCreateAutoConnectionCommand oCommand(pGraph, sCase.strSource, sCase.strSourceConnector,
                                                    sCase.strDestination, sCase.strDestinationConnector, 0, 0);
        const auto pSource = m_oGraphs.Element(sCase.strSource, sCase.bStreaming);
        const auto pDestination = m_oGraphs.Element(sCase.strDestination, sCase.bStreaming);
        ASSERT_TRUE(pSource && pDestination);
        // The graph is passed again in the call, in addition to the one the command was made with,
        // and the ends are passed as elements and not by name.
        EXPECT_STREQ(KindName(oCommand.ConnectionIsValidForAutoInsert(pGraph.get(), pSource.get(),
                                                                       pDestination.get())),
                     KindName(sCase.eExpected));
    }
    // A graph of neither kind: no scenario answers.
    const cCreateAutoConnectionCommand oCommand(std::weak_ptr<IModel>(), "A", "out", "B", "in", 0, 0);
    // The first argument stands for the graph but is the filter A, which IsSupported rejects in
    // all the scenarios. The ends themselves would fit: "out" of A to "in" of B gives PT_PIN when
    // asked in "Main", so the PT_NONE is not caused by the pair.
    EXPECT_EQ(oCommand.ConnectionIsValidForAutoInsert(m_oGraphs.Element("A").get(), m_oGraphs.Element("A").get(),
                                                      m_oGraphs.Element("B").get()),
              PT_NONE);
}
