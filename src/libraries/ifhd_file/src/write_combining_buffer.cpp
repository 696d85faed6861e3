#include <utils5ext/write_combining_buffer.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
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

    std::unique_ptr<uint8_t[]> bytes;
    /// What the thread writes: bytes and used from start; on failure the
    /// file is cut back to the larger of start and kept_end.
    size_t used = 0;
    int64_t start = 0;
    int64_t kept_end = 0;
    /// The owner's view: a failure was reported, the bytes wait for a try.
    bool failed = false;

    std::mutex lock;
    std::condition_variable changed;
    /// Under the lock: the thread writes; the thread is to end; the
    /// write's failure.
    bool busy = false;
    bool stopping = false;
    std::exception_ptr failure;
    std::thread thread;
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

WriteCombiningBuffer::~WriteCombiningBuffer()
{
    if (_flight && _flight->thread.joinable())
    {
        {
            std::lock_guard<std::mutex> guard(_flight->lock);
            _flight->stopping = true;
        }
        _flight->changed.notify_all();
        _flight->thread.join();
    }
}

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
        std::exception_ptr failure;
        {
            std::unique_lock<std::mutex> guard(flight.lock);
            flight.changed.wait(guard, [&flight] { return !flight.busy; });
            failure = flight.failure;
            flight.failure = nullptr;
        }
        if (failure)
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
    if (!flight.thread.joinable())
    {
        try
        {
            flight.thread = std::thread(
                [this, &flight]
                {
                    std::unique_lock<std::mutex> guard(flight.lock);
                    for (;;)
                    {
                        flight.changed.wait(guard, [&flight] { return flight.busy || flight.stopping; });
                        if (!flight.busy)
                        {
                            return;
                        }
                        struct iovec piece;
                        piece.iov_base = flight.bytes.get();
                        piece.iov_len = flight.used;
                        const int64_t start = flight.start;
                        const int64_t keptEnd = flight.kept_end;
                        guard.unlock();
                        std::exception_ptr failure;
                        try
                        {
                            writeOrCutBack(_file, &piece, 1, start, keptEnd);
                        }
                        catch (...)
                        {
                            failure = std::current_exception();
                        }
                        guard.lock();
                        flight.failure = failure;
                        flight.busy = false;
                        flight.changed.notify_all();
                    }
                });
        }
        catch (...)
        {
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> guard(flight.lock);
        _bytes.swap(flight.bytes);
        flight.used = _used;
        flight.start = _start;
        flight.kept_end = _kept_end;
        flight.busy = true;
    }
    flight.changed.notify_all();
    _flight_used = _used;
    _start += static_cast<int64_t>(_used);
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
