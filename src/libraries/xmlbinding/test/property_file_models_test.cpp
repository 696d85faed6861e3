// The element models of the property file, the layout file and both file
// versions: one table of their facts (meta type, names, numbered properties
// with their meta defaults, bases, children and references), the rules every numbered
// property follows, the models' own cases, the change events of the
// property set and the property, and their references.
#include "config_test_support.h"
#include "element_model_test_support.h"
#include "model_fakes.h"
#include "reference_test_support.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// The position of a pair is the number of the property, so the order in a list matters as much as
// its contents. The length doubles as the expected property count.
typedef std::vector<std::pair<std::string, vexo_util::cVariant>> tMeta;

/// What the interface I offers without an object.
struct tStatics
{
    // Compared with the length of the expected meta list, so a property added to an interface
    // without a table entry fails the test.
    std::function<tUInt32()> fnCount;
    std::function<std::string()> fnMetaType;
    std::function<tMeta()> fnMeta;
};

template <typename I>
tStatics StaticsOf()
{
    return {&I::CountPropertiesStatic, &I::GetMetaTypeStatic,
            []()
            {
                tMeta vecMeta;
                // The callback appends to a local through a reference, so the pairs have to arrive
                // during this call; they are returned in the order in which the interface reports
                // them.
                I::GetPropertiesMetaStatic([&](const std::string& strName, const vexo_util::cVariant& oDefault)
                                           { vecMeta.emplace_back(strName, oDefault); });
                return vecMeta;
            }};
}

// One row of the table. The rows are filled by position with braces, so a new field placed in the
// middle shifts the values after it, and neighbours of the same type, such as the two flags or the
// two name lists, can swap without a compile error.
struct tModelFacts
{
    // Used for SCOPED_TRACE, so that a failure inside the shared loops tells which model it
    // belongs to.
    const char* strClass;
    tModelMaker fnBound;
    std::function<std::shared_ptr<IModel>()> fnUnbound;
    tStatics sStatics;
    std::string strMetaType;
    // The object name without an element. It differs from strBoundName for the models with a fixed
    // name: "Unnamed_Rectangle" against "Rectangle". Where both are equal, as for the property
    // package, the name is read from the element, and UnboundModelsReadEmptyValuesAndWriteNothing
    // tells the two kinds apart by this comparison.
    std::string strDefaultName;
    /// The object name over the helper's empty element.
    std::string strBoundName;
    /// The source file that the errors of its numbered properties name.
    std::string strSource;
    // Used three ways: against the static list, against the list of a bound model, and by its size
    // against the property counts of bound and unbound models.
    tMeta vecMeta;
    // Whether a cast to IValidateableModel succeeds. In the table the rows with true are exactly
    // those that list a "validation_protocol" reference, so the two entries have to change
    // together.
    tBool bValidateable;
    // Whether the model is an ant::cUpdateableObject and can therefore be watched with cRecording.
    // In the table this holds for the property set and the property.
    tBool bEventSource;
    // Names of the owned children in walk order. References are left out here and listed in
    // vecReferences, because OwnedChildren walks without them.
    std::vector<std::string> vecChildren;
    // Names of the reference nodes in the order the model reports them, not names of the models
    // they point to. A fresh model has these nodes although they are still empty.
    std::vector<std::string> vecReferences;
};

// Returns a factory rather than a model, so a test gets a fresh object per call and nothing is
// constructed while the table is filled.
template <typename TModel>
std::function<std::shared_ptr<IModel>()> Unbound()
{
    return []() { return std::make_shared<TModel>(nullptr); };
}

// A string variant without characters. It is not the same as Empty(): this one has the type
// VT_String, and ExpectSameMeta compares types.
vexo_util::cVariant Text()
{
    return vexo_util::cVariant("");
}

// The meta default of the version numbers is a signed integer, while reading Major or Minor from a
// bound file version gives VT_UInt32. Meta type and value type are thus two separate facts.
vexo_util::cVariant Signed(tInt32 i32Value)
{
    return vexo_util::cVariant(i32Value);
}

vexo_util::cVariant False()
{
    return vexo_util::cVariant(false);
}

// A variant without a value, for properties that state no meta default. It cannot be written back
// as a value, since SetProperty refuses an empty variant with ERR_EMPTY.
vexo_util::cVariant Empty()
{
    return vexo_util::cVariant();
}

