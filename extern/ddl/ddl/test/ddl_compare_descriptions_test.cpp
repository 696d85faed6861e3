// DDLCompare::isBinaryEqual over struct layouts and DDLCompare::isEqual
// over whole descriptions and their description flags.
#include "compare_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

// Runs tables of description pairs through the two compares and checks the code and message of
// each result. BinaryCase rows hold struct layouts that the loop wraps into documents with
// ddlText, while DescriptionCase rows hold whole documents put together by groups, plain and
// withHeader, along with the flags to compare under. Each row differs from its partner in little
// more than the property its name tells, so that the expected message can come from one check. The
// order within a pair matters: under subset the first side may hold less than the second, but not
// more. Two further tests cover structs that are missing and texts that do not import.
struct BinaryCase
{
    // Put into the trace, so a failure inside the loop tells which row it belongs to.
    const char* name;
    std::string first;
    std::string second;
    // Passed on as the last argument of isBinaryEqual; true allows the second struct to go on
    // after the first one ends.
    bool subset;
    Result code;
    // Left empty for rows that succeed, and then not compared.
    std::string message;
};

TEST(CompareBinary, LayoutsElementByElement)
{
    // The layout most rows start from: a at byte 0 and b at byte 1, both with alignment 1. Because
    // b follows a single byte, raising its alignment to 2 moves it from address 1 to 2 in the
    // deserialized form, which is what the row on deserialized addresses relies on.
    const std::string ab = structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 1));
    // Names, byte orders and byte positions may differ freely here, while value types, sizes,
    // deserialized addresses and element counts may not. The pair of a, b against a, b, c fails
    // without subset in either direction; with subset it passes as long as the shorter struct
    // comes first. In the dynamic rows the array size of d is the element n instead of a number. A
    // dynamic array does not match a plain element even under subset, and a difference in the
    // child type is reported with empty element names.
    const std::vector<BinaryCase> cases = {
        {"equal", ab, ab, false, Result(), ""},
        {"other names, byte orders and positions",
         structText("A", element("x", "tUInt8", 3, "", "1", "1", "BE") +
                             element("y", "tUInt16", 7, "", "1", "1", "BE")),
         ab, false, Result(), ""},
        {"one element more in the second", ab,
         structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 1) +
                             element("c", "tUInt8", 3)),
         false, ERR_FAILED, "The structs 'A' and 'A' have different amounts of elements."},
        {"one element more in the first",
         structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 1) +
                             element("c", "tUInt8", 3)),
         ab, false, ERR_FAILED, "The structs 'A' and 'A' have different amounts of elements."},
        {"subset with trailing elements", ab,
         structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 1) +
                             element("c", "tUInt8", 3)),
         true, Result(), ""},
        {"subset with more in the first",
         structText("A", element("a", "tUInt8", 0) + element("b", "tUInt16", 1) +
                             element("c", "tUInt8", 3)),
         ab, true, ERR_FAILED, "The struct 'A' has more elements than 'A'."},
        {"value types", ab,
         structText("A", element("a", "tInt8", 0) + element("b", "tUInt16", 1)), false,
         ERR_FAILED, "The elements 'a' and 'a' have different types."},
        {"deserialized addresses", ab,
         structText("A", element("a", "tUInt8", 0) +
                             element("b", "tUInt16", 1, "", "1", "2")),
         false, ERR_FAILED, "The elements 'b' and 'b' differ in size or address."},
        {"dynamic element counts",
         structText("A", element("n", "tUInt8", 0) + element("d", "tUInt8", 1, "", "n")),
         structText("A", element("n", "tUInt8", 0) + element("d", "tUInt8", 1)), true,
         ERR_FAILED, "The structs 'A' and 'A' have different amounts of dynamic elements."},
        {"dynamic alignments",
         structText("A", element("n", "tUInt8", 0) + element("d", "tUInt8", 1, "", "n")),
         structText("A", element("n", "tUInt8", 0) + element("d", "tUInt8", 1, "", "n", "2")),
         false, ERR_FAILED, "The elements 'd' and 'd' have different alignment."},
        {"dynamic child types",
         structText("A", element("n", "tUInt8", 0) + element("d", "tUInt8", 1, "", "n")),
         structText("A", element("n", "tUInt8", 0) + element("d", "tInt8", 1, "", "n")), false,
         ERR_FAILED, "The elements '' and '' have different types."},
    };
    for (const BinaryCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        // Plants a known text as the last DDL error, set anew for each row, so that the check at
        // the end of the loop can tell whether the compare has overwritten it.
        DDLError::setLastDDLError(Result(), "untouched");
        const Result result = DDLCompare::isBinaryEqual("A", ddlText(test_case.first), "A",
                                                        ddlText(test_case.second), test_case.subset);
        // Compares just the codes; the description is printed on failure to show which check of
        // the compare has answered.
        EXPECT_EQ(result.getErrorCode(), test_case.code.getErrorCode()) << result.getDescription();
        if (!test_case.message.empty())
        {
            EXPECT_EQ(std::string(result.getDescription()), test_case.message);
        }
        // The binary compare records nothing as the last DDL error.
        EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), "untouched");
    }
}

