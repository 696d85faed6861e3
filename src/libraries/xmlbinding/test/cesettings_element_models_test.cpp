// The section and leaf models of the editor settings: one facts table
// (meta types, property order, meta defaults and value kinds, constant and
// substitute names, out-of-range indexes, the source of their errors,
// unbound models), optional members created when set, the plug-in
// directory as an event source whose hash follows its url, and the lists.
#include "cesettings_test_support.h"
#include "element_model_test_support.h"

#include <functional>
#include <string>
#include <tuple>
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

/// One kind of element model over its own empty element.
struct tModelKind
{
    // Serves as the trace label, as the stem from which Source derives the source file name, and
    // after "Unnamed_" as the name expected of the unbound model. It must therefore be spelled
    // exactly as the model spells itself.
    const char* strKind;
    std::string strMetaType;
    /// Name and meta default: "int 1", "text" (the empty string), "empty".
    std::vector<std::pair<std::string, std::string>> vecMeta;
    /// What GetProperty gives per index: "uint", "text" or "bool".
    std::vector<std::string> vecValues;
    std::string strEmptyName; ///< object name over the empty element
    // How many children ForEachChild must visit. The sections that hold lists have them, for
    // example 2 for the plug-in settings with their two directory lists; leaf models have 0.
    std::size_t nChildren;
    // Gives the caller shared ownership of a new empty element and returns the model bound to it.
    // The caller has to keep that pointer, because the test expects GetData to be the very same
    // address.
    tModelMaker fnMake;
};

// One row per model. vecMeta and vecValues run in property index order and have equal length, so
// entry i of both describes property i. Sections carry a constant object name, while the leaves
// made from empty elements show the "Unnamed_" substitute. A new property needs an entry in both
// lists.
std::vector<tModelKind> Kinds()
{
    return {
        {"FileVersionSettings",
         "file_version_settings",
         {{"Major", "int 1"}, {"Minor", "int 0"}, {"Name", "text"}},
         {"uint", "uint", "text"},
         "FileVersionSettings",
         0,
         Maker<cFileVersionSettingsModel>(&cFileVersionSettingsModelHelper::CreateEmptyDataObject)},
        {"PluginSettings",
         "plugin_settings",
         {{"Name", "text"}},
         {"text"},
         "PluginSettings",
         2,
         Maker<cPluginSettingsModel>(&cPluginSettingsModelHelper::CreateEmptyDataObject)},
        {"PluginDirectory",
         "plugin_directory",
         {{"Url", "text"}, {"Name", "text"}},
         {"text", "text"},
         "Unnamed_PluginDirectory",
         0,
         Maker<cPluginDirectoryModel>(&cPluginDirectoryModelHelper::CreateEmptyDataObject)},
        {"GraphSettings",
         "graph_settings",
         {{"TouchCompatible", "empty"}, {"Name", "text"}},
         {"bool", "text"},
         "GraphSettings",
         0,
         Maker<cGraphSettingsModel>(&cGraphSettingsModelHelper::CreateEmptyDataObject)},
        {"LaunchSettings",
         "launch_settings",
         {{"Name", "text"}},
         {"text"},
         "LaunchSettings",
         1,
         Maker<cLaunchSettingsModel>(&cLaunchSettingsModelHelper::CreateEmptyDataObject)},
        {"Launcher",
         "launcher",
         {{"Name", "text"},
          {"Executable", "text"},
          {"Workingdirectory", "text"},
          {"Shortcut", "text"},
          {"IconPath", "text"}},
         {"text", "text", "text", "text", "text"},
         "Unnamed_Launcher",
         0,
         Maker<cLauncherModel>(&cLauncherModelHelper::CreateEmptyDataObject)},
        {"ToolSettings",
         "tool_settings",
         {{"Name", "text"}},
         {"text"},
         "ToolSettings",
         1,
         Maker<cToolSettingsModel>(&cToolSettingsModelHelper::CreateEmptyDataObject)},
        {"Tool",
         "tool",
         {{"Name", "text"},
          {"Executable", "text"},
          {"Arguments", "text"},
          {"Shortcut", "text"},
          {"IconPath", "text"}},
         {"text", "text", "text", "text", "text"},
         "Unnamed_Tool",
         0,
         Maker<cToolModel>(&cToolModelHelper::CreateEmptyDataObject)},
        {"HomeSettings",
         "home_settings",
         {{"Name", "text"}},
         {"text"},
         "HomeSettings",
         1,
         Maker<cHomeSettingsModel>(&cHomeSettingsModelHelper::CreateEmptyDataObject)},
        {"HomeElement",
         "home_element",
         {{"Name", "text"}, {"PageUrl", "text"}, {"IconPath", "text"}, {"JavaScript", "text"}},
         {"text", "text", "text", "text"},
         "Unnamed_HomeElement",
         0,
         Maker<cHomeElementModel>(&cHomeElementModelHelper::CreateEmptyDataObject)},
        {"GraphEditorSettings",
         "graph_editor_settings",
         {{"AutoAddComponents", "empty"},
          {"AlwaysShowStreamingGraphEditor", "empty"},
          {"AlwaysShowAllRunnerPorts", "empty"},
          {"ConnectionTypeCheck", "empty"},
          {"Name", "text"}},
         {"bool", "bool", "bool", "bool", "text"},
         "GraphEditorSettings",
         0,
         Maker<cGraphEditorSettingsModel>(&cGraphEditorSettingsModelHelper::CreateEmptyDataObject)},
    };
}