/// The models of the property file, the file versions and the layout file.
std::vector<tModelFacts> ModelFacts()
{
    namespace xp = vexo::xsd::properties;
    namespace xl = vexo::xsd::layout;
    // Shared by both file version models. The order fixes Major as 0, Minor as 1 and Name as 2,
    // the numbers that the tests of the empty files and of the saved version use directly.
    const tMeta vecVersion{{"Major", Signed(1)}, {"Minor", Signed(0)}, {"Name", Text()}};
    // As an example of reading a row, the property set has one numbered property, is validateable
    // and an event source (true, true), owns the child "properties" and carries four references,
    // whose order is the order of the reference walk.
    return {
        {"cPropertyFileModel",
         Maker<cPropertyFileModel, xp::Property_file>(&cPropertyFileModelHelper::CreateEmptyDataObject),
         Unbound<cPropertyFileModel>(), StaticsOf<IPropertyFileModel>(), "property_file", "Unnamed_PropertyFile",
         "PropertyFile", "property_file_model", {{"Name", Text()}}, true, false,
         {"file_version", "property_packages"}, {"validation_protocol"}},
        {"cFileVersionPropertiesModel",
         Maker<cFileVersionPropertiesModel, xp::File_version_properties>(
             &cFileVersionPropertiesModelHelper::CreateEmptyDataObject),
         Unbound<cFileVersionPropertiesModel>(), StaticsOf<IFileVersionPropertiesModel>(),
         "file_version_properties", "Unnamed_FileVersionProperties", "FileVersionProperties",
         "file_version_properties_model", vecVersion, false, false, {}, {}},
        {"cPropertyPackageModel",
         Maker<cPropertyPackageModel, xp::Property_package>(&cPropertyPackageModelHelper::CreateEmptyDataObject),
         Unbound<cPropertyPackageModel>(), StaticsOf<IPropertyPackageModel>(), "property_package",
         "Unnamed_PropertyPackage", "Unnamed_PropertyPackage", "property_package_model", {{"Name", Text()}},
         false, false, {"property_sets"}, {}},
        {"cPropertySetModel",
         Maker<cPropertySetModel, xp::Property_set>(&cPropertySetModelHelper::CreateEmptyDataObject),
         Unbound<cPropertySetModel>(), StaticsOf<IPropertySetModel>(), "property_set", "Unnamed_PropertySet",
         "Unnamed_PropertySet", "propertyset_model", {{"Name", Text()}}, true, true, {"properties"},
         {"validation_protocol", "remote_property_set", "property_set_description", "target_model"}},
        {"cPropertyModel", Maker<cPropertyModel, xp::Property>(&cPropertyModelHelper::CreateEmptyDataObject),
         Unbound<cPropertyModel>(), StaticsOf<IPropertyModel>(), "property", "Unnamed_Property",
         "Unnamed_Property", "property_model",
         {{"Name", Text()}, {"Value", Text()}, {"Type", Text()}, {"Link", Text()}}, true, true, {},
         {"validation_protocol", "remote_property", "property_description"}},
        {"cFileVersionConfiglayoutModel",
         Maker<cFileVersionConfiglayoutModel, xl::File_version_configlayout>(
             &cFileVersionConfiglayoutModelHelper::CreateEmptyDataObject),
         Unbound<cFileVersionConfiglayoutModel>(), StaticsOf<IFileVersionConfiglayoutModel>(),
         "file_version_configlayout", "Unnamed_FileVersionConfiglayout", "FileVersionConfigLayout",
         "file_version_configlayout_model", vecVersion, false, false, {}, {}},
        {"cLayoutFileModel",
         Maker<cLayoutFileModel, xl::Layout_file>(&cLayoutFileModelHelper::CreateEmptyDataObject),
         Unbound<cLayoutFileModel>(), StaticsOf<ILayoutFileModel>(), "layout_file", "Unnamed_LayoutFile",
         "LayoutFile", "layout_file_model", {{"Name", Text()}}, false, false,
         {"file_version", "layout_packages"}, {}},
        {"cLayoutPackageModel",
         Maker<cLayoutPackageModel, xl::Layout_package>(&cLayoutPackageModelHelper::CreateEmptyDataObject),
         Unbound<cLayoutPackageModel>(), StaticsOf<ILayoutPackageModel>(), "layout_package",
         "Unnamed_LayoutPackage", "Unnamed_LayoutPackage", "layout_package_model",
         {{"Name", Text()}, {"HidePinNames", False()}}, false, false, {"layout_sets", "graph_additionals"}, {}},
        {"cLayoutSetModel", Maker<cLayoutSetModel, xl::Layout_set>(&cLayoutSetModelHelper::CreateEmptyDataObject),
         Unbound<cLayoutSetModel>(), StaticsOf<ILayoutSetModel>(), "layout_set", "Unnamed_LayoutSet",
         "Unnamed_LayoutSet", "layout_set_model", {{"Name", Text()}, {"Selected", Empty()}}, true, false,
         {"boundary", "connection_layout"}, {"validation_protocol", "target_model"}},
        {"cRectangleModel", Maker<cRectangleModel, xl::Rectangle>(&cRectangleModelHelper::CreateEmptyDataObject),
         Unbound<cRectangleModel>(), StaticsOf<IRectangleModel>(), "rectangle", "Unnamed_Rectangle", "Rectangle",
         "rectangle_model",
         {{"X", Empty()}, {"Y", Empty()}, {"Width", Empty()}, {"Height", Empty()}, {"Name", Text()}}, true, false,
         {}, {"validation_protocol"}},
        {"cConnectionLayoutModel",
         Maker<cConnectionLayoutModel, xl::Connection_layout>(&cConnectionLayoutModelHelper::CreateEmptyDataObject),
         Unbound<cConnectionLayoutModel>(), StaticsOf<IConnectionLayoutModel>(), "connection_layout",
         "Unnamed_ConnectionLayout", "Unnamed_ConnectionLayout", "connection_layout_model",
         {{"Name", Text()},
          {"CenterLineIsManual", False()},
          {"CenterLineAbsX", Empty()},
          {"CenterLineAbsY", Empty()},
          {"CenterLineStraight", Empty()},
          {"CenterLineHorzIsManual", False()},
          {"CenterLineVertIsManual", False()}},
         true, false, {}, {"validation_protocol"}},
        {"cGraphAdditionalModel",
         Maker<cGraphAdditionalModel, xl::Graph_additional>(&cGraphAdditionalModelHelper::CreateEmptyDataObject),
         Unbound<cGraphAdditionalModel>(), StaticsOf<IGraphAdditionalModel>(), "graph_additional",
         "Unnamed_GraphAdditional", "Unnamed_GraphAdditional", "graph_additional_model", {{"Name", Text()}}, false,
         false, {"notices"}, {}},
        {"cNoticeModel", Maker<cNoticeModel, xl::Notice>(&cNoticeModelHelper::CreateEmptyDataObject),
         Unbound<cNoticeModel>(), StaticsOf<INoticeModel>(), "notice", "Unnamed_Notice", "Unnamed_Notice",
         "notice_model", {{"Name", Text()}, {"Text", Text()}}, true, false, {},
         {"validation_protocol", "point_layout", "layout_properties"}},
    };
}

// The same collection as in StaticsOf, but through the virtual call on an object. Checking both
// against one expected list catches an override that has drifted from the static function.
tMeta MetaOf(const IModel& oModel)
{
    tMeta vecMeta;
    oModel.GetPropertiesMeta([&](const std::string& strName, const vexo_util::cVariant& oDefault)
                             { vecMeta.emplace_back(strName, oDefault); });
    return vecMeta;
}

tVoid ExpectSameMeta(const tMeta& vecActual, const tMeta& vecExpected)
{
    // A fatal assertion leaves only this helper, not the test that called it. It has to come
    // first, because the loop indexes both lists by the length of the first and would run past the
    // end of a shorter second one.
    ASSERT_EQ(vecActual.size(), vecExpected.size());
    for (std::size_t nIndex = 0; nIndex < vecActual.size(); ++nIndex)
    {
        SCOPED_TRACE(vecExpected[nIndex].first);
        EXPECT_EQ(vecActual[nIndex].first, vecExpected[nIndex].first);
        // The type is compared apart from the text because different types can share a text: the
        // integer 5 and the string "5" both read "5".
        EXPECT_EQ(vecActual[nIndex].second.GetType(), vecExpected[nIndex].second.GetType());
        EXPECT_EQ(ant::TextOf(vecActual[nIndex].second), ant::TextOf(vecExpected[nIndex].second));
    }
}

/// Records the change events of one event source.
class cRecordingSink final : public ant::IEventSink
{
public:
    virtual ~cRecordingSink() = default;
    // The event arrives as an untyped pointer, so the cast is unchecked and the sink fits only
    // sources that send IObjectChangeEvent objects. The code is copied out at once and the event
    // pointer is not kept.
    tResult HandleEvent(ant::IEventSource* pSource, tVoid* pEvent) override
    {
        m_vecSources.push_back(pSource);
        m_vecCodes.push_back(static_cast<ant::IObjectChangeEvent*>(pEvent)->GetEventCode());
        return ERR_NOERROR;
    }
    // Parallel to m_vecCodes: entry n of both belongs to the same event. They are filled together
    // in HandleEvent and have to be cleared together, as Take does.
    std::vector<ant::IEventSource*> m_vecSources;
    std::vector<tInt32> m_vecCodes;
};

