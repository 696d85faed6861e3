// The leaf element models of a plug-in description: one descriptor per model
// (property table, meta defaults, meta type, substitute name, validation)
// drives the checks all of them share, over the demo description and over
// their own empty elements. Then conversions, optional children, fixed and
// derived names, single-child setters, validation protocols and held
// children whose owner is removed, swapped or rebound.
#include "element_model_test_support.h"
#include "plugindescription_test_support.h"

#include <algorithm>
#include <functional>
#include <memory>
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

// The tests share ownership of the root because they hand it to setters such as
// SetPlugindescription and then compare the reference read back with this same pointer.
typedef std::shared_ptr<cPlugindescriptionModel> tRoot;

/// One row of a property table: its name and its meta default.
struct tMetaRow
{
    std::string strName;
    // Type of the meta default, compared on its own: a string default and an empty variant both
    // have "" as their text, so the type is what tells a Text row from an Empty row.
    vexo_util::tVariantType eType;
    // The default as ant::TextOf renders it, so one field serves numbers, booleans and strings:
    // the Int32 default 1 is "1" here.
    std::string strDefault;
};

// A property whose meta default is an empty string.
tMetaRow Text(const std::string& strName)
{
    return {strName, vexo_util::VT_String, ""};
}

// A property whose meta default is an empty variant, that is, one that announces no type. Its
// value still has a type when read: Major of the plug-in version has such a row and reads back as
// VT_UInt32.
tMetaRow Empty(const std::string& strName)
{
    return {strName, vexo_util::VT_Empty, ""};
}

// A boolean property that defaults to false. "false" is the exact text that ant::TextOf has to
// give for that variant.
tMetaRow False(const std::string& strName)
{
    return {strName, vexo_util::VT_Bool, "false"};
}

/// One kind of leaf model.
struct tDescriptor
{
    // Appears in SCOPED_TRACE, so that a failure inside one of the shared loops tells which kind
    // of model it belongs to.
    std::string strLabel;
    // Source unit that ExpectError looks for in the errors of GetProperty and SetProperty. Moving
    // a model's implementation to another path means changing its row too.
    const char* strSource;
    // Expected from the bound model, from the model over an empty element and from the interface's
    // static function.
    std::string strMetaType;
    // The position in this vector is the property index and its size is the expected property
    // count. EveryIndexRoundTrips also uses it to name the current index, running up to the
    // model's own count, so a row that is too short would be read past its end there.
    std::vector<tMetaRow> vecMeta;
    // Object name expected once the model has no element. It starts with the eight characters
    // "Unnamed_", which EmptyElementsAndUnboundModels cuts off to get the fixed name of some
    // kinds.
    std::string strFallback;
    // Whether the model has to implement validation::IValidateableModel. The cast is compared with
    // this flag in both directions, so gaining or losing the interface shows up either way.
    tBool bValidateable;
    /// The index whose writes change nothing but the dirty state, or -1.
    tInt32 nIgnored;
    /// The model of this kind in the demo description.
    std::function<std::shared_ptr<IModel>(const tRoot&)> fnReach;
    /// A model over a new empty element.
    tModelMaker fnMake;
    // The interface's static enumeration, checked against the same vecMeta as the virtual one, so
    // that the two cannot drift apart unnoticed.
    std::function<tVoid(const IModel::tPropertyMetaCallback&)> fnMetaStatic;
    // Evaluated while Descriptors() builds the row, unlike the two enumerations, which run inside
    // the tests.
    tUInt32 ui32CountStatic;
    std::string strMetaTypeStatic;
};

// Wraps the static enumeration of an interface in one common function type, so that rows of
// unrelated interfaces fit into one vector. The interface is fixed at compile time and no model is
// needed.
template <typename I>
std::function<tVoid(const IModel::tPropertyMetaCallback&)> MetaStatic()
{
    return [](const IModel::tPropertyMetaCallback& fnCallback)
    { I::GetPropertiesMetaStatic(fnCallback); };
}

// First service of the demo description. These four helpers chain their lookups without checks, so
// the demo file has to keep the entries at these positions. The tests also rely on its contents,
// such as the help link "docs/clock.html" and the provided interface "clock.vexo.iid".
std::shared_ptr<IServiceDescriptionModel> Clock(const tRoot& pRoot)
{
    return pRoot->GetServiceDescriptions()->Get(0);
}

// First property of the first service, named "clock_mode". Its list has two entries, and the list
// entry row of the table reaches for the second of them.
std::shared_ptr<IPropertyDescriptionModel> ClockMode(const tRoot& pRoot)
{
    return Clock(pRoot)->GetPropertySetDescription()->GetPropertyDescriptions()->Get(0);
}

// Pin set of the first filter; the pin, binding object, stream type and runner rows all go through
// it.
std::shared_ptr<IPinSetDescriptionModel> Pins(const tRoot& pRoot)
{
    return pRoot->GetFilterDescriptions()->Get(0)->GetPinSetDescription();
}

// First runner of that pin set, used for its trigger hint. HeldChildrenFollowTheirOwner needs a
// second runner beside it.
std::shared_ptr<IRunnerDescriptionModel> Decode(const tRoot& pRoot)
{
    return Pins(pRoot)->GetRunnerDescriptions()->Get(0);
}

// Expands to the last three initialisers of a tDescriptor, in the order fnMetaStatic,
// ui32CountStatic, strMetaTypeStatic. The rows are filled by position, so the macro has to stand
// last in a row, and a field added to the struct has to keep these three together at its end.
#define VEXO_TEST_STATICS(I) MetaStatic<I>(), I::CountPropertiesStatic(), I::GetMetaTypeStatic()

