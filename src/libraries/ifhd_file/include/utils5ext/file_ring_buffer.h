// A ring buffer of items inside a file: items are appended one after the
// other from a start position; once wrapping has started, an item that would
// pass the end of the ring is written at the position of the oldest item kept
// instead, and every item it overwrites is removed from the front and
// reported. startAppending ends the ring: later items are appended at the end
// of the file and no longer recorded.
//
// The ring does not own the file object and has no lock: one thread uses it.
#ifndef UTILS5EXT_FILE_RING_BUFFER_H
#define UTILS5EXT_FILE_RING_BUFFER_H

#include <utils5ext/file.h>
#include <utils5ext/write_combining_buffer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <stdexcept>
#include <vector>

#include <sys/uio.h>

namespace utils5ext
{

template <typename T, uint8_t alignment>
class FileRingBuffer
{
    static_assert(alignment > 0, "the alignment is at least one byte");

public:
    /// An item as recorded: where it was written and how many bytes without
    /// fill. The size is 32 bits wide so that an item stays small; items
    /// longer than that are refused.
    struct Item
    {
        /// -1 for an empty item.
        int64_t position = -1;
        int32_t size = 0;
        T info{};
    };

    /// One part of an item's bytes.
    struct ItemPiece
    {
        const void* data;
        size_t length;
    };

    /// Told about every item removed from the front, oldest first, with the
    /// item that follows it (an empty item when none does).
    class DropCallback
    {
    public:
        virtual ~DropCallback() = default;
        virtual void onDrop(const Item& item, const Item& next) = 0;

    protected:
        DropCallback() = default;
        DropCallback(const DropCallback&) = default;
        DropCallback& operator=(const DropCallback&) = default;
    };

    using const_iterator = typename std::deque<Item>::const_iterator;

    /// Moves the file to @p start; an unaligned start is padded with zeros
    /// up to the next multiple of the alignment. @p maximumSize 0 lets the
    /// ring grow until startWrappingAround. @p combiner, when not null,
    /// writes the items to the same file and must outlive the ring.
    FileRingBuffer(File& file, int64_t start, int64_t maximumSize, DropCallback* dropCallback,
                   WriteCombiningBuffer* combiner = nullptr)
        : _file(file), _write_position(start), _current_size(0), _maximum_size(maximumSize),
          _ring_mode(true), _drop_callback(dropCallback), _combiner(combiner), _fill{}
    {
        _file.setFilePos(start, File::FP_Begin);
        const int64_t fill = fillFor(start);
        if (fill > 0)
        {
            struct iovec piece = {_fill, static_cast<size_t>(fill)};
            _file.writeAllAt(&piece, 1, start);
            _write_position += fill;
            _file.setFilePos(_write_position, File::FP_Begin);
        }
    }

    FileRingBuffer(const FileRingBuffer&) = delete;
    FileRingBuffer& operator=(const FileRingBuffer&) = delete;

