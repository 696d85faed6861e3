// The struct layout: value types, the worked example, names, padding by
// language version, the dynamic part's templates, constants, and the limits
// that keep outside descriptions from recursing or growing without end.
#include "counted_allocated_bytes.h"
#include "ddl_codec_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Checks the table from type name to value type and bit count. tChar shares its value type with
// tInt8, and tBool takes a whole byte.
TEST(DdlStructLayoutTest, ValueTypesFollowTheDataTypeName)
{
    struct tCase
    {
        const char* strName;
        tVariantType eType;
        tUInt64 nBits;
    };
    const tCase aCases[] = {
        {"tBool", vexo_util::VT_Bool, 8},       {"tChar", vexo_util::VT_Int8, 8},
        {"tInt8", vexo_util::VT_Int8, 8},       {"tUInt8", vexo_util::VT_UInt8, 8},
        {"tInt16", vexo_util::VT_Int16, 16},    {"tUInt16", vexo_util::VT_UInt16, 16},
        {"tInt32", vexo_util::VT_Int32, 32},    {"tUInt32", vexo_util::VT_UInt32, 32},
        {"tInt64", vexo_util::VT_Int64, 64},    {"tUInt64", vexo_util::VT_UInt64, 64},
        {"tFloat32", vexo_util::VT_Float32, 32}, {"tFloat64", vexo_util::VT_Float64, 64},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Both outputs are reset for each row, so a call that leaves them untouched cannot pass
        // with the values of the row before.
        tVariantType eType = vexo_util::VT_Empty;
        tUInt64 nBits = 0;
        ASSERT_EQ(Code(GetType(sCase.strName, eType, nBits)), 0);
        EXPECT_EQ(eType, sCase.eType);
        EXPECT_EQ(nBits, sCase.nBits);
    }
    tVariantType eType = vexo_util::VT_Empty;
    tUInt64 nBits = 0;
    // The lookup respects case: tuint8 is unknown although tUInt8 is in the table. The message
    // carries the name as it was given.
    const tResult oUnknown = GetType("tuint8", eType, nBits);
    EXPECT_EQ(Code(oUnknown), -19);
    EXPECT_STREQ(oUnknown.GetDescription(), "Unsupported data type: tuint8");
    EXPECT_STREQ(oUnknown.GetFunction(), "GetType");
}

// Lays out one struct with bit fields, an array and a nested struct, and compares both forms of
// each element. The deserialized form follows alignment, the serialized form follows the positions
// in the description.
TEST(DdlStructLayoutTest, WorkedExample)
{
    const tLayout sLayout = MakeLayout(WorkedExampleDdl(), "tOuter");
    const cStructLayout& oLayout = sLayout.Layout();
    ASSERT_EQ(Code(oLayout.IsValid()), 0);
    // The numbers are bit offset and bit count, first deserialized, then serialized. flags and
    // mode take 8 bits each in memory but share one serialized byte as 3 and 5 bits. inner.b ends
    // at bit 88 in memory, and last starts at 96 because of padding, while its serialized place
    // follows directly at 80.
    const std::vector<tPlacement> vecExpected = {
        {"flags", 0, 8, 0, 3},         {"mode", 8, 8, 3, 5},           {"values[0]", 16, 16, 8, 16},
        {"values[1]", 32, 16, 24, 16}, {"values[2]", 48, 16, 40, 16}, {"inner.a", 64, 16, 56, 16},
        {"inner.b", 80, 8, 72, 8},     {"last", 96, 32, 80, 32},
    };
    EXPECT_EQ(PlacementsOf(oLayout.GetStaticElements()), vecExpected);
    // last ends at 96 + 32 = 128 bits, or 16 bytes, in memory, and at 80 + 32 = 112 bits, or 14
    // bytes, when serialized.
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nDeserialized, 128u);
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nSerialized, 112u);
    EXPECT_EQ(oLayout.GetStaticBufferSize(deserialized), 16u);
    EXPECT_EQ(oLayout.GetStaticBufferSize(serialized), 14u);
    // Every value but deserialized counts as serialized.
    EXPECT_EQ(oLayout.GetStaticBufferSize(static_cast<tDataRepresentation>(7)), 14u);
    EXPECT_FALSE(oLayout.HasDynamicElements());
    EXPECT_FALSE(oLayout.HasEnums());
    EXPECT_EQ(oLayout.GetStaticElements()[2].eType, vexo_util::VT_Int16);
    EXPECT_EQ(oLayout.GetStaticElements()[2].nByteOrder, 1);
}

