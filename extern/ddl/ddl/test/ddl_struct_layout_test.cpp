// Struct layout: positions in both representations, names, padding by
// language version, dynamic elements, enum constants and the limits on
// nesting and element count.
#include "codec_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::importText;
using ddl_test::layoutOf;
using ddl_test::st;
using ku_util::result::SUCCESS;

// Builds small DDL texts, lays out one struct of each and checks where every element ends up in
// the deserialized and the serialized representation. Placed holds the name and the four bit
// positions and sizes of an element, and placed() turns a layout's elements into a list of them
// that can be compared and printed as a whole. Offsets and sizes of elements are in bits, buffer
// sizes in bytes. Further tests cover dynamic elements, enum constants, the failure texts, the
// limits on nesting and element count, and the table of basic types.
struct Placed
{
    std::string name;
    uint64_t deserialized_offset;
    uint64_t deserialized_size;
    uint64_t serialized_offset;
    uint64_t serialized_size;
};

// The braces fill Placed in the order of its fields, deserialized before serialized, so the fields
// must not be reordered without changing this and the expected lists.
std::vector<Placed> placed(const std::vector<StructLayoutElement>& elements)
{
    std::vector<Placed> result;
    for (const StructLayoutElement& element : elements)
    {
        result.push_back({element.name, element.deserialized.bit_offset,
                          element.deserialized.bit_size, element.serialized.bit_offset,
                          element.serialized.bit_size});
    }
    return result;
}

// Needed for comparing two vectors of Placed in EXPECT_EQ. A field added to Placed has to be added
// here too, or differences in it go unnoticed.
bool operator==(const Placed& lhs, const Placed& rhs)
{
    return lhs.name == rhs.name && lhs.deserialized_offset == rhs.deserialized_offset &&
           lhs.deserialized_size == rhs.deserialized_size &&
           lhs.serialized_offset == rhs.serialized_offset &&
           lhs.serialized_size == rhs.serialized_size;
}

// GoogleTest uses this to print a mismatch in readable form, such as "x[0] D(8,16) S(24,12)": D is
// the deserialized and S the serialized offset and size.
std::ostream& operator<<(std::ostream& stream, const Placed& element)
{
    return stream << element.name << " D(" << element.deserialized_offset << ","
                  << element.deserialized_size << ") S(" << element.serialized_offset << ","
                  << element.serialized_size << ")";
}

TEST(DDLStructLayout, PaddingOfTheTopStructFromVersionThreeOn)
{
    struct Case
    {
        const char* ddl_version;
        size_t deserialized_size;
    };
    // The elements take 4 + 1 = 5 bytes. With an alignment of 4 this is rounded up to 8 from
    // version 3.00 on, while 2.00 keeps the 5.
    for (const Case& test_case : {Case{"4.00", 8}, Case{"3.00", 8}, Case{"2.00", 5}})
    {
        SCOPED_TRACE(test_case.ddl_version);
        std::shared_ptr<const StructLayout> layout = layoutOf(
            ddlText(st("tS",
                       el("a", "tUInt32", 0, "alignment=\"4\"") + el("b", "tUInt8", 4),
                       std::string("alignment=\"4\" ddlversion=\"") + test_case.ddl_version +
                           "\"")),
            "tS");
        ASSERT_EQ(layout->isValid(), SUCCESS);
        // The elements sit at the same place in all versions; b is at byte 4, which is bit 32.
        // Only the end of the struct differs.
        EXPECT_EQ(placed(layout->getStaticElements()),
                  (std::vector<Placed>{{"a", 0, 32, 0, 32}, {"b", 32, 8, 32, 8}}));
        EXPECT_EQ(layout->getStaticBufferSize(deserialized), test_case.deserialized_size);
        // The serialized form gets no padding at the end, whatever the version.
        EXPECT_EQ(layout->getStaticBufferSize(serialized), 5u);
        EXPECT_EQ(layout->getStaticElements()[0].type, ku_util::variant::VT_UInt32);
        EXPECT_FALSE(layout->hasDynamicElements());
        EXPECT_FALSE(layout->hasEnums());
    }
}

