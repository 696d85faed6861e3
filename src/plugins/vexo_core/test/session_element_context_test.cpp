// The file and the element that a failure of building a session's graphs
// names before its own text, for each kind of element of a filter graph and
// of a streaming graph, and a graph file above the size limit, over small
// graph and session files written by the test. Each case runs in a process
// of its own: the plug-in, the runtime pointer, the macros and the
// environment are process-wide.
#include <vexocore/session.h>

#include "own_process.h"
#include "support/graph_building_test_support.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::model::test::cTempDir;
using vexo::model::test::WriteFile;
using vexo::services::ant::cSession;
using vexo_core_test::Code;
using vexo_core_test::cStand;
using vexo_core_test::FirstLine;
using vexo_test::run_in_own_process;

namespace
{

// Used where a filter has to be created without trouble, so that the failure comes from a later
// element: a port with the same name, or a connection with a missing end.
constexpr const char* g_strRecordingFilter = "test_recording.filter.vexo.cid";
// The sample stream counterpart, used by the connection cases of both graph kinds to give the
// connection one end that exists.
constexpr const char* g_strRecordingStream = "test_recording.sample_stream.vexo.cid";
// No class is registered under this id, so creating an element with it yields ERR_NO_CLASS and a
// text that repeats the id. Sample streams, active runners and binding proxies are given it too,
// despite the "filter" in it.
constexpr const char* g_strUnknown = "nosuch.filter.example.vexo.cid";

/// The lists of a graph element, by their element names.
typedef std::map<std::string, std::string> tLists;

// Pins and runners are left empty, so the class id decides whether the filter can be made. Like
// the other helpers here, it joins its arguments in unescaped, so a name holding a character such
// as & or < would break the XML.
std::string Filter(const std::string& strName, const std::string& strClass)
{
    return "<filter><name>" + strName + "</name><class_id>" + strClass +
           "</class_id><input_pins/><output_pins/><runners/><init_priority>0</init_priority>"
           "</filter>";
}

/// An element of @p strTag with a name and a class, as sample streams,
/// active runners and binding proxies are written.
std::string Classed(const std::string& strTag, const std::string& strName,
                    const std::string& strClass)
{
    return "<" + strTag + "><name>" + strName + "</name><class_id>" + strClass + "</class_id></" +
           strTag + ">";
}

// For ports that are written with a name alone: data_port, interface_port and runner_port
// elements. Direction is not part of the element; it comes from the list the element is put in.
std::string Named(const std::string& strTag, const std::string& strName)
{
    return "<" + strTag + "><name>" + strName + "</name></" + strTag + ">";
}

// Serves both streaming_in_ports and streaming_interface_in_ports, since the two lists hold the
// same element. The error message tells them apart by the list, not by the tag.
std::string StreamingPort(const std::string& strName)
{
    return "<streaming_in_port><name>" + strName +
           "</name><portname>port</portname></streaming_in_port>";
}

// The outgoing twin of StreamingPort, shared in the same way by streaming_out_ports and
// streaming_interface_out_ports.
std::string StreamingOutPort(const std::string& strName)
{
    return "<streaming_out_port><name>" + strName +
           "</name><portname>port</portname></streaming_out_port>";
}

// The second argument is the name of another graph of the same file, not graph XML. Nothing is
// checked here, which lets a case refer to a graph that does not exist or back to an enclosing
// one.
std::string Subgraph(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

/// A connection from @p strSource's @p strSourcePin to @p strDestination's
/// @p strDestinationPin.
std::string Connection(const std::string& strName, const std::string& strSource,
                       const std::string& strSourcePin, const std::string& strDestination,
                       const std::string& strDestinationPin)
{
    // Arguments come component first, but the XML writes the connector before the component. For
    // example ("count", "countr", "out", "printer", "in") is reported by the session as "count"
    // (countr.out -> printer.in).
    return "<connection><name>" + strName + "</name><source_connector_path><connector>" +
           strSourcePin + "</connector><component>" + strSource +
           "</component></source_connector_path><destination_connector_path><connector>" +
           strDestinationPin + "</connector><component>" + strDestination +
           "</component></destination_connector_path><priority>0</priority></connection>";
}

/// A graph element with every list, those of @p mapLists filled.
std::string Graph(const std::string& strName, const tLists& mapLists)
{
    std::string strText = "<graph><name>" + strName + "</name>";
    // This array, not the map, sets the order of the lists in the file, as a std::map would give
    // them alphabetically. A key of the map that is not in the array is dropped without notice, so
    // a misspelt list name leads to a graph without the element under test.
    for (const char* strList :
         {"filters", "subgraphs", "input_data_ports", "output_data_ports", "input_interface_ports",
          "output_interface_ports", "output_runner_ports", "input_runner_ports",
          "streaming_in_ports", "streaming_out_ports", "sample_streams", "active_runners",
          "binding_proxys", "connections", "streaming_interface_in_ports",
          "streaming_interface_out_ports"})
    {
        // The map is const, so find is needed; operator[] would insert missing keys and does not
        // compile here. A list without an entry is still written, as an empty element.
        const auto itList = mapLists.find(strList);
        strText += "<" + std::string(strList) + ">" +
                   (itList != mapLists.end() ? itList->second : std::string()) + "</" + strList +
                   ">";
    }
    return strText + "</graph>";
}

/// A streaming graph element with every list, those of @p mapLists filled.
std::string StreamingGraph(const std::string& strName, const tLists& mapLists)
{
    std::string strText = "<streaming_graph><name>" + strName + "</name>";
    // These names differ from those of a filter graph: interface ports are listed under
    // streaming_dock_interface_in_ports here, but under streaming_interface_in_ports there. A key
    // meant for the other kind of graph would be skipped silently.
    for (const char* strList :
         {"streaming_sources", "streaming_dock_in_ports", "streaming_dock_out_ports",
          "streaming_sinks", "sample_streams", "connections", "binding_proxys",
          "streaming_dock_interface_in_ports", "streaming_dock_interface_out_ports"})
    {
        const auto itList = mapLists.find(strList);
        strText += "<" + std::string(strList) + ">" +
                   (itList != mapLists.end() ? itList->second : std::string()) + "</" + strList +
                   ">";
    }
    return strText + "</streaming_graph>";
}

// Both sections are always present. Each argument may hold several elements in a row, as in the
// subgraph cases, which pass "main" and "inner" joined into one string.
std::string GraphFile(const std::string& strGraphs, const std::string& strStreamingGraphs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graph_file xmlns=\"vexo/xsd/graph\">"
           "<file_version><major>1</major><minor>0</minor></file_version><name>g</name><graphs>" +
           strGraphs + "</graphs><streaming_graphs>" + strStreamingGraphs +
           "</streaming_graphs></graph_file>\n";
}

/// A session of the graph file g.vexograph beside it and no system file.
std::string SessionFile(const std::string& strStreamingGraph)
{
    // The streaming graph to build is named here because CreateStreamingGraph takes no name. The
    // filter graph stays unnamed in the session, since those cases pass "main" to the stand's
    // Create.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<session xmlns=\"vexo/xsd/session\">"
           "<file_version><major>1</major><minor>0</minor></file_version><name>s</name>"
           "<vexosystem><url/><properties_url/><property_set/><name/></vexosystem>"
           "<vexograph><url>g.vexograph</url><properties_url/><property_set/><name/></vexograph>"
           "<active_streaming_graph>" +
           strStreamingGraph + "</active_streaming_graph><active_filter_graph/></session>\n";
}

/// The session s.vexosession and its graph file in @p oDir.
std::string WriteSession(const cTempDir& oDir, const std::string& strGraphFile,
                         const std::string& strStreamingGraph = "")
{
    // Both names are fixed, so a directory holds one such session at a time. The graph file's name
    // must match the url written by SessionFile, and the expected messages quote its path.
    WriteFile(oDir.File("g.vexograph"), strGraphFile);
    WriteFile(oDir.File("s.vexosession"), SessionFile(strStreamingGraph));
    return oDir.File("s.vexosession");
}

// One row of the filter graph table. The expected first line is put together as: graph file
// "<path>", then strElement, a colon and strText. The "filter" row thus expects: graph file
// "<path>", filter "countr" of graph "main": Class not found: "nosuch.filter.example.vexo.cid".
struct tFilterGraphCase
{
    const char* strName;
    /// The graphs of the file; the one built is "main".
    std::string strGraphs;
    // The bare error_code of an ERR_ constant, compared with what Code extracts from the result.
    tInt32 nCode;
    /// What stands between the file and the text.
    std::string strElement;
    std::string strText;
};

// Each row is written to disk, loaded and built in its own process, then checked for the code, the
// first line of the description and the absence of a current graph. Where subgraphs are nested,
// the graph named is the one that directly holds the failing element, so strElement spells out the
// graph as well.
TEST(SessionElementContextTest, AFailingElementOfAFilterGraphNamesItsFileAndItself)
{
    const std::string strTaken = "There is already a graph object with the name 'taken'.";
    // A filter that can be created and so occupies the name "taken". Any port of that name then
    // collides with it, and the port is the element reported.
    const tLists mapTaken = {{"filters", Filter("taken", g_strRecordingFilter)}};
    const auto fnTaken = [&mapTaken](const std::string& strList, const std::string& strElement)
    {
        // A copy, so that each case starts again from the single filter and gains just one more
        // list.
        tLists mapLists = mapTaken;
        // This assignment replaces an existing entry, so passing "filters" would remove the very
        // filter that holds the name.
        mapLists[strList] = strElement;
        return Graph("main", mapLists);
    };
    // Each row has one cause of failure. In the loop row, "main" enters "inner" through "down",
    // and "inner" leads back to "main" through "up". The error is therefore tied to "up" of graph
    // "inner", the step that closes the circle, and not to "down".
    const std::vector<tFilterGraphCase> vecCases = {
        {"filter", Graph("main", {{"filters", Filter("countr", g_strUnknown)}}),
         ERR_NO_CLASS.error_code, "filter \"countr\" of graph \"main\"",
         "Class not found: \"nosuch.filter.example.vexo.cid\""},
        {"sample stream",
         Graph("main", {{"sample_streams", Classed("sample_stream", "stream", g_strUnknown)}}),
         ERR_NO_CLASS.error_code, "sample stream \"stream\" of graph \"main\"",
         "Class not found: \"nosuch.filter.example.vexo.cid\""},
        {"active runner",
         Graph("main", {{"active_runners", Classed("active_runner", "runner", g_strUnknown)}}),
         ERR_NO_CLASS.error_code, "active runner \"runner\" of graph \"main\"",
         "Class not found: \"nosuch.filter.example.vexo.cid\""},
        {"binding proxy",
         Graph("main", {{"binding_proxys", Classed("binding_proxy", "proxy", g_strUnknown)}}),
         ERR_NO_CLASS.error_code, "binding proxy \"proxy\" of graph \"main\"",
         "Class not found: \"nosuch.filter.example.vexo.cid\""},
        // Ports are made by the graph; one named like a filter is refused.
        {"streaming in port", fnTaken("streaming_in_ports", StreamingPort("taken")),
         ERR_RESOURCE_IN_USE.error_code, "streaming in port \"taken\" of graph \"main\"", strTaken},
        {"streaming out port", fnTaken("streaming_out_ports", StreamingOutPort("taken")),
         ERR_RESOURCE_IN_USE.error_code, "streaming out port \"taken\" of graph \"main\"",
         strTaken},
        {"streaming interface in port",
         fnTaken("streaming_interface_in_ports", StreamingPort("taken")),
         ERR_RESOURCE_IN_USE.error_code, "streaming interface in port \"taken\" of graph \"main\"",
         strTaken},
        {"streaming interface out port",
         fnTaken("streaming_interface_out_ports", StreamingOutPort("taken")),
         ERR_RESOURCE_IN_USE.error_code, "streaming interface out port \"taken\" of graph \"main\"",
         strTaken},
        {"input data port", fnTaken("input_data_ports", Named("data_port", "taken")),
         ERR_RESOURCE_IN_USE.error_code, "input data port \"taken\" of graph \"main\"", strTaken},
        {"output data port", fnTaken("output_data_ports", Named("data_port", "taken")),
         ERR_RESOURCE_IN_USE.error_code, "output data port \"taken\" of graph \"main\"", strTaken},
        {"input interface port", fnTaken("input_interface_ports", Named("interface_port", "taken")),
         ERR_RESOURCE_IN_USE.error_code, "input interface port \"taken\" of graph \"main\"",
         strTaken},
        {"output interface port",
         fnTaken("output_interface_ports", Named("interface_port", "taken")),
         ERR_RESOURCE_IN_USE.error_code, "output interface port \"taken\" of graph \"main\"",
         strTaken},
        {"input runner port", fnTaken("input_runner_ports", Named("runner_port", "taken")),
         ERR_RESOURCE_IN_USE.error_code, "input runner port \"taken\" of graph \"main\"", strTaken},
        {"subgraph of no graph", Graph("main", {{"subgraphs", Subgraph("sub", "nosuch")}}),
         ERR_INVALID_ARG.error_code, "subgraph \"sub\" of graph \"main\"",
         "Can not find graph with the name 'nosuch' in .vexograph."},
        {"subgraph loop",
         Graph("main", {{"subgraphs", Subgraph("down", "inner")}}) +
             Graph("inner", {{"subgraphs", Subgraph("up", "main")}}),
         ERR_INVALID_ARG.error_code, "subgraph \"up\" of graph \"inner\"",
         "Subgraph loop detected for Subgraph 'up' in Graph 'inner'."},
        // An element of a subgraph's graph names that graph.
        {"filter of a subgraph",
         Graph("main", {{"subgraphs", Subgraph("sub", "inner")}}) +
             Graph("inner", {{"filters", Filter("countr", g_strUnknown)}}),
         ERR_NO_CLASS.error_code, "filter \"countr\" of graph \"inner\"",
         "Class not found: \"nosuch.filter.example.vexo.cid\""},
        {"connection",
         Graph("main", {{"filters", Filter("printer", g_strRecordingFilter)},
                        {"connections", Connection("count", "countr", "out", "printer", "in")}}),
         ERR_NOT_FOUND.error_code,
         "connection \"count\" (countr.out -> printer.in) of graph \"main\"",
         "There is no graph object with the name 'countr'."},
        {"connection of a subgraph",
         Graph("main", {{"subgraphs", Subgraph("sub", "inner")}}) +
             Graph("inner",
                   {{"sample_streams", Classed("sample_stream", "samples", g_strRecordingStream)},
                    {"connections", Connection("lost", "samples", "", "nobody", "in")}}),
         ERR_NOT_FOUND.error_code, "connection \"lost\" (samples -> nobody.in) of graph \"inner\"",
         "There is no graph object with the name 'nobody'."},
    };
    for (const tFilterGraphCase& sCase : vecCases)
    {
        // The rows share the same assertions, so this label is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(sCase.strName);
        run_in_own_process(
            [&sCase]
            {
                // Declared before the stand so that it is destroyed after it: the directory object
                // outlives whatever was loaded from its files.
                const cTempDir oDir;
                cStand oStand;
                oStand.LoadFile(WriteSession(oDir, GraphFile(sCase.strGraphs, "")));
                // Loading has to come first, and the graph is chosen by name here. Other graphs in
                // the file, such as "inner", are reached only through subgraphs of "main".
                const tResult oResult = oStand.Create("main");
                EXPECT_EQ(sCase.nCode, Code(oResult)) << oResult.GetDescription();
                // The whole first line is compared, so a missing path, a changed separator or a
                // second prefix from an enclosing graph would fail the case. Later lines of the
                // description are not looked at.
                EXPECT_EQ("graph file \"" + oDir.File("g.vexograph") + "\", " + sCase.strElement +
                              ": " + sCase.strText,
                          FirstLine(oResult));
                // A failed build must not leave a partly made graph behind as the current one.
                EXPECT_FALSE(oStand.m_pCurrent);
            });
    }
}

/// A runtime with the test graph objects and a session.
struct tWrittenSession
{
    // The runtime member already exists when this body runs, and the plug-in is registered before
    // the session is made. GoogleTest's ASSERT_ macros cannot be used in a constructor, so a
    // failed registration is recorded without stopping; the tests themselves assert that pSession
    // is set.
    tWrittenSession()
    {
        vexo::model::test::InitXml();
        object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
        EXPECT_TRUE(oRuntime.Runtime()
                        .RegisterPlugin(VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN, 1, pPlugin, 0)
                        .IsOk());
        pSession = make_object_ptr<cSession>();
    }

    // Hands the result back unchecked, because one test expects loading to fail while the others
    // require success. It can be const since it changes the session pointed to, not the pointer.
    tResult Load(const std::string& strSessionFile) const
    {
        return pSession->SetSessionFile(strSessionFile.c_str());
    }

    // Must stay above pSession: members are destroyed in reverse order, so the session reference
    // is released while the runtime still exists.
    vexo::dava::testing::cInstalledRuntime oRuntime;
    object_ptr<cSession> pSession;
};

// One row of the streaming graph table, with the lists for a single graph in place of whole graph
// elements, since every row builds "main_sg".
struct tStreamingGraphCase
{
    const char* strName;
    tLists mapLists;
    // Holds just the kind and name, such as: streaming sink "sink". The test appends the part
    // naming the streaming graph, unlike tFilterGraphCase, where the graph varies and is part of
    // the string.
    std::string strElement;
    tInt32 nCode;
    std::string strText;
};

// Same scheme as for filter graphs, but over the session directly instead of a stand. Loading must
// succeed, and the error must appear only when the graph is created.
TEST(SessionElementContextTest, AFailingObjectOfAStreamingGraphNamesItsFileAndItself)
{
    const std::string strNoClass = "Class not found: \"nosuch.filter.example.vexo.cid\"";
    // Streaming sources and sinks are written with the same children as a filter, so only the tag
    // varies. The class is fixed to the unknown one because both users of this helper want
    // creation to fail.
    const auto fnService = [](const std::string& strTag, const std::string& strName)
    {
        return "<" + strTag + "><name>" + strName + "</name><class_id>" + g_strUnknown +
               "</class_id><input_pins/><output_pins/><runners/><init_priority>0</init_priority>"
               "</" +
               strTag + ">";
    };
    // Dock ports are written as sample_stream elements and dock interface ports as binding_proxy
    // elements. The kind in the message must therefore come from the list: the same element is a
    // "sample stream" in sample_streams and a "streaming dock in port" in streaming_dock_in_ports.
    const std::vector<tStreamingGraphCase> vecCases = {
        {"streaming source",
         {{"streaming_sources", fnService("streaming_source", "source")}},
         "streaming source \"source\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"streaming sink",
         {{"streaming_sinks", fnService("streaming_sink", "sink")}},
         "streaming sink \"sink\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"streaming dock in port",
         {{"streaming_dock_in_ports", Classed("sample_stream", "dock_in", g_strUnknown)}},
         "streaming dock in port \"dock_in\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"streaming dock out port",
         {{"streaming_dock_out_ports", Classed("sample_stream", "dock_out", g_strUnknown)}},
         "streaming dock out port \"dock_out\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"streaming dock interface in port",
         {{"streaming_dock_interface_in_ports", Classed("binding_proxy", "if_in", g_strUnknown)}},
         "streaming dock interface in port \"if_in\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"streaming dock interface out port",
         {{"streaming_dock_interface_out_ports", Classed("binding_proxy", "if_out", g_strUnknown)}},
         "streaming dock interface out port \"if_out\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"sample stream",
         {{"sample_streams", Classed("sample_stream", "free", g_strUnknown)}},
         "sample stream \"free\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"binding proxy",
         {{"binding_proxys", Classed("binding_proxy", "proxy", g_strUnknown)}},
         "binding proxy \"proxy\"",
         ERR_NO_CLASS.error_code,
         strNoClass},
        {"connection",
         {{"sample_streams", Classed("sample_stream", "free", g_strRecordingStream)},
          {"connections", Connection("dangling", "", "free", "missing", "in")}},
         "connection \"dangling\" (free -> missing.in)",
         ERR_NOT_FOUND.error_code,
         "There is no graph object with the name 'missing'."},
    };
    for (const tStreamingGraphCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        run_in_own_process(
            [&sCase]
            {
                const cTempDir oDir;
                const tWrittenSession oSession;
                ASSERT_TRUE(oSession.pSession);
                // Reading the files does not create the objects, so an unknown class or a dangling
                // connection passes unnoticed here. The assertion keeps a badly written test file
                // from being mistaken for the expected failure.
                ASSERT_EQ(ERR_NOERROR,
                          oSession.Load(WriteSession(
                              oDir, GraphFile("", StreamingGraph("main_sg", sCase.mapLists)),
                              "main_sg")));
                const tResult oResult = oSession.pSession->CreateStreamingGraph();
                EXPECT_EQ(sCase.nCode, Code(oResult)) << oResult.GetDescription();
                EXPECT_EQ("graph file \"" + oDir.File("g.vexograph") + "\", " + sCase.strElement +
                              " of streaming graph \"main_sg\": " + sCase.strText,
                          FirstLine(oResult));
            });
    }
}

// The active streaming graph's name comes from the session file and survives a change of graph
// file. After the switch the session still looks for "main_sg", which exists only in the first
// file, and the message must quote the path of the second.
TEST(SessionElementContextTest, AStreamingGraphTheNewGraphFileLacksNamesThatFile)
{
    run_in_own_process(
        []
        {
            const cTempDir oDir;
            const tWrittenSession oSession;
            ASSERT_TRUE(oSession.pSession);
            ASSERT_EQ(ERR_NOERROR,
                      oSession.Load(WriteSession(oDir, GraphFile("", StreamingGraph("main_sg", {})),
                                                 "main_sg")));
            // The session file does not mention this file; it comes into play solely through
            // SetGraphFile below.
            WriteFile(oDir.File("other.vexograph"), GraphFile("", StreamingGraph("other_sg", {})));
            ASSERT_EQ(ERR_NOERROR,
                      oSession.pSession->SetGraphFile(oDir.File("other.vexograph").c_str(), ""));
            const tResult oResult = oSession.pSession->CreateStreamingGraph();
            // A graph missing as a whole gives ERR_UNEXPECTED, while a missing subgraph target in
            // the filter graph test gives ERR_INVALID_ARG.
            EXPECT_EQ(ERR_UNEXPECTED.error_code, Code(oResult));
            EXPECT_EQ("graph file \"" + oDir.File("other.vexograph") +
                          "\", streaming graph \"main_sg\": Can not find streaming graph with the "
                          "name 'main_sg' in .vexograph.",
                      FirstLine(oResult));
        });
}

// The limit is set one byte below the real size of the graph file, so the test holds for whatever
// size the generated XML has. With a file of 5000 bytes, the limit would be 4999 and the message
// would quote both numbers.
TEST(SessionElementContextTest, AGraphFileAboveTheSizeLimitFailsTheSessionWithItsSize)
{
    run_in_own_process(
        []
        {
            const cTempDir oDir;
            std::string strFilters;
            // Twenty filters serve only as bulk, to make the graph file larger than the session
            // file. The distinct names f0 to f19 keep the graph free of name clashes.
            for (int n = 0; n < 20; ++n)
            {
                strFilters += Filter("f" + std::to_string(n), g_strRecordingFilter);
            }
            const std::string strSession =
                WriteSession(oDir, GraphFile(Graph("main", {{"filters", strFilters}}), ""));
            const std::uintmax_t nSize = std::filesystem::file_size(oDir.File("g.vexograph"));
            // The session file is read under the same limit. Being strictly smaller than nSize, it
            // is at most nSize - 1 bytes and passes, which leaves the graph file as the one
            // refused.
            ASSERT_GT(nSize, std::filesystem::file_size(strSession));
            ::setenv("VEXO_CONFIG_FILE_SIZE_LIMIT", std::to_string(nSize - 1).c_str(), 1);
            // Made after the environment variable is set, so the limit is in place however early
            // the runtime or the session reads it.
            const tWrittenSession oSession;
            ASSERT_TRUE(oSession.pSession);
            // Unlike the failures above, this one already shows when the session is loaded; no
            // graph is ever built.
            const tResult oResult = oSession.Load(strSession);
            EXPECT_EQ(ERR_OUT_OF_RANGE.error_code, Code(oResult));
            // The size check words its message on its own: the path follows "configuration file"
            // rather than "graph file", and no element is named.
            EXPECT_EQ("configuration file \"" + oDir.File("g.vexograph") + "\" is " +
                          std::to_string(nSize) + " bytes, above the limit of " +
                          std::to_string(nSize - 1) + " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)",
                      FirstLine(oResult));
        });
}

} // namespace