// One row per kind of model; a new kind gets the shared checks by adding a row. Wherever nIgnored
// is not -1 it is the position of Name, which for that kind is fixed or derived: 2 for the file
// version, 5 for the pin set. The rows hold no models: fnReach looks its model up from the root it
// is given, so the table stays usable after SetUp has replaced the root.
std::vector<tDescriptor> Descriptors()
{
    return {
        {"file version",
         "model/file_version_plugindescription_model.cpp",
         "file_version_plugindescription",
         {{"Major", vexo_util::VT_Int32, "1"}, {"Minor", vexo_util::VT_Int32, "0"}, Text("Name")},
         "Unnamed_FileVersionPlugindescription",
         false,
         2,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetFileVersion(); },
         Maker<cFileVersionPlugindescriptionModel>(
             &cFileVersionPlugindescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IFileVersionPlugindescriptionModel)},
        {"cache information",
         "model/cache_info_model.cpp",
         "cache_info",
         {Text("PluginName"), Text("PluginChecksum"), Text("Name")},
         "Unnamed_CacheInfo",
         true,
         2,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetCacheInfo(); },
         Maker<cCacheInfoModel>(&cCacheInfoModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(ICacheInfoModel)},
        {"plug-in version",
         "model/plugin_version_model.cpp",
         "plugin_version",
         {Empty("Major"), Empty("Minor"), Empty("Patch"), Text("Name")},
         "Unnamed_PluginVersion",
         false,
         3,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetCacheInfo()->GetPluginVersion(); },
         Maker<cPluginVersionModel>(&cPluginVersionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPluginVersionModel)},
        {"version",
         "model/version_model.cpp",
         "version",
         {Text("Name"), Empty("Major"), Empty("Minor"), Empty("Patch"), Text("Description")},
         "Unnamed_Version",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetVersions()->Get(0); },
         Maker<cVersionModel>(&cVersionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IVersionModel)},
        {"property set",
         "model/property_set_description_model.cpp",
         "property_set_description",
         {Text("Name")},
         "Unnamed_PropertySetDescription",
         true,
         0,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Clock(p)->GetPropertySetDescription(); },
         Maker<cPropertySetDescriptionModel>(
             &cPropertySetDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPropertySetDescriptionModel)},
        {"property description",
         "model/property_description_model.cpp",
         "property_description",
         {Text("Name"), Text("Type"), Text("Value"), Empty("ListExtendable"), Text("DisplayName"),
          Text("DescriptionText"), Text("MinimumValue"), Text("MaximumValue")},
         "Unnamed_PropertyDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return ClockMode(p); },
         Maker<cPropertyDescriptionModel>(&cPropertyDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPropertyDescriptionModel)},
        {"filename description",
         "model/filename_description_model.cpp",
         "filename_description",
         {False("Write"), Text("ExtensionFilter"), Text("Name")},
         "Unnamed_FilenameDescription",
         true,
         2,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return ClockMode(p)->GetFilenameDescription(); },
         Maker<cFilenameDescriptionModel>(&cFilenameDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IFilenameDescriptionModel)},
        {"list entry",
         "model/property_list_enumeration_model.cpp",
         "property_list_enumeration",
         {Text("Name"), Text("Value")},
         "Unnamed_PropertyListEnumeration",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return ClockMode(p)->GetList()->Get(1); },
         Maker<cPropertyListEnumerationModel>(
             &cPropertyListEnumerationModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPropertyListEnumerationModel)},
        {"ref property description",
         "model/ref_property_description_model.cpp",
         "ref_property_description",
         {Text("Name")},
         "Unnamed_RefPropertyDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Clock(p)->GetPropertySetDescription()->GetRefPropertyDescriptions()->Get(0); },
         Maker<cRefPropertyDescriptionModel>(
             &cRefPropertyDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IRefPropertyDescriptionModel)},
        {"interface",
         "model/interface_description_model.cpp",
         "interface_description",
         {Text("Iid"), Text("Name")},
         "Unnamed_InterfaceDescription",
         true,
         1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Clock(p)->GetProvidedInterfaces()->Get(0); },
         Maker<cInterfaceDescriptionModel>(
             &cInterfaceDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IInterfaceDescriptionModel)},
        {"editor",
         "model/editor_description_model.cpp",
         "editor_description",
         {Text("Name"), Text("Url")},
         "Unnamed_EditorDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Clock(p)->GetEditorDescriptions()->Get(0); },
         Maker<cEditorDescriptionModel>(&cEditorDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IEditorDescriptionModel)},
        {"platform dependency",
         "model/platform_dependency_model.cpp",
         "platform_dependency",
         {Text("Name")},
         "Unnamed_PlatformDependency",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetPlatformDependencies()->Get(0); },
         Maker<cPlatformDependencyModel>(&cPlatformDependencyModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPlatformDependencyModel)},
        {"library",
         "model/library_description_model.cpp",
         "library_description",
         {Text("Url"), Text("Name")},
         "Unnamed_LibraryDescription",
         true,
         1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetPlatformDependencies()->Get(0)->GetLibraries()->Get(0); },
         Maker<cLibraryDescriptionModel>(&cLibraryDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(ILibraryDescriptionModel)},
        {"pin set",
         "model/pin_set_description_model.cpp",
         "pin_set_description",
         {False("DynamicInputPins"), False("DynamicOutputPins"), False("DynamicInputBindingPins"),
          False("DynamicOutputBindingPins"), False("DynamicInputRunnerPins"), Text("Name")},
         "Unnamed_PinSetDescription",
         true,
         5,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return Pins(p); },
         Maker<cPinSetDescriptionModel>(&cPinSetDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPinSetDescriptionModel)},
        {"pin",
         "model/pin_description_model.cpp",
         "pin_description",
         {Text("Name"), Empty("Direction"), Text("Description")},
         "Unnamed_PinDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Pins(p)->GetPinDescriptions()->Get(1); },
         Maker<cPinDescriptionModel>(&cPinDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPinDescriptionModel)},
        {"binding object",
         "model/binding_object_description_model.cpp",
         "binding_object_description",
         {Text("Name"), Text("Iid"), Text("ProxyOid"), Empty("Direction"), Text("Description")},
         "Unnamed_BindingObjectDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Pins(p)->GetBindingObjectDescriptions()->Get(0); },
         Maker<cBindingObjectDescriptionModel>(
             &cBindingObjectDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IBindingObjectDescriptionModel)},
        {"stream type",
         "model/streamtype_description_model.cpp",
         "streamtype_description",
         {Text("MetatypeName"), Text("Name")},
         "Unnamed_StreamtypeDescription",
         true,
         1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Pins(p)->GetPinDescriptions()->Get(0)->GetStreamtypeDescription(); },
         Maker<cStreamtypeDescriptionModel>(
             &cStreamtypeDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IStreamtypeDescriptionModel)},
        {"runner",
         "model/runner_description_model.cpp",
         "runner_description",
         {Text("Name"), Empty("ActivationType"), Text("Description"), Text("HelpLink")},
         "Unnamed_RunnerDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return Decode(p); },
         Maker<cRunnerDescriptionModel>(&cRunnerDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IRunnerDescriptionModel)},
        {"trigger hint",
         "model/trigger_hint_model.cpp",
         "trigger_hint",
         {False("DataTriggered"), False("ThreadTriggered"), False("TimerTriggered"),
          Text("DataInput"), Empty("ThreadCyclic"), Empty("TimerInterval"), Text("Name")},
         "Unnamed_TriggerHint",
         true,
         6,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return Decode(p)->GetTriggerHint(); },
         Maker<cTriggerHintModel>(&cTriggerHintModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(ITriggerHintModel)},
        {"root",
         "model/plugindescription_model.cpp",
         "plugindescription",
         {Text("Name"), Empty("Debug"), Text("Platform"), Text("License"), Text("SupportMail"),
          Text("HomepageUrl"), Text("IssueUrl")},
         "Unnamed_Plugindescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p; },
         Maker<cPlugindescriptionModel>(&cPlugindescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IPlugindescriptionModel)},
        {"service",
         "model/service_description_model.cpp",
         "service_description",
         {Text("Name"), Text("Label"), Text("Description"), Text("Runlevel"), Text("HelpLink")},
         "Unnamed_ServiceDescription",
         true,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return Clock(p); },
         Maker<cServiceDescriptionModel>(&cServiceDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IServiceDescriptionModel)},
        {"graph object",
         "model/graph_object_description_model.cpp",
         "graph_object_description",
         {Text("Name"), Text("Label"), Empty("Category"), Text("Description"), Text("HelpLink")},
         "Unnamed_GraphObjectDescription",
         false,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetFilterDescriptions()->Get(0); },
         Maker<cGraphObjectDescriptionModel>(
             &cGraphObjectDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IGraphObjectDescriptionModel)},
        {"active runner",
         "model/activerunner_description_model.cpp",
         "activerunner_description",
         {Text("Name"), Text("Label"), Empty("Category"), Text("Description"), Text("HelpLink")},
         "Unnamed_ActiverunnerDescription",
         true,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetActiverunnerDescriptions()->Get(0); },
         Maker<cActiverunnerDescriptionModel>(
             &cActiverunnerDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IActiverunnerDescriptionModel)},
        {"sample stream",
         "model/samplestream_description_model.cpp",
         "samplestream_description",
         {Text("Name"), Text("Label"), Text("Description"), Text("HelpLink")},
         "Unnamed_SamplestreamDescription",
         true,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetSamplestreamDescriptions()->Get(0); },
         Maker<cSamplestreamDescriptionModel>(
             &cSamplestreamDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(ISamplestreamDescriptionModel)},
        {"binding proxy",
         "model/bindingproxy_description_model.cpp",
         "bindingproxy_description",
         {Text("Name"), Text("Label"), Text("Description"), Text("HelpLink")},
         "Unnamed_BindingproxyDescription",
         true,
         -1,
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetBindingproxyDescriptions()->Get(0); },
         Maker<cBindingproxyDescriptionModel>(
             &cBindingproxyDescriptionModelHelper::CreateEmptyDataObject),
         VEXO_TEST_STATICS(IBindingproxyDescriptionModel)},
    };
}

#undef VEXO_TEST_STATICS

// Records what an enumeration reports, in the order of the calls, so that the later comparison
// checks the order of the properties as well as their contents.
std::vector<tMetaRow>
MetaOf(const std::function<tVoid(const IModel::tPropertyMetaCallback&)>& fnMeta)
{
    std::vector<tMetaRow> vecMeta;
    // The callback writes to a local vector by reference, so fnMeta has to make all its calls
    // before it returns.
    fnMeta(
        [&](const std::string& strName, const vexo_util::cVariant& oDefault) {
            // The default is reduced to type plus text, the form in which the descriptor table
            // states it.
            vecMeta.push_back({strName, oDefault.GetType(), ant::TextOf(oDefault)});
        });
    return vecMeta;
}

// Compares two tables row by row. It is a helper of its own, so the fatal size check leaves just
// this function and the calling test goes on with its next check.
tVoid ExpectMeta(const std::vector<tMetaRow>& vecSeen, const std::vector<tMetaRow>& vecExpected)
{
    // Fatal, because the loop indexes both vectors with the same counter and would run past the
    // shorter expected table.
    ASSERT_EQ(vecSeen.size(), vecExpected.size());
    for (std::size_t nIndex = 0; nIndex < vecSeen.size(); ++nIndex)
    {
        // The trace names the expected property, which helps most when the seen name is the one
        // that differs.
        SCOPED_TRACE(vecExpected[nIndex].strName);
        EXPECT_EQ(vecSeen[nIndex].strName, vecExpected[nIndex].strName);
        EXPECT_EQ(vecSeen[nIndex].eType, vecExpected[nIndex].eType);
        EXPECT_EQ(vecSeen[nIndex].strDefault, vecExpected[nIndex].strDefault);
    }
}

/// A value of @p oCurrent's type that differs from it.
vexo_util::cVariant Changed(const vexo_util::cVariant& oCurrent)
{
    // A boolean is flipped, a signed 1 becomes 8, an unsigned 1 becomes 6 and the text "a" becomes
    // "a_changed". Empty text becomes "_changed", so an empty value gets a different one too.
    switch (oCurrent.GetType())
    {
    case vexo_util::VT_Bool:
        return vexo_util::cVariant(!oCurrent.GetBool());
    case vexo_util::VT_Int32:
        // The cast picks the cVariant constructor by exact type, so that the new value keeps the
        // type of the old one.
        return vexo_util::cVariant(static_cast<tInt32>(oCurrent.GetInt32() + 7));
    case vexo_util::VT_UInt32:
        return vexo_util::cVariant(static_cast<tUInt32>(oCurrent.GetUInt32() + 5));
    default:
        // Any type without a case above is handled through its text, so for such a type the result
        // is a string variant.
        return ant::TextValue(ant::TextOf(oCurrent) + "_changed");
    }
}

// Loads the demo description anew for every test. The models hold plain pointers into the
// document, so the fixture has to keep the document alive for as long as the root is in use.
class PlugindescriptionElementModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the parsing, which needs the XML library to be set up.
        InitXml();
        // SingleChildSettersLeaveTheDocument calls SetUp again in the middle of a test. The old
        // root views the old document, so it has to go before the next assignment destroys that
        // document.
        m_pRoot.reset();
        m_pDocument = ParseDescription(ReadFile(PlugindescriptionFile("demo.plugindescription")));
        m_pRoot = std::make_shared<cPlugindescriptionModel>(m_pDocument.get());
    }

    // The document as text. Comparing two of these snapshots tells whether a call reached the
    // document itself or merely changed the state of a model.
    std::string Saved() const { return WriteDescription(*m_pDocument); }

    // Owns every element the models view. It is declared before m_pRoot because members are
    // destroyed in reverse order, so the models go first.
    std::unique_ptr<xsdpd::Plugindescription> m_pDocument;
    tRoot m_pRoot;
};