TEST(DDLStructLayout, BitFieldsAndArrays)
{
    // Bit counts on arrays need the basic check off.
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tS", el("flag", "tBool", 2, "bitpos=\"3\" numbits=\"1\"") +
                             el("x", "tUInt16", 3, "arraysize=\"3\" numbits=\"12\"") +
                             el("one", "tUInt8", 8, "arraysize=\"1\"") +
                             el("two", "tUInt8", 9, "arraysize=\"2\""))),
        "tS", false);
    ASSERT_EQ(layout->isValid(), SUCCESS);
    // Serialized positions come from the description: flag is at byte 2, bit 3, so 2 * 8 + 3 = 19,
    // and x starts at byte 3 = bit 24 and advances by 12 bits to 36 and 48. Deserialized elements
    // have the full size of their type and follow one another: 8 bits for flag, then 16 for each
    // x. An array of size 1 keeps its plain name, and only larger ones get an index.
    EXPECT_EQ(placed(layout->getStaticElements()),
              (std::vector<Placed>{{"flag", 0, 8, 19, 1},
                                   {"x[0]", 8, 16, 24, 12},
                                   {"x[1]", 24, 16, 36, 12},
                                   {"x[2]", 40, 16, 48, 12},
                                   {"one", 56, 8, 64, 8},
                                   {"two[0]", 64, 8, 72, 8},
                                   {"two[1]", 72, 8, 80, 8}}));
    EXPECT_EQ(layout->getStaticElements()[0].type, ku_util::variant::VT_Bool);
}

TEST(DDLStructLayout, ArraysOfStructsArePaddedPerCopyExceptTheLastBeforeThree)
{
    struct Case
    {
        const char* inner_version;
        size_t deserialized_size;
    };
    // One tInner has 5 bytes of data and takes 8 when padded. Two copies give 8 + 5 = 13 in
    // version 2.00, as the last one is left unpadded, and 8 + 8 = 16 in 3.00.
    for (const Case& test_case : {Case{"2.00", 13}, Case{"3.00", 16}})
    {
        SCOPED_TRACE(test_case.inner_version);
        std::shared_ptr<const StructLayout> layout = layoutOf(
            ddlText(st("tInner", el("u", "tUInt32", 0, "alignment=\"4\"") + el("b", "tUInt8", 4),
                       std::string("alignment=\"4\" ddlversion=\"") + test_case.inner_version +
                           "\"") +
                    st("tOuter", el("arr", "tInner", 0, "arraysize=\"2\" alignment=\"4\""))),
            "tOuter");
        ASSERT_EQ(layout->isValid(), SUCCESS);
        EXPECT_EQ(layout->getStaticBufferSize(deserialized), test_case.deserialized_size);
        // Serialized copies follow each other without a gap: 2 * 5 bytes.
        EXPECT_EQ(layout->getStaticBufferSize(serialized), 10u);
        // The second copy starts at bit 64 when deserialized, under both versions, but at bit 40
        // when serialized. The versions differ only behind arr[1].b.
        EXPECT_EQ(placed(layout->getStaticElements()),
                  (std::vector<Placed>{{"arr[0].u", 0, 32, 0, 32},
                                       {"arr[0].b", 32, 8, 32, 8},
                                       {"arr[1].u", 64, 32, 40, 32},
                                       {"arr[1].b", 96, 8, 72, 8}}));
    }
}

TEST(DDLStructLayout, ElementsFromTheFirstDynamicArrayOnAreDynamic)
{
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tS",
                   el("n", "tUInt32", 0, "alignment=\"4\"") +
                       el("v", "tUInt16", 4, "arraysize=\"n\" alignment=\"2\"") +
                       el("t", "tUInt8", 4),
                   "alignment=\"4\"")),
        "tS");
    ASSERT_EQ(layout->isValid(), SUCCESS);
    // Only n has a position known beforehand. Where t lies depends on the value of n, so t counts
    // as dynamic although it is no array.
    EXPECT_EQ(placed(layout->getStaticElements()), (std::vector<Placed>{{"n", 0, 32, 0, 32}}));
    EXPECT_EQ(layout->getStaticBufferSize(deserialized), 4u);
    EXPECT_EQ(layout->getStaticBufferSize(serialized), 4u);
    const std::vector<DynamicStructLayoutElement>& dynamic = layout->getDynamicElements();
    ASSERT_EQ(dynamic.size(), 3u);
    EXPECT_EQ(dynamic[0].name, "v");
    EXPECT_TRUE(dynamic[0].isDynamicArray());
    EXPECT_EQ(dynamic[0].size_element_name, "n");
    EXPECT_EQ(dynamic[0].alignment, 2u);
    // The static elements of a dynamic element describe a single item of it. Their offsets start
    // at 0 again, and the name is empty because the item is the element itself, not a member of
    // it.
    EXPECT_EQ(placed(dynamic[0].static_elements), (std::vector<Placed>{{"", 0, 16, 0, 16}}));
    EXPECT_EQ(dynamic[1].name, "t");
    EXPECT_FALSE(dynamic[1].isDynamicArray());
    EXPECT_EQ(placed(dynamic[1].static_elements), (std::vector<Placed>{{"", 0, 8, 0, 8}}));
    // The closing entry stands for the struct's own alignment of 4. The padding at the end cannot
    // be computed in advance, as the end moves with n.
    EXPECT_TRUE(dynamic[2].isAlignmentElement());
    EXPECT_EQ(dynamic[2].alignment, 4u);
}