TEST(CompareBinary, MissingStructsKeepTheirNames)
{
    const std::string text = ddlText(structText("A", element("a", "tUInt8", 0)));
    // The name holds a printf placeholder. It has to come out of the message unchanged, so it must
    // reach the message as an argument and not as part of a format string.
    const Result first = DDLCompare::isBinaryEqual("10%s done", text, "A", text, false);
    EXPECT_EQ(first.getErrorCode(), ERR_NOT_FOUND.getCode());
    EXPECT_STREQ(first.getDescription(), "Unable to find definitions for struct 10%s done");
    EXPECT_STREQ(first.getErrorLabel(), "ERR_NOT_FOUND");
    // Here the first struct exists and the second does not, so the message has to name B.
    const Result second = DDLCompare::isBinaryEqual("A", text, "B", text, false);
    EXPECT_STREQ(second.getDescription(), "Unable to find definitions for struct B");

    // The second text opens its root element and never closes it. The error must still carry a
    // description, though its wording is left open.
    const Result broken = DDLCompare::isBinaryEqual("A", text, "A", "<vexo:ddl>", false);
    EXPECT_TRUE(ku_util::result::isFailed(broken));
    EXPECT_NE(std::string(broken.getDescription()), "");
}

/// A whole document with the header given.
std::string withHeader(const std::string& version, const std::string& author,
                       const std::string& creation, const std::string& change,
                       const std::string& description, const std::string& body,
                       const std::string& ext_declarations = "")
{
    // Pastes the parts together without escaping, so arguments have to be valid XML already. The
    // external declarations go inside the header, behind the description, and the body follows the
    // closed header.
    return "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>" +
           version + "</language_version><author>" + author + "</author><date_creation>" +
           creation + "</date_creation><date_change>" + change +
           "</date_change><description>" + description + "</description>" + ext_declarations +
           "</header>" + body + "</vexo:ddl>";
}

const std::string types_a = "<datatype name=\"TA\" size=\"8\"/>";
const std::string types_b = "<datatype name=\"TB\" size=\"16\"/>";
// Whole texts import without the predefined types.
const std::string uint8 = "<datatype name=\"tUInt8\" size=\"8\"/>";

// Fills the groups of a description in a fixed order: units, data types, enums, structs, streams,
// then meta as it is. Groups without content are still written as empty elements, and enums stay
// empty in each document made here. A struct passed in needs its data types passed as well, which
// is why the callers with tUInt8 elements hand over uint8.
std::string groups(const std::string& datatypes, const std::string& structs = "",
                   const std::string& units = "", const std::string& streams = "",
                   const std::string& meta = "")
{
    return "<units>" + units + "</units><datatypes>" + datatypes + "</datatypes><enums/><structs>" +
           structs + "</structs><streams>" + streams + "</streams>" + meta;
}

// The reference header: version 4.00, author a, created 20200101, changed 20200102, description d.
// The header rows below repeat these values in withHeader apart from the one under test, so a
// change here must be made there too, or those rows would differ in more than they claim.
std::string plain(const std::string& body)
{
    return withHeader("4.00", "a", "20200101", "20200102", "d", body);
}

struct DescriptionCase
{
    const char* name;
    std::string first;
    std::string second;
    // DDLCompare bits joined with or; 0 switches off each check, so even unrelated descriptions
    // count as equal.
    unsigned int flags;
    Result code;
    std::string message;
};