// Checks each row of the table against three sources: the model from the demo description, the
// static functions of its interface and the row itself. A property added to a model fails here
// until its row is extended.
TEST_F(PlugindescriptionElementModelsTest, TablesMetaDefaultsAndStatics)
{
    for (const tDescriptor& sModel : Descriptors())
    {
        SCOPED_TRACE(sModel.strLabel);
        // The model is taken from the loaded document, so this also proves that the getters on the
        // way return the child the row names.
        const std::shared_ptr<IModel> pModel = sModel.fnReach(m_pRoot);
        ASSERT_TRUE(pModel);
        EXPECT_EQ(pModel->GetMetaType(), sModel.strMetaType);
        EXPECT_EQ(sModel.strMetaTypeStatic, sModel.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sModel.vecMeta.size());
        EXPECT_EQ(sModel.ui32CountStatic, sModel.vecMeta.size());
        // Counts the callbacks without MetaOf, so that the virtual enumeration and CountProperties
        // are compared with each other directly.
        tUInt32 ui32Calls = 0;
        pModel->GetPropertiesMeta([&](const std::string&, const vexo_util::cVariant&)
                                  { ++ui32Calls; });
        EXPECT_EQ(ui32Calls, pModel->CountProperties());
        ExpectMeta(MetaOf([&](const IModel::tPropertyMetaCallback& fnCallback)
                          { pModel->GetPropertiesMeta(fnCallback); }),
                   sModel.vecMeta);
        ExpectMeta(MetaOf(sModel.fnMetaStatic), sModel.vecMeta);
        // Cast from the plain pointer, because what counts is whether the object implements the
        // interface, not whether its static type mentions it.
        EXPECT_EQ(dynamic_cast<validation::IValidateableModel*>(pModel.get()) != nullptr,
                  sModel.bValidateable);
    }
}

// Both error codes at the edges of the index range, for every kind. With three properties, as in
// the file version, the first invalid index is 3.
TEST_F(PlugindescriptionElementModelsTest, FailuresNameTheUnitAndLeaveTheVariant)
{
    const std::string strBefore = Saved();
    for (const tDescriptor& sModel : Descriptors())
    {
        SCOPED_TRACE(sModel.strLabel);
        const std::shared_ptr<IModel> pModel = sModel.fnReach(m_pRoot);
        const tUInt32 ui32Beyond = pModel->CountProperties();
        // Filled in advance, so that a failing GetProperty that clears or overwrites its output
        // would be seen in the type or in the text.
        vexo_util::cVariant oUntouched("untouched");
        ExpectError(pModel->GetProperty(ui32Beyond, oUntouched), ERR_NOT_FOUND,
                    "Property not found", sModel.strSource, "GetProperty");
        EXPECT_EQ(oUntouched.GetType(), vexo_util::VT_String);
        EXPECT_EQ(ant::TextOf(oUntouched), "untouched");
        // An empty variant is refused before the index is looked at: index 0 is valid and the
        // other two are not, yet all three give ERR_EMPTY. The u suffixes give the braced list a
        // single element type.
        for (tUInt32 ui32Index : {0u, ui32Beyond, 99u})
        {
            ExpectError(pModel->SetProperty(ui32Index, vexo_util::cVariant()), ERR_EMPTY,
                        "Unabled to set a empty variant", sModel.strSource, "SetProperty");
        }
        // The same invalid index with a value that is not empty now gets as far as the index check
        // and gives ERR_NOT_FOUND.
        ExpectError(pModel->SetProperty(ui32Beyond, vexo_util::cVariant(static_cast<tInt32>(1))),
                    ERR_NOT_FOUND, "Property not found", sModel.strSource, "SetProperty");
    }
    // Checked once after all rows, so it covers each refused write made in the loop, the ones at
    // the valid index 0 included.
    EXPECT_EQ(Saved(), strBefore);
}

/// Every index: a write changes the document and the hash, reads back, and
/// the old value gives the old hash. The fixed and derived names take any
/// value and change nothing.
TEST_F(PlugindescriptionElementModelsTest, EveryIndexRoundTrips)
{
    for (const tDescriptor& sModel : Descriptors())
    {
        SCOPED_TRACE(sModel.strLabel);
        const std::shared_ptr<IModel> pModel = sModel.fnReach(m_pRoot);
        // The indices run on one shared document, so each step has to put the old value back
        // before the next one starts.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            SCOPED_TRACE(sModel.vecMeta[ui32Index].strName);
            vexo_util::cVariant oOld;
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oOld).IsFailed());
            // Hash and saved text are both taken before the write: the hash shows what the model
            // reports, the text what the document holds.
            const std::size_t nOldHash = pModel->GetHash();
            const std::string strOldDocument = Saved();
            const vexo_util::cVariant oNew = Changed(oOld);
            ASSERT_FALSE(pModel->SetProperty(ui32Index, oNew).IsFailed());
            vexo_util::cVariant oRead;
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oRead).IsFailed());
            // Compared with the type of the old value and not of the written one, because a
            // property keeps its own type whatever variant it is given.
            EXPECT_EQ(oRead.GetType(), oOld.GetType());
            // The cast to signed lets -1 stand for "no such index"; compared as unsigned it would
            // become a very large number.
            if (static_cast<tInt32>(ui32Index) == sModel.nIgnored)
            {
                // For a fixed or derived name the write has to report success and still leave
                // value, document and hash as they were.
                EXPECT_EQ(ant::TextOf(oRead), ant::TextOf(oOld));
                EXPECT_EQ(Saved(), strOldDocument);
                EXPECT_EQ(pModel->GetHash(), nOldHash);
                // Nothing was changed, so there is nothing to restore.
                continue;
            }
            EXPECT_EQ(ant::TextOf(oRead), ant::TextOf(oNew));
            EXPECT_NE(Saved(), strOldDocument);
            EXPECT_NE(pModel->GetHash(), nOldHash);
            // Getting the old hash back shows that the hash follows the content and not the number
            // of writes. The document text is not compared again, since writing an optional value
            // that was absent can leave its element present.
            ASSERT_FALSE(pModel->SetProperty(ui32Index, oOld).IsFailed());
            EXPECT_EQ(pModel->GetHash(), nOldHash);
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oRead).IsFailed());
            EXPECT_EQ(ant::TextOf(oRead), ant::TextOf(oOld));
        }
    }
}

/// Over their own empty elements, and unbound: the substitute name, empty
/// reads and writes that change nothing.
TEST_F(PlugindescriptionElementModelsTest, EmptyElementsAndUnboundModels)
{
    for (const tDescriptor& sModel : Descriptors())
    {
        SCOPED_TRACE(sModel.strLabel);
        // Owns the element that fnMake creates. It is declared before the model, so at the end of
        // the pass the model goes first and its pointer never outlives the element.
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sModel.fnMake(pElement);
        EXPECT_EQ(pModel->GetData(), pElement.get());
        EXPECT_EQ(pModel->GetMetaType(), sModel.strMetaType);
        if (auto* pValidateable = dynamic_cast<validation::IValidateableModel*>(pModel.get()))
        {
            // A new model has no protocol until one is set or created for it.
            EXPECT_FALSE(pValidateable->GetValidationProtocol());
        }

        // From here on the model has no element. Reads have to give neutral values, and writes
        // have to succeed without storing anything.
        pModel->SetData(nullptr);
        // Even kinds with a fixed name report the substitute here: the trigger hint is
        // "TriggerHint" while bound and "Unnamed_TriggerHint" without an element.
        EXPECT_EQ(pModel->GetObjectName(), sModel.strFallback);
        EXPECT_EQ(pModel->GetData(), nullptr);
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            // The text "7" suits text properties as well as numeric ones. If the write had been
            // kept somewhere, the read below would give "7", which is not among the accepted
            // results.
            EXPECT_FALSE(pModel->SetProperty(ui32Index, vexo_util::cVariant("7")).IsFailed());
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            const std::string strValue = ant::TextOf(oValue);
            // Accepted are empty text, zero, false and the fixed name of the kind, which is the
            // substitute without its eight-character prefix: "Unnamed_PluginVersion" gives
            // "PluginVersion". The pin set's fixed name is spelled differently from its substitute
            // and therefore needs a comparison of its own.
            EXPECT_TRUE(strValue.empty() || strValue == "0" || strValue == "false" ||
                        strValue == sModel.strFallback.substr(8) || strValue == "PinSetDescripion")
                << strValue;
        }
        // The index check still applies to a model without an element, so success for valid
        // indices does not turn into success for every index.
        ExpectError(pModel->SetProperty(pModel->CountProperties(), vexo_util::cVariant("7")),
                    ERR_NOT_FOUND, "Property not found", sModel.strSource, "SetProperty");
        EXPECT_EQ(pModel->GetObjectName(), sModel.strFallback);
        // The result is not compared; the call has to get through without an element to read from.
        pModel->GetHash();
    }
}

