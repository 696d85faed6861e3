// property_value<T>: type names, initial values, the interface's slot
// order, taking over values of every type (Set), the text form through the
// interface and the results that failing sources and targets give.
#include <vexobase/property_value.h>

#include "property_test_support.h"

#include <vexobase/property_intf.h>
#include <vexobase/property_types.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using namespace property_test;
namespace ant = vexo::base::ant;
namespace flash = vexo::base::flash;
using ant::IRawValue;
using flash::tNanoSeconds;
using vexo_util::cFilename;
using vexo_util::cFilenameList;

// Checks how a typed value behaves through its interface, largely by running tables of cases
// against freshly made objects. MakeValue builds a value from a type label and an optional text,
// and TypeOf, TextOf and RawOf read it back, so a table row can name its type as a string. Set
// asks the source for its type name first, then for its raw bytes, and after that turns to the
// text or to a conversion where one is needed. cSourceValue plays a source with scripted answers
// and counts the calls it gets. The tests of refused values look at the result code and also at
// the target, which has to keep its old value.
typedef ant::vexo_memory_buffer<const tVoid, tVoid> tRawView;

// Code that holds just an IRawValue pointer cannot delete the object, because this delete does not
// compile. Ownership therefore runs through IPropertyValue, whose virtual destructor the next line
// requires.
static_assert(!std::is_destructible<IRawValue>::value, "not destroyed through IRawValue");
static_assert(std::has_virtual_destructor<IPropertyValue>::value, "deleted through the interface");
static_assert(std::is_base_of<IRawValue, IPropertyValue>::value, "a property value is a raw value");
static_assert(std::is_base_of<IPropertyValue, property_value<tInt32>>::value, "implements it");

// Compiled callers reach a virtual method by its position in the table, so inserting, removing or
// reordering virtual methods breaks code that was built against the old order. SlotOf turns a
// member pointer into that position.
TEST(PropertyValueTest, InterfaceSlotOrder)
{
    // Slots 0 and 1 are the two destructor entries.
    EXPECT_EQ(SlotOf(&IRawValue::FromRaw), 2u);
    EXPECT_EQ(SlotOf(&IRawValue::ToRaw), 3u);
    // The inherited methods have to keep the slots they have in IRawValue, so that one object
    // answers alike through both interfaces.
    EXPECT_EQ(SlotOf(&IPropertyValue::FromRaw), 2u);
    EXPECT_EQ(SlotOf(&IPropertyValue::ToRaw), 3u);
    // The methods that IPropertyValue adds come after the inherited ones, which is why they start
    // at 4.
    EXPECT_EQ(SlotOf(&IPropertyValue::GetType), 4u);
    EXPECT_EQ(SlotOf(&IPropertyValue::Set), 5u);
    EXPECT_EQ(SlotOf(&IPropertyValue::FromString), 6u);
    EXPECT_EQ(SlotOf(&IPropertyValue::ToString), 7u);
}

