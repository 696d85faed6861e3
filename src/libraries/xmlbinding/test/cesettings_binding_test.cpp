// The editor settings file's binding: the reading rules (required members
// in order, optional members, the offered default, booleans, numbers, the
// refused DOCTYPE), every parse and serialise overload with its root check,
// and the written form.
#include "binding_overloads.h"
#include "cesettings_test_support.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <functional>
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

class CesettingsBindingTest : public ::testing::Test
{
protected:
    // Runs before each test, so the XML library is ready before the first parse.
    void SetUp() override { InitXml(); }
};

// One document and the outcome expected from reading it. The text is a string and not a literal,
// since most cases are assembled from parts.
struct tReadCase
{
    const char* strLabel;
    std::string strText;
    std::string strError; ///< the printed binding error; empty: reads
};

// Joins the parts from last to first: "a", "b", "c" gives "cba".
std::string Reordered(const std::vector<std::string>& vecParts)
{
    std::string strBody;
    for (auto it = vecParts.rbegin(); it != vecParts.rend(); ++it)
    {
        strBody += *it;
    }
    return strBody;
}

// A tool without icon_path and shortcut, which lets the tests check that both are optional.
const char* const g_strTool =
    "<tool_settings><tools><tool><name>t</name><executable>e"
    "</executable><arguments>a</arguments></tool></tools></tool_settings>";
// A home element with its icon_path, which is required here although launchers and tools may go
// without it.
const char* const g_strHome = "<home_settings><home_entries><home_element><name>h</name>"
                              "<page_url>u</page_url><icon_path>i</icon_path></home_element>"
                              "</home_entries></home_settings>";
// Holds the one required option; the other three options are left out on purpose.
const char* const g_strGraphEditor =
    "<graph_editor_settings><auto_add_components>true</auto_add_components>"
    "</graph_editor_settings>";

/// Every member present.
tSettingsParts Full()
{
    // A new tSettingsParts already carries the six required members, so filling in the six
    // optional ones gives all twelve.
    tSettingsParts sParts;
    sParts.strOpenDescriptionDialog = "<open_description_dialog>true</open_description_dialog>";
    sParts.strToolSettings = g_strTool;
    sParts.strHomeSettings = g_strHome;
    sParts.strGraphEditorSettings = g_strGraphEditor;
    sParts.strEnvironmentFile = "<environment_file>e.vexoenvironment</environment_file>";
    sParts.strRestoreLastSession = "<restore_last_session>false</restore_last_session>";
    return sParts;
}