/// The component models: run level and category conversions, optional
/// containers made present, the property set, pin set and interface lists
/// reached through the shared interfaces, and weak references.
TEST_F(PlugindescriptionElementModelsTest, ComponentValuesChildrenAndReferences)
{
    const auto pLog = m_pRoot->GetServiceDescriptions()->Get(1);
    // GetData hands out an untyped pointer, so nothing checks this cast: the type has to be the
    // element type of exactly this kind of model.
    auto& oLog = *static_cast<xsdpd::Service_description*>(pLog->GetData());
    // Removes the optional element behind the model's back, to see how the model reads an absent
    // one.
    oLog.getRunlevel().reset();
    EXPECT_EQ(pLog->GetRunlevel(), "");
    vexo_util::cVariant oRunlevel("untouched");
    // Index 3 is Runlevel in the service's table. The variant starts with other text, so the empty
    // result has to come from the read.
    ASSERT_FALSE(pLog->GetProperty(3, oRunlevel).IsFailed());
    EXPECT_EQ(ant::TextOf(oRunlevel), "");
    // Absent and empty both read as "", but they differ in the document: writing the empty text
    // has to create the element.
    pLog->SetRunlevel("");
    ASSERT_TRUE(oLog.getRunlevel().present());
    EXPECT_EQ(oLog.getRunlevel().get(), "");
    // An integer given to a text property is converted, so 2 is stored as "2".
    ASSERT_FALSE(pLog->SetProperty(3, vexo_util::cVariant(static_cast<tInt32>(2))).IsFailed());
    EXPECT_EQ(pLog->GetRunlevel(), "2");
    vexo_util::cVariant oHelp;
    ASSERT_FALSE(Clock(m_pRoot)->GetProperty(4, oHelp).IsFailed());
    EXPECT_EQ(ant::TextOf(oHelp), "docs/clock.html");

    const auto pFilter = m_pRoot->GetFilterDescriptions()->Get(0);
    // Index 2 is Category, whose meta default is an empty variant. Once read it is still a proper
    // VT_Int32.
    ASSERT_FALSE(pFilter->SetProperty(2, vexo_util::cVariant(static_cast<tInt32>(7))).IsFailed());
    EXPECT_EQ(pFilter->GetCategory(), 7);
    vexo_util::cVariant oCategory;
    ASSERT_FALSE(pFilter->GetProperty(2, oCategory).IsFailed());
    EXPECT_EQ(oCategory.GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(oCategory.GetInt32(), 7);
    const auto pRunner = m_pRoot->GetActiverunnerDescriptions()->Get(0);
    // Negative categories are kept as they are, without clamping.
    pRunner->SetCategory(-4);
    EXPECT_EQ(pRunner->GetCategory(), -4);

    const auto pStream = m_pRoot->GetSamplestreamDescriptions()->Get(0);
    vexo_util::cVariant oUntouched("untouched");
    // The sample stream has four properties, without a category or a run level, so 4 is already
    // the first invalid index.
    ExpectError(pStream->GetProperty(4, oUntouched), ERR_NOT_FOUND, "Property not found",
                "model/samplestream_description_model.cpp", "GetProperty");

    // The same lists and property set through the shared interfaces.
    const std::vector<std::shared_ptr<IComponentDescriptionModel>> vecComponents{
        Clock(m_pRoot), pFilter, pRunner, pStream, m_pRoot->GetBindingproxyDescriptions()->Get(0)};
    // Five kinds of component go through the same checks by way of the interface they share.
    for (const auto& pComponent : vecComponents)
    {
        SCOPED_TRACE(pComponent->GetName());
        // IDependencies and IPropertySetProvider are reached by a cast from one interface of the
        // object to another, so both casts have to be checked before use.
        auto* pDependencies = dynamic_cast<IDependencies*>(pComponent.get());
        auto* pProvider = dynamic_cast<IPropertySetProvider*>(pComponent.get());
        ASSERT_NE(pDependencies, nullptr);
        ASSERT_NE(pProvider, nullptr);
        // Equality of shared pointers compares addresses: both ways have to lead to the very same
        // list object, not to two lists with equal contents.
        EXPECT_EQ(pDependencies->GetRequiredInterfaces(), pComponent->GetRequiredInterfaces());
        EXPECT_EQ(pDependencies->GetRequiredOptionalInterfaces(),
                  pComponent->GetRequiredOptionalInterfaces());
        EXPECT_EQ(pProvider->GetPropertySetDescription(), pComponent->GetPropertySetDescription());
        EXPECT_TRUE(pComponent->GetPropertySetDescription());
        // Building the root does not set the back references of its components. They stay empty
        // until someone sets them, as happens for the filter below.
        EXPECT_FALSE(pComponent->GetPlugindescription());
    }

    // References are weak and mark the model dirty.
    {
        // A second model over the same element, owned by this block alone. When the block ends,
        // the reference to it has to be empty again.
        auto pOther = std::make_shared<cServiceDescriptionModel>(&oLog);
        Clock(m_pRoot)->SetOtherBuildType(pOther);
        EXPECT_EQ(Clock(m_pRoot)->GetOtherBuildType(), pOther);
        // The root owns its components, so an owning reference back to it would form a cycle that
        // keeps both alive. The weak reference avoids that.
        pFilter->SetPlugindescription(m_pRoot);
        EXPECT_EQ(pFilter->GetPlugindescription(), m_pRoot);
    }
    EXPECT_FALSE(Clock(m_pRoot)->GetOtherBuildType());

    // Replacing the property set and pin set leaves the document.
    const std::string strBefore = Saved();
    // A model without an element is enough here, because the setter exchanges the child model and
    // leaves the elements of the document alone.
    const auto pNewSet = std::make_shared<cPropertySetDescriptionModel>(nullptr);
    Clock(m_pRoot)->SetPropertySetDescription(pNewSet);
    EXPECT_EQ(Clock(m_pRoot)->GetPropertySetDescription(), pNewSet);
    const auto pNewPins = std::make_shared<cPinSetDescriptionModel>(nullptr);
    pFilter->SetPinSetDescription(pNewPins);
    EXPECT_EQ(pFilter->GetPinSetDescription(), pNewPins);
    EXPECT_EQ(Saved(), strBefore);
}

/// The root: optional values that reading leaves absent and writing
/// creates, the URL kept apart from the document, the usage flag and the
/// references.
TEST_F(PlugindescriptionElementModelsTest, RootOptionalValuesUrlAndReferences)
{
    // Makes two optional elements absent that the demo description may contain, so that the reads
    // below start from a known state.
    m_pDocument->getDebug().reset();
    m_pDocument->getLicense().reset();
    EXPECT_FALSE(m_pRoot->GetDebug());
    EXPECT_EQ(m_pRoot->GetLicense(), "");
    // False is what the absent element already read as. The setter must not skip the write for
    // that reason, since present and absent are saved differently.
    m_pRoot->SetDebug(false);
    ASSERT_TRUE(m_pDocument->getDebug().present());
    EXPECT_FALSE(m_pDocument->getDebug().get());
    m_pRoot->SetLicense("");
    ASSERT_TRUE(m_pDocument->getLicense().present());
    EXPECT_EQ(m_pDocument->getLicense().get(), "");
    // Index 1 is Debug and 6 is IssueUrl. The table ends there, so 7 is used below for the failing
    // calls.
    ASSERT_FALSE(m_pRoot->SetProperty(1, vexo_util::cVariant(true)).IsFailed());
    EXPECT_TRUE(m_pRoot->GetDebug());
    ASSERT_FALSE(m_pRoot->SetProperty(6, vexo_util::cVariant("https://issues")).IsFailed());
    EXPECT_EQ(m_pRoot->GetIssueUrl(), "https://issues");
    vexo_util::cVariant oUntouched("untouched");
    ExpectError(m_pRoot->GetProperty(7, oUntouched), ERR_NOT_FOUND, "Property not found",
                "model/plugindescription_model.cpp", "GetProperty");
    // Index and value are both wrong here, and the empty value is what gets reported.
    ExpectError(m_pRoot->SetProperty(7, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "model/plugindescription_model.cpp",
                "SetProperty");

    // The URL: stored unchanged, read cleaned with forward slashes.
    const std::size_t nHash = m_pRoot->GetHash();
    const std::string strBefore = Saved();
    EXPECT_EQ(m_pRoot->GetUrl(), "");
    const struct
    {
        // The form handed to SetUrl, with backslashes, dot segments and doubled slashes.
        const char* strStored;
        // The form GetUrl returns. In the second case "./" drops out, "bin/.." cancels itself and
        // "plugins//x" loses one slash, which leaves "/opt/vexo/plugins/x.vexoplugin". In the
        // third case the two leading slashes stay.
        const char* strRead;
    } aUrls[] = {{"C:\\plugins\\x.vexoplugin", "C:/plugins/x.vexoplugin"},
                 {"/opt/vexo/./bin/../plugins//x.vexoplugin", "/opt/vexo/plugins/x.vexoplugin"},
                 {"//x.vexoplugin", "//x.vexoplugin"}};
    for (const auto& sUrl : aUrls)
    {
        SCOPED_TRACE(sUrl.strStored);
        m_pRoot->SetUrl(sUrl.strStored);
        EXPECT_EQ(m_pRoot->GetUrl(), sUrl.strRead);
        // Read a second time, because the clean-up on reading must not change the result of the
        // next read.
        EXPECT_EQ(m_pRoot->GetUrl(), sUrl.strRead);
    }
    EXPECT_EQ(m_pRoot->GetHash(), nHash);
    EXPECT_EQ(Saved(), strBefore);

    // The flag is handed out as a shared pointer and starts as true. Each call returns the same
    // pointer, so all holders see one common flag.
    const std::shared_ptr<tBool> pFlag = m_pRoot->GetUsageDetection();
    ASSERT_TRUE(pFlag);
    EXPECT_TRUE(*pFlag);
    EXPECT_EQ(m_pRoot->GetUsageDetection(), pFlag);

    {
        // Declared before the two models that view it, so that it outlives them when the block
        // ends.
        auto oOther = cPlugindescriptionModelHelper::CreateEmptyDataObject();
        auto pOther = std::make_shared<cPlugindescriptionModel>(&oOther);
        auto pEntry = std::make_shared<cPlugindescriptionModel>(&oOther);
        m_pRoot->SetOtherBuildType(pOther);
        // A model other than pOther, so that a mix-up between the two used-by references would
        // show in the comparisons below.
        m_pRoot->SetUsedByPlugin(pEntry);
        m_pRoot->SetUsedByDebugPlugin(pOther);
        EXPECT_EQ(m_pRoot->GetOtherBuildType(), pOther);
        EXPECT_EQ(m_pRoot->GetUsedByPlugin(), pEntry);
        EXPECT_EQ(m_pRoot->GetUsedByDebugPlugin(), pOther);
    }
    // The block owned both models, so with its end all three references have to read as empty.
    EXPECT_FALSE(m_pRoot->GetOtherBuildType());
    EXPECT_FALSE(m_pRoot->GetUsedByPlugin());
    EXPECT_FALSE(m_pRoot->GetUsedByDebugPlugin());

    // Back references of the components.
    init_description_list<IServiceDescriptionModel>(m_pRoot->GetServiceDescriptions(), m_pRoot);
    // Gives the entries of the list it receives the root as their plug-in description. The active
    // runners are not passed to it, which is why theirs is still empty below.
    init_description_list<IGraphObjectDescriptionModel>(m_pRoot->GetFilterDescriptions(), m_pRoot);
    EXPECT_EQ(Clock(m_pRoot)->GetPlugindescription(), m_pRoot);
    EXPECT_EQ(m_pRoot->GetServiceDescriptions()->Get(1)->GetPlugindescription(), m_pRoot);
    EXPECT_EQ(m_pRoot->GetFilterDescriptions()->Get(0)->GetPlugindescription(), m_pRoot);
    EXPECT_FALSE(m_pRoot->GetActiverunnerDescriptions()->Get(0)->GetPlugindescription());
    // The helper sets this one reference and leaves the reference to the other build type alone.
    EXPECT_FALSE(Clock(m_pRoot)->GetOtherBuildType());
}

TEST(PlugindescriptionRootTest, EmptyDataObjectReadsEmpty)
{
    InitXml();
    auto oDocument = cPlugindescriptionModelHelper::CreateEmptyDataObject();
    // Fixed beforehand, so that the check after construction proves that the root model itself
    // created the container.
    ASSERT_FALSE(oDocument.getPlatform_dependencies().present());
    cPlugindescriptionModel oRoot(&oDocument);
    EXPECT_TRUE(oDocument.getPlatform_dependencies().present());
    EXPECT_EQ(oRoot.GetObjectName(), "Unnamed_Plugindescription");
    EXPECT_FALSE(oRoot.GetDebug());
    // Six texts whose elements are empty or absent; the getters have to give an empty string in
    // either case.
    for (const std::string& strText : {oRoot.GetName(), oRoot.GetPlatform(), oRoot.GetLicense(),
                                       oRoot.GetSupportMail(), oRoot.GetHomepageUrl(),
                                       oRoot.GetIssueUrl()})
    {
        EXPECT_EQ(strText, "");
    }
    // Reading must not create anything. Unlike the platform dependencies, these optional values
    // stay absent although their getters have just run.
    EXPECT_FALSE(oDocument.getDebug().present());
    EXPECT_FALSE(oDocument.getPlatform().present());
    EXPECT_EQ(oRoot.GetPlatformDependencies()->Count(), 0u);
}

/// A graph object over an element without its optional containers gains
/// four empty ones; a service only its editor list.
TEST(PlugindescriptionComponentContainersTest, OptionalContainersAreMadePresent)
{
    InitXml();
    xsdpd::Graph_object_description oFilter =
        cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
    ASSERT_FALSE(oFilter.getEditor_descriptions().present());
    ASSERT_FALSE(oFilter.getProvided_interfaces().present());
    {
        // Building the model is what adds the containers. The block ends its life before the
        // checks, which shows that they were added to the element and not kept in the model.
        cGraphObjectDescriptionModel oModel(&oFilter);
        EXPECT_EQ(oModel.GetMetaType(), "graph_object_description");
        EXPECT_EQ(oModel.GetObjectName(), "Unnamed_GraphObjectDescription");
    }
    EXPECT_TRUE(oFilter.getEditor_descriptions().present());
    EXPECT_TRUE(oFilter.getProvided_interfaces().present());
    EXPECT_TRUE(oFilter.getRequired_interfaces().present());
    EXPECT_TRUE(oFilter.getRequired_optional_interfaces().present());
    // Creation is limited to containers: an optional text such as the help link stays absent until
    // it is written.
    EXPECT_FALSE(oFilter.getHelp_link().present());

    xsdpd::Service_description oService = cServiceDescriptionModelHelper::CreateEmptyDataObject();
    ASSERT_FALSE(oService.getEditor_descriptions().present());
    {
        cServiceDescriptionModel oModel(&oService);
        EXPECT_EQ(oModel.GetObjectName(), "Unnamed_ServiceDescription");
        EXPECT_EQ(oModel.GetRunlevel(), "");
    }
    EXPECT_TRUE(oService.getEditor_descriptions().present());
    // The run level was read above and still has to be absent, for reading alone creates nothing.
    EXPECT_FALSE(oService.getRunlevel().present());
    EXPECT_FALSE(oService.getHelp_link().present());
}

// Writes values of other types than the property has and looks at the result from two sides:
// through the model's getter and, where a reference to the element is taken, in the document
// itself.
TEST_F(PlugindescriptionElementModelsTest, ConversionsByTheVariantsRules)
{
    const auto pEditor = Clock(m_pRoot)->GetEditorDescriptions()->Get(0);
    ASSERT_FALSE(pEditor->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(42))).IsFailed());
    EXPECT_EQ(pEditor->GetUrl(), "42");

    const auto pPin = Pins(m_pRoot)->GetPinDescriptions()->Get(0);
    // The element behind the model, taken once and read after each write, so that a value held
    // back in the model would be noticed.
    const auto& oPin = *static_cast<xsdpd::Pin_description*>(pPin->GetData());
    ASSERT_FALSE(pPin->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(2))).IsFailed());
    EXPECT_EQ(oPin.getDirection(), 2);
    EXPECT_EQ(pPin->GetDirection(), 2);
    // A refused write must leave the earlier value in place, so the direction is still 2
    // afterwards.
    ExpectError(pPin->SetProperty(1, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "model/pin_description_model.cpp", "SetProperty");
    EXPECT_EQ(oPin.getDirection(), 2);

    const auto pHint = Decode(m_pRoot)->GetTriggerHint();
    const auto& oHint = *static_cast<xsdpd::Trigger_hint*>(pHint->GetData());
    // Index 2 is TimerTriggered and index 5 is TimerInterval in the trigger hint's table.
    ASSERT_FALSE(pHint->SetProperty(2, vexo_util::cVariant(true)).IsFailed());
    ASSERT_FALSE(
        pHint->SetProperty(5, vexo_util::cVariant(static_cast<tInt32>(100000))).IsFailed());
    // 100000 does not fit into 16 bits and -250 is below zero; both have to reach the element
    // unchanged, without cutting or clamping.
    EXPECT_TRUE(oHint.getTimer_triggered());
    EXPECT_EQ(oHint.getTimer_interval(), 100000);
    ASSERT_FALSE(pHint->SetProperty(5, vexo_util::cVariant(static_cast<tInt32>(-250))).IsFailed());
    EXPECT_EQ(oHint.getTimer_interval(), -250);
    vexo_util::cVariant oInterval;
    ASSERT_FALSE(pHint->GetProperty(5, oInterval).IsFailed());
    EXPECT_EQ(oInterval.GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(oInterval.GetInt32(), -250);

    // Unsigned numbers read back as unsigned 32-bit values; a text converts.
    const auto pVersion = m_pRoot->GetCacheInfo()->GetPluginVersion();
    vexo_util::cVariant oMajor;
    ASSERT_FALSE(pVersion->GetProperty(0, oMajor).IsFailed());
    EXPECT_EQ(oMajor.GetType(), vexo_util::VT_UInt32);
    EXPECT_EQ(oMajor.GetUInt32(), 1u);
    // The text "17" is converted to the number 17 for the unsigned Patch.
    ASSERT_FALSE(pVersion->SetProperty(2, vexo_util::cVariant("17")).IsFailed());
    EXPECT_EQ(pVersion->GetPatch(), 17u);
    const auto pFileVersion = m_pRoot->GetFileVersion();
    vexo_util::cVariant oFileMajor;
    ASSERT_FALSE(pFileVersion->GetProperty(0, oFileMajor).IsFailed());
    // The table lists Major of the file version with a VT_Int32 default, while the value itself is
    // read as VT_UInt32. The two types are checked separately and need not agree.
    EXPECT_EQ(oFileMajor.GetType(), vexo_util::VT_UInt32);

    // A boolean from a text, an integer into a text.
    const auto pProperty = ClockMode(m_pRoot);
    // Index 3 is ListExtendable, where the integer 1 becomes true. Index 6 is MinimumValue, a
    // text, where -3 becomes "-3".
    ASSERT_FALSE(pProperty->SetProperty(3, vexo_util::cVariant(static_cast<tInt32>(1))).IsFailed());
    EXPECT_TRUE(pProperty->GetListExtendable());
    ASSERT_FALSE(
        pProperty->SetProperty(6, vexo_util::cVariant(static_cast<tInt32>(-3))).IsFailed());
    EXPECT_EQ(pProperty->GetMinimumValue(), "-3");
}

/// A document built from the empty data objects: a filter with a runner
/// and a property description, none of their optional children present.
class PlugindescriptionOptionalChildrenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the filter is filled, then put into the document, and the root model
        // is built last over the complete document, so that the lists find the runner and the
        // property.
        InitXml();
        m_oDocument = cPlugindescriptionModelHelper::CreateEmptyDataObject();
        xsdpd::Graph_object_description oFilter =
            cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
        oFilter.getPin_set_description().getRunner_descriptions().getRunner_description().push_back(
            cRunnerDescriptionModelHelper::CreateEmptyDataObject());
        oFilter.getProperty_set_description()
            .getProperty_descriptions()
            .getProperty_description()
            .push_back(cPropertyDescriptionModelHelper::CreateEmptyDataObject());
        // The local filter ends with this function, so the tests reach its elements through
        // m_oDocument and not through oFilter.
        m_oDocument.getFilter_descriptions().getFilter_description().push_back(oFilter);
        m_pRoot = std::make_shared<cPlugindescriptionModel>(&m_oDocument);
        m_pFilter = m_pRoot->GetFilterDescriptions()->Get(0);
    }

    // Held by value and declared before the models, so it is destroyed after them and their
    // pointers into it stay valid.
    xsdpd::Plugindescription m_oDocument{cPlugindescriptionModelHelper::CreateEmptyDataObject()};
    tRoot m_pRoot;
    std::shared_ptr<IGraphObjectDescriptionModel> m_pFilter;
};