// Makes the last element a single byte, which needs no alignment of its own, so the padding that
// remains comes from the structs and depends on the language version.
TEST(DdlStructLayoutTest, WorkedExampleWithAByteAtTheEndByLanguageVersion)
{
    struct tCase
    {
        const char* strVersion;
        tUInt64 nLastOffset;
        tSize nDeserializedBytes;
    };
    // From 3.0 on, the nested struct is padded from bit 88 to 96; last then ends at 104 and the
    // outer struct is padded to 128 bits, 16 bytes. In 2.0 last follows at 88 and ends at 96,
    // which gives 12 bytes without padding.
    const tCase aCases[] = {{"4.0", 96, 16}, {"3.0", 96, 16}, {"2.0", 88, 12}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strVersion);
        const tLayout sLayout = MakeLayout(WorkedExampleDdl("tUInt8", sCase.strVersion), "tOuter");
        const cStructLayout& oLayout = sLayout.Layout();
        ASSERT_EQ(Code(oLayout.IsValid()), 0);
        ASSERT_EQ(oLayout.GetStaticElements().size(), 8u);
        EXPECT_EQ(oLayout.GetStaticElements()[7].sDeserialized.nBitOffset, sCase.nLastOffset);
        EXPECT_EQ(oLayout.GetStaticBufferSize(deserialized), sCase.nDeserializedBytes);
        // The serialized size is the same in each version, since it comes from the given
        // positions: 80 + 8 = 88 bits, 11 bytes.
        EXPECT_EQ(oLayout.GetStaticBufferSize(serialized), 11u);
    }
}

// An array adds an index to the name, a plain element gets none, and a nested element is joined to
// its parent by a dot.
TEST(DdlStructLayoutTest, NamesCountCopiesOfArraysFromZero)
{
    // After name and type, Element takes the byte position, the alignment, further attributes and
    // the array size. The second argument of Struct is its alignment.
    const tLayout sLayout = MakeLayout(
        StructsDdl(Struct("tPoint", 1, Element("x", "tUInt8", 0) + Element("y", "tUInt8", 1)) +
                   Struct("tShape", 1,
                          Element("single", "tUInt8", 0) + Element("pair", "tUInt8", 1, 1, "", "2") +
                              Element("points", "tPoint", 3, 1, "", "2"))),
        "tShape");
    ASSERT_EQ(Code(sLayout.Layout().IsValid()), 0);
    std::vector<std::string> vecNames;
    for (const tStructLayoutElement& sElement : sLayout.Layout().GetStaticElements())
    {
        vecNames.push_back(sElement.strName.GetPtr());
    }
    // The order is copy by copy: both members of points[0] come before the first member of
    // points[1]. Code that addresses elements by index relies on this order.
    EXPECT_EQ(vecNames, (std::vector<std::string>{"single", "pair[0]", "pair[1]", "points[0].x", "points[0].y",
                                                  "points[1].x", "points[1].y"}));
}

// The element declared first lies last in the serialized data, so taking the end of the last
// declared element would give 8 bits and not 64.
TEST(DdlStructLayoutTest, SerializedSizeIsTheLargestElementEnd)
{
    const tLayout sLayout = MakeLayout(
        StructsDdl(Struct("tBackwards", 1, Element("late", "tUInt32", 4) + Element("early", "tUInt8", 0))),
        "tBackwards");
    ASSERT_EQ(Code(sLayout.Layout().IsValid()), 0);
    // late covers bits 32 to 64 and early bits 0 to 8, so the serialized size is 64. The
    // deserialized form goes by declaration: 32 bits for late, then 8 for early, together 40.
    EXPECT_EQ(sLayout.Layout().GetStaticBufferBitSizes().nSerialized, 64u);
    EXPECT_EQ(sLayout.Layout().GetStaticBufferBitSizes().nDeserialized, 40u);
}

