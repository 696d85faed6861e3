// Header, units, data types and enumerations.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Checks the parts of a DDL description one at a time: header, ext declarations, units, reference
// units, data types and enums. Tests build the objects directly, change them through Create,
// setters, additions or removals, and read the outcome back through getters. Pointers are compared
// by identity to tell entries that a list copies or owns from references that are merely borrowed,
// and KeysOf or NamesOf turns a list into strings so that order and duplicates show. Refused calls
// are pinned by the number Code yields, mostly together with the state they leave behind. Borrowed
// objects are declared before their users and so outlive them.
std::vector<std::string> KeysOf(const cDDLHeader& oHeader)
{
    return NamesOf(oHeader.GetExtDeclarations());
}

// The layouts read as dates here are yyyymmdd, dd-mm-yyyy, yyyy-mm-dd and dd.mm.yyyy. Text that
// fits none of them yields 1900-01-01 rather than an error, so a caller cannot tell a failed parse
// from that date.
TEST(DDLHeaderTest, DateFromString)
{
    struct tCase
    {
        const char* strText;
        int nYear;
        int nMonth;
        int nDay;
    };
    // The layout is checked but the calendar range is not: "99999999" splits into year 9999, month
    // 99 and day 99. A one-digit month, a leading space or a single trailing character is enough
    // to get the fallback date.
    const tCase aCases[] = {
        {"20200315", 2020, 3, 15},   {"15-03-2020", 2020, 3, 15}, {"2020-03-15", 2020, 3, 15},
        {"15.03.2020", 2020, 3, 15}, {"2020/03/15", 1900, 1, 1},  {"", 1900, 1, 1},
        {"99999999", 9999, 99, 99},  {"2020-3-15", 1900, 1, 1},   {" 20200315", 1900, 1, 1},
        {"15.03.2020x", 1900, 1, 1},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        const tDate sDate = cDDLHeader::DateFromString(oCase.strText);
        EXPECT_EQ(sDate.ui16Year, oCase.nYear);
        EXPECT_EQ(sDate.ui16Month, oCase.nMonth);
        EXPECT_EQ(sDate.ui16Day, oCase.nDay);
    }
}

