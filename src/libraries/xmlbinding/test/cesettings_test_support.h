// Documents for the tests of the editor settings file.
#ifndef VEXOXMLBINDING_TEST_CESETTINGS_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_CESETTINGS_TEST_SUPPORT_H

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

namespace xsdset = vexo::xsd::cesettings;

// Builds settings documents as text from exchangeable fragments and sends them through the
// schema's parser and serializer. A test alters or empties fields of tSettingsParts; Text() joins
// them and wraps them in a root element, ParseSettings turns that text into a tree, and
// WriteSettings turns a tree back into text. SettingsReadError takes the same parsing path but
// gives the error message in place of the tree.
const char* const g_strSettingsNamespace = "vexo/xsd/cesettings";

// The namespace is declared as the default one, so body elements without a prefix belong to it.
// Passing another root or namespace puts a valid body under a wrong root. The arguments are
// inserted without escaping, so the body has to be markup already.
inline std::string SettingsDocument(const std::string& strBody,
                                    const std::string& strRoot = "settings",
                                    const std::string& strNamespace = g_strSettingsNamespace)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + " xmlns=\"" + strNamespace +
           "\">" + strBody + "</" + strRoot + ">\n";
}

/// The parts of a settings body, each a whole element; the optional ones
/// start empty (absent).
struct tSettingsParts
{
    std::string strFileVersion = "<file_version><major>1</major><minor>0</minor></file_version>";
    std::string strName = "<name>N</name>";
    std::string strPluginSettings = "<plugin_settings><plugin_directories/></plugin_settings>";
    std::string strGraphSettings = "<graph_settings><touch_compatible>false</touch_compatible>"
                                   "</graph_settings>";
    std::string strLaunchSettings = "<launch_settings><launchers/></launch_settings>";
    std::string strLastOpenedProject = "<last_opened_project>p</last_opened_project>";
    std::string strOpenDescriptionDialog;
    std::string strToolSettings;
    std::string strHomeSettings;
    std::string strGraphEditorSettings;
    std::string strEnvironmentFile;
    std::string strRestoreLastSession;

    // The sequence is fixed here and does not depend on which fields a test sets. The result is a
    // copy, so reordering it leaves the parts unchanged.
    std::vector<std::string> InOrder() const
    {
        return {strFileVersion,           strName,
                strPluginSettings,        strGraphSettings,
                strLaunchSettings,        strLastOpenedProject,
                strOpenDescriptionDialog, strToolSettings,
                strHomeSettings,          strGraphEditorSettings,
                strEnvironmentFile,       strRestoreLastSession};
    }

    std::string Body() const
    {
        // An empty part adds no characters, which is how an optional element stays out of the
        // document.
        std::string strBody;
        for (const std::string& strPart : InOrder())
        {
            strBody += strPart;
        }
        return strBody;
    }

    std::string Text() const { return SettingsDocument(Body()); }
};

/// The text through the stream overload.
inline std::unique_ptr<xsdset::Settings> ParseSettings(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdset::parseSettings(oInput, ant::g_nBindingReadFlags);
}

/// The tree as the repository writes it.
inline std::string WriteSettings(const xsdset::Settings& oSettings)
{
    std::ostringstream oOutput;
    xsdset::serializeSettings(oOutput, oSettings, ant::DefaultNamespaceMap(g_strSettingsNamespace),
                              "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed text of the binding error that reading @p strText raises;
/// empty when it reads.
inline std::string SettingsReadError(const std::string& strText)
{
    // The parsed tree is dropped at once, as just the failure matters. Exceptions outside the
    // binding's own hierarchy pass through to the test.
    try
    {
        ParseSettings(strText);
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

#endif // VEXOXMLBINDING_TEST_CESETTINGS_TEST_SUPPORT_H
