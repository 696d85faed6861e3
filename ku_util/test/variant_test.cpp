// Variant: exact and converting access, text form, equality, copies and the
// failures of resets (which leave the variant as it was).
#include <ku_util/variant/variant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

using ku_util::variant::As;
using ku_util::variant::Variant;
using ku_util::variant::VariantType;

// The exception type is named by the caller and the callable is deduced. An exception of another
// type is not caught here, so it leaves the helper and fails the running test. The message is
// compared in full, which ties these tests to the exact texts thrown by the Variant code.
template <typename Exception, typename Call>
void expectThrow(Call call, const char* what)
{
    try
    {
        call();
        ADD_FAILURE() << "nothing thrown, expected " << what;
    }
    catch (const Exception& exception)
    {
        EXPECT_STREQ(exception.what(), what);
    }
}

TEST(Variant, ConstructorsGiveTheTypeTable)
{
    // The casts in the table choose the constructor overload. A plain 1 would be an int and a
    // plain 1.5 a double, so the narrow and the unsigned types would not be reached without them.
    struct Case
    {
        const char* name;
        Variant value;
        VariantType type;
    };
    const Case cases[] = {
        {"empty", Variant(), ku_util::variant::VT_Empty},
        {"bool", Variant(true), ku_util::variant::VT_Bool},
        {"int8", Variant(int8_t(-1)), ku_util::variant::VT_Int8},
        {"uint8", Variant(uint8_t(1)), ku_util::variant::VT_UInt8},
        {"int16", Variant(int16_t(-1)), ku_util::variant::VT_Int16},
        {"uint16", Variant(uint16_t(1)), ku_util::variant::VT_UInt16},
        {"int32", Variant(int32_t(-1)), ku_util::variant::VT_Int32},
        {"uint32", Variant(uint32_t(1)), ku_util::variant::VT_UInt32},
        {"int64", Variant(int64_t(-1)), ku_util::variant::VT_Int64},
        {"uint64", Variant(uint64_t(1)), ku_util::variant::VT_UInt64},
        {"float", Variant(1.5f), ku_util::variant::VT_Float32},
        {"double", Variant(1.5), ku_util::variant::VT_Float64},
        {"text", Variant("ab"), ku_util::variant::VT_String},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getType(), c.type);
        // A scalar reports size 0, not 1, and so do an empty value and a text; size 1 is kept for
        // an array that was set with one element.
        EXPECT_EQ(c.value.getArraySize(), 0u);
        EXPECT_FALSE(c.value.isArray());
        EXPECT_EQ(c.value.isEmpty(), c.type == ku_util::variant::VT_Empty);
    }
    // The position in this list is the numeric value of the type, so a reordered enumeration or
    // size table shows up here. Text has no entry, as its size depends on its length.
    const size_t sizes[] = {0, 1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(ku_util::variant::variant_type_sizes[i], sizes[i]);
    }
    // Checked at compile time, since a platform whose int64_t maps to another type tag would break
    // the constructor overloads as well.
    static_assert(ku_util::variant::VariantTraits<int64_t>::value == ku_util::variant::VT_Int64,
                  "long is 64-bit");
}

TEST(Variant, ExactAccessChecksTypeAndIndex)
{
    const Variant scalar(int32_t(7));
    EXPECT_EQ(scalar.getInt32(), 7);
    // A scalar ignores the index: its count is 0, and the getter then returns the value before any
    // range check, so 99 is as good as 0.
    EXPECT_EQ(scalar.getInt32(99), 7);
    // Exact getters do not widen. An int32 read as int64 throws, although the value 7 would fit.
    expectThrow<std::runtime_error>([&] { scalar.getInt64(); }, "Invalid type");
    expectThrow<std::runtime_error>([&] { scalar.getString(); }, "Invalid type");

    Variant one;
    const int32_t single = 5;
    // An array of one element is a case of its own. It has size 1 and its index is checked, yet
    // isArray() is false because that asks for at least two elements. It also differs from the
    // scalar 5, whose size is 0.
    one.reset(&single, 1);
    EXPECT_EQ(one.getArraySize(), 1u);
    EXPECT_FALSE(one.isArray());
    EXPECT_EQ(one.getInt32(0), 5);
    expectThrow<std::out_of_range>([&] { one.getInt32(1); }, "array_index");
    EXPECT_NE(one, Variant(int32_t(5)));

    const double values[] = {1.25, -2.5, 1e300};
    Variant array;
    array.reset(values, 3);
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(array.getDouble(2), 1e300);
    EXPECT_EQ(array.getFloat64(1), -2.5);
    // The type is checked before the index, so a double array read as float reports the type even
    // though index 0 exists.
    expectThrow<std::runtime_error>([&] { array.getFloat(0); }, "Invalid type");

    const Variant text("hello");
    EXPECT_STREQ(text.getString(), "hello");
    expectThrow<std::runtime_error>([&] { text.getInt8(); }, "Invalid type");
}

