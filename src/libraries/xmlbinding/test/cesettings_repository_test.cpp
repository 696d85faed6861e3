// The settings repository and the settings model: the empty document that
// Clear then Save writes, the sections that building the model adds, the
// settings model's properties and section children, section setters that
// leave the document, and bad input that changes nothing.
#include "cesettings_test_support.h"
#include "element_model_test_support.h"

#include <fstream>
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

using namespace vexo::model::cesettings;

// Compared byte for byte, line breaks and indentation included. Besides the required elements it
// holds the two that building the model adds, ce_plugin_directories and graph_editor_settings,
// while optional values such as environment_file are absent. Another test takes this text as the
// base for its own expected output.
const char* const g_strClearedWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<settings xmlns=\"vexo/xsd/cesettings\">\n"
    "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
    "  <name/>\n"
    "  <plugin_settings>\n    <plugin_directories/>\n    <ce_plugin_directories/>\n"
    "  </plugin_settings>\n"
    "  <graph_settings>\n    <touch_compatible>false</touch_compatible>\n  </graph_settings>\n"
    "  <launch_settings>\n    <launchers/>\n  </launch_settings>\n"
    "  <last_opened_project/>\n"
    "  <tool_settings>\n    <tools/>\n  </tool_settings>\n"
    "  <home_settings>\n    <home_entries/>\n  </home_settings>\n"
    "  <graph_editor_settings>\n    <auto_add_components>false</auto_add_components>\n"
    "  </graph_editor_settings>\n"
    "</settings>\n";

/// A settings repository and a directory for its files.
class CesettingsRepositoryTest : public ::testing::Test
{
protected:
    // Runs before each test, so a test starts with a new repository that holds no model until it
    // calls Clear or Load.
    void SetUp() override
    {
        InitXml();
        vexo_util::log::set_logger(nullptr);
        m_pRepository = std::make_shared<cCesettingsModelRepository>();
    }

    // Returns the full path, so a call can stand directly as the argument of Load. Writing the
    // same name again replaces the text, as the loop over bad input does.
    std::string Write(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = m_oDir.File(strName);
        WriteFile(strPath, strText);
        return strPath;
    }

    // Gives null if the repository has no model or its root is of another type, so the tests check
    // the result before using it. The caller shares ownership and can go on using the model after
    // the repository has let it go.
    std::shared_ptr<ISettingsModel> Settings()
    {
        return std::dynamic_pointer_cast<ISettingsModel>(m_pRepository->GetModel());
    }

    // Writes the current document and returns the file's text, which lets tests compare the whole
    // state before and after a step. The check is an EXPECT because gtest's ASSERT macros can't be
    // used in a function that returns a value.
    std::string Saved()
    {
        const std::string strPath = m_oDir.File("saved.vexosettings");
        EXPECT_FALSE(m_pRepository->Save(strPath).IsFailed());
        return ReadFile(strPath);
    }

    // Declared before the repository and therefore destroyed after it, so the directory is still
    // there while the repository is being torn down.
    cTempDir m_oDir;
    std::shared_ptr<cCesettingsModelRepository> m_pRepository;
};

TEST_F(CesettingsRepositoryTest, ClearThenSaveWritesTheEmptyDocument)
{
    std::ofstream oNothing;
    // Before the first Clear or Load there is no document. The stream was never opened, but the
    // error must speak of the missing document and not of the stream.
    EXPECT_EQ(m_pRepository->SaveModel(oNothing), ERR_NOT_INITIALIZED);
    EXPECT_FALSE(m_pRepository->GetModel());
    ASSERT_FALSE(m_pRepository->Clear().IsFailed());
    const std::shared_ptr<ISettingsModel> pSettings = Settings();
    ASSERT_TRUE(pSettings);
    // The model gives out its repository as a weak pointer, hence lock(). The cast brings both
    // sides to the same interface type for the comparison.
    EXPECT_EQ(pSettings->GetRepository().lock(),
              std::static_pointer_cast<IModelRepository>(m_pRepository));
    EXPECT_EQ(Saved(), g_strClearedWritten);

    EXPECT_EQ(pSettings->GetObjectName(), "Unnamed_Settings");
    pSettings->SetName("Editor");
    EXPECT_EQ(pSettings->GetObjectName(), "Editor");
    // An empty name goes back to the substitute. The substitute is for display only: the text
    // saved below has "<name/>" again and not "Unnamed_Settings".
    pSettings->SetName("");
    EXPECT_EQ(pSettings->GetObjectName(), "Unnamed_Settings");
    EXPECT_EQ(Saved(), g_strClearedWritten);
}

