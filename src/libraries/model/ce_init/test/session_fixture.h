// Session files in a temporary directory: session, system, graph, layout and
// property files written from small templates, so each test states only
// what it varies.
#ifndef VEXOCEINIT_TEST_SESSION_FIXTURE_H
#define VEXOCEINIT_TEST_SESSION_FIXTURE_H

#include <vexoceinit.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

// Builds XML texts by plain string concatenation and writes them into a directory that lives as
// long as one cSessionDir object. The element builders nest from the inside out: filters and
// subgraphs go into a graph, graphs into a graph file, property sets into a property file. The
// resulting text goes to cSessionDir::Write, which returns the path of the new file. Arguments are
// inserted unescaped, which is what lets ready-made elements be passed as strings, so a name or
// value with markup characters must arrive already escaped. Text and Contains serve checks on
// results and their messages.
inline std::string FileVersion(const std::string& strMinor = "0")
{
    return "<file_version><major>1</major><minor>" + strMinor + "</minor></file_version>";
}

// Both urls go into the session text exactly as given, and an empty one still leaves its element
// in place, with no content.
struct tFileRef
{
    std::string strUrl;
    std::string strPropertiesUrl;
};

struct tInclude
{
    std::string strUrl;
    std::string strName;
};

// The system comes before the graph. Both have the same type, so swapped arguments compile and
// give a session that names the graph file as its system.
inline std::string SessionText(const std::string& strName, const tFileRef& sSystem, const tFileRef& sGraph,
                               const std::vector<tInclude>& vecIncludes = {},
                               const std::string& strMinor = "0")
{
    std::string strIncludes;
    for (const tInclude& sInclude : vecIncludes)
    {
        strIncludes += "<session><url>" + sInclude.strUrl + "</url><name>" + sInclude.strName + "</name></session>";
    }
    // The active graphs are named "Streaming" and "Main" whatever the graph file holds.
    // GraphText() on its own contains neither, so a test that needs the main graph has to add
    // GraphElement("Main").
    return "<session xmlns=\"vexo/xsd/session\">" + FileVersion(strMinor) + "<name>" + strName +
           "</name><vexosystem><url>" + sSystem.strUrl + "</url><properties_url>" + sSystem.strPropertiesUrl +
           "</properties_url><property_set/><name/></vexosystem><vexograph><url>" + sGraph.strUrl +
           "</url><properties_url>" + sGraph.strPropertiesUrl +
           "</properties_url><property_set/><name/></vexograph><active_streaming_graph>Streaming"
           "</active_streaming_graph><active_filter_graph>Main</active_filter_graph><includes>" +
           strIncludes + "</includes></session>";
}

/// @p strVariables: "<variable>...</variable>" elements.
inline std::string SystemText(const std::string& strVariables = "", const std::string& strMinor = "0")
{
    return "<system xmlns=\"vexo/xsd/system\">" + FileVersion(strMinor) +
           "<name>S</name><description/><environment>" + strVariables +
           "</environment><dependencies/><plugins/><services/></system>";
}

// The result is meant for the first argument of SystemText; several variables are passed by
// joining their strings.
inline std::string Variable(const std::string& strName, const std::string& strValue)
{
    return "<variable><name>" + strName + "</name><value>" + strValue + "</value></variable>";
}

/// A filter graph element with @p strFilters ("<filter>" elements),
/// @p strSubgraphs and @p strConnections.
inline std::string GraphElement(const std::string& strName, const std::string& strFilters = "",
                                const std::string& strSubgraphs = "", const std::string& strConnections = "")
{
    // The ports, runners and proxies are fixed empty elements; only the name, filters, subgraphs
    // and connections vary.
    return "<graph><name>" + strName + "</name><filters>" + strFilters + "</filters><subgraphs>" + strSubgraphs +
           "</subgraphs><input_data_ports/><output_data_ports/><input_interface_ports/><output_interface_ports/>"
           "<output_runner_ports/><input_runner_ports/><streaming_in_ports/><streaming_out_ports/><sample_streams/>"
           "<active_runners/><binding_proxys/><connections>" +
           strConnections + "</connections></graph>";
}

inline std::string FilterElement(const std::string& strName, const std::string& strClassId = "demo.filter.vexo.cid")
{
    return "<filter><name>" + strName + "</name><class_id>" + strClassId +
           "</class_id><input_pins/><output_pins/><runners/><init_priority>0</init_priority></filter>";
}

// @p strGraph is a whole "<graph>" element, so levels nest by calls: GraphElement("Main", "",
// SubgraphElement("Sub", GraphElement("Inner"))) puts the graph "Inner" two levels below the
// file's graph list.
inline std::string SubgraphElement(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph + "</graph><init_priority>0</init_priority></subgraph>";
}