    /// Writes the pieces in order, then zero fill up to the alignment, in one
    /// vectored write; @p position, when not null, receives where.
    ///
    /// A write that fails records no item. A wrap made for it stands (its
    /// cut and drops are done and reported); items the failed write may have
    /// overwritten are removed and reported; bytes it put behind the old end
    /// of the data are cut off again, kept items behind the write position
    /// stay. When the item that ended the earlier pass went too, nothing kept
    /// lies behind the write position and the file ends there. The write
    /// position stays where the item was to go, so that the next item goes
    /// there; the failure is rethrown.
    ///
    /// With a combiner the items it overwrites are removed and reported
    /// before it is handed over. A failed buffer write keeps the items
    /// before it pending and the ring as it was (the file is cut back to
    /// their start, never below the data behind them); only the item it
    /// refused is not recorded. The item that ends the earlier pass and
    /// leaves some of it behind is written on its own, after the pending
    /// ones, as without a combiner.
    void appendItem(const ItemPiece* pieces, size_t count, const T& info, int64_t* position)
    {
        if (count > 0 && pieces == nullptr)
        {
            throw std::invalid_argument("invalid item pieces");
        }
        uint64_t size = 0;
        for (size_t index = 0; index < count; ++index)
        {
            size += pieces[index].length;
        }
        if (size > uint64_t(std::numeric_limits<int32_t>::max()))
        {
            throw std::invalid_argument("item too large");
        }
        const int64_t length = static_cast<int64_t>(size);
        // Only from the end of the newest item: after a failed append the
        // write position may already be back at the start of the ring.
        if (_maximum_size != 0 && !_items.empty() && _write_position + length > _maximum_size &&
            _items.back().position < _write_position)
        {
            wrap();
        }

        const int64_t at = _write_position;
        const int64_t end = at + length + fillFor(length);
        const bool cuts_earlier_pass = _ring_mode && _wrap_item.position >= 0 &&
                                       _wrap_item.position < end && _current_size > end;
        if (_combiner != nullptr)
        {
            if (!cuts_earlier_pass)
            {
                appendCombined(pieces, count, info, length, at, end, position);
                return;
            }
            _combiner->flush();
        }
        const int64_t old_size = _current_size;
        const int64_t old_end = std::max(_current_size, _write_position);
        if (position != nullptr)
        {
            *position = at;
        }
        if (_ring_mode)
        {
            // Recorded before the write, so that nothing can fail between a
            // write that succeeded and its record.
            Item item;
            item.position = at;
            item.size = static_cast<int32_t>(length);
            item.info = info;
            _items.push_back(item);
        }
        try
        {
            write(pieces, count, length, at);
            _write_position = end;
            _current_size = std::max(_current_size, end);
            if (!_ring_mode)
            {
                return;
            }
            // The new item has overwritten these.
            while (_items.size() > 1 && _items.front().position >= at &&
                   _items.front().position < end)
            {
                removeOldest();
            }
            if (_wrap_item.position >= 0 && _wrap_item.position < end)
            {
                // The earlier pass is gone: this item now ends the ring, and
                // what is left of the pass behind it is cut off.
                _wrap_item = _items.back();
                if (old_size > end)
                {
                    _file.truncate(end);
                }
                _current_size = end;
            }
        }
        catch (...)
        {
            if (_ring_mode)
            {
                _items.pop_back();
            }
            recover(at, end, old_size, old_end);
            throw;
        }
    }

    /// From now on items wrap instead of growing the file past its current
    /// size.
    void startWrappingAround()
    {
        if (!_ring_mode)
        {
            throw std::runtime_error("history already started wrapping around");
        }
        _maximum_size = _current_size;
    }

    /// Ends the ring: later items go to the end of the file and are not
    /// recorded. @p wrapItem receives the item that ends the ring (the newest
    /// one when the ring never wrapped), @p lastItem the newest item; either
    /// is empty when there is none.
    void startAppending(Item* wrapItem, Item* lastItem)
    {
        if (!_ring_mode)
        {
            throw std::runtime_error("already appending");
        }
        if (_combiner != nullptr)
        {
            // The end of the file is where the pending items end.
            _combiner->flush();
        }
        _maximum_size = 0;
        // Never before the ring's start, in a file that does not reach it.
        _write_position = std::max(_file.setFilePos(0, File::FP_End), _write_position);
        _file.setFilePos(_write_position, File::FP_Begin);
        _ring_mode = false;
        if (_wrap_item.position < 0 && !_items.empty())
        {
            _wrap_item = _items.back();
        }
        if (wrapItem != nullptr)
        {
            *wrapItem = _wrap_item;
        }
        if (lastItem != nullptr)
        {
            *lastItem = _items.empty() ? Item() : _items.back();
        }
    }

    /// The items kept, oldest first.
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    /// End of the data written; 0 before the first item.
    int64_t getCurrentSize() const { return _current_size; }
    /// Where the next item goes, unless it wraps.
    int64_t getWritePosition() const { return _write_position; }

private:
    static int64_t fillFor(int64_t length)
    {
        const int64_t rest = length % int64_t(alignment);
        return rest == 0 ? 0 : int64_t(alignment) - rest;
    }

    /// The end of the ring is reached: cut the file behind the newest item,
    /// drop what is left of the earlier pass and go back to the oldest item
    /// kept.
    void wrap()
    {
        if (_combiner != nullptr)
        {
            _combiner->flush();
        }
        _file.truncate(_write_position);
        _current_size = _write_position;
        _wrap_item = _items.back();
        while (_items.front().position >= _write_position)
        {
            removeOldest();
        }
        _write_position = _items.front().position;
        _file.setFilePos(_write_position, File::FP_Begin);
    }