TEST(PropertyValueTest, TypeNamesAndInitialValues)
{
    struct tCase
    {
        // The label selects the C++ type for MakeValue, while the type name is what the value
        // reports about itself. The two differ for std::string, which reports "cString" and so
        // counts as the same type as cString in Set.
        const char* strLabel;
        const char* strTypeName;
        const char* strInitialText;
        // Size of the raw form in bytes. An empty string still has 1, its terminating zero. Lists
        // and the two marker types have 0, which means that they offer no raw form.
        std::size_t nRawSize;
    };
    const tCase aCases[] = {
        {"tBool", "tBool", "false", 1},
        {"tInt8", "tInt8", "0", 1},
        {"tUInt8", "tUInt8", "0", 1},
        {"tInt16", "tInt16", "0", 2},
        {"tUInt16", "tUInt16", "0", 2},
        {"tInt32", "tInt32", "0", 4},
        {"tUInt32", "tUInt32", "0", 4},
        {"tInt64", "tInt64", "0", 8},
        {"tUInt64", "tUInt64", "0", 8},
        {"tFloat32", "tFloat32", "0.000000", 4},
        {"tFloat64", "tFloat64", "0.000000", 8},
        {"cString", "cString", "", 1},
        {"std::string", "cString", "", 1},
        {"cFilename", "cFilename", "", 1},
        {"cFilepath", "cFilepath", "", 1},
        {"cFilenameList", "cFilenameList", "", 0},
        {"cFilepathList", "cFilepathList", "", 0},
        {"tNanoSeconds", "tNanoSeconds", "0", 8},
        {"tree_node_property", "tree_node_property", "", 0},
        {"attached_config", "attached_config", "", 0},
    };
    // A label added to AllLabels fails here until it gets a row of its own.
    ASSERT_EQ(std::size(aCases), AllLabels().size());
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        const std::unique_ptr<IPropertyValue> pValue = MakeValue(oCase.strLabel);
        EXPECT_EQ(TypeOf(*pValue), oCase.strTypeName);
        EXPECT_EQ(TextOf(*pValue), oCase.strInitialText);
        const std::vector<std::uint8_t> oRaw = RawOf(*pValue);
        EXPECT_EQ(oRaw.size(), oCase.nRawSize);
        // One check fits all rows: false, the integer and floating-point zeros and a lone string
        // terminator consist of zero bytes, and a size of 0 compares with an empty vector.
        EXPECT_EQ(oRaw, std::vector<std::uint8_t>(oCase.nRawSize, 0));
    }
}

TEST(PropertyValueTest, HoldsAndReplacesItsValue)
{
    property_value<tInt32> oNumber(7);
    EXPECT_EQ(oNumber.GetValue(), 7);
    // Assigning a plain T must return the property value itself, so the addresses are compared and
    // not the contents.
    EXPECT_EQ(&(oNumber = 9), &oNumber);
    EXPECT_EQ(oNumber.GetValue(), 9);
    EXPECT_EQ(TextOf(oNumber), "9");

    property_value<cFilenameList> oList(cFilenameList{cFilename("a"), cFilename("b")});
    EXPECT_EQ(oList.GetValue().size(), 2u);
    // Assigning an empty list replaces the two entries; nothing is appended or merged.
    oList = cFilenameList();
    EXPECT_TRUE(oList.GetValue().empty());

    const property_value<tNanoSeconds> oTime(tNanoSeconds(-3));
    EXPECT_EQ(oTime.GetValue().nCount, -3);
    const property_value<tNanoSeconds> oCopy(oTime);
    EXPECT_EQ(oCopy.GetValue().nCount, -3);
}

// Result code and remaining text of the target belong together, because a call to Set is judged by
// both: what it reported and what it left behind.
struct tOutcome
{
    tInt32 nCode;
    std::string strText;
};

/// A default value of the labelled type takes over @p oSource.
tOutcome SetInto(const std::string& strTarget, const IPropertyValue& oSource)
{
    // The target is new for each call, so no case sees the value that an earlier one left.
    const std::unique_ptr<IPropertyValue> pTarget = MakeValue(strTarget);
    const tResult oResult = pTarget->Set(oSource);
    // The text is read after Set has returned. On failure it therefore shows whether the initial
    // value survived.
    return tOutcome{oResult.GetErrorCode().value, TextOf(*pTarget)};
}

struct tMatrixRow
{
    const char* strSource;
    const char* strSourceText;
    // Expected texts, one per target in the order of AllLabels. Integers wrap to the width of the
    // target: tInt8 -5 becomes 251 in tUInt8 (256 - 5) and 65531 in tUInt16 (65536 - 5). The
    // tInt64 row uses 4294967303, which is 2^32 + 7, so integer targets of 32 bits or less show 7,
    // while the tFloat32 cell shows 4294967296, the nearest value that 24 significant bits can
    // hold.
    std::vector<const char*> lstCells;
};

