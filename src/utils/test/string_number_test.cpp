// Number rules of cStringUtil: classification, text to number, number to
// text and buffer formatting.
#include <vexo_util/core/string_util_number.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

using vexo_util::cString;
using vexo_util::cStringUtil;

namespace
{

// Fixes the rules by which text becomes a number and a number becomes text, mostly through tables
// of input and expected result. The classifiers are stricter than the conversions: "12abc" is no
// integer, yet ToType reads 12 from it. Conversions handle plain integers and texts with a point
// or exponent by different rules, and 32-bit and 64-bit targets differ in how they treat overflow
// and unreadable text. Outputs are preset to a value other than the expected one, so a conversion
// that writes nothing is noticed. The last tests cover output into buffers of limited size.
constexpr tSize InvalidPos = cStringUtil::InvalidPos;

// The two flags are independent: a text may be a float without being an integer, as "1.5" is.
struct tClassifyCase
{
    const tChar* strText;
    tBool bInteger;
    tBool bFloat;
};

TEST(StringNumberTest, ClassifiesIntegersAndFloats)
{
    // Digits may be missing before the point but not after it: ".5" is a float and "5." is not. A
    // comma serves as the decimal point, and d as well as e starts an exponent, which needs digits
    // and takes no fraction.
    const tClassifyCase aCases[] = {
        {"5", true, true},
        {"-7", true, true},
        {"+7", true, true},
        {" 12 ", true, true},
        {"\t\r\n12", true, true},
        {"12\n", true, true},
        {" -7", false, true}, // integer: sign only as the very first character;
                              // float: the white lead is skipped first
        {"- 5", false, false},
        {"1 2", false, false},
        {"+", false, false},
        {"", false, false},
        {"   ", false, false},
        {"0x10", false, false},
        {"1\v", false, false}, // vertical tab is not white
        {"1.5", false, true},
        {"-.5", false, true},
        {".5", false, true},
        {" 1,5 ", false, true},
        {"1e5", false, true},
        {"2.5E-3", false, true},
        {"1d3", false, true},
        {"1e+5 ", false, true},
        {"12.25", false, true},
        {"-12.25", false, true},
        {"5.", false, false},
        {"1.2.3", false, false},
        {"1.5e", false, false},
        {"abc", false, false},
        {"1.-5", false, false},
        {"1.+5", false, false},
        {".", false, false},
        {"a.5", false, false},
        {"e5", false, false},
        {"1e5.5", false, false},
        {"1.5e5x", false, false},
    };
    for (const tClassifyCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text '") + oCase.strText + "'");
        // InvalidPos as the length sets no limit, so the whole text up to its terminator is
        // judged.
        EXPECT_EQ(oCase.bInteger, cStringUtil::IsInteger(oCase.strText, InvalidPos));
        EXPECT_EQ(oCase.bFloat, cStringUtil::IsFloat(oCase.strText));
        // IsNumeric has to agree with the other two: it is true as soon as either of them is.
        EXPECT_EQ(oCase.bInteger || oCase.bFloat, cStringUtil::IsNumeric(oCase.strText));
    }
}

TEST(StringNumberTest, ClassificationOfNullAndBoundedTexts)
{
    EXPECT_FALSE(cStringUtil::IsInteger(nullptr, InvalidPos));
    EXPECT_FALSE(cStringUtil::IsFloat(nullptr));
    EXPECT_FALSE(cStringUtil::IsNumeric(nullptr));

    // Only the first nLength characters count.
    EXPECT_TRUE(cStringUtil::IsInteger("12abc", 2));
    EXPECT_FALSE(cStringUtil::IsInteger("12abc", 3));
    // A length of 0 leaves an empty text, which is not an integer. In the next line the limit of 5
    // exceeds the two characters of "-3", and reading ends at the terminator.
    EXPECT_FALSE(cStringUtil::IsInteger("12", 0));
    EXPECT_TRUE(cStringUtil::IsInteger("-3", 5));
}

// The value type is a parameter so that the tables for all four integer types share one checking
// function.
template <typename T>
struct tIntCase
{
    const tChar* strText;
    T nExpected;
};

// Runs each row through the static conversion and through the string type's member, so the two
// cannot drift apart. The range is half open: pEnd points behind the last row and is not read.
template <typename T>
void CheckToType(const tIntCase<T>* pBegin, const tIntCase<T>* pEnd)
{
    for (const tIntCase<T>* pCase = pBegin; pCase != pEnd; ++pCase)
    {
        SCOPED_TRACE(std::string("text '") + pCase->strText + "'");
        // No table contains 77 as an expected value, so an output left untouched fails the
        // comparison.
        T nValue = 77;
        cStringUtil::ToType(pCase->strText, nValue);
        EXPECT_EQ(pCase->nExpected, nValue);
        // The string type's members use the same rules.
        T nMember = 77;
        cString(pCase->strText).ToType(nMember);
        EXPECT_EQ(pCase->nExpected, nMember);
    }
}

TEST(StringNumberTest, Int32FromText)
{
    // A plain integer is cut to its low 32 bits: 3000000000 - 4294967296 = -1294967296, and
    // 0x1FFFFFFFF leaves 32 one bits, which is -1. A text with an exponent takes the
    // floating-point path and is limited to the range instead, so "1e10" gives the maximum.
    // Unreadable text gives 0, and trailing characters are ignored.
    const tIntCase<tInt32> aCases[] = {
        {"42", 42},
        {" 42", 42},
        {"42abc", 42},
        {"010", 8}, // leading 0 is octal
        {"0x1A", 26},
        {"0X1a", 26},
        {"-0x10", -16},
        {"+0x10", 16},
        {"1e3", 1000},
        {"1.9", 1},
        {"-1.9", -1},
        {"2d1", 20},
        {"1,5e1", 15},
        {"abc", 0},
        {"", 0},
        {"-42", -42},
        {"3000000000", -1294967296}, // cut to 32 bits, not checked
        {"1e10", std::numeric_limits<tInt32>::max()},
        {"-1e10", std::numeric_limits<tInt32>::min()},
        {"0x1FFFFFFFF", -1},
        {"nane", 0}, // not-a-number read through the float path
    };
    CheckToType(std::begin(aCases), std::end(aCases));
}

TEST(StringNumberTest, UInt32FromText)
{
    // A minus sign has two meanings here. In a plain integer the value wraps, so "-1" becomes
    // 4294967295 and "-0x10" becomes 4294967296 - 16 = 4294967280. With an exponent the value is
    // limited to the range, so "-4e2" becomes 0.
    const tIntCase<tUInt32> aCases[] = {
        {"42", 42u},
        {"-1", 4294967295u},
        {"0x10", 16u},
        {"+0x10", 16u},
        {"-0x10", 4294967280u}, // no hex path for unsigned: strtoul negates
        {"017", 15u},
        {"4e2", 400u},
        {"-4e2", 0u},
        {"1e20", std::numeric_limits<tUInt32>::max()},
        {"x", 0u},
    };
    CheckToType(std::begin(aCases), std::end(aCases));
}

TEST(StringNumberTest, Int64FromText)
{
    // Both ends of the range must come out exactly. A tFloat64 carries 53 significant bits, too
    // few for 9223372036854775807, so plain integers must not pass through it. Texts such as
    // "1e300" do, and stop at the limits.
    const tIntCase<tInt64> aCases[] = {
        {"9223372036854775807", std::numeric_limits<tInt64>::max()},
        {"-9223372036854775808", std::numeric_limits<tInt64>::min()},
        {"010", 8},
        {"0x7fffffffffffffff", std::numeric_limits<tInt64>::max()},
        {"-0x10", -16},
        {"  12", 12},
        {"12abc", 12},
        {"1e300", std::numeric_limits<tInt64>::max()},
        {"-1e300", std::numeric_limits<tInt64>::min()},
        {"2.5e1", 25},
        {"", 0},
    };
    CheckToType(std::begin(aCases), std::end(aCases));
}

TEST(StringNumberTest, UInt64FromText)
{
    // "-1" wraps to the maximum while "-5e0" is limited to 0, the same split as for 32 bits. Texts
    // without a number are absent from the 64-bit tables because they throw, apart from the empty
    // text, which gives 0.
    const tIntCase<tUInt64> aCases[] = {
        {"18446744073709551615", std::numeric_limits<tUInt64>::max()},
        {"-1", std::numeric_limits<tUInt64>::max()},
        {"0xFFFFFFFFFFFFFFFF", std::numeric_limits<tUInt64>::max()},
        {"0x10", 16u},
        {"1e300", std::numeric_limits<tUInt64>::max()},
        {"-5e0", 0u},
        {"", 0u},
    };
    CheckToType(std::begin(aCases), std::end(aCases));
}

// For 64-bit targets unreadable or oversized integers raise the standard exceptions, where the
// 32-bit conversions quietly give 0 or cut the value. Callers that switch to the wider type must
// be ready to catch them.
TEST(StringNumberTest, SixtyFourBitStrictConversionThrows)
{
    tInt64 nValue = 5;
    try
    {
        cStringUtil::ToType("abc", nValue);
        ADD_FAILURE() << "no exception for 'abc'";
    }
    catch (const std::invalid_argument&)
    {
    }
    // The output is set to 0 before the exception leaves, so a caller that catches it does not
    // find the old 5.
    EXPECT_EQ(0, nValue);

    nValue = 5;
    EXPECT_THROW(cStringUtil::ToType("99999999999999999999", nValue), std::out_of_range);
    EXPECT_EQ(0, nValue);
    EXPECT_THROW(cStringUtil::ToType("-99999999999999999999", nValue), std::out_of_range);
    // Blanks alone count as unreadable and throw, unlike the empty text.
    EXPECT_THROW(cStringUtil::ToType("   ", nValue), std::invalid_argument);

    tUInt64 nUnsigned = 5;
    try
    {
        cStringUtil::ToType("99999999999999999999", nUnsigned);
        ADD_FAILURE() << "no exception for a 20-digit text";
    }
    catch (const std::out_of_range& oError)
    {
        // The text of what() comes from the standard library, so this expectation ties the test to
        // a library that reports the bare function name.
        EXPECT_STREQ("stoull", oError.what());
    }
    EXPECT_EQ(0u, nUnsigned);
    EXPECT_THROW(cStringUtil::ToType("x1", nUnsigned), std::invalid_argument);

    // The members AsInt64 and AsUInt64 let the exceptions through and do not replace them with a
    // default.
    EXPECT_THROW(cString("abc").AsInt64(), std::invalid_argument);
    EXPECT_THROW(cString("99999999999999999999").AsInt64(), std::out_of_range);
    EXPECT_THROW(cString("99999999999999999999").AsUInt64(), std::out_of_range);
}

TEST(StringNumberTest, NullTextGivesZero)
{
    // Each variable starts out as nonzero or true, so the checks below prove that a null text
    // really writes a zero to it.
    tInt32 n32 = 1;
    tUInt32 u32 = 1;
    tInt64 n64 = 1;
    tUInt64 u64 = 1;
    tFloat64 f64 = 1;
    tFloat32 f32 = 1;
    tBool b = true;
    tInt64 nHex = 1;
    cStringUtil::ToType(nullptr, n32);
    cStringUtil::ToType(nullptr, u32);
    cStringUtil::ToType(nullptr, n64);
    cStringUtil::ToType(nullptr, u64);
    cStringUtil::ToType(nullptr, f64);
    cStringUtil::ToType(nullptr, f32);
    cStringUtil::ToType(nullptr, b);
    cStringUtil::HexToType(nullptr, nHex);
    EXPECT_EQ(0, n32);
    EXPECT_EQ(0u, u32);
    EXPECT_EQ(0, n64);
    EXPECT_EQ(0u, u64);
    EXPECT_EQ(0.0, f64);
    EXPECT_EQ(0.0f, f32);
    EXPECT_FALSE(b);
    EXPECT_EQ(0, nHex);
}

TEST(StringNumberTest, HexToType)
{
    // The prefix is optional and must directly follow the sign characters, so "00x5" is refused.
    // One unsuitable character makes the whole result 0, in contrast to ToType, which keeps what
    // it has read. The last row is 2 to the power of 64, whose low 64 bits are all zero.
    const tIntCase<tInt64> aCases[] = {
        {"0x1F", 31},
        {"1f", 31},
        {"-1f", -31},
        {"+0X10", 16},
        {"0x", 0},
        {"0xG", 0},
        {"00x5", 0},
        {"", 0},
        {"0xabcDEF", 0xabcdef},
        {"-+0x5", -5},
        {"0x1 ", 0},                // trailing characters are not allowed
        {"0x10000000000000000", 0}, // wraps
    };
    for (const tIntCase<tInt64>& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text '") + oCase.strText + "'");
        tInt64 nValue = 77;
        cStringUtil::HexToType(oCase.strText, nValue);
        EXPECT_EQ(oCase.nExpected, nValue);
    }
}

struct tFloatCase
{
    const tChar* strText;
    tFloat64 fExpected;
};

TEST(StringNumberTest, FloatFromText)
{
    // Comma and point both mark the fraction, and d or D works like e: "1d3" is 1000. Leading
    // blanks are skipped and reading stops at the first unsuitable character, so "  3.25xyz" gives
    // 3.25.
    const tFloatCase aCases[] = {
        {"1,5", 1.5},    {"1.5", 1.5}, {"-2.5e2", -250.0}, {"1d3", 1000.0},
        {"1D3", 1000.0}, {"", 0.0},    {"x", 0.0},         {"  3.25xyz", 3.25},
        {",5", 0.5},     {"7", 7.0},   {"2,5E-1", 0.25},
    };
    for (const tFloatCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text '") + oCase.strText + "'");
        tFloat64 f64 = 77;
        cStringUtil::ToType(oCase.strText, f64);
        EXPECT_DOUBLE_EQ(oCase.fExpected, f64);
        tFloat32 f32 = 77;
        cStringUtil::ToType(oCase.strText, f32);
        // The expected value is narrowed in the same way as the result, so the comparison takes
        // place in 32-bit precision.
        EXPECT_FLOAT_EQ(static_cast<tFloat32>(oCase.fExpected), f32);
        EXPECT_DOUBLE_EQ(oCase.fExpected, cString(oCase.strText).AsFloat64());
    }
}

TEST(StringNumberTest, FloatFromLongText)
{
    // Longer than the stack work buffer of the conversion.
    std::string strText = "1,25";
    strText.append(300, '0');
    tFloat64 fValue = 0;
    cStringUtil::ToType(strText.c_str(), fValue);
    EXPECT_DOUBLE_EQ(1.25, fValue);

    // A shortened text would show up here: the 7 comes after 400 zeros, so losing the end would
    // give 0. The appended "e0" leaves the value alone but sends the text down the floating-point
    // path.
    std::string strZeros(400, '0');
    strZeros += "7";
    tInt32 nValue = 0;
    cStringUtil::ToType((strZeros + "e0").c_str(), nValue);
    EXPECT_EQ(7, nValue);
}

TEST(StringNumberTest, BoolFromText)
{
    // Words are compared without regard to case and must match to the end, so "truex" is false.
    // Numbers are true when they are not zero, with blanks and a decimal comma allowed. "0x1" is
    // false, in line with the classifiers above, which do not accept hexadecimal text.
    const struct
    {
        const tChar* strText;
        tBool bExpected;
    } aCases[] = {
        {"TRUE", true}, {"On", true},     {"YES", true},  {"ttrue", true}, {"tTrue", true},
        {"1", true},    {"2.5", true},    {"-1", true},   {"1,5", true},   {"0", false},
        {"0.0", false}, {"false", false}, {"no", false},  {"", false},     {"truex", false},
        {"abc", false}, {" 1 ", true},    {"0x1", false},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text '") + oCase.strText + "'");
        // Starting from the opposite value makes a conversion that writes nothing fail in each
        // row.
        tBool bValue = !oCase.bExpected;
        cStringUtil::ToType(oCase.strText, bValue);
        EXPECT_EQ(oCase.bExpected, bValue);
        EXPECT_EQ(oCase.bExpected, cString(oCase.strText).AsBool());
    }
}

TEST(StringNumberTest, FromTypeNumbers)
{
    // A null format and an empty one both select the default for the type, which for
    // floating-point numbers means six decimals: 1.5 gives "1.500000".
    tChar aBuffer[64];
    EXPECT_STREQ("42", cStringUtil::FromType(tInt32(42), aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("42", cStringUtil::FromType(tInt32(42), aBuffer, sizeof(aBuffer), ""));
    EXPECT_STREQ("00042", cStringUtil::FromType(tInt32(42), aBuffer, sizeof(aBuffer), "%05d"));
    EXPECT_STREQ("-7", cStringUtil::FromType(tInt32(-7), aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("4294967295",
                 cStringUtil::FromType(tUInt32(4294967295u), aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("-9223372036854775808", cStringUtil::FromType(std::numeric_limits<tInt64>::min(),
                                                               aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("18446744073709551615", cStringUtil::FromType(std::numeric_limits<tUInt64>::max(),
                                                               aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("1.500000",
                 cStringUtil::FromType(tFloat64(1.5), aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("0.250000",
                 cStringUtil::FromType(tFloat32(0.25f), aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("2.50", cStringUtil::FromType(tFloat32(2.5f), aBuffer, sizeof(aBuffer), "%.2f"));
    // A caller's format has to match the width of the argument as in printf, hence "ll" for a
    // 64-bit number.
    EXPECT_STREQ("ff", cStringUtil::FromType(tUInt64(255), aBuffer, sizeof(aBuffer), "%llx"));
}

TEST(StringNumberTest, FromTypeBool)
{
    tChar aBuffer[8];
    EXPECT_STREQ("true", cStringUtil::FromType(true, aBuffer, sizeof(aBuffer), nullptr));
    // The format has no effect for tBool: even "%d" yields the word and not 0.
    EXPECT_STREQ("false", cStringUtil::FromType(false, aBuffer, sizeof(aBuffer), "%d"));
    // A size of 4 leaves room for three characters and the terminator, so "false" is cut to "fal".
    EXPECT_STREQ("fal", cStringUtil::FromType(false, aBuffer, 4, nullptr));
}

TEST(StringNumberTest, FromTypeRespectsCallerBuffer)
{
    tChar aBuffer[8];
    std::memset(aBuffer, '#', sizeof(aBuffer));
    // The size passed is smaller than the real array: "12345" is cut to "123" plus terminator in
    // bytes 0 to 3. Byte 4 is the first one outside and must keep its filler.
    const tChar* pResult = cStringUtil::FromType(tInt32(12345), aBuffer, 4, nullptr);
    EXPECT_EQ(aBuffer, pResult);
    EXPECT_STREQ("123", aBuffer);
    EXPECT_EQ('#', aBuffer[4]); // nothing written past the given size

    // A text longer than the work buffer leaves the caller's buffer as it was.
    tChar aLarge[600];
    std::strcpy(aLarge, "old");
    // The caller's 600 bytes would hold either result, so the limit seen here is that of the
    // internal work buffer. A width of 520 exceeds it and nothing is copied, while 510 fits and
    // arrives in full.
    cStringUtil::FromType(tInt32(1), aLarge, sizeof(aLarge), "%0520d");
    EXPECT_STREQ("old", aLarge);
    cStringUtil::FromType(tInt32(1), aLarge, sizeof(aLarge), "%0510d");
    EXPECT_EQ(510u, std::strlen(aLarge));

    // Without a buffer there is nowhere to put the text, and the null pointer comes back even
    // though a size of 10 was given.
    EXPECT_EQ(nullptr, cStringUtil::FromType(tInt32(1), nullptr, 10, nullptr));
    EXPECT_EQ(nullptr, cStringUtil::FromType(true, nullptr, 10, nullptr));
}

TEST(StringNumberTest, FromTypeTemplate)
{
    tChar aBuffer[16];
    // The template argument decides the conversion: the literal -3 is an int and becomes a tInt64
    // before it is formatted.
    EXPECT_STREQ("-3", vexo_util::FromTypeT<tInt64>(-3, aBuffer, sizeof(aBuffer), nullptr));
    EXPECT_STREQ("0x1f", vexo_util::FromTypeT<tUInt32>(31, aBuffer, sizeof(aBuffer), "%#x"));
}

TEST(StringNumberTest, FormatIntoBuffer)
{
    tChar aBuffer[10];
    EXPECT_EQ(ERR_NOERROR, cStringUtil::Format(aBuffer, sizeof(aBuffer), "%s", "12345678"));
    EXPECT_STREQ("12345678", aBuffer);
    // Nine characters and a terminator would fill the 10 bytes exactly, yet the call reports
    // ERR_MEMORY. The longest accepted text is therefore two characters shorter than the buffer
    // size, as the eight characters above show.
    EXPECT_EQ(ERR_MEMORY, cStringUtil::Format(aBuffer, sizeof(aBuffer), "%s", "123456789"));
    EXPECT_EQ(ERR_NOERROR, cStringUtil::Format(aBuffer, sizeof(aBuffer), "%d-%s", 7, "ab"));
    EXPECT_STREQ("7-ab", aBuffer);
    // By the same rule a buffer of one byte is too small even for an empty text.
    EXPECT_EQ(ERR_MEMORY, cStringUtil::Format(aBuffer, 1, "%s", ""));

    EXPECT_EQ(ERR_INVALID_ARG, cStringUtil::Format(nullptr, 10, "%d", 1));
    EXPECT_EQ(ERR_INVALID_ARG, cStringUtil::Format(aBuffer, 10, nullptr));
    EXPECT_EQ(ERR_INVALID_ARG, cStringUtil::Format(aBuffer, 0, "%d", 1));
    // InvalidPos as the size is refused as an argument error and does not mean "no limit", as it
    // does for the length in IsInteger.
    EXPECT_EQ(ERR_INVALID_ARG, cStringUtil::Format(aBuffer, InvalidPos, "%d", 1));
}

} // namespace
