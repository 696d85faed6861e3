// The comparison of entities and descriptions: structs, elements, enums and
// data types read from DDL text, the flags that switch checks on and off,
// the description flags, structs and units that contain each other, and
// entities whose referenced objects are missing.
#include "ddl_compare_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Checks cDDLCompare mainly through DDL text: small helpers assemble structs, enums and units into
// descriptions, a comparison imports both sides, and ExpectOutcome checks the code and message.
// Most tests are tables whose rows keep texts and flags and are compared in the loop, so that the
// last DDL error belongs to the row being checked. Objects built in code take over where text is
// less handy, for units that refer to each other and for null references. The last DDL error is
// shared between comparisons and survives a success, so the order of calls matters wherever it is
// read.
const std::string s_strEnum = "<enum name='E' type='tUInt8'><element name='X' value='1'/></enum>";

// Leaves out comments, value attributes, units, subset and ICMP_NoRecursion. The "not asked" rows
// for comment, default and unit rely on that: the same difference that fails under its own flag
// must give 0 here. Adding a flag to this set would change what those rows test.
constexpr unsigned s_uiService = cDDLCompare::ICMP_Alignment | cDDLCompare::ICMP_Positions |
                                 cDDLCompare::ICMP_Names | cDDLCompare::ICMP_Versions;

// The two names come last and default to "A", so rows that compare struct A with struct A can
// leave them out. Rows about other names or kinds must give both.
struct tTypeCase
{
    const char* strCase;
    std::string strFirst;
    std::string strSecond;
    unsigned uiFlags;
    tInt32 nCode;
    std::string strMessage;
    const char* strFirstName = "A";
    const char* strSecondName = "A";
};

// The 1 is the alignment. The byte position is written as given, with no check against the
// neighbouring elements, which lets rows move an element or leave a gap.
std::string U8(const char* strName, unsigned nBytepos, const std::string& strExtra = "")
{
    return Element(strName, "tUInt8", nBytepos, 1, strExtra);
}

// Writes the attributes exactly as passed, so a row can choose the version as well as the
// alignment. The chain has to start with a std::string, because two plain character pointers
// cannot be added.
std::string RawStruct(const char* strName, const char* strAttributes, const std::string& strElements)
{
    return std::string("<struct name='") + strName + "' " + strAttributes + ">" + strElements + "</struct>";
}