TEST(DdlStructLayoutTest, PaddingOfNestedCopiesByLanguageVersion)
{
    // Three copies of a 3-byte struct of alignment 4.
    struct tCase
    {
        const char* strVersion;
        std::vector<tUInt64> vecCellOffsets;
        tSize nBytes;
    };
    // A cell has 16 + 8 = 24 bits and is padded to 32 between copies in both versions, so the
    // copies start at 0, 32 and 64. The last one ends at 64 + 24 = 88 bits, 11 bytes; version 3.0
    // pads it to 96 bits, 12 bytes.
    const tCase aCases[] = {{"2.0", {0, 32, 64}, 11}, {"3.0", {0, 32, 64}, 12}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strVersion);
        // The version is set as an attribute on both structs, so the nested one and the outer one
        // follow the same padding rule.
        const std::string strVersion = std::string("ddlversion='") + sCase.strVersion + "'";
        const tLayout sLayout = MakeLayout(
            StructsDdl(Struct("tCell", 4, Element("a", "tUInt16", 0, 2) + Element("b", "tUInt8", 2), strVersion) +
                       Struct("tRow", 4, Element("cells", "tCell", 0, 4, "", "3"), strVersion)),
            "tRow");
        const cStructLayout& oLayout = sLayout.Layout();
        ASSERT_EQ(Code(oLayout.IsValid()), 0);
        ASSERT_EQ(oLayout.GetStaticElements().size(), 6u);
        std::vector<tUInt64> vecOffsets;
        // Each copy gives two elements, a and b. Steps of two pick each a, whose offset is the
        // start of its copy.
        for (tSize n = 0; n < 6; n += 2)
        {
            vecOffsets.push_back(oLayout.GetStaticElements()[n].sDeserialized.nBitOffset);
        }
        EXPECT_EQ(vecOffsets, sCase.vecCellOffsets);
        // Version 2.0: the last copy and the top-level struct are not padded.
        EXPECT_EQ(oLayout.GetStaticBufferSize(deserialized), sCase.nBytes);
    }
}

// From the first dynamic array on, offsets depend on data, so the layout stores templates there
// and no fixed places. Here that array is the first element, which leaves the static part empty
// although n, fixed and point have fixed sizes.
TEST(DdlStructLayoutTest, AFirstDynamicArrayLeavesAnEmptyStaticPart)
{
    const tLayout sLayout = MakeLayout(
        StructsDdl(Struct("tPoint", 2, Element("x", "tUInt16", 0, 2) + Element("y", "tUInt8", 2)) +
                   Struct("tDyn", 4,
                          Element("x", "tUInt16", 0, 2, "", "n") + Element("n", "tUInt32", 0, 4) +
                              Element("fixed", "tUInt8", 0, 1, "", "2") + Element("point", "tPoint", 0, 2))),
        "tDyn");
    const cStructLayout& oLayout = sLayout.Layout();
    ASSERT_EQ(Code(oLayout.IsValid()), 0);
    EXPECT_TRUE(oLayout.GetStaticElements().empty());
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nDeserialized, 0u);
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nSerialized, 0u);
    ASSERT_TRUE(oLayout.HasDynamicElements());
    const std::vector<tDynamicStructLayoutElement>& vecDynamic = oLayout.GetDynamicElements();
    // The six entries are x, n, fixed[0], fixed[1], point and a closing alignment entry. The fixed
    // array is expanded into one entry per copy, the dynamic one stays a single entry.
    ASSERT_EQ(vecDynamic.size(), 6u);
    EXPECT_EQ(std::string(vecDynamic[0].strName.GetPtr()), "x");
    EXPECT_EQ(std::string(vecDynamic[0].strSizeElement.GetPtr()), "n");
    EXPECT_TRUE(vecDynamic[0].IsDynamicArray());
    EXPECT_EQ(vecDynamic[0].nAlignment, 2u);
    // The template describes one copy of x. Its inner name is empty because the entry around it
    // already carries the name.
    ASSERT_EQ(vecDynamic[0].vecStaticElements.size(), 1u);
    EXPECT_EQ(std::string(vecDynamic[0].vecStaticElements[0].strName.GetPtr()), "");
    // After the first dynamic array, elements are templates without size element.
    EXPECT_EQ(std::string(vecDynamic[1].strName.GetPtr()), "n");
    EXPECT_FALSE(vecDynamic[1].IsDynamicArray());
    EXPECT_EQ(std::string(vecDynamic[2].strName.GetPtr()), "fixed[0]");
    EXPECT_EQ(std::string(vecDynamic[3].strName.GetPtr()), "fixed[1]");
    EXPECT_EQ(std::string(vecDynamic[4].strName.GetPtr()), "point");
    // Offsets inside a template count from the start of its own entry, so x of point is at 0
    // whatever comes before it.
    EXPECT_EQ(PlacementsOf(vecDynamic[4].vecStaticElements),
              (std::vector<tPlacement>{{"x", 0, 16, 0, 16}, {"y", 16, 8, 16, 8}}));
    // The last entry carries no data; it holds the alignment 4 of tDyn itself, to which the end of
    // the struct is padded.
    EXPECT_TRUE(vecDynamic[5].IsAlignmentElement());
    EXPECT_EQ(vecDynamic[5].nAlignment, 4u);
}

