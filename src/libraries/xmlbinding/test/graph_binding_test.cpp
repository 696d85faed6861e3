// The graph file's binding: the reading walk of its element and container
// types, the defaults, deep copies and the written form.
#include <gtest/gtest.h>

#include "graph_test_support.h"

#include <vexomodel.h>

#include <xercesc/dom/DOMDocument.hpp>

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

// Checks how the binding walks the children of an element: which order and repeats it takes, when
// it stops, and which missing member it reports. String helpers build the documents; a read then
// gives either an error text, compared as a whole, or a tree whose members are inspected and in
// some tests written out again. Other tests build a tree by hand, change a copy of one, or read
// from a DOM document. SetUp has to start the XML platform before each test, as Xerces backs both
// reading and writing.
class GraphBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0); }
};

// One document and its outcome. The error is compared as a whole, so a case with several members
// missing also fixes which one is named.
struct tReadCase
{
    const char* strLabel;
    std::string strText;
    std::string strError; ///< the printed binding error; empty: reads
};

// Joins namespace and local name with a hash sign, as the printed error does. This is the form for
// a missing member; a wrong root adds what was found instead, so those cases spell out their text.
std::string Expected(const std::string& strElement)
{
    return "expected element 'vexo/xsd/graph#" + strElement + "'";
}

