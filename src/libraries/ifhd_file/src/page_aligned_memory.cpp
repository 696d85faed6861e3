/*
 * Cuts aligned blocks out of larger malloc allocations and releases them again. The 16 bytes
 * before each block hold a marker and the pointer malloc returned, which the release reads back,
 * so a block must not go to std::free directly.
 */
#include <utils5ext/page_aligned_memory.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace utils5ext
{

namespace
{
constexpr size_t default_alignment = 512;
// Marker at 16 bytes, start of the allocation at 8 bytes before the block.
constexpr size_t header_size = 16;
constexpr size_t start_offset = 8;
} // namespace

void* allocPageAlignedMemory(size_t size, size_t alignment)
{
    if (alignment == 0)
    {
        alignment = default_alignment;
    }
    // The limit is tested by subtraction because the sum passed to malloc could wrap to a small
    // size.
    if (size > std::numeric_limits<size_t>::max() - alignment - (header_size - 1))
    {
        throw std::bad_alloc();
    }
    void* const start = std::malloc(size + alignment + header_size - 1);
    if (start == nullptr)
    {
        throw std::bad_alloc();
    }
    const uintptr_t earliest = reinterpret_cast<uintptr_t>(start) + header_size;
    // Rounds up to a multiple of alignment: start 1040 gives earliest 1056, and with 512 the block
    // begins at 1536, its marker at 1520.
    const uintptr_t aligned = (earliest + alignment - 1) / alignment * alignment;
    uint8_t* const address =
        static_cast<uint8_t*>(start) + (aligned - reinterpret_cast<uintptr_t>(start));
    std::memcpy(address - header_size, &page_aligned_memory_marker,
                sizeof(page_aligned_memory_marker));
    std::memcpy(address - start_offset, &start, sizeof(start));
    return address;
}

void freePageAlignedMemory(void* address)
{
    if (address == nullptr)
    {
        return;
    }
    uint8_t* const block = static_cast<uint8_t*>(address);
    uint32_t marker = 0;
    std::memcpy(&marker, block - header_size, sizeof(marker));
    if (marker != page_aligned_memory_marker)
    {
        return;
    }
    void* start = nullptr;
    std::memcpy(&start, block - start_offset, sizeof(start));
    std::free(start);
}

} // namespace utils5ext
