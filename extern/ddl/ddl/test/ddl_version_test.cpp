// Language versions: texts, parsing, order, validity and the constants.
#include <ddl/ddlrepresentation/ddlversion.h>

#include "ddl_version_static_init.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ddl::DDLVersion;

// The constants are constant expressions, so no initialisation order can
// show them unset.
static_assert(DDLVersion::ddl_version_current == DDLVersion(4, 1), "current is 4.1");
// A default-constructed version is the current one, not 0.0.
static_assert(DDLVersion().getMajor() == 4 && DDLVersion().getMinor() == 1, "default is 4.1");
// The text form "1.0+" has no field of its own; it is stored as minor number 1.
static_assert(DDLVersion::ddl_version_11 == DDLVersion(1, 1), "1.0+ is 1.1");
// Compares addresses, not values: the function returns a reference to the constant itself, so
// callers may hold on to it.
static_assert(&DDLVersion::getDefaultVersion() == &DDLVersion::ddl_version_current,
              "the default version is the current constant");

// A static initialiser of this unit, beside those of the other unit.
const std::string g_text_here = DDLVersion().toString();

// Checks values that were copied before main() started, in this unit and in another one. They are
// right in whichever order the units were initialized.
TEST(DDLVersion, ConstantsSeenByStaticInitialisers)
{
    EXPECT_EQ(g_current_at_static_init, DDLVersion(4, 1));
    EXPECT_EQ(g_default_at_static_init, DDLVersion(4, 1));
    EXPECT_EQ(g_current_text_at_static_init, "4.01");
    EXPECT_EQ(g_text_here, "4.01");
}

TEST(DDLVersion, Constants)
{
    struct Case
    {
        const DDLVersion& constant;
        uint32_t major;
        uint32_t minor;
    };
    // The invalid version is 0.0, and current has the same numbers as 4.1.
    const Case cases[] = {
        {DDLVersion::ddl_version_invalid, 0, 0}, {DDLVersion::ddl_version_10, 1, 0},
        {DDLVersion::ddl_version_11, 1, 1},      {DDLVersion::ddl_version_12, 1, 2},
        {DDLVersion::ddl_version_20, 2, 0},      {DDLVersion::ddl_version_30, 3, 0},
        {DDLVersion::ddl_version_40, 4, 0},      {DDLVersion::ddl_version_41, 4, 1},
        {DDLVersion::ddl_version_current, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.constant.toString());
        EXPECT_EQ(c.constant.getMajor(), c.major);
        EXPECT_EQ(c.constant.getMinor(), c.minor);
    }
}

TEST(DDLVersion, Texts)
{
    struct Case
    {
        DDLVersion version;
        const char* text;
    };
    // The minor number is padded to two digits, which keeps 4.1 ("4.01") apart from 4.10 ("4.10").
    // Longer ones are not cut, as in "12.345", and 1.1 alone has the special text "1.0+".
    const Case cases[] = {
        {DDLVersion(1, 0), "1.00"},      {DDLVersion(1, 1), "1.0+"},  {DDLVersion(1, 2), "1.02"},
        {DDLVersion(2, 0), "2.00"},      {DDLVersion(3, 0), "3.00"},  {DDLVersion(4, 0), "4.00"},
        {DDLVersion(4, 1), "4.01"},      {DDLVersion(4, 10), "4.10"}, {DDLVersion(0, 0), "0.00"},
        {DDLVersion(12, 345), "12.345"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.version.toString(), c.text);
    }
}

TEST(DDLVersion, FromString)
{
    struct Case
    {
        const char* text;
        DDLVersion version;
    };
    // The minor part is read as a number, so "4.1" and "4.01" are equal while "4.10" is minor 10.
    // Empty parts are skipped: "1..2" is 1.2 and ".5" is 5.0. A bad minor part gives 0, as in
    // "3.x", and a bad major part gives 0.0. The plus sign counts only after 1.0 or 1.00.
    // 4294967296 is one more than 32 unsigned bits hold.
    const Case cases[] = {
        {"1.0+", DDLVersion(1, 1)},  {"1.00+", DDLVersion(1, 1)},
        {"1.01", DDLVersion(1, 1)},  {"1.02", DDLVersion(1, 2)},
        {"2.0", DDLVersion(2, 0)},   {"4.01", DDLVersion(4, 1)},
        {"4.1", DDLVersion(4, 1)},   {"4.10", DDLVersion(4, 10)},
        {"4", DDLVersion(4, 0)},     {"", DDLVersion(0, 0)},
        {".", DDLVersion(0, 0)},     {"...", DDLVersion(0, 0)},
        {"x.1", DDLVersion(0, 0)},   {"-1.0", DDLVersion(0, 0)},
        {"3.x", DDLVersion(3, 0)},   {"3.1+", DDLVersion(3, 0)},
        {"1.2.3", DDLVersion(1, 0)}, {"1..2", DDLVersion(1, 2)},
        {".5", DDLVersion(5, 0)},    {"4294967296.0", DDLVersion(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(DDLVersion::fromString(c.text), c.version);
    }
}

TEST(DDLVersion, TextRoundTrip)
{
    // Version 1.1 is the special case here: it is written as "1.0+" and has to come back as minor
    // 1.
    for (const DDLVersion& version :
         {DDLVersion::ddl_version_10, DDLVersion::ddl_version_11, DDLVersion::ddl_version_12,
          DDLVersion::ddl_version_20, DDLVersion::ddl_version_30, DDLVersion::ddl_version_40,
          DDLVersion::ddl_version_41})
    {
        SCOPED_TRACE(version.toString());
        EXPECT_EQ(DDLVersion::fromString(version.toString()), version);
    }
}

TEST(DDLVersion, OrderAndValidity)
{
    EXPECT_LT(DDLVersion(1, 1), DDLVersion(1, 2));
    EXPECT_LT(DDLVersion(1, 2), DDLVersion(2, 0));
    EXPECT_LT(DDLVersion(4, 0), DDLVersion(4, 1));
    // The major number decides first, so 2.0 is above 1.9; the minor number counts only between
    // equal majors.
    EXPECT_GT(DDLVersion(2, 0), DDLVersion(1, 9));
    EXPECT_LE(DDLVersion(3, 0), DDLVersion(3, 0));
    EXPECT_GE(DDLVersion(3, 0), DDLVersion(3, 0));
    EXPECT_FALSE(DDLVersion(3, 0) < DDLVersion(3, 0));
    EXPECT_NE(DDLVersion(3, 0), DDLVersion(3, 1));

    struct Case
    {
        DDLVersion version;
        bool valid;
    };
    // Validity is a range from 1.0 to 4.1, not a list of known versions: 2.7 passes without having
    // a constant, while 0.9 lies below the range and 4.2 just above it.
    const Case cases[] = {
        {DDLVersion(0, 0), false}, {DDLVersion(0, 9), false}, {DDLVersion(1, 0), true},
        {DDLVersion(2, 7), true},  {DDLVersion(4, 1), true},  {DDLVersion(4, 2), false},
        {DDLVersion(5, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version.toString());
        EXPECT_EQ(c.version.isValidVersion(), c.valid);
    }
}

} // namespace
