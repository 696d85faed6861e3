// Number texts and the is-tests over texts.
#include <ku_util/strings/strings_convert.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ku_util::strings;

TEST(NumberText, Limits)
{
    // The casts pick the overload. An 8-bit integer is a character type to the standard streams,
    // so this also shows that it is written as a number.
    EXPECT_EQ(toString(int8_t(-128)), "-128");
    EXPECT_EQ(toString(uint8_t(255)), "255");
    EXPECT_EQ(toString(int16_t(-32768)), "-32768");
    EXPECT_EQ(toString(uint16_t(65535)), "65535");
    EXPECT_EQ(toString(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(toString(std::numeric_limits<uint32_t>::max()), "4294967295");
    EXPECT_EQ(toString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(toString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(toString(1.5f), "1.500000");
    EXPECT_EQ(toString(1e20), "100000000000000000000.000000");
    // One minus sign, 301 digits before the point, the point and six decimals make 309 characters,
    // far more than an integer text needs.
    EXPECT_EQ(toString(-1e300).size(), 309u);
    EXPECT_EQ(toString(true), "true");
    EXPECT_EQ(toString(false), "false");
}

TEST(NumberText, LimitTextsAreTheSizeHints)
{
    // The null pointer is never a value here; its type alone chooses the overload. The 64-bit
    // limits are asked for through a template argument instead.
    EXPECT_EQ(detail::numericMinToString(static_cast<const int8_t*>(nullptr)), "-128");
    EXPECT_EQ(detail::numericMinToString(static_cast<const int16_t*>(nullptr)), "-32768");
    EXPECT_EQ(detail::numericMinToString(static_cast<const int32_t*>(nullptr)), "-2147483648");
    EXPECT_EQ(detail::numericMinToString<int64_t>(), "-9223372036854775808");
    EXPECT_EQ(detail::numericMaxToString(static_cast<const uint8_t*>(nullptr)), "255");
    EXPECT_EQ(detail::numericMaxToString(static_cast<const uint16_t*>(nullptr)), "65535");
    EXPECT_EQ(detail::numericMaxToString(static_cast<const uint32_t*>(nullptr)), "4294967295");
    EXPECT_EQ(detail::numericMaxToString<uint64_t>(), "18446744073709551615");
    // For floating types the text is zero with six decimals, so it says nothing about the lowest
    // value, unlike the integer texts above.
    EXPECT_EQ(detail::numericMinToString(static_cast<const float*>(nullptr)), "0.000000");
    EXPECT_EQ(detail::numericMinToString(static_cast<const double*>(nullptr)), "0.000000");
}

TEST(NumberText, IsTestsFollowTheConversions)
{
    // One row gives a text and the answer expected from the tests on it. The flags differ where a
    // range or a spelling matters: "1e39" is beyond float but fits double, and 9223372036854775808
    // is one above the int64 maximum but fits uint64.
    struct Case
    {
        const char* text;
        bool int8, int32, uint32, int64, uint64, is_float, is_double, is_bool;
    };
    const Case cases[] = {
        {"127", true, true, true, true, true, true, true, true},
        {"128", false, true, true, true, true, true, true, true},
        {"-1", true, true, false, true, false, true, true, false},
        {"12abc", false, false, false, false, false, false, false, false},
        {"", false, false, false, false, false, false, false, false},
        {"nan", false, false, false, false, false, false, false, false},
        {"inf", false, false, false, false, false, false, false, false},
        {"1e39", false, false, false, false, false, false, true, false},
        {"1.5", false, false, false, false, false, true, true, true},
        {"TRUE", false, false, false, false, false, false, false, true},
        {"9223372036854775808", false, false, false, false, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The same text as a std::string, so that both overloads can be checked against one
        // expected answer.
        const std::string text = c.text;
        EXPECT_EQ(isInt8(c.text), c.int8);
        EXPECT_EQ(isInt8(text), c.int8);
        EXPECT_EQ(isInt32(c.text), c.int32);
        EXPECT_EQ(isInt32(text), c.int32);
        EXPECT_EQ(isUInt32(c.text), c.uint32);
        EXPECT_EQ(isInt64(text), c.int64);
        EXPECT_EQ(isUInt64(text), c.uint64);
        EXPECT_EQ(isFloat(c.text), c.is_float);
        EXPECT_EQ(isDouble(text), c.is_double);
        EXPECT_EQ(isBool(c.text), c.is_bool);
        // The second argument only selects the type to test for; its value plays no part in the
        // expected answer.
        EXPECT_EQ(IsNumericConvertible::check(c.text, int8_t(0)), c.int8);
        EXPECT_EQ(IsNumericConvertible::check(text, uint32_t(0)), c.uint32);
        EXPECT_EQ(IsNumericConvertible::check(c.text, 0.0f), c.is_float);
        EXPECT_EQ(IsNumericConvertible::check(c.text, false), c.is_bool);
    }
    EXPECT_TRUE(isInt16("-32768"));
    EXPECT_FALSE(isInt16("32768"));
    EXPECT_TRUE(isUInt8("255"));
    EXPECT_FALSE(isUInt8("256"));
    EXPECT_TRUE(isUInt16("65535"));
    // Fails on two grounds: a negative value is outside the range, and hexadecimal spelling is not
    // accepted for integers.
    EXPECT_FALSE(isUInt16("-0x1"));
}

TEST(NumberText, LimitTextsAreMadeOnceAcrossThreads)
{
    std::vector<std::thread> threads;
    // Sized before the threads start. A thread writes only its own element, so no lock is needed,
    // and the vector must not grow while they run.
    std::vector<const std::string*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
    {
        threads.emplace_back([&seen, i] {
            // Keeps the address and not the text, since equal texts could still come from two
            // separate strings.
            seen[i] = &detail::numericMinToString(static_cast<const int16_t*>(nullptr));
            (void)toString(int16_t(-5));
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (const std::string* text : seen)
    {
        // Eight equal addresses show that the racing first calls ended up with one shared string.
        EXPECT_EQ(text, seen[0]);
    }
}

} // namespace