// The table fixes the rules of the walk. Children may come in another order than the written one,
// as minor before major shows. A child the walk does not know ends it, so what follows goes
// unseen. Of several missing members the first in the binding's order is named: a root holding
// just graphs lacks streaming_graphs too, yet file_version is reported.
TEST_F(GraphBindingTest, ReadingRules)
{
    // These two complete parts feed the first case, which shows that the helpers' default lists
    // satisfy the binding. If that case fails, look at the helpers before the other rows.
    const std::string strGraph = GraphElement("<name>G</name>" + GraphLists());
    const std::string strStreaming = StreamingGraphElement(StreamingGraphMembers());
    // The second streaming_graphs is parsed although the first was already taken, so the nameless
    // graph inside it raises an error about name. In the case with an unknown element,
    // init_priority exists but stands behind it and counts as missing. The subgraph case cuts the
    // start off GraphLists by length, which works as long as that text begins with an empty pair
    // of filters tags and an empty subgraphs.
    const std::vector<tReadCase> vecCases{
        {"complete", GraphDocument(GraphFileBody(strGraph, strStreaming)), ""},
        {"empty graphs and streaming graphs", GraphDocument(GraphFileBody("", "")), ""},
        {"no streaming_graphs",
         GraphDocument("<file_version><major>1</major><minor>0</minor></file_version>"
                       "<name>F</name><graphs/>"),
         Expected("streaming_graphs")},
        {"no file_version names it first", GraphDocument("<graphs/>"), Expected("file_version")},
        {"minor before major",
         GraphDocument("<file_version><minor>0</minor><major>1</major></file_version>"
                       "<name>F</name><graphs/><streaming_graphs/>"),
         ""},
        {"no minor",
         GraphDocument("<file_version><major>1</major></file_version><name>F</name><graphs/>"
                       "<streaming_graphs/>"),
         Expected("minor")},
        {"root members in another order",
         GraphDocument("<streaming_graphs/><graphs/><name>F</name>"
                       "<file_version><major>1</major><minor>0</minor></file_version>"),
         ""},
        {"a second streaming_graphs is read in full",
         GraphDocument(GraphFileBody("", "") +
                       "<streaming_graphs><streaming_graph/></streaming_graphs>"),
         Expected("name")},
        {"streaming graph without connections",
         GraphDocument(GraphFileBody(
             "", StreamingGraphElement("<name>S</name><streaming_sources/>"
                                       "<streaming_dock_in_ports/><streaming_dock_out_ports/>"
                                       "<streaming_sinks/><sample_streams/>"))),
         Expected("connections")},
        {"streaming graph without sample_streams and connections",
         GraphDocument(GraphFileBody(
             "", StreamingGraphElement("<name>S</name><streaming_sources/>"
                                       "<streaming_dock_in_ports/><streaming_dock_out_ports/>"
                                       "<streaming_sinks/>"))),
         Expected("sample_streams")},
        {"dock sample_stream without class_id",
         GraphDocument(GraphFileBody(
             "", StreamingGraphElement(StreamingGraphMembers(
                     "", "<sample_stream><name>d</name></sample_stream>")))),
         Expected("class_id")},
        {"graph without streaming interface ports", GraphFileOf("<name>G</name>" + GraphLists()),
         ""},
        {"graph without binding_proxys",
         GraphFileOf("<name>G</name><filters/><subgraphs/><input_data_ports/>"
                     "<output_data_ports/><input_interface_ports/><output_interface_ports/>"
                     "<output_runner_ports/><input_runner_ports/><streaming_in_ports/>"
                     "<streaming_out_ports/><sample_streams/><active_runners/><connections/>"),
         Expected("binding_proxys")},
        {"filter members in another order",
         GraphFileOf("<name>G</name>" +
                     GraphLists("<filter><class_id>c</class_id><name>f</name><runners/>"
                                "<output_pins/><init_priority>1</init_priority><input_pins/>"
                                "</filter>")),
         ""},
        {"filter without init_priority",
         GraphFileOf("<name>G</name>" + GraphLists(FilterElement("f", ""))),
         Expected("init_priority")},
        {"unknown element before init_priority ends the filter's walk",
         GraphFileOf("<name>G</name>" +
                     GraphLists(FilterElement("f", "<unknown/><init_priority>0</init_priority>"))),
         Expected("init_priority")},
        {"connector path without connector",
         GraphFileOf("<name>G</name>" +
                     GraphLists("", "<connection><name>c</name><source_connector_path>"
                                    "<component>f</component></source_connector_path>"
                                    "<destination_connector_path><connector>i</connector>"
                                    "</destination_connector_path><priority>0</priority>"
                                    "</connection>")),
         Expected("connector")},
        {"second source_connector_path without connector is read, then fails",
         GraphFileOf(
             "<name>G</name>" +
             GraphLists("", "<connection><name>c</name><source_connector_path><connector>o"
                            "</connector></source_connector_path><source_connector_path>"
                            "</source_connector_path><destination_connector_path><connector>i"
                            "</connector></destination_connector_path><priority>0</priority>"
                            "</connection>")),
         Expected("connector")},
        {"subgraph without graph",
         GraphFileOf("<name>G</name><filters/><subgraphs><subgraph><name>s</name>"
                     "<init_priority>0</init_priority></subgraph></subgraphs>" +
                     GraphLists().substr(std::string("<filters></filters><subgraphs/>").size())),
         Expected("graph")},
        {"root without namespace", GraphDocument(GraphFileBody("", ""), "graph_file", ""),
         "expected element 'vexo/xsd/graph#graph_file' instead of 'graph_file'"},
        {"another root", GraphDocument(GraphFileBody("", ""), "system", "vexo/xsd/system"),
         "expected element 'vexo/xsd/graph#graph_file' instead of 'vexo/xsd/system#system'"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        // A document that reads gives an empty text, so good and bad rows go through the same
        // comparison. EXPECT lets the loop go on after a mismatch, and the trace label tells which
        // row it was.
        EXPECT_EQ(GraphReadError(sCase.strText), sCase.strError);
    }
}

// Needs a graph and a filter in the file, as front() on an empty list is undefined. What it
// returns belongs to the file, so the caller keeps the file alive while using it.
const xsdgraph::Filter& FirstFilter(const xsdgraph::Graph_file& oFile)
{
    return oFile.getGraphs().getGraph().front().getFilters().getFilter().front();
}

// Absence has to survive both a read and a write: a missing optional member is not filled with its
// default when read, nor written as an empty element.
TEST_F(GraphBindingTest, OptionalMembersStayAbsentAndAreNotWritten)
{
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphDocument(GraphFileBody(
        GraphElement("<name>G</name>" +
                     GraphLists(FilterElement("f"),
                                "<connection><name>c</name><source_connector_path><connector>o"
                                "</connector></source_connector_path><destination_connector_path>"
                                "<connector>i</connector></destination_connector_path>"
                                "<priority>0</priority></connection>")),
        StreamingGraphElement(StreamingGraphMembers(
            "<streaming_source><name>src</name><class_id>c</class_id><input_pins/><output_pins/>"
            "<runners/><init_priority>0</init_priority></streaming_source>")))));
    const xsdgraph::Filter& oFilter = FirstFilter(*pFile);
    EXPECT_FALSE(oFilter.getDeactivated().present());
    EXPECT_FALSE(oFilter.getBinding_servers().present());
    EXPECT_FALSE(oFilter.getBinding_clients().present());
    const xsdgraph::Graph& oGraph = pFile->getGraphs().getGraph().front();
    EXPECT_FALSE(oGraph.getStreaming_interface_in_ports().present());
    EXPECT_FALSE(oGraph.getStreaming_interface_out_ports().present());
    const xsdgraph::Connection& oConnection = oGraph.getConnections().getConnection().front();
    // The default of sync is true, yet a missing sync still reports as absent. There is no value
    // for get() to return then, so callers test present() first.
    EXPECT_FALSE(oConnection.getSync().present());
    EXPECT_FALSE(oConnection.getSource_connector_path().getComponent().present());
    EXPECT_FALSE(oConnection.getSource_connector_path().getPortbindingobject().present());
    const xsdgraph::Streaming_graph& oStreaming =
        pFile->getStreaming_graphs().getStreaming_graph().front();
    EXPECT_FALSE(oStreaming.getBinding_proxys().present());
    EXPECT_FALSE(oStreaming.getStreaming_dock_interface_in_ports().present());
    EXPECT_FALSE(oStreaming.getStreaming_dock_interface_out_ports().present());
    EXPECT_FALSE(oStreaming.getStreaming_dock_runner_in_ports().present());
    const xsdgraph::Streaming_service& oSource =
        oStreaming.getStreaming_sources().getStreaming_source().front();
    EXPECT_FALSE(oSource.getBinding_servers().present());
    EXPECT_FALSE(oSource.getBinding_clients().present());

    const std::string strText = WriteGraphText(*pFile);
    // Looks for bare names, so a match inside a longer name would count too. The list works
    // because none of these words is part of another element's name or of a value in this
    // document: streaming_dock_in_ports, for one, does not contain
    // streaming_dock_interface_in_ports.
    for (const char* strAbsent :
         {"deactivated", "binding_servers", "binding_clients", "sync", "component",
          "portbindingobject", "streaming_interface_in_ports", "streaming_interface_out_ports",
          "streaming_dock_interface_in_ports", "streaming_dock_interface_out_ports",
          "streaming_dock_runner_in_ports"})
    {
        EXPECT_EQ(strText.find(strAbsent), std::string::npos) << strAbsent;
    }
    // only the filter graph's binding proxies are written
    EXPECT_EQ(strText.find("<binding_proxys/>"), strText.rfind("<binding_proxys/>"));
}