TEST(Variant, CopiesAreDeepAndEqualityIsByBytes)
{
    const double values[] = {1.0, 2.0, 3.0};
    Variant original;
    original.reset(values, 3);
    Variant copy(original);
    EXPECT_EQ(copy, original);
    // Resetting the source frees its block. The copy can still read 3.0 because it allocated a
    // block of its own.
    original.reset(int8_t(1));
    EXPECT_EQ(copy.getDouble(2), 3.0);

    double changed[] = {1.0, 2.0, 3.0};
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &changed[2], sizeof(double));
    // Flips one bit of the last element through its bytes. On a little-endian machine the last
    // byte of 3.0 goes from 0x40 to 0x41 and the number becomes 196608.0, while the type and size
    // stay equal, so the comparison has to look at the contents.
    bytes[sizeof(double) - 1] ^= 1;
    std::memcpy(&changed[2], bytes, sizeof(double));
    Variant other;
    other.reset(changed, 3);
    EXPECT_NE(copy, other);

    Variant assigned;
    assigned = copy;
    // Self-assignment must leave the value as it was.
    assigned = std::as_const(assigned);
    EXPECT_EQ(assigned, copy);

    // Equality does not convert: the same number under two types is unequal.
    EXPECT_NE(Variant(int32_t(1)), Variant(int64_t(1)));
    EXPECT_EQ(Variant(), Variant());
    EXPECT_EQ(Variant("ab"), Variant("ab"));
    EXPECT_NE(Variant("ab"), Variant("abc"));
    // Scalars are compared as numbers, so NaN differs even from itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(Variant(nan), Variant(nan));
}

TEST(Variant, ConvertingAccess)
{
    EXPECT_EQ(As<int32_t>(Variant("12")), 12);
    EXPECT_EQ(As<int32_t>(Variant("abc")), 0);
    EXPECT_EQ(As<int32_t>(Variant(3.9)), 3);
    EXPECT_EQ(As<int32_t>(Variant(-3.9)), -3);
    // Between integers the conversion wraps and does not saturate: 0x1FF is 511, and 511 modulo
    // 256 is 255.
    EXPECT_EQ(As<uint8_t>(Variant(int32_t(0x1FF))), 0xFF);
    EXPECT_EQ(As<double>(Variant(true)), 1.0);
    EXPECT_EQ(As<float>(Variant("2.5")), 2.5f);
    // Conversions read element 0 of an array and ignore the rest, so 400 plays no part here.
    const int16_t values[] = {300, 400};
    Variant array;
    array.reset(values, 2);
    EXPECT_EQ(array.asInt32(), 300);
    EXPECT_EQ(static_cast<int64_t>(array), 300);

    struct Case
    {
        Variant value;
        bool expected;
    };
    // Texts are matched against a word list without regard to case, and numbers are true when they
    // are not zero. That is why the text "2" is false while the uint8 value 2 is true, and why
    // -0.5 is true although it would truncate to 0.
    const Case cases[] = {
        {Variant("ON"), true},  {Variant("TTRUE"), true}, {Variant("true"), true},
        {Variant("1"), true},   {Variant("Yes"), true},   {Variant("no"), false},
        {Variant("2"), false},  {Variant(""), false},     {Variant(int32_t(0)), false},
        {Variant(-0.5), true},  {Variant(uint8_t(2)), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.asString());
        EXPECT_EQ(As<bool>(c.value), c.expected);
        EXPECT_EQ(static_cast<bool>(c.value), c.expected);
    }

    // An empty value has nothing to convert, and the conversion reports that instead of giving a
    // zero.
    expectThrow<std::runtime_error>([] { As<int32_t>(Variant()); }, "Variant is empty!");
    expectThrow<std::runtime_error>([] { Variant().asBool(); }, "Variant is empty!");
}

