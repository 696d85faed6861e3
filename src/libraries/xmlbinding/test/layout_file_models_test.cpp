// The layout file's models case by case: the rectangle and the connection
// layout with their numbered properties and optional flags, the layout set
// with its completed connection layout, offsets and references, graph
// additionals and notices, the file and its packages, and the layout
// repository on complete models.
#include "config_test_support.h"
#include "element_model_test_support.h"
#include "reference_test_support.h"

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

namespace xl = vexo::xsd::layout;

/// One package "default": a filter's layout set with a connection layout
/// without the optional flags, a connection's set without any, a package
/// without "hide_pin_names", a graph additional without a name holding one
/// notice.
const std::string g_strLayout = Document(
    "layout_file", "vexo/xsd/layout",
    "<file_version><major>1</major><minor>0</minor></file_version><layout_packages><layout_package>"
    "<name>default</name><layout_sets>"
    "<layout_set><name>graphs/Main/filters/f</name><boundary><x>1</x><y>2</y><width>3</"
    "width><height>4</height>"
    "</boundary><selected>false</selected><connection_layout><name>c</name><centerLineIsManual>true"
    "</centerLineIsManual><centerLineAbsX>7</centerLineAbsX><centerLineAbsY>8</centerLineAbsY>"
    "<centerLineStraight>true</centerLineStraight></connection_layout></layout_set>"
    "<layout_set><name>graphs/Main/connections/c</name><boundary><x>0</x><y>0</y><width>0</"
    "width><height>0"
    "</height></boundary><selected>true</selected></layout_set>"
    "</layout_sets><graph_additionals><graph_additional><name/><notices><notice><name>n</"
    "name><text>hello</text>"
    "</notice></notices></graph_additional></graph_additionals></layout_package></"
    "layout_packages>");

// Loads g_strLayout afresh for each test and keeps the models the tests start from. They all hang
// on one repository, so a change through a model shows in the text of the next Saved. Set 0 is the
// filter's and has a connection layout in the document, set 1 is the connection's and has none.
class LayoutFileModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        // The text goes through a file because the repository loads from a path; the temporary
        // directory also takes what the tests save.
        WriteFile(m_oDir.File("in.vexoconfiglayout"), g_strLayout);
        m_pRepository = LoadInto<cLayoutModelRepository>(m_oDir.File("in.vexoconfiglayout"));
        m_pRoot = RootAs<ILayoutFileModel>(m_pRepository);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the lookups
        // below and the tests may use the root without asking again.
        ASSERT_TRUE(m_pRoot);
        m_pPackage = m_pRoot->GetLayoutPackages()->Get(0);
        // The indices follow the document order of g_strLayout; a set put in front there would
        // shift every test that uses these two members.
        m_pFilterSet = m_pPackage->GetLayoutSets()->Get(0);
        m_pConnectionSet = m_pPackage->GetLayoutSets()->Get(1);
        m_pAdditional = m_pPackage->GetGraphAdditionals()->Get(0);
        m_pNotice = m_pAdditional->GetNotices()->Get(0);
    }

    // Saves the whole repository, not a single model. The default file is overwritten by the next
    // call, so a test that compares two states gives the earlier one its own file name.
    std::string Saved(const std::string& strFile = "out.vexoconfiglayout")
    {
        return SavedText(*m_pRepository, m_oDir.File(strFile));
    }

    // Declared first and so destroyed last: the repository and the models are gone before the
    // directory object is.
    cTempDir m_oDir;
    std::shared_ptr<cLayoutModelRepository> m_pRepository;
    std::shared_ptr<ILayoutFileModel> m_pRoot;
    std::shared_ptr<ILayoutPackageModel> m_pPackage;
    std::shared_ptr<ILayoutSetModel> m_pFilterSet;
    std::shared_ptr<ILayoutSetModel> m_pConnectionSet;
    std::shared_ptr<IGraphAdditionalModel> m_pAdditional;
    std::shared_ptr<INoticeModel> m_pNotice;
};

// Turns a property into text, so that a double, a flag or a string can be compared in the same
// way. A failed read is reported with its index but does not stop the test.
std::string Read(const IModel& oModel, tUInt32 ui32Index)
{
    vexo_util::cVariant oValue;
    EXPECT_FALSE(oModel.GetProperty(ui32Index, oValue).IsFailed()) << ui32Index;
    return ant::TextOf(oValue);
}

// Gives the type that the model hands out, which can differ from the type last given to
// SetProperty: a width set from an int still reads as Float64.
vexo_util::tVariantType TypeRead(const IModel& oModel, tUInt32 ui32Index)
{
    vexo_util::cVariant oValue;
    EXPECT_FALSE(oModel.GetProperty(ui32Index, oValue).IsFailed()) << ui32Index;
    return oValue.GetType();
}