TEST(DDLCompareTypes, StructsAndElementsAsTheTableSays)
{
    const std::string strA = StructADdl(U8("a", 0) + U8("b", 1));
    // The last argument of Element is the array size. A number such as "2" gives a fixed size,
    // while "c" names the element that holds the size and so makes v dynamic.
    const std::string strDynamic = StructADdl(U8("c", 0) + Element("v", "tUInt8", 1, 1, "", "c"));
    // A row normally holds one difference, because a comparison reports a single message. Array
    // size, constant value and element type count even with flags 0. In "size element elsewhere"
    // both arrays name c, but c is the second element on one side and the first on the other.
    // "size specifier" needs ICMP_Subset: without it, ICMP_Names would already stop at the first
    // elements, c against d. Under subset only the last element, v, is checked with the flags, so
    // its differing specifier is what gets reported.
    const std::vector<tTypeCase> vecCases = {
        {"identical", strA, strA, 0x7FF, 0, ""},
        {"other name", strA, StructsDdl(Struct("B", 1, U8("a", 0) + U8("b", 1))), s_uiService, -38,
         "The struct 'A' has a different name than 'B'.", "A", "B"},
        {"other name, names off", strA, StructsDdl(Struct("B", 1, U8("a", 0) + U8("b", 1))), 0x3, 0, "", "A", "B"},
        {"version", strA, StructsDdl(RawStruct("A", "version='2' alignment='1'", U8("a", 0) + U8("b", 1))),
         s_uiService, -38, "The versions of 'A' and 'A' do not match."},
        {"comment", strA, StructADdl(U8("a", 0) + U8("b", 1), "comment='x'"), cDDLCompare::ICMP_Comments, -38,
         "The comments of 'A' and 'A' do not match."},
        {"comment not asked", strA, StructADdl(U8("a", 0) + U8("b", 1), "comment='x'"), s_uiService, 0, ""},
        {"struct alignment", strA, StructsDdl(Struct("A", 4, U8("a", 0) + U8("b", 1))), s_uiService, -38,
         "The alignments of 'A' 1 and 'A' 4 do not match."},
        {"element count", strA, StructADdl(U8("a", 0)), s_uiService, -38,
         "The amount of elements in 'A' and 'A' is not equal."},
        {"subset, first longer", strA, StructADdl(U8("a", 0)), cDDLCompare::ICMP_Subset, -38,
         "The there are more elements in 'A' than in 'A'."},
        {"subset, second longer", StructADdl(U8("a", 0)), strA, cDDLCompare::ICMP_Subset, 0, ""},
        {"element alignment", strA, StructADdl(U8("a", 0) + Element("b", "tUInt8", 1, 2)), s_uiService, -38,
         "The alignments of the elements 'b' and 'b' do not match."},
        {"array size", strA, StructADdl(U8("a", 0) + Element("b", "tUInt8", 1, 1, "", "2")), 0, -38,
         "The arraysizes of the elements 'b' and 'b' do not match."},
        {"constant", StructADdl(U8("a", 0) + Element("b", "E", 1), "", "", s_strEnum),
         StructADdl(U8("a", 0) + Element("b", "E", 1, 1, "value='X'"), "", "", s_strEnum), 0, -38,
         "The constant values of the elements 'b' and 'b' do not match."},
        {"default", strA, StructADdl(U8("a", 0) + U8("b", 1, "default='3'")), cDDLCompare::ICMP_ValueAttributes,
         -38, "The default values of the elements 'b' and 'b' do not match."},
        {"default not asked", strA, StructADdl(U8("a", 0) + U8("b", 1, "default='3'")), s_uiService, 0, ""},
        {"scale", strA, StructADdl(U8("a", 0) + U8("b", 1, "scale='2'")), cDDLCompare::ICMP_ValueAttributes, -38,
         "The scale values of the elements 'b' and 'b' do not match."},
        {"offset", strA, StructADdl(U8("a", 0) + U8("b", 1, "offset='2'")), cDDLCompare::ICMP_ValueAttributes,
         -38, "The offset values of the elements 'b' and 'b' do not match."},
        {"min", strA, StructADdl(U8("a", 0) + U8("b", 1, "min='2'")), cDDLCompare::ICMP_ValueAttributes, -38,
         "The min values of the elements 'b' and 'b' do not match."},
        {"max", strA, StructADdl(U8("a", 0) + U8("b", 1, "max='2'")), cDDLCompare::ICMP_ValueAttributes, -38,
         "The max values of the elements 'b' and 'b' do not match."},
        {"dynamic and static", strDynamic, StructADdl(U8("c", 0) + U8("v", 1)), 0, -38,
         "One of the elements 'A.v' and 'A.v' is dynamic the other not."},
        {"size element missing", StructADdl(U8("c", 0) + Element("v", "tUInt8", 1, 1, "", "x")), strDynamic, 0,
         -5, "The array size element specified in 'A.v' could not be found"},
        {"size element elsewhere", StructADdl(U8("p", 0) + U8("c", 1) + Element("v", "tUInt8", 2, 1, "", "c")),
         StructADdl(U8("c", 0) + U8("p", 1) + Element("v", "tUInt8", 2, 1, "", "c")), 0, -38,
         "The referenced dynamic array size element of the elements 'A.v' and 'A.v' do not match."},
        {"size specifier", strDynamic, StructADdl(U8("d", 0) + Element("v", "tUInt8", 1, 1, "", "d")),
         cDDLCompare::ICMP_Subset | cDDLCompare::ICMP_Names, -38,
         "The element 'v' has a different arraysize specifier than 'v'."},
        {"bitpos", strA, StructADdl(U8("a", 0) + U8("b", 1, "bitpos='2' numbits='4'")), s_uiService, -38,
         "The bitpos of the elements 'b' and 'b' does not match."},
        {"bytepos", strA, StructADdl(U8("a", 0) + U8("b", 2)), s_uiService, -38,
         "The bytepos of the elements 'b' and 'b' does not match."},
        {"byteorder", strA,
         StructADdl(U8("a", 0) + "<element name='b' type='tUInt8' arraysize='1' bytepos='1' byteorder='BE' "
                                 "alignment='1'/>"),
         s_uiService, -38, "The byteorder of the elements 'b' and 'b' does not match."},
        {"positions not asked", strA, StructADdl(U8("a", 0) + U8("b", 2)), 0x5, 0, ""},
        {"element name", strA, StructADdl(U8("a", 0) + U8("c", 1)), s_uiService, -38,
         "The element 'b' has a different name than 'c'."},
        {"element type", strA, StructADdl(U8("a", 0) + Element("b", "tUInt16", 1)), 0, -38,
         "The data types of the elements 'b(tUInt8)' and 'b(tUInt16)' do not match."},
        {"unit on one side", strA,
         StructADdl(U8("a", 0) + U8("b", 1, "unit='Metre'")), cDDLCompare::ICMP_Units, -38,
         "The units of the elements 'b' and 'b' do not match."},
        {"unit not asked", strA, StructADdl(U8("a", 0) + U8("b", 1, "unit='Metre'")), s_uiService, 0, ""},
        {"nested struct differs", StructADdl(Element("n", "B", 0), "", Struct("B", 1, U8("x", 0))),
         StructADdl(Element("n", "B", 0), "", Struct("B", 1, U8("y", 0))), s_uiService, -38,
         "The element 'x' has a different name than 'y'."},
        {"nested struct by name only", StructADdl(Element("n", "B", 0), "", Struct("B", 1, U8("x", 0))),
         StructADdl(Element("n", "B", 0), "", Struct("B", 1, U8("y", 0))),
         s_uiService | cDDLCompare::ICMP_NoRecursion, 0, ""},
        // Under subset only the last element counts with the flags.
        {"subset, first element moved", StructADdl(U8("a", 0) + U8("b", 1) + U8("c", 2)),
         StructADdl(U8("a", 5) + U8("b", 1) + U8("c", 2) + U8("d", 3)),
         cDDLCompare::ICMP_Subset | cDDLCompare::ICMP_Positions, 0, ""},
        {"subset, last element moved", StructADdl(U8("a", 0) + U8("b", 1) + U8("c", 2)),
         StructADdl(U8("a", 0) + U8("b", 1) + U8("c", 5) + U8("d", 3)),
         cDDLCompare::ICMP_Subset | cDDLCompare::ICMP_Positions, -38,
         "The bytepos of the elements 'c' and 'c' does not match."},
    };
    for (const tTypeCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Both texts are imported anew for each row, so the two sides are separate objects even
        // when the texts are identical. Identical rows thus compare content.
        ExpectOutcome(cDDLCompare::IsEqualType(sCase.strFirstName, sCase.strFirst.c_str(), sCase.strSecondName,
                                               sCase.strSecond.c_str(), sCase.uiFlags),
                      sCase.nCode, sCase.strMessage);
    }
}