TEST(CompareDescriptions, FlagsAndMessages)
{
    // Each kind of definition at once, yet neither the header nor desc_subset. The stream meta
    // type row uses it to show that no kind notices them.
    const unsigned int all_kinds = DDLCompare::desc_datatypes | DDLCompare::desc_units |
                                   DDLCompare::desc_enums | DDLCompare::desc_structs |
                                   DDLCompare::desc_streams | DDLCompare::desc_baseunits |
                                   DDLCompare::desc_prefixes;
    // one, two and only_b hold the data types TA, TA with TB, and TB. Comparing one with two gives
    // a difference in count. Comparing one with only_b has equal counts, 1 and 1, so the compare
    // gets as far as looking up TA by name and ends in ERR_NOT_FOUND instead of ERR_FAILED.
    const std::string one = plain(groups(types_a));
    const std::string two = plain(groups(types_a + types_b));
    const std::string only_b = plain(groups(types_b));
    // S measures its element in Metre, the single base unit defined here.
    const std::string with_unit = plain(groups(
        uint8, structText("S", element("a", "tUInt8", 0, " unit=\"Metre\"")),
        "<baseunit name=\"Metre\" symbol=\"m\" description=\"l\"/>"));
    // Defines Metre too, and Second besides, but S now uses Second. As the first side's base units
    // are all found here, desc_subset gets past their counts of 1 and 2, and the failure has to
    // come from the unit of the element. With desc_structs alone the same pair is equal.
    const std::string other_unit = plain(groups(
        uint8, structText("S", element("a", "tUInt8", 0, " unit=\"Second\"")),
        "<baseunit name=\"Metre\" symbol=\"m\" description=\"l\"/>"
        "<baseunit name=\"Second\" symbol=\"s\" description=\"t\"/>"));
    // The same data type as in one, plus a stream meta type, so nothing else can tell the two
    // apart.
    const std::string meta = plain(groups(
        types_a, "", "", "",
        "<streammetatypes><streammetatype name=\"m\" version=\"1\"/></streammetatypes>"));
    // A differing count gives ERR_FAILED and a missing name ERR_NOT_FOUND, except that an external
    // declaration with another value also gives ERR_NOT_FOUND. desc_header covers authors, dates
    // and external declarations; versions and descriptions need their own flags on top, and
    // desc_no_header_dates takes the dates out again. desc_subset loosens the number of
    // definitions and of reference units within a unit, 1 against 2 in the row below, but not the
    // number of elements in a struct. The mask 0x7ffff sets the 19 lowest bits, here without
    // desc_subset.
    const std::vector<DescriptionCase> cases = {
        {"flags 0 look at nothing", one, only_b, 0, Result(), ""},
        {"equal under every flag", two, two, 0x7ffff & ~DDLCompare::desc_subset, Result(), ""},
        {"data type counts", one, two, DDLCompare::desc_datatypes, ERR_FAILED,
         "The descriptions have different amounts of datatypes."},
        // desc_values shares its bit with item_values, not with desc_subset.
        {"data type counts with desc_values", one, two,
         DDLCompare::desc_datatypes | DDLCompare::desc_values, ERR_FAILED,
         "The descriptions have different amounts of datatypes."},
        {"subset lacking some", one, two, DDLCompare::desc_datatypes | DDLCompare::desc_subset,
         Result(), ""},
        {"subset with more in the first", two, one,
         DDLCompare::desc_datatypes | DDLCompare::desc_subset, ERR_FAILED,
         "The first description has more datatypes then the second."},
        {"missing data type", one, only_b, DDLCompare::desc_datatypes, ERR_NOT_FOUND,
         "The data type 'TA' is not available in the second description."},
        {"order does not matter", plain(groups(types_b + types_a)), two,
         DDLCompare::desc_datatypes, Result(), ""},
        {"units of elements only with unit flags", with_unit, other_unit,
         DDLCompare::desc_structs, Result(), ""},
        {"units of elements with desc_baseunits", with_unit, other_unit,
         DDLCompare::desc_structs | DDLCompare::desc_baseunits | DDLCompare::desc_subset,
         ERR_FAILED, "The base unit 'Metre' has a different name than 'Second'."},
        {"missing base unit", other_unit, with_unit, DDLCompare::desc_baseunits, ERR_FAILED,
         "The descriptions have different amounts of baseunits."},
        {"stream meta types never count", meta, one, all_kinds, Result(), ""},
        {"header authors", withHeader("4.00", "b", "20200101", "20200102", "d", groups("")),
         plain(groups("")), DDLCompare::desc_header, ERR_FAILED, "The headers are different."},
        {"header versions without desc_versions",
         withHeader("3.00", "a", "20200101", "20200102", "d", groups("")), plain(groups("")),
         DDLCompare::desc_header, Result(), ""},
        {"header versions with desc_versions",
         withHeader("3.00", "a", "20200101", "20200102", "d", groups("")), plain(groups("")),
         DDLCompare::desc_header | DDLCompare::desc_versions, ERR_FAILED,
         "The headers are different."},
        {"header descriptions",
         withHeader("4.00", "a", "20200101", "20200102", "e", groups("")), plain(groups("")),
         DDLCompare::desc_header | DDLCompare::desc_descriptions, ERR_FAILED,
         "The headers are different."},
        {"header dates", withHeader("4.00", "a", "20210101", "20200102", "d", groups("")),
         plain(groups("")), DDLCompare::desc_header, ERR_FAILED, "The headers are different."},
        {"header dates ignored", withHeader("4.00", "a", "20210101", "20210102", "d", groups("")),
         plain(groups("")), DDLCompare::desc_header | DDLCompare::desc_no_header_dates, Result(),
         ""},
        {"ext declaration counts",
         withHeader("4.00", "a", "20200101", "20200102", "d", groups(""),
                    "<ext_declaration key=\"k\" value=\"v\"/>"),
         plain(groups("")), DDLCompare::desc_header, ERR_FAILED,
         "The descriptions have different amounts of external declarations."},
        {"ext declaration missing",
         withHeader("4.00", "a", "20200101", "20200102", "d", groups(""),
                    "<ext_declaration key=\"k\" value=\"v\"/>"),
         withHeader("4.00", "a", "20200101", "20200102", "d", groups(""),
                    "<ext_declaration key=\"l\" value=\"v\"/>"),
         DDLCompare::desc_header, ERR_NOT_FOUND,
         "The external declaration 'k' is not available in the second description."},
        {"ext declaration values",
         withHeader("4.00", "a", "20200101", "20200102", "d", groups(""),
                    "<ext_declaration key=\"k\" value=\"v\"/>"),
         withHeader("4.00", "a", "20200101", "20200102", "d", groups(""),
                    "<ext_declaration key=\"k\" value=\"w\"/>"),
         DDLCompare::desc_header, ERR_NOT_FOUND,
         "The external declaration 'k' is different in the second description."},
        {"stream missing",
         plain(groups(uint8, structText("S", element("a", "tUInt8", 0)), "",
                      "<stream name=\"s\" type=\"S\"/>")),
         plain(groups(uint8, structText("S", element("a", "tUInt8", 0)), "",
                      "<stream name=\"t\" type=\"S\"/>")),
         DDLCompare::desc_streams, ERR_NOT_FOUND,
         "The stream 's' is not available in the second description."},
        {"struct elements under desc_subset",
         plain(groups(uint8, structText("S", element("a", "tUInt8", 0)))),
         plain(groups(uint8, structText("S", element("a", "tUInt8", 0) +
                                                 element("b", "tUInt8", 1)))),
         DDLCompare::desc_structs | DDLCompare::desc_subset, ERR_FAILED,
         "The amount of elements in 'S' and 'S' is not equal."},
        {"fewer reference units under desc_subset",
         plain(groups("", "",
                      "<baseunit name=\"m\" symbol=\"m\" description=\"l\"/>"
                      "<prefixes name=\"one\" symbol=\"\" power=\"0\"/>"
                      "<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
                      "<offset>0.0</offset><refUnit name=\"m\" power=\"1\" prefix=\"one\"/>"
                      "</unit>")),
         plain(groups("", "",
                      "<baseunit name=\"m\" symbol=\"m\" description=\"l\"/>"
                      "<prefixes name=\"one\" symbol=\"\" power=\"0\"/>"
                      "<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
                      "<offset>0.0</offset><refUnit name=\"m\" power=\"1\" prefix=\"one\"/>"
                      "<refUnit name=\"m\" power=\"1\" prefix=\"one\"/></unit>")),
         DDLCompare::desc_units | DDLCompare::desc_subset, Result(), ""},
        {"struct missing", plain(groups(uint8, structText("S", element("a", "tUInt8", 0)))),
         plain(groups(uint8, structText("T", element("a", "tUInt8", 0)))), DDLCompare::desc_structs,
         ERR_NOT_FOUND, "The struct 'S' is not available in the second description."},
    };
    for (const DescriptionCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.name);
        // The texts go in as the row gives them, since swapping them would turn the subset rows
        // around.
        const Result result = DDLCompare::isEqual(test_case.first, test_case.second,
                                                  test_case.flags);
        expectOutcome(result, test_case.code, test_case.message);
    }
}

TEST(CompareDescriptions, TextsThatDoNotImport)
{
    const std::string text = plain(groups(types_a));
    // The second text breaks off within its root tag, so the compare fails at the import, before
    // the flags matter.
    const Result broken = DDLCompare::isEqual(text, "<vexo:ddl", DDLCompare::desc_datatypes);
    EXPECT_TRUE(ku_util::result::isFailed(broken));
    // The result must carry the same text as the last DDL error, unlike in the binary rows above,
    // where the last error stays untouched.
    EXPECT_EQ(std::string(broken.getDescription()),
              std::string(DDLError::getLastDDLErrorDescription()));
    // Without this the check before would also hold for two empty texts.
    EXPECT_NE(std::string(broken.getDescription()), "");
}

} // namespace