/// A sink registered on @p oSource for as long as it lives.
class cRecording
{
public:
    // Counting starts here, so changes made to the source before the recording are not seen. The
    // source is held by reference and has to outlive this object, because the destructor still
    // calls it.
    explicit cRecording(ant::cUpdateableObject& oSource)
        : m_oSource(oSource), m_pSink(std::make_shared<cRecordingSink>())
    {
        // A non-fatal check, since the fatal googletest assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_FALSE(m_oSource.RegisterEventSink(m_pSink).IsFailed());
    }
    // Passes the same sink pointer that was registered. After this the source can go on changing
    // without being counted, which is why the tests put a recording in a block of its own.
    ~cRecording() { m_oSource.UnregisterEventSink(m_pSink); }

    /// The events since the last call; all from the source, all changes.
    std::size_t Take()
    {
        // Checks the collected events first and empties the record afterwards, so a call covers
        // just the time since the last one. After one setter it gives 1, and asked again at once
        // it gives 0.
        for (std::size_t nIndex = 0; nIndex < m_pSink->m_vecCodes.size(); ++nIndex)
        {
            // The cast brings the address to the IEventSource base before comparing. With several
            // base classes that address can differ from the address of the object itself.
            EXPECT_EQ(m_pSink->m_vecSources[nIndex], static_cast<ant::IEventSource*>(&m_oSource));
            EXPECT_EQ(m_pSink->m_vecCodes[nIndex], ant::IObjectChangeEvent::EVENT_ObjectChanged);
        }
        // Taken before the vectors are cleared, or the result would be 0.
        const std::size_t nEvents = m_pSink->m_vecCodes.size();
        m_pSink->m_vecCodes.clear();
        m_pSink->m_vecSources.clear();
        return nEvents;
    }

private:
    ant::cUpdateableObject& m_oSource;
    // Shared, because the source is handed the sink as a shared pointer; the copy kept here lets
    // Take read the record and the destructor name the sink to remove.
    std::shared_ptr<cRecordingSink> m_pSink;
};

// The false leaves references out of the walk, so a reference that shows up among the owned
// children makes the comparison with vecChildren fail.
std::vector<std::string> OwnedChildren(IModel& oModel)
{
    return ChildrenOf(oModel, false);
}

// Collects the names of the reference nodes themselves, so the result is the same whether or not a
// target is set. The order is kept, and the tests compare it.
std::vector<std::string> ReferenceNames(IModel& oModel)
{
    std::vector<std::string> vecNames;
    for (const std::shared_ptr<IModel>& pReference : References(oModel))
    {
        vecNames.push_back(pReference->GetObjectName());
    }
    return vecNames;
}

class PropertyFileModelsTest : public ::testing::Test
{
protected:
    // Runs before each test body, and so before the first element is created or a file is loaded.
    void SetUp() override { InitXml(); }

    // Googletest builds a new fixture object per test, so tests that write the same file name,
    // such as two.vexoproperties, do not share a directory.
    cTempDir m_oDir;
};

TEST_F(PropertyFileModelsTest, ModelFacts)
{
    for (const tModelFacts& sFacts : ModelFacts())
    {
        SCOPED_TRACE(sFacts.strClass);
        EXPECT_EQ(sFacts.sStatics.fnMetaType(), sFacts.strMetaType);
        EXPECT_EQ(sFacts.sStatics.fnCount(), sFacts.vecMeta.size());
        // The static list and, further down, the list of the object are held against the same
        // expectation, so they also have to agree with each other.
        ExpectSameMeta(sFacts.sStatics.fnMeta(), sFacts.vecMeta);

        // Receives the element that fnBound creates. Being declared before the model it is
        // destroyed after it, so the element stays there for as long as the model views it.
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sFacts.fnBound(pElement);
        EXPECT_EQ(pModel->GetMetaType(), sFacts.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sFacts.vecMeta.size());
        ExpectSameMeta(MetaOf(*pModel), sFacts.vecMeta);
        EXPECT_EQ(pModel->GetObjectName(), sFacts.strBoundName);
        EXPECT_EQ(pModel->GetData(), pElement.get());
        // The cast result is turned into a truth value and compared with the flag, so a model that
        // gains the interface unexpectedly fails just like one that lost it.
        EXPECT_EQ(std::dynamic_pointer_cast<validation::IValidateableModel>(pModel) != nullptr,
                  sFacts.bValidateable);
        EXPECT_EQ(std::dynamic_pointer_cast<ant::cUpdateableObject>(pModel) != nullptr, sFacts.bEventSource);
        EXPECT_EQ(OwnedChildren(*pModel), sFacts.vecChildren);
        EXPECT_EQ(ReferenceNames(*pModel), sFacts.vecReferences);
        for (const std::shared_ptr<IModel>& pReference : References(*pModel))
        {
            // A reference is a node of its own beneath the model: its parent is the model even
            // while it points to nothing, and a fresh one has no target.
            EXPECT_EQ(pReference->GetParent(), pModel.get());
            EXPECT_FALSE(std::dynamic_pointer_cast<ant::IRefModelProperty>(pReference)->GetReferencedObject());
        }

        // Names, counts and references have to exist without an element, so they cannot depend on
        // its data. Only the object name may differ, and it falls back to the "Unnamed_" form.
        const std::shared_ptr<IModel> pUnbound = sFacts.fnUnbound();
        EXPECT_EQ(pUnbound->GetObjectName(), sFacts.strDefaultName);
        EXPECT_EQ(pUnbound->GetData(), nullptr);
        EXPECT_EQ(pUnbound->CountProperties(), sFacts.vecMeta.size());
        EXPECT_EQ(ReferenceNames(*pUnbound), sFacts.vecReferences);
    }
}