/// Every numbered property of the rectangle and the connection layout: the
/// type it reads, and a value set by index that the typed getter returns.
TEST_F(LayoutFileModelsTest, NumberedPropertiesMatchTheAccessors)
{
    const std::shared_ptr<IRectangleModel> pRect = m_pFilterSet->GetBoundary();
    const std::shared_ptr<IConnectionLayoutModel> pLine = m_pFilterSet->GetConnectionLayout();
    // These literals are the ones in g_strLayout, so the cases below are known to start from
    // loaded values and not from defaults.
    EXPECT_EQ(pRect->GetX(), 1.0);
    EXPECT_EQ(pRect->GetHeight(), 4.0);
    EXPECT_EQ(pLine->GetCenterLineAbsY(), 8);
    // One row per property: the type a read must give, the value to set, possibly of another type,
    // and the typed getter as text.
    struct tCase
    {
        std::shared_ptr<IModel> pModel;
        tUInt32 ui32Index;
        vexo_util::tVariantType eType;
        vexo_util::cVariant oGiven;
        // A function and not a stored text, because it is called after SetProperty and has to see
        // the new state.
        std::function<std::string()> fnTyped;
    };
    // Formats through the same TextOf as Read, so both sides of the comparison get the same number
    // format and no text of a double has to be spelled out here.
    const auto fnNumber = [](tFloat64 f64Value)
    { return ant::TextOf(vexo_util::cVariant(f64Value)); };
    const auto fnFlag = [](tBool bValue) { return ant::TextOf(vexo_util::cVariant(bValue)); };
    const auto fnInt = [](tInt32 i32Value) { return ant::TextOf(vexo_util::cVariant(i32Value)); };
    // Each given value differs from the loaded one, as the hash check needs a real change. Three
    // rows convert: the width takes the int 40, the name the int 5 and centerLineAbsX the text
    // "12". The rectangle's index 4, its fixed name, is left to the next test.
    const std::vector<tCase> vecCases{
        {pRect, 0, vexo_util::VT_Float64, vexo_util::cVariant(2.5),
         [&]() { return fnNumber(pRect->GetX()); }},
        {pRect, 1, vexo_util::VT_Float64, vexo_util::cVariant(-3.25),
         [&]() { return fnNumber(pRect->GetY()); }},
        {pRect, 2, vexo_util::VT_Float64, vexo_util::cVariant(tInt32(40)),
         [&]() { return fnNumber(pRect->GetWidth()); }},
        {pRect, 3, vexo_util::VT_Float64, vexo_util::cVariant(0.5),
         [&]() { return fnNumber(pRect->GetHeight()); }},
        {pLine, 0, vexo_util::VT_String, vexo_util::cVariant(tInt32(5)),
         [&]() { return pLine->GetName(); }},
        {pLine, 1, vexo_util::VT_Bool, vexo_util::cVariant(false),
         [&]() { return fnFlag(pLine->GetCenterLineIsManual()); }},
        {pLine, 2, vexo_util::VT_Int32, vexo_util::cVariant("12"),
         [&]() { return fnInt(pLine->GetCenterLineAbsX()); }},
        {pLine, 3, vexo_util::VT_Int32, vexo_util::cVariant(tInt32(-4)),
         [&]() { return fnInt(pLine->GetCenterLineAbsY()); }},
        {pLine, 4, vexo_util::VT_Bool, vexo_util::cVariant(false),
         [&]() { return fnFlag(pLine->GetCenterLineStraight()); }},
        {pLine, 5, vexo_util::VT_Bool, vexo_util::cVariant(true),
         [&]() { return fnFlag(pLine->GetCenterLineHorzIsManual()); }},
        {pLine, 6, vexo_util::VT_Bool, vexo_util::cVariant(true),
         [&]() { return fnFlag(pLine->GetCenterLineVertIsManual()); }},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.pModel->GetMetaType() + " " + std::to_string(sCase.ui32Index));
        // Checked before the set, so it is the type of the loaded state. Rows 5 and 6 of the
        // connection layout have no element at this point and must still read as bool.
        EXPECT_EQ(TypeRead(*sCase.pModel, sCase.ui32Index), sCase.eType);
        // Taken anew in each round, since the rounds before have already changed the hash of the
        // same model.
        const std::size_t nHash = sCase.pModel->GetHash();
        ASSERT_FALSE(sCase.pModel->SetProperty(sCase.ui32Index, sCase.oGiven).IsFailed());
        EXPECT_NE(sCase.pModel->GetHash(), nHash);
        // Read goes by index and fnTyped by the accessor, so the two ways into the model must
        // agree after the conversion.
        EXPECT_EQ(Read(*sCase.pModel, sCase.ui32Index), sCase.fnTyped());
    }
    // Compared with literals as well, because the loop shows only that both ways agree, not that
    // "12" became 12 or that the int 40 became 40.0.
    EXPECT_EQ(pLine->GetCenterLineAbsX(), 12);
    EXPECT_EQ(pRect->GetWidth(), 40.0);
    // The changes must have reached the elements that are written, not just the models. The name 5
    // was given as an int and is written as plain text.
    const std::string strSaved = Saved();
    EXPECT_NE(strSaved.find("<x>2.5</x>"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("<y>-3.25</y>"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("<centerLineAbsX>12</centerLineAbsX>"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find("<name>5</name>"), std::string::npos) << strSaved;
}

/// The rectangle's name is fixed: set by index it changes nothing.
TEST_F(LayoutFileModelsTest, TheRectangleKeepsItsName)
{
    const std::shared_ptr<IRectangleModel> pRect = m_pFilterSet->GetBoundary();
    // Needs its own file name, as the Saved at the end of the test writes to the default one.
    const std::string strBefore = Saved("before.vexoconfiglayout");
    EXPECT_EQ(Read(*pRect, 4), "Rectangle");
    // The call reports success although the name stays, so a caller cannot tell from the result
    // that the value was dropped.
    EXPECT_FALSE(pRect->SetProperty(4, vexo_util::cVariant("Other")).IsFailed());
    EXPECT_EQ(Read(*pRect, 4), "Rectangle");
    EXPECT_EQ(pRect->GetObjectName(), "Rectangle");
    EXPECT_EQ(Saved(), strBefore);
    // Index 4 is the last one of the rectangle, so 5 is the first that is refused. The value is a
    // filled variant, which leaves the index as the only reason for the error.
    ExpectError(pRect->SetProperty(5, vexo_util::cVariant(1.0)), ERR_NOT_FOUND,
                "Property not found", "rectangle_model", "SetProperty");
}

/// Absent optional flags read false and stay unwritten until set; false
/// set makes them present.
TEST_F(LayoutFileModelsTest, OptionalFlagsAreWrittenOnceSet)
{
    const std::shared_ptr<IConnectionLayoutModel> pLine = m_pFilterSet->GetConnectionLayout();
    // Both reads come before the save on purpose: reading an absent flag must not create its
    // element.
    EXPECT_EQ(Read(*pLine, 5), ant::TextOf(vexo_util::cVariant(false)));
    EXPECT_EQ(Read(*pLine, 6), ant::TextOf(vexo_util::cVariant(false)));
    const std::string strBefore = Saved("before.vexoconfiglayout");
    EXPECT_EQ(strBefore.find("centerLineHorzIsManual"), std::string::npos) << strBefore;
    EXPECT_EQ(strBefore.find("centerLineVertIsManual"), std::string::npos) << strBefore;

    // False is also what the flag read before, so this set changes presence and not the value. A
    // setter that skipped equal values would leave the element unwritten.
    ASSERT_FALSE(pLine->SetProperty(5, vexo_util::cVariant(false)).IsFailed());
    const std::string strHorz = Saved("horz.vexoconfiglayout");
    EXPECT_NE(strHorz.find("<centerLineHorzIsManual>false</centerLineHorzIsManual>"),
              std::string::npos)
        << strHorz;
    // The two flags are independent: setting the horizontal one must not bring the vertical one
    // into the file.
    EXPECT_EQ(strHorz.find("centerLineVertIsManual"), std::string::npos);
    // This time through the typed setter, which has to create the element just as the set by index
    // does.
    pLine->SetCenterLineVertIsManual(false);
    EXPECT_NE(Saved().find("<centerLineVertIsManual>false</centerLineVertIsManual>"),
              std::string::npos);
    // The last flag has index 6, so 7 is the first index out of range.
    ExpectError(pLine->SetProperty(7, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                "Property not found", "connection_layout_model", "SetProperty");
}

/// A set read without a connection layout gains the default one; a set
/// made by the list is empty; "Selected" is announced empty but reads bool.
TEST_F(LayoutFileModelsTest, LayoutSetCases)
{
    const std::string strSaved = Saved();
    // The block is matched with its indentation, 12 blanks before the members and 10 before the
    // closing tag. It can only come from the connection's set, as the filter's one is named c and
    // has its flags true. The two optional flags are absent from it.
    const std::string strDefault = "<connection_layout>\n            <name/>\n            "
                                   "<centerLineIsManual>false</centerLineIsManual>\n"
                                   "            <centerLineAbsX>0</centerLineAbsX>\n            "
                                   "<centerLineAbsY>0</centerLineAbsY>\n"
                                   "            <centerLineStraight>false</centerLineStraight>\n   "
                                   "       </connection_layout>";
    EXPECT_NE(strSaved.find(strDefault), std::string::npos) << strSaved;
    EXPECT_EQ(m_pConnectionSet->GetConnectionLayout()->GetName(), "");

    // Create also puts the new set into the package's list, which the test on references relies on
    // when it adds sets by name.
    const auto pCreated = m_pPackage->GetLayoutSets()->Create()->GetCreateObject();
    // The object name falls back to a substitute when the name is empty; the element itself keeps
    // the empty name, and that is what gets written.
    EXPECT_EQ(pCreated->GetObjectName(), "Unnamed_LayoutSet");
    // A static_cast has no check at run time, so the type named here must be the element type that
    // this model wraps.
    const auto* pElement = static_cast<xl::Layout_set*>(pCreated->GetData());
    EXPECT_EQ(pElement->getName(), "");
    EXPECT_EQ(pElement->getBoundary().getX(), 0.0);
    EXPECT_EQ(pElement->getBoundary().getHeight(), 0.0);
    EXPECT_FALSE(pElement->getSelected());
    // A set made through the list already has a connection layout. One built with the binding's
    // own constructor starts without it, as the format tests show.
    ASSERT_TRUE(pElement->getConnection_layout().present());
    EXPECT_FALSE(pElement->getConnection_layout().get().getCenterLineHorzIsManual().present());
    // The child models point into the parent's element and hold no copy. That is why a value set
    // on the boundary is saved with its layout set.
    EXPECT_EQ(pCreated->GetBoundary()->GetData(), &pElement->getBoundary());
    EXPECT_EQ(pCreated->GetConnectionLayout()->GetData(), &pElement->getConnection_layout().get());

    EXPECT_EQ(TypeRead(*m_pConnectionSet, 1), vexo_util::VT_Bool);
    EXPECT_TRUE(m_pConnectionSet->GetSelected());
    // Set by index and looked up in the element, then set by the accessor and read from the model,
    // so both setters are covered.
    ASSERT_FALSE(m_pFilterSet->SetProperty(1, vexo_util::cVariant(true)).IsFailed());
    EXPECT_TRUE(static_cast<xl::Layout_set*>(m_pFilterSet->GetData())->getSelected());
    m_pFilterSet->SetSelected(false);
    EXPECT_FALSE(m_pFilterSet->GetSelected());
    // An empty name is accepted and not refused: index 0 reads the empty text back, while the
    // object name changes to the substitute.
    ASSERT_FALSE(m_pFilterSet->SetProperty(0, vexo_util::cVariant("")).IsFailed());
    EXPECT_EQ(m_pFilterSet->GetObjectName(), "Unnamed_LayoutSet");
    EXPECT_EQ(Read(*m_pFilterSet, 0), "");
    ExpectError(m_pFilterSet->SetProperty(2, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                "Property not found", "layout_set_model", "SetProperty");
    // Index 2 is out of range as above, yet the empty variant gives ERR_EMPTY, so the value is
    // checked before the index.
    ExpectError(m_pFilterSet->SetProperty(2, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "layout_set_model", "SetProperty");
}

/// The offsets start at 0 and live in the model only.
TEST_F(LayoutFileModelsTest, OffsetsStartAtZeroAndAreNeitherWrittenNorHashed)
{
    // Pointers to members let one loop run through the four pairs. They name the interface's
    // methods, so the calls still dispatch to the model's own.
    struct tOffset
    {
        const char* strName;
        tInt32 (ILayoutSetModel::*fnGet)() const;
        tVoid (ILayoutSetModel::*fnSet)(tInt32);
    };
    const std::vector<tOffset> vecOffsets{
        {"left", &ILayoutSetModel::GetOffsetLeft, &ILayoutSetModel::SetOffsetLeft},
        {"top", &ILayoutSetModel::GetOffsetTop, &ILayoutSetModel::SetOffsetTop},
        {"right", &ILayoutSetModel::GetOffsetRight, &ILayoutSetModel::SetOffsetRight},
        {"bottom", &ILayoutSetModel::GetOffsetBottom, &ILayoutSetModel::SetOffsetBottom},
    };
    // The model gets a plain pointer to this element, so the element is declared first and
    // outlives it. The fresh model shows the start values without any document behind it.
    xl::Layout_set oElement = cLayoutSetModelHelper::CreateEmptyDataObject();
    const auto pFresh = std::make_shared<cLayoutSetModel>(&oElement);
    const std::string strBefore = Saved("before.vexoconfiglayout");
    // Taken before any offset is set; each round compares with this one value.
    const std::size_t nHash = m_pFilterSet->GetHash();
    // Grows by one per round, giving left 5, top 6, right 7 and bottom 8. With four different
    // values a getter joined to the wrong field would show.
    tInt32 i32Value = 5;
    for (const tOffset& sOffset : vecOffsets)
    {
        SCOPED_TRACE(sOffset.strName);
        EXPECT_EQ(((*pFresh).*sOffset.fnGet)(), 0);
        EXPECT_EQ(((*m_pFilterSet).*sOffset.fnGet)(), 0);
        ((*m_pFilterSet).*sOffset.fnSet)(i32Value);
        EXPECT_EQ(((*m_pFilterSet).*sOffset.fnGet)(), i32Value);
        EXPECT_EQ(m_pFilterSet->GetHash(), nHash);
        ++i32Value;
    }
    // Asked again after the loop: a later setter that wrote into the left offset would have
    // replaced the 5 by then.
    EXPECT_EQ(m_pFilterSet->GetOffsetLeft(), 5);
    EXPECT_EQ(m_pFilterSet->GetOffsetBottom(), 8);
    EXPECT_EQ(Saved(), strBefore);
}

/// Replaced child models take the property's place; the element stays.
TEST_F(LayoutFileModelsTest, ReplacedChildModelsKeepTheElement)
{
    xl::Rectangle oOther = cRectangleModelHelper::CreateEmptyDataObject();
    const auto pRect = std::make_shared<cRectangleModel>(&oOther);
    // Taken while the loaded boundary is still in place. The hash of the set takes in its child,
    // so the swap below has to change it.
    const std::size_t nHash = m_pFilterSet->GetHash();
    m_pFilterSet->SetBoundary(pRect);
    EXPECT_EQ(m_pFilterSet->GetBoundary(), pRect);
    EXPECT_NE(m_pFilterSet->GetHash(), nHash);
    // The swap concerns the model alone: nothing is copied into the set's element, whose boundary
    // keeps the x of 1 from the document.
    EXPECT_EQ(static_cast<xl::Layout_set*>(m_pFilterSet->GetData())->getBoundary().getX(), 1.0);
    xl::Connection_layout oLine = cConnectionLayoutModelHelper::CreateEmptyDataObject();
    const auto pLine = std::make_shared<cConnectionLayoutModel>(&oLine);
    m_pFilterSet->SetConnectionLayout(pLine);
    EXPECT_EQ(m_pFilterSet->GetConnectionLayout(), pLine);
    // The names and their order are as before, so the new models took over the old places and were
    // not added behind them. Passing false leaves out the references, which the linking test lists
    // with true.
    EXPECT_EQ(ChildrenOf(*m_pFilterSet, false),
              (std::vector<std::string>{"boundary", "connection_layout"}));
}

/// Graph additionals and notices.
TEST_F(LayoutFileModelsTest, GraphAdditionalAndNoticeCases)
{
    EXPECT_EQ(m_pAdditional->GetObjectName(), "Unnamed_GraphAdditional");
    EXPECT_EQ(Read(*m_pAdditional, 0), "");
    // The variant is an output argument, to which a plain temporary cannot bind. The dereferenced
    // unique_ptr is an lvalue and lives until the statement ends.
    ExpectError(m_pAdditional->GetProperty(1, *std::make_unique<vexo_util::cVariant>()),
                ERR_NOT_FOUND, "Property not found", "graph_additional_model", "GetProperty");
    EXPECT_EQ(ChildrenOf(*m_pAdditional, true), (std::vector<std::string>{"notices"}));
    EXPECT_EQ(m_pNotice->GetText(), "hello");
    EXPECT_EQ(Read(*m_pNotice, 1), "hello");
    // The document has no layout set named after the notice, and nothing has been linked, so both
    // references are empty.
    EXPECT_FALSE(m_pNotice->GetPointLayout());
    EXPECT_FALSE(m_pNotice->GetLayoutProperties());
    // The same question through the general interface, the one by which cTestCreator links a
    // notice as well as a filter.
    EXPECT_FALSE(std::dynamic_pointer_cast<IContainsLayoutModel>(m_pNotice)->GetLayoutProperties());

    // A bool given to a text property is stored as the text that TextOf makes of it.
    ASSERT_FALSE(m_pNotice->SetProperty(1, vexo_util::cVariant(true)).IsFailed());
    EXPECT_EQ(m_pNotice->GetText(), ant::TextOf(vexo_util::cVariant(true)));
    // Holds a character with a meaning in XML: the model keeps it plain, and only the written file
    // has it as an entity.
    m_pNotice->SetText("a < b");
    const auto pCreated = m_pAdditional->GetNotices()->Create()->GetCreateObject();
    EXPECT_EQ(pCreated->GetObjectName(), "Unnamed_Notice");
    EXPECT_EQ(pCreated->GetText(), "");
    ASSERT_FALSE(m_pAdditional->SetProperty(0, vexo_util::cVariant("graphs/Main")).IsFailed());
    const std::string strSaved = Saved();
    EXPECT_NE(strSaved.find("<text>a &lt; b</text>"), std::string::npos) << strSaved;
    // The created notice is saved although nothing was filled in; its empty name and text become
    // empty elements and are not left out.
    EXPECT_NE(strSaved.find(
                  "<notice>\n              <name/>\n              <text/>\n            </notice>"),
              std::string::npos)
        << strSaved;
    EXPECT_NE(strSaved.find("<name>graphs/Main</name>"), std::string::npos);
}

/// The file and its packages.
TEST_F(LayoutFileModelsTest, FileAndPackageCases)
{
    EXPECT_EQ(m_pRoot->GetObjectName(), "LayoutFile");
    EXPECT_EQ(Read(*m_pRoot, 0), "LayoutFile");
    // As with the rectangle's name, the set reports success and leaves the fixed name alone.
    EXPECT_FALSE(m_pRoot->SetProperty(0, vexo_util::cVariant("Other")).IsFailed());
    EXPECT_EQ(Read(*m_pRoot, 0), "LayoutFile");
    // Filled beforehand and used for two failing reads, to show that a failed GetProperty leaves
    // the caller's variant untouched.
    vexo_util::cVariant oKept("kept");
    ExpectError(m_pRoot->GetProperty(1, oKept), ERR_NOT_FOUND, "Property not found",
                "layout_file_model", "GetProperty");
    ExpectError(m_pPackage->GetProperty(2, oKept), ERR_NOT_FOUND, "Property not found",
                "layout_package_model", "GetProperty");
    EXPECT_EQ(ant::TextOf(oKept), "kept");
    // Both the index 5 and the value are wrong here; the error is the one for the empty value, so
    // the package checks in the same order as the layout set.
    ExpectError(m_pPackage->SetProperty(5, vexo_util::cVariant()), ERR_EMPTY,
                "Unabled to set a empty variant", "layout_package_model", "SetProperty");
    EXPECT_EQ(ChildrenOf(*m_pRoot, true),
              (std::vector<std::string>{"file_version", "layout_packages"}));
    EXPECT_EQ(ChildrenOf(*m_pPackage, true),
              (std::vector<std::string>{"layout_sets", "graph_additionals"}));

    EXPECT_FALSE(m_pPackage->GetHidePinNames());
    EXPECT_EQ(Read(*m_pPackage, 1), ant::TextOf(vexo_util::cVariant(false)));
    // The getter has answered false by now, and the element must still be missing from the file:
    // reading does not make it present.
    EXPECT_EQ(Saved("before.vexoconfiglayout").find("hide_pin_names"), std::string::npos);
    m_pPackage->SetHidePinNames(false);
    EXPECT_NE(Saved("hide.vexoconfiglayout").find("<hide_pin_names>false</hide_pin_names>"),
              std::string::npos);
    ASSERT_FALSE(m_pPackage->SetProperty(1, vexo_util::cVariant(true)).IsFailed());
    EXPECT_TRUE(m_pPackage->GetHidePinNames());

    const auto pCreated = m_pRoot->GetLayoutPackages()->Create()->GetCreateObject();
    EXPECT_EQ(pCreated->GetObjectName(), "Unnamed_LayoutPackage");
    EXPECT_EQ(Read(*pCreated, 0), "");
    EXPECT_EQ(pCreated->GetLayoutSets()->Count(), 0u);
    EXPECT_EQ(pCreated->GetGraphAdditionals()->Count(), 0u);
    // A new package starts without the flag, so saving it would not write hide_pin_names until
    // someone sets it.
    EXPECT_FALSE(
        static_cast<xl::Layout_package*>(pCreated->GetData())->getHide_pin_names().present());
    ASSERT_FALSE(pCreated->SetProperty(0, vexo_util::cVariant(tInt32(12))).IsFailed());
    EXPECT_EQ(pCreated->GetName(), "12");

    // The helper alone, without a repository: version 1.0 and no package, which is also what the
    // repository writes after Clear.
    const xl::Layout_file oNew = cLayoutFileModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(oNew.getFile_version().getMajor(), 1u);
    EXPECT_EQ(oNew.getFile_version().getMinor(), 0u);
    EXPECT_TRUE(oNew.getLayout_packages().getLayout_package().empty());
}

/// Links references by name, as the reference creator will: a layout set
/// named after a target gets it, a notice gets the sets named after it and
/// after its pointer.
class cTestCreator
{
public:
    // Keeps a reference and no ownership, so the package must outlive the creator.
    explicit cTestCreator(ILayoutPackageModel& oPackage) : m_oPackage(oPackage) {}

    // Links in both directions: the set gets its target and the target its set. For a notice at
    // "graphs/Main/notices/n" a second set, "graphs/Main/notices/n/pointer", must exist too. An
    // ASSERT leaves only this method, which therefore returns nothing, and the caller goes on.
    tVoid Link(const std::string& strPath, const std::shared_ptr<IContainsLayoutModel>& pTarget)
    {
        const std::shared_ptr<ILayoutSetModel> pSet = Named(strPath);
        ASSERT_TRUE(pSet) << strPath;
        pSet->SetTargetModel(pTarget);
        pTarget->SetLayoutProperties(pSet);
        // Null for a target such as a filter, which then needs no pointer set.
        const auto pNotice = std::dynamic_pointer_cast<INoticeModel>(pTarget);
        if (pNotice)
        {
            const std::shared_ptr<ILayoutSetModel> pPointer = Named(strPath + "/pointer");
            ASSERT_TRUE(pPointer);
            // The pointer's set has the notice as its target too, not the notice's first set.
            pPointer->SetTargetModel(pTarget);
            pNotice->SetPointLayout(pPointer);
        }
    }

private:
    // Gives null when no set has the name. A later set of the same name replaces one found
    // earlier, as the walk does not stop at the first match.
    std::shared_ptr<ILayoutSetModel> Named(const std::string& strName)
    {
        std::shared_ptr<ILayoutSetModel> pFound;
        m_oPackage.GetLayoutSets()->ForEach(
            [&](std::shared_ptr<ILayoutSetModel>& pSet)
            {
                if (pSet->GetName() == strName)
                {
                    pFound = pSet;
                }
                return tResult();
            });
        return pFound;
    }

    ILayoutPackageModel& m_oPackage;
};

/// References are visited in their order, empty until linked, filled by
/// the creator without touching the file, and empty again once the target
/// has gone.
TEST_F(LayoutFileModelsTest, ReferencesAreLinkedByNameAndEmptyAfterTheTargetGoes)
{
    // Both sets are needed before Link can serve the notice. They are added behind the two of the
    // document and so get the indices 2 and 3.
    for (const std::string& strName :
         {std::string("graphs/Main/notices/n"), std::string("graphs/Main/notices/n/pointer")})
    {
        const auto pSet = m_pPackage->GetLayoutSets()->Create()->GetCreateObject();
        pSet->SetName(strName);
    }
    // Saved after the two sets were added, because those do belong in the file; only the links
    // must leave it unchanged.
    const std::string strBefore = Saved("before.vexoconfiglayout");
    EXPECT_FALSE(m_pFilterSet->GetTargetModel());
    EXPECT_EQ(
        ChildrenOf(*m_pNotice, true),
        (std::vector<std::string>{"validation_protocol", "point_layout", "layout_properties"}));
    // The references come after the children, and target_model is listed although it refers to
    // nothing yet.
    EXPECT_EQ(ChildrenOf(*m_pFilterSet, true),
              (std::vector<std::string>{"boundary", "connection_layout", "validation_protocol",
                                        "target_model"}));
    cTestCreator oCreator(*m_pPackage);
    {
        // The filter is held by this local in the block, and the checks after the block depend on
        // it going away at the closing brace.
        const std::shared_ptr<cFilterModel> pFilter =
            Owned<cFilterModel, cFilterModelHelper>("f")();
        oCreator.Link("graphs/Main/filters/f", pFilter);
        oCreator.Link("graphs/Main/notices/n", m_pNotice);
        EXPECT_EQ(m_pFilterSet->GetTargetModel(), pFilter);
        // The generic reference and the typed getter must give the same object.
        EXPECT_EQ(ReferenceNamed(*m_pFilterSet, "target_model")->GetReferencedObject(), pFilter);
        EXPECT_EQ(pFilter->GetLayoutProperties(), m_pFilterSet);
        ASSERT_TRUE(m_pNotice->GetLayoutProperties());
        EXPECT_EQ(m_pNotice->GetLayoutProperties()->GetName(), "graphs/Main/notices/n");
        ASSERT_TRUE(m_pNotice->GetPointLayout());
        EXPECT_EQ(m_pNotice->GetPointLayout()->GetName(), "graphs/Main/notices/n/pointer");
        EXPECT_EQ(m_pNotice->GetPointLayout()->GetTargetModel(), m_pNotice);
        EXPECT_EQ(Saved("linked.vexoconfiglayout"), strBefore);
    }
    // The layout set refers to its target without keeping it alive, so the reference is empty as
    // soon as the filter has gone.
    EXPECT_FALSE(m_pFilterSet->GetTargetModel());
    EXPECT_FALSE(ReferenceNamed(*m_pFilterSet, "target_model")->GetReferencedObject());

    // The notice's sets go with their list entries.
    const auto pSets = m_pPackage->GetLayoutSets();
    // Takes index 2 each time, as the entries behind a removed one move up: the count goes from 4
    // to 3 to 2. The ASSERT on Remove ends the loop if an entry cannot be removed.
    while (pSets->Count() > 2)
    {
        // Local to the loop body, so this pointer no longer holds the set when the notice's
        // references are checked.
        std::shared_ptr<ILayoutSetModel> pSet = pSets->Get(2);
        ASSERT_TRUE(pSets->Remove(pSet));
    }
    EXPECT_FALSE(m_pNotice->GetLayoutProperties());
    EXPECT_FALSE(m_pNotice->GetPointLayout());
}

/// The repository on complete models.
TEST_F(LayoutFileModelsTest, RepositoryKeepsItsDocumentAndRoundTrips)
{
    // A property file handed to it keeps the held document.
    WriteFile(
        m_oDir.File("p.vexoproperties"),
        Document(
            "property_file", "vexo/xsd/properties",
            "<file_version><major>1</major><minor>0</minor></file_version><property_packages/>"));
    const std::string strBefore = Saved("before.vexoconfiglayout");
    const tResult oFailed = m_pRepository->Load(m_oDir.File("p.vexoproperties"), false);
    EXPECT_EQ(oFailed, ERR_OPEN_FAILED);
    // The description names the root that was found, so a user can see which kind of file was
    // picked.
    EXPECT_NE(std::string(oFailed.GetDescription()).find("property_file"), std::string::npos)
        << oFailed.GetDescription();
    // The model was fetched before the failed load and still answers, so the load did not exchange
    // the document behind it.
    EXPECT_EQ(m_pFilterSet->GetBoundary()->GetX(), 1.0);
    EXPECT_EQ(Saved(), strBefore);

    // Load, set by index, save, reload: the value and the shape come back.
    ASSERT_FALSE(m_pFilterSet->GetBoundary()->SetProperty(2, vexo_util::cVariant(12.5)).IsFailed());
    ASSERT_FALSE(m_pNotice->SetProperty(1, vexo_util::cVariant("changed")).IsFailed());
    const std::string strChanged = Saved("changed.vexoconfiglayout");
    auto pReloaded = LoadInto<cLayoutModelRepository>(m_oDir.File("changed.vexoconfiglayout"));
    const auto pRoot = RootAs<ILayoutFileModel>(pReloaded);
    const auto pPackage = pRoot->GetLayoutPackages()->Get(0);
    // The width was 3 in the document, so 12.5 can only have come back through the saved file.
    EXPECT_EQ(pPackage->GetLayoutSets()->Get(0)->GetBoundary()->GetWidth(), 12.5);
    EXPECT_EQ(pPackage->GetGraphAdditionals()->Get(0)->GetNotices()->Get(0)->GetText(), "changed");
    EXPECT_EQ(NamesOf(pPackage->GetLayoutSets()), NamesOf(m_pPackage->GetLayoutSets()));
    // Saving what was reloaded gives the same text, so one round of saving and loading loses
    // nothing that the writer puts out.
    EXPECT_EQ(SavedText(*pReloaded, m_oDir.File("again.vexoconfiglayout")), strChanged);

    // Clear, then save: an empty file of the current version.
    ASSERT_FALSE(pReloaded->Clear().IsFailed());
    const std::string strEmpty = SavedText(*pReloaded, m_oDir.File("empty.vexoconfiglayout"));
    EXPECT_NE(strEmpty.find("<layout_file xmlns=\"vexo/xsd/layout\">"), std::string::npos)
        << strEmpty;
    EXPECT_NE(strEmpty.find("<major>1</major>"), std::string::npos);
    EXPECT_NE(strEmpty.find("<layout_packages/>"), std::string::npos) << strEmpty;
    // A cleared repository still has a root, only without packages.
    EXPECT_EQ(RootAs<ILayoutFileModel>(pReloaded)->GetLayoutPackages()->Count(), 0u);

    // Without a document there is nothing to save.
    auto pNever = std::make_shared<cLayoutModelRepository>();
    // Clear leaves an empty document that can be saved; a repository that was neither loaded nor
    // cleared has none and refuses.
    EXPECT_EQ(pNever->Save(m_oDir.File("never.vexoconfiglayout")), ERR_NOT_INITIALIZED);
}

/// The example in the saved form: it saves to its own bytes, also after a
/// reload; a variant without one connection layout gains the default one.
TEST(LayoutExampleTest, RoundTripsToTheSameBytes)
{
    InitXml();
    cTempDir oDir;
    const std::string strExample =
        ReadFile(std::string(VEXO_EXAMPLE_FORMATS) + "/demo.vexoconfiglayout");
    auto pRepository = LoadInto<cLayoutModelRepository>(std::string(VEXO_EXAMPLE_FORMATS) +
                                                        "/demo.vexoconfiglayout");
    const auto pPackage = RootAs<ILayoutFileModel>(pRepository)->GetLayoutPackages()->Get(0);
    EXPECT_TRUE(pPackage->GetHidePinNames());
    EXPECT_EQ(pPackage->GetGraphAdditionals()->Get(0)->GetNotices()->Count(), 2u);
    const auto pConnection = pPackage->GetLayoutSets()->Get(4)->GetConnectionLayout();
    EXPECT_TRUE(pConnection->GetCenterLineIsManual());
    EXPECT_TRUE(pConnection->GetCenterLineHorzIsManual());
    // Holds only while the example is in the writer's own form; a change of indentation or number
    // format there needs the example to change with it.
    EXPECT_EQ(SavedText(*pRepository, oDir.File("saved.vexoconfiglayout")), strExample);
    auto pReloaded = LoadInto<cLayoutModelRepository>(oDir.File("saved.vexoconfiglayout"));
    EXPECT_EQ(SavedText(*pReloaded, oDir.File("again.vexoconfiglayout")), strExample);

    // Starts with the indentation of the opening tag and ends with the line break, so that erasing
    // it leaves no blank line behind.
    const std::string strDefault = "          <connection_layout>\n            <name/>\n"
                                   "            <centerLineIsManual>false</centerLineIsManual>\n"
                                   "            <centerLineAbsX>0</centerLineAbsX>\n"
                                   "            <centerLineAbsY>0</centerLineAbsY>\n"
                                   "            <centerLineStraight>false</centerLineStraight>\n"
                                   "          </connection_layout>\n";
    std::string strVariant = strExample;
    // Finds the first such block, so exactly one layout set loses its connection layout.
    const std::size_t nAt = strVariant.find(strDefault);
    // Must be fatal, since erase throws when it is given npos as its position.
    ASSERT_NE(nAt, std::string::npos);
    strVariant.erase(nAt, strDefault.size());
    WriteFile(oDir.File("variant.vexoconfiglayout"), strVariant);
    auto pVariant = LoadInto<cLayoutModelRepository>(oDir.File("variant.vexoconfiglayout"));
    // The loader fills in the default block and the writer puts it in the same place, which brings
    // the text back to the example.
    EXPECT_EQ(SavedText(*pVariant, oDir.File("completed.vexoconfiglayout")), strExample);
}

/// Malformed variants of the example are refused with the binding's text;
/// the held document stays.
TEST(LayoutExampleTest, MalformedVariantsKeepTheHeldDocument)
{
    InitXml();
    cTempDir oDir;
    const std::string strExample =
        ReadFile(std::string(VEXO_EXAMPLE_FORMATS) + "/demo.vexoconfiglayout");
    // Replaces the first match in its own copy of the text. When the old text is missing it
    // reports that and returns the copy unchanged, as replace would throw at npos.
    const auto fnReplaced =
        [](std::string strText, const std::string& strOld, const std::string& strNew)
    {
        const std::size_t nAt = strText.find(strOld);
        EXPECT_NE(nAt, std::string::npos) << strOld;
        return nAt == std::string::npos ? strText : strText.replace(nAt, strOld.size(), strNew);
    };
    struct tCase
    {
        const char* strCase;
        std::string strText;
        const char* strExpected;
    };
    // Each row is expected to fail in Load. The last one nests two replacements, because an entity
    // has to be declared in a DOCTYPE ahead of the root before a name can refer to it.
    const std::vector<tCase> vecCases{
        {"the property file's root",
         Document(
             "property_file", "vexo/xsd/properties",
             "<file_version><major>1</major><minor>0</minor></file_version><property_packages/>"),
         "property_file"},
        {"a notice text holding an element",
         fnReplaced(strExample, "<text>Demo graph:", "<text><b/>Demo graph:"), "text"},
        {"an external entity",
         fnReplaced(fnReplaced(strExample, "<layout_file xmlns",
                               "<!DOCTYPE layout_file [<!ENTITY x SYSTEM "
                               "\"file:///etc/hostname\">]>\n<layout_file xmlns"),
                    "<name>default</name>", "<name>&x;</name>"),
         ""},
    };
    // One repository serves all rows, so each failed load must leave it fit for the next one.
    auto pRepository = LoadInto<cLayoutModelRepository>(std::string(VEXO_EXAMPLE_FORMATS) +
                                                        "/demo.vexoconfiglayout");
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        WriteFile(oDir.File("bad.vexoconfiglayout"), sCase.strText);
        const tResult oResult = pRepository->Load(oDir.File("bad.vexoconfiglayout"), false);
        EXPECT_EQ(oResult, ERR_OPEN_FAILED);
        EXPECT_NE(std::string(oResult.GetDescription()).find(sCase.strExpected), std::string::npos)
            << oResult.GetDescription();
        // Compared after each row with the example's full text, so even a partly replaced document
        // would be noticed.
        EXPECT_EQ(SavedText(*pRepository, oDir.File("held.vexoconfiglayout")), strExample);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
