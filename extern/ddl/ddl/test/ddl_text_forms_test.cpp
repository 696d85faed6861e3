// Byte orders, alignments and the enum-name predicate.
#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddlbyteorder.h>
#include <ddl/ddlrepresentation/ddlenumname.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using ddl::DDLAlignment;
using ddl::DDLByteorder;

// Just the exact spellings "BE" and "Motorola" give big endian here. Other case, a leading space
// and empty text fall back to little endian, so "be" reads as e_le without any error.
TEST(DDLByteorder, FromString)
{
    struct Case
    {
        const char* text;
        DDLByteorder::Byteorder byteorder;
    };
    const Case cases[] = {
        {"LE", DDLByteorder::e_le},       {"BE", DDLByteorder::e_be},
        {"Motorola", DDLByteorder::e_be}, {"Intel", DDLByteorder::e_le},
        {"le", DDLByteorder::e_le},       {"be", DDLByteorder::e_le},
        {"motorola", DDLByteorder::e_le}, {"", DDLByteorder::e_le},
        {" BE", DDLByteorder::e_le},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(DDLByteorder::fromString(c.text), c.byteorder);
    }
}

TEST(DDLByteorder, ToString)
{
    EXPECT_EQ(DDLByteorder::toString(DDLByteorder::e_le), "LE");
    EXPECT_EQ(DDLByteorder::toString(DDLByteorder::e_be), "BE");
    // Values that are no byte order give empty text, not the little-endian fallback used for
    // parsing.
    EXPECT_EQ(DDLByteorder::toString(static_cast<DDLByteorder::Byteorder>(0)), "");
    EXPECT_EQ(DDLByteorder::toString(static_cast<DDLByteorder::Byteorder>(3)), "");
}

TEST(DDLAlignment, FromString)
{
    struct Case
    {
        const char* text;
        int alignment;
    };
    // The text is read as an integer. Zero and negative values become 1, the powers of two up to
    // 64 stand for themselves, and the rest give 255. A sign or leading space is accepted, "4.0"
    // is not, and 2147483648 is one more than a 32-bit int holds.
    const Case cases[] = {
        {"1", 1},   {"2", 2},  {"4", 4},     {"8", 8},   {"16", 16},   {"32", 32},
        {"64", 64}, {"0", 1},  {"-8", 1},    {"3", 255}, {"128", 255}, {"255", 255},
        {"x", 255}, {"", 255}, {"4.0", 255}, {"+4", 4},  {" 8", 8},    {"2147483648", 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(DDLAlignment::fromString(c.text), c.alignment);
    }
}

TEST(DDLAlignment, ToString)
{
    struct Case
    {
        int alignment;
        const char* text;
    };
    // Only 255 turns into empty text; 0 and 3 are no alignments but are still printed as numbers.
    const Case cases[] = {
        {1, "1"},   {2, "2"},   {4, "4"}, {8, "8"}, {16, "16"},
        {32, "32"}, {64, "64"}, {0, "0"}, {3, "3"}, {255, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(DDLAlignment::toString(static_cast<DDLAlignment::AlignmentType>(c.alignment)),
                  c.text);
    }
}

TEST(tEnumName, MatchesTheWholeNameWithCase)
{
    // The predicate looks at the first string of the pair alone, so the name in second place does
    // not match, nor does a longer name that starts with it.
    const ddl::tEnumName match("PF_RGB_8");
    EXPECT_TRUE(match({"PF_RGB_8", "12"}));
    EXPECT_FALSE(match({"pf_rgb_8", "12"}));
    EXPECT_FALSE(match({"PF_RGB_888", "45"}));
    EXPECT_FALSE(match({"12", "PF_RGB_8"}));
}

} // namespace
