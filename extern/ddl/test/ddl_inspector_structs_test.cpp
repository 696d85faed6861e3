// The inspector's struct checks: byte layout with and without automatic
// correction, the recursion test, nested structs, default values, dynamic
// arrays, the struct-position queries, LessDDL and IsAlignable.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo_ddl_test
{
namespace
{

/// A bare description of version 4.0 with the predefined data types that
/// the structs use, and helpers that add structs to it.
class cStructCheck
{
public:
    // The description knows only these four types. A struct that uses another one, such as
    // tFloat64 further down, fails with 'not found', so a test with a new type has to extend this
    // list.
    explicit cStructCheck(tFloat64 fVersion = 4.0, tBool bSorted = false)
        : m_pDescription(BareDescription(fVersion, bSorted))
    {
        for (const char* strType : {"tBool", "tUInt8", "tInt16", "tUInt32"})
        {
            m_pDescription->AddDatatype(PredefinedType(strType));
        }
    }

    cDDLDescription& Description() { return *m_pDescription; }

    // The struct enters the description while still empty and its pointer is handed back, so
    // elements can be added later. That is what makes cycles possible: A and B both have to exist
    // before each can hold the other. This class does not delete the struct itself.
    cDDLComplex* AddStruct(const char* strName)
    {
        cDDLComplex* poStruct = new cDDLComplex(strName, 1);
        m_pDescription->AddStruct(poStruct);
        return poStruct;
    }

    // The byte position is stored as given, without comparing it with earlier elements, so callers
    // can build gaps and overlaps. An array size of 0 together with SetArraySizeSource forms a
    // dynamic array. The returned element lets a caller set limits and defaults afterwards.
    cDDLElement* AddElement(cDDLComplex* poStruct, IDDLDataType* poType, const char* strName, tUInt32 nBytepos,
                            tUInt32 nArraySize = 1)
    {
        cDDLElement* poElement = MakeElement(poType, strName, nBytepos);
        poElement->SetArraysize(nArraySize);
        poStruct->AddElement(poElement);
        return poElement;
    }

    // Visits the whole description, checks the result code and returns the messages for the caller
    // to compare. Taking the inspector from outside keeps it usable for the struct-position
    // queries after the check.
    tTexts Check(cDDLInspector& oInspector, int nExpectedResult)
    {
        EXPECT_EQ(Code(oInspector.VisitDDL(m_pDescription.get())), nExpectedResult);
        return MessagesOf(oInspector.GetSuggestions());
    }

    tTexts Check(int nExpectedResult, tBool bAutoCorrect = false)
    {
        cDDLInspector oInspector(bAutoCorrect);
        return Check(oInspector, nExpectedResult);
    }

private:
    std::unique_ptr<cDDLDescription> m_pDescription;
};

cDDLDataType* UInt8()
{
    return PredefinedType("tUInt8");
}

cDDLDataType* UInt32()
{
    return PredefinedType("tUInt32");
}

TEST(DdlInspectorStructsTest, ASmallElementBeforeABigOneDrawsTheSizeWarningOnly)
{
    cStructCheck oCheck;
    cDDLComplex* poStruct = oCheck.AddStruct("S");
    // 'a' fills byte 0 and 'b' bytes 1 to 4, so there is no gap and both queries give 1 + 4 = 5.
    // The warning leaves the result at 0.
    oCheck.AddElement(poStruct, UInt8(), "a", 0);
    oCheck.AddElement(poStruct, UInt32(), "b", 1);
    cDDLInspector oInspector;
    EXPECT_EQ(oCheck.Check(oInspector, 0),
              tTexts{"W:Please use the biggest elements/types first and than the smaller one (Complex_Datatypes) "
                     "'S.b'."});
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructCorrected("S"), 5u);
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructReal("S"), 5u);
}