// Defaults are reachable through static functions and take no part in reading. A filter without
// init_priority is an error despite the default of 0, and an absent deactivated stays absent. Code
// that wants the default has to ask for it when present() is false.
TEST_F(GraphBindingTest, DefaultValuesAreStaticOnly)
{
    EXPECT_EQ(xsdgraph::Filter::getInit_priorityDefaultValue(), 0);
    EXPECT_EQ(xsdgraph::Subgraph::getInit_priorityDefaultValue(), 0);
    EXPECT_EQ(xsdgraph::Streaming_service::getInit_priorityDefaultValue(), 0);
    EXPECT_EQ(xsdgraph::Connection::getPriorityDefaultValue(), 0);
    EXPECT_TRUE(xsdgraph::Connection::getSyncDefaultValue());
    EXPECT_FALSE(xsdgraph::Filter::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Subgraph::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Sample_stream::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Active_runner::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Binding_proxy::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Connection::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Streaming_service::getDeactivatedDefaultValue());
    EXPECT_FALSE(xsdgraph::Runner_proxy::getDeactivatedDefaultValue());
}

TEST_F(GraphBindingTest, BooleansAreTrueOnlyForTrimmedTrueOrOne)
{
    struct tCase
    {
        const char* strText;
        bool bValue;
    };
    // The text is trimmed and then compared with regard to case. A newline, blank or tab around
    // true does not matter, but TRUE and yes give false without an error, as does an empty
    // element.
    const tCase aCases[] = {{"true", true},   {" 1 ", true},  {"\n true\t", true},
                            {"TRUE", false},  {"yes", false}, {"", false},
                            {"0", false},     {"false", false}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const std::unique_ptr<xsdgraph::Graph_file> pFile =
            ParseGraphText(GraphFileOf("<name>G</name>" +
                                       GraphLists(FilterElement(
                                           "f", std::string("<init_priority>0</init_priority>"
                                                            "<deactivated>") +
                                                    sCase.strText + "</deactivated>"))));
        // Unusable text still leaves the member present, so present() tells nothing about whether
        // the text was a boolean. The check is fatal because get() needs a value.
        ASSERT_TRUE(FirstFilter(*pFile).getDeactivated().present());
        EXPECT_EQ(FirstFilter(*pFile).getDeactivated().get(), sCase.bValue);
    }
}