// Follows ten optional values from absent to present to saved. For each value the model and a
// direct look at the element are compared, because absent and empty look the same through the
// model.
TEST_F(PlugindescriptionOptionalChildrenTest, AbsentReadsEmptyWritingCreatesAndSaveKeeps)
{
    const auto pPins = m_pFilter->GetPinSetDescription();
    const auto pRunner = pPins->GetRunnerDescriptions()->Get(0);
    const auto pProperty =
        m_pFilter->GetPropertySetDescription()->GetPropertyDescriptions()->Get(0);
    const auto pFilename = pProperty->GetFilenameDescription();
    // References into the document that run parallel to the models above. The functions in the
    // table ask these elements, not the models, whether a child is present.
    const auto& oFilter = m_oDocument.getFilter_descriptions().getFilter_description()[0];
    const auto& oPinSet = oFilter.getPin_set_description();
    const auto& oRunner = oPinSet.getRunner_descriptions().getRunner_description()[0];
    const auto& oProperty = oFilter.getProperty_set_description()
                                .getProperty_descriptions()
                                .getProperty_description()[0];
    // By now the property model has created filename_description. Without that element there would
    // be no extension filter to look at.
    ASSERT_TRUE(oProperty.getFilename_description().present());
    const auto& oFilename = oProperty.getFilename_description().get();

    // The table keeps plain model pointers and functions that capture local references, so it must
    // not outlive the shared pointers and elements above.
    const struct
    {
        const char* strLabel;
        IModel* pModel;
        tUInt32 ui32Index;
        std::function<tBool()> fnPresent;
        // The exact text that saving writes once the child is present. An empty text is saved as a
        // closed tag, a boolean with its value.
        const char* strSaved;
    } aCases[] = {
        {"list_extendable", pProperty.get(), 3,
         [&]() { return oProperty.getList_extendable().present(); },
         "<list_extendable>false</list_extendable>"},
        {"display_name", pProperty.get(), 4,
         [&]() { return oProperty.getDisplay_name().present(); }, "<display_name/>"},
        {"description_text", pProperty.get(), 5,
         [&]() { return oProperty.getDescription_text().present(); }, "<description_text/>"},
        {"minimum_value", pProperty.get(), 6,
         [&]() { return oProperty.getMinimum_value().present(); }, "<minimum_value/>"},
        {"maximum_value", pProperty.get(), 7,
         [&]() { return oProperty.getMaximum_value().present(); }, "<maximum_value/>"},
        {"extension_filter", pFilename.get(), 1,
         [&]() { return oFilename.getExtension_filter().present(); }, "<extension_filter/>"},
        {"dynamic_input_binding_pins", pPins.get(), 2,
         [&]() { return oPinSet.getDynamic_input_binding_pins().present(); },
         "<dynamic_input_binding_pins>false</dynamic_input_binding_pins>"},
        {"dynamic_output_binding_pins", pPins.get(), 3,
         [&]() { return oPinSet.getDynamic_output_binding_pins().present(); },
         "<dynamic_output_binding_pins>false</dynamic_output_binding_pins>"},
        {"dynamic_input_runner_pins", pPins.get(), 4,
         [&]() { return oPinSet.getDynamic_input_runner_pins().present(); },
         "<dynamic_input_runner_pins>false</dynamic_input_runner_pins>"},
        {"help_link", pRunner.get(), 3, [&]() { return oRunner.getHelp_link().present(); },
         "<help_link/>"},
    };
    // Each pass makes one more child present, so the saved text grows. The search strings
    // therefore have to belong to one case each.
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        // Has to hold first, since otherwise the write below would prove nothing about creating
        // the child.
        ASSERT_FALSE(sCase.fnPresent());
        vexo_util::cVariant oAbsent;
        ASSERT_FALSE(sCase.pModel->GetProperty(sCase.ui32Index, oAbsent).IsFailed());
        EXPECT_TRUE(ant::TextOf(oAbsent).empty() || ant::TextOf(oAbsent) == "false")
            << ant::TextOf(oAbsent);
        // The tag must not appear yet, not even from another element. The filter has a help link
        // of its own, which stays absent throughout.
        EXPECT_EQ(WriteDescription(m_oDocument).find(sCase.strSaved), std::string::npos);
        // The value read while absent, written back, creates the child.
        ASSERT_FALSE(sCase.pModel->SetProperty(sCase.ui32Index, oAbsent).IsFailed());
        EXPECT_TRUE(sCase.fnPresent());
        vexo_util::cVariant oRead;
        ASSERT_FALSE(sCase.pModel->GetProperty(sCase.ui32Index, oRead).IsFailed());
        EXPECT_EQ(ant::TextOf(oRead), ant::TextOf(oAbsent));
        // The same search now has to succeed, so the created child is part of what gets saved.
        EXPECT_NE(WriteDescription(m_oDocument).find(sCase.strSaved), std::string::npos);
    }
    // No operation removes them again.
    pProperty->SetDisplayName("");
    pRunner->SetHelpLink("");
    pPins->SetDynamicInputRunnerPins(false);
    // Binding the model once more to the element it already has must not drop children that hold
    // empty values either.
    pProperty->SetData(pProperty->GetData());
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        EXPECT_TRUE(sCase.fnPresent());
    }
    // The saved form reads back with every child.
    const auto pReloaded = ParseDescription(WriteDescription(m_oDocument));
    // Parsed from the saved text, so these are new elements: what is present here has survived
    // saving and loading.
    const auto& oReloaded = pReloaded->getFilter_descriptions().getFilter_description()[0];
    EXPECT_TRUE(oReloaded.getPin_set_description().getDynamic_input_runner_pins().present());
    EXPECT_TRUE(oReloaded.getPin_set_description()
                    .getRunner_descriptions()
                    .getRunner_description()[0]
                    .getHelp_link()
                    .present());
}

