// The inspector's whole check and its checks of header, base units,
// prefixes, units, data types, enums and streams, its message list, and
// RestoreLevel, which ends in an inspection.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo_ddl_test
{
namespace
{

// Keeps the result and message texts of one inspection apart from the inspector, because the
// one-argument Inspect destroys its inspector before the case reads them. Most cases build a
// description, run it through Inspect and compare both members.
struct tCheck
{
    tResult oResult;
    tTexts vecMessages;
};

// Leaves the inspector with the caller, so that a case can run several checks on one object and
// see whether anything of an earlier check is left. A null description is passed on unchanged.
tCheck Inspect(cDDLDescription* poDescription, cDDLInspector& oInspector)
{
    tCheck sCheck;
    sCheck.oResult = oInspector.VisitDDL(poDescription);
    // The texts carry their severity in front, "E:" for an error, "W:" for a warning and "I:" for
    // an info, so comparing texts compares severities as well.
    sCheck.vecMessages = MessagesOf(oInspector.GetSuggestions());
    return sCheck;
}

// Uses a new inspector for each call, so cases that go through here cannot influence one another.
tCheck Inspect(cDDLDescription* poDescription)
{
    cDDLInspector oInspector(false);
    return Inspect(poDescription, oInspector);
}

// The cases pass addresses of local reference units that are gone when the inspection runs, so
// they depend on the unit keeping copies and not these pointers.
cDDLUnit* MakeUnit(const char* strName, const char* strDenominator, const tDDLRefUnitVec& vecRefUnits)
{
    return new cDDLUnit(strName, "1", strDenominator, 0.0, vecRefUnits);
}

// The type is only referenced by the enum and not added to any description. A case that wants it
// to be found must add it itself; the enum 'eWide' below leaves out tInt64 to get the "not found"
// message.
cDDLEnum* MakeEnum(const char* strName, const char* strType, const tEnumNameValueVec& vecValues)
{
    cDDLDataType* poType = PredefinedType(strType);
    return new cDDLEnum(poType, strName, vecValues);
}

/// The struct holds copies; the given elements are destroyed.
cDDLComplex* MakeStruct(const char* strName, tDDLElementVec vecElements)
{
    cDDLComplex* poStruct = new cDDLComplex(strName, 1, "", cDDLAlignment::e1, vecElements);
    // Must come after the constructor, which copies from these elements. Callers must not touch
    // their element pointers afterwards, so an element has to be set up completely before it is
    // passed in.
    detail::delete_children(vecElements);
    return poStruct;
}

/// Objects that a description points at without owning them.
cDDLPrefix& ForeignPrefix()
{
    // Static, so that it outlives each description that refers to it. It is never added to one,
    // which is why the lookup of 'milli' fails.
    static cDDLPrefix s_oPrefix("milli", "m", -3);
    return s_oPrefix;
}

cDDLBaseunit& ForeignBaseunit()
{
    static cDDLBaseunit s_oBaseunit("Nowhere", "", "");
    return s_oBaseunit;
}

/// One description built by the case, the check's result and messages.
struct tCase
{
    const char* strName;
    // Decides which rules apply: the table uses 4.0 for the general checks, 1.01 where dynamic
    // arrays and named stream structs are refused, and 1.5 as a version the inspector does not
    // know.
    tFloat64 fVersion;
    std::function<void(cDDLDescription&)> fnBuild;
    // Not derivable from the severities: the stream case has "E:" messages and still gives 0,
    // while the dynamic array case has a single "W:" message and gives -5.
    int nResult;
    // The complete list in the order of reporting.
    tTexts vecMessages;
};

TEST(DdlInspectorTest, ChecksOfSingleKindsGiveTheirMessagesAndResults)
{
    const tCase aCases[] = {
        {"empty description", 4.0, [](cDDLDescription&) {}, 0, {}},
        {"unknown version, the other checks still run", 1.5,
         [](cDDLDescription& d)
         {
             // The duplicate base unit is there to prove that the check goes on after the bad
             // version: its message must follow the one about 1.5.
             d.AddBaseunit(new cDDLBaseunit("Metre", "m", ""));
             d.AddBaseunit(new cDDLBaseunit("Metre", "m", ""));
         },
         -5,
         {"E:The version 1.5 is an unknown DDL version.", "E:Duplicate identifier (Baseunit Type) 'Metre'."}},
        {"duplicate prefix", 4.0,
         [](cDDLDescription& d)
         {
             d.AddPrefix(new cDDLPrefix("kilo", "k", 3));
             d.AddPrefix(new cDDLPrefix("kilo", "k", 3));
         },
         -5, {"E:Duplicate identifier (Prefix Type) 'kilo'."}},
        {"unit with denominator 0 and a known base unit", 4.0,
         [](cDDLDescription& d)
         {
             cDDLBaseunit* poMetre = new cDDLBaseunit("Metre", "m", "");
             cDDLPrefix* poUnity = new cDDLPrefix("unity", "", 0);
             d.AddBaseunit(poMetre);
             d.AddPrefix(poUnity);
             // Base unit and prefix of the reference are both in the description, so the
             // denominator is the only thing left to report. It gives a warning and leaves the
             // result at 0.
             cDDLRefUnit oRef(poMetre, 1, poUnity);
             d.AddUnit(MakeUnit("odd", "0", {&oRef}));
         },
         0, {"W:Unit 'odd' with denominator '0' is not defined."}},
        {"reference to a unit later in the list, and a missing prefix", 4.0,
         [](cDDLDescription& d)
         {
             cDDLPrefix* poUnity = new cDDLPrefix("unity", "", 0);
             d.AddPrefix(poUnity);
             cDDLUnit* poLater = MakeUnit("later", "1", {});
             cDDLRefUnit oToLater(poLater, 1, poUnity);
             // 'early' stands before 'later' in the list, and the reference counts as not found
             // although the unit is added right after it. For references between units, the order
             // of the list matters.
             d.AddUnit(MakeUnit("early", "1", {&oToLater}));
             d.AddUnit(poLater);
             // By now 'later' precedes the referring unit, so this reference fails on its prefix
             // alone. That gives one message per faulty unit, two in all.
             cDDLRefUnit oNoPrefix(poLater, 1, &ForeignPrefix());
             d.AddUnit(MakeUnit("third", "1", {&oNoPrefix}));
         },
         -8, {"E:(Base-)Unit 'later' not found.", "E:Prefix 'milli' not found."}},
        {"data type of a unit defined later in the unit list", 4.0,
         [](cDDLDescription& d)
         {
             cDDLBaseunit* poMetre = new cDDLBaseunit("Metre", "m", "");
             cDDLPrefix* poUnity = new cDDLPrefix("unity", "", 0);
             d.AddBaseunit(poMetre);
             d.AddPrefix(poUnity);
             cDDLUnit* poUnit = MakeUnit("mm", "1000", {});
             // The unit is not yet in the description here and ends up second in the unit list.
             // Unlike a reference between units, a data type finds its unit at any of these
             // places, so no message is expected.
             d.AddDatatype(new cDDLDataType("tDistance", 16, poUnit));
             d.AddUnit(MakeUnit("first", "1", {}));
             d.AddUnit(poUnit);
         },
         0, {}},
        {"data type of an unknown unit, and a duplicate data type", 4.0,
         [](cDDLDescription& d)
         {
             // The missing unit is reported first and the duplicate type second. The expected
             // result is -5, as for the lone duplicate prefix above, and not the -8 of the missing
             // references between units.
             d.AddDatatype(new cDDLDataType("tDistance", 16, &ForeignBaseunit()));
             d.AddDatatype(PredefinedType("tUInt8"));
             d.AddDatatype(PredefinedType("tUInt8"));
         },
         -5, {"E:(Base-)Unit 'Nowhere' not found.", "E:Duplicate identifier (Data Type) 'tUInt8'."}},
        {"dynamic data type in version 1.01", 1.01,
         [](cDDLDescription& d)
         { d.AddDatatype(new cDDLDataType("tDyn", 8, nullptr, "", cDDLAlignment::e1, 1, 1, "count")); },
         -5, {"E:Datatype 'tDyn' is a dynamic array and therefore not supported."}},
        {"enums: duplicate names and values, no elements, name of a data type, unknown type", 4.0,
         [](cDDLDescription& d)
         {
             d.AddDatatype(PredefinedType("tUInt8"));
             d.AddEnum(MakeEnum("eFirst", "tUInt8", {{"A", "0"}, {"A", "1"}}));
             // 'B' is the only element of its enum, yet its value '0' is reported, because 'A' in
             // eFirst already has it. Values are thus compared across the enums of the
             // description, not just within one.
             d.AddEnum(MakeEnum("eSecond", "tUInt8", {{"B", "0"}}));
             d.AddEnum(MakeEnum("eEmpty", "tUInt8", {}));
             // The enum's name collides with the data type added above, which shows that the two
             // kinds share their names. The values 7 here and 8 below are new, so that neither
             // enum adds a duplicate warning.
             d.AddEnum(MakeEnum("tUInt8", "tUInt8", {{"C", "7"}}));
             d.AddEnum(MakeEnum("eWide", "tInt64", {{"D", "8"}}));
         },
         -8,
         {"W:Duplicate identifier (Enum Element Type) 'A'.",
          "W:Duplicate Element value (Enum Element Value) 'B' '0'.", "W:No elements defined in enum 'eEmpty'.",
          "E:Duplicate identifier (Data Type) 'tUInt8'.", "E:Type 'tInt64' not found."}},
        {"streams: none of its own structs, duplicates, two streams of one name", 4.0,
         [](cDDLDescription& d)
         {
             cDDLComplex* poStruct = MakeStruct("tS", {MakeElement(PredefinedType("tUInt8"), "a")});
             d.AddDatatype(PredefinedType("tUInt8"));
             d.AddStruct(poStruct);
             // The struct given to the constructor is the stream's type and does not count as one
             // of its parts, so the stream is still reported as having none.
             d.AddStream(new cDDLStream(poStruct, "empty"));
             cDDLStream* poTwice = new cDDLStream(poStruct, "twice");
             poTwice->AddStruct(new cDDLStreamStruct(poStruct, 0));
             // The differing second argument does not help: the same struct name twice within one
             // stream is enough for the duplicate message.
             poTwice->AddStruct(new cDDLStreamStruct(poStruct, 1));
             d.AddStream(poTwice);
             // Gives two messages, first the one about missing structs and then the one about the
             // repeated stream name.
             d.AddStream(new cDDLStream(poStruct, "empty"));
         },
         0,
         {"W:No complex datatypes defined in stream 'empty'.", "E:Duplicate identifier (Stream Element) 'tS'.",
          "W:No complex datatypes defined in stream 'empty'.", "E:Duplicate identifier (Stream Type) 'empty'."}},
        {"named stream struct in version 1.01", 1.01,
         [](cDDLDescription& d)
         {
             cDDLComplex* poStruct = MakeStruct("tS", {MakeElement(PredefinedType("tUInt8"), "a")});
             d.AddDatatype(PredefinedType("tUInt8"));
             d.AddStruct(poStruct);
             cDDLStream* poUnnamed = new cDDLStream(poStruct, "unnamed");
             // The unnamed part must pass in 1.01, so that the single expected message can only
             // come from the name 'part' in the next stream.
             poUnnamed->AddStruct(new cDDLStreamStruct(poStruct, 0));
             d.AddStream(poUnnamed);
             cDDLStream* poNamed = new cDDLStream(poStruct, "named");
             poNamed->AddStruct(new cDDLStreamStruct(poStruct, 0, "part"));
             d.AddStream(poNamed);
         },
         -5, {"E:Name in Streams is not supported 'part' in this Version v1.01. "}},
        {"two structs of one name", 4.0,
         [](cDDLDescription& d)
         {
             d.AddDatatype(PredefinedType("tUInt8"));
             d.AddStruct(MakeStruct("tS", {MakeElement(PredefinedType("tUInt8"), "a")}));
             // The elements differ on purpose; the equal struct name alone makes the duplicate.
             d.AddStruct(MakeStruct("tS", {MakeElement(PredefinedType("tUInt8"), "b")}));
         },
         -5, {"E:The Name 'tS' is duplicate"}},
        {"only the last struct holds a dynamic array", 4.0,
         [](cDDLDescription& d)
         {
             cDDLDataType* poUInt8 = PredefinedType("tUInt8");
             d.AddDatatype(poUInt8);
             d.AddStruct(MakeStruct("tFirst", {MakeElement(poUInt8, "a")}));
             cDDLElement* poCount = MakeElement(poUInt8, "n");
             cDDLElement* poArray = MakeElement(poUInt8, "x", 1);
             // Size 0 together with a size source makes the array dynamic; "n" is the name of the
             // element before it. Both must be set before MakeStruct, which copies the elements
             // and then deletes them.
             poArray->SetArraysize(0);
             poArray->SetArraySizeSource("n");
             d.AddStruct(MakeStruct("tLast", {poCount, poArray}));
         },
         -5, {"W:Dynamic Arrays detected. (Performance is not good)."}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A new description for each case, as the builders only add to it. The unique pointer
        // keeps ownership during the inspection.
        std::unique_ptr<cDDLDescription> pDescription = BareDescription(sCase.fVersion);
        sCase.fnBuild(*pDescription);
        const tCheck sCheck = Inspect(pDescription.get());
        EXPECT_EQ(Code(sCheck.oResult), sCase.nResult);
        // Compares whole lists, so a surplus message or a changed order fails the case just as a
        // missing one does.
        EXPECT_EQ(sCheck.vecMessages, sCase.vecMessages);
    }
}

struct tRangeCase
{
    const char* strType;
    // Text, because an enum holds its values as strings; this lets the table include input that is
    // not a number, such as "" and "abc".
    const char* strValue;
    bool bOutOfRange;
};

TEST(DdlInspectorTest, EnumValuesAreTestedAgainstTheRangeOfTheirDataType)
{
    // Integer types are mostly probed at a limit and one step past it, such as 255 and 256 for
    // tUInt8. Unsigned types refuse a minus sign even in "-0". "1e3" fits tInt16 whether it is
    // read as 1000 or only up to the 'e'. For tUInt64, "-1" and 18446744073709551616 would wrap
    // round to valid values (the largest one and 0), so they show that the text is judged before
    // any wrapping.
    const tRangeCase aCases[] = {
        {"tBool", "0", false},          {"tBool", "1", false},
        {"tBool", "2", true},           {"tUInt8", "255", false},
        {"tUInt8", "256", true},        {"tUInt8", "-1", true},
        {"tUInt8", "0x10", true},       {"tUInt8", "", true},
        {"tUInt8", "abc", true},        {"tInt8", "-128", false},
        {"tInt8", "127", false},        {"tInt8", "128", true},
        {"tInt8", "-129", true},        {"tChar", "-128", false},
        {"tChar", "128", true},         {"tInt16", "32767", false},
        {"tInt16", "-32769", true},     {"tInt16", "1e3", false},
        {"tUInt16", "65535", false},    {"tUInt16", "65536", true},
        {"tUInt16", "-0", true},        {"tInt32", "-2147483648", false},
        {"tInt32", "2147483648", true}, {"tUInt32", "4294967295", false},
        {"tUInt32", "4294967296", true}, {"tInt64", "-9223372036854775808", false},
        {"tUInt64", "18446744073709551615", false}, {"tUInt64", "-1", true},
        {"tFloat32", "1.5", false},     {"tFloat64", "-2.5e10", false},
        // beyond the 64-bit range
        {"tInt64", "99999999999999999999", true}, {"tInt32", "-99999999999999999999", true},
        {"tUInt64", "18446744073709551616", true},
    };
    for (const tRangeCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strType) + " " + sCase.strValue);
        std::unique_ptr<cDDLDescription> pDescription = BareDescription(4.0);
        // Without the type in the description, the enum would be reported for an unknown type and
        // the range message could not be tested alone.
        pDescription->AddDatatype(PredefinedType(sCase.strType));
        pDescription->AddEnum(MakeEnum("eRange", sCase.strType, {{"E", sCase.strValue}}));
        const tCheck sCheck = Inspect(pDescription.get());
        if (sCase.bOutOfRange)
        {
            EXPECT_EQ(Code(sCheck.oResult), -8);
            // The message quotes the value as it was written and not as a parsed number, so "0x10"
            // and the empty text must come back unchanged.
            EXPECT_EQ(sCheck.vecMessages,
                      tTexts{"E:The element 'E' in the enumeration 'eRange' has a value of '" +
                             std::string(sCase.strValue) + "' which is outside the range of the enumeration type '" +
                             sCase.strType + "'."});
        }
        else
        {
            EXPECT_EQ(Code(sCheck.oResult), 0);
            EXPECT_EQ(sCheck.vecMessages, tTexts());
        }
    }
}

TEST(DdlInspectorTest, EnumOverAnOwnDataTypeIsNotRangeChecked)
{
    std::unique_ptr<cDDLDescription> pDescription = BareDescription(4.0);
    cDDLDataType* poOwn = new cDDLDataType("tMine", 8);
    pDescription->AddDatatype(poOwn);
    // Eight bits hold at most 255 unsigned, so 100000 would not fit. The result of 0 shows that
    // the range comes from the predefined types and not from the bit width.
    pDescription->AddEnum(new cDDLEnum(poOwn, "eMine", {{"BIG", "100000"}}));
    EXPECT_EQ(Code(Inspect(pDescription.get()).oResult), 0);
}

TEST(DdlInspectorTest, NullDescriptionAndHeaderlessDescription)
{
    // One inspector serves all three checks, so each of them also starts with the leftovers of the
    // one before.
    cDDLInspector oInspector(false);
    std::unique_ptr<cDDLDescription> pDescription = BareDescription(1.5);
    Inspect(pDescription.get(), oInspector);
    // Guards the next step: if the first check had left no suggestion, an empty list after the
    // null check would prove nothing.
    ASSERT_FALSE(oInspector.GetSuggestions().empty());

    // The suggestions of the earlier check are gone.
    const tCheck sNull = Inspect(nullptr, oInspector);
    EXPECT_EQ(Code(sNull.oResult), -4);
    EXPECT_EQ(sNull.vecMessages, tTexts());

    cDDLDescription oHeaderless;
    // The duplicate type shows that a missing header, like an unknown version, does not end the
    // check.
    oHeaderless.AddDatatype(PredefinedType("tUInt8"));
    oHeaderless.AddDatatype(PredefinedType("tUInt8"));
    const tCheck sHeaderless = Inspect(&oHeaderless, oInspector);
    EXPECT_EQ(Code(sHeaderless.oResult), -5);
    // The parentheses round the list are needed because the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(sHeaderless.vecMessages,
              (tTexts{"E:DDL does not contain a header.", "E:Duplicate identifier (Data Type) 'tUInt8'."}));
}