TEST(DDLStructLayout, EnumsAndConstants)
{
    const std::string enums =
        "<enum name=\"eA\" type=\"tUInt8\"><element name=\"X\" value=\"1\"/>"
        "<element name=\"ONLY_A\" value=\"7\"/></enum>"
        "<enum name=\"eB\" type=\"tUInt16\"><element name=\"X\" value=\"2\"/>"
        "<element name=\"X\" value=\"3\"/></enum>";
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tS", el("a", "eA", 0, "value=\"X\"") + el("b", "eB", 1, "value=\"X\"") +
                             el("c", "eB", 3, "value=\"ONLY_A\"") +
                             el("d", "eB", 5, "value=\"NOWHERE\"") + el("e", "eA", 7)),
                enums),
        "tS");
    ASSERT_EQ(layout->isValid(), SUCCESS);
    ASSERT_TRUE(layout->hasEnums());
    const std::vector<StructLayoutElement>& elements = layout->getStaticElements();
    ASSERT_EQ(elements.size(), 5u);
    // An element typed by an enum takes the enum's underlying type, here tUInt16 of eB.
    EXPECT_EQ(elements[1].type, ku_util::variant::VT_UInt16);
    ASSERT_NE(elements[0].enums, nullptr);
    EXPECT_EQ(elements[0].enums->size(), 2u);
    ASSERT_NE(elements[1].enums, nullptr);
    // The first of two values of one name stays.
    EXPECT_EQ(elements[1].enums->size(), 1u);
    ASSERT_NE(elements[0].constant, nullptr);
    EXPECT_STREQ(elements[0].constant->getString(), "1");
    // Each element's constant comes from its own enum, although eA is met
    // first and has a value of that name too.
    ASSERT_NE(elements[1].constant, nullptr);
    EXPECT_STREQ(elements[1].constant->getString(), "2");
    // A name its own enum lacks is searched in the others met.
    ASSERT_NE(elements[2].constant, nullptr);
    EXPECT_STREQ(elements[2].constant->getString(), "7");
    // A constant that no enum knows leaves the pointer null and does not make the layout invalid.
    // The last element has no value attribute and ends up the same way.
    EXPECT_EQ(elements[3].constant, nullptr);
    EXPECT_EQ(elements[4].constant, nullptr);
}

