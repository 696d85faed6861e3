// Files, repositories and a status recorder for the tests of the remote
// model connection.
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H

#include <vexomodelremoteconnect.h>
#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{

inline std::string Lists(const std::string& strFilters, const std::string& strSubgraphs,
                         const std::string& strStreams)
{
    return "<filters>" + strFilters + "</filters><subgraphs>" + strSubgraphs +
           "</subgraphs><input_data_ports/><output_data_ports/><input_interface_ports/>"
           "<output_interface_ports/><output_runner_ports/><input_runner_ports/>"
           "<streaming_in_ports/><streaming_out_ports/><sample_streams>" +
           strStreams + "</sample_streams><active_runners/><binding_proxys/><connections/>";
}

inline std::string Graph(const std::string& strName, const std::string& strFilters,
                         const std::string& strSubgraphs = "", const std::string& strStreams = "")
{
    return "<graph><name>" + strName + "</name>" + Lists(strFilters, strSubgraphs, strStreams) +
           "</graph>";
}

inline std::string Filter(const std::string& strName, const std::string& strPin = "")
{
    return "<filter><name>" + strName + "</name><class_id>c</class_id><input_pins>" +
           (strPin.empty() ? "" : "<pin><name>" + strPin + "</name></pin>") +
           "</input_pins><output_pins/><runners/><init_priority>0</init_priority></filter>";
}

inline std::string Subgraph(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

inline std::string Stream(const std::string& strName)
{
    return "<sample_stream><name>" + strName + "</name><class_id>c</class_id></sample_stream>";
}

/// A graph file "F" with @p strGraphs and one streaming graph "default"
/// holding the sample stream "SS".
inline std::string GraphFile(const std::string& strGraphs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graph_file xmlns=\"vexo/xsd/graph\">"
           "<file_version><major>1</major><minor>0</minor></file_version><name>F</name><graphs>" +
           strGraphs +
           "</graphs><streaming_graphs><streaming_graph><name>default</name><streaming_sources/>"
           "<streaming_dock_in_ports/><streaming_dock_out_ports/><streaming_sinks/>"
           "<sample_streams>" +
           Stream("SS") + "</sample_streams><connections/></streaming_graph></streaming_graphs>"
                          "</graph_file>\n";
}

/// main: filter F with pin P, stream S, subgraph SG of graph sub (filter G),
/// subgraph loop of main itself; sub: subgraph back of main.
inline std::string DemoGraphs()
{
    return Graph("main", Filter("F", "P"), Subgraph("SG", "sub") + Subgraph("loop", "main"),
                 Stream("S")) +
           Graph("sub", Filter("G"), Subgraph("back", "main"));
}

inline std::string SessionFile(const std::string& strStreaming, const std::string& strFilter)
{
    const auto Ref = [](const std::string& strTag, const std::string& strUrl)
    {
        return "<" + strTag + "><url>" + strUrl + "</url><properties_url/><property_set/><name/></" +
               strTag + ">";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<session xmlns=\"vexo/xsd/session\">"
           "<file_version><major>1</major><minor>0</minor></file_version><name>S</name>" +
           Ref("vexosystem", "a.vexosystem") + Ref("vexograph", "a.vexograph") +
           "<active_streaming_graph>" + strStreaming +
           "</active_streaming_graph><active_filter_graph>" + strFilter +
           "</active_filter_graph></session>\n";
}

/// A directory of its own, removed with everything in it.
class cTempDir
{
public:
    cTempDir()
    {
        char aTemplate[] = "/tmp/vexomodelremoteconnect_test_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = strPath != nullptr ? strPath : "/tmp";
    }
    ~cTempDir()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    std::string Write(const std::string& strName, const std::string& strText) const
    {
        std::ofstream oFile(m_strPath + "/" + strName, std::ios::binary | std::ios::trunc);
        oFile << strText;
        return m_strPath + "/" + strName;
    }

private:
    std::string m_strPath;
};

/// The graph and session repositories of one session, loaded from texts.
struct tSession
{
    tSession(const std::string& strGraphs, const std::string& strStreaming,
             const std::string& strFilter)
    {
        EXPECT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        pGraphs = std::make_shared<cGraphModelRepository>();
        pSessions = std::make_shared<cSessionModelRepository>();
        EXPECT_EQ(pGraphs->Load(oDir.Write("a.vexograph", GraphFile(strGraphs)), false).GetErrorCode().value, 0);
        EXPECT_EQ(pSessions->Load(oDir.Write("a.vexosession", SessionFile(strStreaming, strFilter)), false)
                      .GetErrorCode()
                      .value,
                  0);
        pMapper = std::make_shared<cModelSessionObjectMapper>();
        pMapper->SetGraph(pGraphs);
        pMapper->SetSession(pSessions);
    }

    std::shared_ptr<IGraphFileModel> File() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(pGraphs->GetModel());
    }

    std::shared_ptr<IGraphModel> GraphNamed(const std::string& strName) const
    {
        std::shared_ptr<IGraphModel> pGraph;
        ant::cModelUtil::Find<IGraphModel>(*File()->GetGraphs(), pGraph, strName);
        return pGraph;
    }

    cTempDir oDir;
    std::shared_ptr<cGraphModelRepository> pGraphs;
    std::shared_ptr<cSessionModelRepository> pSessions;
    std::shared_ptr<cModelSessionObjectMapper> pMapper;
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_SUPPORT_H
