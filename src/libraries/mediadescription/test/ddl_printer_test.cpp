/*
 * Checks the DDL text that cDDLPrinter produces and the layouts it refuses. Members are mostly
 * built by hand with explicit offsets, so that the tests can state layouts structure<void> would
 * not compute. Expected text is compared in full where order and nesting matter and searched for
 * fragments elsewhere. Refusals are captured as results and compared by code and message.
 */
#include <vexomediadescription/ddl_printer.h>

#include "support/plain_type.h"
#include "support/thrown_result.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vexo::mediadescription::flash;
using namespace vexo_mediadescription_test;

namespace
{

// The second field, the serialized offset, is fixed at 0. Expected byte positions other than 0
// therefore show that the printer works them out itself instead of copying the member's value.
cStructureType::member member(const char* strName, tSize nOffset, tSize nSize, tSize nCount, tBool bLittle,
                              std::shared_ptr<const cType> pType)
{
    return cStructureType::member{nOffset, 0, bLittle, nSize, nCount, strName, std::move(pType)};
}

std::string printed(const cStructureType& oStructure)
{
    std::ostringstream oText;
    oText << cDDLPrinter(oStructure);
    return oText.str();
}

} // namespace

// The smallest complete document: the enums block appears although it is empty, and the byte order
// is printed for each member, LE for x and BE for y. The position 4 of y follows from the 4 bytes
// of x.
TEST(DdlPrinter, WorkedExampleText)
{
    const auto pInt = plain("T32", 4, 4);
    cStructureType oStructure("S", 8, 4);
    oStructure.Add(member("x", 0, 4, 1, true, pInt));
    oStructure.Add(member("y", 4, 4, 1, false, pInt));
    EXPECT_EQ(printed(oStructure),
              "<vexo:ddl>\n"
              "<enums>\n"
              "</enums>\n"
              "<structs>\n"
              "  <struct name=\"S\" alignment=\"4\" version=\"1\">\n"
              "    <element name=\"x\" type=\"T32\" arraysize=\"1\">\n"
              "      <deserialized alignment=\"4\"/>\n"
              "      <serialized bytepos=\"0\" byteorder=\"LE\"/>\n"
              "    </element>\n"
              "    <element name=\"y\" type=\"T32\" arraysize=\"1\">\n"
              "      <deserialized alignment=\"4\"/>\n"
              "      <serialized bytepos=\"4\" byteorder=\"BE\"/>\n"
              "    </element>\n"
              "  </struct>\n"
              "</structs>\n"
              "</vexo:ddl>\n");
}

// tInner is used twice, as a and as b, yet must be listed once and before tOuter. The enumeration
// goes into its own block ahead of the structures.
TEST(DdlPrinter, NestedTypesComeFirstAndOnce)
{
    const auto pByte = plain("tUInt8", 1, 1);
    cEnumerationType oEnum("tMode", pByte);
    oEnum.Add({"off", 0});
    oEnum.Add({"minus", -7});
    // Alignment 0 lets the structure take that of its members, here 1 from the byte type, which is
    // why alignment="1" is expected throughout.
    structure<void> oInner("tInner", 0);
    oInner.Add("v", 1, 0, -1, true, pByte);
    structure<void> oOuter("tOuter", 0);
    // With alignment 1 there is no padding: a is at 0, mode at 1 and b at 2, the last covering
    // three bytes.
    oOuter.Add("a", oInner).Add("mode", oEnum).Add("b", oInner, 3);

    const std::string strText = printed(oOuter);
    EXPECT_EQ(strText,
              "<vexo:ddl>\n"
              "<enums>\n"
              "  <enum name=\"tMode\" type=\"tUInt8\">\n"
              "    <element name=\"off\" value=\"0\"/>\n"
              "    <element name=\"minus\" value=\"-7\"/>\n"
              "  </enum>\n"
              "</enums>\n"
              "<structs>\n"
              "  <struct name=\"tInner\" alignment=\"1\" version=\"1\">\n"
              "    <element name=\"v\" type=\"tUInt8\" arraysize=\"1\">\n"
              "      <deserialized alignment=\"1\"/>\n"
              "      <serialized bytepos=\"0\" byteorder=\"LE\"/>\n"
              "    </element>\n"
              "  </struct>\n"
              "  <struct name=\"tOuter\" alignment=\"1\" version=\"1\">\n"
              "    <element name=\"a\" type=\"tInner\" arraysize=\"1\">\n"
              "      <deserialized alignment=\"1\"/>\n"
              "      <serialized bytepos=\"0\" byteorder=\"LE\"/>\n"
              "    </element>\n"
              "    <element name=\"mode\" type=\"tMode\" arraysize=\"1\">\n"
              "      <deserialized alignment=\"1\"/>\n"
              "      <serialized bytepos=\"1\" byteorder=\"LE\"/>\n"
              "    </element>\n"
              "    <element name=\"b\" type=\"tInner\" arraysize=\"3\">\n"
              "      <deserialized alignment=\"1\"/>\n"
              "      <serialized bytepos=\"2\" byteorder=\"LE\"/>\n"
              "    </element>\n"
              "  </struct>\n"
              "</structs>\n"
              "</vexo:ddl>\n");
}