    /// The item's pieces and its fill as buffers of one vectored write.
    class Buffers
    {
    public:
        Buffers(const ItemPiece* pieces, size_t count, const uint8_t* fill, int64_t fillLength)
            : _buffers(_local), _count(count + 1)
        {
            if (_count > held)
            {
                _more.resize(_count);
                _buffers = _more.data();
            }
            for (size_t index = 0; index < count; ++index)
            {
                _buffers[index].iov_base = const_cast<void*>(pieces[index].data);
                _buffers[index].iov_len = pieces[index].length;
            }
            _buffers[count].iov_base = const_cast<uint8_t*>(fill);
            _buffers[count].iov_len = static_cast<size_t>(fillLength);
        }
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;

        const struct iovec* data() const { return _buffers; }
        size_t size() const { return _count; }

    private:
        // Items of more pieces (a gathered chunk of more than six) take
        // them from the heap: a larger array here makes every append slower.
        static constexpr size_t held = 8;
        struct iovec _local[held];
        std::vector<struct iovec> _more;
        struct iovec* _buffers;
        size_t _count;
    };

    void write(const ItemPiece* pieces, size_t count, int64_t length, int64_t at)
    {
        const Buffers buffers(pieces, count, _fill, fillFor(length));
        _file.writeAllAt(buffers.data(), buffers.size(), at);
    }

    /// appendItem through the combiner: the overwritten items go first, then
    /// the item is recorded and handed over; a refused item is taken back
    /// out, everything else stays.
    void appendCombined(const ItemPiece* pieces, size_t count, const T& info, int64_t length,
                        int64_t at, int64_t end, int64_t* position)
    {
        if (position != nullptr)
        {
            *position = at;
        }
        if (_ring_mode)
        {
            while (!_items.empty() && _items.front().position >= at &&
                   _items.front().position < end)
            {
                removeOldest();
            }
            Item item;
            item.position = at;
            item.size = static_cast<int32_t>(length);
            item.info = info;
            _items.push_back(item);
        }
        if (_combiner->isEmpty())
        {
            // Nothing pending: the file ends with the data, and a failed
            // write of this batch must not cut into kept items behind it.
            _combiner->setKeptEnd(std::max(_current_size, _write_position));
        }
        try
        {
            const Buffers buffers(pieces, count, _fill, fillFor(length));
            _combiner->write(buffers.data(), buffers.size(), at);
        }
        catch (...)
        {
            if (_ring_mode)
            {
                _items.pop_back();
            }
            throw;
        }
        _write_position = end;
        _current_size = std::max(_current_size, end);
        if (_ring_mode && _wrap_item.position >= 0 && _wrap_item.position < end)
        {
            // The earlier pass is gone and nothing of it lies behind.
            _wrap_item = _items.back();
            _current_size = end;
        }
    }

    /// After a failed append of the bytes [at, end): every item that may
    /// have been overwritten goes (reported), bytes behind the old end go,
    /// and when the item that ended the ring went too, nothing kept lies
    /// behind @p at and the file ends there. Throws nothing.
    void recover(int64_t at, int64_t end, int64_t old_size, int64_t old_end) noexcept
    {
        _write_position = at;
        _current_size = old_size;
        while (!_items.empty() && _items.front().position >= at && _items.front().position < end)
        {
            try
            {
                removeOldest();
            }
            catch (...)
            {
                // The item is gone; the write's failure is what the caller
                // gets.
            }
        }
        int64_t cut = -1;
        if (_wrap_item.position >= at && _wrap_item.position < end)
        {
            _wrap_item = _items.empty() ? Item() : _items.back();
            cut = at;
        }
        else if (end > old_end)
        {
            cut = old_end;
        }
        if (cut >= 0)
        {
            try
            {
                _file.truncate(cut);
            }
            catch (...)
            {
            }
            _current_size = std::min(_current_size, cut);
        }
    }

    /// The item leaves the queue before the callback hears of it, so that a
    /// callback that throws cannot leave it half removed.
    void removeOldest()
    {
        const Item item = _items.front();
        _items.pop_front();
        if (_drop_callback != nullptr)
        {
            _drop_callback->onDrop(item, _items.empty() ? Item() : _items.front());
        }
    }

    File& _file;
    std::deque<Item> _items;
    int64_t _write_position;
    int64_t _current_size;
    int64_t _maximum_size;
    bool _ring_mode;
    DropCallback* _drop_callback;
    WriteCombiningBuffer* _combiner;
    Item _wrap_item;
    uint8_t _fill[alignment];
};

} // namespace utils5ext

#endif // UTILS5EXT_FILE_RING_BUFFER_H
