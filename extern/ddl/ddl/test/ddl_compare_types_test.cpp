// DDLCompare over two DDL texts: isEqualType as the stream-type check calls
// it (flags 1 and 2), the other text entry points, import failures, and
// structs or units that hold themselves.
#include "compare_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

// Feeds pairs of DDL texts to the DDLCompare calls that take a text and a name, and checks the
// code and message that come back. The texts are put together from small string pieces by helpers,
// and a two-element struct serves as the usual baseline from which other texts deviate. A table
// drives the type comparisons, while imports, lookups, nesting and cycles have tests of their own.
// Each call has to import its texts before it can compare, so a failure may come from the
// importer, from looking up the name or from the comparison, and the expected code and message
// tell these apart.
const unsigned int deserialized = DDLCompare::item_alignment;
// Under this flag byte position and byte order count while element alignment does not. Under the
// one above, element and struct alignment count and the byte position does not.
const unsigned int serialized = DDLCompare::item_bit_positions;

// The rows of the table fill this struct by position, so the order of the fields must not change.
// The two names stand last with defaults, which lets a row leave them out; combining defaults with
// such brace lists needs C++14 or later.
struct TypeCase
{
    const char* name;
    std::string first;
    std::string second;
    unsigned int flags;
    // Rows give either an ERR_ constant, which converts to a Result, or a default Result for a
    // comparison that should succeed.
    Result code;
    std::string message;
    // The name to look up in the first text, with its partner below for the second. Rows override
    // both when the type is not called A, as with the struct B or the data type T.
    std::string name1 = "A";
    std::string name2 = "A";
};

// The baseline: 'a' takes byte 0 and 'b' follows at byte 1, both with element's default alignment,
// array size and byte order. Rows that move 'b' to byte 2 therefore change its position by one
// byte.
const std::string two_elements = structText("A", element("a", "tUInt8", 0) +
                                                     element("b", "tUInt16", 1));