// Runs a table of documents through the reader and compares the error text of each, where an empty
// text means that the document reads.
TEST_F(CesettingsBindingTest, ReadingRules)
{
    tSettingsParts sNoProject;
    // Clearing a part drops the whole element from the document, which differs from leaving it
    // there empty.
    sNoProject.strLastOpenedProject.clear();
    // The same gap with the optional members present, to show that the elements after it do not
    // hide the missing one.
    tSettingsParts sFullNoProject = Full();
    sFullNoProject.strLastOpenedProject.clear();
    tSettingsParts sTwoNames;
    // The repeat comes while other members are still outstanding. Reading ends at it, so the error
    // names plugin_settings, the next required member, and not the repeated name.
    sTwoNames.strName = "<name>N</name><name>M</name>";
    tSettingsParts sLateRepeat = Full();
    // Here the repeat and an unknown element follow the last member. Nothing is outstanding by
    // then, so the same kind of surplus does no harm.
    sLateRepeat.strRestoreLastSession += "<name>M</name><unknown/>";
    tSettingsParts sForeignFirst;
    // Reading ends at the unknown element before a single member was read, so the first required
    // member is the one reported.
    sForeignFirst.strFileVersion = "<unknown/>" + sForeignFirst.strFileVersion;
    tSettingsParts sHomeNoIcon;
    sHomeNoIcon.strHomeSettings = "<home_settings><home_entries><home_element><name>h</name>"
                                  "<page_url>u</page_url></home_element></home_entries>"
                                  "</home_settings>";
    tSettingsParts sLauncherNoIcon;
    // The child is spelled workingdirectory, without an underscore, and this launcher has no
    // icon_path; it must read.
    sLauncherNoIcon.strLaunchSettings =
        "<launch_settings><launchers><launcher><name>l</name><executable>e</executable>"
        "<workingdirectory>w</workingdirectory></launcher></launchers></launch_settings>";
    tSettingsParts sLauncherNoDirectory;
    // The spelling with an underscore is a foreign element to the reader, so the required
    // workingdirectory counts as missing.
    sLauncherNoDirectory.strLaunchSettings =
        "<launch_settings><launchers><launcher><name>l</name><executable>e</executable>"
        "<working_directory>w</working_directory></launcher></launchers></launch_settings>";
    tSettingsParts sToolNoIcon;
    sToolNoIcon.strToolSettings = g_strTool;
    tSettingsParts sNoTouch;
    // In this part and the next two the section itself is there, but its required child is not.
    // The error has to name the child.
    sNoTouch.strGraphSettings = "<graph_settings/>";
    tSettingsParts sNoPluginDirectories;
    sNoPluginDirectories.strPluginSettings = "<plugin_settings/>";
    tSettingsParts sEditorNoAuto;
    // A present optional option does not make up for the missing required one.
    sEditorNoAuto.strGraphEditorSettings =
        "<graph_editor_settings><connection_type_check>true</connection_type_check>"
        "</graph_editor_settings>";
    tSettingsParts sNested;
    sNested.strName = "<name>N<b>x</b></name>";
    tSettingsParts sWordMajor;
    // Covers a word and an empty text in numeric elements. Neither is refused; both read as 0.
    sWordMajor.strFileVersion = "<file_version><major>one</major><minor></minor></file_version>";
    tSettingsParts sEntity;
    // The entity used here is declared in the DOCTYPE that the table puts in front. For that, the
    // first 39 characters of this text are cut off and replaced by another head, so the count
    // depends on the head that Text() writes.
    sEntity.strName = "<name>&x;</name>";
    const std::vector<tReadCase> vecCases{
        {"only the six required members", tSettingsParts().Text(), ""},
        {"every member in document order", Full().Text(), ""},
        {"every member in reverse order", SettingsDocument(Reordered(Full().InOrder())), ""},
        {"no last_opened_project", sNoProject.Text(),
         "expected element 'vexo/xsd/cesettings#last_opened_project'"},
        {"no last_opened_project, all others there", sFullNoProject.Text(),
         "expected element 'vexo/xsd/cesettings#last_opened_project'"},
        {"second name stops the reading", sTwoNames.Text(),
         "expected element 'vexo/xsd/cesettings#plugin_settings'"},
        {"repeat after all members", sLateRepeat.Text(), ""},
        {"foreign element first", sForeignFirst.Text(),
         "expected element 'vexo/xsd/cesettings#file_version'"},
        {"home element without icon_path", sHomeNoIcon.Text(),
         "expected element 'vexo/xsd/cesettings#icon_path'"},
        {"launcher without icon_path", sLauncherNoIcon.Text(), ""},
        {"launcher with working_directory", sLauncherNoDirectory.Text(),
         "expected element 'vexo/xsd/cesettings#workingdirectory'"},
        {"tool without icon_path", sToolNoIcon.Text(), ""},
        {"graph settings without touch_compatible", sNoTouch.Text(),
         "expected element 'vexo/xsd/cesettings#touch_compatible'"},
        {"plugin settings without plugin_directories", sNoPluginDirectories.Text(),
         "expected element 'vexo/xsd/cesettings#plugin_directories'"},
        {"graph editor settings without auto_add_components", sEditorNoAuto.Text(),
         "expected element 'vexo/xsd/cesettings#auto_add_components'"},
        {"element inside a text", sNested.Text(), "expected text content"},
        {"non-numeric and empty numbers read 0", sWordMajor.Text(), ""},
        {"DOCTYPE with an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE settings [<!ENTITY x SYSTEM "
         "\"file:///etc/hostname\">]>\n" +
             sEntity.Text().substr(39),
         ":2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
        {"root without namespace", SettingsDocument(tSettingsParts().Body(), "settings", ""),
         "expected element 'vexo/xsd/cesettings#settings' instead of 'settings'"},
        {"root in another namespace",
         SettingsDocument(tSettingsParts().Body(), "settings", "vexo/xsd/environment"),
         "expected element 'vexo/xsd/cesettings#settings' instead of "
         "'vexo/xsd/environment#settings'"},
        {"another root", SettingsDocument(tSettingsParts().Body(), "environment_file"),
         "expected element 'vexo/xsd/cesettings#settings' instead of "
         "'vexo/xsd/cesettings#environment_file'"},
        {"not well-formed", "<settings xmlns=\"vexo/xsd/cesettings\"><name>",
         ":1:45 error: input ended before all started tags were ended; last tag started is "
         "'name'"},
        {"empty", "", ":1:1 error: invalid document structure"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        // Adds the label to a failure message, since all cases share the same line of code.
        SCOPED_TRACE(sCase.strLabel);
        EXPECT_EQ(SettingsReadError(sCase.strText), sCase.strError);
    }

    // Any order reads into the tree that document order gives.
    EXPECT_EQ(WriteSettings(*ParseSettings(SettingsDocument(Reordered(Full().InOrder())))),
              WriteSettings(*ParseSettings(Full().Text())));
    // The word "one" was given as the major number. The table shows only that the document reads;
    // this shows the value that results.
    EXPECT_EQ(ParseSettings(sWordMajor.Text())->getFile_version().getMajor(), 0u);
}

// The exact text for the six required members, with line breaks, two-space steps and empty lists
// as a single tag. A change of the written layout shows up here first.
const char* const g_strRequiredWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<settings xmlns=\"vexo/xsd/cesettings\">\n"
    "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
    "  <name>N</name>\n"
    "  <plugin_settings>\n    <plugin_directories/>\n  </plugin_settings>\n"
    "  <graph_settings>\n    <touch_compatible>false</touch_compatible>\n  </graph_settings>\n"
    "  <launch_settings>\n    <launchers/>\n  </launch_settings>\n"
    "  <last_opened_project>p</last_opened_project>\n"
    "</settings>\n";

// Follows absent members from reading to writing: they must not turn into default values on the
// way.
TEST_F(CesettingsBindingTest, OptionalMembersAbsentStayAbsentAndAreNotWritten)
{
    const std::unique_ptr<xsdset::Settings> pSettings = ParseSettings(tSettingsParts().Text());
    EXPECT_FALSE(pSettings->getOpen_description_dialog().present());
    EXPECT_FALSE(pSettings->getTool_settings().present());
    EXPECT_FALSE(pSettings->getHome_settings().present());
    EXPECT_FALSE(pSettings->getGraph_editor_settings().present());
    EXPECT_FALSE(pSettings->getEnvironment_file().present());
    EXPECT_FALSE(pSettings->getRestore_last_session().present());
    // The default is offered by a separate static function. The member itself stays absent, as
    // checked just before, so a caller has to ask for the default.
    EXPECT_TRUE(xsdset::Settings::getRestore_last_sessionDefaultValue());
    EXPECT_FALSE(pSettings->getPlugin_settings().getCe_plugin_directories().present());
    EXPECT_EQ(WriteSettings(*pSettings), g_strRequiredWritten);

    // Each optional member alone: present after reading, written back alone.
    struct tCase
    {
        // Also searched for in the written text, so it must be spelled exactly like the element.
        const char* strLabel;
        // A pointer to member lets the loop replace a single part of an otherwise default
        // document.
        std::string tSettingsParts::*pPart;
        std::string strElement;
        std::function<bool(const xsdset::Settings&)> fnPresent;
    };
    // The last case sits one level deeper: ce_plugin_directories belongs to plugin_settings, so
    // that required part is replaced by one holding both lists.
    const std::vector<tCase> vecCases{
        {"open_description_dialog", &tSettingsParts::strOpenDescriptionDialog,
         "<open_description_dialog>false</open_description_dialog>",
         [](const xsdset::Settings& o) { return o.getOpen_description_dialog().present(); }},
        {"tool_settings", &tSettingsParts::strToolSettings, g_strTool,
         [](const xsdset::Settings& o) { return o.getTool_settings().present(); }},
        {"home_settings", &tSettingsParts::strHomeSettings, g_strHome,
         [](const xsdset::Settings& o) { return o.getHome_settings().present(); }},
        {"graph_editor_settings", &tSettingsParts::strGraphEditorSettings, g_strGraphEditor,
         [](const xsdset::Settings& o) { return o.getGraph_editor_settings().present(); }},
        {"environment_file", &tSettingsParts::strEnvironmentFile,
         "<environment_file>e</environment_file>",
         [](const xsdset::Settings& o) { return o.getEnvironment_file().present(); }},
        {"restore_last_session", &tSettingsParts::strRestoreLastSession,
         "<restore_last_session>true</restore_last_session>",
         [](const xsdset::Settings& o) { return o.getRestore_last_session().present(); }},
        {"ce_plugin_directories", &tSettingsParts::strPluginSettings,
         "<plugin_settings><plugin_directories/><ce_plugin_directories/></plugin_settings>",
         [](const xsdset::Settings& o)
         { return o.getPlugin_settings().getCe_plugin_directories().present(); }},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        tSettingsParts sParts;
        // Selects the part through the member pointer of the case; the other parts keep their
        // defaults.
        sParts.*sCase.pPart = sCase.strElement;
        const std::unique_ptr<xsdset::Settings> pOne = ParseSettings(sParts.Text());
        EXPECT_TRUE(sCase.fnPresent(*pOne));
        const std::string strWritten = WriteSettings(*pOne);
        EXPECT_NE(strWritten.find(sCase.strLabel), std::string::npos);
        // Reading and writing the written text again must change nothing, so the member survives a
        // full round.
        EXPECT_EQ(WriteSettings(*ParseSettings(strWritten)), strWritten);
    }

    // Graph editor settings with only the required option: the others stay
    // absent and unwritten.
    tSettingsParts sEditor;
    // Replaces no required part, so the other sections stay as in the smallest document.
    sEditor.strGraphEditorSettings = g_strGraphEditor;
    const std::unique_ptr<xsdset::Settings> pEditor = ParseSettings(sEditor.Text());
    const xsdset::Graph_editor_settings& oEditor = pEditor->getGraph_editor_settings().get();
    EXPECT_TRUE(oEditor.getAuto_add_components());
    EXPECT_FALSE(oEditor.getAlways_show_streaming_graph_editor().present());
    EXPECT_FALSE(oEditor.getAlways_show_all_runner_ports().present());
    EXPECT_FALSE(oEditor.getConnection_type_check().present());
    // The opening tag, the one option and the closing tag are searched as one piece. An additional
    // option written between them would break the match.
    EXPECT_NE(WriteSettings(*pEditor).find("  <graph_editor_settings>\n"
                                           "    <auto_add_components>true</auto_add_components>\n"
                                           "  </graph_editor_settings>\n"),
              std::string::npos);

    // Launchers and tools without icon path or shortcut.
    tSettingsParts sLists;
    // This launcher has an icon_path but no shortcut, so a present and an absent optional value
    // are checked side by side. The tool has neither.
    sLists.strLaunchSettings =
        "<launch_settings><launchers><launcher><name>l</name><executable>e</executable>"
        "<workingdirectory>w</workingdirectory><icon_path>i</icon_path></launcher>"
        "</launchers></launch_settings>";
    sLists.strToolSettings = g_strTool;
    const std::unique_ptr<xsdset::Settings> pLists = ParseSettings(sLists.Text());
    // Refers into the tree owned by pLists, which therefore has to stay alive until the last
    // check.
    const xsdset::Launcher& oLauncher =
        pLists->getLaunch_settings().getLaunchers().getLauncher()[0];
    EXPECT_EQ(oLauncher.getWorkingdirectory(), "w");
    EXPECT_FALSE(oLauncher.getShortcut().present());
    EXPECT_EQ(oLauncher.getIcon_path().get(), "i");
    const xsdset::Tool& oTool = pLists->getTool_settings()->getTools().getTool()[0];
    EXPECT_FALSE(oTool.getShortcut().present());
    EXPECT_FALSE(oTool.getIcon_path().present());
    // Searches the entire output, so it covers the launcher and the tool at once.
    EXPECT_EQ(WriteSettings(*pLists).find("shortcut"), std::string::npos);
}

TEST_F(CesettingsBindingTest, BooleansAndCePluginDirectoryItems)
{
    struct tCase
    {
        const char* strText;
        bool bValue;
    };
    // In this table "true" and "1" give true, also with white space around them. Other spellings,
    // capitals and an empty text give false without an error.
    const tCase aCases[] = {{"true", true},  {"1", true},     {" true\n", true},
                            {"TRUE", false}, {"True", false}, {"false", false},
                            {"0", false},    {"yes", false},  {"", false}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        tSettingsParts sParts;
        sParts.strGraphSettings = std::string("<graph_settings><touch_compatible>") +
                                  sCase.strText + "</touch_compatible></graph_settings>";
        const std::unique_ptr<xsdset::Settings> pSettings = ParseSettings(sParts.Text());
        EXPECT_EQ(pSettings->getGraph_settings().getTouch_compatible(), sCase.bValue);
        // Writing uses the words and not the input spelling: a "1" comes back as "true", and "yes"
        // as "false".
        EXPECT_NE(WriteSettings(*pSettings)
                      .find(std::string("<touch_compatible>") + (sCase.bValue ? "true" : "false") +
                            "</touch_compatible>"),
                  std::string::npos);
    }

    // Builds a ce_plugin_directories list with two entries, "a" and "b", whose element name is
    // chosen by the caller.
    const auto fnCeItems = [](const std::string& strItem)
    {
        tSettingsParts sParts;
        sParts.strPluginSettings =
            "<plugin_settings><plugin_directories/><ce_plugin_directories><" + strItem +
            "><url>a</url></" + strItem + "><" + strItem + "><url>b</url></" + strItem +
            "></ce_plugin_directories></plugin_settings>";
        return ParseSettings(sParts.Text());
    };
    // Entries named after the list itself are passed over without an error: the list is present
    // but empty. The entries are expected under the name plugin_directory, as the next check
    // shows.
    EXPECT_TRUE(fnCeItems("ce_plugin_directory")
                    ->getPlugin_settings()
                    .getCe_plugin_directories()
                    ->getPlugin_directory()
                    .empty());
    // Kept in a variable because the list below is a reference into this tree.
    const std::unique_ptr<xsdset::Settings> pItems = fnCeItems("plugin_directory");
    const auto& oItems =
        pItems->getPlugin_settings().getCe_plugin_directories()->getPlugin_directory();
    // Ends the test on a wrong size, as the next line reads the second entry.
    ASSERT_EQ(oItems.size(), 2u);
    EXPECT_EQ(oItems[1].getUrl(), "b");
}

// Shows that the written order comes from the binding and not from the order in the document read.
TEST_F(CesettingsBindingTest, WritesInDocumentOrder)
{
    const xsdset::Settings oEmpty = cesettings::cSettingsModelHelper::CreateEmptyDataObject();
    tSettingsParts sEmpty;
    // The new data object has an empty name and project, so these two parts are emptied to match.
    // The remaining parts keep their defaults, which means that the object must also start with
    // version 1.0 and touch_compatible false.
    sEmpty.strName = "<name/>";
    sEmpty.strLastOpenedProject = "<last_opened_project/>";
    EXPECT_EQ(WriteSettings(oEmpty), WriteSettings(*ParseSettings(sEmpty.Text())));

    // Graph editor settings before tool settings are written after home settings.
    tSettingsParts sParts = Full();
    // Swaps the contents of two parts, so each element is emitted in the other's place. The set of
    // elements is unchanged, which is why the result must equal that of Full().
    std::swap(sParts.strGraphEditorSettings, sParts.strToolSettings);
    const std::string strWritten = WriteSettings(*ParseSettings(sParts.Text()));
    EXPECT_EQ(strWritten, WriteSettings(*ParseSettings(Full().Text())));
    std::vector<std::string::size_type> vecPlaces;
    for (const char* strElement :
         {"<file_version>", "<name>", "<plugin_settings>", "<graph_settings>", "<launch_settings>",
          "<last_opened_project>", "<open_description_dialog>", "<tool_settings>",
          "<home_settings>", "<graph_editor_settings>", "<environment_file>",
          "<restore_last_session>"})
    {
        // find() gives the first hit. The name of the settings comes before the names inside the
        // tools and home entries, so its place is the right one.
        vecPlaces.push_back(strWritten.find(strElement));
        // Needed beside the order check: a missing element gives the largest possible position,
        // which would still pass as sorted if it were the last.
        EXPECT_NE(vecPlaces.back(), std::string::npos) << strElement;
    }
    EXPECT_TRUE(std::is_sorted(vecPlaces.begin(), vecPlaces.end()));
}

// Sends a good document, one with another root and one with a missing member through each of the
// 14 readers, which must all behave alike.
TEST_F(CesettingsBindingTest, EveryReadingOverloadChecksTheRoot)
{
    // Declared outside the loop, so the directory is there for as long as the readers write their
    // file.
    cTempDir oDir;
    const std::string strGood = Full().Text();
    // Body and namespace are those of the good document, so the root's name is the one thing that
    // can be refused.
    const std::string strOtherRoot = SettingsDocument(Full().Body(), "environment_file");
    const std::string strExpected = WriteSettings(*ParseSettings(strGood));
    for (const auto& oReader : Readers<xsdset::Settings>(
             oDir.File("read.vexosettings"),
             [](auto&&... a) { return xsdset::parseSettings(std::forward<decltype(a)>(a)...); }))
    {
        SCOPED_TRACE(oReader.first);
        // Results are compared as written text, which covers the whole tree without a check for
        // each member.
        EXPECT_EQ(WriteSettings(*oReader.second(strGood)), strExpected);
        // A try block instead of a throw assertion, because the contents of the exception are
        // checked too. ADD_FAILURE() lets the remaining readers run.
        try
        {
            oReader.second(strOtherRoot);
            ADD_FAILURE() << "read another root";
        }
        catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
        {
            // The exception carries both names: the root that was met and the one that was wanted.
            // The namespaces are equal, as only the name differs.
            EXPECT_EQ(oError.encountered_name(), "environment_file");
            EXPECT_EQ(oError.encountered_namespace(), g_strSettingsNamespace);
            EXPECT_EQ(oError.expected_name(), "settings");
            EXPECT_EQ(oError.expected_namespace(), g_strSettingsNamespace);
        }
        tSettingsParts sNoProject;
        sNoProject.strLastOpenedProject.clear();
        try
        {
            // The missing member arrives as an exception with the overloads that take a handler as
            // well, and it is a different type from that of a wrong root.
            oReader.second(sNoProject.Text());
            ADD_FAILURE() << "read without last_opened_project";
        }
        catch (const ::xsd::cxx::tree::expected_element<char>& oError)
        {
            EXPECT_EQ(oError.name(), "last_opened_project");
            EXPECT_EQ(oError.namespace_(), g_strSettingsNamespace);
        }
    }
}

/// The text the DOM document holds, read back through the binding.
std::string Reread(const xercesc::DOMDocument& oDocument)
{
    // Goes through the reading overload for a constant document, so the root check applies here
    // too and the document is not changed.
    return WriteSettings(*xsdset::parseSettings(oDocument, ant::g_nBindingReadFlags));
}

// Compares each writing overload with the text from WriteSettings(): six that write to a stream or
// target, then the two that work on a DOM document.
TEST_F(CesettingsBindingTest, EveryWritingOverloadWritesTheSameDocument)
{
    const unsigned long nFlags = ant::g_nBindingWriteFlags;
    const std::unique_ptr<xsdset::Settings> pFull = ParseSettings(Full().Text());
    const xsdset::Settings& oFull = *pFull;
    const std::string strExpected = WriteSettings(oFull);
    const auto oMap = ant::DefaultNamespaceMap(g_strSettingsNamespace);
    // Fresh local handlers, so the checks for silence below see reports from this test alone.
    cCollectingHandler oHandler;
    cDomHandler oDomHandler;
    const auto vecWritten = Written(
        oFull, oMap,
        [](auto&&... a) { xsdset::serializeSettings(std::forward<decltype(a)>(a)...); }, oHandler,
        oDomHandler);
    for (const auto& oWritten : vecWritten)
    {
        SCOPED_TRACE(oWritten.first);
        EXPECT_EQ(oWritten.second, strExpected);
    }
    // Good data must not cause a report. Text that is equal would not reveal one, so the handlers
    // are checked separately.
    EXPECT_TRUE(oHandler.m_vecMessages.empty());
    EXPECT_EQ(oDomHandler.m_nErrors, 0);

    // 8: a new document; 7: into an existing one, whose root is checked.
    const ::xml_schema::dom::unique_ptr<xercesc::DOMDocument> pNew =
        xsdset::serializeSettings(oFull, oMap, nFlags);
    EXPECT_EQ(Reread(*pNew), strExpected);
    // Looks at the root node directly, so the namespace is known to be set on the node itself.
    EXPECT_EQ(ant::XmlToUtf8(pNew->getDocumentElement()->getNamespaceURI()),
              g_strSettingsNamespace);
    EXPECT_EQ(ant::XmlToUtf8(pNew->getDocumentElement()->getLocalName()), "settings");

    ant::cXmlDomParser oParser;
    // A settings root without children, which the next call has to fill.
    const std::string strBare = SettingsDocument("");
    const std::shared_ptr<xercesc::DOMDocument> pExisting =
        oParser.ParseMemory(strBare.data(), strBare.size(), "bare");
    // Takes no namespace map, as the root with its namespace is already in the document.
    xsdset::serializeSettings(*pExisting, oFull, nFlags);
    EXPECT_EQ(Reread(*pExisting), strExpected);

    // The same empty document with another root name. Writing must refuse it with the exception
    // that reading uses for a wrong root.
    const std::string strOther = SettingsDocument("", "environment_file");
    const std::shared_ptr<xercesc::DOMDocument> pOther =
        oParser.ParseMemory(strOther.data(), strOther.size(), "other");
    try
    {
        xsdset::serializeSettings(*pOther, oFull, nFlags);
        // Stops the test if the call returns, since the checks in the handler would then be
        // skipped unnoticed.
        FAIL() << "wrote into another root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        EXPECT_EQ(oError.encountered_name(), "environment_file");
        EXPECT_EQ(oError.expected_name(), "settings");
        EXPECT_EQ(oError.expected_namespace(), g_strSettingsNamespace);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