TEST(DdlInspectorStructsTest, AGapIsReportedOrCorrected)
{
    struct tCase
    {
        bool bAutoCorrect;
        tTexts vecMessages;
        tUInt32 nNewBytepos;
        tUInt32 nReal;
    };
    const std::string strBiggest =
        "W:Please use the biggest elements/types first and than the smaller one (Complex_Datatypes) 'S.b'.";
    // 'a' fills byte 0 and 'b' starts at 4, which leaves bytes 1 to 3 unused. Without correction
    // 'b' stays there and the struct really ends at 4 + 4 = 8. With correction 'b' moves to 1 and
    // the end becomes 1 + 4 = 5.
    const tCase aCases[] = {
        {false, {strBiggest, "W:Gap / Padding element 'S.b' detected."}, 4, 8},
        {true, {strBiggest, "I:Correct the Byte position (Complex_Datatypes) 'S.b'."}, 1, 5},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.bAutoCorrect);
        cStructCheck oCheck;
        cDDLComplex* poStruct = oCheck.AddStruct("S");
        oCheck.AddElement(poStruct, UInt8(), "a", 0);
        // Kept for the address comparison only: after a correcting check the struct holds a
        // different element, so this pointer is not dereferenced any more.
        const cDDLElement* poBefore = oCheck.AddElement(poStruct, UInt32(), "b", 4);
        cDDLInspector oInspector(sCase.bAutoCorrect);
        EXPECT_EQ(oCheck.Check(oInspector, 0), sCase.vecMessages);
        EXPECT_EQ(poStruct->GetElements()[1]->GetBytepos(), sCase.nNewBytepos);
        // Corrected elements are the check's copies.
        EXPECT_EQ(poStruct->GetElements()[1] == poBefore, !sCase.bAutoCorrect);
        // The queries check again; the corrected struct has no gap any more.
        EXPECT_EQ(oInspector.GetLastBytePosOfAStructCorrected("S"), 5u);
        EXPECT_EQ(oInspector.GetLastBytePosOfAStructReal("S"), sCase.nReal);
    }
}

TEST(DdlInspectorStructsTest, AnElementBeforeItsPlaceIsMovedBehindThePreviousOne)
{
    cStructCheck oCheck;
    cDDLComplex* poStruct = oCheck.AddStruct("S");
    oCheck.AddElement(poStruct, UInt32(), "a", 0);
    // 'b' overlaps 'a', which fills bytes 0 to 3, so the correction puts it at 0 + 4 = 4. The size
    // warning stays away because the bigger element comes first.
    oCheck.AddElement(poStruct, UInt8(), "b", 0);
    EXPECT_EQ(oCheck.Check(0, true), tTexts{"I:Byte-position of (Complex_Datatypes) 'S.b' has been modified."});
    EXPECT_EQ(poStruct->GetElements()[1]->GetBytepos(), 4u);
}