TEST(DDLHeaderTest, ExtDeclarationPositions)
{
    struct tCase
    {
        int nPos;
        std::vector<std::string> vecKeys;
    };
    // With two declarations present, position 2 equals the size and appends; -1 and 99 lie outside
    // the list and append as well. Positions 0 and 1 insert before the entry now at that index, so
    // 1 gives a, new, b.
    const tCase aCases[] = {
        {-1, {"a", "b", "new"}}, {99, {"a", "b", "new"}}, {2, {"a", "b", "new"}},
        {0, {"new", "a", "b"}},  {1, {"a", "new", "b"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nPos);
        // The header is built anew for each row because the insertion changes its list. It takes
        // ownership of the declarations, which is why they are created with new and not deleted
        // here.
        cDDLHeader oHeader(4.0, "", MakeDate(2000, 1, 1), MakeDate(2000, 1, 1), "",
                           {new cDDLExtDeclaration("a", "1"), new cDDLExtDeclaration("b", "2")});
        oHeader.AddExtDeclaration(new cDDLExtDeclaration("new", "3"), oCase.nPos);
        // A null declaration is ignored: the list still has three keys, even though 0 is a valid
        // position.
        oHeader.AddExtDeclaration(nullptr, 0);
        EXPECT_EQ(KeysOf(oHeader), oCase.vecKeys);
    }
}

// Removal goes by key, compares case and takes out one entry per call, even when the key occurs
// twice.
TEST(DDLHeaderTest, RemoveExtDeclarationTakesTheFirstOfTheKey)
{
    cDDLHeader oHeader(4.0, "", MakeDate(2000, 1, 1), MakeDate(2000, 1, 1), "",
                       {new cDDLExtDeclaration("a", "1"), new cDDLExtDeclaration("b", "2"),
                        new cDDLExtDeclaration("a", "3")});
    // The refused call must leave the list alone; the two keys expected after the next removal
    // only add up if all three are still present.
    EXPECT_EQ(Code(oHeader.RemoveExtDeclaration("A")), -20);
    ASSERT_TRUE(oHeader.RemoveExtDeclaration("a").IsOk());
    EXPECT_EQ(KeysOf(oHeader), (std::vector<std::string>{"b", "a"}));
    // The keys alone cannot show which "a" went. The value "3" belongs to the later one, so the
    // entry with value "1" was removed.
    EXPECT_STREQ(oHeader.GetExtDeclarations()[1]->GetValue().GetPtr(), "3");
}

TEST(DDLHeaderTest, CopyHoldsItsOwnExtDeclarations)
{
    // Held by pointer so that the original can be destroyed halfway through the test while the
    // copy lives on.
    std::unique_ptr<cDDLHeader> pOriginal(
        new cDDLHeader(3.0, "me", MakeDate(2001, 2, 3), MakeDate(2004, 5, 6), "text",
                       {new cDDLExtDeclaration("k", "v")}));
    std::unique_ptr<cDDLHeader> pCopy(new cDDLHeader(*pOriginal));
    ASSERT_EQ(pCopy->GetExtDeclarations().size(), 1u);
    // Equal pointers would mean that both headers own one declaration.
    EXPECT_NE(pCopy->GetExtDeclarations()[0], pOriginal->GetExtDeclarations()[0]);
    EXPECT_STREQ(pCopy->GetExtDeclarations()[0]->GetValue().GetPtr(), "v");
    EXPECT_TRUE(pCopy->IsInitialized());
    EXPECT_EQ(pCopy->GetLanguageVersion(), 3.0);
    EXPECT_STREQ(pCopy->GetAuthor().GetPtr(), "me");
    // The change date is the second of the two dates passed: its day is 6, while the first date
    // has day 3.
    EXPECT_EQ(pCopy->GetDateChange().ui16Day, 6);
    // Each header destroys its own declarations (ASan reports a second delete).
    pOriginal.reset();
    // Reads the key after the original is gone, so a copy sharing the declaration would touch
    // freed memory here.
    EXPECT_STREQ(pCopy->GetExtDeclarations()[0]->GetKey().GetPtr(), "k");
}

// The new list may contain pointers the header already owns. Such an entry must survive the
// replacement, so the setter cannot simply delete the old list before taking the new one.
TEST(DDLHeaderTest, SetExtDeclarationsKeepsWhatItIsGivenAgain)
{
    cDDLExtDeclaration* poKept = new cDDLExtDeclaration("kept", "1");
    cDDLHeader oHeader(4.0, "", MakeDate(2000, 1, 1), MakeDate(2000, 1, 1), "",
                       {poKept, new cDDLExtDeclaration("dropped", "2")});
    // Old list: kept, dropped. New list: kept, new. The same poKept object is in both, and its key
    // is read again right after the call.
    oHeader.SetExtDeclarations({poKept, new cDDLExtDeclaration("new", "3")});
    EXPECT_EQ(KeysOf(oHeader), (std::vector<std::string>{"kept", "new"}));
    // Create starts the header afresh: called without declarations, it empties the list instead of
    // keeping the earlier ones.
    ASSERT_TRUE(oHeader.Create(2.0, "a", MakeDate(1, 1, 1), MakeDate(1, 1, 1), "d").IsOk());
    EXPECT_TRUE(oHeader.GetExtDeclarations().empty());
    // The name is fixed and does not come from the arguments; the author passed just before was
    // "a".
    EXPECT_STREQ(oHeader.GetName().GetPtr(), "Header");
}

// Pairs each Create call with a check of the object afterwards. A null reference gives -4 and an
// empty key or name gives -5, both leaving the old values in place. The prefix is the exception:
// it accepts an empty name.
TEST(DDLObjectTest, CreateRefusesMissingValuesAndKeepsTheObject)
{
    cDDLBaseunit oMetre("Metre", "m", "length");
    cDDLPrefix oKilo("kilo", "k", 3);
    cDDLDataType oType("tInt8", 8);
    struct tCase
    {
        const char* strCall;
        std::function<tResult()> fnCreate;
        tInt32 nCode;
        // Run after fnCreate. For the refused calls it confirms the old values; in the prefix row
        // it confirms the new ones, since that call succeeds.
        std::function<tBool()> fnUnchanged;
    };
    cDDLExtDeclaration oExtDeclaration("key", "value");
    cDDLBaseunit oBaseunit("Second", "s", "time");
    cDDLUnit oUnit("speed", "1", "1", 0.5);
    cDDLRefUnit oRefUnit(&oMetre, 2, &oKilo);
    cDDLDataType oDataType("tOld", 16, &oMetre);
    cDDLEnum oEnum(&oType, "eOld", {{"A", "1"}}, &oMetre);
    cDDLPrefix oPrefix("old", "o", 1);
    // The lambdas capture by reference, so rows for the same object see what earlier rows did to
    // it. The second reference unit row, for example, still expects the kilo prefix from
    // construction, after the first row's call was refused.
    const tCase aCases[] = {
        {"ext declaration, empty key", [&] { return oExtDeclaration.Create("", "x"); }, -5,
         [&] { return oExtDeclaration.GetKey() == "key" && oExtDeclaration.GetValue() == "value"; }},
        {"base unit, empty name", [&] { return oBaseunit.Create("", "x", "y", 3); }, -5,
         [&] { return oBaseunit.GetName() == "Second" && oBaseunit.GetCreationLevel() == 1; }},
        {"unit, empty name", [&] { return oUnit.Create("", "2", "3", 1.0); }, -5,
         [&] { return oUnit.GetName() == "speed" && oUnit.GetOffset() == 0.5; }},
        {"reference unit, no unit", [&] { return oRefUnit.Create(nullptr, 1, &oKilo); }, -4,
         [&] { return oRefUnit.GetPower() == 2 && oRefUnit.GetUnitObject() == &oMetre; }},
        {"reference unit, no prefix", [&] { return oRefUnit.Create(&oMetre, 1, nullptr); }, -4,
         [&] { return oRefUnit.GetPrefixObject() == &oKilo; }},
        {"data type, no unit", [&] { return oDataType.Create("tNew", 8, nullptr); }, -4,
         [&] { return oDataType.GetName() == "tOld" && oDataType.GetNumBits() == 16; }},
        {"enum, no type", [&] { return oEnum.Create(nullptr, "eNew", {}, &oMetre); }, -4,
         [&] { return oEnum.GetName() == "eOld" && oEnum.GetValues().size() == 1; }},
        {"enum, no unit", [&] { return oEnum.Create(&oType, "eNew", {}, nullptr); }, -4,
         [&] { return oEnum.GetName() == "eOld"; }},
        {"prefix, empty name", [&] { return oPrefix.Create("", "p", 7, 2); }, 0,
         [&] { return oPrefix.GetName().IsEmpty() && oPrefix.GetPower() == 7 && oPrefix.IsInitialized(); }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strCall);
        // The call has to come before the state check, which would otherwise look at an object not
        // yet tried.
        EXPECT_EQ(Code(oCase.fnCreate()), oCase.nCode);
        EXPECT_TRUE(oCase.fnUnchanged());
    }
}

// An object made by its default constructor becomes usable through Create, which must set the same
// state as the full constructor.
TEST(DDLObjectTest, CreateFillsDefaultConstructedObjects)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLPrefix oKilo("kilo", "k", 3);
    cDDLDataType oType("tInt8", 8);
    cDDLDataType oDataType;
    // Set beforehand to show that Create resets the version: 3.0 goes in and 0.0 is read back
    // below.
    oDataType.SetDDLVersion(3.0);
    // After the alignment come the array size 4 and the creation level 2, then the array size
    // source and the min and max pairs, each a validity flag followed by its text.
    ASSERT_TRUE(oDataType.Create("t", 8, &oMetre, "d", cDDLAlignment::e2, 4, 2, "", true, "-1", true, "1").IsOk());
    EXPECT_TRUE(oDataType.IsInitialized());
    EXPECT_EQ(oDataType.GetDDLVersion(), 0.0);
    EXPECT_EQ(oDataType.GetUnitObject(), &oMetre);
    EXPECT_EQ(oDataType.GetCreationLevel(), 2);
    cDDLEnum oEnum;
    ASSERT_TRUE(oEnum.Create(&oType, "e", {{"A", "1"}}, &oMetre).IsOk());
    // No level was passed to Create, so the default of 1 applies.
    EXPECT_EQ(oEnum.GetCreationLevel(), 1);
    // GetType gives the name of the referenced data type, while GetTypeObject gives the pointer.
    EXPECT_STREQ(oEnum.GetType().GetPtr(), "tInt8");
    cDDLRefUnit oRefUnit;
    ASSERT_TRUE(oRefUnit.Create(&oMetre, -2, &oKilo).IsOk());
    EXPECT_TRUE(oRefUnit.IsInitialized());
    // The prefix is reported by its name "kilo", not by its symbol "k".
    EXPECT_STREQ(oRefUnit.GetPrefix().GetPtr(), "kilo");
    cDDLExtDeclaration oExtDeclaration;
    EXPECT_FALSE(oExtDeclaration.IsInitialized());
    ASSERT_TRUE(oExtDeclaration.Create("k", "").IsOk());
    EXPECT_TRUE(oExtDeclaration.IsInitialized());
}