// What Set gives for every pair: a source of the own type name copies its
// raw bytes (its text where it has no raw form), a "cString" source is
// parsed, every other pair is the policy's conversion. "-" is
// ERR_NOT_SUPPORTED with the target at its initial value.
const std::vector<tMatrixRow>& SetMatrix()
{
    // clang-format off
    static const std::vector<tMatrixRow> s_lstRows = {
        //  tBool    tInt8  tUInt8 tInt16 tUInt16  tInt32 tUInt32 tInt64 tUInt64 tFloat32 tFloat64 cString std::string cFilename cFilepath cFilenameList cFilepathList tNanoSeconds tree_node attached
        {"tBool", "true",
         {"true", "1", "1", "1", "1", "1", "1", "1", "1", "1.000000", "1.000000", "true", "true", "-", "-", "-", "-", "1", "", ""}},
        {"tInt8", "-5",
         {"true", "-5", "251", "-5", "65531", "-5", "4294967291", "-5", "18446744073709551611", "-5.000000", "-5.000000", "-", "-", "-", "-", "-", "-", "-5", "", ""}},
        {"tUInt8", "200",
         {"true", "-56", "200", "200", "200", "200", "200", "200", "200", "200.000000", "200.000000", "-", "-", "-", "-", "-", "-", "200", "", ""}},
        {"tInt16", "-1",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "-1.000000", "-1.000000", "-", "-", "-", "-", "-", "-", "-1", "", ""}},
        {"tUInt16", "65535",
         {"true", "-1", "255", "-1", "65535", "65535", "65535", "65535", "65535", "65535.000000", "65535.000000", "-", "-", "-", "-", "-", "-", "65535", "", ""}},
        {"tInt32", "-1",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "-1.000000", "-1.000000", "-1", "-1", "-", "-", "-", "-", "-1", "", ""}},
        {"tUInt32", "4294967295",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "4294967295", "4294967295", "4294967296.000000", "4294967295.000000", "4294967295", "4294967295", "-", "-", "-", "-", "4294967295", "", ""}},
        {"tInt64", "4294967303",
         {"true", "7", "7", "7", "7", "7", "7", "4294967303", "4294967303", "4294967296.000000", "4294967303.000000", "4294967303", "4294967303", "-", "-", "-", "-", "4294967303", "", ""}},
        {"tUInt64", "18446744073709551615",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "18446744073709551616.000000", "18446744073709551616.000000", "18446744073709551615", "18446744073709551615", "-", "-", "-", "-", "-1", "", ""}},
        {"tFloat32", "-2.5",
         {"true", "-2", "0", "-2", "0", "-2", "0", "-2", "0", "-2.500000", "-2.500000", "-2.500000", "-2.500000", "-", "-", "-", "-", "-2", "", ""}},
        {"tFloat64", "300.7",
         {"true", "44", "44", "300", "300", "300", "300", "300", "300", "300.700012", "300.700000", "300.700000", "300.700000", "-", "-", "-", "-", "300", "", ""}},
        {"cString", "12",
         {"true", "12", "12", "12", "12", "12", "12", "12", "12", "12.000000", "12.000000", "12", "12", "12", "12", "12", "12", "12", "", ""}},
        {"std::string", "7",
         {"true", "7", "7", "7", "7", "7", "7", "7", "7", "7.000000", "7.000000", "7", "7", "7", "7", "7", "7", "7", "", ""}},
        {"cFilename", "a.txt,b.txt",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "a.txt,b.txt", "-", "a.txt;b.txt", "a.txt;b.txt", "-", "", ""}},
        {"cFilepath", "dir",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "dir", "dir", "dir", "-", "", ""}},
        {"cFilenameList", "a;b",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "a;b", "a;b", "-", "", ""}},
        {"cFilepathList", "p,q",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "p;q", "p;q", "-", "", ""}},
        {"tNanoSeconds", "5",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "5", "", ""}},
        {"tree_node_property", "",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "", ""}},
        {"attached_config", "",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "", ""}},
    };
    // clang-format on
    return s_lstRows;
}