TEST_F(GraphBindingTest, SecondNumberEndsTheWalkWithoutBeingRead)
{
    // The first number wins and the repeat stops the walk. Were the second one read into the
    // member, word would give 0 instead of 4. binding_servers is a known member but stands behind
    // the repeat, so it is lost, and there is no error because the required members came before. A
    // repeated container differs: its content is parsed, as the reading rules show.
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(
        GraphFileOf("<name>G</name>" +
                    GraphLists(FilterElement("f", "<init_priority>4</init_priority>"
                                                  "<init_priority>word</init_priority>"
                                                  "<binding_servers/>"))));
    EXPECT_EQ(FirstFilter(*pFile).getInit_priority(), 4);
    EXPECT_FALSE(FirstFilter(*pFile).getBinding_servers().present());
}

TEST_F(GraphBindingTest, ForeignItemEndsAContainer)
{
    // A pin among the runners ends that container, so r2 is dropped without an error, while the
    // filter's own walk goes on and still finds init_priority. The sources stop in the same way at
    // the sink. The source named c has no class_id, which would raise an error if it were read, so
    // a passing read shows that items behind the foreign one are not looked at.
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphDocument(GraphFileBody(
        GraphElement("<name>G</name>" +
                     GraphLists("<filter><name>f</name><class_id>c</class_id><input_pins/>"
                                "<output_pins/><runners><runner><name>r1</name></runner>"
                                "<pin><name>p</name></pin><runner><name>r2</name></runner>"
                                "</runners><init_priority>0</init_priority></filter>")),
        StreamingGraphElement(StreamingGraphMembers(
            "<streaming_source><name>a</name><class_id>c</class_id><input_pins/><output_pins/>"
            "<runners/><init_priority>0</init_priority></streaming_source>"
            "<streaming_sink><name>b</name></streaming_sink>"
            "<streaming_source><name>c</name></streaming_source>")))));
    const auto& vecRunners = FirstFilter(*pFile).getRunners().getRunner();
    ASSERT_EQ(vecRunners.size(), 1u);
    EXPECT_EQ(vecRunners.front().getName(), "r1");
    const auto& vecSources = pFile->getStreaming_graphs()
                                 .getStreaming_graph()
                                 .front()
                                 .getStreaming_sources()
                                 .getStreaming_source();
    ASSERT_EQ(vecSources.size(), 1u);
    EXPECT_EQ(vecSources.front().getName(), "a");
}

