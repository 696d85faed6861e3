// Binary equality of two structs: what counts in the deserialized layout,
// what does not, the subset flag, and the last DDL error left alone.
#include "ddl_compare_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

std::string I16(const char* strName, unsigned nBytepos, const std::string& strExtra = "")
{
    // Alignment 1 keeps the deserialized layout free of padding, so consecutive elements lie two
    // bytes apart.
    return Element(strName, "tInt16", nBytepos, 1, strExtra);
}

TEST(DDLCompareBinary, LayoutsAsTheTableSays)
{
    // Both dynamic structs take their array length from n, so v has no fixed size in the DDL text.
    const std::string strDynamic = Struct("B", 1, I16("n", 0) + Element("v", "tInt16", 2, 1, "", "n"));
    const std::string strTwoDynamic =
        Struct("B", 1, I16("n", 0) + Element("v", "tInt16", 2, 1, "", "n") + Element("w", "tInt16", 4, 1, "", "n"));
    struct tCase
    {
        const char* strCase;
        std::string strFirst;
        std::string strSecond;
        bool bSubset;
        // 0 stands for equal, with an empty message; the differences in this table all give -38
        // and are told apart by the message.
        tInt32 nCode;
        std::string strMessage;
    };
    // Several cases turn on deserialized offsets. In the first, x and y still lie at bytes 0 and 2
    // despite their serialized positions 8 and 9. An array of four tInt16 covers bytes 0, 2, 4 and
    // 6 just like four single elements. With alignment 4 instead of 1, b moves from byte 2 to byte
    // 4. Where size and type both differ, the size message is expected. The subset flag accepts
    // extra elements in the second struct only, and not an extra dynamic one.
    const std::vector<tCase> vecCases = {
        {"names, byte orders and serialized positions", Struct("A", 1, I16("a", 0) + I16("b", 2)),
         Struct("B", 1,
                I16("x", 8) + "<element name='y' type='tInt16' arraysize='1' bytepos='9' bitpos='3' "
                              "byteorder='BE' alignment='1'/>"),
         false, 0, ""},
        {"array and single elements", Struct("A", 1, Element("a", "tInt16", 0, 1, "", "4")),
         Struct("B", 1, I16("a", 0) + I16("b", 2) + I16("c", 4) + I16("d", 6)), false, 0, ""},
        {"enum and its data type", Struct("A", 1, Element("a", "E", 0)), Struct("B", 1, Element("a", "tUInt8", 0)),
         false, 0, ""},
        {"trailing element, subset", Struct("A", 1, I16("a", 0)), Struct("B", 1, I16("a", 0) + I16("b", 2)), true, 0,
         ""},
        {"trailing element", Struct("A", 1, I16("a", 0)), Struct("B", 1, I16("a", 0) + I16("b", 2)), false, -38,
         "The structs 'A' and 'B' have different amounts of elements."},
        {"first longer, subset", Struct("A", 1, I16("a", 0) + I16("b", 2)), Struct("B", 1, I16("a", 0)), true, -38,
         "The struct 'A' has more elements than 'B'."},
        {"other type", Struct("A", 1, Element("a", "tInt8", 0)), Struct("B", 1, Element("a", "tUInt8", 0)), false,
         -38, "The elements 'a' and 'a' have different types."},
        {"other size", Struct("A", 1, Element("a", "tInt16", 0)), Struct("B", 1, Element("a", "tInt32", 0)), false,
         -38, "The elements 'a' and 'a' differ in size or address."},
        {"other alignment", Struct("A", 1, I16("a", 0) + Element("b", "tInt32", 2)),
         Struct("B", 1, I16("a", 0) + Element("b", "tInt32", 2, 4)), false, -38,
         "The elements 'b' and 'b' differ in size or address."},
        {"size element renamed", Struct("A", 1, I16("n", 0) + Element("v", "tInt16", 2, 1, "", "n")),
         Struct("B", 1, I16("m", 0) + Element("v", "tInt16", 2, 1, "", "m")), false, 0, ""},
        {"one dynamic element more, subset", Struct("A", 1, I16("n", 0) + Element("v", "tInt16", 2, 1, "", "n")),
         strTwoDynamic, true, -38, "The structs 'A' and 'B' have different amounts of dynamic elements."},
        {"dynamic element of another type", Struct("A", 1, I16("n", 0) + Element("v", "tInt32", 2, 1, "", "n")),
         strDynamic, false, -38, "The elements '' and '' differ in size or address."},
    };
    // The enum is added to both descriptions in every case, though only the enum case refers to
    // it. Its data type is tUInt8, which is why E and tUInt8 compare as equal there.
    const std::string strEnum = "<enum name='E' type='tUInt8'><element name='X' value='1'/></enum>";
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A known text is set anew for each case, so the check at the end of the loop body shows
        // that neither an equal nor a differing comparison replaced it.
        cDDLError::SetLastDDLError(ERR_NOERROR, "before");
        const std::string strFirst = StructsDdl(sCase.strFirst, strEnum);
        const std::string strSecond = StructsDdl(sCase.strSecond, strEnum);
        // The struct names are fixed here, so each case has to call its first struct A and its
        // second B.
        ExpectOutcome(cDDLCompare::IsBinaryEqual("A", strFirst.c_str(), "B", strSecond.c_str(), sCase.bSubset),
                      sCase.nCode, sCase.strMessage, false);
        EXPECT_STREQ(cDDLError::GetLastDDLErrorDescription(), "before");
    }
}

TEST(DDLCompareBinary, UndefinedNamesAndInvalidLayouts)
{
    const std::string strA = StructsDdl(Struct("A", 1, I16("a", 0)));
    // An undefined name gives the same code and message whether it is the second or, as in the
    // next call, the first struct.
    ExpectOutcome(cDDLCompare::IsBinaryEqual("A", strA.c_str(), "Q", strA.c_str(), false), -20,
                  "Unable to find definitions for struct Q", false);
    ExpectOutcome(cDDLCompare::IsBinaryEqual("Q", strA.c_str(), "A", strA.c_str(), false), -20,
                  "Unable to find definitions for struct Q", false);
    {
        // This uses the overload that takes descriptions. The import is asserted first so that the
        // null second description is the only cause of the expected error, which is the one for an
        // undefined struct.
        tImport sImport = ImportNew(strA);
        ASSERT_TRUE(sImport.pDescription);
        ExpectOutcome(cDDLCompare::IsBinaryEqual("A", sImport.pDescription.get(), "A", nullptr, false), -20,
                      "Unable to find definitions for struct A", false);
    }
    // A struct the layout refuses gives the layout's own result.
    const std::string strCyclic =
        StructsDdl(Struct("A", 1, Element("b", "B", 0)) + Struct("B", 1, Element("a", "A", 0)));
    // A holds B and B holds A, so expanding the elements would not end. Both names are defined,
    // hence the code is -5 and not the -20 of a missing struct.
    const tResult oCyclic = cDDLCompare::IsBinaryEqual("A", strCyclic.c_str(), "A", strCyclic.c_str(), false);
    EXPECT_EQ(Code(oCyclic), -5) << oCyclic.GetDescription();
}

} // namespace
} // namespace vexo_ddl_test