// What a description says that was built without any values: file version 1.0, plug-in version
// 0.0.0, and cache information named by its substitute until a plug-in name is set.
TEST_F(PlugindescriptionOptionalChildrenTest, EmptyDescriptionReadsVersionOneAndPluginVersionZero)
{
    EXPECT_EQ(m_pRoot->GetFileVersion()->GetMajor(), 1u);
    EXPECT_EQ(m_pRoot->GetFileVersion()->GetMinor(), 0u);
    EXPECT_EQ(m_pRoot->GetFileVersion()->GetObjectName(), "FileVersionPlugindescription");
    // The parent of a single child is not its owner but a holder in between, which carries the
    // name of the XML element. This name becomes part of object paths.
    EXPECT_EQ(m_pRoot->GetFileVersion()->GetParent()->GetObjectName(), "file_version");
    const auto pCache = m_pRoot->GetCacheInfo();
    // The cache information takes its name from the plug-in name, which is still empty, so the
    // substitute appears. The versions have fixed names and need none.
    EXPECT_EQ(pCache->GetObjectName(), "Unnamed_CacheInfo");
    EXPECT_EQ(pCache->GetParent()->GetObjectName(), "cache_info");
    const auto pVersion = pCache->GetPluginVersion();
    ASSERT_TRUE(pVersion);
    EXPECT_EQ(pVersion->GetMajor(), 0u);
    EXPECT_EQ(pVersion->GetMinor(), 0u);
    EXPECT_EQ(pVersion->GetPatch(), 0u);
    EXPECT_EQ(pVersion->GetObjectName(), "PluginVersion");
    EXPECT_EQ(pVersion->GetParent()->GetObjectName(), "plugin_version");
    // Building the models has added plugin_version to the document, and the model has to view that
    // element and not a copy.
    ASSERT_TRUE(m_oDocument.getCache_info().getPlugin_version().present());
    EXPECT_EQ(pVersion->GetData(), &m_oDocument.getCache_info().getPlugin_version().get());
    // The expected text includes the indentation, two spaces per level, so a change in the layout
    // of saved files fails here as well.
    EXPECT_NE(WriteDescription(m_oDocument)
                  .find("<plugin_version>\n      <major>0</major>\n      <minor>0</minor>\n"
                        "      <patch>0</patch>\n    </plugin_version>"),
              std::string::npos)
        << WriteDescription(m_oDocument);

    // The cache information is named by the plug-in name.
    pCache->SetPluginName("x.vexoplugin");
    EXPECT_EQ(pCache->GetObjectName(), "x.vexoplugin");
    // The name is derived, so SetName is accepted without effect and the plug-in name stays what
    // it was.
    pCache->SetName("ignored");
    EXPECT_EQ(pCache->GetName(), "x.vexoplugin");
    pCache->SetPluginName("");
    EXPECT_EQ(pCache->GetObjectName(), "Unnamed_CacheInfo");

    // The file version's Name takes any value and keeps its constant.
    ASSERT_FALSE(m_pRoot->GetFileVersion()->SetProperty(2, vexo_util::cVariant(true)).IsFailed());
    // The Name at index 2 was just given a boolean. It accepts even a value of another type and
    // still reads as its constant.
    vexo_util::cVariant oName;
    ASSERT_FALSE(m_pRoot->GetFileVersion()->GetProperty(2, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "FileVersionPlugindescription");
}

TEST_F(PlugindescriptionElementModelsTest, FixedAndDerivedNames)
{
    // A library is named by its URL with the slashes turned into dots: "lib/x/y.so" gives
    // "lib.x.y.so". A stream type differs in this, since its metatype name keeps its slash.
    const auto pLibrary = m_pRoot->GetPlatformDependencies()->Get(0)->GetLibraries()->Get(0);
    pLibrary->SetUrl("lib/x/y.so");
    EXPECT_EQ(pLibrary->GetObjectName(), "lib.x.y.so");
    vexo_util::cVariant oName;
    ASSERT_FALSE(pLibrary->GetProperty(1, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "lib.x.y.so");
    // With an empty URL there is nothing to derive a name from, so the object name falls back to
    // the substitute.
    pLibrary->SetUrl("");
    EXPECT_EQ(pLibrary->GetObjectName(), "Unnamed_LibraryDescription");

    const auto pInterface = Clock(m_pRoot)->GetProvidedInterfaces()->Get(0);
    const std::size_t nHash = pInterface->GetHash();
    // The name follows the Iid and not the other way round, so writing the name must change
    // neither the Iid nor the hash.
    ASSERT_FALSE(pInterface->SetProperty(1, vexo_util::cVariant("other.iid")).IsFailed());
    EXPECT_EQ(pInterface->GetIid(), "clock.vexo.iid");
    EXPECT_EQ(pInterface->GetObjectName(), "clock.vexo.iid");
    EXPECT_EQ(pInterface->GetHash(), nHash);

    const auto pPins = Pins(m_pRoot);
    // The spelling of this constant is part of the expected behaviour: the object name and
    // property 5 both give it, and object paths may contain it.
    EXPECT_EQ(pPins->GetObjectName(), "PinSetDescripion");
    ASSERT_FALSE(pPins->GetProperty(5, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "PinSetDescripion");
    EXPECT_EQ(ClockMode(m_pRoot)->GetFilenameDescription()->GetObjectName(), "FilenameDescription");
    EXPECT_EQ(Decode(m_pRoot)->GetTriggerHint()->GetObjectName(), "TriggerHint");

    const auto pStream = pPins->GetPinDescriptions()->Get(0)->GetStreamtypeDescription();
    pStream->SetMetatypeName("");
    // Object name and Name property part ways here: the object name falls back to the substitute,
    // while property 1 stays empty.
    EXPECT_EQ(pStream->GetObjectName(), "Unnamed_StreamtypeDescription");
    ASSERT_FALSE(pStream->GetProperty(1, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "");
}

/// One single child with its getter and setter, reached from the root.
struct tSingleChild
{
    // Names the case in the trace of a failing check.
    const char* strLabel;
    // The model that owns the child; its hash has to change when the child is exchanged.
    std::function<std::shared_ptr<IModel>(const tRoot&)> fnOwner;
    // Looks the child up from the root on every call, so it gives the old child before the
    // exchange and the new one after it.
    std::function<std::shared_ptr<IModel>(const tRoot&)> fnGet;
    /// Sets a new child over its own element (kept in the holder) whose first
    /// property differs from the old child's, returns it.
    std::function<std::shared_ptr<IModel>(const tRoot&, std::shared_ptr<tVoid>&)> fnSet;
};

// TModel is named by the caller and the rest is deduced. TOwner comes from both fnOwner and the
// setter, which have to agree, so the setter must be declared in the very class that fnOwner
// returns. Deduction does not look through conversions either, so callers pass ready std::function
// objects instead of lambdas.
template <typename TModel, typename TElement, typename TOwner, typename I>
std::function<std::shared_ptr<IModel>(const tRoot&, std::shared_ptr<tVoid>&)>
Setter(std::function<std::shared_ptr<TOwner>(const tRoot&)> fnOwner,
       tVoid (TOwner::*fnSet)(const std::shared_ptr<I>&), TElement (*fnEmpty)())
{
    // Captures by copy, because the returned function is called long after the arguments of Setter
    // are gone.
    return [=](const tRoot& pRoot, std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
    {
        auto pElement = std::make_shared<TElement>(fnEmpty());
        // The model keeps a plain pointer to the element, so the caller has to own it. A shared
        // pointer to void can do that for any element type and still destroys it correctly.
        pHolder = pElement;
        auto pChild = std::make_shared<TModel>(pElement.get());
        // Content of its own, so that the owner's hash tells the change.
        vexo_util::cVariant oFirst;
        pChild->GetProperty(0, oFirst);
        // Works because property 0 is a stored value in all six kinds, for example Write, which
        // goes from false to true, or PluginName, which goes from "" to "_changed". With a fixed
        // name at index 0 the new child would keep the content of an empty one.
        pChild->SetProperty(0, Changed(oFirst));
        ((*fnOwner(pRoot)).*fnSet)(pChild);
        return pChild;
    };
}

// The six children that an owner holds singly instead of in a list. Each case gives the same owner
// twice: as a plain IModel for the hash, and with its own type for the setter.
std::vector<tSingleChild> SingleChildren()
{
    // Returns the concrete root type, because the setters for file version and cache information
    // are taken from that class.
    const std::function<std::shared_ptr<cPlugindescriptionModel>(const tRoot&)> fnRoot =
        [](const tRoot& p) { return p; };
    const std::function<std::shared_ptr<ICacheInfoModel>(const tRoot&)> fnCache = [](const tRoot& p)
    { return p->GetCacheInfo(); };
    const std::function<std::shared_ptr<IPropertyDescriptionModel>(const tRoot&)> fnProperty =
        &ClockMode;
    const std::function<std::shared_ptr<IPinDescriptionModel>(const tRoot&)> fnPin =
        [](const tRoot& p) { return Pins(p)->GetPinDescriptions()->Get(0); };
    const std::function<std::shared_ptr<IRunnerDescriptionModel>(const tRoot&)> fnRunner = &Decode;
    return {
        {"file version", fnRoot,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetFileVersion(); },
         Setter<cFileVersionPlugindescriptionModel>(
             fnRoot, &cPlugindescriptionModel::SetFileVersion,
             &cFileVersionPlugindescriptionModelHelper::CreateEmptyDataObject)},
        {"cache information", fnRoot,
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetCacheInfo(); },
         Setter<cCacheInfoModel>(fnRoot, &cPlugindescriptionModel::SetCacheInfo,
                                 &cCacheInfoModelHelper::CreateEmptyDataObject)},
        {"plug-in version",
         [](const tRoot& p) -> std::shared_ptr<IModel> { return p->GetCacheInfo(); },
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return p->GetCacheInfo()->GetPluginVersion(); },
         Setter<cPluginVersionModel>(fnCache, &ICacheInfoModel::SetPluginVersion,
                                     &cPluginVersionModelHelper::CreateEmptyDataObject)},
        {"filename description",
         [](const tRoot& p) -> std::shared_ptr<IModel> { return ClockMode(p); },
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return ClockMode(p)->GetFilenameDescription(); },
         Setter<cFilenameDescriptionModel>(
             fnProperty, &IPropertyDescriptionModel::SetFilenameDescription,
             &cFilenameDescriptionModelHelper::CreateEmptyDataObject)},
        {"stream type",
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Pins(p)->GetPinDescriptions()->Get(0); },
         [](const tRoot& p) -> std::shared_ptr<IModel>
         { return Pins(p)->GetPinDescriptions()->Get(0)->GetStreamtypeDescription(); },
         Setter<cStreamtypeDescriptionModel>(
             fnPin, &IPinDescriptionModel::SetStreamtypeDescription,
             &cStreamtypeDescriptionModelHelper::CreateEmptyDataObject)},
        {"trigger hint", [](const tRoot& p) -> std::shared_ptr<IModel> { return Decode(p); },
         [](const tRoot& p) -> std::shared_ptr<IModel> { return Decode(p)->GetTriggerHint(); },
         Setter<cTriggerHintModel>(fnRunner, &IRunnerDescriptionModel::SetTriggerHint,
                                   &cTriggerHintModelHelper::CreateEmptyDataObject)},
    };
}

