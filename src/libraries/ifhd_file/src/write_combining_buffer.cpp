/*
 * Gathers items that follow one another in the file and writes them with one vectored call. An
 * item that fits is copied behind the pending bytes; one that starts elsewhere flushes them first,
 * and one that doesn't fit goes out together with them. _start is the file position of the first
 * pending byte and _used their number; both change only after a successful write, so a failed one
 * can be repeated by flush.
 */
#include <utils5ext/write_combining_buffer.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace utils5ext
{

namespace
{

/// Items of up to this many pieces are written without allocating (a
/// chunk's header, 16 pieces of data and its fill).
constexpr size_t pieces_on_stack = 18;

} // namespace

WriteCombiningBuffer::WriteCombiningBuffer(File& file, size_t capacity)
    : _file(file), _bytes(new uint8_t[capacity == 0 ? 1 : capacity]), _capacity(capacity),
      _used(0), _start(0), _kept_end(0), _writeback(file)
{
}

WriteCombiningBuffer::~WriteCombiningBuffer() = default;

void WriteCombiningBuffer::write(const struct iovec* pieces, size_t count, int64_t position)
{
    if (count > 0 && pieces == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    // All pieces are checked before anything is flushed or copied, so a bad one leaves the buffer
    // as it was.
    size_t length = 0;
    for (size_t index = 0; index < count; ++index)
    {
        if (pieces[index].iov_base == nullptr && pieces[index].iov_len > 0)
        {
            throw std::invalid_argument("invalid buffer pointer");
        }
        length += pieces[index].iov_len;
    }
    if (_used > 0 && position != getPendingEnd())
    {
        flush();
    }
    if (_used == 0)
    {
        _start = position;
    }
    // With a capacity of 64 and 30 bytes pending, an item of 34 is copied and stays pending, while
    // one of 35 sends all 65 bytes out.
    if (length <= _capacity - _used)
    {
        uint8_t* target = _bytes.get() + _used;
        for (size_t index = 0; index < count; ++index)
        {
            if (pieces[index].iov_len > 0)
            {
                std::memcpy(target, pieces[index].iov_base, pieces[index].iov_len);
                target += pieces[index].iov_len;
            }
        }
        _used += length;
        return;
    }
    writeOut(pieces, count);
}

void WriteCombiningBuffer::flush()
{
    if (_used > 0)
    {
        writeOut(nullptr, 0);
    }
}

void WriteCombiningBuffer::writeOut(const struct iovec* pieces, size_t count)
{
    // One entry more than the pieces, for the pending bytes in front.
    struct iovec on_stack[pieces_on_stack + 1];
    std::vector<struct iovec> allocated;
    struct iovec* all = on_stack;
    if (count > pieces_on_stack)
    {
        allocated.resize(count + 1);
        all = allocated.data();
    }
    all[0].iov_base = _bytes.get();
    all[0].iov_len = _used;
    uint64_t length = _used;
    for (size_t index = 0; index < count; ++index)
    {
        all[index + 1] = pieces[index];
        length += pieces[index].iov_len;
    }
    try
    {
        _file.writeAllAt(all, count + 1, _start);
    }
    catch (...)
    {
        // Whatever landed of this write goes again, so the file ends with
        // the last whole item; the caller gets the write's own failure.
        try
        {
            _file.truncate(std::max(_start, _kept_end));
        }
        catch (...)
        {
        }
        throw;
    }
    _start += static_cast<int64_t>(length);
    _used = 0;
    _writeback.written(_start);
}

} // namespace utils5ext