TEST(DdlInspectorTest, EveryCheckThatGetsPastTheStructsSetsTheChangeDateToToday)
{
    std::unique_ptr<cDDLDescription> pDescription = BareDescription(1.5);
    pDescription->AddDatatype(PredefinedType("tUInt8"));
    pDescription->AddDatatype(PredefinedType("tUInt8"));
    // Fixes the starting point: the date must be an old one, or the change to today could not be
    // seen.
    ASSERT_EQ(DateText(pDescription->GetHeader()->GetDateChange()), "2020-01-03");
    tDate sToday = {};
    vexo_util::cDate::GetCurrentDate().Get(&sToday);
    // A failing check sets it too.
    EXPECT_EQ(Code(Inspect(pDescription.get()).oResult), -5);
    EXPECT_EQ(DateText(pDescription->GetHeader()->GetDateChange()), DateText(sToday));
}

TEST(DdlInspectorTest, SuggestionsAreAddedWithKnownSeveritiesOnly)
{
    cDDLInspector oInspector;
    // The value 3 lies outside the known severities and is refused with a code of its own,
    // different from the -43 for an empty text. Neither attempt may leave an entry behind.
    EXPECT_EQ(Code(oInspector.AddSuggestion("text", static_cast<eImporterMsgSeverity>(3))), -5);
    EXPECT_EQ(Code(oInspector.AddSuggestion("", severity_error)), -43);
    EXPECT_TRUE(oInspector.GetSuggestions().empty());

    EXPECT_EQ(Code(oInspector.AddSuggestion("first error", severity_error)), 0);
    EXPECT_EQ(Code(oInspector.AddSuggestion("second error", severity_error)), 0);
    EXPECT_EQ(Code(oInspector.AddSuggestion("a warning", severity_warning)), 0);
    EXPECT_EQ(Code(oInspector.AddSuggestion("an info", severity_info)), 0);
    EXPECT_EQ(MessagesOf(oInspector.GetSuggestions()),
              (tTexts{"E:first error", "E:second error", "W:a warning", "I:an info"}));
    // The last error wins over the first, and the warning and the info added after it do not
    // replace it.
    EXPECT_EQ(std::string(oInspector.GetLastErrorDesc().GetPtr()), "second error");

    // Clears the stored error text along with the list; the empty text expected below depends on
    // it, since a warning does not set one.
    oInspector.InitNewCheck();
    EXPECT_TRUE(oInspector.GetSuggestions().empty());
    EXPECT_EQ(Code(oInspector.AddSuggestion("only a warning", severity_warning)), 0);
    EXPECT_EQ(std::string(oInspector.GetLastErrorDesc().GetPtr()), "");
}

