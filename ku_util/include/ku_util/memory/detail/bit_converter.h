// Bit work of the bit serializer: one 64-bit window of the buffer plus a
// ninth byte, reordered for big-endian fields. One converter per value type.
#ifndef KU_UTIL_MEMORY_DETAIL_BIT_CONVERTER_H
#define KU_UTIL_MEMORY_DETAIL_BIT_CONVERTER_H

#include <ku_util/memory/memory.h>
#include <ku_util/memory/memory_codes.h>
#include <ku_util/result.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace ku_util
{
namespace memory
{

/// Byte order of a field; every value other than BigEndian reads as little
/// endian.
enum Endianess
{
    LittleEndian = 1,
    BigEndian = 2
};

/// The host's byte order. Throws std::runtime_error ("unsupported endianess")
/// on a host that is neither.
Endianess get_platform_endianess();

namespace detail
{

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr Endianess host_endianess = BigEndian;
#else
constexpr Endianess host_endianess = LittleEndian;
#endif

/// The 64 bits from bit 63 down, with " | " before each group of 8.
std::string formatBits(uint64_t value);

/// Bits below count set; all bits for a count of 64 or more.
constexpr uint64_t lowBits(size_t count)
{
    return count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
}

/// Moves the bytes of a big-endian field value between value order and the
/// order of its chunks in the buffer (chunk 0 in the lowest byte). Its own
/// inverse.
inline result::Result convertSignalEndianess(uint64_t* value, Endianess order, size_t bit_count)
{
    if (bit_count <= 8 || order == host_endianess)
    {
        return result::SUCCESS;
    }
    if (bit_count > 32)
    {
        if (order == BigEndian)
        {
            *value <<= ((64 - bit_count) / 8) * 8;
        }
        *value = __builtin_bswap64(*value);
    }
    else if (bit_count <= 16)
    {
        *value = (*value & ~uint64_t(0xFFFF)) |
                 __builtin_bswap16(static_cast<uint16_t>(*value & 0xFFFF));
    }
    else
    {
        if (order == BigEndian)
        {
            *value <<= ((32 - bit_count) / 8) * 8;
        }
        *value = (*value & ~uint64_t(0xFFFFFFFF)) |
                 __builtin_bswap32(static_cast<uint32_t>(*value & 0xFFFFFFFF));
    }
    return result::SUCCESS;
}

/// The bit work, shared by every value type of one size.
template <typename T>
class ConverterBase
{
public:
    /// Unsigned word of the size of T.
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

    /// Loads the bytes the field touches into window (little-endian) and, for
    /// a ninth byte, into ninth_byte.
    static result::Result copyBytesFromBuffer(const uint8_t* buffer, uint64_t* window,
                                              size_t start_bit, size_t bit_count,
                                              uint64_t* ninth_byte, size_t* byte_count)
    {
        *byte_count = ((start_bit % 8) + bit_count + 7) / 8;
        const uint8_t* first = buffer + start_bit / 8;
        *window = loadLittleEndian(first, *byte_count < 8 ? *byte_count : 8);
        *ninth_byte = *byte_count == 9 ? first[8] : 0;
        return result::SUCCESS;
    }

    static result::Result cutLeadingBits(uint64_t* value, size_t bits)
    {
        *value &= lowBits(bits);
        return result::SUCCESS;
    }

    static result::Result readSignal(const uint8_t* buffer, size_t start_bit, size_t bit_count,
                                     T* value, Endianess order)
    {
        const size_t lead = start_bit % 8;
        uint64_t window = 0;
        uint64_t ninth_byte = 0;
        size_t byte_count = 0;
        copyBytesFromBuffer(buffer, &window, start_bit, bit_count, &ninth_byte, &byte_count);
        cutLeadingBits(&window, bit_count + lead);
        window >>= lead;
        if (ninth_byte != 0)
        {
            const size_t trail = (8 - (start_bit + bit_count) % 8) % 8;
            cutLeadingBits(&ninth_byte, 8 - trail);
            window |= ninth_byte << (64 - lead);
        }
        if (order == BigEndian)
        {
            window = bigEndianFromChunks(window, bit_count);
        }
        const Bits bits = static_cast<Bits>(window);
        std::memcpy(value, &bits, sizeof(T));
        return result::SUCCESS;
    }

    static result::Result writeSignal(uint8_t* buffer, size_t start_bit, size_t bit_count,
                                      T value, Endianess order)
    {
        const size_t lead = start_bit % 8;
        uint64_t window = 0;
        uint64_t ninth_byte = 0;
        size_t byte_count = 0;
        copyBytesFromBuffer(buffer, &window, start_bit, bit_count, &ninth_byte, &byte_count);

        uint64_t keep = lowBits(lead);
        if (bit_count + lead < 64)
        {
            keep |= ~lowBits(bit_count + lead);
        }
        window &= keep;

        Bits bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        uint64_t field = bits;
        cutLeadingBits(&field, bit_count);
        if (order == BigEndian)
        {
            field = chunksFromBigEndian(field, bit_count);
        }
        if (lead + bit_count > 64)
        {
            const size_t trail = (8 - (start_bit + bit_count) % 8) % 8;
            ninth_byte &= ~lowBits(8 - trail);
            ninth_byte |= field >> (64 - lead);
        }
        window |= field << lead;

        uint8_t* first = buffer + start_bit / 8;
        storeLittleEndian(first, window, byte_count < 8 ? byte_count : 8);
        if (byte_count == 9)
        {
            first[8] = static_cast<uint8_t>(ninth_byte);
        }
        return result::SUCCESS;
    }

private:
    // The chunk order of a big-endian field (chunk 0, the top bit_count % 8
    // bits, in the low bits; then whole bytes of falling significance) to
    // the value and back: the same as aligning chunk 0 in its own byte and
    // reordering with convertSignalEndianess(), without branches.
    static uint64_t bigEndianFromChunks(uint64_t chunks, size_t bit_count)
    {
        const size_t bytes = (bit_count + 7) / 8;
        const size_t shift = 8 * bytes - bit_count;
        const uint64_t aligned =
            ((chunks << shift) & ~uint64_t(0xFF)) | (chunks & (uint64_t(0xFF) >> shift));
        return __builtin_bswap64(aligned) >> (64 - 8 * bytes);
    }

    static uint64_t chunksFromBigEndian(uint64_t value, size_t bit_count)
    {
        const size_t bytes = (bit_count + 7) / 8;
        const size_t shift = 8 * bytes - bit_count;
        const uint64_t aligned = __builtin_bswap64(value << (64 - 8 * bytes));
        return (aligned & 0xFF) | ((aligned & ~uint64_t(0xFF)) >> shift);
    }

    // Fixed-size loads only (overlapping where count is no power of two),
    // never beyond the count bytes.
    static uint64_t loadLittleEndian(const uint8_t* bytes, size_t count)
    {
        uint64_t word = 0;
        if (count == 8)
        {
            std::memcpy(&word, bytes, 8);
        }
        else if (count >= 4)
        {
            uint32_t low = 0;
            uint32_t high = 0;
            std::memcpy(&low, bytes, 4);
            std::memcpy(&high, bytes + count - 4, 4);
            word = low | (static_cast<uint64_t>(high) << (8 * (count - 4)));
        }
        else if (count >= 2)
        {
            uint16_t low = 0;
            uint16_t high = 0;
            std::memcpy(&low, bytes, 2);
            std::memcpy(&high, bytes + count - 2, 2);
            word = low | (static_cast<uint64_t>(high) << (8 * (count - 2)));
        }
        else
        {
            word = bytes[0];
        }
        if (host_endianess == BigEndian)
        {
            word = __builtin_bswap64(word) >> (64 - 8 * count);
        }
        return word;
    }

    static void storeLittleEndian(uint8_t* bytes, uint64_t word, size_t count)
    {
        if (host_endianess == BigEndian)
        {
            word = __builtin_bswap64(word << (64 - 8 * count));
        }
        if (count == 8)
        {
            std::memcpy(bytes, &word, 8);
        }
        else
        {
            std::memcpy(bytes, &word, count);
        }
    }
};

/// Typed front end: bool and unsigned types as they are, signed types
/// sign-extended from the field's top bit, floating types only as whole
/// 32- or 64-bit patterns.
template <typename T, bool IsSigned = std::is_signed<T>::value,
          bool IsFloat = std::is_floating_point<T>::value>
class Converter;

template <typename T>
class Converter<T, false, false> : public ConverterBase<T>
{
public:
    static result::Result read(const uint8_t* buffer, size_t start_bit, size_t bit_count,
                               T* value, Endianess order)
    {
        return ConverterBase<T>::readSignal(buffer, start_bit, bit_count, value, order);
    }
    static result::Result write(uint8_t* buffer, size_t start_bit, size_t bit_count, T value,
                                Endianess order)
    {
        return ConverterBase<T>::writeSignal(buffer, start_bit, bit_count, value, order);
    }
};

template <>
class Converter<bool, false, false> : public ConverterBase<bool>
{
public:
    static result::Result read(const uint8_t* buffer, size_t start_bit, size_t bit_count,
                               bool* value, Endianess order)
    {
        uint8_t field = 0;
        ConverterBase<uint8_t>::readSignal(buffer, start_bit, bit_count, &field, order);
        *value = field != 0;
        return result::SUCCESS;
    }
    static result::Result write(uint8_t* buffer, size_t start_bit, size_t bit_count, bool value,
                                Endianess order)
    {
        return ConverterBase<uint8_t>::writeSignal(buffer, start_bit, bit_count,
                                                   static_cast<uint8_t>(value ? 1 : 0), order);
    }
};

template <typename T>
class Converter<T, true, false> : public ConverterBase<T>
{
public:
    static result::Result read(const uint8_t* buffer, size_t start_bit, size_t bit_count,
                               T* value, Endianess order)
    {
        using Bits = typename ConverterBase<T>::Bits;
        Bits bits = 0;
        ConverterBase<Bits>::readSignal(buffer, start_bit, bit_count, &bits, order);
        const size_t width = 8 * sizeof(T);
        if (bit_count < width)
        {
            // Move the field's top bit to the sign bit and back.
            const size_t shift = width - bit_count;
            bits = static_cast<Bits>(bits << shift);
            *value = static_cast<T>(static_cast<T>(bits) >> shift);
        }
        else
        {
            *value = static_cast<T>(bits);
        }
        return result::SUCCESS;
    }
    static result::Result write(uint8_t* buffer, size_t start_bit, size_t bit_count, T value,
                                Endianess order)
    {
        return ConverterBase<T>::writeSignal(buffer, start_bit, bit_count, value, order);
    }
};

template <typename T>
class Converter<T, true, true> : public ConverterBase<T>
{
public:
    static result::Result read(const uint8_t* buffer, size_t start_bit, size_t bit_count,
                               T* value, Endianess order)
    {
        if (bit_count != 8 * sizeof(T))
        {
            return ERR_INVALID_ARG;
        }
        return ConverterBase<T>::readSignal(buffer, start_bit, bit_count, value, order);
    }
    static result::Result write(uint8_t* buffer, size_t start_bit, size_t bit_count, T value,
                                Endianess order)
    {
        if (bit_count != 8 * sizeof(T))
        {
            return ERR_INVALID_ARG;
        }
        return ConverterBase<T>::writeSignal(buffer, start_bit, bit_count, value, order);
    }
};

} // namespace detail
} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_DETAIL_BIT_CONVERTER_H