TEST_F(CesettingsRepositoryTest, BuildingTheModelAddsTheMissingSections)
{
    // The default parts have the name "N" and the last project "p" and lack the optional sections,
    // so whatever else appears in the saved text was added by building the model.
    const std::string strFile = Write("required.vexosettings", tSettingsParts().Text());
    ASSERT_FALSE(m_pRepository->Load(strFile, false).IsFailed());
    const std::shared_ptr<ISettingsModel> pSettings = Settings();
    ASSERT_TRUE(pSettings);
    EXPECT_EQ(pSettings->GetName(), "N");
    EXPECT_EQ(pSettings->GetLastOpenedProject(), "p");
    EXPECT_FALSE(pSettings->GetRestoreLastSession());
    EXPECT_FALSE(pSettings->GetOpenDescriptionDialog());
    EXPECT_EQ(pSettings->GetEnvironmentFile(), "");

    // The loaded document may differ from the cleared one in two values only, so the expected text
    // is made from that one by two replacements.
    std::string strExpected = g_strClearedWritten;
    // Replaces the first match. A text that isn't found makes replace throw std::out_of_range, so
    // a changed base text can't slip through unnoticed.
    const auto fnReplace = [&](const std::string& strFrom, const std::string& strTo)
    { strExpected.replace(strExpected.find(strFrom), strFrom.size(), strTo); };
    fnReplace("<name/>", "<name>N</name>");
    fnReplace("<last_opened_project/>", "<last_opened_project>p</last_opened_project>");
    EXPECT_EQ(Saved(), strExpected);

    // The sections in order, each in its single child named after its element.
    std::vector<std::string> vecChildren;
    pSettings->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecChildren.push_back(pChild->GetObjectName());
            EXPECT_EQ(pChild->GetParent(), pSettings.get());
            return tResult();
        },
        false);
    // Seven sections. The name and the last opened project are missing here because they are
    // properties of the settings and not children.
    EXPECT_EQ(vecChildren,
              (std::vector<std::string>{"file_version", "plugin_settings", "graph_settings",
                                        "launch_settings", "tool_settings", "home_settings",
                                        "graph_editor_settings"}));
    // The section model goes by its constant name, whereas the child that holds it, seen in the
    // loop above, is called "file_version" after the element.
    EXPECT_EQ(pSettings->GetFileVersion()->GetObjectName(), "FileVersionSettings");
    EXPECT_EQ(pSettings->GetPluginSettings()->GetObjectName(), "PluginSettings");
    EXPECT_EQ(pSettings->GetGraphSettings()->GetObjectName(), "GraphSettings");
    EXPECT_EQ(pSettings->GetLaunchSettings()->GetObjectName(), "LaunchSettings");
    EXPECT_EQ(pSettings->GetToolSettings()->GetObjectName(), "ToolSettings");
    EXPECT_EQ(pSettings->GetHomeSettings()->GetObjectName(), "HomeSettings");
    // Asserted before it is used, since this section is one of those that were not in the loaded
    // file.
    ASSERT_TRUE(pSettings->GetGraphEditorSettings());
    EXPECT_FALSE(pSettings->GetGraphEditorSettings()->GetAutoAddComponents());
    EXPECT_EQ(pSettings->GetToolSettings(), pSettings->GetToolSettings());
    // A section has to lead to the same repository as the root model does.
    EXPECT_EQ(pSettings->GetGraphSettings()->GetRepository().lock(),
              std::static_pointer_cast<IModelRepository>(m_pRepository));
}