TEST(DDLCompareTypes, EnumsDataTypesKindsAndUndefinedNames)
{
    const std::string strEnum = "<enum name='E' type='tUInt8'><element name='X' value='1'/></enum>";
    // The enum goes in as the second argument, with no structs in the first.
    const std::string strEnumDdl = StructsDdl("", strEnum);
    const auto fnDatatypes = [](const char* strTypes) { return Ddl("", strTypes, "", "", "", "4.00"); };
    const std::string strT = fnDatatypes("<datatype name='tT' size='16' min='0'/>");
    // Every row gives both names, since the default "A" is not defined in these texts. Unlike the
    // names of structs and enums, those of data types count even with flags 0. A different size or
    // limit gives -20, a different name -38, and limits are looked at only with
    // ICMP_ValueAttributes. The row for struct and enum uses the name 'E' on both sides, so the
    // kind is the only thing that can fail there. An undefined name gives -3, and the message
    // tells which side lacks it.
    const std::vector<tTypeCase> vecCases = {
        {"enum identical", strEnumDdl, strEnumDdl, 0x7FF, 0, "", "E", "E"},
        {"enum type", strEnumDdl, StructsDdl("", "<enum name='E' type='tUInt16'><element name='X' value='1'/></enum>"),
         0, -38, "The enum 'E' has a different type in the second description.", "E", "E"},
        {"enum values", strEnumDdl, StructsDdl("", "<enum name='E' type='tUInt8'><element name='X' value='2'/></enum>"),
         0, -38, "The values of enum 'E' are different in the second description.", "E", "E"},
        {"enum values not asked", strEnumDdl,
         StructsDdl("", "<enum name='E' type='tUInt8'><element name='X' value='2'/></enum>"),
         cDDLCompare::ICMP_NoEnumValues, 0, "", "E", "E"},
        {"enum name", strEnumDdl, StructsDdl("", "<enum name='F' type='tUInt8'><element name='X' value='1'/></enum>"),
         cDDLCompare::ICMP_Names, -38, "The enum 'E' has a different name than 'F'.", "E", "F"},
        {"data type identical", strT, strT, 0x7FF, 0, "", "tT", "tT"},
        {"data type names count always", strT, fnDatatypes("<datatype name='tU' size='16' min='0'/>"), 0, -38,
         "The datatypes 'tT' and 'tU' do not match.", "tT", "tU"},
        {"data type size", strT, fnDatatypes("<datatype name='tT' size='8' min='0'/>"), 0, -20,
         "The datatype 'tT' is different in the second description.", "tT", "tT"},
        {"data type limits", strT, fnDatatypes("<datatype name='tT' size='16' min='1'/>"),
         cDDLCompare::ICMP_ValueAttributes, -20,
         "The datatype min/max attributes of 'tT' are different in the second description.", "tT", "tT"},
        {"data type limits not asked", strT, fnDatatypes("<datatype name='tT' size='16' min='1'/>"), s_uiService, 0,
         "", "tT", "tT"},
        {"struct and enum", StructsDdl(Struct("E", 1, U8("a", 0))), strEnumDdl, 0, -3,
         "The first type 'E' is a struct and the second 'E' is a enum.", "E", "E"},
        {"not in the first", strEnumDdl, strEnumDdl, 0, -3, "The type 'Q' is not defined in the first description.",
         "Q", "E"},
        {"not in the second", strEnumDdl, strEnumDdl, 0, -3, "The type 'Q' is not defined in the second description.",
         "E", "Q"},
    };
    for (const tTypeCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ExpectOutcome(cDDLCompare::IsEqualType(sCase.strFirstName, sCase.strFirst.c_str(), sCase.strSecondName,
                                               sCase.strSecond.c_str(), sCase.uiFlags),
                      sCase.nCode, sCase.strMessage);
    }
}