TEST(DDLStructLayout, Failures)
{
    struct Case
    {
        const char* name;
        std::string xml;
        Result expected;
        const char* text;
        size_t elements_kept;
    };
    // In the second case a and the array make 1 + 16777216 elements, one above the cap. In the
    // third, 5000 * 5000 = 25000000 is too many, which is noticed once the first copy has been
    // laid out, so its 5000 elements remain.
    const std::vector<Case> cases = {
        {"unsupported data type",
         ddlText(st("tS", el("a", "tUInt8", 0) + el("s", "tString", 1)), "", "4.00",
                 "<datatype name=\"tString\" size=\"8\"/>"),
         ERR_NOT_SUPPORTED, "The data type 'tString' of the element 's' cannot be laid out.", 1},
        {"more elements than the cap",
         ddlText(st("tS", el("a", "tUInt8", 0) +
                              el("huge", "tUInt8", 1, "arraysize=\"16777216\""))),
         ERR_OUT_OF_RANGE, "The struct 'tS' has more than 16777216 elements (at 'huge').", 1},
        {"more elements than the cap, found from the first copy",
         ddlText(st("tInner", el("x", "tUInt8", 0, "arraysize=\"5000\"")) +
                 st("tS", el("inner", "tInner", 0, "arraysize=\"5000\""))),
         ERR_OUT_OF_RANGE, "The struct 'tS' has more than 16777216 elements (at 'inner').", 5000},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        std::shared_ptr<const StructLayout> layout = layoutOf(test_case.xml, "tS");
        EXPECT_EQ(layout->isValid().getErrorCode(), test_case.expected.getErrorCode());
        // Both sides are C strings, so their text is compared and not their addresses.
        EXPECT_STREQ(layout->isValid().getDescription(), test_case.text);
        // The elements laid out before the failure stay in the list, while both buffer sizes are
        // 0. A filled list therefore does not mean a valid layout; isValid() has to be asked.
        EXPECT_EQ(layout->getStaticElements().size(), test_case.elements_kept);
        EXPECT_EQ(layout->getStaticBufferSize(deserialized), 0u);
        EXPECT_EQ(layout->getStaticBufferSize(serialized), 0u);
    }

    // A dynamic array without its size source can only be built in code.
    std::unique_ptr<DDLDescription> description =
        importText(ddlText(st("tS", el("n", "tUInt8", 0) + el("v", "tUInt8", 1, "arraysize=\"n\""))));
    // The description is imported intact and changed afterwards. An array size of 0 together with
    // an empty size source leaves a dynamic array whose length cannot be found.
    description->getStructByName("tS")->getElements()[1]->setArraySizeSource("");
    description->getStructByName("tS")->getElements()[1]->setArraysize(0);
    std::shared_ptr<const StructLayout> layout = layoutOf(*description, "tS");
    EXPECT_EQ(layout->isValid(), ERR_INVALID_ARG);
    EXPECT_STREQ(layout->isValid().getDescription(),
                 "The dynamic array 'v' names no element holding its size.");

    // The same element now loses its type as well. The layout has to report this as an error
    // instead of following the null pointer.
    description->getStructByName("tS")->getElements()[1]->setType(nullptr);
    EXPECT_EQ(layoutOf(*description, "tS")->isValid(), ERR_INVALID_ARG);
    // A null struct and a layout never given one are told apart by their error codes.
    EXPECT_EQ(StructLayout(nullptr).isValid(), ERR_POINTER);
    EXPECT_EQ(StructLayout().isValid(), ERR_NOT_INITIALIZED);
}

TEST(DDLStructLayout, CyclesAndDeepNestingAreRefused)
{
    // tA holds a tB, which holds a tA: the import builds it as it stands.
    std::unique_ptr<DDLDescription> cycle = importText(ddlText(
        st("tA", el("b", "tB", 0)) + st("tB", el("x", "tUInt8", 0) + el("a", "tA", 1))));
    // Both structs are part of the cycle, so the layout must fail from either starting point.
    for (const char* name : {"tA", "tB"})
    {
        SCOPED_TRACE(name);
        std::shared_ptr<const StructLayout> layout = layoutOf(*cycle, name);
        EXPECT_EQ(layout->isValid(), ERR_INVALID_ARG);
    }
    // The text names the path to the repeated struct: element b of tA, then element a of tB.
    EXPECT_STREQ(layoutOf(*cycle, "tA")->isValid().getDescription(),
                 "The struct 'tA' holds itself through the element 'b.a'.");

    // A cycle reached through a dynamic array is caught as well.
    std::unique_ptr<DDLDescription> dynamic_cycle = importText(ddlText(
        st("tA", el("n", "tUInt8", 0) + el("b", "tB", 1, "arraysize=\"n\"")) +
        st("tB", el("a", "tA", 0))));
    // The number of items is not known here, so the refusal cannot depend on the array having any.
    EXPECT_EQ(layoutOf(*dynamic_cycle, "tA")->isValid(), ERR_INVALID_ARG);

    // s0 holds s1 ... holds s100: s1 is 100 deep and passes, s0 is not.
    std::string structs = st("s100", el("x", "tUInt8", 0));
    // Counting down puts each struct behind the one it refers to in the text: s99 follows s100,
    // and s0 comes last.
    for (int level = 99; level >= 0; --level)
    {
        structs += st("s" + std::to_string(level),
                      el("next", "s" + std::to_string(level + 1), 0));
    }
    std::unique_ptr<DDLDescription> chain = importText(ddlText(structs));
    std::shared_ptr<const StructLayout> deepest_allowed = layoutOf(*chain, "s1");
    ASSERT_EQ(deepest_allowed->isValid(), SUCCESS);
    // The 99 structs around it add nothing of their own; the only basic element is x in s100.
    EXPECT_EQ(deepest_allowed->getStaticElements().size(), 1u);
    std::shared_ptr<const StructLayout> too_deep = layoutOf(*chain, "s0");
    // s0 to s100 are 101 structs, one more than allowed. The same description serves both checks,
    // so the limit counts from the struct being laid out.
    EXPECT_EQ(too_deep->isValid(), ERR_INVALID_ARG);
    EXPECT_STREQ(too_deep->isValid().getDescription(),
                 "The depth of the hierarchy of the complex data type 's0' is higher than 100.");
}