TEST(DdlInspectorTest, ASecondCheckOnOneInspectorStartsAfresh)
{
    std::unique_ptr<cDDLDescription> pDescription = BareDescription(4.0);
    pDescription->AddDatatype(PredefinedType("tUInt8"));
    cDDLInspector oInspector;
    EXPECT_EQ(Code(Inspect(pDescription.get(), oInspector).oResult), 0);
    // The data type names of the first check do not make it a duplicate.
    const tCheck sSecond = Inspect(pDescription.get(), oInspector);
    EXPECT_EQ(Code(sSecond.oResult), 0);
    EXPECT_EQ(sSecond.vecMessages, tTexts());
}

TEST(DdlInspectorTest, ObjectsAreCheckedThroughTheirAccept)
{
    cDDLInspector oInspector;
    cDDLBaseunit oUninitialized;
    cDDLStream oStream;
    // Default-constructed objects are refused with -37 before their content is looked at, and
    // Accept hands the inspector's result back to the caller.
    EXPECT_EQ(Code(oUninitialized.Accept(&oInspector)), -37);
    EXPECT_EQ(Code(oStream.Accept(&oInspector)), -37);
    // The casts choose the overload of Visit, as a plain nullptr would fit several of them. The
    // code for null depends on the kind: -4 for data types and enums, -16 for elements and
    // properties.
    EXPECT_EQ(Code(oInspector.Visit(static_cast<cDDLDataType*>(nullptr))), -4);
    EXPECT_EQ(Code(oInspector.Visit(static_cast<cDDLEnum*>(nullptr))), -4);
    EXPECT_EQ(Code(oInspector.Visit(static_cast<cDDLElement*>(nullptr))), -16);
    EXPECT_EQ(Code(oInspector.Visit(static_cast<cDDLProperty*>(nullptr))), -16);
    // The failures above show only in the results; no message is stored for them.
    EXPECT_TRUE(oInspector.GetSuggestions().empty());
}

