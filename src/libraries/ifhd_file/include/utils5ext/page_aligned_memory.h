// Sector-aligned memory blocks for the container's buffers. Each block keeps,
// in the 16 bytes before the address handed out, a marker and the start of
// its allocation, so that only such blocks are ever freed.
#ifndef UTILS5EXT_PAGE_ALIGNED_MEMORY_H
#define UTILS5EXT_PAGE_ALIGNED_MEMORY_H

#include <cstddef>
#include <cstdint>

namespace utils5ext
{

/// The marker in front of every block: the bytes "ABCD" on a little-endian
/// host.
constexpr uint32_t page_aligned_memory_marker = 0x44434241;

/// @p size bytes at an address that is a multiple of @p alignment (0 means
/// 512). Throws std::bad_alloc when the memory cannot be had.
void* allocPageAlignedMemory(size_t size, size_t alignment);

/// Frees a block of allocPageAlignedMemory; does nothing for null and leaves
/// an address without the marker in front of it alone.
void freePageAlignedMemory(void* address);

} // namespace utils5ext

#endif // UTILS5EXT_PAGE_ALIGNED_MEMORY_H