// Folds a meta default into the short text used in the table: an Int32 of 1 gives "int 1", an
// empty string gives "text". The file version's defaults are signed here although its values are
// unsigned, which is why this switch and the one in ValueKind look for different integer types.
std::string MetaKind(const vexo_util::cVariant& oDefault)
{
    switch (oDefault.GetType())
    {
    case vexo_util::VT_Empty:
        return "empty";
    case vexo_util::VT_Int32:
        return "int " + ant::TextOf(oDefault);
    case vexo_util::VT_String:
        // A default that is not empty keeps its content in the result, so it can't match a table
        // entry of plain "text".
        return ant::TextOf(oDefault).empty() ? "text" : "text " + ant::TextOf(oDefault);
    default:
        return "other";
    }
}

// Looks at the variant's type alone, not at its content. A type outside the three known ones
// becomes "other", which no table row contains, so a changed property type fails the comparison.
std::string ValueKind(const vexo_util::cVariant& oValue)
{
    switch (oValue.GetType())
    {
    case vexo_util::VT_UInt32:
        return "uint";
    case vexo_util::VT_String:
        return "text";
    case vexo_util::VT_Bool:
        return "bool";
    default:
        return "other";
    }
}

// Turns the kind into the source file that the model's errors must name: "PluginSettings" becomes
// "plugin_settings" and then "vexoxsdcesettings/model/plugin_settings_model.cpp".
std::string Source(const tModelKind& sKind)
{
    std::string strUnit;
    for (const char* p = sKind.strKind; *p != '\0'; ++p)
    {
        // The pointer comparison leaves out the first letter, which would otherwise give
        // "_plugin_settings". The casts to unsigned char are needed because the character
        // functions are undefined for negative values other than EOF.
        if (std::isupper(static_cast<unsigned char>(*p)) && p != sKind.strKind)
        {
            strUnit += '_';
        }
        strUnit += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return "vexoxsdcesettings/model/" + strUnit + "_model.cpp";
}

TEST(CesettingsElementModelsTest, FactsOfEveryModel)
{
    // Each row runs through the same steps on a fresh element. The order matters: the bound checks
    // come first, since SetData(nullptr) further down unbinds the model for the rest of the pass.
    for (const tModelKind& sKind : Kinds())
    {
        SCOPED_TRACE(sKind.strKind);
        const std::string strSource = Source(sKind);
        // Declared outside the call so that the element lives until the end of the pass, longer
        // than the last use of the model.
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sKind.fnMake(pElement);
        EXPECT_EQ(pModel->GetMetaType(), sKind.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sKind.vecMeta.size());
        std::vector<std::pair<std::string, std::string>> vecMeta;
        // The callback only collects. Comparing the whole vector afterwards checks names, defaults
        // and order in one go.
        pModel->GetPropertiesMeta(
            [&](const std::string& strName, const vexo_util::cVariant& oDefault)
            { vecMeta.emplace_back(strName, MetaKind(oDefault)); });
        EXPECT_EQ(vecMeta, sKind.vecMeta);
        EXPECT_EQ(pModel->GetObjectName(), sKind.strEmptyName);
        EXPECT_EQ(pModel->GetData(), pElement.get());

        std::vector<std::string> vecValues;
        // Walks the indexes the model itself reports, so a wrong count would show up here as well
        // as in the check against vecMeta.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            vecValues.push_back(ValueKind(oValue));
        }
        EXPECT_EQ(vecValues, sKind.vecValues);

        // The index rules: an empty variant first, then the index.
        const tUInt32 ui32Beyond = pModel->CountProperties();
        // With three properties the indexes are 0, 3 and 6. The last two are out of range, yet the
        // error must still be ERR_EMPTY, which shows that the variant is looked at before the
        // index.
        for (tUInt32 ui32Index : {0u, ui32Beyond, ui32Beyond + 3})
        {
            ExpectError(pModel->SetProperty(ui32Index, vexo_util::cVariant()), ERR_EMPTY,
                        "Unabled to set a empty variant", strSource.c_str(), "SetProperty");
        }
        // A filled variant passes the first check, so now the index decides. The first index past
        // the end equals the property count.
        ExpectError(pModel->SetProperty(ui32Beyond, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                    "Property not found", strSource.c_str(), "SetProperty");
        // Filled beforehand so that a failing GetProperty which still writes to its output would
        // be noticed.
        vexo_util::cVariant oUntouched("untouched");
        ExpectError(pModel->GetProperty(ui32Beyond, oUntouched), ERR_NOT_FOUND,
                    "Property not found", strSource.c_str(), "GetProperty");
        EXPECT_EQ(ant::TextOf(oUntouched), "untouched");

        std::size_t nChildren = 0;
        pModel->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                ++nChildren;
                // Each child has to point back to the model it was reached from, not to some other
                // node.
                EXPECT_EQ(pChild->GetParent(), pModel.get());
                return tResult();
            },
            false);
        EXPECT_EQ(nChildren, sKind.nChildren);

        // Unbound: the substitute name, and nothing read or written through null.
        pModel->SetData(nullptr);
        EXPECT_EQ(pModel->GetObjectName(), std::string("Unnamed_") + sKind.strKind);
        EXPECT_EQ(pModel->GetData(), nullptr);
        // The property count doesn't depend on a bound element, so the same indexes are tried
        // again. Setting has to report success although there is nothing to write to. The text "1"
        // is used since it suits text, number and boolean properties alike.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            EXPECT_FALSE(pModel->SetProperty(ui32Index, vexo_util::cVariant("1")).IsFailed());
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            const std::string strValue = ant::TextOf(oValue);
            // What may be read without an element: an empty text, a zero number, a false boolean,
            // or the constant name of a section, which doesn't come from the element. The "1" set
            // just before must not come back.
            EXPECT_TRUE(strValue.empty() || strValue == "0" || strValue == "false" ||
                        strValue == sKind.strEmptyName)
                << strValue;
        }
        // No value is compared here; the point is that hashing gets through without an element.
        pModel->GetHash();
    }
}