TEST(DdlInspectorStructsTest, RecursiveStructsFailWithTheirPath)
{
    struct tCase
    {
        const char* strName;
        std::function<void(cStructCheck&)> fnBuild;
        tTexts vecMessages;
    };
    const std::string strDepth = "The depth of the hierarchy of the complex data type 'S0' is higher than 100.";
    // The search starts from each struct in turn, so a cycle of two is reported twice, once as
    // A,B,A and once as B,A,B. A path ends with the struct that closes the cycle.
    const tCase aCases[] = {
        {"A holds A",
         [](cStructCheck& c)
         {
             cDDLComplex* poA = c.AddStruct("A");
             c.AddElement(poA, poA, "self", 0);
         },
         {"E:A complex data type is recursive defined: A,A"}},
        {"A holds B holds A",
         [](cStructCheck& c)
         {
             cDDLComplex* poA = c.AddStruct("A");
             cDDLComplex* poB = c.AddStruct("B");
             c.AddElement(poA, poB, "b", 0);
             c.AddElement(poB, poA, "a", 0);
         },
         {"E:A complex data type is recursive defined: A,B,A", "E:A complex data type is recursive defined: B,A,B"}},
        {"a chain of 101 structs",
         [](cStructCheck& c)
         {
             std::vector<cDDLComplex*> vecChain;
             // S0 to S100 make 101 nested structs, one more than the limit. Starting at S1 leaves
             // 100, which is still allowed, so only S0 is reported.
             for (int n = 0; n <= 100; ++n)
             {
                 vecChain.push_back(c.AddStruct(("S" + std::to_string(n)).c_str()));
             }
             // Links come after all structs are made, because each element needs the pointer to
             // the next struct. The leaf below gives S100 a plain element and ends the chain.
             for (int n = 0; n < 100; ++n)
             {
                 c.AddElement(vecChain[n], vecChain[n + 1], "next", 0);
             }
             c.AddElement(vecChain[100], UInt8(), "leaf", 0);
         },
         {"E:A complex data type is recursive defined: " + strDepth}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Sorted: the long chain is looked up often.
        cStructCheck oCheck(4.0, true);
        sCase.fnBuild(oCheck);
        EXPECT_EQ(oCheck.Check(-5), sCase.vecMessages);
    }
}

TEST(DdlInspectorStructsTest, TheRecursionTestAlsoRunsOnItsOwn)
{
    cStructCheck oCheck;
    cDDLComplex* poA = oCheck.AddStruct("A");
    cDDLComplex* poB = oCheck.AddStruct("B");
    cDDLComplex* poC = oCheck.AddStruct("C");
    oCheck.AddElement(poA, poB, "b", 0);
    oCheck.AddElement(poB, poA, "a", 0);
    oCheck.AddElement(poC, UInt8(), "x", 0);
    // Called directly, the test returns bare paths without the introductory sentence seen in the
    // messages of VisitDDL. 'C' holds only a plain type and adds no message.
    EXPECT_EQ(MessagesOf(cDDLInspector::CheckValidyOfNestedStructs(&oCheck.Description())),
              (tTexts{"E:A,B,A", "E:B,A,B"}));
    EXPECT_EQ(MessagesOf(cDDLInspector::CheckValidyOfNestedStructs(nullptr)), tTexts{"E:Description is invalid."});
    // The path is passed in and out: it starts with the name of the struct and is empty after a
    // run that finds no recursion.
    cString strPath = "C";
    EXPECT_TRUE(cDDLInspector::CheckValidyOfNestedStructs(&oCheck.Description(), "C", "C", strPath, 1));
    EXPECT_EQ(std::string(strPath.GetPtr()), "");
}

TEST(DdlInspectorStructsTest, ANestedStructWithErrorsFailsTheEnclosingOne)
{
    cStructCheck oCheck;
    // Messages follow the order of the structs in the description. 'tOuter' comes first, so the
    // duplicate is found while its nested struct is checked, then the enclosing element fails, and
    // the turn of 'tNested' repeats the duplicate.
    cDDLComplex* poOuter = oCheck.AddStruct("tOuter");
    cDDLComplex* poNested = oCheck.AddStruct("tNested");
    oCheck.AddElement(poOuter, poNested, "inner", 0);
    oCheck.AddElement(poNested, UInt8(), "twice", 0);
    oCheck.AddElement(poNested, UInt8(), "twice", 1);
    // The nested struct is checked within the enclosing one and in its own turn.
    const std::string strDuplicate = "E:Duplicate identifier (Complex_Datatypes Element Name) 'twice' in tNested.";
    EXPECT_EQ(oCheck.Check(-5),
              (tTexts{strDuplicate,
                      "E:Element (Complex_Datatypes Element Name) 'tOuter.inner' has type 'tNested' that contains "
                      "errors.",
                      strDuplicate}));
}

TEST(DdlInspectorStructsTest, EnumsAndBoolsTakeTheSizeOfTheirDataType)
{
    cStructCheck oCheck;
    cDDLEnum* poEnum = new cDDLEnum(PredefinedType("tInt16"), "eSmall", tEnumNameValueVec{{"A", "1"}});
    oCheck.Description().AddEnum(poEnum);
    cDDLComplex* poStruct = oCheck.AddStruct("S");
    // The enum has the 2 bytes of tInt16, so three of them fill bytes 0 to 5. The bool follows at
    // 6 with 1 byte, and the struct ends at 7 without a gap.
    oCheck.AddElement(poStruct, poEnum, "e", 0, 3);
    oCheck.AddElement(poStruct, PredefinedType("tBool"), "flag", 6);
    cDDLInspector oInspector;
    EXPECT_EQ(oCheck.Check(oInspector, 0), tTexts());
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructCorrected("S"), 7u);
}