// Rows often come in pairs that keep the texts and change the flags. Raising the alignment of 'b'
// to 2 fails under deserialized and passes under serialized; moving 'b' to byte 2 does the
// opposite. Array sizes and basic types need no flag of their own.
TEST(CompareTypes, TextsUnderStreamTypeFlags)
{
    // Some rows contain a second difference that the chosen flags ignore. In the array size row,
    // 'a' becomes an array of 2 and 'b' moves to byte 2 to make room, but flags 0 do not check
    // positions, so only the array sizes are reported. When adding a row, make sure that the
    // intended difference is the first one the flags let through.
    const std::vector<TypeCase> cases = {
        {"equal", ddlText(two_elements), ddlText(two_elements), deserialized, Result(), ""},
        {"equal serialized", ddlText(two_elements), ddlText(two_elements), serialized, Result(),
         ""},
        {"other element names do not count", ddlText(two_elements),
         ddlText(structText("A", element("x", "tUInt8", 0) + element("y", "tUInt16", 1))),
         deserialized | serialized, Result(), ""},
        {"element alignment under flag 1",
         ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0) +
                                     element("b", "tUInt16", 1, "", "1", "2"))),
         deserialized, ERR_FAILED, "The alignments of the elements 'b' and 'b' do not match."},
        {"element alignment not under flag 2", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0) +
                                     element("b", "tUInt16", 1, "", "1", "2"))),
         serialized, Result(), ""},
        {"byte position under flag 2", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 2))),
         serialized, ERR_FAILED, "The bitpos of the elements 'b' and 'b' does not match."},
        {"byte order under flag 2", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0) +
                                     element("b", "tUInt16", 1, "", "1", "1", "BE"))),
         serialized, ERR_FAILED, "The bitpos of the elements 'b' and 'b' does not match."},
        {"byte position not under flag 1", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 2))),
         deserialized, Result(), ""},
        {"struct alignment", ddlText(two_elements),
         ddlText("<struct name=\"A\" version=\"1\" alignment=\"4\">" + element("a", "tUInt8", 0) +
                 element("b", "tUInt16", 1) + "</struct>"),
         deserialized, ERR_FAILED, "The alignments of 'A' and 'A' do not match."},
        {"basic types", ddlText(two_elements),
         ddlText(structText("A", element("a", "tInt8", 0) + element("b", "tUInt16", 1))),
         serialized, ERR_FAILED,
         "The data types of the elements 'a(tUInt8)' and 'a(tInt8)' do not match."},
        {"element counts", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0))), deserialized, ERR_FAILED,
         "The amount of elements in 'A' and 'A' is not equal."},
        {"subset with more in the first", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0))),
         deserialized | DDLCompare::item_subset, ERR_FAILED,
         "The there are more elements in 'A' than in 'A'."},
        {"subset with fewer in the first", ddlText(structText("A", element("a", "tUInt8", 0))),
         ddlText(two_elements), deserialized | DDLCompare::item_subset, Result(), ""},
        {"array sizes always", ddlText(two_elements),
         ddlText(structText("A", element("a", "tUInt8", 0, "", "2") + element("b", "tUInt16", 2))),
         0, ERR_FAILED, "The arraysizes of the elements 'a' and 'a' do not match."},
        {"struct names under item_names", ddlText(two_elements),
         ddlText(structText("B", element("a", "tUInt8", 0) + element("b", "tUInt16", 1))),
         DDLCompare::item_names, ERR_FAILED, "The struct 'A' has a different name than 'B'.", "A",
         "B"},
        {"nested struct element types",
         ddlText(structText("Inner", element("v", "tUInt8", 0)) +
                 structText("A", element("i", "Inner", 0))),
         ddlText(structText("Inner", element("v", "tInt8", 0)) +
                 structText("A", element("i", "Inner", 0))),
         deserialized, ERR_FAILED,
         "The data types of the elements 'v(tUInt8)' and 'v(tInt8)' do not match."},
        {"a struct and an enum",
         ddlText(structText("A", element("a", "tUInt8", 0))),
         ddlText("", "<enum name=\"A\" type=\"tUInt8\"><element name=\"X\" value=\"1\"/></enum>"),
         deserialized, ERR_UNEXPECTED, "The first type 'A' is a struct and the second 'A' is a enum."},
        {"units of elements under item_units",
         ddlText(structText("A", element("a", "tUInt8", 0, " unit=\"Metre\""))),
         ddlText(structText("A", element("a", "tUInt8", 0))), DDLCompare::item_units,
         ERR_FAILED, "The units of the elements 'a' and 'a' do not match."},
        {"units of elements not without", ddlText(structText("A", element("a", "tUInt8", 0,
                                                                          " unit=\"Metre\""))),
         ddlText(structText("A", element("a", "tUInt8", 0))), deserialized, Result(), ""},
        {"default values under item_values",
         ddlText(structText("A", element("a", "tUInt8", 0, " default=\"1\""))),
         ddlText(structText("A", element("a", "tUInt8", 0))), DDLCompare::item_values,
         ERR_FAILED, "The default values of the elements 'a' and 'a' do not match."},
        {"offset values under item_values",
         ddlText(structText("A", element("a", "tUInt8", 0, " offset=\"1\""))),
         ddlText(structText("A", element("a", "tUInt8", 0, " offset=\"2\""))),
         DDLCompare::item_values, ERR_FAILED,
         "The offset values of the elements 'a' and 'a' do not match."},
        {"default values not without",
         ddlText(structText("A", element("a", "tUInt8", 0, " default=\"1\""))),
         ddlText(structText("A", element("a", "tUInt8", 0))), 0x7ff & ~DDLCompare::item_values,
         Result(), ""},
        {"enum values in another order",
         ddlText(structText("A", element("e", "E", 0)),
                 "<enum name=\"E\" type=\"tUInt8\"><element name=\"X\" value=\"1\"/>"
                 "<element name=\"Y\" value=\"2\"/></enum>"),
         ddlText(structText("A", element("e", "E", 0)),
                 "<enum name=\"E\" type=\"tUInt8\"><element name=\"Y\" value=\"2\"/>"
                 "<element name=\"X\" value=\"1\"/></enum>"),
         deserialized, ERR_FAILED, "The values of enum 'E' are different in the second description."},
        {"enum values ignored",
         ddlText(structText("A", element("e", "E", 0)),
                 "<enum name=\"E\" type=\"tUInt8\"><element name=\"X\" value=\"1\"/></enum>"),
         ddlText(structText("A", element("e", "E", 0)),
                 "<enum name=\"E\" type=\"tUInt8\"><element name=\"X\" value=\"3\"/></enum>"),
         deserialized | DDLCompare::item_no_enum_values, Result(), ""},
        {"data types by name always", ddlText("", "", "<datatype name=\"T\" size=\"8\"/>"),
         ddlText("", "", "<datatype name=\"T\" size=\"16\"/>"), 0, ERR_NOT_FOUND,
         "The datatype 'T' is different in the second description.", "T", "T"},
        {"data type minimum under item_values",
         ddlText("", "", "<datatype name=\"T\" size=\"8\" min=\"0\"/>"),
         ddlText("", "", "<datatype name=\"T\" size=\"8\" min=\"1\"/>"), DDLCompare::item_values,
         ERR_NOT_FOUND,
         "The datatype min/max attributes of 'T' are different in the second description.", "T",
         "T"},
    };
    for (const TypeCase& test_case : cases)
    {
        // All rows share the same check below, so a failure there would not show which row it
        // belongs to. The trace adds the row's name to failures until this pass of the loop ends.
        SCOPED_TRACE(test_case.name);
        const Result result = DDLCompare::isEqualType(test_case.name1, test_case.first,
                                                      test_case.name2, test_case.second,
                                                      test_case.flags);
        // This check takes successful rows as well as failing ones, which is why it is used here
        // in place of expectFailure.
        expectOutcome(result, test_case.code, test_case.message);
    }
}

