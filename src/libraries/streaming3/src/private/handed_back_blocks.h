// Heap blocks of the objects that one thread makes and another releases: a
// writer makes samples and buffers, a trigger thread releases them. Freed
// there, each block would take the lock of the maker's heap arena against the
// maker's own allocations. A block released on another thread than the one
// that made it waits in a list instead; a thread that allocates a block
// takes one it keeps of that size, and when it keeps none the list: of its
// blocks it keeps up to 1 MiB of those of at most 1 KiB for its next
// allocations of that size (rounded up to operator new's alignment) and
// frees the others. The next kept block of a size is fetched for writing
// while the one taken is used. A thread's kept blocks are freed when it
// ends. Blocks made before the process first released one elsewhere are
// not kept: until then an allocation is operator new's alone.
//
//     void* pBlock = allocate_handed_back_block(szSize);  // null: no memory
//     ...
//     release_handed_back_block(pBlock);                  // any thread
//
// Under AddressSanitizer every block is freed at once, so that a late use is
// caught where it happens.
#ifndef VEXOSTREAMING3_HANDED_BACK_BLOCKS_H
#define VEXOSTREAMING3_HANDED_BACK_BLOCKS_H

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

/// A block of @p szSize bytes, aligned for any object and to @p szAlign (a
/// power of two), from the non-throwing operator new; null when there is no
/// memory.
void* allocate_handed_back_block(std::size_t szSize, std::size_t szAlign = alignof(std::max_align_t)) noexcept;

/// Releases a block of allocate_handed_back_block; null is ignored.
void release_handed_back_block(void* pBlock) noexcept;

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_HANDED_BACK_BLOCKS_H