TEST(DDLCompareTypes, AnImportFailureIsReturnedAsTheImporterReportsIt)
{
    const std::string strA = StructADdl(U8("a", 0));
    // The first text is well formed and the second breaks off inside its opening tag, so the
    // failure comes from importing the second. The test does not fix the importer's code or
    // wording; it requires that the returned result and the last DDL error agree.
    const tResult oResult = cDDLCompare::IsEqualType("A", strA.c_str(), "A", "<vexo:ddl", 0);
    EXPECT_TRUE(oResult.IsFailed());
    EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), Code(oResult));
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), oResult.GetDescription());
}

/// Structs that contain each other: A holds B by a forward reference and B
/// holds A.
const std::string& CyclicDdl()
{
    // Built once and never changed, so the pointers that callers take with c_str() stay valid. A
    // stands before B on purpose: its element names a struct that is defined only later in the
    // text.
    static const std::string s_strText =
        StructsDdl(Struct("A", 1, Element("b", "B", 0)) + Struct("B", 1, Element("a", "A", 0)));
    return s_strText;
}

TEST(DDLCompareRecursion, StructsThatContainEachOtherFailInsteadOfRecursing)
{
    // The text is imported once for each side, so the walk meets two separate cycles, A to B and
    // back to A, and has no shared object to stop at. It must end with an error rather than run
    // until the stack is used up.
    ExpectOutcome(cDDLCompare::IsEqualType("A", CyclicDdl().c_str(), "A", CyclicDdl().c_str(), s_uiService), -38,
                  "Unresolvable recursion in struct 'A'.");
    ExpectOutcome(cDDLCompare::IsEqual(CyclicDdl().c_str(), CyclicDdl().c_str(), 0), -38,
                  "Unresolvable recursion in struct 'A'.");
    // One struct of a cycle is equal to itself.
    tImport sImport = ImportNew(CyclicDdl());
    // Ends the test at once if the import failed, because the next statement dereferences the
    // description. poA is obtained from that description, so sImport has to stay alive as long as
    // poA is used.
    ASSERT_TRUE(sImport.pDescription);
    const cDDLComplex* poA = sImport.pDescription->GetStructByName("A");
    // Here both arguments are the same pointer, and the result is 0 even though following the
    // members would never end. Two separate imports of the same text fail above.
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const IDDLDataType*>(poA), poA, 0x7FF), 0, "");
    // Without recursion the structs themselves are equal.
    ExpectOutcome(cDDLCompare::IsEqualType("A", CyclicDdl().c_str(), "A", CyclicDdl().c_str(),
                                           s_uiService | cDDLCompare::ICMP_NoRecursion),
                  0, "");
}