TEST(DdlInspectorStructsTest, DefaultValuesAreComparedWithMinimumAndMaximum)
{
    struct tCase
    {
        const char* strType;
        const char* strMin;
        const char* strMax;
        const char* strDefault;
        bool bFails;
    };
    // The minimum is inclusive: -5 passes with a minimum of -5. Only limits set on the element
    // count, not the range of its type, so 300 in a tUInt8 passes without a maximum. For tBool,
    // tFalse ranks below tTrue. The 20-digit limits do not fit into 64 bits, and a conversion that
    // wrapped around could reverse these results.
    const tCase aCases[] = {
        {"tBool", "tFalse", nullptr, "tFalse", false}, {"tBool", nullptr, "tFalse", "tTrue", true},
        {"tUInt8", nullptr, "255", "300", true},      {"tUInt8", nullptr, nullptr, "300", false},
        {"tInt16", "-5", nullptr, "-6", true},        {"tInt16", "-5", "5", "-5", false},
        {"tUInt32", "10", nullptr, "9", true},
        // beyond the 64-bit range: compared by magnitude
        {"tUInt32", nullptr, "99999999999999999999", "1", false},
        {"tUInt32", "99999999999999999999", nullptr, "1", true},
        {"tInt16", "-99999999999999999999", "99999999999999999999", "0", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strType) + " default " + sCase.strDefault);
        cStructCheck oCheck;
        cDDLComplex* poStruct = oCheck.AddStruct("S");
        cDDLElement* poElement = oCheck.AddElement(poStruct, PredefinedType(sCase.strType), "v", 0);
        if (sCase.strMin != nullptr)
        {
            poElement->SetMinValue(sCase.strMin);
            poElement->SetMinValidity(true);
        }
        if (sCase.strMax != nullptr)
        {
            poElement->SetMaxValue(sCase.strMax);
            poElement->SetMaxValidity(true);
        }
        poElement->SetDefaultValue(sCase.strDefault);
        poElement->SetDefaultValidity(true);
        if (sCase.bFails)
        {
            EXPECT_EQ(oCheck.Check(-5), tTexts{"E:Default value of element 'v' is out of range."});
        }
        else
        {
            EXPECT_EQ(oCheck.Check(0), tTexts());
        }
    }
}

TEST(DdlInspectorStructsTest, ElementChecksInTheirOrder)
{
    struct tCase
    {
        const char* strName;
        tFloat64 fVersion;
        std::function<void(cStructCheck&)> fnBuild;
        int nResult;
        tTexts vecMessages;
    };
    // A struct without elements only draws a warning with result 0, a name clash gives -5, and a
    // type missing from the description gives -8. tFloat64 is a predefined type, yet cStructCheck
    // does not add it.
    const tCase aCases[] = {
        {"struct without elements", 4.0, [](cStructCheck& c) { c.AddStruct("S"); }, 0,
         {"W:No elements defined in complex datatype 'S'."}},
        {"struct named like a data type", 4.0,
         [](cStructCheck& c) { c.AddElement(c.AddStruct("tUInt8"), UInt8(), "a", 0); }, -5,
         {"E:Duplicate identifier (Data Type) 'tUInt8'."}},
        {"struct named like an enum", 4.0,
         [](cStructCheck& c)
         {
             c.Description().AddEnum(new cDDLEnum(UInt8(), "eSame", tEnumNameValueVec{{"A", "1"}}));
             c.AddElement(c.AddStruct("eSame"), UInt8(), "a", 0);
         },
         -5, {"E:Duplicate identifier (Enum Type) 'eSame'."}},
        {"element of a type the description lacks", 4.0,
         [](cStructCheck& c) { c.AddElement(c.AddStruct("S"), PredefinedType("tFloat64"), "a", 0); }, -8,
         {"E:Type 'tFloat64' not found."}},
        {"duplicate element name", 4.0,
         [](cStructCheck& c)
         {
             cDDLComplex* poStruct = c.AddStruct("S");
             c.AddElement(poStruct, UInt8(), "a", 0);
             c.AddElement(poStruct, UInt8(), "a", 1);
         },
         -5, {"E:Duplicate identifier (Complex_Datatypes Element Name) 'a' in S."}},
        {"dynamic array before another element", 4.0,
         [](cStructCheck& c)
         {
             // 'x' has array size 0 and takes its length from 'n', so it adds no fixed bytes and
             // 'after' can stand at byte 1 too without a message about its position. The error is
             // that an element follows the dynamic array; the warning is for the array itself.
             cDDLComplex* poStruct = c.AddStruct("S");
             c.AddElement(poStruct, UInt8(), "n", 0);
             c.AddElement(poStruct, UInt8(), "x", 1, 0)->SetArraySizeSource("n");
             c.AddElement(poStruct, UInt8(), "after", 1);
         },
         -5,
         {"E:Please use Dynamic arrays always as last element 'S'.'after'",
          "W:Dynamic Arrays detected. (Performance is not good)."}},
        {"dynamic array in version 1.01", 1.01,
         [](cStructCheck& c)
         {
             cDDLComplex* poStruct = c.AddStruct("S");
             c.AddElement(poStruct, UInt8(), "n", 0);
             c.AddElement(poStruct, UInt8(), "x", 1, 0)->SetArraySizeSource("n");
         },
         -5, {"E:Element (Complex_Datatypes) 'S.x' is a dynamic array and therefore not supported in v1.01. "}},
        {"array size 0 written as 1", 4.0,
         [](cStructCheck& c) { c.AddElement(c.AddStruct("S"), UInt8(), "x", 0, 0)->SetArraySizeSource("1"); }, -5,
         {"W:Element (Complex_Datatypes Element Name) 'S.x' has an illegal array size of 0.",
          "W:Dynamic Arrays detected. (Performance is not good)."}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cStructCheck oCheck(sCase.fVersion);
        sCase.fnBuild(oCheck);
        EXPECT_EQ(oCheck.Check(sCase.nResult), sCase.vecMessages);
    }
}

TEST(DdlInspectorStructsTest, StructPositionsOfUnknownStructsAndBeforeAnyCheckAreZero)
{
    // Without a prior check the queries return 0 instead of failing, so 0 does not tell an unknown
    // struct from an inspector that has not run.
    cDDLInspector oInspector;
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructCorrected("S"), 0u);
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructReal("S"), 0u);
    cStructCheck oCheck;
    oCheck.AddElement(oCheck.AddStruct("S"), UInt32(), "a", 0);
    oCheck.Check(oInspector, 0);
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructReal("nothing"), 0u);
    EXPECT_EQ(oInspector.GetLastBytePosOfAStructReal("S"), 4u);
}

