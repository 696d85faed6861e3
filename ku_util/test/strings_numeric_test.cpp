/*
 * Checks the conversions from text to numbers and bool against tables of accepted and refused
 * texts. A table is run through four forms of a conversion, which take a C string or a std::string
 * and either fill a variable and report success or return the value directly. Later tests cover
 * the fixed limit texts under concurrent first use, the digit scanners, the format specifiers, and
 * the strtoll and strtoull wrappers, which are compared with the C library. Failure must leave the
 * caller's variable as it was, while the value forms give zero or false.
 */
#include <ku_util/strings/strings_numeric.h>

#include <ku_util/strings/detail/strings_numeric_detail.h>
#include <ku_util/strings/detail/strtoll.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace strings = ku_util::strings;

// expected counts only when ok is true; the zeros in the failing rows are placeholders that are
// not compared.
template <typename T>
struct Case
{
    const char* text;
    bool ok;
    T expected;
};

// The conversions share one overloaded name. Passing it as a parameter of one of these four
// pointer types selects the matching overload, so a missing form fails to compile.
template <typename T>
using VariableForm = bool (*)(const char*, T&);
template <typename T>
using StringVariableForm = bool (*)(const std::string&, T&);
template <typename T>
using ValueForm = T (*)(const char*);
template <typename T>
using StringValueForm = T (*)(const std::string&);

// Runs every case through all four forms of one conversion.
template <typename T>
void checkAllForms(const std::vector<Case<T>>& cases, VariableForm<T> variable_form,
                   StringVariableForm<T> string_variable_form, ValueForm<T> value_form,
                   StringValueForm<T> string_value_form, T untouched)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "text '" << c.text << "'");
        // Starts from a value that a successful conversion in the table does not give, so a failed
        // call that still wrote to the variable is noticed.
        T value = untouched;
        EXPECT_EQ(variable_form(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.expected : untouched);

        T string_value = untouched;
        EXPECT_EQ(string_variable_form(std::string(c.text), string_value), c.ok);
        EXPECT_EQ(string_value, value);

        // The value forms have no way to report failure, so they fall back to a zero value. The
        // caller cannot tell this from a text that really says zero.
        const T expected_value = c.ok ? c.expected : T{};
        EXPECT_EQ(value_form(c.text), expected_value);
        EXPECT_EQ(string_value_form(std::string(c.text)), expected_value);
    }
    // A null text fails like an empty one.
    T value = untouched;
    // Only the C string forms are given null, because a std::string must not be built from a null
    // pointer.
    EXPECT_FALSE(variable_form(nullptr, value));
    EXPECT_EQ(value, untouched);
    EXPECT_EQ(value_form(nullptr), T{});
}

TEST(StringsToInt8, AcceptsOnlyWholeNumbersInRange)
{
    // White space is skipped in front but refused behind. Numbers are read as decimal, so "010" is
    // 10 and not octal 8, and "0x10" fails at the x. The last row is too large even for 64 bits
    // and must not come back as a clamped value.
    const std::vector<Case<int8_t>> cases = {
        {"127", true, 127},   {"128", false, 0},
        {"-128", true, -128}, {"-129", false, 0},
        {" 5", true, 5},      {"\t\n5", true, 5},
        {"5 ", false, 0},     {"+5", true, 5},
        {"010", true, 10},    {"0x10", false, 0},
        {"", false, 0},       {" ", false, 0},
        {"+", false, 0},      {"-", false, 0},
        {"5x", false, 0},     {"0", true, 0},
        {"-0", true, 0},      {"1.0", false, 0},
        {"--1", false, 0},    {"99999999999999999999", false, 0},
    };
    checkAllForms<int8_t>(cases, strings::toInt8, strings::toInt8, strings::toInt8, strings::toInt8,
                          42);
}