TEST(CompareTypes, FailuresAreDescribedResultsLabelledWithTheirCode)
{
    // Two elements against one without item_subset is the simplest failure to provoke. What
    // matters here is the result it leaves behind.
    const Result result = DDLCompare::isEqualType(
        "A", ddlText(two_elements), "A", ddlText(structText("A", element("a", "tUInt8", 0))), 1);
    // The label is the symbolic name of the code as text. It is a C string, so it is compared by
    // content with EXPECT_STREQ and not by address.
    EXPECT_STREQ(result.getErrorLabel(), "ERR_FAILED");
}

TEST(CompareTypes, NamesNotDefinedAndImportFailures)
{
    const std::string text = ddlText(two_elements);
    // Both texts import without trouble, so an unknown name is a failure of the lookup, with
    // ERR_UNEXPECTED. The first name is looked up in the first text and the second in the second,
    // and the message says which side failed.
    expectFailure(DDLCompare::isEqualType("Nope", text, "A", text, 1), ERR_UNEXPECTED,
                  "The type 'Nope' is not defined in the first description.");
    expectFailure(DDLCompare::isEqualType("A", text, "Nope", text, 1), ERR_UNEXPECTED,
                  "The type 'Nope' is not defined in the second description.");
    // Only what the texts define counts, not the default description.
    expectFailure(DDLCompare::isEqualType("tUInt8", text, "tUInt8", text, 1), ERR_UNEXPECTED,
                  "The type 'tUInt8' is not defined in the first description.");

    // A text that does not import: its failure, with the importer's text.
    const Result broken = DDLCompare::isEqualType("A", "<vexo:ddl", "A", text, 1);
    // Only failure as such is checked, not a particular code, because the code comes from the
    // importer.
    EXPECT_TRUE(ku_util::result::isFailed(broken));
    EXPECT_NE(std::string(broken.getDescription()), "");
    // The result must carry the same text as the last DDL error. This has to be read before the
    // next comparison runs, since that one fails too and may replace the last error.
    EXPECT_EQ(std::string(broken.getDescription()),
              std::string(DDLError::getLastDDLErrorDescription()));
    // The first text is the good one this time, so the failure has to come from importing the
    // second.
    const Result second_broken = DDLCompare::isEqualType("A", text, "A", "", 1);
    EXPECT_TRUE(ku_util::result::isFailed(second_broken));
    EXPECT_NE(std::string(second_broken.getDescription()), "");
}