TEST(DdlInspectorStructsTest, LessDdlComparesByTheDataType)
{
    struct tCase
    {
        const char* strFirst;
        const char* strSecond;
        const char* strType;
        bool bLess;
    };
    // Values are compared as the type reads them, not as text: '9' is below '10', and '-10' below
    // '-2'. As tInt8 '-1' is below '1', as tChar it is not. For tBool 'on' is not less than 'yes',
    // and a decimal comma is accepted, so '1,25' counts as 1.25.
    const tCase aCases[] = {
        {"tFalse", "tTrue", "tBool", true}, {"0", "1", "tBool", true},     {"tTrue", "tFalse", "tBool", false},
        {"on", "yes", "tBool", false},      {"9", "10", "tUInt8", true},   {"-1", "1", "tChar", false},
        {"-1", "1", "tInt8", true},         {"-10", "-2", "tInt64", true}, {"1.5", "1.25", "tFloat32", false},
        {"1,25", "1.5", "tFloat64", true},  {"1", "2", "tUInt64", true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strFirst) + " < " + sCase.strSecond + " as " + sCase.strType);
        EXPECT_EQ(cDDLInspector::LessDDL(sCase.strFirst, sCase.strSecond, PredefinedType(sCase.strType)),
                  sCase.bLess);
    }
    // This type has the name and size of the predefined tUInt8, yet the result is false although 1
    // is below 2. So false can also mean that the type is null or not the predefined object, not
    // just that the first value is greater or equal.
    const cDDLDataType oOwn("tUInt8", 8);
    EXPECT_FALSE(cDDLInspector::LessDDL("1", "2", &oOwn));
    EXPECT_FALSE(cDDLInspector::LessDDL("1", "2", nullptr));
}

TEST(DdlInspectorStructsTest, IsAlignable)
{
    struct tCase
    {
        unsigned long nOffset;
        unsigned long nSize;
        bool bAlignable;
    };
    // In these rows the result is true when one number divides the other: 6 is a multiple of 2,
    // and 16 of 8, while 6 divided by 4 leaves 2. A size of 0 fits offset 0 but not offset 2, and
    // it must not reach a division.
    const tCase aCases[] = {{6, 2, true}, {6, 4, false}, {5, 2, false}, {8, 16, true},
                            {1, 1, true}, {3, 2, false}, {2, 0, false}, {0, 0, true}};
    cDDLInspector oInspector;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::to_string(sCase.nOffset) + "/" + std::to_string(sCase.nSize));
        EXPECT_EQ(oInspector.IsAlignable(sCase.nOffset, sCase.nSize), sCase.bAlignable);
    }
}

} // namespace
} // namespace vexo_ddl_test