// Floating-point sources lose their fraction before they are narrowed: 300.7 gives 300 in tInt16
// but 44 in tInt8, which is 300 - 256. The negative -2.5 gives -2 in the signed targets and 0 in
// the unsigned ones, unlike negative integers, which wrap.
TEST(PropertyValueTest, SetMatrixCoversEverySourceAndTarget)
{
    ASSERT_EQ(SetMatrix().size(), AllLabels().size());
    for (const tMatrixRow& oRow : SetMatrix())
    {
        // The cells are found by position, so a row that is too short would be read past its end.
        // The assertion stops the test before that happens.
        ASSERT_EQ(oRow.lstCells.size(), AllLabels().size()) << oRow.strSource;
        // One source serves the whole row. Set takes it as const, so the columns do not influence
        // each other.
        const std::unique_ptr<IPropertyValue> pSource =
            MakeValue(oRow.strSource, oRow.strSourceText);
        for (std::size_t nColumn = 0; nColumn < AllLabels().size(); ++nColumn)
        {
            // The column decides the target by its index alone. Reordering AllLabels without
            // reordering the cells in each row would compare them with the wrong types.
            const std::string& strTarget = AllLabels()[nColumn];
            SCOPED_TRACE(std::string(oRow.strSource) + " -> " + strTarget);
            const tOutcome oOutcome = SetInto(strTarget, *pSource);
            const std::string strCell = oRow.lstCells[nColumn];
            if (strCell == "-")
            {
                EXPECT_EQ(oOutcome.nCode, ERR_NOT_SUPPORTED.error_code);
                // A refused target is compared with another fresh value of its type, since the
                // initial text differs by type, such as "0" for tInt32 and "false" for tBool.
                EXPECT_EQ(oOutcome.strText, TextOf(*MakeValue(strTarget)));
            }
            else
            {
                // An empty cell also lands here: it stands for success with an empty text, as the
                // marker targets give for each source, and is not the same as "-".
                EXPECT_EQ(oOutcome.nCode, 0);
                EXPECT_EQ(oOutcome.strText, strCell);
            }
        }
    }
}

// Which of the source's answers Set asks for on each path.
TEST(PropertyValueTest, SetTakesRawBytesOfTheOwnTypeAndTextOtherwise)
{
    struct tCase
    {
        // The target is given by its label, but the source by the type name it reports. That name
        // need not belong to a real type, as "anything" and "unknown" show.
        const char* strTarget;
        const char* strSourceType;
        // Bytes the source hands out as its raw form. An empty vector means that it has none,
        // which sends a source of the target's own type to the text path.
        std::vector<std::uint8_t> oRaw;
        // Where both forms could be used, the text mostly differs from the bytes, so the result
        // tells which one was taken: bytes of 7 with the text "99" must end as "7".
        const char* strSourceText;
        tInt32 nCode;
        const char* strExpected;
        // Expected calls on the source. An own type with raw bytes needs one ToRaw and no
        // ToString, and the text path needs one of each. A conversion needs two ToRaw, while a
        // marker target that is given a foreign type stops after the first.
        int nToStringCalls;
        int nToRawCalls;
    };
    // The raw form is asked for once by Set, and once more by a conversion.
    const tCase aCases[] = {
        // Own type with a raw form: bytes only, no text.
        {"tInt32", "tInt32", BytesOf(tInt32(7)), "99", 0, "7", 0, 1},
        {"tNanoSeconds", "tNanoSeconds", BytesOf(tInt64(8)), "99", 0, "8", 0, 1},
        {"cString", "cString", {'a', 0}, "zz", 0, "a", 0, 1},
        {"cString", "cString", {0}, "zz", 0, "", 0, 1},
        {"cFilename", "cFilename", {'f', 0}, "zz", 0, "f", 0, 1},
        // Own type without raw bytes: the text.
        {"cFilenameList", "cFilenameList", {}, "a;b", 0, "a;b", 1, 1},
        {"cString", "cString", {}, "zz", 0, "zz", 1, 1},
        {"tInt32", "tInt32", {}, "12", 0, "12", 1, 1},
        // "cString" sources: the text.
        {"tInt32", "cString", {'9', 0}, "12", 0, "12", 1, 1},
        {"tBool", "cString", {}, "yes", 0, "true", 1, 1},
        // Every other pair: the policy, which forms no text here.
        {"cString", "tInt8", {5}, "5", ERR_NOT_SUPPORTED.error_code, "", 0, 2},
        {"tInt64", "tNanoSeconds", BytesOf(tInt64(8)), "8", ERR_NOT_SUPPORTED.error_code, "0", 0,
         2},
        {"tNanoSeconds", "tInt64", BytesOf(tInt64(8)), "99", 0, "8", 0, 2},
        {"tree_node_property", "tInt32", BytesOf(tInt32(7)), "7", 0, "", 0, 1},
        {"attached_config", "anything", {}, "x", 0, "", 0, 1},
        {"tree_node_property", "tree_node_property", {}, "", 0, "", 1, 1},
        {"tInt32", "unknown", BytesOf(tInt32(7)), "7", ERR_NOT_SUPPORTED.error_code, "0", 0, 2},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strSourceType) + " -> " + oCase.strTarget);
        const cSourceValue oSource(oCase.strSourceType, oCase.oRaw, oCase.strSourceText);
        // SetInto reads the text of the target and not that of the source, so the counters checked
        // below hold just the calls made by Set.
        const tOutcome oOutcome = SetInto(oCase.strTarget, oSource);
        EXPECT_EQ(oOutcome.nCode, oCase.nCode);
        EXPECT_EQ(oOutcome.strText, oCase.strExpected);
        EXPECT_EQ(oSource.m_nToRawCalls, oCase.nToRawCalls);
        EXPECT_EQ(oSource.m_nToStringCalls, oCase.nToStringCalls);
    }
}