/// The shared refusals, in their order, with the model's own source and the
/// operation named; the meta calls match the count.
TEST_F(PropertyFileModelsTest, NumberedPropertiesFollowTheSharedRules)
{
    for (const tModelFacts& sFacts : ModelFacts())
    {
        SCOPED_TRACE(sFacts.strClass);
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sFacts.fnBound(pElement);
        const tUInt32 ui32Count = pModel->CountProperties();
        std::size_t nMetaCalls = 0;
        pModel->GetPropertiesMeta([&](const std::string&, const vexo_util::cVariant&) { ++nMetaCalls; });
        EXPECT_EQ(nMetaCalls, ui32Count);

        // Index 99 is beyond the largest property count in the table, which is 7, yet the answer
        // is ERR_EMPTY. The empty value is therefore refused before the index is looked at.
        ExpectError(pModel->SetProperty(99, vexo_util::cVariant()), ERR_EMPTY, "Unabled to set a empty variant",
                    sFacts.strSource.c_str(), "SetProperty");
        ExpectError(pModel->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY, "Unabled to set a empty variant",
                    sFacts.strSource.c_str(), "SetProperty");
        // The count itself is the first invalid index: a property has the numbers 0 to 3, so 4 is
        // refused. A check written with "greater than" would let this one through.
        ExpectError(pModel->SetProperty(ui32Count, vexo_util::cVariant("x")), ERR_NOT_FOUND, "Property not found",
                    sFacts.strSource.c_str(), "SetProperty");
        // Filled beforehand to show that a failed read leaves the caller's variant as it was, both
        // in type and in text.
        vexo_util::cVariant oKept("kept");
        ExpectError(pModel->GetProperty(ui32Count, oKept), ERR_NOT_FOUND, "Property not found",
                    sFacts.strSource.c_str(), "GetProperty");
        EXPECT_EQ(oKept.GetType(), vexo_util::VT_String);
        EXPECT_EQ(ant::TextOf(oKept), "kept");
        for (tUInt32 ui32Index = 0; ui32Index < ui32Count; ++ui32Index)
        {
            vexo_util::cVariant oValue;
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            // Holds even for properties whose meta default is empty, such as X of a rectangle: a
            // read from a bound model still yields a typed value.
            EXPECT_FALSE(oValue.IsEmpty());
        }
    }
}

/// Every text property takes the text of what it is given, whatever its
/// type; the typed and the numbered view agree.
TEST_F(PropertyFileModelsTest, TextPropertiesTakeTheTextOfAnyValue)
{
    namespace xp = vexo::xsd::properties;
    // Lives on the stack and is only viewed by the model, so the checks at the end can read the
    // element directly, without going through the model.
    xp::Property oElement = cPropertyModelHelper::CreateEmptyDataObject();
    auto pProperty = std::make_shared<cPropertyModel>(&oElement);
    const std::vector<vexo_util::cVariant> vecValues{vexo_util::cVariant(tInt32(5)), vexo_util::cVariant(1.5),
                                                     vexo_util::cVariant(true), vexo_util::cVariant(" a b ")};
    // The numbers 0 to 3 are Name, Value, Type and Link, the same order as in the array of typed
    // getters below.
    for (tUInt32 ui32Index = 0; ui32Index < 4; ++ui32Index)
    {
        for (const vexo_util::cVariant& oGiven : vecValues)
        {
            SCOPED_TRACE(std::to_string(ui32Index) + " " + ant::TextOf(oGiven));
            ASSERT_FALSE(pProperty->SetProperty(ui32Index, oGiven).IsFailed());
            vexo_util::cVariant oRead;
            ASSERT_FALSE(pProperty->GetProperty(ui32Index, oRead).IsFailed());
            // The given type is lost on the way: the integer 5, the number 1.5 and the truth value
            // true are read back as strings.
            EXPECT_EQ(oRead.GetType(), vexo_util::VT_String);
            EXPECT_EQ(ant::TextOf(oRead), ant::TextOf(oGiven));
            // Built anew after each write, since it holds copies. Its order has to match the
            // property numbers, because it is indexed with the number just written.
            const std::string strTyped[] = {pProperty->GetName(), pProperty->GetValue(), pProperty->GetType(),
                                            pProperty->GetLink()};
            EXPECT_EQ(strTyped[ui32Index], ant::TextOf(oGiven));
        }
    }
    // The last value of the list stays in the element, with its leading and trailing blanks
    // untouched.
    EXPECT_EQ(oElement.getName(), " a b ");
    EXPECT_EQ(oElement.getType(), " a b ");
    // The link is optional in the element, so its presence is checked, which the text alone would
    // not tell.
    ASSERT_TRUE(oElement.getLink().present());

    // The integer 5 on the name of a set and of a package.
    xp::Property_set oSet = cPropertySetModelHelper::CreateEmptyDataObject();
    xp::Property_package oPackage = cPropertyPackageModelHelper::CreateEmptyDataObject();
    const std::vector<std::shared_ptr<IModel>> vecNamed{std::make_shared<cPropertySetModel>(&oSet),
                                                        std::make_shared<cPropertyPackageModel>(&oPackage)};
    for (const std::shared_ptr<IModel>& pModel : vecNamed)
    {
        ASSERT_FALSE(pModel->SetProperty(0, vexo_util::cVariant(tInt32(5))).IsFailed());
        vexo_util::cVariant oName;
        ASSERT_FALSE(pModel->GetProperty(0, oName).IsFailed());
        EXPECT_EQ(oName.GetType(), vexo_util::VT_String);
        EXPECT_EQ(ant::TextOf(oName), "5");
        // The object name follows the numbered name at once: after writing the integer 5 both are
        // "5", in place of the "Unnamed_" substitute.
        EXPECT_EQ(pModel->GetObjectName(), "5");
    }
    EXPECT_EQ(oSet.getName(), "5");
    EXPECT_EQ(oPackage.getName(), "5");
}

/// The text of the value an unbound model reads for a property of @p eType
/// that is no fixed name: the type's zero, the empty text.
std::string ZeroText(vexo_util::tVariantType eType)
{
    // Where the text of a zero depends on how TextOf formats the type, the expectation is produced
    // by TextOf as well, so it does not break when the format of a floating-point number changes.
    switch (eType)
    {
    case vexo_util::VT_Bool:
        return ant::TextOf(vexo_util::cVariant(false));
    case vexo_util::VT_Int32:
        return ant::TextOf(vexo_util::cVariant(tInt32(0)));
    case vexo_util::VT_Float64:
        return ant::TextOf(vexo_util::cVariant(tFloat64(0.0)));
    case vexo_util::VT_UInt32:
        return "0";
    default:
        return "";
    }
}