// A level-1 struct keeps an element whose type is a struct of level 2;
// RestoreLevel(2) must not inspect that element after its type is gone.
TEST(DdlRestoreLevelTest, RemovesTheLevelKeepsTheRestAndRepairsBeforeDestroying)
{
    const std::unique_ptr<cDDLDescription> pDescription = DefaultReference();
    cDDLDataType* poUInt8 = pDescription->GetDataTypeByName("tUInt8");
    ASSERT_NE(poUInt8, nullptr);
    ASSERT_TRUE(poUInt8->IsPredefined());

    // The counted classes register in LiveObjects. One struct, data type, unit, enum and stream of
    // level 2 make the 5 asserted below, so the test can tell destroyed objects from merely
    // removed ones.
    cDDLComplex* poInner = new cCountedStruct("tLevel2", 1, "", cDDLAlignment::e1, tDDLElementVec(), 2);
    poInner->AddElement(MakeElement(poUInt8, "value"));
    pDescription->AddStruct(poInner);
    pDescription->AddDatatype(new cCountedDataType("tLevel2Type", 8, nullptr, "", cDDLAlignment::e1, 1, 2));
    pDescription->AddUnit(new cCountedUnit("level2unit", "1", "1", 0.0, tDDLRefUnitVec(), 2));
    pDescription->AddEnum(new cCountedEnum(poUInt8, "eLevel2", tEnumNameValueVec{{"A", "1"}}, nullptr, 2));

    cDDLComplex* poKeep = new cDDLComplex("tKeep", 1, "", cDDLAlignment::e1, tDDLElementVec(), 1);
    poKeep->AddElement(MakeElement(poUInt8, "own"));
    // The critical element: it belongs to level 1 but its type is deleted with level 2. It has to
    // be taken out before poInner is destroyed.
    poKeep->AddElement(MakeElement(poInner, "inner", 1));
    pDescription->AddStruct(poKeep);
    pDescription->AddStream(new cCountedStream(poInner, "level2stream", "", tDDLStreamStructVec(), 2));
    pDescription->AddStream(new cDDLStream(poKeep, "level1stream", "", tDDLStreamStructVec(), 1));
    tDDLPropertyVec vecNoProperties;
    pDescription->AddStreamMetaType(new cDDLStreamMetaType("meta", "1", vecNoProperties));
    ASSERT_EQ(LiveObjects().load(), 5);

    const tResult oResult = pDescription->RestoreLevel(2);
    EXPECT_EQ(Code(oResult), 0);
    // Names that are no longer found would not prove destruction; the count going from 5 to 0
    // does.
    EXPECT_EQ(LiveObjects().load(), 0);
    EXPECT_EQ(pDescription->GetStructByName("tLevel2"), nullptr);
    EXPECT_EQ(pDescription->GetDataTypeByName("tLevel2Type"), nullptr);
    EXPECT_EQ(pDescription->GetUnitByName("level2unit"), nullptr);
    EXPECT_EQ(pDescription->GetEnumByName("eLevel2"), nullptr);
    EXPECT_EQ(pDescription->GetStreamByName("level2stream"), nullptr);
    // Compares addresses, so the struct must be the same object and not a rebuilt one. It is an
    // ASSERT because poKeep is dereferenced next.
    ASSERT_EQ(pDescription->GetStructByName("tKeep"), poKeep);
    EXPECT_EQ(NamesOf(poKeep->GetElements()), std::vector<std::string>{"own"});
    EXPECT_NE(pDescription->GetStreamByName("level1stream"), nullptr);
    EXPECT_NE(pDescription->GetStreamMetaTypeByName("meta"), nullptr);
    // The predefined objects stay.
    EXPECT_EQ(pDescription->GetDataTypeByName("tUInt8"), poUInt8);
    EXPECT_NE(pDescription->GetEnumByName("tPixelFormat"), nullptr);
}

TEST(DdlRestoreLevelTest, GivesTheInspectionsResult)
{
    std::unique_ptr<cDDLDescription> pDescription = BareDescription(4.0);
    // The two equal types have no level given and survive the restore, so the inspection at its
    // end fails with -5.
    pDescription->AddDatatype(PredefinedType("tUInt8"));
    pDescription->AddDatatype(PredefinedType("tUInt8"));
    pDescription->AddDatatype(new cDDLDataType("tGone", 8, nullptr, "", cDDLAlignment::e1, 1, 3));
    EXPECT_EQ(Code(pDescription->RestoreLevel(3)), -5);
    // The removal has taken place although the call reports a failure: 'tGone' of level 3 is
    // missing, and the duplicates are left as they were.
    EXPECT_EQ(NamesOf(pDescription->GetDatatypes()), (std::vector<std::string>{"tUInt8", "tUInt8"}));
}

} // namespace
} // namespace vexo_ddl_test