// Lists have no raw form and travel as joined text, and both ';' and ',' separate entries when it
// is read. Copying is therefore not exact for names that contain them: "a;b", "c,d" and "e" go in
// as three entries and come out as five.
TEST(PropertyValueTest, ListsCopiedThroughTheirTextSplitAgain)
{
    const property_value<cFilenameList> oSource(
        cFilenameList{cFilename("a;b"), cFilename("c,d"), cFilename("e")});
    property_value<cFilenameList> oTarget;
    EXPECT_EQ(oTarget.Set(oSource), ERR_NOERROR);
    EXPECT_EQ(oTarget.GetValue().size(), 5u);
    EXPECT_EQ(TextOf(oTarget), "a;b;c;d;e");
}

// Source and target are one object here. A Set that cleared its value before it had read the
// source would end up empty, so the raw path and the text path are both tried.
TEST(PropertyValueTest, SetFromItselfKeepsTheValue)
{
    property_value<vexo_util::cString> oText("abc");
    EXPECT_EQ(oText.Set(oText), ERR_NOERROR);
    EXPECT_EQ(TextOf(oText), "abc");

    // A list goes through its text, so this covers the other path than the string above.
    property_value<cFilenameList> oList(cFilenameList{cFilename("a"), cFilename("b")});
    EXPECT_EQ(oList.Set(oList), ERR_NOERROR);
    EXPECT_EQ(TextOf(oList), "a;b");

    // The number is taken over as bytes, without rounding through a decimal text, so comparing for
    // exact equality is right.
    property_value<tFloat64> oNumber(0.1);
    EXPECT_EQ(oNumber.Set(oNumber), ERR_NOERROR);
    EXPECT_EQ(oNumber.GetValue(), 0.1);
}