TEST(CompareTypes, PrefixUnitAndStreamEntryPoints)
{
    // Here 'km' is a unit that refers to the base unit 'Metre' with the prefix 'kilo'. All three
    // are defined, so the text can serve the prefix and the unit checks.
    const std::string units =
        "<baseunit name=\"Metre\" symbol=\"m\" description=\"length\"/>"
        "<prefixes name=\"kilo\" symbol=\"k\" power=\"3\"/>"
        "<unit name=\"km\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0.0</offset><refUnit name=\"Metre\" power=\"1\" prefix=\"kilo\"/></unit>";
    // The counterpart reuses the names for other things: 'km' is now a base unit, the symbol of
    // 'kilo' is a capital K, and 'Metre' is not defined at all. Each of these is used by one of
    // the failures below.
    const std::string other_units =
        "<baseunit name=\"km\" symbol=\"km\" description=\"length\"/>"
        "<prefixes name=\"kilo\" symbol=\"K\" power=\"3\"/>";
    const std::string streams = "<stream name=\"s\" type=\"A\"/>";
    const std::string first = ddlText(two_elements, "", "", units, streams);
    // The struct is the same as in the first text, and the stream differs only by its description.
    const std::string second = ddlText(two_elements, "", "", other_units,
                                       "<stream name=\"s\" type=\"A\" description=\"x\"/>");

    EXPECT_EQ(DDLCompare::isEqualPrefix("kilo", first, "kilo", first, 0x7ff).getErrorCode(), 0);
    // The powers are both 3, so the failure comes from the symbols 'k' and 'K', which are compared
    // with case and without any flag.
    expectFailure(DDLCompare::isEqualPrefix("kilo", first, "kilo", second, 0), ERR_FAILED,
                  "The prefixes 'kilo' and 'kilo' do not match.");
    // The names 'mega' and 'kilo' differ, yet the result is ERR_NOT_FOUND and not a mismatch: each
    // prefix is looked up by its own name in its own text. Unit comparison treats differing names
    // in another way, as shown below.
    expectFailure(DDLCompare::isEqualPrefix("mega", first, "kilo", second, 0), ERR_NOT_FOUND,
                  "The prefix 'mega' is not definied within the first DDL.");
    expectFailure(DDLCompare::isEqualPrefix("kilo", first, "mega", second, 0), ERR_NOT_FOUND,
                  "The prefix 'mega' is not definied within the second DDL.");

    EXPECT_EQ(DDLCompare::isEqualUnit("km", first, "km", first, 0x7ff).getErrorCode(), 0);
    // Names that differ fail before anything is imported.
    expectFailure(DDLCompare::isEqualUnit("km", "not even xml", "m", "", 0), ERR_FAILED,
                  "The units 'km' and 'm' do not match.");
    // 'km' exists in both texts but as different kinds, so the lookup succeeds and the comparison
    // fails with ERR_UNEXPECTED. The swapped call that follows expects the wording for the
    // opposite order.
    expectFailure(DDLCompare::isEqualUnit("km", first, "km", second, 0), ERR_UNEXPECTED,
                  "The units 'km' is a unit in the first description and the unit 'km' is a "
                  "base unit in the second.");
    expectFailure(DDLCompare::isEqualUnit("km", second, "km", first, 0), ERR_UNEXPECTED,
                  "The units 'km' is a base unit in the first description and the unit 'km' is "
                  "a unit in the second.");
    // 'mm' is defined in neither text, and the first description is the one reported.
    expectFailure(DDLCompare::isEqualUnit("mm", first, "mm", second, 0), ERR_UNEXPECTED,
                  "The units 'mm' is not defined in the first description.");
    // 'Metre' exists only in the first text, so this reaches the message for the second
    // description.
    expectFailure(DDLCompare::isEqualUnit("Metre", first, "Metre", second, 0), ERR_UNEXPECTED,
                  "The units 'Metre' is not defined in the second description.");

    // The descriptions of the two streams differ, but with flags 0 that does not count. The next
    // check repeats the call with item_descriptions and fails.
    EXPECT_EQ(DDLCompare::isEqualStream("s", first, "s", second, 0).getErrorCode(), 0);
    expectFailure(DDLCompare::isEqualStream("s", first, "s", second,
                                            DDLCompare::item_descriptions),
                  ERR_FAILED, "The stream 's' is different in the second description");
    // As with prefixes, the names 't' and 's' are allowed to differ and each is looked up in its
    // own text, so the result is that 't' is not found.
    expectFailure(DDLCompare::isEqualStream("t", first, "s", second, 0), ERR_NOT_FOUND,
                  "The stream 't' is not definied within the first DDL.");
    expectFailure(DDLCompare::isEqualStream("s", first, "t", second, 0), ERR_NOT_FOUND,
                  "The stream 't' is not definied within the second DDL.");
}

/// Structs nested depth levels deep below S0, the last holding a tUInt8.
std::string chain(int depth)
{
    // Collects the struct definitions from the outermost to the innermost. A struct therefore
    // names a type that is defined further down in the text, and the importer has to resolve such
    // forward references.
    std::string structs;
    for (int level = 0; level < depth; ++level)
    {
        // With depth 2 this gives S0 holding an S1, and S1 holding a tUInt8. In general the
        // structs run from S0 to S(depth - 1), so depth is the number of structs in the chain.
        const std::string type = level + 1 < depth ? "S" + std::to_string(level + 1) : "tUInt8";
        structs += structText("S" + std::to_string(level), element("e", type, 0));
    }
    return ddlText(structs);
}

