// Bounds-checked byte copy, fill and compare, and byte-order reversal of
// single values.
//
// The pointer-and-size functions never throw: they return false and write
// nothing when a pointer is null or the destination is too small. The
// MemoryBuffer forms grow a buffer that is too small (dropping its contents)
// and then work on its first bytes. Only compare() throws for misuse.
#ifndef KU_UTIL_MEMORY_MEMORY_H
#define KU_UTIL_MEMORY_MEMORY_H

#include <ku_util/memory/memory_buffer.h>

#include <cstddef>
#include <cstdint>

namespace ku_util
{
namespace memory
{

bool copy(void* dest, size_t dest_size, const void* source, size_t bytes_to_copy);
bool copy(void* dest, const void* source, size_t bytes_to_copy);
bool copy(MemoryBuffer& buffer, const void* source, size_t bytes_to_copy);

bool set(void* dest, size_t dest_size, unsigned char value, size_t bytes_to_set);
bool set(void* dest, unsigned char value, size_t bytes_to_set);
bool set(MemoryBuffer& buffer, unsigned char value, size_t bytes_to_set);

bool zero(void* dest, size_t dest_size, size_t bytes_to_zero);
bool zero(void* dest, size_t bytes_to_zero);
bool zero(MemoryBuffer& buffer, size_t bytes_to_zero);

/// memcmp over buf1_size bytes. Throws std::invalid_argument with
/// "buffer is NULL" for a null pointer and "different buffer sizes" when the
/// sizes differ.
int compare(const void* buf1, size_t buf1_size, const void* buf2, size_t buf2_size);

/// True when every byte is 0. A null buffer or a size of 0 gives false.
bool isZero(const void* buffer, size_t buffer_size);

// One-byte values have nothing to reverse.
inline bool swapEndianess(bool value)
{
    return value;
}
inline int8_t swapEndianess(int8_t value)
{
    return value;
}
inline uint8_t swapEndianess(uint8_t value)
{
    return value;
}
inline uint16_t swapEndianess(uint16_t value)
{
    return __builtin_bswap16(value);
}
inline int16_t swapEndianess(int16_t value)
{
    return static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(value)));
}
inline uint32_t swapEndianess(uint32_t value)
{
    return __builtin_bswap32(value);
}
inline int32_t swapEndianess(int32_t value)
{
    return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
}
inline uint64_t swapEndianess(uint64_t value)
{
    return __builtin_bswap64(value);
}
inline int64_t swapEndianess(int64_t value)
{
    return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(value)));
}

} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_MEMORY_H