/// A property set of one property.
inline std::string PropertySetElement(const std::string& strName, const std::string& strProperty,
                                      const std::string& strValue, const std::string& strType = "cString")
{
    return "<property_set><name>" + strName + "</name><properties><property><name>" + strProperty + "</name><value>" +
           strValue + "</value><type>" + strType + "</type></property></properties></property_set>";
}

/// A graph file with @p strGraphs ("<graph>" elements).
inline std::string GraphText(const std::string& strGraphs = "", const std::string& strMinor = "0")
{
    return "<graph_file xmlns=\"vexo/xsd/graph\">" + FileVersion(strMinor) + "<name>F</name><graphs>" + strGraphs +
           "</graphs><streaming_graphs/></graph_file>";
}

/// @p strSets: "<property_set>...</property_set>" elements of the package "default".
inline std::string PropertiesText(const std::string& strSets = "", const std::string& strMinor = "0")
{
    return "<property_file xmlns=\"vexo/xsd/properties\">" + FileVersion(strMinor) +
           "<property_packages><property_package><name>default</name><property_sets>" + strSets +
           "</property_sets></property_package></property_packages></property_file>";
}

inline std::string LayoutText(const std::string& strMinor = "0")
{
    return "<layout_file xmlns=\"vexo/xsd/layout\">" + FileVersion(strMinor) + "<layout_packages/></layout_file>";
}

/// @p strPluginDirectories: the urls of its "plugin_directories".
inline std::string EnvironmentText(const std::vector<std::string>& vecPluginDirectories = {},
                                   const std::string& strMacros = "")
{
    std::string strDirectories;
    for (const std::string& strUrl : vecPluginDirectories)
    {
        strDirectories += "<plugin_directory><url>" + strUrl + "</url></plugin_directory>";
    }
    // Directories are wrapped in their elements above, whereas @p strMacros must already consist
    // of elements. The minor version is always 0 here, unlike in the other file texts.
    return "<environment_file xmlns=\"vexo/xsd/environment\">" + FileVersion() +
           "<name>E</name><version>1</version><platform>linux_aarch64</platform><description/>"
           "<environment_directory_macro>ENV_DIR</environment_directory_macro><includes/><macros>" +
           strMacros + "</macros><plugin_directories>" + strDirectories +
           "</plugin_directories><ce_plugin_directories/><documentation/></environment_file>";
}

/// A directory of its own, removed with everything in it.
class cSessionDir
{
public:
    cSessionDir()
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char aTemplate[] = "/tmp/vexoceinit_test_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = strPath != nullptr ? strPath : "/tmp";
        // Resolves symbolic links, so that paths built from here still match as text when the code
        // under test reports resolved paths.
        m_strPath = std::filesystem::canonical(m_strPath).string();
    }
    ~cSessionDir()
    {
        // With an error code remove_all reports a failure there instead of throwing, which would
        // end the program if it left a destructor.
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    // Each object deletes its directory when it ends; a copy would delete the files while the
    // other object still uses them.
    cSessionDir(const cSessionDir&) = delete;
    cSessionDir& operator=(const cSessionDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Only joins the path; it neither creates the file nor checks that it exists.
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
    /// Writes @p strText to @p strName, making its directories.
    std::string Write(const std::string& strName, const std::string& strText) const
    {
        const std::string strFile = File(strName);
        // Directories that already exist are no error, so several files can be written to the same
        // subdirectory.
        std::filesystem::create_directories(std::filesystem::path(strFile).parent_path());
        // Truncation makes a second Write to the same name replace the whole text, so a test can
        // change a file between two loads. The stream closes on return, before the caller gets the
        // path.
        std::ofstream oFile(strFile, std::ios::binary | std::ios::trunc);
        oFile << strText;
        return strFile;
    }
    /// A session "s.vexosession" naming sub/g.vexograph with its property
    /// file p.vexoproperties and sys.vexosystem with sp.vexoproperties.
    std::string WriteFullSession(const std::string& strName = "s.vexosession") const
    {
        // These four names are fixed and match the urls in the session text below. Only the
        // session's own name varies, so a second call with another name rewrites the same four
        // files and adds a second session that shares them.
        Write("sub/g.vexograph", GraphText());
        Write("p.vexoproperties", PropertiesText());
        Write("sys.vexosystem", SystemText());
        Write("sp.vexoproperties", PropertiesText());
        return Write(strName, SessionText("Full", {"sys.vexosystem", "sp.vexoproperties"},
                                          {"sub/g.vexograph", "p.vexoproperties"}));
    }

private:
    std::string m_strPath;
};

/// The description of a failed result, "" for success.
inline std::string Text(const tResult& oResult)
{
    // A failed result without a description also gives "", so an empty text alone does not prove
    // success. The null check matters because a std::string must not be built from a null pointer.
    return oResult.IsFailed() && oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

// Case matters, and an empty @p strPart is found in every text.
inline bool Contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOCEINIT_TEST_SESSION_FIXTURE_H
