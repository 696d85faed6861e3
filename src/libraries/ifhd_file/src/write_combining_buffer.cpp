#include <utils5ext/write_combining_buffer.h>

#include <utils5ext/write_behind.h>

#include <algorithm>
#include <cstring>
#include <exception>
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

/// The background write: a second buffer and the thread that writes it.
struct WriteCombiningBuffer::Flight
{
    explicit Flight(size_t capacity) : bytes(new uint8_t[capacity]) {}

    /// Written from start: used bytes, until settled.
    std::unique_ptr<uint8_t[]> bytes;
    size_t used = 0;
    int64_t start = 0;
    /// Its failure was reported: the bytes wait for a try in place.
    bool failed = false;
    /// Last, so that a write under way ends before the bytes go.
    WriteBehind behind;
};

namespace
{

/// Writes @p bytes at @p start; on failure cuts the file back to the
/// larger of @p start and @p keptEnd, so it ends with the last whole item,
/// and passes the failure on.
void writeOrCutBack(File& file, const struct iovec* pieces, size_t count, int64_t start,
                    int64_t keptEnd)
{
    try
    {
        file.writeAllAt(pieces, count, start);
    }
    catch (...)
    {
        try
        {
            file.truncate(std::max(start, keptEnd));
        }
        catch (...)
        {
        }
        throw;
    }
}

} // namespace

WriteCombiningBuffer::WriteCombiningBuffer(File& file, size_t capacity, bool background)
    : _file(file), _bytes(new uint8_t[capacity == 0 ? 1 : capacity]), _capacity(capacity),
      _used(0), _start(0), _kept_end(0), _writeback(file),
      _flight(background && capacity > 0 ? new Flight(capacity) : nullptr)
{
}

WriteCombiningBuffer::~WriteCombiningBuffer() = default;

void WriteCombiningBuffer::write(const struct iovec* pieces, size_t count, int64_t position)
{
    if (count > 0 && pieces == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    size_t length = 0;
    for (size_t index = 0; index < count; ++index)
    {
        if (pieces[index].iov_base == nullptr && pieces[index].iov_len > 0)
        {
            throw std::invalid_argument("invalid buffer pointer");
        }
        length += pieces[index].iov_len;
    }
    if (!isEmpty() && position != getPendingEnd())
    {
        flush();
    }
    if (isEmpty())
    {
        _start = position;
    }
    if (length > _capacity - _used && _used > 0 && length <= _capacity && _flight)
    {
        // The full buffer goes in the background; the item starts the next.
        settle();
        if (!handOver())
        {
            writeOut(nullptr, 0);
        }
    }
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
    settle();
    writeOut(pieces, count);
}

void WriteCombiningBuffer::flush()
{
    settle();
    if (_used > 0)
    {
        writeOut(nullptr, 0);
    }
}

void WriteCombiningBuffer::settle()
{
    if (_flight_used == 0)
    {
        return;
    }
    Flight& flight = *_flight;
    if (!flight.failed)
    {
        if (std::exception_ptr failure = flight.behind.wait())
        {
            flight.failed = true;
            std::rethrow_exception(failure);
        }
    }
    else
    {
        // Reported before: tried again in place, as a write here would be.
        struct iovec piece;
        piece.iov_base = flight.bytes.get();
        piece.iov_len = flight.used;
        writeOrCutBack(_file, &piece, 1, flight.start, _kept_end);
        flight.failed = false;
    }
    _flight_used = 0;
    _writeback.written(flight.start + static_cast<int64_t>(flight.used));
}

bool WriteCombiningBuffer::handOver()
{
    Flight& flight = *_flight;
    File& file = _file;
    // The buffer's bytes stay where they are; the buffers change places.
    uint8_t* bytes = _bytes.get();
    const size_t used = _used;
    const int64_t start = _start;
    const int64_t keptEnd = _kept_end;
    bool started = false;
    try
    {
        started = flight.behind.start(
            [&file, bytes, used, start, keptEnd]
            {
                struct iovec piece;
                piece.iov_base = bytes;
                piece.iov_len = used;
                writeOrCutBack(file, &piece, 1, start, keptEnd);
            });
    }
    catch (...)
    {
    }
    if (!started)
    {
        return false;
    }
    _bytes.swap(flight.bytes);
    flight.used = used;
    flight.start = start;
    _flight_used = used;
    _start += static_cast<int64_t>(used);
    _used = 0;
    return true;
}

void WriteCombiningBuffer::writeOut(const struct iovec* pieces, size_t count)
{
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
    // Whatever landed of this write goes again, so the file ends with the
    // last whole item; the caller gets the write's own failure.
    writeOrCutBack(_file, all, count + 1, _start, _kept_end);
    _start += static_cast<int64_t>(length);
    _used = 0;
    _writeback.written(_start);
}

} // namespace utils5ext