TEST(DDLCompareRecursion, NestingDeeperThan100StructsFails)
{
    // Builds nDepth + 1 structs, S0 to S<nDepth>, each holding the next one; the last holds a
    // plain element. fnChain(2) writes S2, then S1 with a member of type S2, then S0 with a member
    // of type S1. Writing the innermost first means that each type is defined before it is used,
    // so no forward references come into play.
    const auto fnChain = [](int nDepth)
    {
        std::string strStructs = Struct("S" + std::to_string(nDepth), 1, U8("x", 0));
        for (int nIndex = nDepth - 1; nIndex >= 0; --nIndex)
        {
            strStructs += Struct("S" + std::to_string(nIndex), 1, Element("n", "S" + std::to_string(nIndex + 1), 0));
        }
        return StructsDdl(strStructs);
    };
    const std::string strDeep = fnChain(99);
    // The two calls sit on either side of the limit. fnChain(99) gives S0 to S99, 100 nested
    // structs, and passes. fnChain(100) adds one more, and the message names S100, the 101st
    // struct on the way down. The error is the one used for real cycles, although this chain does
    // end.
    ExpectOutcome(cDDLCompare::IsEqualType("S0", strDeep.c_str(), "S0", strDeep.c_str(), s_uiService), 0, "");
    const std::string strDeeper = fnChain(100);
    ExpectOutcome(cDDLCompare::IsEqualType("S0", strDeeper.c_str(), "S0", strDeeper.c_str(), s_uiService), -38,
                  "Unresolvable recursion in struct 'S100'.");
}

TEST(DDLCompareRecursion, UnitsThatReferToEachOtherAreEqual)
{
    cDDLPrefix oUnity("unity", "", 0);
    cDDLUnit oFirstU("u", "1", "1", 0.0);
    cDDLUnit oFirstV("v", "1", "1", 0.0);
    // Both units must exist before either can refer to the other, so they are created empty and
    // linked afterwards. The second pair is linked in the same way from its own objects.
    oFirstU.AddRefUnit(new cDDLRefUnit(&oFirstV, 1, &oUnity));
    oFirstV.AddRefUnit(new cDDLRefUnit(&oFirstU, 1, &oUnity));
    cDDLUnit oSecondU("u", "1", "1", 0.0);
    cDDLUnit oSecondV("v", "1", "1", 0.0);
    oSecondU.AddRefUnit(new cDDLRefUnit(&oSecondV, 1, &oUnity));
    oSecondV.AddRefUnit(new cDDLRefUnit(&oSecondU, 1, &oUnity));
    // Following the references leads from u to v and back to u without end. Unlike structs in a
    // cycle, which fail, units in a cycle compare as equal when no difference turns up on the way.
    // As the two sides are different objects, the result cannot come from comparing a unit with
    // itself.
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const IDDLUnit*>(&oFirstU), &oSecondU, 0x7FF), 0, "");
    cDDLUnit oSelf("u", "1", "1", 0.0);
    oSelf.AddRefUnit(new cDDLRefUnit(&oSelf, 1, &oUnity));
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const IDDLUnit*>(&oSelf), &oSelf, 0x7FF), 0, "");
    // A difference further down is still found.
    cDDLUnit oOtherV("v", "1", "2", 0.0);
    cDDLUnit oThirdU("u", "1", "1", 0.0);
    oThirdU.AddRefUnit(new cDDLRefUnit(&oOtherV, 1, &oUnity));
    // The two u units agree in their own values and in the number of reference units, so the
    // comparison has to step down to v, where denominator 1 meets 2. oOtherV also has no reference
    // units, but the message shows that the unit's own values are reported ahead of that count.
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const IDDLUnit*>(&oFirstU), &oThirdU, 0), -38,
                  "The units 'v' and 'v' do not match.");
}

TEST(DDLCompareMissing, AMissingObjectOnOneSideDiffersOnBothSidesIsEqual)
{
    cDDLDataType oUInt8("tUInt8", 8);
    cDDLPrefix oUnity("unity", "", 0);
    const cDDLElement oUntyped(nullptr, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1);
    const cDDLElement oTyped(&oUInt8, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1);
    // With the type missing on both sides there is nothing that differs. Against a typed element
    // the missing type is printed as an empty name, hence 'a()' in the next message.
    ExpectOutcome(cDDLCompare::IsEqual(&oUntyped, &oUntyped, 0x7FF), 0, "");
    ExpectOutcome(cDDLCompare::IsEqual(&oUntyped, &oTyped, 0), -38,
                  "The data types of the elements 'a()' and 'a(tUInt8)' do not match.");

    // A bare nullptr would fit several overloads, so the cast on the first argument chooses which
    // comparison is meant. Two null pointers are equal; a single one gives -38 and a message that
    // says whether the first or the second side is missing.
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const cDDLPrefix*>(nullptr), nullptr, 0), 0, "");
    ExpectOutcome(cDDLCompare::IsEqual(&oUnity, nullptr, 0), -38, "The second prefix to compare is missing.");
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const IDDLDataType*>(nullptr), &oUInt8, 0), -38,
                  "The first type to compare is missing.");
    ExpectOutcome(cDDLCompare::IsEqual(static_cast<const cDDLDescription*>(nullptr), nullptr, 0), 0, "");

    cDDLBaseunit oMetre("Metre", "m", "length");
    cDDLRefUnit oWithPrefix(&oMetre, 1, &oUnity);
    cDDLRefUnit oWithoutPrefix(&oMetre, 1, nullptr);
    ExpectOutcome(cDDLCompare::IsEqual(&oWithoutPrefix, &oWithoutPrefix, 0), 0, "");
    // A missing prefix counts as a difference even with flags 0 and is reported for the reference
    // unit as a whole.
    ExpectOutcome(cDDLCompare::IsEqual(&oWithPrefix, &oWithoutPrefix, 0), -38,
                  "The reference unit 'Metre' is different in the second description.");

    cDDLStream oUntypedStream(nullptr, "s");
    cDDLComplex oStruct("A", 1);
    cDDLStream oTypedStream(&oStruct, "s");
    ExpectOutcome(cDDLCompare::IsEqual(&oUntypedStream, &oUntypedStream, 0x7FF), 0, "");
    ExpectOutcome(cDDLCompare::IsEqual(&oUntypedStream, &oTypedStream, 0), -38,
                  "The stream 's' is different in the second description");
}

