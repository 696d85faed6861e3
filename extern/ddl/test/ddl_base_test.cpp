// What all DDL objects share: versions, alignments, byte orders, the child
// helpers of cDDL, creation levels and Accept.
#include "ddl_test_support.h"

#include <vexo_util/std/dom.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Runs the number, enumeration and known-text lookups over the same texts, so the three must agree
// on what they accept. Several texts share a version: "1.0" and "1.00" both give 1.0, while "1.0+"
// belongs with "1.01" and gives 1.01.
TEST(DDLVersionTest, TextsMapToNumbersAndEnumerationValues)
{
    struct tCase
    {
        const char* strText;
        tFloat64 fNumber;
        tDDLVersion eVersion;
        tBool bKnown;
    };
    const tCase aCases[] = {
        {"1.00", 1.0, DDL_VERSION_1_0, true},   {"1.0", 1.0, DDL_VERSION_1_0, true},
        {"1.0+", 1.01, DDL_VERSION_1_01, true}, {"1.01", 1.01, DDL_VERSION_1_01, true},
        {"1.02", 1.02, DDL_VERSION_1_02, true}, {"2.00", 2.0, DDL_VERSION_2_0, true},
        {"2.0", 2.0, DDL_VERSION_2_0, true},    {"3.00", 3.0, DDL_VERSION_3_0, true},
        {"3.0", 3.0, DDL_VERSION_3_0, true},    {"4.00", 4.0, DDL_VERSION_4_0, true},
        {"4.0", 4.0, DDL_VERSION_4_0, true},
        // Unknown texts fall back silently: -1.0 as number, 6 as value.
        {"5.0", -1.0, DDL_VERSION_4_0, false},  {"4.1", -1.0, DDL_VERSION_4_0, false},
        {" 4.00", -1.0, DDL_VERSION_4_0, false}, {"", -1.0, DDL_VERSION_4_0, false},
        {"1.0+ ", -1.0, DDL_VERSION_4_0, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        // EXPECT_EQ compares the doubles exactly, so the lookup has to return the same value as
        // the literal in the table, with no rounding on the way.
        EXPECT_EQ(cDDLVersionHelper::GetVersionStringAsFloat(oCase.strText), oCase.fNumber);
        EXPECT_EQ(cDDLVersionHelper::GetVersionStringAsEnum(oCase.strText), oCase.eVersion);
        EXPECT_EQ(cDDLVersionHelper::IsKnownVersionString(oCase.strText), oCase.bKnown);
    }
    // Pins the value that unknown texts share with version 4.0. The enumeration value alone
    // therefore cannot tell "5.0" from "4.00"; the number -1.0 or IsKnownVersionString does.
    EXPECT_EQ(static_cast<int>(DDL_VERSION_4_0), 6);
}

TEST(DDLVersionTest, NumbersMapBackToTheirFirstText)
{
    struct tCase
    {
        tFloat64 fNumber;
        const char* strText;
        tDDLVersion eVersion;
        tBool bKnown;
    };
    // The row 1.00000001 lies 1e-8 above a known version and must stay unknown, so a lookup with a
    // tolerance that wide would fail here.
    const tCase aCases[] = {
        {1.0, "1.00", DDL_VERSION_1_0, true},   {1.01, "1.0+", DDL_VERSION_1_01, true},
        {1.02, "1.02", DDL_VERSION_1_02, true}, {2.0, "2.00", DDL_VERSION_2_0, true},
        {3.0, "3.00", DDL_VERSION_3_0, true},   {4.0, "4.00", DDL_VERSION_4_0, true},
        {1.00000001, "", DDL_VERSION_4_0, false}, {5.0, "", DDL_VERSION_4_0, false},
        {0.0, "", DDL_VERSION_4_0, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fNumber);
        EXPECT_STREQ(cDDLVersionHelper::GetVersionFloatAsString(oCase.fNumber).GetPtr(), oCase.strText);
        EXPECT_EQ(cDDLVersionHelper::GetVersionFloatAsEnum(oCase.fNumber), oCase.eVersion);
        EXPECT_EQ(cDDLVersionHelper::IsKnownVersionFloat(oCase.fNumber), oCase.bKnown);
    }
}

TEST(DDLVersionTest, EnumerationValuesAndFixedTexts)
{
    // The index is the enumeration value. Values 1 to 6 are the versions 1.0 to 4.0; 0 and 7 are
    // the neighbours just outside and give -1.0, as does the -1 checked after the loop.
    const tFloat64 aExpected[] = {-1.0, 1.0, 1.01, 1.02, 2.0, 3.0, 4.0, -1.0};
    for (int nValue = 0; nValue < 8; ++nValue)
    {
        SCOPED_TRACE(nValue);
        EXPECT_EQ(cDDLVersionHelper::GetVersionEnumAsFloat(nValue), aExpected[nValue]);
    }
    EXPECT_EQ(cDDLVersionHelper::GetVersionEnumAsFloat(-1), -1.0);
    EXPECT_EQ(cDDLVersionHelper::GetDefaultVersion(), 4.0);
    EXPECT_STREQ(cDDLVersionHelper::GetKnownVersionsString().GetPtr(), "1.0, 1.0+, 1.02, 2.0, 3.0, and 4.0");
}

// A missing, empty or blank version passes the check with 0; a text that is there but unknown
// fails with -44. The check drops blanks and line breaks around the text before it looks it up,
// which the plain text lookup does not do: " 4.00" is unknown there but accepted here.
TEST(DDLVersionTest, CheckForSupportedVersion)
{
    struct tCase
    {
        const char* strName;
        const char* strXml;
        tInt32 nCode;
    };
    // The last row has a blank inside the text. Trimming reaches the two ends alone, so "1.0 +"
    // does not become "1.0+" and is refused.
    const tCase aCases[] = {
        {"no header", "<ddl><units/></ddl>", 0},
        {"header without version", "<ddl><header><author>a</author></header></ddl>", 0},
        {"empty version", "<ddl><header><language_version></language_version></header></ddl>", 0},
        {"blank version", "<ddl><header><language_version>  </language_version></header></ddl>", 0},
        {"known, between blanks", "<ddl><header><language_version> 4.00 </language_version></header></ddl>", 0},
        {"known, 1.0+", "<ddl><header><language_version>1.0+</language_version></header></ddl>", 0},
        {"known, line breaks", "<ddl><header><language_version>\n2.0\n</language_version></header></ddl>", 0},
        {"unknown 4.1", "<ddl><header><language_version>4.1</language_version></header></ddl>", -44},
        {"unknown 5.0", "<ddl><header><language_version>5.0</language_version></header></ddl>", -44},
        {"case matters", "<ddl><header><language_version>1.0 +</language_version></header></ddl>", -44},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        vexo_util::cDOM oDom;
        ASSERT_TRUE(oDom.FromString(oCase.strXml, true).IsOk());
        EXPECT_EQ(Code(cDDLVersionHelper::CheckForSupportedVersion(oDom)), oCase.nCode);
    }
}

// Reading an alignment has three outcomes: a power of two from 1 to 64 stands for itself, a number
// of zero or less becomes 1, and everything else in the table, from "3" to "abc", becomes 255.
TEST(DDLAlignmentTest, FromStringAndToString)
{
    struct tCase
    {
        const char* strText;
        int nAlignment;
    };
    // Blanks around the number and a plus sign are accepted, a hexadecimal prefix or a fraction is
    // not. 4294967298 is 2^32 + 2, so a 32-bit read would turn it into the valid alignment 2. The
    // long negative number does not fit in 64 bits either, but still counts as below zero and
    // gives 1.
    const tCase aCases[] = {
        {"1", 1},   {"2", 2},     {"4", 4},        {"8", 8},      {"16", 16},         {"32", 32},
        {"64", 64}, {"0", 1},     {"-3", 1},       {"3", 255},    {"128", 255},       {"abc", 255},
        {"", 255},  {"0x10", 255}, {"1.5", 255},   {" 4 ", 4},    {"+8", 8},
        // The format's integer syntax: a leading 0 selects octal.
        {"010", 8},
        // Read in 64 bits: no wrap onto a valid alignment.
        {"4294967298", 255}, {"-99999999999999999999", 1},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        EXPECT_EQ(static_cast<int>(cDDLAlignment::FromString(oCase.strText)), oCase.nAlignment);
    }
    EXPECT_STREQ(cDDLAlignment::ToString(cDDLAlignment::eNoAlignment).GetPtr(), "");
    EXPECT_STREQ(cDDLAlignment::ToString(cDDLAlignment::e16).GetPtr(), "16");
    EXPECT_STREQ(cDDLAlignment::ToString(cDDLAlignment::e1).GetPtr(), "1");
}

// Value 1 is little endian and 2 is big endian. Since an unmatched text also gives 1, the result
// does not show whether the text was understood: "be" comes back as little endian without an
// error.
TEST(DDLByteorderTest, FromStringIsCaseSensitiveWithLittleEndianFallback)
{
    struct tCase
    {
        const char* strText;
        int nOrder;
    };
    const tCase aCases[] = {
        {"LE", 1}, {"BE", 2}, {"Motorola", 2}, {"Intel", 1},
        // Unmatched texts give little endian: "le" only by the fallback.
        {"le", 1}, {"be", 1}, {"motorola", 1}, {"", 1}, {"BE ", 1},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        EXPECT_EQ(static_cast<int>(cDDLByteorder::FromString(oCase.strText)), oCase.nOrder);
    }
    // Writing uses the short texts, so an order read from "Motorola" is written as "BE". The
    // values 0 and 3, on either side of the two orders, give an empty text rather than a fallback.
    EXPECT_STREQ(cDDLByteorder::ToString(cDDLByteorder::e_le).GetPtr(), "LE");
    EXPECT_STREQ(cDDLByteorder::ToString(cDDLByteorder::e_be).GetPtr(), "BE");
    EXPECT_STREQ(cDDLByteorder::ToString(static_cast<cDDLByteorder::eByteorder>(0)).GetPtr(), "");
    EXPECT_STREQ(cDDLByteorder::ToString(static_cast<cDDLByteorder::eByteorder>(3)).GetPtr(), "");
}

// The target is the index the child has after the move, not a gap counted before its removal.
// Moving 0 to 2 in "ABC" takes out A, shifts B and C forward by one and puts A at index 2, giving
// "BCA". An index outside 0 to 2 on either side gives -49 and leaves the list as it was.
TEST(DDLHelpersTest, MoveChildRotatesTheRange)
{
    struct tCase
    {
        int nFrom;
        int nTo;
        tInt32 nCode;
        const char* strAfter;
    };
    const tCase aCases[] = {
        {0, 2, 0, "BCA"},   {2, 0, 0, "CAB"},   {1, 1, 0, "ABC"},  {0, 1, 0, "BAC"},  {2, 1, 0, "ACB"},
        {1, 3, -49, "ABC"}, {-1, 0, -49, "ABC"}, {0, -1, -49, "ABC"}, {3, 0, -49, "ABC"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.nFrom << " -> " << oCase.nTo);
        std::string strList = "ABC";
        EXPECT_EQ(Code(cDDL::MoveChild(&strList, oCase.nFrom, oCase.nTo)), oCase.nCode);
        EXPECT_EQ(strList, oCase.strAfter);
    }
    // The typed null pointer tells MoveChild which kind of list is meant. A missing list has its
    // own code, -4, even though index 0 would be out of range too.
    std::vector<int>* pvecNone = nullptr;
    EXPECT_EQ(Code(cDDL::MoveChild(pvecNone, 0, 0)), -4);
}

// A move is explicit and wins over the sorted mode: the names end as b, c, a while IsSorted still
// answers true. After MoveChild that answer tells the mode of the vector, not the actual order of
// its entries.
TEST(DDLHelpersTest, MoveChildIgnoresTheSortedMode)
{
    tDDLDTVec vecTypes(true);
    vecTypes.Insert(new cDDLDataType("a", 8), -1);
    vecTypes.Insert(new cDDLDataType("b", 8), -1);
    vecTypes.Insert(new cDDLDataType("c", 8), -1);
    ASSERT_TRUE(cDDL::MoveChild(&vecTypes, 0, 2).IsOk());
    EXPECT_EQ(NamesOf(vecTypes), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(vecTypes.IsSorted());
    vecTypes.Delete();
}

// The two predicates treat case differently: "a" and "A" are equal for IsEqual, while IsSorted
// compares case-sensitively. Code that sorts with one and looks for duplicates with the other
// cannot expect equal names to be neighbours.
TEST(DDLHelpersTest, NamePredicates)
{
    const cDDLDataType oLowerA("a", 8);
    const cDDLDataType oUpperA("A", 8);
    const cDDLDataType oUpperB("B", 8);
    EXPECT_TRUE(cDDL::IsEqual(&oLowerA, &oUpperA));
    EXPECT_FALSE(cDDL::IsEqual(&oLowerA, &oUpperB));
    // A null on either side is unequal to an object and is not dereferenced.
    EXPECT_FALSE(cDDL::IsEqual(nullptr, &oUpperA));
    EXPECT_FALSE(cDDL::IsEqual(&oLowerA, nullptr));
    // Case-sensitive order: upper-case B before lower-case a.
    EXPECT_TRUE(cDDL::IsSorted(&oUpperB, &oLowerA));
    EXPECT_FALSE(cDDL::IsSorted(&oLowerA, &oUpperB));
    // A null pointer sorts behind an object: null before "a" is false, "a" before null is true.
    EXPECT_FALSE(cDDL::IsSorted(nullptr, &oLowerA));
    EXPECT_TRUE(cDDL::IsSorted(&oLowerA, nullptr));
    // An object does not come before itself. The order has to be strict, because the standard
    // sorting algorithms require that of a comparison.
    EXPECT_FALSE(cDDL::IsSorted(&oLowerA, &oLowerA));
}

// Clone, Ref and DeleteChild treat a predefined object as shared: each hands back the very pointer
// it got. For DeleteChild the result tells what happened, the same pointer meaning the object
// still lives and null meaning it was destroyed.
TEST(DDLHelpersTest, PredefinedObjectsAreSharedNeverCopiedOrDestroyed)
{
    {
        // The last argument is the creation level, and -1 is what makes the data type predefined.
        cCountedDataType* poPredefined = new cCountedDataType("tX", 8, nullptr, "", cDDLAlignment::e1, 1, -1);
        EXPECT_EQ(cDDL::Clone<cDDLDataType>(poPredefined), poPredefined);
        EXPECT_EQ(cDDL::Ref<cDDLDataType>(poPredefined), poPredefined);
        EXPECT_EQ(cDDL::DeleteChild<cDDLDataType>(poPredefined), poPredefined);
        EXPECT_EQ(LiveObjects(), 1);
        // DeleteChild left the object alive, so the test has to destroy it itself; otherwise the
        // count of live objects in the next block would start at 1.
        delete poPredefined;
    }
    {
        cCountedDataType* poOwn = new cCountedDataType("tY", 16);
        // The copy belongs to the caller, hence the unique_ptr. For an object that is not
        // predefined the pointer has to differ from the original.
        std::unique_ptr<cDDLDataType> poCopy(cDDL::Clone<cDDLDataType>(poOwn));
        ASSERT_NE(poCopy.get(), poOwn);
        EXPECT_STREQ(poCopy->GetName().GetPtr(), "tY");
        EXPECT_EQ(poCopy->GetNumBits(), 16u);
        EXPECT_EQ(cDDL::DeleteChild<cDDLDataType>(poOwn), nullptr);
        // The count reaches 0 although poCopy still lives, so the copy is not one of the counted
        // objects; the count follows poOwn alone.
        EXPECT_EQ(LiveObjects(), 0);
    }
    // With no object there is nothing to share or destroy, and both helpers answer null.
    cDDLDataType* poNone = nullptr;
    EXPECT_EQ(cDDL::Clone(poNone), nullptr);
    EXPECT_EQ(cDDL::DeleteChild(poNone), nullptr);
}

// The creation level drives the two answers: -1 means predefined, and a level above 0 means
// overwriteable. Level 0 is neither, as the base unit rows -1, 0 and 2 show. Objects built by
// default start at 1 for most classes with a level argument here, but at 4 for a stream.
TEST(DDLObjectTest, CreationLevels)
{
    struct tCase
    {
        const char* strClass;
        std::shared_ptr<IDDL> pObject;
        tInt nLevel;
        tBool bPredefined;
        tBool bOverwriteable;
    };
    // Both are declared before the table because enums and streams in it receive their addresses.
    // Locals are destroyed in reverse order, so the table goes first.
    cDDLDataType oType("t", 8);
    cDDLComplex oStruct("s", 1);
    const tCase aCases[] = {
        {"base unit -1", std::make_shared<cDDLBaseunit>("m", "m", "", -1), -1, true, false},
        {"base unit 0", std::make_shared<cDDLBaseunit>("m", "m", "", 0), 0, false, false},
        {"base unit 2", std::make_shared<cDDLBaseunit>("m", "m", "", 2), 2, false, true},
        {"base unit default", std::make_shared<cDDLBaseunit>(), 1, false, true},
        {"unit -1", std::make_shared<cDDLUnit>("u", "1", "1", 0.0, tDDLRefUnitVec(), -1), -1, true, false},
        {"unit 3", std::make_shared<cDDLUnit>("u", "1", "1", 0.0, tDDLRefUnitVec(), 3), 3, false, true},
        {"prefix -1", std::make_shared<cDDLPrefix>("k", "k", 3, -1), -1, true, false},
        {"prefix 1", std::make_shared<cDDLPrefix>("k", "k", 3, 1), 1, false, true},
        {"data type -1", std::make_shared<cDDLDataType>("t", 8, nullptr, "", cDDLAlignment::e1, 1, -1), -1, true,
         false},
        {"data type default", std::make_shared<cDDLDataType>(), 1, false, true},
        {"enum -1", std::make_shared<cDDLEnum>(&oType, "e", tEnumNameValueVec(), nullptr, -1), -1, true, false},
        {"enum 0", std::make_shared<cDDLEnum>(&oType, "e", tEnumNameValueVec(), nullptr, 0), 0, false, false},
        {"struct -1", std::make_shared<cDDLComplex>("s", 1, "", cDDLAlignment::e1, tDDLElementVec(), -1), -1, true,
         false},
        {"struct default", std::make_shared<cDDLComplex>(), 1, false, true},
        // A stream keeps a level but is never predefined.
        {"stream -1", std::make_shared<cDDLStream>(&oStruct, "st", "", tDDLStreamStructVec(), -1), -1, false,
         false},
        {"stream default", std::make_shared<cDDLStream>(), 4, false, true},
        {"stream meta type", std::make_shared<cDDLStreamMetaType>(), 0, false, false},
        {"property", std::make_shared<cDDLProperty>("p", "int"), 0, false, false},
        {"header", std::make_shared<cDDLHeader>(), 0, false, false},
        {"description", std::make_shared<cDDLDescription>(), 0, false, false},
        {"ext declaration", std::make_shared<cDDLExtDeclaration>("k", "v"), 0, false, false},
        {"reference unit", std::make_shared<cDDLRefUnit>(), 0, false, false},
        {"stream struct", std::make_shared<cDDLStreamStruct>(&oStruct, 0), 0, false, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strClass);
        EXPECT_EQ(oCase.pObject->GetCreationLevel(), oCase.nLevel);
        EXPECT_EQ(oCase.pObject->IsPredefined(), oCase.bPredefined);
        EXPECT_EQ(oCase.pObject->IsOverwriteable(), oCase.bOverwriteable);
    }
    // An element is checked apart from the table: its level is 99, far above the others, and it is
    // not predefined.
    const cDDLElement oElement;
    EXPECT_EQ(oElement.GetCreationLevel(), 99);
    EXPECT_FALSE(oElement.IsPredefined());
}

// Default-built objects fall into two groups. Those that need more data first refuse with -37 and
// leave the visitor alone; the others accept and are visited with an empty name, apart from the
// header, which is recorded under a fixed one.
TEST(DDLObjectTest, AcceptOfUninitializedObjects)
{
    struct tCase
    {
        const char* strClass;
        std::function<tResult(IDDLVisitor*)> fnAccept;
        tInt32 nCode;
        // Null means that the visitor must not be called, which is not the same as a visit with an
        // empty name such as "Unit:".
        const char* strVisit;
    };
    cDDLDescription oDescription;
    cDDLBaseunit oBaseunit;
    cDDLElement oElement;
    cDDLRefUnit oRefUnit;
    cDDLStream oStream;
    cDDLStreamStruct oStreamStruct;
    cDDLStreamMetaType oMetaType;
    cDDLProperty oProperty;
    cDDLHeader oHeader;
    cDDLExtDeclaration oExtDeclaration;
    cDDLPrefix oPrefix;
    cDDLUnit oUnit;
    cDDLDataType oDataType;
    cDDLEnum oEnum;
    cDDLComplex oStruct;
    const tCase aCases[] = {
        {"description", [&](IDDLVisitor* p) { return oDescription.Accept(p); }, -37, nullptr},
        {"base unit", [&](IDDLVisitor* p) { return oBaseunit.Accept(p); }, -37, nullptr},
        {"element", [&](IDDLVisitor* p) { return oElement.Accept(p); }, -37, nullptr},
        {"reference unit", [&](IDDLVisitor* p) { return oRefUnit.Accept(p); }, -37, nullptr},
        {"stream", [&](IDDLVisitor* p) { return oStream.Accept(p); }, -37, nullptr},
        {"stream struct", [&](IDDLVisitor* p) { return oStreamStruct.Accept(p); }, -37, nullptr},
        {"stream meta type", [&](IDDLVisitor* p) { return oMetaType.Accept(p); }, -37, nullptr},
        {"property", [&](IDDLVisitor* p) { return oProperty.Accept(p); }, -37, nullptr},
        {"header", [&](IDDLVisitor* p) { return oHeader.Accept(p); }, 0, "Header:Header"},
        {"ext declaration", [&](IDDLVisitor* p) { return oExtDeclaration.Accept(p); }, 0, "ExtDeclaration:"},
        {"prefix", [&](IDDLVisitor* p) { return oPrefix.Accept(p); }, 0, "Prefix:"},
        {"unit", [&](IDDLVisitor* p) { return oUnit.Accept(p); }, 0, "Unit:"},
        {"data type", [&](IDDLVisitor* p) { return oDataType.Accept(p); }, 0, "DataType:"},
        {"enum", [&](IDDLVisitor* p) { return oEnum.Accept(p); }, 0, "Enum:"},
        {"struct", [&](IDDLVisitor* p) { return oStruct.Accept(p); }, 0, "Struct:"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strClass);
        // A new visitor for each row keeps visits of earlier rows out of the comparison below.
        cRecordingVisitor oVisitor;
        EXPECT_EQ(Code(oCase.fnAccept(&oVisitor)), oCase.nCode);
        if (oCase.strVisit == nullptr)
        {
            EXPECT_TRUE(oVisitor.m_vecVisits.empty());
        }
        else
        {
            // The list must hold exactly this one entry, so a second visit from the same Accept
            // would fail the test as well.
            EXPECT_EQ(oVisitor.m_vecVisits, std::vector<std::string>{oCase.strVisit});
        }
    }
}

// The four classes here refuse when built by default, as the test before shows, and accept once
// they have their data.
TEST(DDLObjectTest, AcceptOfInitializedObjectsVisitsItsOwnClass)
{
    cDDLComplex oStruct("s", 1);
    cDDLBaseunit oBaseunit("Metre", "m", "");
    cDDLElement oElement(&oStruct, "e", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1);
    cDDLStream oStream(&oStruct, "st");
    cDDLDescription oDescription(MakeHeader(4.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true),
                                 tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), false);
    // One visitor takes the four calls, so its list shows their order. Four calls leave four
    // entries: accepting the element or the stream does not also visit the struct "s" they refer
    // to, so a visitor that wants it has to go there itself.
    cRecordingVisitor oVisitor;
    EXPECT_TRUE(oBaseunit.Accept(&oVisitor).IsOk());
    EXPECT_TRUE(oElement.Accept(&oVisitor).IsOk());
    EXPECT_TRUE(oStream.Accept(&oVisitor).IsOk());
    EXPECT_TRUE(oDescription.Accept(&oVisitor).IsOk());
    EXPECT_EQ(oVisitor.m_vecVisits,
              (std::vector<std::string>{"Baseunit:Metre", "Element:e", "Stream:st", "DDL:DDL"}));
}

} // namespace
} // namespace vexo_ddl_test