TEST(CesettingsElementModelsTest, NamesAndConstantNames)
{
    // A leaf is named by its name; an empty name gives the substitute.
    xsdset::Tool oTool("", "e", "a");
    // The model works on the test's own object through a pointer, so changes made by the model can
    // be read directly from oTool, and oTool has to outlive it.
    cToolModel oToolModel(&oTool);
    EXPECT_EQ(oToolModel.GetObjectName(), "Unnamed_Tool");
    oToolModel.SetName("t");
    EXPECT_EQ(oTool.getName(), "t");
    EXPECT_EQ(oToolModel.GetObjectName(), "t");

    // A section ignores a new name.
    xsdset::Tool_settings oTools = cToolSettingsModelHelper::CreateEmptyDataObject();
    auto pTools = std::make_shared<cToolSettingsModel>(&oTools);
    // Index 0 is the Name. The call reports success but has no effect, so a caller can't tell from
    // the result that the name was ignored.
    EXPECT_FALSE(pTools->SetProperty(0, vexo_util::cVariant("other")).IsFailed());
    EXPECT_EQ(pTools->GetObjectName(), "ToolSettings");
    EXPECT_EQ(pTools->GetName(), "ToolSettings");
    EXPECT_TRUE(oTools.getTools().getTool().empty());
    xsdset::Launch_settings oLaunch = cLaunchSettingsModelHelper::CreateEmptyDataObject();
    cLaunchSettingsModel oLaunchModel(&oLaunch);
    EXPECT_FALSE(oLaunchModel.SetProperty(0, vexo_util::cVariant("x")).IsFailed());
    EXPECT_EQ(oLaunchModel.GetObjectName(), "LaunchSettings");

    // A plug-in directory is named by its url with "/" turned into ".".
    xsdset::Plugin_directory oDirectory("../plugins/x");
    cPluginDirectoryModel oDirectoryModel(&oDirectory);
    // Only the slashes change: ".." + "." + "plugins" + "." + "x" gives "...plugins.x", so the
    // leading three dots are the two of the path plus one replaced slash.
    EXPECT_EQ(oDirectoryModel.GetName(), "...plugins.x");
    EXPECT_EQ(oDirectoryModel.GetObjectName(), "...plugins.x");
    // Index 1 is the Name, which is derived from the url. Setting it succeeds but must leave the
    // url, and with it the name, as they were.
    EXPECT_FALSE(oDirectoryModel.SetProperty(1, vexo_util::cVariant("y")).IsFailed());
    EXPECT_EQ(oDirectory.getUrl(), "../plugins/x");
    EXPECT_EQ(oDirectoryModel.GetName(), "...plugins.x");
    oDirectoryModel.SetUrl("");
    // GetName returns the plain derived text, which is empty here; only GetObjectName puts the
    // substitute in its place.
    EXPECT_EQ(oDirectoryModel.GetName(), "");
    EXPECT_EQ(oDirectoryModel.GetObjectName(), "Unnamed_PluginDirectory");
}

