// Counts the bytes that operator new hands out on the calling thread. The
// program that links counted_allocated_bytes.cpp replaces operator new.
#ifndef VEXO_DDL_TEST_COUNTED_ALLOCATED_BYTES_H
#define VEXO_DDL_TEST_COUNTED_ALLOCATED_BYTES_H

#include <cstddef>

namespace vexo_ddl_test
{

/// While it lives, sums the sizes of this thread's allocations; freed
/// memory is not taken off.
class cCountAllocatedBytes
{
public:
    cCountAllocatedBytes();
    ~cCountAllocatedBytes();
    cCountAllocatedBytes(const cCountAllocatedBytes&) = delete;
    cCountAllocatedBytes& operator=(const cCountAllocatedBytes&) = delete;

    std::size_t Bytes() const;
};

} // namespace vexo_ddl_test

#endif // VEXO_DDL_TEST_COUNTED_ALLOCATED_BYTES_H