// Goes through descriptions that can be built or imported but not laid out. The constructor does
// not report the failure; IsValid does, so callers have to ask it.
TEST(DdlStructLayoutTest, UnsupportedTypesAndTypesOfNoKindMakeTheLayoutInvalid)
{
    // tMine has a usable size of 8 bits, but the value type follows from the name and this name is
    // not a predefined one.
    const tLayout sOwnType = MakeLayout(
        Ddl("", "<datatype name='tMine' size='8'/>", "",
            Struct("tUses", 1, Element("a", "tUInt8", 0) + Element("mine", "tMine", 1)).c_str()),
        "tUses");
    EXPECT_EQ(Code(sOwnType.Layout().IsValid()), -19);
    EXPECT_STREQ(sOwnType.Layout().IsValid().GetDescription(), "Unsupported data type: tMine");
    // What was laid out before stays; the sizes stay 0.
    EXPECT_EQ(sOwnType.Layout().GetStaticElements().size(), 1u);
    EXPECT_EQ(sOwnType.Layout().GetStaticBufferSize(deserialized), 0u);

    // The enum is a local declared before the struct whose element refers to it, so it is still
    // there when the struct is destroyed.
    cDDLEnum oTypeless(nullptr, "eTypeless", tEnumNameValueVec{{"A", "0"}});
    cDDLComplex oStruct("tEnum", 1);
    oStruct.AddElement(MakeElement(&oTypeless, "e"));
    EXPECT_EQ(Code(cStructLayout(&oStruct).IsValid()), -5);

    // Array size 0 has two outcomes. Read from the text it gives a valid layout; set on an element
    // built by hand, with no size element set, it fails with -5.
    const tLayout sNoSize = MakeLayout(StructsDdl(Struct("tNoSize", 1, Element("x", "tUInt8", 0, 1, "", "0"))),
                                       "tNoSize");
    EXPECT_EQ(Code(sNoSize.Layout().IsValid()), 0);
    cDDLComplex oNoSource("tNoSource", 1);
    cDDLElement* poArray = MakeElement(PredefinedType("tUInt8"), "x");
    poArray->SetArraysize(0);
    oNoSource.AddElement(poArray);
    EXPECT_EQ(Code(cStructLayout(&oNoSource).IsValid()), -5);

    // A layout made without a struct is not a valid empty one but has an error code of its own.
    EXPECT_EQ(Code(cStructLayout().IsValid()), -37);
}