TEST_F(PlugindescriptionElementModelsTest, SingleChildSettersLeaveTheDocument)
{
    // Exchanging a child has to be visible in the models, in the owner's hash and in the parent
    // links, while the saved document stays the same.
    for (const tSingleChild& sChild : SingleChildren())
    {
        SCOPED_TRACE(sChild.strLabel);
        // Starts each case with a new tree. The child set in the previous pass would otherwise
        // still sit in the root, although its element went away with pElement at the end of that
        // pass.
        SetUp();
        const std::shared_ptr<IModel> pOwner = sChild.fnOwner(m_pRoot);
        const std::shared_ptr<IModel> pOld = sChild.fnGet(m_pRoot);
        // The holder between owner and child. It stays in place when the child is exchanged, so
        // the new child has to get the same parent.
        IModel* pHolder = pOld->GetParent();
        ASSERT_NE(pHolder, nullptr);
        EXPECT_EQ(pHolder->GetParent(), pOwner.get());
        const std::string strBefore = Saved();
        const std::size_t nHash = pOwner->GetHash();
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pNew = sChild.fnSet(m_pRoot, pElement);
        EXPECT_EQ(sChild.fnGet(m_pRoot), pNew);
        EXPECT_EQ(pNew->GetParent(), pHolder);
        EXPECT_EQ(pNew->GetData(), pElement.get());
        EXPECT_EQ(Saved(), strBefore);
        // The new child has content of its own, so an unchanged hash would mean that the owner
        // still counts the old one.
        EXPECT_NE(pOwner->GetHash(), nHash);
        // The released child still views the document while its owner does.
        EXPECT_NE(pOld->GetData(), nullptr);
        // The hash is not compared; the call makes the released child read from its element, which
        // still exists at this point.
        pOld->GetHash();
    }
}

