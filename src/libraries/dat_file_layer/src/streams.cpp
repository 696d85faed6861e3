/*
 * Supplies the default behaviour of the byte streams, a reader over a memory block, and the text
 * format used on both. Text is stored as a 32-bit count that includes a closing zero byte, then
 * the characters and that byte. The text reader compares the count with the bytes left before it
 * allocates, and grows the string in steps when the stream cannot tell its size.
 */
#include <vexo_file/streams.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vexo_file
{

namespace
{

// Text bytes read per step from a stream of unknown size.
constexpr size_t unknown_size_piece = 64 * 1024;

[[noreturn]] void throwNotEnoughData()
{
    throw std::runtime_error("not enough data");
}

} // namespace

bool OutputStream::writeSampleBuffer(const WriteSample&, const void* data, size_t size)
{
    // The sample is ignored here; the bytes are written at once and the result is false in every
    // case.
    write(data, size);
    return false;
}

uint64_t InputStream::getBytesLeft() const
{
    return unknown_size;
}

bool InputStream::peek(void*, size_t) const
{
    // False means that nothing was looked at, so callers must check sizes after reading instead.
    return false;
}

BufferInputStream::BufferInputStream(const void* data, size_t size)
    : _data(static_cast<const unsigned char*>(data)), _size(data ? size : 0)
{
}

void BufferInputStream::read(void* data, size_t size)
{
    // Throws when too few bytes are left, before the position moves: a failed read consumes
    // nothing, and the position cannot pass the size.
    peek(data, size);
    _pos += size;
}

uint64_t BufferInputStream::getBytesLeft() const
{
    return _size - _pos;
}

bool BufferInputStream::peek(void* data, size_t size) const
{
    if (size > _size - _pos)
    {
        throwNotEnoughData();
    }
    // The data pointer may be null when there is nothing to copy, and memcpy must not be given
    // null even for zero bytes.
    if (size != 0)
    {
        std::memcpy(data, _data + _pos, size);
    }
    return true;
}

OutputStream& operator<<(OutputStream& stream, const std::string& text)
{
    // The largest value is refused too, because the zero byte adds one to the count.
    if (text.size() >= std::numeric_limits<uint32_t>::max())
    {
        throw std::length_error("string too long");
    }
    // "abc" is stored as the count 4 followed by four bytes.
    stream << static_cast<uint32_t>(text.size() + 1);
    // The zero byte after the characters belongs to the string object.
    stream.write(text.c_str(), text.size() + 1);
    return stream;
}

InputStream& operator>>(InputStream& stream, std::string& text)
{
    const uint64_t bytes_left = stream.getBytesLeft();
    uint32_t count = 0;
    // Where peek works, an excessive count is refused while it is still in the stream; otherwise
    // the same test follows the read.
    const bool checked_first = stream.peek(&count, sizeof(count));
    // A count of 0 wraps to 2^32 - 1 characters, plus the zero byte.
    auto needed = [&count]() { return uint64_t{static_cast<uint32_t>(count - 1)} + 1; };
    if (checked_first && bytes_left != InputStream::unknown_size &&
        needed() > bytes_left - sizeof(count))
    {
        throwNotEnoughData();
    }
    stream >> count;
    const uint64_t characters = needed() - 1;
    if (!checked_first && bytes_left != InputStream::unknown_size &&
        needed() > bytes_left - sizeof(count))
    {
        throwNotEnoughData();
    }

    // Filled apart from the caller's string, which stays unchanged if a read throws.
    std::string read_text;
    if (bytes_left != InputStream::unknown_size)
    {
        read_text.resize(characters);
        stream.read(read_text.data(), read_text.size());
    }
    else
    {
        // Memory grows only as bytes arrive, so a huge count in a short stream does not allocate
        // gigabytes up front. For 100000 characters the steps are 65536 and 34464.
        while (read_text.size() < characters)
        {
            const size_t done = read_text.size();
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(characters - done, unknown_size_piece));
            read_text.resize(done + piece);
            stream.read(&read_text[done], piece);
        }
    }
    char terminator = 0;
    // Consumed so that the stream stands behind the whole string.
    stream >> terminator;
    text.swap(read_text);
    return stream;
}

} // namespace vexo_file
