// Gathers consecutive writes to a File into few large ones. Each write is a
// whole item (a chunk) given as pieces at a file position; the pending items
// reach the file together, with one writeAllAt, when the next item does not
// fit or on flush. An item larger than the free room goes out in the same
// writeAllAt right behind the pending bytes, without being copied.
//
// A failed write cuts the file back to where the pending bytes begin (the end
// of the last item that a successful write put there, or the end of data the
// owner keeps behind them) and keeps them for the next try; the item that could neither be kept nor written is refused.
//
// What has been written is handed to a WritebackStarter, so the system
// begins putting it on the disk while later items come.
//
// Not a lock: one thread at a time, like the File it writes to.
#ifndef UTILS5EXT_WRITE_COMBINING_BUFFER_H
#define UTILS5EXT_WRITE_COMBINING_BUFFER_H

#include <utils5ext/file.h>
#include <utils5ext/writeback_starter.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sys/uio.h>

namespace utils5ext
{

class WriteCombiningBuffer
{
public:
    static constexpr size_t default_capacity = size_t(1) << 20;

    /// Writes to @p file, which must outlive the buffer. Nothing is pending;
    /// the first item may come at any position.
    explicit WriteCombiningBuffer(File& file, size_t capacity = default_capacity);
    /// Drops what is pending without writing it: a destructor cannot report
    /// a failure, so owners flush first.
    ~WriteCombiningBuffer();

    WriteCombiningBuffer(const WriteCombiningBuffer&) = delete;
    WriteCombiningBuffer& operator=(const WriteCombiningBuffer&) = delete;

    /// Takes the @p count pieces of one item for @p position. When bytes are
    /// pending and the item does not follow them, they are written first. An
    /// item that fits is copied; otherwise the pending bytes and the item go
    /// out in one writeAllAt. On failure (WriteError, or the flush's failure)
    /// nothing of the item is kept, the file ends where the pending bytes
    /// begin and they stay pending. A null piece with a length above 0:
    /// std::invalid_argument "invalid buffer pointer".
    void write(const struct iovec* pieces, size_t count, int64_t position);

    /**
     * The write of an item of @p head, @p data and @p fill bytes of
     * @p fillByte, done here when it is simply copied: nothing is pending or
     * it follows the pending bytes, and it fits. Otherwise false, and nothing
     * was done: write takes it then.
     */
    bool tryAppend(const void* head, size_t headSize, const void* data, size_t size, size_t fill,
                   uint8_t fillByte, int64_t position)
    {
        if ((size > 0 && data == nullptr) || (headSize > 0 && head == nullptr))
        {
            return false;
        }
        uint8_t* target = tryReserve(headSize + size + fill, position);
        if (target == nullptr)
        {
            return false;
        }
        if (headSize > 0)
        {
            std::memcpy(target, head, headSize);
        }
        if (size > 0)
        {
            std::memcpy(target + headSize, data, size);
        }
        if (fill > 0)
        {
            std::memset(target + headSize + size, fillByte, fill);
        }
        return true;
    }

    /**
     * The room for an item of @p length bytes at @p position, taken, for the
     * caller to fill at once: tryAppend's case, for an item the caller lays
     * out in place. Null, with nothing taken, where write must take it.
     */
    uint8_t* tryReserve(size_t length, int64_t position)
    {
        if ((_used > 0 && position != getPendingEnd()) || length > _capacity - _used)
        {
            return nullptr;
        }
        if (_used == 0)
        {
            _start = position;
        }
        uint8_t* target = _bytes.get() + _used;
        _used += length;
        return target;
    }

    /// Writes the pending bytes with one writeAllAt; nothing to do without
    /// any. Failure: as for write, with everything still pending.
    void flush();

    bool isEmpty() const { return _used == 0; }
    /// Where the pending bytes begin (after a flush: where the next
    /// consecutive item goes).
    int64_t getPendingStart() const { return _start; }
    uint64_t getPendingSize() const { return _used; }
    /// Where the next consecutive item goes.
    int64_t getPendingEnd() const { return _start + static_cast<int64_t>(_used); }
    /// A failed write cuts the file back to where the pending bytes begin,
    /// but not below @p end: data its owner keeps behind them (a ring that
    /// overwrites its oldest items). 0 by default.
    void setKeptEnd(int64_t end) { _kept_end = end; }
    size_t getCapacity() const { return _capacity; }

private:
    /// The pending bytes, then @p count pieces, in one writeAllAt.
    void writeOut(const struct iovec* pieces, size_t count);

    File& _file;
    std::unique_ptr<uint8_t[]> _bytes;
    size_t _capacity;
    size_t _used;
    int64_t _start;
    int64_t _kept_end;
    WritebackStarter _writeback;
};

} // namespace utils5ext

#endif // UTILS5EXT_WRITE_COMBINING_BUFFER_H
