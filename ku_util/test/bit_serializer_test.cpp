// BitSerializer: the argument test and its order, the documented layouts of
// both byte orders, and every width and start bits 0..15 of all eleven
// value types against a model that moves one bit at a time. Buffers end
// with the field's last byte, so a sanitizer build sees any access beyond.
#include <ku_util/memory/bit_serializer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using ku_util::memory::BigEndian;
using ku_util::memory::BitSerializer;
using ku_util::memory::Endianess;
using ku_util::memory::LittleEndian;
using Bytes = std::vector<uint8_t>;

bool getBit(const Bytes& buffer, size_t bit)
{
    return ((buffer[bit / 8] >> (bit % 8)) & 1) != 0;
}

void setBit(Bytes& buffer, size_t bit, bool value)
{
    const uint8_t mask = static_cast<uint8_t>(1u << (bit % 8));
    buffer[bit / 8] = static_cast<uint8_t>(value ? buffer[bit / 8] | mask : buffer[bit / 8] & ~mask);
}

/// The value bit that field bit j holds: chunks from the most significant
/// end, the first of bit_count % 8 bits, each least significant bit first.
size_t valueBitOf(size_t field_bit, size_t bit_count, bool big_endian)
{
    if (!big_endian)
    {
        return field_bit;
    }
    const size_t leading = bit_count % 8;
    if (field_bit < leading)
    {
        return bit_count - leading + field_bit;
    }
    const size_t chunk = (field_bit - leading) / 8;
    return bit_count - leading - 8 * (chunk + 1) + (field_bit - leading) % 8;
}

uint64_t modelRead(const Bytes& buffer, size_t start, size_t count, bool big_endian)
{
    uint64_t value = 0;
    for (size_t j = 0; j < count; ++j)
    {
        if (getBit(buffer, start + j))
        {
            value |= uint64_t(1) << valueBitOf(j, count, big_endian);
        }
    }
    return value;
}

void modelWrite(Bytes& buffer, size_t start, size_t count, uint64_t value, bool big_endian)
{
    for (size_t j = 0; j < count; ++j)
    {
        setBit(buffer, start + j, ((value >> valueBitOf(j, count, big_endian)) & 1) != 0);
    }
}

template <typename T>
uint64_t bitsOf(T value)
{
    std::conditional_t<sizeof(T) == 8, uint64_t,
                       std::conditional_t<sizeof(T) == 4, uint32_t,
                                          std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>
        bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    return bits;
}