// A member records its offset but no alignment, so the printer has to find one that explains the
// offset.
TEST(DdlPrinter, AlignmentsAreReconstructedWithinTheStructure)
{
    const auto pWide = plain("tFloat64", 8, 8);
    const auto pInt = plain("tUInt32", 4, 4);
    cStructureType oStructure("tGaps", 16, 8);
    oStructure.Add(member("a", 0, 4, 1, true, pInt));
    // The previous member ends at 4. The type's own alignment of 4 would put b at 4, so 8 is
    // needed to reach offset 8. Serialized data has no such gap, hence the expected byte position
    // 4.
    oStructure.Add(member("b", 8, 4, 1, true, pInt));
    const std::string strText = printed(oStructure);
    EXPECT_NE(strText.find("<element name=\"b\" type=\"tUInt32\" arraysize=\"1\">\n"
                           "      <deserialized alignment=\"8\"/>\n"
                           "      <serialized bytepos=\"4\" byteorder=\"LE\"/>"),
              std::string::npos)
        << strText;

    // The type asks for 8, but the structure is declared with 2, and the lower value must be
    // printed.
    cStructureType oCapped("tCapped", 8, 2);
    oCapped.Add(member("d", 0, 8, 1, true, pWide));
    EXPECT_NE(printed(oCapped).find("<deserialized alignment=\"2\"/>"), std::string::npos)
        << "never above the structure alignment";

    cStructureType oEmpty("tEmpty", 0, 4);
    EXPECT_NE(printed(oEmpty).find("  <struct name=\"tEmpty\" alignment=\"4\" version=\"1\">\n  </struct>\n"),
              std::string::npos);
}

// Adding these members succeeds, because cStructureType::Add compares sizes and not offsets; the
// refusal comes when the structure is printed.
TEST(DdlPrinter, RefusesLayoutsNoDdlCanProduce)
{
    const auto pInt = plain("T32", 4, 4);
    struct tCase
    {
        const char* strTrace;
        cStructureType oStructure;
        std::string strMessage;
    };
    // Previous member x ends at 4. Offset 6 is no multiple of 4, and offset 2 lies inside x. In
    // the third case y ends at 12, which alignment 8 rounds up to 16 and not to the declared 12.
    tCase aCases[] = {
        {"misaligned", cStructureType("S", 12, 4),
         "The member y of structure S appears to be mis-aligned. No legal alignment in the range of [4, 4] can reach "
         "offset 6 from previous member ending at 4. Maybe some members have been omitted or added in wrong order."},
        {"overlap", cStructureType("S", 8, 4),
         "The member y of structure S appears to be mis-aligned. No legal alignment in the range of [4, 4] can reach "
         "offset 2 from previous member ending at 4. Maybe some members have been omitted or added in wrong order."},
        {"size", cStructureType("S", 12, 8),
         "The size of the structure S is 12 and does not match the size of its DDL representation 16. Maybe some "
         "members have been omitted."},
    };
    // Members are added after the array is built, since the initializers can just construct the
    // structures themselves.
    aCases[0].oStructure.Add(member("x", 0, 4, 1, true, pInt));
    aCases[0].oStructure.Add(member("y", 6, 4, 1, true, pInt));
    aCases[1].oStructure.Add(member("x", 0, 4, 1, true, pInt));
    aCases[1].oStructure.Add(member("y", 2, 4, 1, true, pInt));
    aCases[2].oStructure.Add(member("x", 0, 4, 1, true, pInt));
    aCases[2].oStructure.Add(member("y", 8, 4, 1, true, pInt));
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTrace);
        const tResult oRefused = thrown_by([&] { printed(oCase.oStructure); });
        EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
        EXPECT_EQ(Text(oRefused), oCase.strMessage);
    }
}

// The member's type has alignment 4, yet the message reports 0 for x: the structure's alignment of
// 0 limits it.
TEST(DdlPrinter, ZeroAlignmentsAndTheStubThrow)
{
    cStructureType oZero("tZero", 4, 0);
    oZero.Add(member("x", 0, 4, 1, true, plain("T32", 4, 4)));
    tResult oRefused = thrown_by([&] { printed(oZero); });
    EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
    EXPECT_EQ(Text(oRefused), "The member x of structure tZero has an alignment of 0.");

    oRefused = thrown_by([] { align(3, 0); });
    EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
    // 12 is rounded up to the next multiple of 8, while 16 is one already and stays.
    EXPECT_EQ(align(12, 8), 16u);
    EXPECT_EQ(align(16, 8), 16u);

    // The arguments do not matter here, as the call is expected to throw ERR_NOT_IMPL for
    // valid-looking values too.
    oRefused = thrown_by([] { cDDLPrinter::GetMinimumAlignment(4, 0, "x"); });
    EXPECT_EQ(Code(oRefused), Code(ERR_NOT_IMPL));
    EXPECT_EQ(Text(oRefused), "stub left for binary compatibility only");
}

// Structures are told apart by name alone. oSecond has another size and no members, but counts as
// present, and adding it leaves the output as it was for oFirst.
TEST(DdlPrinter, OneEntryPerName)
{
    const auto pInt = plain("T32", 4, 4);
    cStructureType oFirst("S", 4, 4);
    oFirst.Add(member("x", 0, 4, 1, true, pInt));
    cStructureType oSecond("S", 8, 4);
    cDDLPrinter oPrinter(oFirst);
    EXPECT_TRUE(oPrinter.HasStructure(oSecond));
    oPrinter.AddStructure(oSecond);
    std::ostringstream oText;
    oPrinter.PrintTo(oText);
    EXPECT_EQ(oText.str(), printed(oFirst));
    // Printing must not use up or change what the printer has collected, so a second run has to
    // give the same text.
    std::ostringstream oAgain;
    oPrinter.PrintTo(oAgain);
    EXPECT_EQ(oAgain.str(), oText.str());
}
