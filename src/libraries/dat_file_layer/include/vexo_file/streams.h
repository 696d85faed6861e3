// The byte streams that serializers write to and read from, and their
// operators: numbers as their bytes in host order, strings as a 32-bit
// count L = length + 1 followed by the text and a zero byte.
#ifndef VEXO_FILE_STREAMS_H
#define VEXO_FILE_STREAMS_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace vexo_file
{

class WriteSample;

class OutputStream
{
public:
    virtual ~OutputStream() = default;

    /// Sample buffers below this size are written with write: a reference
    /// costs more than their copy.
    static constexpr size_t min_sample_buffer_reference = 1024;

    virtual void write(const void* data, size_t size) = 0;
    /// Writes @p size bytes at @p data of @p sample's buffer, which the
    /// caller holds open for reading (WriteSample::beginBufferRead). True
    /// when the stream took them by reference instead of copying: the stream
    /// then ends that read access itself (endBufferRead) once it no longer
    /// reads them, and the caller neither ends nor reopens it. False when
    /// they were written as by write (the default, and whenever it throws):
    /// the caller ends the read access.
    virtual bool writeSampleBuffer(const WriteSample& sample, const void* data, size_t size);
};

class InputStream
{
public:
    /// What getBytesLeft answers for a stream that cannot tell.
    static constexpr uint64_t unknown_size = std::numeric_limits<uint64_t>::max();

    virtual ~InputStream() = default;

    /// Reads exactly @p size bytes or throws.
    virtual void read(void* data, size_t size) = 0;
    /// The bytes that reads can still take, or unknown_size. Readers of
    /// sizes check them against this before they allocate.
    virtual uint64_t getBytesLeft() const;
    /// Copies the next @p size bytes without taking them. False when the
    /// stream cannot look ahead; it throws like read when they are missing.
    virtual bool peek(void* data, size_t size) const;
};

/// Reads from a memory range that the caller keeps alive.
class BufferInputStream : public InputStream
{
public:
    BufferInputStream(const void* data, size_t size);

    /// std::runtime_error "not enough data", without advancing, when fewer
    /// than @p size bytes remain.
    void read(void* data, size_t size) override;
    uint64_t getBytesLeft() const override;
    bool peek(void* data, size_t size) const override;

private:
    const unsigned char* _data;
    size_t _size;
    size_t _pos = 0;
};

template <typename T>
using IsStreamNumber = std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>>;

template <typename T, typename = std::enable_if_t<IsStreamNumber<T>::value>>
OutputStream& operator<<(OutputStream& stream, T value)
{
    stream.write(&value, sizeof(value));
    return stream;
}

/// std::length_error "string too long" when the count does not fit 32 bits.
OutputStream& operator<<(OutputStream& stream, const std::string& text);

template <typename T, typename = std::enable_if_t<IsStreamNumber<T>::value>>
InputStream& operator>>(InputStream& stream, T& value)
{
    stream.read(&value, sizeof(value));
    return stream;
}

/// The count is checked against the bytes left before the text is
/// allocated: std::runtime_error "not enough data", the stream not advanced
/// when it can look ahead. A count of 0 stands for 2^32 bytes. Streams of
/// unknown size are read in pieces, so memory grows only with the bytes
/// that actually arrive. @p text is unchanged on failure.
InputStream& operator>>(InputStream& stream, std::string& text);

} // namespace vexo_file

#endif // VEXO_FILE_STREAMS_H