TEST(CesettingsElementModelsTest, ValuesThroughTheProperties)
{
    // The file version takes the variant's unsigned conversion.
    xsdset::File_version_settings oVersion =
        cFileVersionSettingsModelHelper::CreateEmptyDataObject();
    cFileVersionSettingsModel oVersionModel(&oVersion);
    // The text "2" has to arrive in the element as the number 2, so the conversion happens on the
    // way through SetProperty.
    EXPECT_FALSE(oVersionModel.SetProperty(0, vexo_util::cVariant("2")).IsFailed());
    EXPECT_EQ(oVersion.getMajor(), 2u);
    vexo_util::cVariant oMinor;
    oVersionModel.GetProperty(1, oMinor);
    EXPECT_EQ(oMinor.GetUInt32(), 0u);

    // Optional texts read empty and are created when set.
    xsdset::Launcher oLauncher = cLauncherModelHelper::CreateEmptyDataObject();
    cLauncherModel oLauncherModel(&oLauncher);
    vexo_util::cVariant oShortcut;
    oLauncherModel.GetProperty(3, oShortcut);
    EXPECT_EQ(ant::TextOf(oShortcut), "");
    // Checked after the read above: reading an absent shortcut gives an empty text but must not
    // create the element, or merely looking at the settings would change the document.
    EXPECT_FALSE(oLauncher.getShortcut().present());
    EXPECT_FALSE(oLauncherModel.SetProperty(3, vexo_util::cVariant("Ctrl+L")).IsFailed());
    // Stops the test if the member is missing, because get() on the next line needs a value to be
    // there.
    ASSERT_TRUE(oLauncher.getShortcut().present());
    EXPECT_EQ(oLauncher.getShortcut().get(), "Ctrl+L");
    EXPECT_EQ(oLauncherModel.GetShortcut(), "Ctrl+L");
    oLauncherModel.SetIconPath("i.png");
    EXPECT_EQ(oLauncher.getIcon_path().get(), "i.png");
    oLauncherModel.SetWorkingdirectory("w");
    // Read without get() because this member, unlike the shortcut and the icon path, is not
    // optional in the launcher.
    EXPECT_EQ(oLauncher.getWorkingdirectory(), "w");

    xsdset::Home_element oHome = cHomeElementModelHelper::CreateEmptyDataObject();
    cHomeElementModel oHomeModel(&oHome);
    EXPECT_EQ(oHomeModel.GetJavaScript(), "");
    oHomeModel.SetJavaScript("run()");
    EXPECT_EQ(oHome.getJava_script().get(), "run()");
    vexo_util::cVariant oBeyond("kept");
    // A home element has four properties, 0 to 3, so 4 is the first index out of range, and the
    // variant has to keep its content.
    EXPECT_EQ(oHomeModel.GetProperty(4, oBeyond), ERR_NOT_FOUND);
    EXPECT_EQ(ant::TextOf(oBeyond), "kept");

    // Optional booleans read false and are created when set.
    xsdset::Graph_editor_settings oEditor =
        cGraphEditorSettingsModelHelper::CreateEmptyDataObject();
    cGraphEditorSettingsModel oEditorModel(&oEditor);
    // Indexes 1 to 3 are the optional booleans. Index 0, AutoAddComponents, is left out because it
    // is a plain member that is there from the start.
    for (tUInt32 ui32Index : {1u, 2u, 3u})
    {
        vexo_util::cVariant oValue;
        oEditorModel.GetProperty(ui32Index, oValue);
        EXPECT_EQ(oValue.GetType(), vexo_util::VT_Bool);
        EXPECT_FALSE(oValue.GetBool());
    }
    // Index 2 is AlwaysShowAllRunnerPorts. Setting it must create that member alone, so its
    // neighbour at index 1 is checked to be still absent.
    EXPECT_FALSE(oEditorModel.SetProperty(2, vexo_util::cVariant(true)).IsFailed());
    ASSERT_TRUE(oEditor.getAlways_show_all_runner_ports().present());
    EXPECT_TRUE(oEditor.getAlways_show_all_runner_ports().get());
    EXPECT_FALSE(oEditor.getAlways_show_streaming_graph_editor().present());
    EXPECT_TRUE(oEditorModel.GetAlwaysShowAllRunnerPorts());
    oEditorModel.SetAutoAddComponents(true);
    EXPECT_TRUE(oEditor.getAuto_add_components());

    xsdset::Graph_settings oGraph = cGraphSettingsModelHelper::CreateEmptyDataObject();
    cGraphSettingsModel oGraphModel(&oGraph);
    // A text is accepted for a boolean property too: "true" has to reach the element as true.
    EXPECT_FALSE(oGraphModel.SetProperty(0, vexo_util::cVariant("true")).IsFailed());
    EXPECT_TRUE(oGraph.getTouch_compatible());
}