TEST(StringsToInt16, AcceptsOnlyWholeNumbersInRange)
{
    // Both limits are paired with the number just beyond them, so a range check that is off by one
    // in either direction fails.
    const std::vector<Case<int16_t>> cases = {
        {"32767", true, 32767}, {"32768", false, 0}, {"-32768", true, -32768}, {"-32769", false, 0},
        {"+0", true, 0},        {"12 ", false, 0},   {"1e3", false, 0},
    };
    checkAllForms<int16_t>(cases, strings::toInt16, strings::toInt16, strings::toInt16,
                           strings::toInt16, 42);
}

TEST(StringsToInt32, AcceptsOnlyWholeNumbersInRange)
{
    // 9223372036854775808 does not fit 64 signed bits either. The C parser clamps such a text to
    // the int64 maximum, which is still far outside the 32-bit range.
    const std::vector<Case<int32_t>> cases = {
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"-2147483649", false, 0},
        {"9223372036854775808", false, 0},
        {"x", false, 0},
        {" -17", true, -17},
    };
    checkAllForms<int32_t>(cases, strings::toInt32, strings::toInt32, strings::toInt32,
                           strings::toInt32, 42);
}

// The C parser returns the limit both for the limit itself and for anything beyond it, so the
// value alone cannot show an overflow. A text that yields a limit is therefore accepted only in
// the exact spelling, with a plus allowed before the maximum. Leading white space or a zero makes
// it fail, although " 5" is fine and one less than the maximum needs no such care.
TEST(StringsToInt64, AcceptsTheLimitsOnlyWhenSpelledExactly)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    const std::vector<Case<int64_t>> cases = {
        {"9223372036854775807", true, max},
        {"+9223372036854775807", true, max},
        {"9223372036854775808", false, 0},
        {"9999999999999999997", false, 0},
        {" 9223372036854775807", false, 0},
        {"09223372036854775807", false, 0},
        {"9223372036854775806", true, max - 1},
        {"-9223372036854775808", true, min},
        {"-9223372036854775809", false, 0},
        {"+-9223372036854775808", false, 0},
        {"-9223372036854775807", true, min + 1},
        {" 5", true, 5},
        {"5 ", false, 0},
        {"", false, 0},
        {"-1", true, -1},
    };
    checkAllForms<int64_t>(cases, strings::toInt64, strings::toInt64, strings::toInt64,
                           strings::toInt64, 42);
}

TEST(StringsToUInt8, RefusesNegativeTextsThroughTheRange)
{
    // "-1" is refused because -1 lies below the range, not because of its sign, which is why "-0"
    // passes here. The 64-bit unsigned conversion is stricter.
    const std::vector<Case<uint8_t>> cases = {
        {"255", true, 255}, {"256", false, 0}, {"-1", false, 0}, {"-0", true, 0},
        {"+7", true, 7},    {"7 ", false, 0},  {"", false, 0},
    };
    checkAllForms<uint8_t>(cases, strings::toUInt8, strings::toUInt8, strings::toUInt8,
                           strings::toUInt8, 42);
}

TEST(StringsToUInt16, AcceptsOnlyWholeNumbersInRange)
{
    const std::vector<Case<uint16_t>> cases = {
        {"65535", true, 65535},
        {"65536", false, 0},
        {"-65535", false, 0},
        {"0", true, 0},
    };
    checkAllForms<uint16_t>(cases, strings::toUInt16, strings::toUInt16, strings::toUInt16,
                            strings::toUInt16, 42);
}

TEST(StringsToUInt32, AcceptsOnlyWholeNumbersInRange)
{
    // Some of these would turn into valid numbers if they were cut to 32 bits before the range
    // check: -4294967295 would become 1 and 18446744073709551616 would become 0.
    const std::vector<Case<uint32_t>> cases = {
        {"4294967295", true, 4294967295u}, {"4294967296", false, 0},           {"-1", false, 0},
        {"-4294967295", false, 0},         {"18446744073709551616", false, 0},
    };
    checkAllForms<uint32_t>(cases, strings::toUInt32, strings::toUInt32, strings::toUInt32,
                            strings::toUInt32, 42);
}