TEST_F(CesettingsRepositoryTest, SettingsModelProperties)
{
    ASSERT_FALSE(m_pRepository->Clear().IsFailed());
    const std::shared_ptr<ISettingsModel> pSettings = Settings();
    EXPECT_EQ(pSettings->GetMetaType(), "settings");
    EXPECT_EQ(ISettingsModel::GetMetaTypeStatic(), "settings");
    EXPECT_EQ(ISettingsModel::CountPropertiesStatic(), 5u);
    std::vector<std::pair<std::string, std::string>> vecMeta;
    pSettings->GetPropertiesMeta(
        [&](const std::string& strName, const vexo_util::cVariant& oDefault)
        {
            // An empty variant has no type worth showing, so it gets a word of its own. The others
            // show type number, a space and the text, so an empty string default ends in the
            // space.
            vecMeta.emplace_back(strName, oDefault.IsEmpty() ? std::string("empty")
                                                             : std::to_string(oDefault.GetType()) +
                                                                   " " + ant::TextOf(oDefault));
        });
    // The expected prefixes are built from the enum constants, so the table below holds even if
    // their numbers change.
    const std::string strText = std::to_string(vexo_util::VT_String) + " ";
    const std::string strBool = std::to_string(vexo_util::VT_Bool) + " ";
    EXPECT_EQ(vecMeta, (std::vector<std::pair<std::string, std::string>>{
                           {"Name", strText},
                           {"LastOpenedProject", strText},
                           {"OpenDescriptionDialog", "empty"},
                           {"EnvironmentFile", strText},
                           {"RestoreLastSession", strBool + "true"}}));

    // Absent optional members: false, although RestoreLastSession's meta
    // default and the binding's default value say true; the empty text.
    vexo_util::cVariant oRestore;
    ASSERT_FALSE(pSettings->GetProperty(4, oRestore).IsFailed());
    EXPECT_EQ(oRestore.GetType(), vexo_util::VT_Bool);
    EXPECT_FALSE(oRestore.GetBool());
    vexo_util::cVariant oEnvironment;
    pSettings->GetProperty(3, oEnvironment);
    EXPECT_EQ(oEnvironment.GetType(), vexo_util::VT_String);
    EXPECT_EQ(ant::TextOf(oEnvironment), "");

    // GetData returns an untyped pointer to the document's root element. Through it the test sees
    // directly whether an optional element exists, which the model's getters hide by returning
    // false or an empty text.
    const xsdset::Settings* pDocument = static_cast<xsdset::Settings*>(pSettings->GetData());
    EXPECT_FALSE(pDocument->getOpen_description_dialog().present());
    // Index 2 is OpenDescriptionDialog. It was absent a line earlier, so setting it has to create
    // the element.
    ASSERT_FALSE(pSettings->SetProperty(2, vexo_util::cVariant(true)).IsFailed());
    EXPECT_TRUE(pDocument->getOpen_description_dialog().present());
    vexo_util::cVariant oOpen;
    pSettings->GetProperty(2, oOpen);
    EXPECT_EQ(oOpen.GetType(), vexo_util::VT_Bool);
    EXPECT_TRUE(oOpen.GetBool());
    // Values are set both by index and by named setter, and the project last although its element
    // comes first in the file. The saved order must follow the document's structure and not the
    // order of these calls.
    pSettings->SetProperty(3, vexo_util::cVariant("env.vexoenvironment"));
    pSettings->SetRestoreLastSession(true);
    pSettings->SetProperty(1, vexo_util::cVariant("project"));
    EXPECT_EQ(pSettings->GetEnvironmentFile(), "env.vexoenvironment");
    EXPECT_TRUE(pSettings->GetRestoreLastSession());
    EXPECT_EQ(pSettings->GetLastOpenedProject(), "project");
    const std::string strSaved = Saved();
    EXPECT_NE(strSaved.find("  </graph_editor_settings>\n"
                            "  <environment_file>env.vexoenvironment</environment_file>\n"
                            "  <restore_last_session>true</restore_last_session>\n</settings>"),
              std::string::npos)
        << strSaved;
    EXPECT_NE(strSaved.find("  <last_opened_project>project</last_opened_project>\n"
                            "  <open_description_dialog>true</open_description_dialog>\n"),
              std::string::npos);

    const char* const strSource = "vexoxsdcesettings/model/settings_model.cpp";
    // 0 and 4 are valid indexes, 5 and 9 are not. All four must give ERR_EMPTY, so the variant is
    // checked before the index.
    for (tUInt32 ui32Index : {0u, 4u, 5u, 9u})
    {
        ExpectError(pSettings->SetProperty(ui32Index, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", strSource, "SetProperty");
    }
    // There are five properties, 0 to 4, so 5 is the first index that has to be refused.
    ExpectError(pSettings->SetProperty(5, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                "Property not found", strSource, "SetProperty");
    vexo_util::cVariant oUntouched("untouched");
    ExpectError(pSettings->GetProperty(5, oUntouched), ERR_NOT_FOUND, "Property not found",
                strSource, "GetProperty");
    EXPECT_EQ(ant::TextOf(oUntouched), "untouched");
}

TEST_F(CesettingsRepositoryTest, SectionSettersLeaveTheDocument)
{
    tSettingsParts sParts;
    sParts.strPluginSettings = "<plugin_settings><plugin_directories><plugin_directory>"
                               "<url>kept</url></plugin_directory></plugin_directories>"
                               "</plugin_settings>";
    ASSERT_FALSE(m_pRepository->Load(Write("one.vexosettings", sParts.Text()), false).IsFailed());
    const std::shared_ptr<ISettingsModel> pSettings = Settings();
    // Saved after the model was built, so the added sections are already in this text and can't be
    // mistaken later for an effect of the setters.
    const std::string strBefore = Saved();

    // An element of the test's own, outside the repository's document, with a url that would be
    // easy to find in the saved text if it got there.
    xsdset::Plugin_settings oOther = cPluginSettingsModelHelper::CreateEmptyDataObject();
    oOther.getPlugin_directories().getPlugin_directory().push_back(
        xsdset::Plugin_directory("other"));
    auto pOther = std::make_shared<cPluginSettingsModel>(&oOther);
    pSettings->SetPluginSettings(pOther);
    // The setter exchanges the model that the getter returns, and nothing more: saving still
    // writes the document's own section with the url "kept".
    EXPECT_EQ(pSettings->GetPluginSettings(), pOther);
    EXPECT_EQ(pOther->GetParent() != nullptr, true);
    EXPECT_EQ(Saved(), strBefore);
    EXPECT_NE(strBefore.find("<url>kept</url>"), std::string::npos);

    xsdset::Graph_editor_settings oEditor(true);
    auto pEditor = std::make_shared<cGraphEditorSettingsModel>(&oEditor);
    pSettings->SetGraphEditorSettings(pEditor);
    EXPECT_TRUE(pSettings->GetGraphEditorSettings()->GetAutoAddComponents());
    EXPECT_EQ(Saved(), strBefore);
    // Dropped by the repository (a new document), the replaced sections are unbound.
    pSettings->SetPluginSettings(std::shared_ptr<IPluginSettingsModel>());
    ASSERT_FALSE(m_pRepository->Clear().IsFailed());
    // The test still holds the old settings model, but Clear has replaced its document, so the
    // model has to be unbound and not point to data that is gone.
    EXPECT_EQ(pSettings->GetData(), nullptr);
    EXPECT_EQ(pSettings->GetName(), "");
    // The cleared document has major version 1. Reading 0 shows that the old section is unbound
    // and hasn't been moved over to the new document.
    EXPECT_EQ(pSettings->GetFileVersion()->GetMajor(), 0u);
    // Only the link is cut. The element belongs to the test and keeps its value, as the next check
    // shows.
    EXPECT_EQ(pEditor->GetData(), nullptr);
    EXPECT_TRUE(oEditor.getAuto_add_components());
}

TEST_F(CesettingsRepositoryTest, BadInputChangesNothing)
{
    const std::string strGood = Write("good.vexosettings", tSettingsParts().Text());
    ASSERT_FALSE(m_pRepository->Load(strGood, false).IsFailed());
    // Kept to compare identity: after a failed load the repository must still hold this very
    // object, not an equal one.
    const std::shared_ptr<IModel> pRoot = m_pRepository->GetModel();
    const std::shared_ptr<ISettingsModel> pSettings = Settings();
    const std::string strBefore = Saved();

    struct tCase
    {
        const char* strLabel;
        std::string strText;
        // A part of the expected description, searched for inside it, since the full message may
        // carry more, such as the file's path.
        std::string strDescription;
    };
    tSettingsParts sNoProject;
    // With the text of this part gone, the document lacks a required element.
    sNoProject.strLastOpenedProject.clear();
    const std::vector<tCase> vecCases{
        {"another root", SettingsDocument(tSettingsParts().Body(), "environment_file"),
         "expected element 'vexo/xsd/cesettings#settings' instead of "
         "'vexo/xsd/cesettings#environment_file'"},
        {"no last_opened_project", sNoProject.Text(),
         "expected element 'vexo/xsd/cesettings#last_opened_project'"},
        {"not well-formed", "<settings", ":1:10 error: unexpected end of input"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        const std::string strBad = Write("bad.vexosettings", sCase.strText);
        // Starts out as the current root, so a failing LoadModel that cleared or replaced its
        // output would be seen.
        std::shared_ptr<IModel> pUntouched = pRoot;
        const tResult oFailed = m_pRepository->LoadModel(strBad, pUntouched);
        EXPECT_EQ(oFailed, ERR_OPEN_FAILED);
        const std::string strDescription = oFailed.GetDescription();
        EXPECT_NE(strDescription.find(sCase.strDescription), std::string::npos) << strDescription;
        EXPECT_STREQ(oFailed.GetFunction(), "LoadModel");
        // Only the end part of the path is compared, because what comes before it depends on where
        // the sources were built.
        EXPECT_NE(std::string(oFailed.GetFile())
                      .find("vexoxsdcesettings/model/modelrepository_cesettings_model.cpp"),
                  std::string::npos);
        EXPECT_EQ(pUntouched, pRoot);
        EXPECT_EQ(m_pRepository->GetModel(), pRoot);
        EXPECT_EQ(pSettings->GetName(), "N");
        // The saved text shows that the document, and not just the model object, came through the
        // failed load unchanged.
        EXPECT_EQ(Saved(), strBefore);
    }

    // Through the base's Load the error reaches the caller; the base drops
    // its model first, the document stays until the next load or clear.
    const tResult oLoad =
        m_pRepository->Load(Write("root.vexosettings", vecCases[0].strText), false);
    // The first case, the wrong root, is used again. Unlike LoadModel above, Load works on the
    // repository's own model, so GetModel isn't compared with pRoot here.
    EXPECT_EQ(oLoad, ERR_OPEN_FAILED);
    EXPECT_NE(std::string(oLoad.GetDescription()).find(vecCases[0].strDescription),
              std::string::npos)
        << oLoad.GetDescription();
    // The pointer held by the test keeps the model usable, and it still reads "N" because its
    // document is still there.
    EXPECT_EQ(pSettings->GetName(), "N");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