/// Counts the change events it gets.
class cCountingSink : public ant::IEventSink
{
public:
    virtual ~cCountingSink() = default;
    // The cast has no check of its own, so this sink fits only sources that send object change
    // events, as the plug-in directory does here.
    tResult HandleEvent(ant::IEventSource* /*pSource*/, tVoid* pEvent) override
    {
        m_vecCodes.push_back(static_cast<ant::IObjectChangeEvent*>(pEvent)->GetEventCode());
        return ERR_NOERROR;
    }
    // One entry per event in the order of arrival, so the size is the number of events so far.
    std::vector<tInt32> m_vecCodes;
};

TEST(CesettingsElementModelsTest, PluginDirectoryAnnouncesItsChangesAndItsHashFollows)
{
    xsdset::Plugin_directory oDirectory("a");
    auto pDirectory = std::make_shared<cPluginDirectoryModel>(&oDirectory);
    auto pSink = std::make_shared<cCountingSink>();
    ASSERT_FALSE(pDirectory->RegisterEventSink(pSink).IsFailed());

    // Taken before the first change, so the model has already handed out a hash that it must not
    // return again once the url differs.
    const std::size_t nBefore = pDirectory->GetHash();
    pDirectory->SetUrl("b");
    // Delivered before SetUrl returned.
    EXPECT_EQ(pSink->m_vecCodes, std::vector<tInt32>{ant::IObjectChangeEvent::EVENT_ObjectChanged});
    EXPECT_EQ(oDirectory.getUrl(), "b");
    // The cached hash was dropped with the change.
    const std::size_t nAfter = pDirectory->GetHash();
    EXPECT_NE(nAfter, nBefore);
    pDirectory->SetUrl("a");
    // The hash depends on the content and not on how often it changed: back at "a", it equals the
    // first one.
    EXPECT_EQ(pDirectory->GetHash(), nBefore);
    pDirectory->SetName("ignored");
    pDirectory->EmitChanges();
    // Four calls, four events: SetUrl("b"), SetUrl("a"), SetName and EmitChanges. SetName
    // announces a change even though it leaves the url alone.
    EXPECT_EQ(pSink->m_vecCodes.size(), 4u);
    EXPECT_EQ(oDirectory.getUrl(), "a");

    // The graph settings are no event source: setting them sends nothing.
    xsdset::Graph_settings oGraph(false);
    auto pGraph = std::make_shared<cGraphSettingsModel>(&oGraph);
    EXPECT_EQ(dynamic_cast<ant::IEventSource*>(pGraph.get()), nullptr);
    const std::size_t nGraphBefore = pGraph->GetHash();
    pGraph->SetTouchCompatible(true);
    // With no event to rely on, the hash still has to follow the new value.
    EXPECT_NE(pGraph->GetHash(), nGraphBefore);
    EXPECT_EQ(pSink->m_vecCodes.size(), 4u);

    ASSERT_FALSE(pDirectory->UnregisterEventSink(pSink).IsFailed());
    // Still changes the url, but the sink was taken off before, so its count stays at 4.
    pDirectory->SetUrl("c");
    EXPECT_EQ(pSink->m_vecCodes.size(), 4u);
}