TEST(PropertyValueTest, FailingSourcesLeaveTheValueUnchanged)
{
    struct tCase
    {
        const char* strName;
        const char* strTarget;
        const char* strSourceType;
        std::vector<std::uint8_t> oRaw;
        // How the source behaves when it is asked for its type name, its raw form and its text, in
        // this order. One query at a time is made to fail or throw, which shows how each is
        // reported.
        cSourceValue::tBehaviour eType;
        cSourceValue::tBehaviour eRaw;
        cSourceValue::tBehaviour eText;
        tInt32 nCode;
        // A null pointer leaves the description unchecked, while an empty string demands an empty
        // description.
        const char* strDescription;
    };
    const auto A = cSourceValue::Answer;
    const auto F = cSourceValue::Fail;
    const auto T = cSourceValue::Throw;
    // The expected descriptions are formed by the same helper from an equal exception. They are
    // kept in named strings because the table below stores just their c_str() pointers, which must
    // stay valid until the loop ends.
    const std::string strRawThrown =
        vexo::dava::kiwi::nested_exceptions_to_string(std::runtime_error("raw query"));
    const std::string strTextThrown =
        vexo::dava::kiwi::nested_exceptions_to_string(std::runtime_error("text query"));
    const std::string strTypeThrown =
        vexo::dava::kiwi::nested_exceptions_to_string(std::runtime_error("type query"));
    // A failing raw query ends Set even where the bytes are not needed, as for a "cString" source
    // or a marker target. A wrong width gives two codes: ERR_MEMORY if source and target share the
    // type, as with 2 bytes for a tInt32, and ERR_INVALID_ARG if a conversion is due, as with 1
    // byte for a tInt16.
    const std::vector<tCase> lstCases = {
        {"type name fails", "tInt32", "tInt32", BytesOf(tInt32(1)), F, A, A,
         ERR_INVALID_TYPE.error_code, ""},
        {"type name throws", "tInt32", "tInt32", BytesOf(tInt32(1)), T, A, A, ERR_FAILED.error_code,
         strTypeThrown.c_str()},
        {"raw fails on the raw path", "tInt32", "tInt32", BytesOf(tInt32(1)), A, F, A,
         ERR_NOT_SUPPORTED.error_code, nullptr},
        {"raw fails on the text path",
         "cFilenameList",
         "cString",
         {},
         A,
         F,
         A,
         ERR_NOT_SUPPORTED.error_code,
         nullptr},
        {"raw fails for a marker",
         "tree_node_property",
         "tInt32",
         {},
         A,
         F,
         A,
         ERR_NOT_SUPPORTED.error_code,
         nullptr},
        {"raw throws", "tInt32", "tInt32", BytesOf(tInt32(1)), A, T, A, ERR_FAILED.error_code,
         strRawThrown.c_str()},
        {"text fails", "tInt32", "cString", {}, A, A, F, ERR_NOACCESS.error_code, nullptr},
        {"text throws",
         "cString",
         "cString",
         {},
         A,
         A,
         T,
         ERR_FAILED.error_code,
         strTextThrown.c_str()},
        {"text throws in the policy",
         "tInt32",
         "cString",
         {},
         A,
         A,
         T,
         ERR_FAILED.error_code,
         strTextThrown.c_str()},
        {"own type, wrong width",
         "tInt32",
         "tInt32",
         {1, 2},
         A,
         A,
         A,
         ERR_MEMORY.error_code,
         nullptr},
        {"own type, wrong width (ns)", "tNanoSeconds", "tNanoSeconds", BytesOf(tInt32(1)), A, A, A,
         ERR_MEMORY.error_code, nullptr},
        {"numeric source, wrong width",
         "tInt32",
         "tInt16",
         {1},
         A,
         A,
         A,
         ERR_INVALID_ARG.error_code,
         nullptr},
    };
    for (const tCase& oCase : lstCases)
    {
        SCOPED_TRACE(oCase.strName);
        // The source says "5" and the target starts from "3", so a text taken by mistake would
        // show in the final comparison.
        cSourceValue oSource(oCase.strSourceType, oCase.oRaw, "5");
        oSource.m_eType = oCase.eType;
        oSource.m_eRaw = oCase.eRaw;
        oSource.m_eText = oCase.eText;
        const std::unique_ptr<IPropertyValue> pTarget = MakeValue(oCase.strTarget, "3");
        // The text is read back instead of assuming "3", because a marker keeps no text and shows
        // an empty one.
        const std::string strBefore = TextOf(*pTarget);
        const tResult oResult = pTarget->Set(oSource);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nCode);
        if (oCase.strDescription != nullptr)
        {
            EXPECT_EQ(std::string(oResult.GetDescription()), oCase.strDescription);
        }
        // A failed type query returns its bare code without a place. The other failures carry the
        // name of the function that passed them on.
        if (oCase.nCode != ERR_INVALID_TYPE.error_code)
        {
            EXPECT_STREQ(oResult.GetFunction(), "Set");
        }
        EXPECT_EQ(TextOf(*pTarget), strBefore);
    }
}