// A reference unit counts as initialized only while it has both a unit and a prefix. Setting or
// clearing either one through its setter changes that state at once.
TEST(DDLRefUnitTest, NeedsUnitAndPrefix)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLPrefix oMilli("milli", "m", -3);
    cDDLRefUnit oRefUnit(&oMetre, 2, nullptr);
    EXPECT_FALSE(oRefUnit.IsInitialized());
    // The unit pointer is withheld while the prefix is missing, although the unit's name is
    // already readable. The pointer is not lost: it comes back once SetPrefixObject completes the
    // pair.
    EXPECT_EQ(oRefUnit.GetUnitObject(), nullptr);
    EXPECT_STREQ(oRefUnit.GetName().GetPtr(), "Metre");
    EXPECT_STREQ(oRefUnit.GetPrefix().GetPtr(), "");
    cRecordingVisitor oVisitor;
    // Visiting an incomplete reference unit is refused with -37, so a visitor is not handed one
    // without a prefix.
    EXPECT_EQ(Code(oRefUnit.Accept(&oVisitor)), -37);
    // Copying an incomplete reference unit does not carry its name over, whereas the complete one
    // copied below keeps unit and power.
    const cDDLRefUnit oUninitializedCopy(oRefUnit);
    EXPECT_STREQ(oUninitializedCopy.GetName().GetPtr(), "");

    oRefUnit.SetPrefixObject(&oMilli);
    EXPECT_TRUE(oRefUnit.IsInitialized());
    EXPECT_EQ(oRefUnit.GetUnitObject(), &oMetre);
    EXPECT_EQ(oRefUnit.GetPrefixObject(), &oMilli);
    EXPECT_STREQ(oRefUnit.GetPrefix().GetPtr(), "milli");
    const cDDLRefUnit oCopy(oRefUnit);
    EXPECT_EQ(oCopy.GetUnitObject(), &oMetre);
    EXPECT_EQ(oCopy.GetPower(), 2);
    // Clearing the unit clears the name too, so no stale "Metre" remains.
    oRefUnit.SetUnitObject(nullptr);
    EXPECT_FALSE(oRefUnit.IsInitialized());
    EXPECT_STREQ(oRefUnit.GetName().GetPtr(), "");
}

