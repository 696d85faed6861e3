// A hand-written reading of serialized fields, bit by bit, independent of
// the bit serializer: the oracle of the conversion tests.
#ifndef DDL_TEST_CODEC_ORACLE_H
#define DDL_TEST_CODEC_ORACLE_H

#include <ddl.h>

#include <cstdint>
#include <cstring>

namespace ddl_test
{

/// The field's bits as an unsigned number. Little endian: value bit k is
/// buffer bit offset + k. Big endian: the field is cut from its most
/// significant end into the top size % 8 bits and then whole bytes, laid
/// one after another from offset, each least significant bit first.
inline uint64_t oracleBits(const uint8_t* buffer, uint64_t offset, uint64_t size,
                           uint32_t byte_order)
{
    auto bit = [buffer](uint64_t index) -> uint64_t
    { return (buffer[index / 8] >> (index % 8)) & 1u; };
    auto chunk = [&bit](uint64_t start, uint64_t count)
    {
        uint64_t value = 0;
        for (uint64_t index = 0; index < count; ++index)
        {
            value |= bit(start + index) << index;
        }
        return value;
    };
    if (byte_order != 2 || size <= 8)
    {
        return chunk(offset, size);
    }
    uint64_t value = 0;
    uint64_t position = offset;
    uint64_t remaining = size;
    if (size % 8 != 0)
    {
        value = chunk(position, size % 8);
        position += size % 8;
        remaining -= size % 8;
    }
    for (; remaining != 0; remaining -= 8, position += 8)
    {
        value = (value << 8) | chunk(position, 8);
    }
    return value;
}

/// The native value that the field's bits stand for, as the bytes of the
/// deserialized element (size bytes, host order).
inline void oracleValue(const ddl::StructLayoutElement& element, uint64_t bits, uint8_t* out)
{
    const uint64_t size = element.serialized.bit_size;
    int64_t extended = static_cast<int64_t>(bits);
    if (size < 64 && (bits >> (size - 1) & 1u) != 0)
    {
        extended = static_cast<int64_t>(bits | (~uint64_t(0) << size));
    }
    const size_t bytes = element.deserialized.bit_size / 8;
    switch (element.type)
    {
    case ku_util::variant::VT_Bool:
        out[0] = bits != 0 ? 1 : 0;
        return;
    case ku_util::variant::VT_Int8:
    case ku_util::variant::VT_Int16:
    case ku_util::variant::VT_Int32:
    case ku_util::variant::VT_Int64:
        std::memcpy(out, &extended, bytes);
        return;
    default:
        // Unsigned numbers and the patterns of floating ones.
        std::memcpy(out, &bits, bytes);
        return;
    }
}

} // namespace ddl_test

#endif // DDL_TEST_CODEC_ORACLE_H
