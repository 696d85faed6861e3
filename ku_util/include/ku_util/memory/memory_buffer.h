// Heap buffer that either owns zero-filled bytes it allocated itself or refers
// to foreign memory it never frees. Copies always own their bytes.
//
// allocate() does not throw on exhaustion: it leaves an empty owning buffer
// and returns false.
#ifndef KU_UTIL_MEMORY_MEMORY_BUFFER_H
#define KU_UTIL_MEMORY_MEMORY_BUFFER_H

#include <cstddef>
#include <memory>

namespace ku_util
{
namespace memory
{

class MemoryBuffer
{
public:
    MemoryBuffer();
    /// Empty when the allocation fails.
    explicit MemoryBuffer(size_t size);
    /// Refers to the memory without owning it.
    MemoryBuffer(void* data, size_t size);
    MemoryBuffer(const MemoryBuffer& other);
    MemoryBuffer& operator=(const MemoryBuffer& other);
    ~MemoryBuffer();

    /// Drops the current bytes (freeing them only when owned) and allocates
    /// size zero-filled bytes; size 0 leaves the buffer empty.
    bool allocate(size_t size);
    /// allocate(0).
    bool reset();

    size_t getSize() const;
    void* getPtr() const;

    /// reset(), then refers to data without owning it.
    void attach(void* data, size_t size);
    void swap(MemoryBuffer& other);

private:
    class Implementation;
    std::unique_ptr<Implementation> _impl;
};

/// Same data pointer: equal when the sizes match. Otherwise the bytes are
/// compared, and empty buffers or buffers of different sizes differ.
bool operator==(const MemoryBuffer& lhs, const MemoryBuffer& rhs);
bool operator!=(const MemoryBuffer& lhs, const MemoryBuffer& rhs);

} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_MEMORY_BUFFER_H