// A unit owns its reference units, and the ways of filling the list differ in who owns the
// argument: the constructor, CloneRefUnits and Create copy what they get, while AddRefUnit and
// RefRefUnits take over the object itself.
TEST(DDLUnitTest, ReferenceUnitsAreOwnedAndCloned)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLBaseunit oSecond("Second", "s", "");
    cDDLPrefix oNone("none", "", 0);
    cDDLRefUnit oMetreFactor(&oMetre, 1, &oNone);
    cDDLRefUnit oSecondFactor(&oSecond, -1, &oNone);

    // The factors are local variables, so the unit must clone them; taking them over would delete
    // objects on the stack.
    cDDLUnit oSpeed("speed", "1", "3.6", 0.0, {&oMetreFactor, &oSecondFactor});
    ASSERT_EQ(oSpeed.GetRefUnits().size(), 2u);
    EXPECT_NE(oSpeed.GetRefUnits()[0], &oMetreFactor);
    EXPECT_EQ(oSpeed.GetRefUnits()[1]->GetPower(), -1);

    cDDLUnit oCopy(oSpeed);
    EXPECT_NE(oCopy.GetRefUnits()[0], oSpeed.GetRefUnits()[0]);
    EXPECT_EQ(NamesOf(oCopy.GetRefUnits()), (std::vector<std::string>{"Metre", "Second"}));

    // A null reference unit is ignored, as a null ext declaration is.
    oSpeed.AddRefUnit(nullptr, 0);
    oSpeed.AddRefUnit(new cDDLRefUnit(&oSecond, 2, &oNone), 0);
    oSpeed.AddRefUnit(new cDDLRefUnit(&oMetre, 3, &oNone), -1);
    // From Metre, Second: the insertion at 0 puts a Second in front, then -1 appends a Metre.
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Second", "Metre", "Second", "Metre"}));
    // Two entries are called Metre; the first goes and the appended one stays at the end.
    ASSERT_TRUE(oSpeed.RemoveRefUnit("Metre").IsOk());
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Second", "Second", "Metre"}));
    EXPECT_EQ(Code(oSpeed.RemoveRefUnit("metre")), -20);

    oSpeed.CloneRefUnits({&oMetreFactor});
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Metre"}));
    // The argument is the unit's own list. Cloning has to finish before the old entries are
    // destroyed, or it would read freed objects.
    oSpeed.CloneRefUnits(oSpeed.GetRefUnits());
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Metre"}));
    // This entry is allocated here and handed over, so the unit must delete it later; a local
    // object would not do.
    oSpeed.RefRefUnits({new cDDLRefUnit(&oSecond, 1, &oNone)});
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Second"}));
    ASSERT_TRUE(oSpeed.Create("speed2", "2", "1", 1.5, {&oSecondFactor}, 3).IsOk());
    EXPECT_EQ(NamesOf(oSpeed.GetRefUnits()), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(oSpeed.GetCreationLevel(), 3);
}

