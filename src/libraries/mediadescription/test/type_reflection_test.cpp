#include <vexomediadescription/type_reflection.h>

#include "support/plain_type.h"
#include "support/thrown_result.h"

#include <gtest/gtest.h>

using namespace vexo::mediadescription::flash;
using namespace vexo_mediadescription_test;

namespace
{

struct tPlaced
{
    const char* strName;
    tSize nOffset;
    tSize nSerializedOffset;
};

tVoid expect_members(const cStructureType& oStructure, std::initializer_list<tPlaced> lstExpected)
{
    ASSERT_EQ(oStructure.GetMembers().size(), lstExpected.size());
    auto itMember = oStructure.GetMembers().begin();
    for (const tPlaced& oExpected : lstExpected)
    {
        SCOPED_TRACE(oExpected.strName);
        EXPECT_EQ(itMember->strName, oExpected.strName);
        EXPECT_EQ(itMember->nOffset, oExpected.nOffset);
        EXPECT_EQ(itMember->nSerializedOffset, oExpected.nSerializedOffset);
        ++itMember;
    }
}

} // namespace

TEST(TypeReflection, WorkedExamplePlacesMembersInBothLayouts)
{
    const auto pByte = plain("tUInt8", 1, 1);
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oBuilder("tExample", 0);
    oBuilder.Add("a", 1, 0, -1, true, pByte);
    oBuilder.Add("b", 1, 0, -1, false, pInt);
    oBuilder.Add("c", 1, 4, -1, true, pByte);

    expect_members(oBuilder, {{"a", 0, 0}, {"b", 4, 1}, {"c", 8, 5}});
    EXPECT_EQ(oBuilder.GetSize(), 12u);
    EXPECT_EQ(oBuilder.GetAlignment(), 4u);
    const auto& oLast = oBuilder.GetMembers().back();
    EXPECT_EQ(oLast.nSerializedOffset + oLast.nSize, 6u);
    EXPECT_FALSE(oBuilder.GetMembers()[1].nSerializedLittleEndian);
    EXPECT_EQ(oBuilder.GetMembers()[1].pTypeDefinition, pInt);
}

TEST(TypeReflection, SizeAndAlignmentFollowTheRequestedAlignment)
{
    structure<void> oEmpty("tEmpty", 0);
    EXPECT_EQ(oEmpty.GetSize(), 0u);
    EXPECT_EQ(oEmpty.GetAlignment(), 1u);
    structure<void> oEmptyAligned("tEmptyAligned", 8);
    EXPECT_EQ(oEmptyAligned.GetAlignment(), 8u);

    structure<void> oWide("tWide", 8);
    oWide.Add("x", 1, 0, -1, true, plain("tUInt32", 4, 4));
    oWide.Add("y", 1, 0, -1, true, plain("tUInt8", 1, 1));
    EXPECT_EQ(oWide.GetAlignment(), 8u);
    EXPECT_EQ(oWide.GetSize(), 8u) << "rounded to the largest member alignment (4), not to 8";

    structure<void> oArray("tArray", 0);
    oArray.Add("values", 3, 0, -1, true, plain("tUInt16", 2, 2));
    EXPECT_EQ(oArray.GetMembers()[0].nSize, 6u);
    EXPECT_EQ(oArray.GetSize(), 6u);
}

TEST(TypeReflection, BytePositionsMoveOnlyForward)
{
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oBuilder("tPositions", 0);
    oBuilder.Add("a", 1, 0, 0, true, pInt);
    oBuilder.Add("b", 1, 0, 4, true, pInt);
    oBuilder.Add("c", 1, 0, 10, true, pInt);
    expect_members(oBuilder, {{"a", 0, 0}, {"b", 4, 4}, {"c", 8, 10}});

    const tResult oRefused = thrown_by([&] { oBuilder.Add("d", 1, 0, 13, true, pInt); });
    EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
    EXPECT_EQ(Text(oRefused), "invalid bytepos 13 which is in front of the current serialization offset 14");
    EXPECT_STREQ(oRefused.GetFunction(), "Add");
    EXPECT_EQ(oBuilder.GetMembers().size(), 3u);
    EXPECT_EQ(oBuilder.GetSize(), 12u) << "a refused byte position changes nothing";
}

TEST(TypeReflection, SizeMismatchesAndZeroAlignmentsAreRefused)
{
    cStructureType oFixed("tFixed", 4, 4);
    cStructureType::member oMember{0, 0, true, 3, 1, "wrong", plain("tUInt32", 4, 4)};
    tResult oRefused = thrown_by([&] { oFixed.Add(std::move(oMember)); });
    EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
    EXPECT_EQ(Text(oRefused), "invalid type definition 'tUInt32' for wrong. Sizes do not match (3 vs 4).");
    EXPECT_TRUE(oFixed.GetMembers().empty());

    structure<void> oBuilder("tCounts", 0);
    oRefused = thrown_by([&] { oBuilder.Add("none", 0, 0, -1, true, plain("tUInt32", 4, 4)); });
    EXPECT_EQ(Text(oRefused), "invalid type definition 'tUInt32' for none. Sizes do not match (0 vs 4).");
    oBuilder.Add("empty", 0, 0, -1, true, plain("tVoidish", 0, 1));
    EXPECT_EQ(oBuilder.GetMembers().size(), 1u) << "a count of 0 over a type of size 0 matches";

    oRefused = thrown_by([&] { oBuilder.Add("z", 1, 0, -1, true, plain("tBroken", 4, 0)); });
    EXPECT_EQ(Code(oRefused), Code(ERR_INVALID_ARG));
    EXPECT_EQ(Text(oRefused), "invalid alignment 0 for z");
}

TEST(TypeReflection, NestedTypesAreSnapshots)
{
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oInner("tInner", 0);
    oInner.Add("x", 1, 0, -1, true, pInt);
    structure<void> oOuter("tOuter", 0);
    oOuter.Add("first", oInner).Add("second", oInner, 2);
    oInner.Add("y", 1, 0, -1, true, pInt);

    const auto* pCopy = dynamic_cast<const cStructureType*>(oOuter.GetMembers()[0].pTypeDefinition.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetMembers().size(), 1u);
    EXPECT_EQ(pCopy->GetSize(), 4u) << "the builder's size frozen at the time it was added";
    EXPECT_EQ(pCopy->GetAlignment(), 4u);
    expect_members(oOuter, {{"first", 0, 0}, {"second", 4, 4}});
    EXPECT_EQ(oOuter.GetSize(), 12u);
}

TEST(TypeReflection, EnumerationsReportTheirUnderlyingType)
{
    cEnumerationType oEnum("tGear", plain("tInt16", 2, 2));
    oEnum.Add({"park", 0});
    oEnum.Add({"reverse", -1});
    oEnum.Add({"park", 0});
    EXPECT_EQ(oEnum.GetSize(), 2u);
    EXPECT_EQ(oEnum.GetAlignment(), 2u);
    ASSERT_EQ(oEnum.GetValues().size(), 3u);
    EXPECT_EQ(oEnum.GetValues()[1].strName, "reverse");
    EXPECT_EQ(oEnum.GetValues()[1].nAssignedValue, -1);

    structure<void> oBuilder("tCar", 0);
    oBuilder.Add("gear", oEnum);
    oEnum.Add({"drive", 1});
    const auto* pCopy = dynamic_cast<const cEnumerationType*>(oBuilder.GetMembers()[0].pTypeDefinition.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetValues().size(), 3u);
    EXPECT_EQ(oBuilder.GetSize(), 2u);
}