TEST_F(GraphBindingTest, ConnectionSyncAndConnectorPath)
{
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphFileOf(
        "<name>G</name>" +
        GraphLists("", "<connection><name>c</name><source_connector_path><connector>o</connector>"
                       "<portbindingobject>b</portbindingobject><component>f</component>"
                       "</source_connector_path><destination_connector_path><connector>i"
                       "</connector></destination_connector_path><priority> 3 </priority>"
                       "<sync/></connection>")));
    const xsdgraph::Connection& oConnection =
        pFile->getGraphs().getGraph().front().getConnections().getConnection().front();
    // An empty sync is present and false: the default of true is not applied to an element that
    // exists. A document that relies on the default has to leave the element out.
    ASSERT_TRUE(oConnection.getSync().present());
    EXPECT_FALSE(oConnection.getSync().get());
    EXPECT_EQ(oConnection.getPriority(), 3);
    EXPECT_EQ(oConnection.getSource_connector_path().getComponent().get(), "f");
    EXPECT_EQ(oConnection.getSource_connector_path().getPortbindingobject().get(), "b");
    // The source path has a component and this one has none, so the optional members of the two
    // paths are kept apart.
    EXPECT_FALSE(oConnection.getDestination_connector_path().getComponent().present());
}

TEST_F(GraphBindingTest, WritesOutputRunnerPortsBeforeInputRunnerPorts)
{
    // The input runner ports come first in this text, the reverse of the order expected in the
    // output. The names in and out show that each list takes its own ports, and that the written
    // order comes from the writer and not from the text read.
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphFileOf(
        "<name>G</name><filters/><subgraphs/><input_data_ports/><output_data_ports/>"
        "<input_interface_ports/><output_interface_ports/>"
        "<input_runner_ports><runner_port><name>in</name></runner_port></input_runner_ports>"
        "<output_runner_ports><runner_port><name>out</name></runner_port></output_runner_ports>"
        "<streaming_in_ports/><streaming_out_ports/><sample_streams/><active_runners/>"
        "<binding_proxys/><connections/>"));
    const xsdgraph::Graph& oGraph = pFile->getGraphs().getGraph().front();
    EXPECT_EQ(oGraph.getInput_runner_ports().getRunner_port().front().getName(), "in");
    EXPECT_EQ(oGraph.getOutput_runner_ports().getRunner_port().front().getName(), "out");
    const std::string strText = WriteGraphText(*pFile);
    // Indentation grows by two blanks a level: graphs has 2, graph 4, the port lists 6, a
    // runner_port 8 and its name 10. The match runs on into the opening of input_runner_ports,
    // which proves that the two lists are neighbours in this order.
    EXPECT_NE(strText.find("<output_runner_ports>\n        <runner_port>\n          "
                           "<name>out</name>\n        </runner_port>\n      "
                           "</output_runner_ports>\n      <input_runner_ports>"),
              std::string::npos)
        << strText;
}

TEST_F(GraphBindingTest, WritesTheSavedForm)
{
    // Builds a file without parsing. The constructors take the required members, even where these
    // are empty containers; optional ones are set afterwards.
    xsdgraph::Graph_file oFile(xsdgraph::File_version_graph(1, 0), "F", xsdgraph::Graphs(),
                               xsdgraph::Streaming_graphs());
    xsdgraph::Streaming_graph oStreaming("S", xsdgraph::Streaming_sources(),
                                         xsdgraph::Streaming_dock_in_ports(),
                                         xsdgraph::Streaming_dock_out_ports(),
                                         xsdgraph::Streaming_sinks(), xsdgraph::Sample_streams(),
                                         xsdgraph::Connections());
    oStreaming.getStreaming_dock_in_ports().getSample_stream().push_back(
        xsdgraph::Sample_stream("d", "c"));
    // The optional container has to be set before the arrow in the next lines can reach into it,
    // because an absent one has no value to point to.
    oStreaming.setStreaming_dock_runner_in_ports(xsdgraph::Streaming_dock_runner_in_ports());
    oStreaming.getStreaming_dock_runner_in_ports()->getRunner_proxy().push_back(
        xsdgraph::Runner_proxy("r", "rc"));
    oStreaming.getStreaming_dock_runner_in_ports()->getRunner_proxy().front().setDeactivated(true);
    // The list stores its own copy of the streaming graph, so the changes have to be made before
    // this line; a later change to oStreaming would not show in the file.
    oFile.getStreaming_graphs().getStreaming_graph().push_back(oStreaming);
    // Fixes the whole text, blanks and final line break included. Empty required containers are
    // written as a single closed tag, and the optional runner ports come after connections. The
    // proxy shows its deactivated value, while the sample stream, where it was not set, has no
    // such element.
    EXPECT_EQ(WriteGraphText(oFile),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<graph_file xmlns=\"vexo/xsd/graph\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <name>F</name>\n  <graphs/>\n  <streaming_graphs>\n    <streaming_graph>\n"
              "      <name>S</name>\n      <streaming_sources/>\n"
              "      <streaming_dock_in_ports>\n        <sample_stream>\n"
              "          <name>d</name>\n          <class_id>c</class_id>\n"
              "        </sample_stream>\n      </streaming_dock_in_ports>\n"
              "      <streaming_dock_out_ports/>\n      <streaming_sinks/>\n"
              "      <sample_streams/>\n      <connections/>\n"
              "      <streaming_dock_runner_in_ports>\n        <runner_proxy>\n"
              "          <name>r</name>\n          <class_id>rc</class_id>\n"
              "          <deactivated>true</deactivated>\n        </runner_proxy>\n"
              "      </streaming_dock_runner_in_ports>\n"
              "    </streaming_graph>\n  </streaming_graphs>\n</graph_file>\n");
}