TEST(DDLDataTypeTest, ArraySizeAndDynamic)
{
    cDDLDataType oType("t", 8, nullptr, "", cDDLAlignment::e1, 4);
    // The setter ignores 0 and keeps the previous size, here 4.
    oType.SetArraysize(0);
    EXPECT_EQ(oType.GetArraysize(), 4u);
    oType.SetArraysize(2);
    EXPECT_EQ(oType.GetArraysize(), 2u);

    struct tCase
    {
        tUInt32 nSize;
        const char* strSource;
        tBool bDynamic;
    };
    // Size 0 is dynamic whatever the source says. With another size the source decides: a decimal
    // number such as "8" or " 3 ", spaces included, is fixed, while a name such as "count" makes
    // it dynamic. "0x3" is not read as a number and so counts as a name.
    const tCase aCases[] = {
        {1, "count", true}, {1, "8", false}, {0, "8", true}, {0, "", true}, {3, "", false}, {3, " 3 ", false},
        {3, "0x3", true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.nSize << " '" << oCase.strSource << "'");
        const cDDLDataType oDataType("t", 8, nullptr, "", cDDLAlignment::e1, oCase.nSize, 1, oCase.strSource);
        EXPECT_EQ(oDataType.IsDynamic(), oCase.bDynamic);
        // Data types and elements must agree on the rule, so the same row is run through both.
        const cDDLElement oElement(nullptr, "e", 0, oCase.nSize, cDDLByteorder::e_le, cDDLAlignment::e1, nullptr,
                                   0, 0, "", "", oCase.strSource);
        EXPECT_EQ(oElement.IsDynamic(), oCase.bDynamic);
    }
}

TEST(DDLDataTypeTest, UnitAndCopies)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLDataType oType("t", 8, &oMetre, "text", cDDLAlignment::e4, 2, 3, "", true, "-1", false, "9");
    oType.SetDDLVersion(2.0);
    EXPECT_STREQ(oType.GetUnit().GetPtr(), "Metre");
    const cDDLDataType oCopy(oType);
    EXPECT_EQ(oCopy.GetUnitObject(), &oMetre);
    // A copy keeps the DDL version, unlike Create, which resets it.
    EXPECT_EQ(oCopy.GetDDLVersion(), 2.0);
    EXPECT_EQ(oCopy.GetCreationLevel(), 3);
    EXPECT_EQ(oCopy.GetAlignment(), cDDLAlignment::e4);
    EXPECT_TRUE(oCopy.IsMinValid());
    // The validity flags are separate from the texts: the maximum "9" is copied although its flag
    // is false.
    EXPECT_FALSE(oCopy.IsMaxValid());
    EXPECT_STREQ(oCopy.GetMaxValue().GetPtr(), "9");

    cDDLDataType oUninitialized;
    oUninitialized.SetUnit(&oMetre);
    // On a default-constructed type the unit's name can be read, but its pointer is withheld.
    EXPECT_EQ(oUninitialized.GetUnitObject(), nullptr);
    EXPECT_STREQ(oUninitialized.GetUnit().GetPtr(), "Metre");
    const cDDLDataType oUninitializedCopy(oUninitialized);
    // The copy reports itself initialized even though its source was only default-constructed; a
    // copied enum does not, see TypeUnitAndCopies.
    EXPECT_TRUE(oUninitializedCopy.IsInitialized());
    EXPECT_EQ(oUninitializedCopy.GetUnitObject(), nullptr);
    EXPECT_STREQ(cDDLDataType("t", 8).GetUnit().GetPtr(), "");
}

