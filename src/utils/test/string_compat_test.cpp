// KU_UTILS_COMPAT::cString::FromType: which conversion each number type takes.
#include <vexo_util/core/string_compat.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <string>

namespace
{

// Checks that FromType picks the right text conversion for each argument type, mainly at the
// limits of the type, where a wrong width or sign would change the digits. A table pairs each
// converted text with the expected one and a single loop compares them. A second test shows that
// the compatibility string can be used as the string type it builds on.
enum eSample
{
    eSampleSixteen = 16,
    // 255 would come out as -1 if the enumeration were cut to a signed 8-bit number on the way.
    eSampleNoValue = 255
};

using KU_UTILS_COMPAT::cString;

TEST(StringCompatTest, EachTypeTakesItsConversion)
{
    struct tCase
    {
        const char* strType;
        // Held as a std::string because GetPtr points into a temporary that ends with the row's
        // initialiser; a bare pointer would dangle by the time the loop runs.
        std::string strText;
        const char* strExpected;
    };
    // Whether plain char is signed depends on the platform, so the expected text is computed:
    // "-128" or "0". The variable must outlive the table, which keeps a pointer into it.
    const std::string strCharMin = std::to_string(static_cast<int>(CHAR_MIN));
    // The rows for long and unsigned long expect a 64-bit long. The row with "%03d" shows that the
    // caller's format is applied, turning 7 into "007".
    const tCase aCases[] = {
        {"char as its number", cString::FromType('A').GetPtr(), "65"},
        {"char minimum", cString::FromType(std::numeric_limits<char>::min()).GetPtr(), strCharMin.c_str()},
        {"signed char", cString::FromType(static_cast<signed char>(-128)).GetPtr(), "-128"},
        {"unsigned char", cString::FromType(static_cast<unsigned char>(255)).GetPtr(), "255"},
        {"short", cString::FromType(static_cast<short>(-32768)).GetPtr(), "-32768"},
        {"unsigned short", cString::FromType(static_cast<unsigned short>(65535)).GetPtr(), "65535"},
        {"int", cString::FromType(INT_MIN).GetPtr(), "-2147483648"},
        {"unsigned int", cString::FromType(UINT_MAX).GetPtr(), "4294967295"},
        {"long", cString::FromType(LONG_MIN).GetPtr(), "-9223372036854775808"},
        {"unsigned long", cString::FromType(ULONG_MAX).GetPtr(), "18446744073709551615"},
        {"float widened, %e", cString::FromType(-FLT_MAX, "%e").GetPtr(), "-3.402823e+38"},
        {"double, %e", cString::FromType(DBL_MAX, "%e").GetPtr(), "1.797693e+308"},
        {"double, empty format", cString::FromType(1.5, "").GetPtr(), "1.500000"},
        {"enumeration", cString::FromType(eSampleSixteen).GetPtr(), "16"},
        {"enumeration 255", cString::FromType(eSampleNoValue).GetPtr(), "255"},
        {"format passed on", cString::FromType(static_cast<short>(7), "%03d").GetPtr(), "007"},
        {"bool", cString::FromType(true).GetPtr(), "true"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strType);
        EXPECT_EQ(oCase.strText, oCase.strExpected);
    }
}

TEST(StringCompatTest, IsTheOlderString)
{
    const cString strText("abc");
    // This binding compiles just as long as the compatibility string derives publicly from
    // vexo_util::cString.
    const vexo_util::cString& strBase = strText;
    EXPECT_STREQ(strBase.GetPtr(), "abc");
    EXPECT_TRUE(cString(vexo_util::cString("x")) == "x");
}

} // namespace