TEST_F(GraphBindingTest, CopiesAreDeep)
{
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphFileOf(
        "<name>G</name>" +
        GraphLists(FilterElement("f"),
                   "<connection><name>c</name><source_connector_path><connector>o</connector>"
                   "</source_connector_path><destination_connector_path><connector>i</connector>"
                   "</destination_connector_path><priority>0</priority></connection>")));
    const xsdgraph::Graph& oSource = pFile->getGraphs().getGraph().front();
    // Each change below hits another level of the copy: a filter's text, a list nested in that
    // filter, a path within a connection and a list of the graph itself. A copy that shared data
    // at one of these levels would let the change through to the source.
    xsdgraph::Graph oCopy(oSource);
    oCopy.getFilters().getFilter().front().setName("changed");
    oCopy.getFilters().getFilter().front().getRunners().getRunner().push_back(
        xsdgraph::Runner("r"));
    oCopy.getConnections().getConnection().front().getSource_connector_path().setConnector("x");
    oCopy.getSample_streams().getSample_stream().push_back(xsdgraph::Sample_stream("s", "c"));
    EXPECT_EQ(oSource.getFilters().getFilter().front().getName(), "f");
    EXPECT_TRUE(oSource.getFilters().getFilter().front().getRunners().getRunner().empty());
    EXPECT_EQ(
        oSource.getConnections().getConnection().front().getSource_connector_path().getConnector(),
        "o");
    EXPECT_TRUE(oSource.getSample_streams().getSample_stream().empty());

    // The clone comes as a plain pointer that the caller owns, so it goes into a unique_ptr at
    // once. It is taken from the source and not from oCopy, so its filter is still called f.
    std::unique_ptr<xsdgraph::Graph> pClone(oSource._clone());
    EXPECT_EQ(pClone->getFilters().getFilter().front().getName(), "f");
}

TEST_F(GraphBindingTest, DomDocumentOfAnotherRootIsUnexpected)
{
    ant::cXmlDomParser oParser;
    // The body is that of a complete graph file and the namespace is the right one, so the root
    // name session is the sole difference and has to be what the error is about.
    const std::string strText = GraphDocument(GraphFileBody("", ""), "session");
    const std::shared_ptr<xercesc::DOMDocument> pDocument =
        oParser.ParseMemory(strText.data(), strText.size(), "session text");
    try
    {
        // The document is already parsed, so the root check is the binding's own work and raises
        // unexpected_element, not the parsing exception that broken text gives.
        xsdgraph::parseGraph_file(*pDocument, ant::g_nBindingReadFlags);
        FAIL() << "read a session root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        // The exception keeps namespace and local name apart for both the found and the expected
        // root. A caller can thus tell a wrong namespace from a wrong name; here the namespaces
        // agree.
        EXPECT_EQ(oError.encountered_name(), "session");
        EXPECT_EQ(oError.encountered_namespace(), "vexo/xsd/graph");
        EXPECT_EQ(oError.expected_name(), "graph_file");
        EXPECT_EQ(oError.expected_namespace(), "vexo/xsd/graph");
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