// Collects the urls in the order in which the list visits its entries, so the result can be
// compared with the document order.
std::vector<std::string> Urls(ant::IEventObjectList<IPluginDirectoryModel>& oList)
{
    std::vector<std::string> vecUrls;
    oList.ForEach(
        [&](std::shared_ptr<IPluginDirectoryModel>& pDirectory)
        {
            vecUrls.push_back(pDirectory->GetUrl());
            return tResult();
        });
    return vecUrls;
}

TEST(CesettingsElementModelsTest, ListsInDocumentOrder)
{
    InitXml();
    tSettingsParts sParts;
    // Replaces the plug-in section alone and leaves out the editor directory list on purpose, so
    // that building the model has something to add.
    sParts.strPluginSettings = "<plugin_settings><plugin_directories>"
                               "<plugin_directory><url>a</url></plugin_directory>"
                               "<plugin_directory><url>b</url></plugin_directory>"
                               "<plugin_directory><url>c</url></plugin_directory>"
                               "</plugin_directories></plugin_settings>";
    const std::unique_ptr<xsdset::Settings> pDocument = ParseSettings(sParts.Text());
    // A reference into the parsed document, so pDocument has to stay alive for as long as the
    // element and its models are used.
    xsdset::Plugin_settings& oPlugins = pDocument->getPlugin_settings();
    {
        auto pPlugins = std::make_shared<cPluginSettingsModel>(&oPlugins);
        // The inner block ends the life of the section model before the document is written, so
        // what WriteSettings finds must be in the document itself.
        EXPECT_EQ(Urls(*pPlugins->GetPluginDirectories()),
                  (std::vector<std::string>{"a", "b", "c"}));
        // Asking twice has to give the same list object, not a new one per call.
        EXPECT_EQ(pPlugins->GetPluginDirectories(), pPlugins->GetPluginDirectories());
        // The missing editor list was added, empty.
        ASSERT_TRUE(oPlugins.getCe_plugin_directories().present());
        EXPECT_TRUE(Urls(*pPlugins->GetCePluginDirectories()).empty());
        std::vector<std::string> vecChildren;
        pPlugins->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                vecChildren.push_back(pChild->GetObjectName());
                return tResult();
            },
            false);
        // The lists are the children of the section, and they carry the element names rather than
        // model names.
        EXPECT_EQ(vecChildren,
                  (std::vector<std::string>{"plugin_directories", "ce_plugin_directories"}));
        // A new entry has an empty url.
        pPlugins->GetPluginDirectories()->Create();
        // Three parsed entries plus the created one make 4. The new one goes to the end, so it is
        // read at index 3.
        ASSERT_EQ(oPlugins.getPlugin_directories().getPlugin_directory().size(), 4u);
        EXPECT_EQ(oPlugins.getPlugin_directories().getPlugin_directory()[3].getUrl(), "");
        pPlugins->GetCePluginDirectories()->Create();
        EXPECT_EQ(oPlugins.getCe_plugin_directories()->getPlugin_directory().size(), 1u);
    }
    EXPECT_NE(WriteSettings(*pDocument).find("<ce_plugin_directories>"), std::string::npos);

    xsdset::Tool_settings oTools = cToolSettingsModelHelper::CreateEmptyDataObject();
    for (const char* strName : {"x", "y", "z"})
    {
        // These tools are put straight into the element before the model exists, so the list has
        // to make models for entries it didn't create itself.
        oTools.getTools().getTool().push_back(xsdset::Tool(strName, "e", "a"));
    }
    auto pTools = std::make_shared<cToolSettingsModel>(&oTools);
    std::vector<std::string> vecTools;
    pTools->GetTools()->ForEach(
        [&](std::shared_ptr<IToolModel>& pTool)
        {
            vecTools.push_back(pTool->GetObjectName());
            return tResult();
        });
    EXPECT_EQ(vecTools, (std::vector<std::string>{"x", "y", "z"}));

    // A model that its list let go reads nothing through null.
    std::shared_ptr<IToolModel> pFirst = pTools->GetTools()->Get(0);
    // The local pointer keeps the model alive after the list has dropped it. The element leaves
    // the document too, so two of the three tools remain, and the model is left without data.
    pTools->GetTools()->Remove(pFirst);
    EXPECT_EQ(oTools.getTools().getTool().size(), 2u);
    EXPECT_EQ(pFirst->GetName(), "");
    // Writing to the unbound model has to pass without effect or error.
    pFirst->SetExecutable("e2");
    EXPECT_EQ(pFirst->GetObjectName(), "Unnamed_Tool");

    xsdset::Home_settings oHome = cHomeSettingsModelHelper::CreateEmptyDataObject();
    auto pHome = std::make_shared<cHomeSettingsModel>(&oHome);
    pHome->GetHomeEntries()->Create();
    ASSERT_EQ(oHome.getHome_entries().getHome_element().size(), 1u);
    // The required icon path exists and is empty, while the optional script is not created along
    // with the entry.
    EXPECT_EQ(oHome.getHome_entries().getHome_element()[0].getIcon_path(), "");
    EXPECT_FALSE(oHome.getHome_entries().getHome_element()[0].getJava_script().present());

    xsdset::Launch_settings oLaunch = cLaunchSettingsModelHelper::CreateEmptyDataObject();
    auto pLaunch = std::make_shared<cLaunchSettingsModel>(&oLaunch);
    pLaunch->GetLaunchers()->Create();
    ASSERT_EQ(oLaunch.getLaunchers().getLauncher().size(), 1u);
    EXPECT_FALSE(oLaunch.getLaunchers().getLauncher()[0].getShortcut().present());
    // Unbound, the list is empty.
    pLaunch->SetData(nullptr);
    // The getter still returns a list object that can be asked, so callers needn't test for a
    // missing one after unbinding.
    EXPECT_EQ(pLaunch->GetLaunchers()->Count(), 0u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