TEST(DDLCompareUnits, BaseUnitsUnitsAndPrefixesByName)
{
    // The text defines its own prefix but no base unit, so 'Metre' has to come from the predefined
    // ones, which this way of comparing makes available. WholeDdl below serves the comparisons
    // that do without them.
    const std::string strUnits =
        Ddl("<prefixes name='kilo2' symbol='K' power='3'/><unit name='u'><numerator>1</numerator>"
            "<denominator>1</denominator><offset>0.0</offset><refUnit name='Metre' power='1' prefix='kilo2'/></unit>",
            "", "", "", "", "4.00");
    // Changes three values against strUnits: the prefix power from 3 to 4, the denominator from 1
    // to 2 and the reference power from 1 to 2. The unit row still reports the unit itself, and
    // the prefix row sees the first change alone.
    const std::string strOtherUnits =
        Ddl("<prefixes name='kilo2' symbol='K' power='4'/><unit name='u'><numerator>1</numerator>"
            "<denominator>2</denominator><offset>0.0</offset><refUnit name='Metre' power='2' prefix='kilo2'/></unit>",
            "", "", "", "", "4.00");
    struct tCase
    {
        const char* strCase;
        tResult oResult;
        tInt32 nCode;
        std::string strMessage;
    };
    // The comparisons run while this table is built, so a row stores the result. "names before
    // parsing" passes "<" and ">", which cannot be imported; getting -38 about the names proves
    // that unit names are compared first, even with flags 0. Prefixes behave otherwise: 'kilo2'
    // against 'mega2' gives -20, because the second name is looked up and not found. An undefined
    // unit gives -3, an undefined prefix or stream -20.
    const std::vector<tCase> vecCases = {
        {"unit equal", cDDLCompare::IsEqualUnit("u", strUnits.c_str(), "u", strUnits.c_str(), 0x7FF), 0, ""},
        {"unit differs", cDDLCompare::IsEqualUnit("u", strUnits.c_str(), "u", strOtherUnits.c_str(), 0), -38,
         "The units 'u' and 'u' do not match."},
        {"names before parsing", cDDLCompare::IsEqualUnit("u", "<", "w", ">", 0), -38,
         "The units 'u' and 'w' do not match."},
        {"unit undefined", cDDLCompare::IsEqualUnit("w", strUnits.c_str(), "w", strUnits.c_str(), 0), -3,
         "The units 'w' is not defined in the first description."},
        {"prefix differs", cDDLCompare::IsEqualPrefix("kilo2", strUnits.c_str(), "kilo2", strOtherUnits.c_str(), 0),
         -38, "The prefixes 'kilo2' and 'kilo2' do not match."},
        {"prefix undefined", cDDLCompare::IsEqualPrefix("kilo2", strUnits.c_str(), "mega2", strUnits.c_str(), 0), -20,
         "The prefix 'mega2' is not definied within the second DDL."},
        {"stream undefined", cDDLCompare::IsEqualStream("s", strUnits.c_str(), "s", strUnits.c_str(), 0), -20,
         "The stream 's' is not definied within the first DDL."},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // All comparisons are done by now, so the last DDL error no longer belongs to this row;
        // false is passed for that reason.
        ExpectOutcome(sCase.oResult, sCase.nCode, sCase.strMessage, false);
    }
}