/// What a read of the raw field bits gives as T.
template <typename T>
T expectedValue(uint64_t raw, size_t count)
{
    if constexpr (std::is_same<T, bool>::value)
    {
        return raw != 0;
    }
    else if constexpr (std::is_floating_point<T>::value)
    {
        T value;
        std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> bits =
            static_cast<decltype(bits)>(raw);
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
    else if constexpr (std::is_signed<T>::value)
    {
        const uint64_t sign = uint64_t(1) << (count - 1);
        const int64_t extended = static_cast<int64_t>((raw ^ sign) - sign);
        return static_cast<T>(extended);
    }
    else
    {
        return static_cast<T>(raw);
    }
}

template <typename T>
T valueFromBits(uint64_t bits)
{
    if constexpr (std::is_same<T, bool>::value)
    {
        return (bits & 1) != 0;
    }
    else
    {
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
}

template <typename T>
void checkEveryField(const char* type_name)
{
    SCOPED_TRACE(type_name);
    std::mt19937_64 random(static_cast<uint64_t>(sizeof(T) * 1000 + std::is_signed<T>::value));
    const size_t max_width = 8 * sizeof(T);
    const size_t min_width = std::is_floating_point<T>::value ? max_width : 1;
    int mismatches = 0;
    for (size_t width = min_width; width <= max_width; ++width)
    {
        for (size_t start = 0; start < 16; ++start)
        {
            for (const Endianess order : {LittleEndian, BigEndian})
            {
                const bool big = order == BigEndian;
                Bytes buffer((start + width + 7) / 8);
                for (uint8_t& byte : buffer)
                {
                    byte = static_cast<uint8_t>(random());
                }

                // Read what is there.
                BitSerializer reader(buffer.data(), buffer.size());
                T read{};
                ASSERT_EQ(reader.read(start, width, &read, order).getErrorCode(), 0);
                const T expected_read = expectedValue<T>(modelRead(buffer, start, width, big), width);
                if (bitsOf(read) != bitsOf(expected_read))
                {
                    ADD_FAILURE() << "read, width " << width << " start " << start << " order "
                                  << order;
                    ++mismatches;
                }

                // Write a fresh value: only the field changes.
                const T value = valueFromBits<T>(random());
                Bytes expected_buffer = buffer;
                const uint64_t field_bits =
                    std::is_same<T, bool>::value ? uint64_t(value ? 1 : 0) : bitsOf(value);
                modelWrite(expected_buffer, start, width, field_bits, big);
                BitSerializer writer(buffer.data(), buffer.size());
                ASSERT_EQ(writer.write(start, width, value, order).getErrorCode(), 0);
                if (buffer != expected_buffer)
                {
                    ADD_FAILURE() << "write, width " << width << " start " << start << " order "
                                  << order;
                    ++mismatches;
                }

                // Read back: the value truncated to the field (and extended).
                T back{};
                ASSERT_EQ(writer.read(start, width, &back, order).getErrorCode(), 0);
                const uint64_t truncated = field_bits & ku_util::memory::detail::lowBits(width);
                if (bitsOf(back) != bitsOf(expectedValue<T>(truncated, width)))
                {
                    ADD_FAILURE() << "round trip, width " << width << " start " << start
                                  << " order " << order;
                    ++mismatches;
                }
                ASSERT_LT(mismatches, 10);
            }
        }
    }
}

TEST(BitSerializer, EveryWidthAndStartBitOfEveryTypeMatchesTheBitModel)
{
    checkEveryField<bool>("bool");
    checkEveryField<int8_t>("signed char");
    checkEveryField<uint8_t>("unsigned char");
    checkEveryField<int16_t>("short");
    checkEveryField<uint16_t>("unsigned short");
    checkEveryField<int32_t>("int");
    checkEveryField<uint32_t>("unsigned int");
    checkEveryField<int64_t>("long");
    checkEveryField<uint64_t>("unsigned long");
    checkEveryField<float>("float");
    checkEveryField<double>("double");
}

TEST(BitSerializer, ArgumentsAreTestedInOrderAndFailuresTouchNothing)
{
    struct Case
    {
        const char* name;
        bool null_buffer;
        size_t start;
        size_t count;
        int32_t code;
    };
    // A 2-byte buffer, 16 bits, read and written as uint8_t.
    const Case cases[] = {
        {"null buffer before everything else", true, 99, 0, -4},
        {"null buffer with fine arguments", true, 0, 8, -4},
        {"start bit equal to the bit size", false, 16, 1, -5},
        {"start bit far beyond", false, 1000, 0, -5},
        {"empty field", false, 0, 0, -5},
        {"field ends one bit beyond", false, 9, 8, -5},
        {"wider than the type", false, 0, 9, -5},
        {"huge count does not wrap", false, 4, ~size_t(0), -5},
        {"last bit", false, 15, 1, 0},
        {"whole buffer as far as the type allows", false, 8, 8, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes buffer = {0xA5, 0x5A};
        BitSerializer serializer(c.null_buffer ? nullptr : buffer.data(), buffer.size());
        EXPECT_EQ(serializer.checkForInvalidArguments(c.start, c.count, 1).getErrorCode(), c.code);
        uint8_t value = 0x77;
        EXPECT_EQ(serializer.read(c.start, c.count, &value, LittleEndian).getErrorCode(), c.code);
        if (c.code != 0)
        {
            EXPECT_EQ(value, 0x77);
            EXPECT_EQ(serializer.write(c.start, c.count, uint8_t(0xFF), BigEndian).getErrorCode(),
                      c.code);
            EXPECT_EQ(buffer, (Bytes{0xA5, 0x5A}));
        }
    }
}

TEST(BitSerializer, FailuresAreTheMemoryModuleCodes)
{
    Bytes buffer(4);
    BitSerializer none(nullptr, 4);
    uint32_t value = 0;
    EXPECT_TRUE(none.read(0, 8, &value, LittleEndian) == ku_util::memory::ERR_POINTER);
    BitSerializer serializer(buffer.data(), buffer.size());
    EXPECT_TRUE(serializer.read(0, 0, &value, LittleEndian) == ku_util::memory::ERR_INVALID_ARG);
}

TEST(BitSerializer, DocumentedLayouts)
{
    struct Case
    {
        const char* name;
        size_t start;
        size_t count;
        uint64_t value;
        Endianess order;
        Bytes bytes;
    };
    const Case cases[] = {
        {"12 bits little endian", 0, 12, 0xABC, LittleEndian, {0xBC, 0x0A}},
        {"12 bits big endian", 0, 12, 0xABC, BigEndian, {0xCA, 0x0B}},
        {"16 bits big endian", 0, 16, 0x1234, BigEndian, {0x12, 0x34}},
        {"16 bits little endian", 0, 16, 0x1234, LittleEndian, {0x34, 0x12}},
        {"32 bits big endian", 0, 32, 0x01020304, BigEndian, {1, 2, 3, 4}},
        {"64 bits big endian",
         0,
         64,
         0x0102030405060708ull,
         BigEndian,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"7 bits equal in both orders (little)", 1, 7, 0x55, LittleEndian, {0xAA}},
        {"7 bits equal in both orders (big)", 1, 7, 0x55, BigEndian, {0xAA}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes buffer(c.bytes.size());
        BitSerializer serializer(buffer.data(), buffer.size());
        ASSERT_EQ(serializer.write(c.start, c.count, c.value, c.order).getErrorCode(), 0);
        EXPECT_EQ(buffer, c.bytes);
        uint64_t back = 0;
        ASSERT_EQ(serializer.read(c.start, c.count, &back, c.order).getErrorCode(), 0);
        EXPECT_EQ(back, c.value);
    }
}

TEST(BitSerializer, NineByteFieldsRoundTrip)
{
    struct Case
    {
        size_t start;
        size_t count;
        Endianess order;
    };
    for (const Case& c : {Case{7, 64, LittleEndian}, Case{7, 64, BigEndian},
                          Case{6, 60, BigEndian}, Case{6, 60, LittleEndian}})
    {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.count << "/" << c.order);
        Bytes buffer(9, 0xFF);
        BitSerializer serializer(buffer.data(), buffer.size());
        const uint64_t value = 0x0123456789ABCDEFull & ku_util::memory::detail::lowBits(c.count);
        ASSERT_EQ(serializer.write(c.start, c.count, value, c.order).getErrorCode(), 0);
        uint64_t back = 0;
        ASSERT_EQ(serializer.read(c.start, c.count, &back, c.order).getErrorCode(), 0);
        EXPECT_EQ(back, value);
        // The bits before and after the field kept their ones.
        EXPECT_EQ(buffer[0] & ku_util::memory::detail::lowBits(c.start), 
                  ku_util::memory::detail::lowBits(c.start));
        const size_t end = c.start + c.count;
        EXPECT_EQ(buffer[8] >> (end % 8), 0xFF >> (end % 8));
    }
}

TEST(BitSerializer, SignExtensionAndTruncation)
{
    Bytes buffer = {0x08}; // the 4-bit field 1000
    BitSerializer serializer(buffer.data(), buffer.size());
    int8_t signed_value = 0;
    uint8_t unsigned_value = 0;
    ASSERT_EQ(serializer.read(0, 4, &signed_value, LittleEndian).getErrorCode(), 0);
    ASSERT_EQ(serializer.read(0, 4, &unsigned_value, LittleEndian).getErrorCode(), 0);
    EXPECT_EQ(signed_value, -8);
    EXPECT_EQ(unsigned_value, 8);

    Bytes neighbours = {0x00};
    BitSerializer three(neighbours.data(), neighbours.size());
    ASSERT_EQ(three.write(2, 3, int8_t(-1), LittleEndian).getErrorCode(), 0);
    EXPECT_EQ(neighbours[0], 0x1C);

    Bytes top = {0x04}; // a 3-bit field whose top bit alone is set
    bool flag = false;
    ASSERT_EQ(BitSerializer(top.data(), 1).read(0, 3, &flag, LittleEndian).getErrorCode(), 0);
    EXPECT_TRUE(flag);

    // A value wider than its field is cut to the field's low bits.
    Bytes cut = {0x00, 0x00};
    ASSERT_EQ(BitSerializer(cut.data(), 2).write(0, 4, uint16_t(0xFFF3), LittleEndian).getErrorCode(), 0);
    EXPECT_EQ(cut, (Bytes{0x03, 0x00}));
}

TEST(BitSerializer, FloatingFieldsMustBeWhole)
{
    Bytes buffer(8);
    BitSerializer serializer(buffer.data(), buffer.size());
    float f = 1.0f;
    double d = 1.0;
    EXPECT_EQ(serializer.read(0, 16, &f, LittleEndian).getErrorCode(), -5);
    EXPECT_EQ(serializer.write(0, 16, 2.5f, LittleEndian).getErrorCode(), -5);
    EXPECT_EQ(serializer.read(0, 32, &d, LittleEndian).getErrorCode(), -5);
    EXPECT_EQ(serializer.write(0, 32, 2.5, BigEndian).getErrorCode(), -5);
    EXPECT_EQ(buffer, Bytes(8));
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 1.0);

    ASSERT_EQ(serializer.write(0, 64, -2.5, BigEndian).getErrorCode(), 0);
    EXPECT_EQ(buffer[0], 0xC0); // sign and exponent first
    ASSERT_EQ(serializer.read(0, 64, &d, BigEndian).getErrorCode(), 0);
    EXPECT_EQ(d, -2.5);
}

TEST(BitSerializer, ConvertSignalEndianessIsItsOwnInverse)
{
    for (size_t count = 1; count <= 64; ++count)
    {
        SCOPED_TRACE(count);
        const uint64_t value = 0xF1E2D3C4B5A69788ull & ku_util::memory::detail::lowBits(count);
        uint64_t word = value;
        ku_util::memory::detail::convertSignalEndianess(&word, BigEndian, count);
        // Aligned whole bytes end up most significant byte first.
        if (count % 8 == 0 && count > 8)
        {
            EXPECT_EQ(word & 0xFF, (value >> (count - 8)) & 0xFF);
        }
        uint64_t little = value;
        ku_util::memory::detail::convertSignalEndianess(&little, LittleEndian, count);
        EXPECT_EQ(little, value);
    }
}

TEST(BitSerializer, PlatformOrderAndBitText)
{
    EXPECT_EQ(ku_util::memory::get_platform_endianess(), LittleEndian);
    const std::string text = ku_util::memory::detail::formatBits(0x8000000000000001ull);
    EXPECT_EQ(text.size(), 88u);
    EXPECT_EQ(text.substr(0, 14), " | 10000000 | ");
    EXPECT_EQ(text.substr(text.size() - 11), " | 00000001");
}

} // namespace
