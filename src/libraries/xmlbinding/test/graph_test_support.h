// Documents and readers for the tests of the graph file.
#ifndef VEXOXMLBINDING_TEST_GRAPH_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_GRAPH_TEST_SUPPORT_H

#include <vexoxmlbinding.h>


#include <memory>
#include <sstream>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdgraph = vexo::xsd::graph;

/// The required lists of a filter graph after its name, empty.
inline std::string GraphLists(const std::string& strFilters = "",
                              const std::string& strConnections = "")
{
    return "<filters>" + strFilters +
           "</filters><subgraphs/><input_data_ports/><output_data_ports/>"
           "<input_interface_ports/><output_interface_ports/><output_runner_ports/>"
           "<input_runner_ports/><streaming_in_ports/><streaming_out_ports/><sample_streams/>"
           "<active_runners/><binding_proxys/><connections>" +
           strConnections + "</connections>";
}

inline std::string GraphElement(const std::string& strMembers)
{
    return "<graph>" + strMembers + "</graph>";
}

/// The seven required members of a streaming graph named S, with
/// @p strSources and @p strDockIn in their lists.
inline std::string StreamingGraphMembers(const std::string& strSources = "",
                                         const std::string& strDockIn = "")
{
    return "<name>S</name><streaming_sources>" + strSources +
           "</streaming_sources><streaming_dock_in_ports>" + strDockIn +
           "</streaming_dock_in_ports><streaming_dock_out_ports/><streaming_sinks/>"
           "<sample_streams/><connections/>";
}

inline std::string StreamingGraphElement(const std::string& strMembers)
{
    return "<streaming_graph>" + strMembers + "</streaming_graph>";
}

/// A filter named @p strName of class c; @p strTail follows the runners.
inline std::string FilterElement(const std::string& strName,
                                 const std::string& strTail = "<init_priority>0</init_priority>")
{
    return "<filter><name>" + strName +
           "</name><class_id>c</class_id><input_pins/><output_pins/><runners/>" + strTail +
           "</filter>";
}

inline std::string GraphFileBody(const std::string& strGraphs,
                                 const std::string& strStreamingGraphs)
{
    return "<file_version><major>1</major><minor>0</minor></file_version><name>F</name>"
           "<graphs>" +
           strGraphs + "</graphs><streaming_graphs>" + strStreamingGraphs +
           "</streaming_graphs>";
}

inline std::string GraphDocument(const std::string& strBody,
                                 const std::string& strRoot = "graph_file",
                                 const std::string& strNamespace = "vexo/xsd/graph")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + " xmlns=\"" +
           strNamespace + "\">" + strBody + "</" + strRoot + ">\n";
}

/// A graph file with one filter graph of @p strGraphMembers.
inline std::string GraphFileOf(const std::string& strGraphMembers)
{
    return GraphDocument(GraphFileBody(GraphElement(strGraphMembers), ""));
}

inline std::unique_ptr<xsdgraph::Graph_file> ParseGraphText(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdgraph::parseGraph_file(oInput, ant::g_nBindingReadFlags);
}

inline std::string WriteGraphText(const xsdgraph::Graph_file& oFile)
{
    std::ostringstream oOutput;
    xsdgraph::serializeGraph_file(oOutput, oFile, ant::DefaultNamespaceMap("vexo/xsd/graph"),
                                  "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed binding error of reading @p strText; empty when it reads.
inline std::string GraphReadError(const std::string& strText)
{
    try
    {
        ParseGraphText(strText);
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        return ant::DescribeBindingError(oError);
    }
    return std::string();
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_GRAPH_TEST_SUPPORT_H