TEST(PropertyValueTest, ExactTextsOfSetFailures)
{
    // A source without a type name: the bare code.
    cSourceValue oNoType("tInt32", BytesOf(tInt32(1)), "");
    // The behaviour is switched before Set runs; the constructor has already given the source a
    // valid type name and bytes that would otherwise be accepted.
    oNoType.m_eType = cSourceValue::Fail;
    property_value<tInt32> oValue(3);
    tResult oResult = oValue.Set(oNoType);
    EXPECT_EQ(oResult, ERR_INVALID_TYPE);
    EXPECT_STREQ(oResult.GetDescription(), "");
    EXPECT_EQ(oResult.GetLine(), -1);
    // Without a type name no path can be chosen, so Set must return before it asks for the raw
    // form.
    EXPECT_EQ(oNoType.m_nToRawCalls, 0);

    // An unconvertible pair: the policy's bare code with the place of Set.
    const property_value<tInt8> oSmall(5);
    property_value<vexo_util::cString> oText("old");
    oResult = oText.Set(oSmall);
    EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    // The description is the printed form of the inner result, which had no place of its own:
    // empty file, line -1 and empty function. The place of Set is found in the outer result, which
    // the next two checks read.
    EXPECT_EQ(std::string(oResult.GetDescription()), " [File: ] [Line: -1] [Func: ]\n");
    EXPECT_STREQ(oResult.GetFunction(), "Set");
    // Just the end of the path is looked for, since the directory in front of it depends on the
    // build.
    EXPECT_NE(std::string(oResult.GetFile()).find("property_value.h"), std::string::npos);
    EXPECT_EQ(TextOf(oText), "old");

    // A source whose block is shorter than its type states is not read.
    const cSourceValue oShort("tInt64", {1, 2, 3, 4}, "");
    // tInt64 needs 8 bytes and the source has 4, so the conversion has to stop at the size check
    // and not read beyond the block.
    oResult = oText.Set(oShort);
    EXPECT_EQ(oResult, ERR_INVALID_ARG);
    EXPECT_STREQ(oResult.GetFunction(), "Set");
    EXPECT_EQ(TextOf(oText), "old");

    const property_value<vexo_util::cString> oWord("abc");
    oResult = oValue.Set(oWord);
    EXPECT_EQ(oResult, ERR_FAILED);
    // The description carries the exception's what(). The bare name "stoll" is the wording of
    // libstdc++; a standard library that words it differently would fail this check.
    EXPECT_EQ(std::string(oResult.GetDescription()),
              vexo::dava::kiwi::nested_exceptions_to_string(std::invalid_argument("stoll")));
    EXPECT_STREQ(oResult.GetFunction(), "Set");
    EXPECT_EQ(oValue.GetValue(), 3);
}

// Through the interface, parse failures come back as results; the policies
// themselves pass the parser's exception on.
TEST(PropertyValueTest, FromStringThroughTheInterfaceReturnsParseFailures)
{
    struct tCase
    {
        const char* strLabel;
        const char* strText;
        // Name of the parser whose exception is expected: stoll for the signed types and
        // tNanoSeconds, stoull for the unsigned ones.
        const char* strWhat;
    };
    const tCase aCases[] = {
        {"tInt8", "abc", "stoll"},       {"tInt16", " ", "stoll"},
        {"tInt32", "-", "stoll"},        {"tInt64", "99999999999999999999", "stoll"},
        {"tUInt8", "abc", "stoull"},     {"tUInt16", "x1", "stoull"},
        {"tUInt32", "-", "stoull"},      {"tUInt64", "99999999999999999999", "stoull"},
        {"tNanoSeconds", "ns", "stoll"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strLabel) + " from \"" + oCase.strText + "\"");
        const std::unique_ptr<IPropertyValue> pValue = MakeValue(oCase.strLabel, "5");
        tResult oResult;
        // The result is declared outside the macro because the checks that follow still need it.
        EXPECT_NO_THROW(oResult = pValue->FromString(vexo_string<const tChar>(oCase.strText)));
        EXPECT_EQ(oResult, ERR_FAILED);
        const std::string strExpected =
            std::string(oCase.strWhat) == "stoll"
                ? vexo::dava::kiwi::nested_exceptions_to_string(std::invalid_argument("stoll"))
                : vexo::dava::kiwi::nested_exceptions_to_string(std::invalid_argument("stoull"));
        // The twenty nines exceed even the largest 64-bit unsigned value, 18446744073709551615, so
        // both parsers report out_of_range. The other texts hold no number at all and give
        // invalid_argument.
        if (std::string(oCase.strText) == "99999999999999999999")
        {
            EXPECT_EQ(
                std::string(oResult.GetDescription()),
                vexo::dava::kiwi::nested_exceptions_to_string(std::out_of_range(oCase.strWhat)));
        }
        else
        {
            EXPECT_EQ(std::string(oResult.GetDescription()), strExpected);
        }
        EXPECT_STREQ(oResult.GetFunction(), "FromString");
        // The value set beforehand survives a failed parse.
        EXPECT_EQ(TextOf(*pValue), "5");
    }
}