/// Without an element the numbered properties read empty values and write
/// nothing; the fixed names stay.
TEST_F(PropertyFileModelsTest, UnboundModelsReadEmptyValuesAndWriteNothing)
{
    for (const tModelFacts& sFacts : ModelFacts())
    {
        SCOPED_TRACE(sFacts.strClass);
        const std::shared_ptr<IModel> pModel = sFacts.fnUnbound();
        // This goes through the numbers of the unbound model and uses them to index vecMeta, which
        // relies on the equal counts that the ModelFacts test checks.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oBefore;
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oBefore).IsFailed());
            // The call succeeds although nothing can be stored, so the return value alone does not
            // show whether a write had an effect. The reads before and after it do.
            EXPECT_FALSE(pModel->SetProperty(ui32Index, vexo_util::cVariant("7")).IsFailed());
            vexo_util::cVariant oAfter;
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oAfter).IsFailed());
            EXPECT_EQ(ant::TextOf(oAfter), ant::TextOf(oBefore));
            // Only the fixed names are no element reads.
            const std::string& strMeta = sFacts.vecMeta[ui32Index].first;
            // True for the rectangle, whose names are "Rectangle" and "Unnamed_Rectangle", so its
            // Name still reads "Rectangle" without an element. False for the property package,
            // where both names are equal and Name reads as the empty text.
            const tBool bFixedName = sFacts.strBoundName != sFacts.strDefaultName;
            // The fixed name is decided first, then the version numbers, then the type. Major
            // reads 0 here and not its meta default 1, so meta defaults are not substituted for a
            // missing element.
            const std::string strExpected = strMeta == "Name" && bFixedName ? sFacts.strBoundName
                                            : strMeta == "Major" || strMeta == "Minor" ? "0"
                                                                                       : ZeroText(oAfter.GetType());
            EXPECT_EQ(ant::TextOf(oAfter), strExpected) << strMeta;
        }
        // Object name and Name property part ways without an element: an unbound rectangle is
        // called "Unnamed_Rectangle" although its Name property reads "Rectangle".
        EXPECT_EQ(pModel->GetObjectName(), sFacts.strDefaultName);
    }
}