// The C parser for unsigned numbers accepts a minus and wraps: "-1" would give the maximum and
// "-18446744073709551615" would give 1. A minus is therefore refused outright, even in "-0". As
// with the signed limits, the maximum must be spelled exactly, since larger texts are clamped to
// it.
TEST(StringsToUInt64, RefusesSignsAndClampedLimits)
{
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const std::vector<Case<uint64_t>> cases = {
        {"18446744073709551615", true, max},
        {"+18446744073709551615", true, max},
        {"18446744073709551616", false, 0},
        {"99999999999999999999", false, 0},
        {" 18446744073709551615", false, 0},
        {"18446744073709551614", true, max - 1},
        {"-1", false, 0},
        {"-0", false, 0},
        {"-18446744073709551615", false, 0},
        // A minus behind white space would otherwise wrap around.
        {" -5", false, 0},
        {"\t-1", false, 0},
        {" 5", true, 5},
        {"+0", true, 0},
        {"5 ", false, 0},
    };
    checkAllForms<uint64_t>(cases, strings::toUInt64, strings::toUInt64, strings::toUInt64,
                            strings::toUInt64, 42);
}

TEST(StringsToDouble, RefusesInfinitiesAndNaN)
{
    // Hexadecimal floats are accepted: 0x1p3 is 1 times 2 to the power of 3, so 8. A text that
    // overflows, such as 1e400, is refused just like a spelled-out infinity, while the largest
    // finite double still passes.
    const std::vector<Case<double>> cases = {
        {"1.5", true, 1.5},
        {"0x1p3", true, 8.0},
        {"-2.5e-3", true, -2.5e-3},
        {" 3", true, 3.0},
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"nan", false, 0},
        {"2 ", false, 0},
        {"", false, 0},
        {"1,5", false, 0},
        {"1.7976931348623157e308", true, DBL_MAX},
    };
    checkAllForms<double>(cases, strings::toDouble, strings::toDouble, strings::toDouble,
                          strings::toDouble, 42.0);
}

// The range that counts is that of float, not of the wider type: 1e39 is above FLT_MAX, about
// 3.4e38. The digits in the third row are FLT_MAX written out with double precision and must pass.
TEST(StringsToFloat, RefusesValuesBeyondTheFloatRange)
{
    const std::vector<Case<float>> cases = {
        {"3.4e38", true, 3.4e38f},
        {"-3.4e38", true, -3.4e38f},
        {"3.4028234663852886e+38", true, FLT_MAX},
        {"1e39", false, 0},
        {"-1e39", false, 0},
        {"0.1", true, 0.1f},
        {"inf", false, 0},
        {"x", false, 0},
    };
    checkAllForms<float>(cases, strings::toFloat, strings::toFloat, strings::toFloat,
                         strings::toFloat, 42.0f);
    // Shows that the same text is a good double, so the refusal above comes from the float range
    // and not from the spelling.
    double wide = 0.0;
    EXPECT_TRUE(strings::toDouble("1e39", wide));
}

TEST(StringsToBool, ReadsNumbersAndTheTwoWords)
{
    const std::vector<Case<bool>> cases = {
        {"true", true, true},   {"TRUE", true, true},    {"False", true, false},
        {"false", true, false}, {"1", true, true},       {"2", true, true},
        {"10", true, true},     {"0.5", true, true},     {"1.0", true, true},
        {"0,0", true, true},    {"0", true, false},      {"000", true, false},
        {"0.0", true, false},   {"00.000", true, false}, {"yes", false, false},
        {"", false, false},     {"abc1", false, false},  {"1.", false, false},
        {".5", false, false},   {"-1", false, false},    {"1e3", false, false},
        {" 1", false, false},   {"true ", false, false}, {"1.2.3", false, false},
    };
    // The value form gives false on failure, so "untouched" must be true.
    checkAllForms<bool>(cases, strings::toBool, strings::toBool, strings::toBool, strings::toBool,
                        true);
}

