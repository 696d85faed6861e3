// Reads and writes one scalar as a bit field of any width at any bit
// position of a caller's buffer, little or big endian. Bit i of the buffer is
// bit i % 8 of byte i / 8. A little-endian field holds value bit k at buffer
// bit start + k; a big-endian field is cut into chunks from its most
// significant end (first the top bit_count % 8 bits, then whole bytes), laid
// one after another from the start bit, each least significant bit first.
// Bits outside the field are never changed.
//
// Supported types: bool, the signed and unsigned 8- to 64-bit integers
// (signed ones sign-extended on read), float (32-bit fields only) and
// double (64-bit fields only). Nothing allocates.
#ifndef KU_UTIL_MEMORY_BIT_SERIALIZER_H
#define KU_UTIL_MEMORY_BIT_SERIALIZER_H

#include <ku_util/memory/detail/bit_converter.h>
#include <ku_util/memory/memory_codes.h>
#include <ku_util/result.h>

#include <cstddef>
#include <cstdint>

namespace ku_util
{
namespace memory
{

class BitSerializer
{
public:
    /// The buffer is not owned and must outlive the serializer.
    BitSerializer(void* buffer, size_t size)
        : _buffer(static_cast<uint8_t*>(buffer)), _buffer_size(size), _buffer_bits(size * 8)
    {
    }

    /// ERR_POINTER for a null buffer; ERR_INVALID_ARG for a start bit beyond
    /// the buffer, an empty field, a field that ends beyond the buffer or one
    /// wider than the value type (in this order).
    template <typename T>
    result::Result read(size_t start_bit, size_t bit_count, T* value, Endianess order) const
    {
        if (!areValidArguments(start_bit, bit_count, sizeof(T)))
        {
            return checkForInvalidArguments(start_bit, bit_count, sizeof(T));
        }
        return detail::Converter<T>::read(_buffer, start_bit, bit_count, value, order);
    }

    template <typename T>
    result::Result write(size_t start_bit, size_t bit_count, T value, Endianess order)
    {
        if (!areValidArguments(start_bit, bit_count, sizeof(T)))
        {
            return checkForInvalidArguments(start_bit, bit_count, sizeof(T));
        }
        return detail::Converter<T>::write(_buffer, start_bit, bit_count, value, order);
    }

    result::Result checkForInvalidArguments(size_t start_bit, size_t bit_count,
                                            size_t value_size) const
    {
        if (_buffer == nullptr)
        {
            return ERR_POINTER;
        }
        if (!areValidArguments(start_bit, bit_count, value_size))
        {
            return ERR_INVALID_ARG;
        }
        return result::SUCCESS;
    }

private:
    // A plain test before the converters, so the compiler sees the bounds
    // they rely on (a Result's code it cannot follow).
    bool areValidArguments(size_t start_bit, size_t bit_count, size_t value_size) const
    {
        return _buffer != nullptr && start_bit < _buffer_bits && bit_count != 0 &&
               bit_count <= _buffer_bits - start_bit && bit_count <= 8 * value_size;
    }

    uint8_t* _buffer;
    // Kept beside the bit count for the layout; the checks use the bits.
    [[maybe_unused]] size_t _buffer_size;
    size_t _buffer_bits;
};

} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_BIT_SERIALIZER_H