TEST(DdlStructLayoutTest, ConstantsComeFromTheElementsOwnEnum)
{
    // Both enums know UNKNOWN; an element of eB takes eB's value, not the
    // value of the enum first by name.
    const std::string strEnums = "<enum name='eA' type='tUInt8'><element name='UNKNOWN' value='0'/></enum>"
                                 "<enum name='eB' type='tUInt8'><element name='UNKNOWN' value='255'/>"
                                 "<element name='ONE' value='1'/></enum>";
    // The five elements cover the cases in turn: a name in the element's own enum, the same name
    // in another enum, a number, a name found in a foreign enum alone, and an element without a
    // constant.
    const tLayout sLayout = MakeLayout(
        StructsDdl(Struct("tConstants", 1,
                          Element("a", "eA", 0, 1, "value='UNKNOWN'") + Element("b", "eB", 1, 1, "value='UNKNOWN'") +
                              Element("number", "eB", 2, 1, "value='1'") + Element("other", "eA", 3, 1, "value='ONE'") +
                              Element("plain", "tUInt8", 4)),
                   strEnums),
        "tConstants");
    const cStructLayout& oLayout = sLayout.Layout();
    ASSERT_EQ(Code(oLayout.IsValid()), 0);
    ASSERT_EQ(oLayout.GetStaticElements().size(), 5u);
    EXPECT_TRUE(oLayout.HasEnums());
    const std::vector<tStructLayoutElement>& vecElements = oLayout.GetStaticElements();
    ASSERT_NE(vecElements[0].pConstant, nullptr);
    EXPECT_EQ(std::string(vecElements[0].pConstant->GetString().GetPtr()), "0");
    ASSERT_NE(vecElements[1].pConstant, nullptr);
    EXPECT_EQ(std::string(vecElements[1].pConstant->GetString().GetPtr()), "255");
    // A number names no enumerator.
    EXPECT_EQ(vecElements[2].pConstant, nullptr);
    // A name the own enum lacks is searched in the enums by name.
    ASSERT_NE(vecElements[3].pConstant, nullptr);
    EXPECT_EQ(std::string(vecElements[3].pConstant->GetString().GetPtr()), "1");
    EXPECT_EQ(vecElements[4].pConstant, nullptr);
    EXPECT_EQ(vecElements[4].pEnum, nullptr);
    // pEnum belongs to the element's own enum: eB has two entries, eA one. The value type comes
    // from the type the enum is based on.
    ASSERT_NE(vecElements[1].pEnum, nullptr);
    EXPECT_EQ(vecElements[1].pEnum->size(), 2u);
    EXPECT_EQ(vecElements[1].eType, vexo_util::VT_UInt8);

    // SetConstants writes 255 into b.
    std::vector<tUInt8> vecBuffer(oLayout.GetStaticBufferSize(deserialized), 0x11);
    // The codec wants a shared pointer, but sLayout owns the layout. The empty deleter keeps the
    // codec from deleting it a second time, and sLayout has to outlive the codec, as it does here.
    cStaticCodec oCodec(std::shared_ptr<const cStructLayout>(sLayout.pLayout.get(), [](const cStructLayout*) {}),
                        vecBuffer.data(), vecBuffer.size(), deserialized);
    ASSERT_EQ(Code(oCodec.SetConstants()), 0);
    // The fill value 0x11 shows what was not written: number and plain have no constant and keep
    // it, while a, b and other get 0, 255 and 1.
    EXPECT_EQ(vecBuffer, (std::vector<tUInt8>{0, 255, 0x11, 1, 0x11}));
}

// Structs that contain each other through forward references pass the
// importer; the layout refuses them instead of recursing until the stack ends.
TEST(DdlStructLayoutTest, StructsWithinThemselvesAndDeepNestingAreRefused)
{
    // tB does not exist yet when tA names it, and it leads back to tA. The message names tA, the
    // struct at which the circle closes.
    const tLayout sCycle = MakeLayout(
        StructsDdl(Struct("tA", 1, Element("b", "tB", 0)) + Struct("tB", 1, Element("a", "tA", 0))), "tA");
    EXPECT_EQ(Code(sCycle.Layout().IsValid()), -5);
    EXPECT_STREQ(sCycle.Layout().IsValid().GetDescription(), "Unresolvable recursion in struct 'tA'.");

    // The same through the dynamic part, where the templates are laid out.
    const tLayout sDynamicCycle = MakeLayout(
        StructsDdl(Struct("tA", 1, Element("n", "tUInt8", 0) + Element("bs", "tB", 1, 1, "", "n")) +
                   Struct("tB", 1, Element("a", "tA", 0))),
        "tA");
    // The array bs is dynamic, so its struct is reached through a template; the check for
    // recursion has to work on that path as well.
    EXPECT_EQ(Code(sDynamicCycle.Layout().IsValid()), -5);

    struct tCase
    {
        int nDepth;
        int nResult;
    };
    // The limit lies between these two: a chain of 100 nested structs is laid out, one of 101 is
    // refused, though it contains no circle.
    for (const tCase& sCase : {tCase{100, 0}, tCase{101, -5}})
    {
        SCOPED_TRACE(sCase.nDepth);
        std::string strStructs;
        // Builds S1 to the last but one, each with a single element of the following struct. The
        // struct after the loop ends the chain with the one leaf.
        for (int n = 1; n < sCase.nDepth; ++n)
        {
            strStructs += Struct("S" + std::to_string(n), 1, Element("next", "S" + std::to_string(n + 1), 0));
        }
        strStructs += Struct("S" + std::to_string(sCase.nDepth), 1, Element("leaf", "tUInt8", 0));
        const tLayout sChain = MakeLayout(StructsDdl(strStructs), "S1");
        EXPECT_EQ(Code(sChain.Layout().IsValid()), sCase.nResult);
        if (sCase.nResult != 0)
        {
            // The message names S101, the first struct beyond the allowed depth, and not S1, where
            // the layout began.
            EXPECT_STREQ(sChain.Layout().IsValid().GetDescription(), "Unresolvable recursion in struct 'S101'.");
        }
        else
        {
            ASSERT_EQ(sChain.Layout().GetStaticElements().size(), 1u);
            // Each of the 99 steps down adds "next." with 5 characters and the leaf adds 4, which
            // makes 499. The name shows that no level was dropped.
            EXPECT_EQ(sChain.Layout().GetStaticElements()[0].strName.GetLength(), 99u * 5 + 4);
        }
    }
}