TEST(CompareTypes, StructsHoldingThemselvesFailInsteadOfRecursing)
{
    // The importer refuses a struct holding itself directly: its failure
    // passes up with its text.
    const std::string self = ddlText(structText("A", element("a", "A", 0)));
    expectFailure(DDLCompare::isEqualType("A", self, "A", self, deserialized),
                  ERR_UNKNOWN_FORMAT, "Unresolvable recursion in struct 'A'.");
    // A holds B and B holds A. Unlike the direct case above, this passes the import, so it is the
    // comparison itself that has to notice the loop.
    const std::string cycle = ddlText(structText("A", element("b", "B", 0)) +
                                      structText("B", element("a", "A", 0)));
    expectFailure(DDLCompare::isEqualType("A", cycle, "A", cycle, serialized), ERR_FAILED,
                  "The struct 'A' is defined recursively.");
    // The entry point for whole texts must catch the same loop; desc_structs makes it compare the
    // structs. No type name is given here, yet the message again names A.
    expectFailure(DDLCompare::isEqual(cycle, cycle, DDLCompare::desc_structs), ERR_FAILED,
                  "The struct 'A' is defined recursively.");

    // Depth 100 passes, 101 fails with the depth text naming the root.
    const std::string deep = chain(100);
    // The text is used for both sides, so nothing differs and only the nesting could cause a
    // failure. 100 structs, S0 to S99, are still accepted.
    EXPECT_EQ(DDLCompare::isEqualType("S0", deep, "S0", deep, deserialized).getErrorCode(), 0);
    const std::string deeper = chain(101);
    // One more struct, S100, passes the limit. Text and name are otherwise built in the same way,
    // so the two checks together fix the boundary exactly.
    expectFailure(DDLCompare::isEqualType("S0", deeper, "S0", deeper, deserialized), ERR_FAILED,
                  "The depth of the hierarchy of the complex data type 'S0' is higher than 100.");
}

TEST(CompareTypes, SharedStructsAreComparedOncePerPair)
{
    // 60 levels, each holding two of the next: compared pair by pair this
    // would take 2^60 steps.
    std::string structs;
    // 60 levels stay well below the accepted depth of 100, so the depth check cannot end the
    // comparison early.
    for (int level = 0; level < 60; ++level)
    {
        const std::string type = level + 1 < 60 ? "S" + std::to_string(level + 1) : "tUInt8";
        // Both elements have the same type, so every struct below S0 is reached twice from the
        // level above. That sharing doubles the number of paths at each level while the number of
        // structs stays at 60.
        structs += structText("S" + std::to_string(level),
                              element("x", type, 0) + element("y", type, 0));
    }
    const std::string text = ddlText(structs);
    // If each pair of structs is compared once, about 60 comparisons are enough. Should that
    // memory of finished pairs be lost, this test would not report a wrong result but would simply
    // not come to an end.
    EXPECT_EQ(DDLCompare::isEqualType("S0", text, "S0", text, deserialized).getErrorCode(), 0);
}

TEST(CompareTypes, UnitsNamingThemselvesCompareEqual)
{
    // The unit 'u' has itself as its only reference unit, and the element 'a' uses 'u' as its
    // unit. The same text can therefore reach the loop from the unit and from the struct.
    const std::string self =
        ddlText(structText("A", element("a", "tUInt8", 0, " unit=\"u\"")), "", "",
                "<prefixes name=\"one\" symbol=\"\" power=\"0\"/>"
                "<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
                "<offset>0.0</offset><refUnit name=\"u\" power=\"1\" prefix=\"one\"/></unit>");
    // If the text failed to import, the comparison would fail as well, so the last DDL error is
    // printed to show the reason.
    EXPECT_EQ(DDLCompare::isEqualUnit("u", self, "u", self, 0x7ff).getErrorCode(), 0)
        << DDLError::getLastDDLErrorDescription();
    // Reaches the same loop by way of the element's unit. item_units is needed for that, because
    // without it the units of elements are not compared and the loop would not be entered.
    EXPECT_EQ(DDLCompare::isEqualType("A", self, "A", self, DDLCompare::item_units).getErrorCode(),
              0);
}

} // namespace