TEST(DDLStructLayout, AlignmentZeroCountsAsOneAndPositionsDoNotWrap)
{
    std::unique_ptr<DDLDescription> description = importText(ddlText(st(
        "tS", el("a", "tUInt8", 0) + el("b", "tUInt32", 1, "alignment=\"4\"") +
                  el("far", "tUInt8", 4294967295u),
        "alignment=\"4\"")));
    DDLComplex* ddl_struct = description->getStructByName("tS");
    // The description is imported with an alignment of 4 and set to 0 only afterwards. Rounding up
    // to a multiple of 0 would divide by zero, so 0 has to be treated as 1.
    ddl_struct->getElements()[1]->setAlignment(static_cast<DDLAlignment::AlignmentType>(0));
    ddl_struct->setAlignment(static_cast<DDLAlignment::AlignmentType>(0));
    std::shared_ptr<const StructLayout> layout = layoutOf(*description, "tS");
    ASSERT_EQ(layout->isValid(), SUCCESS);
    // With an alignment of 1, b follows a at bit 8; with 4 it would start at bit 32. The position
    // of far, 4294967295 * 8 = 34359738360 bits, does not fit into 32 bits, so the factor is
    // written as a 64-bit literal.
    EXPECT_EQ(placed(layout->getStaticElements()),
              (std::vector<Placed>{{"a", 0, 8, 0, 8},
                                   {"b", 8, 32, 8, 32},
                                   {"far", 40, 8, 4294967295ull * 8, 8}}));
    // 1 + 4 + 1 bytes without padding; the large byte position of far affects the serialized form
    // only.
    EXPECT_EQ(layout->getStaticBufferSize(deserialized), 6u);
    // The last byte position plus one byte, 4294967295 + 1. In 32 bits this would wrap around to
    // 0.
    EXPECT_EQ(layout->getStaticBufferSize(serialized), 4294967296ull);
}

TEST(DDLStructLayout, TypeTable)
{
    struct Case
    {
        const char* name;
        ku_util::variant::VariantType type;
        size_t bits;
    };
    // Sizes are those of the deserialized form, so tBool counts 8 bits here, although a serialized
    // flag may take a single one. tChar and tInt8 share one variant type.
    const Case cases[] = {
        {"tBool", ku_util::variant::VT_Bool, 8},      {"tChar", ku_util::variant::VT_Int8, 8},
        {"tInt8", ku_util::variant::VT_Int8, 8},      {"tUInt8", ku_util::variant::VT_UInt8, 8},
        {"tInt16", ku_util::variant::VT_Int16, 16},   {"tUInt16", ku_util::variant::VT_UInt16, 16},
        {"tInt32", ku_util::variant::VT_Int32, 32},   {"tUInt32", ku_util::variant::VT_UInt32, 32},
        {"tInt64", ku_util::variant::VT_Int64, 64},   {"tUInt64", ku_util::variant::VT_UInt64, 64},
        {"tFloat32", ku_util::variant::VT_Float, 32}, {"tFloat64", ku_util::variant::VT_Double, 64},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        // The start values match no row of the table, so a call that reports success without
        // writing its results is noticed.
        ku_util::variant::VariantType type = ku_util::variant::VT_Empty;
        size_t bits = 0;
        EXPECT_EQ(getType(test_case.name, type, bits), SUCCESS);
        EXPECT_EQ(type, test_case.type);
        EXPECT_EQ(bits, test_case.bits);
    }
    // An unknown type must leave both output arguments untouched. The values put in here,
    // VT_String and 3, have to come back unchanged.
    ku_util::variant::VariantType type = ku_util::variant::VT_String;
    size_t bits = 3;
    EXPECT_EQ(getType("tString", type, bits), ERR_NOT_SUPPORTED);
    EXPECT_EQ(type, ku_util::variant::VT_String);
    EXPECT_EQ(bits, 3u);
}

} // namespace