TEST(StringsToNumeric, StandardStringsEndAtTheirFirstZero)
{
    // The explicit length of 5 keeps the zero byte and the letters behind it in the string. The
    // conversion stops at that byte and sees "12"; had it used the full size, the letters would
    // make it fail.
    const std::string text("12\0ab", 5);
    int32_t int_value = 0;
    EXPECT_TRUE(strings::toInt32(text, int_value));
    EXPECT_EQ(int_value, 12);
    EXPECT_EQ(strings::toUInt64(text), 12u);
    bool bool_value = false;
    EXPECT_TRUE(strings::toBool(std::string("1\0x", 3), bool_value));
    EXPECT_TRUE(bool_value);
    EXPECT_TRUE(strings::toBool(std::string("true\0x", 6)));
}

TEST(StringsToNumeric, GivesZeroWhenTheTextDoesNotConvert)
{
    // The type argument selects both the range and the result type: 40000 is above 32767 and so
    // gives zero rather than a wrapped negative number.
    EXPECT_EQ(strings::toNumeric<int16_t>("-300"), -300);
    EXPECT_EQ(strings::toNumeric<int16_t>("40000"), 0);
    EXPECT_EQ(strings::toNumeric<int64_t>("-9223372036854775808"),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(strings::toNumeric<int64_t>("x"), 0);
    EXPECT_EQ(strings::toInt32("x"), 0);
    EXPECT_FALSE(strings::toBool("yes"));
    EXPECT_EQ(strings::toUInt16("65535"), 65535);
}

TEST(StringsToNumeric, LimitTextsAreSafeOnConcurrentFirstUse)
{
    std::vector<std::thread> threads;
    // One int per thread, allocated in advance, so the threads write to separate memory and need
    // no lock. A vector of bool would pack the flags into shared bytes.
    std::vector<int> failures(8, 0);
    for (size_t i = 0; i < failures.size(); ++i)
    {
        threads.emplace_back(
            [&failures, i]()
            {
                int64_t signed_value = 0;
                uint64_t unsigned_value = 0;
                // The negation turns a failed conversion into 1, so the sum is the number of wrong
                // answers. These limits force the comparison with the limit texts, which are then
                // first needed on several threads at once.
                failures[i] += !strings::toInt64("9223372036854775807", signed_value);
                failures[i] += !strings::toInt64("-9223372036854775808", signed_value);
                failures[i] += !strings::toUInt64("18446744073709551615", unsigned_value);
                // Not negated, because this text is one above the maximum and success is the wrong
                // answer here.
                failures[i] += strings::toInt64("9223372036854775808", signed_value);
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    for (int count : failures)
    {
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(strings::detail::numericMaxToString<int64_t>(), "9223372036854775807");
    EXPECT_EQ(strings::detail::numericMinToString<int64_t>(), "-9223372036854775808");
    EXPECT_EQ(strings::detail::numericMaxToString<uint64_t>(), "18446744073709551615");
    // Two calls must return a reference to the same stored string and not build it anew.
    EXPECT_EQ(&strings::detail::numericMaxToString<int64_t>(),
              &strings::detail::numericMaxToString<int64_t>());
}

TEST(StringsNumericDetail, IsIntegralReportsTheFirstNonDigit)
{
    // On success end_offset is that of the last digit, not one past it: "123" gives 2. On failure
    // it is that of the offending character, so "12a" also gives 2. With length 0 the test fails
    // and the end stays at the start.
    struct DigitCase
    {
        const char* text;
        size_t length;
        bool expected;
        ptrdiff_t end_offset;
    };
    const DigitCase cases[] = {
        {"123", 3, true, 2}, {"12a", 3, false, 2}, {"a12", 3, false, 0}, {"123", 0, false, 0},
        {"12a", 2, true, 1}, {"-1", 2, false, 0},  {" 1", 2, false, 0},  {"7", 1, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "' length " << c.length);
        const char* end = nullptr;
        // Only the given length is scanned: "12a" with length 2 passes, because the letter lies
        // outside it. The call without an end pointer below must agree.
        EXPECT_EQ(strings::detail::isIntegral(c.text, c.length, &end), c.expected);
        EXPECT_EQ(end - c.text, c.end_offset);
        EXPECT_EQ(strings::detail::isIntegral(c.text, c.length), c.expected);
    }
}

TEST(StringsNumericDetail, IsFloatingPointAllowsOneSeparatorBetweenDigits)
{
    struct FloatCase
    {
        const char* text;
        bool expected;
    };
    const FloatCase cases[] = {
        {"12", true},    {"12.5", true}, {"12,5", true}, {"0.0", true}, {"12.", false},
        {".5", false},   {"-1", false},  {"1e3", false}, {"", false},   {"1.2.3", false},
        {"1..2", false}, {"1.a", false}, {"1,", false},  {"a", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strings::detail::isFloatingPoint(c.text, std::strlen(c.text)), c.expected);
    }
}

TEST(StringsNumericDetail, DefaultConversionsPerType)
{
    using strings::detail::defaultConversion;
    // Small integers are promoted to int when passed to a printf-style call, so %d fits an int8_t
    // and writes its number and not a character.
    EXPECT_STREQ(defaultConversion<int8_t>::specifier, "%d");
    EXPECT_STREQ(defaultConversion<int16_t>::specifier, "%hd");
    EXPECT_STREQ(defaultConversion<int32_t>::specifier, "%d");
    // The 64-bit types need the ll length; with a plain %d or %u the argument would be read with
    // the wrong size.
    EXPECT_STREQ(defaultConversion<int64_t>::specifier, "%lld");
    EXPECT_STREQ(defaultConversion<uint8_t>::specifier, "%u");
    EXPECT_STREQ(defaultConversion<uint16_t>::specifier, "%u");
    EXPECT_STREQ(defaultConversion<uint32_t>::specifier, "%u");
    EXPECT_STREQ(defaultConversion<uint64_t>::specifier, "%llu");
    EXPECT_STREQ(defaultConversion<float>::specifier, "%f");
    EXPECT_STREQ(defaultConversion<double>::specifier, "%f");
}

TEST(StringsStrtoll, PassesTheCLibraryResultThrough)
{
    // The rows cover trailing letters, white space, prefixes, overflow in both directions and a
    // text without digits. Base 0 takes the base from the prefix, so "0x1f" is 31 and "077" is
    // octal, 63; in base 36 "zz" is 35 * 36 + 35 = 1295.
    struct ParseCase
    {
        const char* text;
        int base;
    };
    const ParseCase cases[] = {
        {"123abc", 10},
        {"  -9", 10},
        {"0x1f", 16},
        {"0x1f", 0},
        {"077", 0},
        {"99999999999999999999", 10},
        {"-99999999999999999999", 10},
        {"", 10},
        {"zz", 36},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "' base " << c.base);
        char* expected_end = nullptr;
        char* end = nullptr;
        // The C functions set errno on overflow but do not clear it on success, so a value left by
        // an earlier row would hide the difference between the two calls.
        errno = 0;
        const long long expected_signed = std::strtoll(c.text, &expected_end, c.base);
        // Saved right away, since errno is reset before the wrapper runs and both outcomes have to
        // be compared afterwards.
        const int expected_errno = errno;
        errno = 0;
        EXPECT_EQ(ku_util_strtoll(c.text, &end, c.base), expected_signed);
        EXPECT_EQ(end, expected_end);
        EXPECT_EQ(errno, expected_errno);

        // Overwrites expected_end, so the comparison that follows is against the end reported by
        // the unsigned parser.
        const unsigned long long expected_unsigned = std::strtoull(c.text, &expected_end, c.base);
        EXPECT_EQ(ku_util_strtoull(c.text, &end, c.base), expected_unsigned);
        EXPECT_EQ(end, expected_end);
        EXPECT_EQ(strings::detail::strtoll(c.text, &end, c.base), expected_signed);
        EXPECT_EQ(strings::detail::strtoull(c.text, &end, c.base), expected_unsigned);
    }
}

} // namespace
