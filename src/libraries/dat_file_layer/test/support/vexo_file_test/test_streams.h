// Byte streams for the file layer's tests: an output stream that collects
// the bytes, and an input stream that, like a component-model stream,
// cannot tell its size or look ahead.
#ifndef VEXO_FILE_TEST_TEST_STREAMS_H
#define VEXO_FILE_TEST_TEST_STREAMS_H

#include <vexo_file/streams.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vexo_file_test
{

class ByteOutputStream : public vexo_file::OutputStream
{
public:
    std::vector<uint8_t> bytes;

    void write(const void* data, size_t size) override
    {
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }
};

/// Throws std::runtime_error "stream ended" when a read runs past its bytes;
/// records the largest read it was asked for.
class UnsizedInputStream : public vexo_file::InputStream
{
public:
    explicit UnsizedInputStream(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}

    void read(void* data, size_t size) override
    {
        largest_read = size > largest_read ? size : largest_read;
        if (size > _bytes.size() - _pos)
        {
            _pos = _bytes.size();
            throw std::runtime_error("stream ended");
        }
        if (size != 0)
        {
            std::memcpy(data, _bytes.data() + _pos, size);
        }
        _pos += size;
    }

    size_t getPosition() const
    {
        return _pos;
    }

    size_t largest_read = 0;

private:
    std::vector<uint8_t> _bytes;
    size_t _pos = 0;
};

} // namespace vexo_file_test

#endif // VEXO_FILE_TEST_TEST_STREAMS_H
