// Texts of graph, session and property files and of "GetObjectProperties"
// answers, a temporary directory, and a session loaded from such texts, for
// the tests, fuzz targets and benchmarks of the remote model connection (no
// test framework needed).
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_FILES_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_FILES_H

#include <vexomodelremoteconnect.h>
#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

inline std::string Property(const std::string& strName, const std::string& strValue)
{
    return "<property><name>" + strName + "</name><value>" + strValue +
           "</value><type>tInt32</type></property>";
}

/// A property file with the package "p" and the set "main/F" of @p strProperties.
inline std::string PropertyFile(const std::string& strProperties)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<property_file "
           "xmlns=\"vexo/xsd/properties\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><property_packages><property_package><name>p</name><property_sets>"
           "<property_set><name>main/F</name><properties>" +
           strProperties + "</properties></property_set></property_sets></property_package>"
                           "</property_packages></property_file>\n";
}

/// One remote property element of a "GetObjectProperties" answer.
inline std::string RemoteProperty(const std::string& strName, const std::string& strValue,
                                  const std::string& strNested = "")
{
    return "<property><name>" + strName + "</name><value>" + strValue +
           "</value><type>tInt32</type>" +
           (strNested.empty() ? "" : "<properties>" + strNested + "</properties>") + "</property>";
}

inline std::string RemoteAnswer(const std::string& strProperties)
{
    return "<properties>" + strProperties + "</properties>";
}

/// The graph and session repositories of one session, loaded from texts;
/// what failed is in strFailure.
struct tSessionFiles
{
    tSessionFiles(const std::string& strGraphs, const std::string& strStreaming,
                  const std::string& strFilter)
    {
        Check(ant::InitializeXmlPlatform(), "the XML platform");
        pGraphs = std::make_shared<cGraphModelRepository>();
        pSessions = std::make_shared<cSessionModelRepository>();
        Check(pGraphs->Load(oDir.Write("a.vexograph", GraphFile(strGraphs)), false), "the graph file");
        Check(pSessions->Load(oDir.Write("a.vexosession", SessionFile(strStreaming, strFilter)), false),
              "the session file");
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

    /// Notes a failed @p oResult of @p strWhat.
    void Check(const tResult& oResult, const std::string& strWhat)
    {
        if (oResult.IsFailed())
        {
            strFailure += strWhat + ": " + oResult.GetDescription() + "\n";
        }
    }

    cTempDir oDir;
    std::shared_ptr<cGraphModelRepository> pGraphs;
    std::shared_ptr<cSessionModelRepository> pSessions;
    std::shared_ptr<cModelSessionObjectMapper> pMapper;
    std::string strFailure;
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_TEST_FILES_H