// Enum values are compared as text and not as numbers, so "1", "01" and "001" are three different
// values. Names compare case.
TEST(DDLEnumTest, ValuesByNameAndByText)
{
    cDDLDataType oType("tInt8", 8);
    cDDLEnum oEnum(&oType, "eColor", {{"RED", "1"}, {"GREEN", "01"}, {"BLUE", "1"}});
    cString strValue("untouched");
    EXPECT_EQ(Code(oEnum.GetValue("YELLOW", strValue)), -20);
    // A failed lookup leaves the output argument as it was, so callers must check the result and
    // not the string.
    EXPECT_STREQ(strValue.GetPtr(), "untouched");
    ASSERT_TRUE(oEnum.GetValue("GREEN", strValue).IsOk());
    EXPECT_STREQ(strValue.GetPtr(), "01");

    cString strName;
    // RED and BLUE both hold "1"; the entry declared first wins.
    ASSERT_TRUE(oEnum.GetNameForValue("1", strName).IsOk());
    EXPECT_STREQ(strName.GetPtr(), "RED");
    ASSERT_TRUE(oEnum.GetNameForValue("01", strName).IsOk());
    EXPECT_STREQ(strName.GetPtr(), "GREEN");
    EXPECT_EQ(Code(oEnum.GetNameForValue("001", strName)), -20);

    // SetValue changes existing entries only: an unknown name is refused and the list stays at
    // three.
    EXPECT_EQ(Code(oEnum.SetValue("YELLOW", "4")), -20);
    EXPECT_EQ(oEnum.GetValues().size(), 3u);
    ASSERT_TRUE(oEnum.SetValue("BLUE", "3").IsOk());
    EXPECT_STREQ(oEnum.GetValues()[2].second.GetPtr(), "3");
    EXPECT_EQ(Code(oEnum.RemoveElement("red")), -20);
    ASSERT_TRUE(oEnum.RemoveElement("RED").IsOk());
    EXPECT_STREQ(oEnum.GetValues()[0].first.GetPtr(), "GREEN");
    // tEnumName is a predicate over one name and value pair, built from the name to look for.
    EXPECT_TRUE(tEnumName("GREEN")(oEnum.GetValues()[0]));
    EXPECT_FALSE(tEnumName("green")(oEnum.GetValues()[0]));
}

// An enum without Create hands out its type pointer but withholds its unit pointer, giving just
// the unit's name. Its copy behaves the same and stays uninitialized.
TEST(DDLEnumTest, TypeUnitAndCopies)
{
    cDDLBaseunit oMetre("Metre", "m", "");
    cDDLDataType oType("tInt8", 8);
    cDDLEnum oUninitialized;
    oUninitialized.SetType(&oType);
    oUninitialized.SetUnit(&oMetre);
    EXPECT_EQ(oUninitialized.GetTypeObject(), &oType);
    EXPECT_EQ(oUninitialized.GetUnitObject(), nullptr);
    EXPECT_STREQ(oUninitialized.GetUnit().GetPtr(), "Metre");
    const cDDLEnum oUninitializedCopy(oUninitialized);
    EXPECT_FALSE(oUninitializedCopy.IsInitialized());
    EXPECT_EQ(oUninitializedCopy.GetTypeObject(), &oType);
    EXPECT_EQ(oUninitializedCopy.GetUnitObject(), nullptr);

    const cDDLEnum oEnum(&oType, "e", {{"A", "0"}}, &oMetre, 2);
    const cDDLEnum oCopy(oEnum);
    EXPECT_TRUE(oCopy.IsInitialized());
    EXPECT_EQ(oCopy.GetUnitObject(), &oMetre);
    EXPECT_EQ(oCopy.GetCreationLevel(), 2);
    EXPECT_STREQ(oCopy.GetType().GetPtr(), "tInt8");
    // Without a type the name getter returns an empty string, so it can be called on a
    // default-constructed enum.
    EXPECT_STREQ(cDDLEnum().GetType().GetPtr(), "");
}

} // namespace
} // namespace vexo_ddl_test