/// Held children of an owner that is removed, swapped or rebound follow it
/// and never reach a freed element, the ones a setter released included.
TEST_F(PlugindescriptionElementModelsTest, HeldChildrenFollowTheirOwner)
{
    const auto pProperties = Clock(m_pRoot)->GetPropertySetDescription()->GetPropertyDescriptions();
    // The demo service has a single property, so the created one becomes entry 1 and gives the
    // swap below a partner.
    pProperties->Create()->GetCreateObject()->SetName("second");
    const auto pFirst = pProperties->Get(0);
    const auto pSecond = pProperties->Get(1);
    // Marks the first property's child, so that after the swap it can be told from the second one,
    // whose filter is empty.
    pFirst->GetFilenameDescription()->SetExtensionFilter("*.dat");
    const auto pFirstFilename = pFirst->GetFilenameDescription();
    const auto pSecondFilename = pSecond->GetFilenameDescription();

    // Swapped: each owner shows its own content again with its children.
    std::shared_ptr<IPropertyDescriptionModel> pA = pFirst;
    // The list works on these copies of the pointers, so pFirst and pSecond go on naming the same
    // two models whatever Swap does with its arguments.
    std::shared_ptr<IPropertyDescriptionModel> pB = pSecond;
    pProperties->Swap(pA, pB);
    EXPECT_EQ(pFirst->GetName(), "clock_mode");
    EXPECT_EQ(pFirst->GetFilenameDescription(), pFirstFilename);
    EXPECT_EQ(pFirstFilename->GetExtensionFilter(), "*.dat");
    EXPECT_EQ(pSecondFilename->GetExtensionFilter(), "");

    // A released child goes unbound with its owner's element.
    xsdpd::Filename_description oOwn = cFilenameDescriptionModelHelper::CreateEmptyDataObject();
    // Sets the replacement apart from "*.dat", the value the released child has to keep showing.
    oOwn.setExtension_filter("*.own");
    const auto pReplacement = std::make_shared<cFilenameDescriptionModel>(&oOwn);
    pFirst->SetFilenameDescription(pReplacement);
    // Released by the setter, the old child still reads "*.dat" from the document, since the
    // element itself was not touched.
    EXPECT_EQ(pFirstFilename->GetExtensionFilter(), "*.dat");

    std::shared_ptr<IPropertyDescriptionModel> pRemoved = pFirst;
    ASSERT_TRUE(pProperties->Remove(pRemoved));
    EXPECT_EQ(pFirst->GetData(), nullptr);
    // The released child viewed an element inside the removed property, so the owner has to unbind
    // it too, although it is no longer the current child.
    EXPECT_EQ(pFirstFilename->GetData(), nullptr);
    EXPECT_EQ(pFirstFilename->GetExtensionFilter(), "");
    // Unbound as well, even though its element oOwn is a local that still exists: a current child
    // follows its owner, not its own element.
    EXPECT_EQ(pReplacement->GetData(), nullptr);
    EXPECT_EQ(pFirst->GetList()->Count(), 0u);
    pFirstFilename->GetHash();
    // After swap and removal one property is left, at position 0 of the document. The address
    // check makes sure that pSecond's child points into that element and not at a place it had
    // earlier.
    EXPECT_EQ(pSecond->GetFilenameDescription()->GetData(), &m_pDocument->getService_descriptions()
                                                                 .getService_description()[0]
                                                                 .getProperty_set_description()
                                                                 .getProperty_descriptions()
                                                                 .getProperty_description()[0]
                                                                 .getFilename_description()
                                                                 .get());

    // Plug-in version and trigger hint of a cleared owner.
    const auto pRunners = Pins(m_pRoot)->GetRunnerDescriptions();
    const auto pHint = pRunners->Get(0)->GetTriggerHint();
    // Puts a model without an element in the place of the first hint, so that Clear has to deal
    // with a released hint in the first runner and a current one in the second.
    pRunners->Get(0)->SetTriggerHint(std::make_shared<cTriggerHintModel>(nullptr));
    const auto pSecondHint = pRunners->Get(1)->GetTriggerHint();
    pRunners->Clear();
    EXPECT_EQ(pHint->GetData(), nullptr);
    EXPECT_EQ(pSecondHint->GetData(), nullptr);
    EXPECT_EQ(pHint->GetDataInput(), "");

    const auto pVersion = m_pRoot->GetCacheInfo()->GetPluginVersion();
    // Null is accepted as a child: the cache information then has no plug-in version model, while
    // pVersion keeps the released one alive for the checks below.
    m_pRoot->GetCacheInfo()->SetPluginVersion(nullptr);
    EXPECT_FALSE(m_pRoot->GetCacheInfo()->GetPluginVersion());
    m_pRoot->SetData(nullptr);
    // Unbinding the root reaches down through the cache information to a child that had been
    // released before.
    EXPECT_EQ(pVersion->GetData(), nullptr);
    EXPECT_EQ(pVersion->GetMajor(), 0u);
    // The child models themselves stay in place and can still be asked for; they merely have no
    // element.
    EXPECT_EQ(m_pRoot->GetCacheInfo()->GetData(), nullptr);
    EXPECT_EQ(m_pRoot->GetFileVersion()->GetData(), nullptr);
}

/// Rebound to another element, a model shows the new element's list,
/// filename_description and stream type.
TEST_F(PlugindescriptionElementModelsTest, ReboundOwnersShowTheNewChildren)
{
    xsdpd::Property_description oOther("other", "tBool", "true");
    xsdpd::List oList;
    oList.getProperty_list_enumeration().push_back(xsdpd::Property_list_enumeration("on", "1"));
    oOther.setList(oList);
    xsdpd::Filename_description oFilename(true);
    oFilename.setExtension_filter("*.txt");
    oOther.setFilename_description(oFilename);
    const auto pProperty = ClockMode(m_pRoot);
    const auto pFilename = pProperty->GetFilenameDescription();
    // Binds the model to an element outside the document. Its children have to move along, to the
    // elements inside oOther.
    pProperty->SetData(&oOther);
    EXPECT_EQ(pProperty->GetObjectName(), "other");
    EXPECT_EQ(ModelNames(pProperty->GetList()), std::vector<std::string>{"on"});
    // The child is the same object as before and is bound anew, so a pointer that a caller took
    // earlier shows the new content instead of stale data.
    EXPECT_EQ(pProperty->GetFilenameDescription(), pFilename);
    EXPECT_TRUE(pFilename->GetWrite());
    EXPECT_EQ(pFilename->GetExtensionFilter(), "*.txt");
    // The root outlives the local elements of this test, so each rebound model is unbound again
    // before oOther, oPin and oCache go out of scope.
    pProperty->SetData(nullptr);
    EXPECT_EQ(pFilename->GetData(), nullptr);

    xsdpd::Pin_description oPin = cPinDescriptionModelHelper::CreateEmptyDataObject();
    oPin.getStreamtype_description().setMetatype_name("vexo/other");
    const auto pPin = Pins(m_pRoot)->GetPinDescriptions()->Get(0);
    const auto pStream = pPin->GetStreamtypeDescription();
    pPin->SetData(&oPin);
    EXPECT_EQ(pStream->GetObjectName(), "vexo/other");
    // The address matters as well as the name, since a model over a copy would show the same
    // metatype name.
    EXPECT_EQ(pStream->GetData(), &oPin.getStreamtype_description());
    pPin->SetData(nullptr);
    EXPECT_EQ(pStream->GetData(), nullptr);

    xsdpd::Cache_info oCache = cCacheInfoModelHelper::CreateEmptyDataObject();
    const auto pCache = m_pRoot->GetCacheInfo();
    pCache->SetData(&oCache);
    // Binding creates plugin_version where needed, just as building the model does, so the child
    // model has an element to view.
    ASSERT_TRUE(oCache.getPlugin_version().present());
    EXPECT_EQ(pCache->GetPluginVersion()->GetData(), &oCache.getPlugin_version().get());
    pCache->SetData(nullptr);
}

/// Removal takes the given model only, not every entry of its name.
TEST_F(PlugindescriptionElementModelsTest, RemovalTakesTheGivenEntryOnly)
{
    const auto pProperties = Clock(m_pRoot)->GetPropertySetDescription()->GetPropertyDescriptions();
    // Gives the new property the name of the existing one, so that a removal by name could not
    // tell the two apart.
    pProperties->Create()->GetCreateObject()->SetName("clock_mode");
    ASSERT_EQ(ModelNames(pProperties), (std::vector<std::string>{"clock_mode", "clock_mode"}));
    std::shared_ptr<IPropertyDescriptionModel> pSecond = pProperties->Get(1);
    EXPECT_TRUE(pProperties->Remove(pSecond));
    EXPECT_EQ(pProperties->Count(), 1u);
    // The given model has lost its element and the other one has kept its own. The two list
    // entries below identify the survivor as the property from the demo description.
    EXPECT_EQ(pSecond->GetData(), nullptr);
    EXPECT_NE(pProperties->Get(0)->GetData(), nullptr);
    EXPECT_EQ(pProperties->Get(0)->GetList()->Count(), 2u);

    const auto pLibraries = m_pRoot->GetPlatformDependencies()->Get(0)->GetLibraries();
    const std::size_t nLibraries = pLibraries->Count();
    // Adds an entry with the content of the first library, so both derive the same name from the
    // same URL. The returned model is the one in the list, as the check on the last position
    // shows.
    const auto pCopy = pLibraries->Add(pLibraries->Get(0));
    ASSERT_TRUE(pCopy);
    EXPECT_EQ(pCopy->GetObjectName(), pLibraries->Get(0)->GetObjectName());
    std::shared_ptr<ILibraryDescriptionModel> pFirst = pLibraries->Get(0);
    EXPECT_TRUE(pLibraries->Remove(pFirst));
    // One entry added and one removed, so the count is back at its start. A removal by name would
    // have taken the copy as well.
    EXPECT_EQ(pLibraries->Count(), nLibraries);
    EXPECT_EQ(pLibraries->Get(nLibraries - 1), pCopy);
    EXPECT_NE(pCopy->GetData(), nullptr);
}

// Covers the validateable rows twice: with a protocol set by hand, which shows who owns it, and
// with one from the validation manager, which shows how it is named.
TEST_F(PlugindescriptionElementModelsTest, ValidationProtocolsAreWeakAndNamedByPath)
{
    for (const tDescriptor& sModel : Descriptors())
    {
        // These kinds do not implement the interface, so there is nothing to set.
        if (!sModel.bValidateable)
        {
            continue;
        }
        SCOPED_TRACE(sModel.strLabel);
        const std::shared_ptr<IModel> pModel = sModel.fnReach(m_pRoot);
        auto* pValidateable = dynamic_cast<validation::IValidateableModel*>(pModel.get());
        ASSERT_NE(pValidateable, nullptr);
        EXPECT_FALSE(pValidateable->GetValidationProtocol());
        {
            const auto pProtocol = validation::cValidationUtils::CreateEmptyProtocol();
            pValidateable->SetValidationProtocol(pProtocol);
            EXPECT_EQ(pValidateable->GetValidationProtocol(), pProtocol);
            // A count of one means that the model took no share in the protocol. It goes away with
            // this block, and the model then reports none.
            EXPECT_EQ(pProtocol.use_count(), 1);
        }
        EXPECT_FALSE(pValidateable->GetValidationProtocol());

        auto pManager = std::make_shared<validation::cValidationManager>();
        // The manager is reached through a static member, so it is set just for the one call and
        // taken away at once. Left in place, it would carry over into other tests.
        validation::cValidationUtils::s_pValidationManager = pManager;
        const auto pCreated = validation::cValidationUtils::GetOrCreate(pModel.get());
        validation::cValidationUtils::s_pValidationManager.reset();
        ASSERT_TRUE(pCreated);
        EXPECT_EQ(pValidateable->GetValidationProtocol(), pCreated);
        std::string strPath = ant::cModelUtil::GetObjectPath(*pModel).ToString();
        // The protocol is named by the object path with underscores in place of slashes, followed
        // by a fixed ending: a path "a/b" gives "a_b_validationProtocol".
        std::replace(strPath.begin(), strPath.end(), '/', '_');
        EXPECT_EQ(pCreated->GetName(), strPath + "_validationProtocol");
        // Drops the manager before the next row makes its own, so that no protocol is looked up in
        // the manager of an earlier row.
        pManager.reset();
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