TEST(Variant, FloatingValuesOutOfIntegerRangeSaturate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(As<int32_t>(Variant(1e20)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(As<int32_t>(Variant(-1e20)), std::numeric_limits<int32_t>::min());
    // The lower bound of an unsigned target is 0, so negative numbers end there instead of
    // wrapping to a large value.
    EXPECT_EQ(As<uint32_t>(Variant(-1.0)), 0u);
    EXPECT_EQ(As<uint64_t>(Variant(1e30)), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(As<uint64_t>(Variant(inf)), std::numeric_limits<uint64_t>::max());
    // The int64 maximum is about 9.22e18, so 9.3e18 lies just above it and is clamped.
    EXPECT_EQ(As<int64_t>(Variant(9.3e18)), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(As<int64_t>(Variant(-inf)), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(As<int8_t>(Variant(200.0f)), 127);
    EXPECT_EQ(As<uint16_t>(Variant(70000.0f)), 65535);
    EXPECT_EQ(As<int32_t>(Variant(nan)), 0);
    EXPECT_EQ(As<uint64_t>(Variant(std::numeric_limits<float>::quiet_NaN())), 0u);
    // Values inside the range still truncate toward zero.
    EXPECT_EQ(As<uint64_t>(Variant(4294967296.5)), 4294967296u);
}

TEST(Variant, TextForm)
{
    EXPECT_EQ(Variant(1.5).asString(), "1.500000");
    EXPECT_EQ(Variant(1.5f).asString(), "1.500000");
    // The 8-bit types must print as numbers, not as the characters with those codes.
    EXPECT_EQ(Variant(int8_t(-5)).asString(), "-5");
    EXPECT_EQ(Variant(uint8_t(200)).asString(), "200");
    EXPECT_EQ(Variant(uint64_t(18446744073709551615ull)).asString(), "18446744073709551615");
    // Unlike the numeric conversions, the text form of an empty value does not throw.
    EXPECT_EQ(Variant().asString(), "");
    EXPECT_EQ(Variant(false).asString(), "false");
    EXPECT_EQ(static_cast<std::string>(Variant("x y")), "x y");
}

TEST(Variant, FailedResetsLeaveTheOldValue)
{
    // The cast selects the text overload, which refuses null.
    expectThrow<std::invalid_argument>([] { Variant v(static_cast<const char*>(nullptr)); },
                                       "value");
    Variant value("kept");
    const int32_t numbers[] = {1, 2};
    expectThrow<std::invalid_argument>([&] { value.reset(numbers, 0); }, "array_size");
    expectThrow<std::invalid_argument>([&] { value.reset(static_cast<const int32_t*>(nullptr), 2); },
                                       "array");
    expectThrow<std::invalid_argument>([&] { value.reset(static_cast<const char*>(nullptr)); },
                                       "value");
    // The byte size of this count does not fit a size_t.
    expectThrow<std::invalid_argument>(
        [&] { value.reset(numbers, std::numeric_limits<size_t>::max() / 2); }, "array_size");
    // None of the four failed resets above may have touched the text.
    EXPECT_STREQ(value.getString(), "kept");

    Variant array;
    array.reset(numbers, 2);
    expectThrow<std::invalid_argument>([&] { array.reset(numbers, 0); }, "array_size");
    EXPECT_EQ(array.getArraySize(), 2u);
    EXPECT_EQ(array.getInt32(1), 2);
}

TEST(Variant, ResetsAndAssignments)
{
    Variant value(int32_t(1));
    // A literal needs the const char* overload; without it the pointer would convert to bool.
    value = "text";
    EXPECT_EQ(value.getType(), ku_util::variant::VT_String);
    EXPECT_EQ(value.getArraySize(), 0u);
    value = 2.0f;
    EXPECT_EQ(value.getFloat(), 2.0f);
    value = uint16_t(9);
    EXPECT_EQ(value.getUInt16(), 9);
    value.reset();
    EXPECT_TRUE(value.isEmpty());
    value.reset(true);
    EXPECT_TRUE(value.getBool());
    // An empty text is still a text: its block holds the terminator alone, and the type is not the
    // empty one.
    value.reset("");
    EXPECT_STREQ(value.getString(), "");
}

} // namespace