TEST(DDLCompareStreams, StreamsAndTheirStructs)
{
    const std::string strStructs = Struct("A", 1, U8("a", 0)) + Struct("B", 1, U8("a", 0));
    const auto fnStreams = [&strStructs](const std::string& strStreams)
    { return Ddl("", "", "", strStructs.c_str(), strStreams.c_str(), "4.00"); };
    // The reference text for this test. strTwo adds a second struct, strMoved shifts x from byte 0
    // to 2, and strRetyped changes the type of the stream while its inner struct keeps type A.
    const std::string strOne = fnStreams("<stream name='s' type='A'><struct type='A' bytepos='0' name='x'/></stream>");
    const std::string strTwo = fnStreams("<stream name='s' type='A'><struct type='A' bytepos='0' name='x'/>"
                                         "<struct type='B' bytepos='1' name='y'/></stream>");
    const std::string strMoved = fnStreams("<stream name='s' type='A'><struct type='A' bytepos='2' name='x'/></stream>");
    const std::string strRetyped = fnStreams("<stream name='s' type='B'><struct type='A' bytepos='0' name='x'/></stream>");
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strOne.c_str(), "s", strOne.c_str(), 0x7FF), 0, "");
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strOne.c_str(), "s", strTwo.c_str(), 0), -38,
                  "The stream 's' has a different amount of structs in the second description.");
    // The extra struct y in the second stream is accepted under subset. With the streams swapped
    // the first is the longer one, and the same flag no longer helps.
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strOne.c_str(), "s", strTwo.c_str(), cDDLCompare::ICMP_Subset), 0,
                  "");
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strTwo.c_str(), "s", strOne.c_str(), cDDLCompare::ICMP_Subset), -38,
                  "The there are more structs in 's' in the second description");
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strOne.c_str(), "s", strMoved.c_str(), cDDLCompare::ICMP_Positions),
                  -38, "The stream structs 'x' and 'x' are not equal");
    // The stream's struct type counts even without recursion.
    ExpectOutcome(cDDLCompare::IsEqualStream("s", strOne.c_str(), "s", strRetyped.c_str(),
                                             cDDLCompare::ICMP_Names | cDDLCompare::ICMP_NoRecursion),
                  -38, "The struct 'A' has a different name than 'B'.");
}

/// A whole description that defines what it uses (texts compared as whole
/// descriptions are imported without the predefined types).
std::string WholeDdl(const std::string& strStructs, const std::string& strEnums = "")
{
    // Units and streams stay empty and tUInt8 is the one basic type defined, so elements passed in
    // must use it or a struct or enum from the arguments.
    return Ddl("", "<datatype name='tUInt8' size='8'/>", strEnums.c_str(), strStructs.c_str(), "", "4.00");
}