/// A new, empty property file: its root, its file version, and a package
/// made through the root's list.
TEST_F(PropertyFileModelsTest, EmptyPropertyFile)
{
    auto pRepository = std::make_shared<cPropertiesModelRepository>();
    // Clear sets up the new, empty document, so the root is fetched after it.
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    const auto pRoot = RootAs<IPropertyFileModel>(pRepository);
    ASSERT_TRUE(pRoot);
    EXPECT_EQ(pRoot->GetObjectName(), "PropertyFile");
    EXPECT_EQ(pRoot->GetPropertyPackages()->Count(), 0u);
    EXPECT_EQ(OwnedChildren(*pRoot), (std::vector<std::string>{"file_version", "property_packages"}));
    // The root has a fixed name. Writing it reports success and changes nothing, which the reads
    // that follow confirm.
    EXPECT_FALSE(pRoot->SetProperty(0, vexo_util::cVariant("Other")).IsFailed());
    vexo_util::cVariant oName;
    ASSERT_FALSE(pRoot->GetProperty(0, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "PropertyFile");
    EXPECT_EQ(pRoot->GetObjectName(), "PropertyFile");

    const std::shared_ptr<IFileVersionPropertiesModel> pVersion = pRoot->GetFileVersion();
    ASSERT_TRUE(pVersion);
    vexo_util::cVariant oMajor, oMinor, oVersionName;
    ASSERT_FALSE(pVersion->GetProperty(0, oMajor).IsFailed());
    ASSERT_FALSE(pVersion->GetProperty(1, oMinor).IsFailed());
    ASSERT_FALSE(pVersion->GetProperty(2, oVersionName).IsFailed());
    // Reads give unsigned integers although the meta defaults of the same properties are signed.
    EXPECT_EQ(oMajor.GetType(), vexo_util::VT_UInt32);
    EXPECT_EQ(oMajor.GetUInt32(), 1u);
    EXPECT_EQ(oMinor.GetType(), vexo_util::VT_UInt32);
    EXPECT_EQ(oMinor.GetUInt32(), 0u);
    EXPECT_EQ(ant::TextOf(oVersionName), "FileVersionProperties");
    EXPECT_EQ(pVersion->GetObjectName(), "FileVersionProperties");
    // The value is neither refused nor stored: the name of a file version is fixed, as the root's
    // is.
    EXPECT_FALSE(pVersion->SetProperty(2, vexo_util::cVariant(tInt32(3))).IsFailed());
    EXPECT_EQ(pVersion->GetName(), "FileVersionProperties");

    // The new package answers with a substitute object name, while the name in its element stays
    // empty. The substitute exists in the model and is not put into the document.
    const auto pPackage = pRoot->GetPropertyPackages()->Create()->GetCreateObject();
    EXPECT_EQ(pPackage->GetObjectName(), "Unnamed_PropertyPackage");
    const auto* pFile = static_cast<xsdproperties::Property_file*>(pRoot->GetData());
    // Looks at the root's own element to show that creating through the list also adds the package
    // to the document, exactly once.
    ASSERT_EQ(pFile->getProperty_packages().getProperty_package().size(), 1u);
    EXPECT_EQ(pFile->getProperty_packages().getProperty_package()[0].getName(), "");
    EXPECT_TRUE(pFile->getProperty_packages().getProperty_package()[0].getProperty_sets().getProperty_set().empty());
    vexo_util::cVariant oKept("kept");
    // A package has one property, so 1 is the first number past the end, and the failed read
    // leaves oKept alone.
    EXPECT_EQ(pPackage->GetProperty(1, oKept), ERR_NOT_FOUND);
    EXPECT_EQ(ant::TextOf(oKept), "kept");

    // The layout file's version.
    auto pLayout = std::make_shared<cLayoutModelRepository>();
    ASSERT_FALSE(pLayout->Clear().IsFailed());
    const auto pLayoutVersion = RootAs<ILayoutFileModel>(pLayout)->GetFileVersion();
    EXPECT_EQ(pLayoutVersion->GetObjectName(), "FileVersionConfigLayout");
    EXPECT_EQ(pLayoutVersion->GetName(), "FileVersionConfigLayout");
    EXPECT_EQ(pLayoutVersion->GetMetaType(), "file_version_configlayout");
    vexo_util::cVariant oLayoutName;
    ASSERT_FALSE(pLayoutVersion->GetProperty(2, oLayoutName).IsFailed());
    EXPECT_EQ(ant::TextOf(oLayoutName), "FileVersionConfigLayout");
}

/// Major 2 set by index is saved; the next load refuses it unless told to
/// only log the version.
TEST_F(PropertyFileModelsTest, AVersionSetByIndexIsSavedAndChecked)
{
    auto pRepository = std::make_shared<cPropertiesModelRepository>();
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    const auto pVersion = RootAs<IPropertyFileModel>(pRepository)->GetFileVersion();
    // The write itself accepts an unsupported version; the check comes at load time.
    ASSERT_FALSE(pVersion->SetProperty(0, vexo_util::cVariant(tUInt32(2))).IsFailed());
    EXPECT_EQ(pVersion->GetMajor(), 2u);
    const std::string strSaved = SavedText(*pRepository, m_oDir.File("v2.vexoproperties"));
    EXPECT_NE(strSaved.find("<major>2</major>"), std::string::npos) << strSaved;
    // A second repository, so the result comes from the file and not from what the first one still
    // holds.
    auto pReader = std::make_shared<cPropertiesModelRepository>();
    EXPECT_TRUE(pReader->Load(m_oDir.File("v2.vexoproperties"), false).IsFailed());
    // The same reader loads successfully after the refused attempt, so a failed load does not
    // block a later one. The version is then kept as 2 and not replaced by a supported one.
    EXPECT_FALSE(pReader->Load(m_oDir.File("v2.vexoproperties"), true).IsFailed());
    EXPECT_EQ(RootAs<IPropertyFileModel>(pReader)->GetFileVersion()->GetMajor(), 2u);
}

// The set has an empty name, which makes its model show a substitute, and it holds one property,
// "rate". The second package has no sets. Both the naming and the reference test start from this
// text.
const std::string g_strTwoPackages = Document(
    "property_file", "vexo/xsd/properties",
    "<file_version><major>1</major><minor>0</minor></file_version><property_packages>"
    "<property_package><name>default</name><property_sets><property_set><name/><properties>"
    "<property><name>rate</name><value>10</value><type>tUInt32</type></property>"
    "</properties></property_set></property_sets></property_package>"
    "<property_package><name>second</name><property_sets/></property_package>"
    "</property_packages>");

TEST_F(PropertyFileModelsTest, NamesOfPackagesSetsAndProperties)
{
    WriteFile(m_oDir.File("two.vexoproperties"), g_strTwoPackages);
    auto pRepository = LoadInto<cPropertiesModelRepository>(m_oDir.File("two.vexoproperties"));
    const auto pPackages = RootAs<IPropertyFileModel>(pRepository)->GetPropertyPackages();
    EXPECT_EQ(NamesOf(pPackages), (std::vector<std::string>{"default", "second"}));
    // Renames the package "second" through its numbered property. The check on the saved text at
    // the end looks for the new name and for the absence of the old one.
    ASSERT_FALSE(pPackages->Get(1)->SetProperty(0, vexo_util::cVariant("renamed")).IsFailed());
    const auto pSet = pPackages->Get(0)->GetPropertySets()->Get(0);
    EXPECT_EQ(pSet->GetObjectName(), "Unnamed_PropertySet");

    // SetName on a set: object name, numbered property, saved name, one event.
    {
        // Confined to this block, so the sink is unregistered before the set is changed further.
        cRecording oEvents(*pSet);
        pSet->SetName("graphs/Main/filters/f");
        // One call touches the object name, the numbered property and the element, but announces a
        // single change.
        EXPECT_EQ(oEvents.Take(), 1u);
    }
    EXPECT_EQ(pSet->GetObjectName(), "graphs/Main/filters/f");
    vexo_util::cVariant oName;
    ASSERT_FALSE(pSet->GetProperty(0, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "graphs/Main/filters/f");

    // A new property: empty texts, no link, a substitute name.
    const auto pNew = pSet->GetProperties()->Create()->GetCreateObject();
    EXPECT_EQ(pNew->GetObjectName(), "Unnamed_Property");
    const auto* pElement = static_cast<xsdproperties::Property*>(pNew->GetData());
    EXPECT_EQ(pElement->getName(), "");
    EXPECT_EQ(pElement->getValue(), "");
    EXPECT_EQ(pElement->getType(), "");
    // A missing link and an empty link are different states of the element, yet the model reads
    // both as the empty text. Only present() tells them apart.
    EXPECT_FALSE(pElement->getLink().present());
    // Starts with another text, so the empty result has to come from the read and not from a fresh
    // variant.
    vexo_util::cVariant oLink("kept");
    ASSERT_FALSE(pNew->GetProperty(3, oLink).IsFailed());
    EXPECT_EQ(ant::TextOf(oLink), "");
    EXPECT_EQ(pNew->GetLink(), "");
    pNew->SetName("empty_link");
    // Setting the empty text makes the link present, so it is written as an empty tag and is still
    // present after reloading.
    pNew->SetLink("");

    // Value and type are text; nothing is checked against the type.
    const auto pRate = pSet->GetProperties()->Get(0);
    pRate->SetValue("42");
    EXPECT_EQ(static_cast<xsdproperties::Property*>(pRate->GetData())->getValue(), "42");
    // The type is set through its number with a floating-point value, and its text is stored
    // although it names no type. The earlier value "42" stays beside it.
    ASSERT_FALSE(pRate->SetProperty(2, vexo_util::cVariant(2.5)).IsFailed());
    EXPECT_EQ(pRate->GetType(), ant::TextOf(vexo_util::cVariant(2.5)));

    const std::string strSaved = SavedText(*pRepository, m_oDir.File("saved.vexoproperties"));
    EXPECT_NE(strSaved.find("<name>graphs/Main/filters/f</name>"), std::string::npos) << strSaved;
    // The match includes the writer's layout: two blanks per level, so 14 blanks for a field seven
    // levels below the root tag. It also pins the order name, value, type, link.
    EXPECT_NE(strSaved.find("<name>empty_link</name>\n              <value/>\n              <type/>\n"
                            "              <link/>"),
              std::string::npos)
        << strSaved;
    EXPECT_NE(strSaved.find("<value>42</value>\n              <type>" + ant::TextOf(vexo_util::cVariant(2.5)) +
                            "</type>"),
              std::string::npos);
    EXPECT_NE(strSaved.find("<name>default</name>"), std::string::npos);
    EXPECT_NE(strSaved.find("<name>renamed</name>"), std::string::npos);
    // Searches the whole text, so the old name may not survive anywhere in the file.
    EXPECT_EQ(strSaved.find("second"), std::string::npos);
    auto pReloaded = LoadInto<cPropertiesModelRepository>(m_oDir.File("saved.vexoproperties"));
    const auto pReloadedSet =
        RootAs<IPropertyFileModel>(pReloaded)->GetPropertyPackages()->Get(0)->GetPropertySets()->Get(0);
    EXPECT_EQ(pReloadedSet->GetName(), "graphs/Main/filters/f");
    // Index 1 is the property created above, since "rate" comes first. The getter gives the empty
    // text for a missing link too, so the presence is checked in the element afterwards.
    EXPECT_EQ(pReloadedSet->GetProperties()->Get(1)->GetLink(), "");
    EXPECT_TRUE(static_cast<xsdproperties::Property*>(pReloadedSet->GetProperties()->Get(1)->GetData())
                    ->getLink()
                    .present());
}

/// One change event per successful setter of a set or a property, from the
/// model itself; none for a refused numbered property.
TEST_F(PropertyFileModelsTest, EveryChangeIsAnnouncedOnce)
{
    namespace xp = vexo::xsd::properties;
    xp::Property_set oSetElement = cPropertySetModelHelper::CreateEmptyDataObject();
    auto pSet = std::make_shared<cPropertySetModel>(&oSetElement);
    xp::Property oPropertyElement = cPropertyModelHelper::CreateEmptyDataObject();
    auto pProperty = std::make_shared<cPropertyModel>(&oPropertyElement);
    // These targets are kept in local variables because the references to them are weak; a
    // temporary would be gone right after the setter returned.
    const auto pProtocol = std::make_shared<cValidationProtocolModel>("protocol");
    const auto pRemoteSet = std::make_shared<cFakeRemotePropertySet>("remote_set");
    const auto pRemote = std::make_shared<cFakeRemoteProperty>("remote");
    const auto pSetDescription = NewOwned<cPropertySetDescriptionModel, cPropertySetDescriptionModelHelper>();
    const auto pDescription = NewOwned<cPropertyDescriptionModel, cPropertyDescriptionModelHelper>();
    const auto pTarget = NewOwned<cFilterModel, cFilterModelHelper>();
    xp::Property_set oOtherSet = cPropertySetModelHelper::CreateEmptyDataObject();
    xp::Property oOtherProperty = cPropertyModelHelper::CreateEmptyDataObject();

    // Pairs a call with the name shown on failure. The calls capture the local objects by
    // reference, so they have to run inside this test.
    struct tSetter
    {
        const char* strSetter;
        std::function<tVoid()> fnCall;
    };
    // The order counts: the name becomes "n", then "m" through the number, and SetData comes last
    // because it moves the set to another element. Clearing the target with a null pointer is a
    // change as well and is expected to fire.
    const std::vector<tSetter> vecSetSetters{
        {"SetName", [&]() { pSet->SetName("n"); }},
        {"SetValidationProtocol", [&]() { pSet->SetValidationProtocol(pProtocol); }},
        {"SetRemotePropertySet", [&]() { pSet->SetRemotePropertySet(pRemoteSet); }},
        {"SetPropertySetDescription", [&]() { pSet->SetPropertySetDescription(pSetDescription); }},
        {"SetTargetModel", [&]() { pSet->SetTargetModel(pTarget); }},
        {"SetTargetModel empty", [&]() { pSet->SetTargetModel(nullptr); }},
        {"SetProperty", [&]() { EXPECT_FALSE(pSet->SetProperty(0, vexo_util::cVariant("m")).IsFailed()); }},
        {"SetData", [&]() { pSet->SetData(&oOtherSet); }},
    };
    {
        cRecording oEvents(*pSet);
        for (const tSetter& sSetter : vecSetSetters)
        {
            sSetter.fnCall();
            // Taken after each call and not once at the end. A setter that fires twice and another
            // that stays silent would otherwise cancel out in the sum.
            EXPECT_EQ(oEvents.Take(), 1u) << sSetter.strSetter;
        }
        // Refused writes, reads and hashing have to stay silent. They are run together, and a
        // single Take afterwards covers them.
        EXPECT_EQ(pSet->SetProperty(1, vexo_util::cVariant("x")), ERR_NOT_FOUND);
        EXPECT_EQ(pSet->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY);
        vexo_util::cVariant oValue;
        pSet->GetProperty(0, oValue);
        pSet->GetHash();
        EXPECT_EQ(oEvents.Take(), 0u);
    }
    // SetData only moves the view: the old element keeps "m", and the new one keeps its empty
    // name, so nothing is copied between them.
    EXPECT_EQ(oSetElement.getName(), "m");
    EXPECT_EQ(oOtherSet.getName(), "");

    const std::vector<tSetter> vecPropertySetters{
        {"SetName", [&]() { pProperty->SetName("n"); }},
        {"SetValue", [&]() { pProperty->SetValue("v"); }},
        {"SetType", [&]() { pProperty->SetType("t"); }},
        {"SetLink", [&]() { pProperty->SetLink("l"); }},
        {"SetValidationProtocol", [&]() { pProperty->SetValidationProtocol(pProtocol); }},
        {"SetRemoteProperty", [&]() { pProperty->SetRemoteProperty(pRemote); }},
        {"SetPropertyDescription", [&]() { pProperty->SetPropertyDescription(pDescription); }},
        {"SetData", [&]() { pProperty->SetData(&oOtherProperty); }},
    };
    {
        cRecording oEvents(*pProperty);
        for (const tSetter& sSetter : vecPropertySetters)
        {
            sSetter.fnCall();
            EXPECT_EQ(oEvents.Take(), 1u) << sSetter.strSetter;
        }
        // Runs after SetData, so these writes land in oOtherProperty. The four numbers cover the
        // same fields as the typed setters and have to fire once each too.
        for (tUInt32 ui32Index = 0; ui32Index < 4; ++ui32Index)
        {
            EXPECT_FALSE(pProperty->SetProperty(ui32Index, vexo_util::cVariant("x")).IsFailed());
            EXPECT_EQ(oEvents.Take(), 1u) << ui32Index;
        }
        EXPECT_EQ(pProperty->SetProperty(4, vexo_util::cVariant("x")), ERR_NOT_FOUND);
        EXPECT_EQ(pProperty->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY);
        // Both the number and the value are wrong here, and the empty value is reported, as in the
        // shared rules.
        EXPECT_EQ(pProperty->SetProperty(4, vexo_util::cVariant()), ERR_EMPTY);
        EXPECT_EQ(oEvents.Take(), 0u);
    }
    // The first element still has the "v" written before SetData, while the second one received
    // the "x" of the numbered writes.
    EXPECT_EQ(oPropertyElement.getValue(), "v");
    EXPECT_EQ(oOtherProperty.getValue(), "x");
    EXPECT_EQ(oOtherProperty.getLink().get(), "x");
}

/// The references link weakly through their accessors, a target that goes
/// leaves them empty, and they are neither hashed nor written.
TEST_F(PropertyFileModelsTest, ReferencesOfSetsAndProperties)
{
    WriteFile(m_oDir.File("two.vexoproperties"), g_strTwoPackages);
    auto pRepository = LoadInto<cPropertiesModelRepository>(m_oDir.File("two.vexoproperties"));
    const auto pRoot = RootAs<IPropertyFileModel>(pRepository);
    const std::shared_ptr<IModel> pSet = pRoot->GetPropertyPackages()->Get(0)->GetPropertySets()->Get(0);
    const std::shared_ptr<IModel> pProperty =
        std::dynamic_pointer_cast<IPropertySetModel>(pSet)->GetProperties()->Get(0);
    // Taken before a reference is set, as the text that later saves with linked references have to
    // reproduce exactly.
    const std::string strBefore = SavedText(*pRepository, m_oDir.File("before.vexoproperties"));

    // Factories instead of finished targets: a case needs targets that nobody else owns, or they
    // would not go away when the case releases them. This one serves all three owners.
    const std::function<std::shared_ptr<cValidationProtocolModel>()> fnProtocol = []()
    { return std::make_shared<cValidationProtocolModel>("protocol"); };
    const std::function<std::shared_ptr<cFakeRemotePropertySet>()> fnRemoteSet = []()
    { return std::make_shared<cFakeRemotePropertySet>("remote_set"); };
    const std::function<std::shared_ptr<cFakeRemoteProperty>()> fnRemote = []()
    { return std::make_shared<cFakeRemoteProperty>("remote"); };
    const std::function<std::shared_ptr<cPropertySetDescriptionModel>()> fnSetDescription =
        &NewOwned<cPropertySetDescriptionModel, cPropertySetDescriptionModelHelper>;
    const std::function<std::shared_ptr<cPropertyDescriptionModel>()> fnDescription =
        &NewOwned<cPropertyDescriptionModel, cPropertyDescriptionModelHelper>;
    const std::function<std::shared_ptr<cFilterModel>()> fnTarget = Owned<cFilterModel, cFilterModelHelper>("f");

    // The accesses are listed in the order in which the owner reports its references. Both the
    // comparison of names and that of reached targets depend on it.
    struct tCase
    {
        std::shared_ptr<IModel> pOwner;
        std::vector<std::pair<std::string, tAccess>> vecAccesses;
    };
    const std::vector<tCase> vecCases{
        {pRoot,
         {{"validation_protocol", Access(&IPropertyFileModel::SetValidationProtocol,
                                         &IPropertyFileModel::GetValidationProtocol, fnProtocol)}}},
        {pSet,
         {{"validation_protocol",
           Access(&IPropertySetModel::SetValidationProtocol, &IPropertySetModel::GetValidationProtocol, fnProtocol)},
          {"remote_property_set",
           Access(&IPropertySetModel::SetRemotePropertySet, &IPropertySetModel::GetRemotePropertySet, fnRemoteSet)},
          {"property_set_description", Access(&IPropertySetModel::SetPropertySetDescription,
                                              &IPropertySetModel::GetPropertySetDescription, fnSetDescription)},
          {"target_model",
           Access(&IPropertySetModel::SetTargetModel, &IPropertySetModel::GetTargetModel, fnTarget)}}},
        {pProperty,
         {{"validation_protocol",
           Access(&IPropertyModel::SetValidationProtocol, &IPropertyModel::GetValidationProtocol, fnProtocol)},
          {"remote_property",
           Access(&IPropertyModel::SetRemoteProperty, &IPropertyModel::GetRemoteProperty, fnRemote)},
          {"property_description", Access(&IPropertyModel::SetPropertyDescription,
                                          &IPropertyModel::GetPropertyDescription, fnDescription)}}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.pOwner->GetMetaType());
        std::vector<std::string> vecNames;
        for (const auto& sAccess : sCase.vecAccesses)
        {
            vecNames.push_back(sAccess.first);
        }
        EXPECT_EQ(ReferenceNames(*sCase.pOwner), vecNames);
        // Taken while the references are still empty, and compared again once they are linked and
        // once the targets are gone.
        const std::size_t nHash = sCase.pOwner->GetHash();
        std::vector<std::shared_ptr<IModel>> vecTargets;
        for (const auto& sAccess : sCase.vecAccesses)
        {
            SCOPED_TRACE(sAccess.first);
            EXPECT_FALSE(sAccess.second.fnGet(*sCase.pOwner));
            std::shared_ptr<IModel> pTarget = sAccess.second.fnMakeTarget();
            sAccess.second.fnSet(*sCase.pOwner, pTarget);
            EXPECT_EQ(sAccess.second.fnGet(*sCase.pOwner), pTarget);
            // The typed getter and the reference node are two ways to one link, so a target set
            // through the accessor has to show up in both.
            EXPECT_EQ(ReferenceNamed(*sCase.pOwner, sAccess.first)->GetReferencedObject(), pTarget);
            // Keeps the target alive beyond this pass of the loop. The reference does not own it,
            // so without this it would be empty before the walk below.
            vecTargets.push_back(pTarget);
        }
        // All linked: the walk with references reaches every target, in
        // order, after the owned children; the hash stays.
        std::vector<std::shared_ptr<IModel>> vecReached;
        for (const std::shared_ptr<IModel>& pReference : References(*sCase.pOwner))
        {
            // Goes down one step from the reference node to its target. The true asks for
            // references to be followed, and the successful result keeps the walk going.
            pReference->ForEachChild(
                [&](std::shared_ptr<IModel>& pTarget)
                {
                    vecReached.push_back(pTarget);
                    return tResult();
                },
                true);
        }
        // Compares the objects themselves, in order, so a link stored in the wrong reference is
        // noticed.
        EXPECT_EQ(vecReached, vecTargets);
        EXPECT_EQ(sCase.pOwner->GetHash(), nHash);
        std::size_t nVisited = 0;
        // The tree walk may meet neither the reference nodes nor their targets. Targets are
        // compared by address, so an equal-looking owned model is not mistaken for one.
        ASSERT_FALSE(ant::cModelUtil::TraversModelTree(
                         *sCase.pOwner,
                         [&](IModel& oVisited)
                         {
                             EXPECT_FALSE(oVisited.IsReferenceProperty());
                             for (const std::shared_ptr<IModel>& pTarget : vecTargets)
                             {
                                 EXPECT_NE(&oVisited, pTarget.get());
                             }
                             ++nVisited;
                             return tResult();
                         },
                         -1)
                         .IsFailed());
        // Without this the checks inside the callback would pass unnoticed if the walk visited
        // nothing.
        EXPECT_GT(nVisited, 0u);
        // Saves the whole file again and compares it with the text from before the links, so a
        // reference that leaked into any part of the output would show.
        EXPECT_EQ(SavedText(*pRepository, m_oDir.File("linked.vexoproperties")), strBefore);

        // Targets that go leave empty references behind.
        vecTargets.clear();
        // This list holds shared pointers to the same targets, so both lists have to be emptied
        // before the targets can go.
        vecReached.clear();
        for (const auto& sAccess : sCase.vecAccesses)
        {
            SCOPED_TRACE(sAccess.first);
            EXPECT_FALSE(sAccess.second.fnGet(*sCase.pOwner));
            // The node remains under its owner and can be found by name; only its target is gone.
            EXPECT_FALSE(ReferenceNamed(*sCase.pOwner, sAccess.first)->GetReferencedObject());
        }
        EXPECT_EQ(sCase.pOwner->GetHash(), nHash);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
