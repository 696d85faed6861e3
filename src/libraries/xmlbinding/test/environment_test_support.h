// Documents and files for the tests of the environment file.
#ifndef VEXOXMLBINDING_TEST_ENVIRONMENT_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_ENVIRONMENT_TEST_SUPPORT_H

#include "system_test_support.h"

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdenv = vexo::xsd::environment;

// Builds environment documents by joining strings and passes them through the XML binding. Element
// helpers give the fragments, tEnvironmentParts holds one string for each body element, and
// EnvironmentDocument wraps the joined body in a root; the parse and write helpers then turn text
// into a tree and back. Nothing is escaped on the way, so callers must pass text that is already
// valid inside XML.
const char* const g_strEnvironmentNamespace = "vexo/xsd/environment";

// Root name and namespace can be replaced separately, so a test can make either one wrong around a
// correct body. The closing tag follows the root name, which keeps the document well-formed.
inline std::string EnvironmentDocument(const std::string& strBody,
                                       const std::string& strRoot = "environment_file",
                                       const std::string& strNamespace = g_strEnvironmentNamespace)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + " xmlns=\"" + strNamespace +
           "\">" + strBody + "</" + strRoot + ">\n";
}

/// The parts of an environment file body, each a whole element.
struct tEnvironmentParts
{
    // The defaults together form a complete file that reads without error; a test replaces or
    // clears just the part it is about.
    std::string strFileVersion = "<file_version><major>1</major><minor>0</minor></file_version>";
    std::string strName = "<name>N</name>";
    std::string strVersion = "<version>1.2</version>";
    std::string strPlatform = "<platform>linux</platform>";
    std::string strDescription = "<description>D</description>";
    std::string strDirectoryMacro =
        "<environment_directory_macro>ENV_DIR</environment_directory_macro>";
    std::string strIncludes = "<includes/>";
    std::string strMacros = "<macros/>";
    std::string strPluginDirectories = "<plugin_directories/>";
    std::string strCePluginDirectories = "<ce_plugin_directories/>";
    std::string strDocumentation = "<documentation/>";

    // The sequence matters to the binding, which expects the elements in this order. A cleared
    // part stays as an empty string, so there are always eleven entries at fixed positions.
    std::vector<std::string> InOrder() const
    {
        return {strFileVersion,       strName,
                strVersion,           strPlatform,
                strDescription,       strDirectoryMacro,
                strIncludes,          strMacros,
                strPluginDirectories, strCePluginDirectories,
                strDocumentation};
    }

    // A cleared part adds nothing, which is how a test leaves out an element.
    std::string Body() const
    {
        std::string strBody;
        for (const std::string& strPart : InOrder())
        {
            strBody += strPart;
        }
        return strBody;
    }
};

// The url may be a relative path, start with a directory macro or hold a wildcard; it is written
// unchanged.
inline std::string IncludeElement(const std::string& strUrl)
{
    return "<include><url>" + strUrl + "</url></include>";
}

inline std::string MacroElement(const std::string& strName, const std::string& strValue)
{
    return "<macro><name>" + strName + "</name><value>" + strValue + "</value></macro>";
}

/// An environment file with directory macro @p strDirectoryMacro, the
/// given macros ("<macro>" elements) and includes ("<include>" elements).
inline std::string EnvironmentText(const std::string& strDirectoryMacro,
                                   const std::string& strMacros = "",
                                   const std::string& strIncludes = "")
{
    tEnvironmentParts sParts;
    sParts.strDirectoryMacro =
        "<environment_directory_macro>" + strDirectoryMacro + "</environment_directory_macro>";
    // Without macros the element is still written, as an empty pair of tags, because leaving it
    // out would make the document incomplete.
    sParts.strMacros = "<macros>" + strMacros + "</macros>";
    sParts.strIncludes = "<includes>" + strIncludes + "</includes>";
    return EnvironmentDocument(sParts.Body());
}

/// The text through the stream overload.
inline std::unique_ptr<xsdenv::Environment_file> ParseEnvironment(const std::string& strText)
{
    std::istringstream oInput(strText);
    // Uses the same read flags as the file parsers in the load tests. Bad input raises a binding
    // exception, which passes to the caller.
    return xsdenv::parseEnvironment_file(oInput, ant::g_nBindingReadFlags);
}

/// The tree as the repository writes it.
inline std::string WriteEnvironment(const xsdenv::Environment_file& oFile)
{
    std::ostringstream oOutput;
    // The map makes the environment namespace the default one, so elements are written without a
    // prefix.
    xsdenv::serializeEnvironment_file(oOutput, oFile,
                                      ant::DefaultNamespaceMap(g_strEnvironmentNamespace), "UTF-8",
                                      ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed text of the binding error that reading @p strText raises;
/// empty when it reads.
inline std::string EnvironmentReadError(const std::string& strText)
{
    try
    {
        // The tree is dropped at once; only whether reading throws is of interest. Exceptions
        // other than the binding's are not caught here and reach the test.
        ParseEnvironment(strText);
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

#endif // VEXOXMLBINDING_TEST_ENVIRONMENT_TEST_SUPPORT_H