TEST(DDLCompareDescriptions, TheDescriptionFlags)
{
    const std::string strBase = WholeDdl(Struct("A", 1, U8("a", 0)) + Struct("B", 1, U8("a", 0)));
    const std::string strMore = WholeDdl(Struct("A", 1, U8("a", 0)) + Struct("B", 1, U8("a", 0)) +
                                         Struct("C", 1, U8("a", 0)));
    // Holds two structs like strBase, so the amounts agree and a comparison gets as far as looking
    // for 'B'. strMore, with three, is the text for the checks on amounts.
    const std::string strOther = WholeDdl(Struct("A", 1, U8("a", 0)) + Struct("C", 1, U8("a", 0)));
    const std::string strCommented = WholeDdl(Struct("A", 1, U8("a", 0), "comment='x'") + Struct("B", 1, U8("a", 0)));
    const std::string strEnum = WholeDdl("", "<enum name='E' type='tUInt8'><element name='X' value='1'/></enum>");
    const std::string strOtherEnum = WholeDdl("", "<enum name='E' type='tUInt8'><element name='X' value='2'/></enum>");
    std::string strOtherDate = strBase;
    // Both dates are 10 characters long, so the rest of the text stays as it was. The search
    // relies on the date that Ddl writes into the header; if that changed, replace would get npos
    // and throw std::out_of_range.
    strOtherDate.replace(strOtherDate.find("2020-01-03"), 10, "2020-03-01");
    struct tCase
    {
        const char* strCase;
        std::string strFirst;
        std::string strSecond;
        unsigned uiFlags;
        tInt32 nCode;
        std::string strMessage;
    };
    // Structs are matched by name, so their order in the text is free, but the values of an enum
    // must stand in the same order: X, Y against Y, X fails. A difference counts only if its kind
    // is asked for, as the rows for structs under DCMP_Enums and for the date under DCMP_Structs
    // show. Comments need DCMP_Comments in addition to DCMP_Structs. With flags 0, strBase against
    // strMore passes and the reverse fails, because subset lets only the second side hold more.
    const std::vector<tCase> vecCases = {
        {"itself, every flag", strBase, strBase, 0x3FFFF, 0, ""},
        // 0 reads as 0xFFFF: subset mode, comments and value attributes, but
        // enum values still count.
        {"0: second holds more", strBase, strMore, 0, 0, ""},
        {"0: first holds more", strMore, strBase, 0, -38, "The first description has more structs then the second."},
        {"0: comments count", strBase, strCommented, 0, -38, "The comments of 'A' and 'A' do not match."},
        {"0: enum values count", strEnum, strOtherEnum, 0, -38,
         "The values of enum 'E' are different in the second description."},
        {"0: value attributes count", strBase,
         WholeDdl(Struct("A", 1, U8("a", 0, "default='1'")) + Struct("B", 1, U8("a", 0))), 0, -38,
         "The default values of the elements 'a' and 'a' do not match."},
        {"0: nested structs are followed", WholeDdl(Struct("A", 1, Element("n", "B", 0)) + Struct("B", 1, U8("a", 0))),
         WholeDdl(Struct("A", 1, Element("n", "B", 0)) + Struct("B", 1, U8("a", 0, "default='1'"))), 0, -38,
         "The default values of the elements 'a' and 'a' do not match."},
        {"no recursion: nested structs by name",
         WholeDdl(Struct("A", 1, Element("n", "B", 0)) + Struct("B", 1, U8("a", 0))),
         WholeDdl(Struct("A", 1, Element("n", "B", 0)) + Struct("B", 1, U8("b", 0))),
         cDDLCompare::DCMP_Structs | cDDLCompare::DCMP_NoRecursion, 0, ""},
        {"entities in another order", strBase, WholeDdl(Struct("B", 1, U8("a", 0)) + Struct("A", 1, U8("a", 0))),
         cDDLCompare::DCMP_Structs, 0, ""},
        {"enum values in another order",
         WholeDdl("", "<enum name='E' type='tUInt8'><element name='X' value='1'/><element name='Y' value='2'/></enum>"),
         WholeDdl("", "<enum name='E' type='tUInt8'><element name='Y' value='2'/><element name='X' value='1'/></enum>"),
         cDDLCompare::DCMP_Enums, -38, "The values of enum 'E' are different in the second description."},
        {"structs without subset", strBase, strMore, cDDLCompare::DCMP_Structs, -38,
         "The descriptions have different amounts of structs."},
        {"struct missing", strBase, strOther, cDDLCompare::DCMP_Structs, -20,
         "The struct 'B' is not available in the second description."},
        {"comments only with their flag", strBase, strCommented, cDDLCompare::DCMP_Structs, 0, ""},
        {"comments with their flag", strBase, strCommented, cDDLCompare::DCMP_Structs | cDDLCompare::DCMP_Comments,
         -38, "The comments of 'A' and 'A' do not match."},
        {"enum values off", strEnum, strOtherEnum, cDDLCompare::DCMP_Enums | cDDLCompare::DCMP_NoEnumValues, 0, ""},
        {"kind not asked", strBase, strOther, cDDLCompare::DCMP_Enums, 0, ""},
        {"change date", strBase, strOtherDate, cDDLCompare::DCMP_Header, -38, "The headers are different."},
        {"change date, header not asked", strBase, strOtherDate, cDDLCompare::DCMP_Structs, 0, ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ExpectOutcome(cDDLCompare::IsEqual(cString(sCase.strFirst.c_str()), cString(sCase.strSecond.c_str()),
                                           sCase.uiFlags),
                      sCase.nCode, sCase.strMessage);
    }
}

TEST(DDLCompareDescriptions, ASuccessLeavesTheLastErrorAlone)
{
    const std::string strA = StructADdl(U8("a", 0));
    ExpectOutcome(cDDLCompare::IsEqualType("A", strA.c_str(), "A", StructADdl(U8("b", 0)).c_str(), s_uiService), -38,
                  "The element 'a' has a different name than 'b'.");
    ExpectOutcome(cDDLCompare::IsEqualType("A", strA.c_str(), "A", strA.c_str(), s_uiService), 0, "");
    // The message is still the one from the failed comparison two calls earlier. A caller must
    // therefore look at the returned result first, since the last DDL error alone does not tell
    // whether the latest comparison succeeded.
    EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "The element 'a' has a different name than 'b'.");
}

} // namespace
} // namespace vexo_ddl_test