// An array size from outside must not make the layout allocate one element
// per copy until the process is killed.
TEST(DdlStructLayoutTest, LayoutsBeyondTheElementLimitAreRefusedBeforeExpanding)
{
    // Each row sets its own limit, so the exact border can be tested with 16 elements and without
    // large layouts.
    struct tCase
    {
        const char* strName;
        std::string strStructs;
        tSize nMaxElements;
        int nResult;
        tSize nStaticElements;
    };
    const std::string strPair = Struct("tPair", 1, Element("a", "tUInt8", 0) + Element("b", "tUInt8", 1));
    // Leaf elements are counted, not arrays: 8 copies of tPair make 16 and fit, 9 copies make 18
    // and do not. Nested copies multiply, so 4000 rows of 4000 pairs are 4000 * 4000 * 2 = 32
    // million. The row with the dynamic array shows that elements after it count as well.
    const tCase aCases[] = {
        {"four billion bytes", Struct("tHuge", 1, Element("x", "tUInt8", 0, 1, "", "4000000000")),
         cStructLayout::s_nDefaultMaxElements, -49, 0},
        {"at the limit", Struct("tFits", 1, Element("x", "tUInt8", 0, 1, "", "16")), 16, 0, 16},
        {"one past the limit", Struct("tFits", 1, Element("x", "tUInt8", 0, 1, "", "17")), 16, -49, 0},
        {"copies of a struct", strPair + Struct("tPairs", 1, Element("p", "tPair", 0, 1, "", "9")), 16, -49, 0},
        {"copies of a struct at the limit", strPair + Struct("tPairs", 1, Element("p", "tPair", 0, 1, "", "8")), 16,
         0, 16},
        {"templates after a dynamic array",
         Struct("tLate", 1,
                Element("n", "tUInt8", 0) + Element("d", "tUInt8", 1, 1, "", "n") +
                    Element("x", "tUInt8", 2, 1, "", "4000000000")),
         cStructLayout::s_nDefaultMaxElements, -49, 0},
        {"copies of copies", strPair + Struct("tRow", 1, Element("p", "tPair", 0, 1, "", "4000")) +
                                 Struct("tTable", 1, Element("r", "tRow", 0, 1, "", "4000")),
         cStructLayout::s_nDefaultMaxElements, -49, 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Takes the name of the last struct in the text as the one to lay out; 14 is the length of
        // the searched tag start. A new row must therefore put its target last, after the structs
        // it uses.
        const std::string strStruct = sCase.strStructs.substr(sCase.strStructs.rfind("<struct name='") + 14);
        const std::string strName = strStruct.substr(0, strStruct.find('\''));
        const tLayout sLayout = MakeLayout(StructsDdl(sCase.strStructs), strName.c_str(), sCase.nMaxElements);
        const tResult oResult = sLayout.Layout().IsValid();
        EXPECT_EQ(Code(oResult), sCase.nResult);
        // A refused layout has no static elements at all, not even n in the row with the dynamic
        // array, so the refusal comes before the first element is placed.
        EXPECT_EQ(sLayout.Layout().GetStaticElements().size(), sCase.nStaticElements);
        if (sCase.nResult != 0)
        {
            EXPECT_NE(std::string(oResult.GetDescription()).find("exceeds the limit of"), std::string::npos)
                << oResult.GetDescription();
        }
    }
}

// Many arrays in one struct: the element list grows by the vector's own
// steps, not by one copy of the whole list per array.
TEST(DdlStructLayoutTest, LayingOutManyArraysAllocatesInProportionToTheElements)
{
    // 1000 arrays of 20 copies give 20000 elements, enough for a cost per array to stand out from
    // a cost per element.
    const unsigned nArrays = 1000;
    const unsigned nCopies = 20;
    std::string strElements;
    for (unsigned nArray = 0; nArray < nArrays; ++nArray)
    {
        // The arrays lie back to back: array 3, for example, starts at byte 60, after three times
        // 20 bytes.
        strElements += Element("a" + std::to_string(nArray), "tUInt8", nArray * nCopies, 1, "",
                               std::to_string(nCopies));
    }
    std::unique_ptr<cDDLDescription> pDescription;
    ASSERT_EQ(Code(GetDDL(StructsDdl(Struct("tWide", 1, strElements)).c_str(), pDescription)), 0);
    const cDDLComplex* poStruct = pDescription->GetStructByName("tWide");
    ASSERT_NE(poStruct, nullptr);
    // The flag starts as true so that the check below proves the estimate clears it for a struct
    // without dynamic arrays.
    tLayoutEstimate sEstimate{0, 0, true};
    ASSERT_EQ(Code(EstimateLayout(poStruct, sEstimate)), 0);
    EXPECT_EQ(sEstimate.nElements, tUInt64{nArrays} * nCopies);
    EXPECT_EQ(sEstimate.nDeserializedBits, tUInt64{nArrays} * nCopies * 8);
    EXPECT_FALSE(sEstimate.bDynamic);
    std::size_t nAllocated = 0;
    std::unique_ptr<cStructLayout> pLayout;
    {
        // The inner block limits the count to the construction of the layout. The bytes are read
        // before the counter ends, and the import above is not included.
        const vexo_ddl_test::cCountAllocatedBytes oCount;
        pLayout.reset(new cStructLayout(poStruct));
        nAllocated = oCount.Bytes();
    }
    ASSERT_EQ(Code(pLayout->IsValid()), 0);
    const std::size_t nElements = pLayout->GetStaticElements().size();
    ASSERT_EQ(nElements, std::size_t{nArrays} * nCopies);
    // The list itself and a name of each element, with room to spare; one
    // copy of the list per array would be some hundred times more.
    EXPECT_LT(nAllocated, nElements * (4 * sizeof(tStructLayoutElement) + 64)) << nAllocated;
}

// The estimate multiplies the figures of a struct by the number of its copies and does not walk
// through them; the rows with billions of copies would otherwise not finish.
TEST(DdlStructLayoutTest, EstimatesCountEveryStructOnceAndStopAtRecursion)
{
    const std::string strPair = Struct("tPair", 1, Element("a", "tUInt8", 0) + Element("b", "tUInt16", 1));
    struct tCase
    {
        const char* strName;
        std::string strStructs;
        const char* strStruct;
        int nResult;
        tUInt64 nElements;
        tUInt64 nBits;
        tBool bDynamic;
    };
    // The bits are summed without padding: the worked example gives 120 where its layout takes
    // 128. A pair has 2 elements and 24 bits, so 10^9 * 10^8 pairs give 2 * 10^17 elements and 2.4
    // * 10^18 bits. The cube exceeds 64 bits and must stay at the largest value and not wrap to a
    // small one. A dynamic array counts as one copy, here 8 + 16 = 24 bits.
    const tCase aCases[] = {
        {"worked example", "", "tOuter", 0, 8, 8 + 8 + 3 * 16 + 16 + 8 + 32, false},
        {"a hundred million billion pairs", strPair + Struct("tRow", 1, Element("p", "tPair", 0, 1, "", "1000000000")) +
                                        Struct("tTable", 1, Element("r", "tRow", 0, 1, "", "100000000")),
         "tTable", 0, 200000000000000000ull, 2400000000000000000ull, false},
        {"sums stay at the top", strPair + Struct("tRow", 1, Element("p", "tPair", 0, 1, "", "4000000000")) +
                                     Struct("tTable", 1, Element("r", "tRow", 0, 1, "", "4000000000")) +
                                     Struct("tCube", 1, Element("t", "tTable", 0, 1, "", "4000000000")),
         "tCube", 0, ~tUInt64{0}, ~tUInt64{0}, false},
        {"dynamic array", Struct("tDyn", 1, Element("n", "tUInt8", 0) + Element("d", "tUInt16", 1, 1, "", "n")),
         "tDyn", 0, 2, 24, true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::unique_ptr<cDDLDescription> pDescription;
        // An empty struct text stands for the worked example, which brings its own complete
        // document.
        const std::string strDdl = sCase.strStructs.empty() ? WorkedExampleDdl() : StructsDdl(sCase.strStructs);
        ASSERT_EQ(Code(GetDDL(strDdl.c_str(), pDescription)), 0);
        tLayoutEstimate sEstimate{0, 0, false};
        EXPECT_EQ(Code(EstimateLayout(pDescription->GetStructByName(sCase.strStruct), sEstimate)), sCase.nResult);
        EXPECT_EQ(sEstimate.nElements, sCase.nElements);
        EXPECT_EQ(sEstimate.nDeserializedBits, sCase.nBits);
        EXPECT_EQ(sEstimate.bDynamic, sCase.bDynamic);
    }
    tLayoutEstimate sEstimate{0, 0, false};
    EXPECT_EQ(Code(EstimateLayout(nullptr, sEstimate)), Code(tResult(ERR_POINTER)));
    std::unique_ptr<cDDLDescription> pCycle;
    // The import succeeds in spite of the circle, so the estimate has to find it itself. It
    // reports the same code and message as the layout does for these structs.
    ASSERT_EQ(Code(GetDDL(StructsDdl(Struct("tA", 1, Element("b", "tB", 0)) + Struct("tB", 1, Element("a", "tA", 0)))
                              .c_str(),
                          pCycle)),
              0);
    const tResult oCycle = EstimateLayout(pCycle->GetStructByName("tA"), sEstimate);
    EXPECT_EQ(Code(oCycle), -5);
    EXPECT_STREQ(oCycle.GetDescription(), "Unresolvable recursion in struct 'tA'.");
}

// Four billion copies of zero elements are still zero elements, so neither the element limit nor
// the run time is affected.
TEST(DdlStructLayoutTest, CopiesOfAStructWithoutLeafElementsCostNothing)
{
    // Four billion copies of an empty struct: no element, and no loop over
    // the copies either.
    const tLayout sLayout = MakeLayout(
        StructsDdl(Struct("tEmpty", 1, "") + Struct("tHolder", 1,
                                                    Element("empties", "tEmpty", 1, 1, "", "4000000000") +
                                                        Element("after", "tUInt8", 1))),
        "tHolder");
    const cStructLayout& oLayout = sLayout.Layout();
    ASSERT_EQ(Code(oLayout.IsValid()), 0);
    ASSERT_EQ(oLayout.GetStaticElements().size(), 1u);
    // The size comes from after alone: it starts at byte 1 and ends at bit 8 + 8 = 16. The empty
    // copies add nothing to it.
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nSerialized, 16u);
}

// Builds the struct by hand to combine alignment 0 with the largest byte position that 32 bits can
// hold.
TEST(DdlStructLayoutTest, AlignmentZeroCountsAsOneAndPositionsSumIn64Bits)
{
    // The cast makes an alignment of 0, for which rounding up to a multiple is undefined. Counted
    // as one byte, it adds no padding, even with version 4.0 set, where structs are padded at
    // their end.
    cDDLComplex oStruct("tOdd", 1, "", static_cast<cDDLAlignment::eDDLAlignment>(0));
    oStruct.SetDDLVersion(4.0);
    cDDLElement* poFirst = MakeElement(PredefinedType("tUInt8"), "first");
    poFirst->SetAlignment(static_cast<cDDLAlignment::eDDLAlignment>(0));
    oStruct.AddElement(poFirst);
    // The bit position is 4294967295 * 8 + 7 = 34359738367, beyond 32 bits. A product taken in 32
    // bits would wrap and place the element too early.
    cDDLElement* poFar = MakeElement(PredefinedType("tUInt16"), "far", 0xFFFFFFFFu);
    poFar->SetBitpos(7);
    poFar->SetAlignment(static_cast<cDDLAlignment::eDDLAlignment>(0));
    oStruct.AddElement(poFar);
    const cStructLayout oLayout(&oStruct);
    ASSERT_EQ(Code(oLayout.IsValid()), 0);
    // In memory far follows first directly at bit 8, since the deserialized place does not depend
    // on the byte position in the description.
    EXPECT_EQ(PlacementsOf(oLayout.GetStaticElements()),
              (std::vector<tPlacement>{{"first", 0, 8, 0, 8}, {"far", 8, 16, 0xFFFFFFFFull * 8 + 7, 16}}));
    // The size is the end of far, its position plus 16 bits, so this sum must not wrap either.
    EXPECT_EQ(oLayout.GetStaticBufferBitSizes().nSerialized, 0xFFFFFFFFull * 8 + 7 + 16);
}

} // namespace
} // namespace vexo_ddl_test
