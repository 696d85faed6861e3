// Locks of a sample's buffer that are released on every way out.
#ifndef VEXO_FILE_SAMPLE_BUFFER_GUARDS_H
#define VEXO_FILE_SAMPLE_BUFFER_GUARDS_H

#include <vexo_file/read_sample.h>
#include <vexo_file/write_sample.h>

#include <cstddef>
#include <utility>

namespace vexo_file
{
namespace detail
{

// Holds a sample's buffer open for reading from construction to destruction. If beginBufferRead
// throws, the guard was never built and endBufferRead is not called.
class BufferReadGuard
{
public:
    explicit BufferReadGuard(const WriteSample& sample)
        : _sample(sample), _buffer(sample.beginBufferRead())
    {
    }
    ~BufferReadGuard() { _sample.endBufferRead(); }
    // Not copyable: a copy would call endBufferRead a second time for one begin.
    BufferReadGuard(const BufferReadGuard&) = delete;
    BufferReadGuard& operator=(const BufferReadGuard&) = delete;

    const void* data() const { return _buffer.first; }
    size_t size() const { return _buffer.second; }

private:
    // Held by reference, so the sample must outlive the guard.
    const WriteSample& _sample;
    std::pair<const void*, size_t> _buffer;
};

// The writing counterpart: asks the sample for a buffer of the given size and ends the write on
// scope exit, also when filling it throws.
class BufferWriteGuard
{
public:
    BufferWriteGuard(ReadSample& sample, size_t size)
        : _sample(sample), _data(sample.beginBufferWrite(size))
    {
    }
    ~BufferWriteGuard() { _sample.endBufferWrite(); }
    BufferWriteGuard(const BufferWriteGuard&) = delete;
    BufferWriteGuard& operator=(const BufferWriteGuard&) = delete;

    void* data() const { return _data; }

private:
    ReadSample& _sample;
    void* _data;
};

} // namespace detail
} // namespace vexo_file

#endif // VEXO_FILE_SAMPLE_BUFFER_GUARDS_H
