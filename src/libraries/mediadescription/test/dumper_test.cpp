// Described structures as text: the blocks byte for byte, nested types
// listed once and before their users, enumerations first, same-named
// structures, empty structures, and structures that contain themselves.
#include <vexomediadescription/dumper.h>

#include "support/plain_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using namespace vexo::mediadescription::flash;
using namespace vexo_mediadescription_test;

namespace
{

// Takes the dumper by const reference, which also pins down that printing works on a const object.
std::string text_of(const cDumper& oDumper)
{
    std::ostringstream oStream;
    oStream << oDumper;
    return oStream.str();
}

// One value is negative so that the tests notice if values were printed as unsigned.
cEnumerationType kind()
{
    cEnumerationType oKind("tKind", plain("tUInt8", 1, 1));
    oKind.Add({"KIND_A", 0});
    oKind.Add({"KIND_B", -5});
    return oKind;
}

// Both members use alignment 0 and position -1, so the offsets are computed: x at 0, y at 4, total
// size 8. The differing byte orders make LE and BE both show up in the text.
structure<void> point()
{
    structure<void> oPoint("tPoint", 0);
    oPoint.Add("x", 1, 0, -1, true, plain("tInt32", 4, 4));
    oPoint.Add("y", 1, 0, -1, false, plain("tInt32", 4, 4));
    return oPoint;
}

// A member line reads as offset in memory, serialized offset in parentheses, name, type, array
// count, byte order and the size of the whole member.
const char* const g_strPoint = "struct tPoint\n"
                               "  size: 8\n"
                               "  alignment: 4\n"
                               "  members:\n"
                               "    @0(0) x: tInt32[1](LE) 4\n"
                               "    @4(4) y: tInt32[1](BE) 4\n";

// tPoint is used by two members but expected once, ahead of tLine. The temporaries passed to Add
// may vanish, since the structure keeps copies.
TEST(Dumper, AStructureAndTheStructuresItUses)
{
    structure<void> oLine("tLine", 0);
    oLine.Add("start", point()).Add("end", point());
    const cDumper oDumper(oLine);
    const std::string strExpected = std::string(g_strPoint) + "struct tLine\n"
                                                              "  size: 16\n"
                                                              "  alignment: 4\n"
                                                              "  members:\n"
                                                              "    @0(0) start: tPoint[1](LE) 8\n"
                                                              "    @8(8) end: tPoint[1](LE) 8\n";
    EXPECT_EQ(text_of(oDumper), strExpected);
    // Printing again gives the same text again.
    EXPECT_EQ(text_of(oDumper), strExpected);
    // This is a newly built object, so the lookup cannot depend on object identity.
    EXPECT_TRUE(oDumper.HasStructure(point()));
}

// The enumeration is reachable only through tInner, which is the second member, and must still be
// printed before tPoint.
TEST(Dumper, EnumerationsComeFirstEvenFromNestedStructures)
{
    structure<void> oInner("tInner", 0);
    oInner.Add("kind", kind(), 2);
    structure<void> oOuter("tOuter", 0);
    oOuter.Add("point", point()).Add("inner", oInner);
    const cDumper oDumper(oOuter);
    const std::string strText = text_of(oDumper);
    // Finding the text at position 0 proves that nothing precedes the enumeration, and the last
    // line of the pattern that a structure follows it directly.
    EXPECT_EQ(strText.find("enum tKind\n"
                           "  type: tUInt8\n"
                           "  values:\n"
                           "    KIND_A = 0\n"
                           "    KIND_B = -5\n"
                           "struct tPoint\n"),
              0u)
        << strText;
    // The trailing 2 is the size of both array elements together, 2 times 1 byte.
    EXPECT_NE(strText.find("    @0(0) kind: tKind[2](LE) 2\n"), std::string::npos) << strText;
    EXPECT_LT(strText.find("struct tInner"), strText.find("struct tOuter"));
    EXPECT_TRUE(oDumper.HasEnumeration(kind()));
}

// The first entry under a name stays. The second tPoint has a different member and the second
// tKind no underlying type, and neither may alter what is listed.
TEST(Dumper, NamesDecideWhatIsListed)
{
    cDumper oDumper(point());
    structure<void> oOther("tPoint", 0);
    oOther.Add("z", 1, 0, -1, true, plain("tInt8", 1, 1));
    oDumper.AddStructure(oOther);
    EXPECT_EQ(text_of(oDumper), g_strPoint);
    oDumper.AddEnumeration(kind());
    oDumper.AddEnumeration(cEnumerationType("tKind", nullptr));
    EXPECT_EQ(text_of(oDumper).find("enum tKind\n  type: tUInt8\n"), 0u);
}

// The members heading is expected even though no member follows it.
TEST(Dumper, AStructureWithoutMembers)
{
    EXPECT_EQ(text_of(cDumper(cStructureType("tEmpty", 0, 1))),
              "struct tEmpty\n  size: 0\n  alignment: 1\n  members:\n");
}

/// A structure whose members can be dropped, so cycles of shared types
/// can be broken again.
class cLinkedStructure : public cStructureType
{
public:
    using cStructureType::cStructureType;
    /// Appends without the size check, so a member may be the structure
    /// itself or one that contains it.
    void Link(member&& oMember) { m_oMembers.push_back(std::move(oMember)); }
    // Drops the shared pointers to the member types, which is what breaks a cycle.
    void Forget() { m_oMembers.clear(); }
};

// tA holds tB, and tB holds both tA and itself, so collecting the types must stop at names already
// being visited or it would recurse without end.
TEST(Dumper, AStructureThatContainsItselfIsListedOnce)
{
    const auto pA = std::make_shared<cLinkedStructure>("tA", 8, 8);
    const auto pB = std::make_shared<cLinkedStructure>("tB", 8, 8);
    pA->Link({0, 0, true, 8, 1, "b", pB});
    // Count and size are 0 here, which Add would reject for a type of 8 bytes; Link skips that
    // check.
    pB->Link({0, 0, true, 0, 0, "back", pA});
    pB->Link({0, 0, true, 0, 0, "self", pB});

    const std::string strText = text_of(cDumper(*pA));
    // tB comes first because tA uses it. Its reference back to tA does not pull tA forward.
    EXPECT_EQ(strText, "struct tB\n"
                       "  size: 8\n"
                       "  alignment: 8\n"
                       "  members:\n"
                       "    @0(0) back: tA[0](LE) 0\n"
                       "    @0(0) self: tB[0](LE) 0\n"
                       "struct tA\n"
                       "  size: 8\n"
                       "  alignment: 8\n"
                       "  members:\n"
                       "    @0(0) b: tB[1](LE) 8\n");
    // The two structures own each other through shared pointers, so without this their counts
    // would not reach zero and both would leak.
    pA->Forget();
    pB->Forget();
}

} // namespace