// Texts without a number that bool, floating-point, marker and list values
// read without failing.
TEST(PropertyValueTest, FromStringOfTextsWithoutANumberSucceeds)
{
    struct tCase
    {
        const char* strLabel;
        const char* strText;
        const char* strExpected;
    };
    // Reading stops at the first character that is not part of the number, so "12abc" gives 12. An
    // empty text gives 0 for tInt32, although a single blank is an error for tInt16 in the test
    // above. A list text made of separators alone yields no entries.
    const tCase aCases[] = {
        {"tFloat64", "abc", "0.000000"},
        {"tFloat32", "", "0.000000"},
        {"tBool", "abc", "false"},
        {"tInt32", "12abc", "12"},
        {"tInt32", "", "0"},
        {"tree_node_property", "abc", ""},
        {"attached_config", "abc", ""},
        {"cFilenameList", ";;", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strLabel) + " from \"" + oCase.strText + "\"");
        // Starting from "1" shows that the text was really applied: an empty text has to reset a
        // tInt32 to 0 and not leave the 1.
        const std::unique_ptr<IPropertyValue> pValue = MakeValue(oCase.strLabel, "1");
        EXPECT_EQ(pValue->FromString(vexo_string<const tChar>(oCase.strText)), ERR_NOERROR);
        EXPECT_EQ(TextOf(*pValue), oCase.strExpected);
    }
}

TEST(PropertyValueTest, RefusingCallerObjectsArePassedOn)
{
    const property_value<tInt32> oValue(5);

    // The text is annotated with the place of ToString.
    tResult oResult = oValue.ToString(vexo_string<const tChar>("fixed"));
    // A string over const characters cannot take the text and refuses with ERR_ACCESS_DENIED. The
    // caller must get that code and not a success with nothing written.
    EXPECT_EQ(oResult, ERR_ACCESS_DENIED);
    EXPECT_STREQ(oResult.GetFunction(), "ToString");

    // Type name and raw form pass the callee's result on as it is.
    oResult = oValue.GetType(vexo_string<const tChar>("fixed"));
    EXPECT_EQ(oResult, ERR_ACCESS_DENIED);
    EXPECT_STREQ(oResult.GetDescription(), "");
    oResult = oValue.ToRaw(tRawView(nullptr, 0));
    EXPECT_EQ(oResult, ERR_NOACCESS);
    EXPECT_STREQ(oResult.GetDescription(), "");

    // Values without a raw form never write, so a read-only block is fine.
    const property_value<cFilenameList> oList;
    EXPECT_EQ(oList.ToRaw(tRawView(nullptr, 0)), ERR_NOERROR);
}

// Both types report "cString", so Set copies the raw bytes in either direction: 's', 't', 'd' and
// the terminating zero.
TEST(PropertyValueTest, StandardStringsAndCStringsExchangeTheirRawForm)
{
    const property_value<std::string> oStd(std::string("std"));
    property_value<vexo_util::cString> oText;
    EXPECT_EQ(oText.Set(oStd), ERR_NOERROR);
    EXPECT_EQ(TextOf(oText), "std");

    property_value<std::string> oBack;
    EXPECT_EQ(oBack.Set(oText), ERR_NOERROR);
    EXPECT_EQ(oBack.GetValue(), "std");
    // The terminator belongs to the raw form and not to the string. Had it been taken over as a
    // character, the size would be 4.
    EXPECT_EQ(oBack.GetValue().size(), 3u);
}

} // namespace
