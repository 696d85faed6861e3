// The records of one index table in blocks: appended at the back, dropped at
// the front, each block's records contiguous, so that a block goes out (to
// the spill file or the index written at close) from where it lies. The
// first block is small and each next one twice the one before, up to
// max_records, so that a table of a few records takes little memory; an
// emptied block of the full size is kept for the next one.
#ifndef IFHD_V201_V301_INDEX_RECORD_BLOCKS_H
#define IFHD_V201_V301_INDEX_RECORD_BLOCKS_H

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

template <typename Record, size_t max_records>
class IndexRecordBlocks
{
    static_assert(std::is_trivially_copyable<Record>::value, "records are copied as bytes");

public:
    static constexpr size_t first_records = std::min<size_t>(64, max_records);

    IndexRecordBlocks() = default;
    IndexRecordBlocks(const IndexRecordBlocks&) = delete;
    IndexRecordBlocks& operator=(const IndexRecordBlocks&) = delete;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    void push_back(const Record& record) { *extend() = record; }

    /// Appends a record for the caller to fill at once: its place.
    Record* extend()
    {
        if (_next == _end)
        {
            addBlock();
        }
        ++_size;
        return _next++;
    }

    /// Drops the last record; only right after its push_back.
    void pop_back()
    {
        --_next;
        --_size;
    }

    /// Only while not empty.
    const Record& front() const { return _blocks[_first].records[_front]; }

    /// Only while not empty.
    void pop_front()
    {
        ++_front;
        --_size;
        const Block& block = _blocks[_first];
        if (isLast(_first))
        {
            if (block.records.get() + _front == _next)
            {
                // Emptied: it fills again from its beginning.
                _front = 0;
                _next = block.records.get();
            }
        }
        else if (_front == block.capacity)
        {
            dropFirst();
        }
    }

    /// The records of the oldest block (from the front on) and their count
    /// while a newer block follows it; null otherwise. dropFrontBlock drops
    /// them.
    const Record* frontBlock(size_t& count) const
    {
        if (_first + 1 >= _blocks.size())
        {
            count = 0;
            return nullptr;
        }
        const Block& block = _blocks[_first];
        count = block.capacity - _front;
        return block.records.get() + _front;
    }

    /// Only after frontBlock gave records.
    void dropFrontBlock()
    {
        _size -= _blocks[_first].capacity - _front;
        dropFirst();
    }

    /// Calls @p piece(records, count) for each contiguous run of records,
    /// oldest first.
    template <typename Piece>
    void forEachRun(Piece&& piece) const
    {
        for (size_t index = _first; index < _blocks.size(); ++index)
        {
            const Block& block = _blocks[index];
            const Record* begin = block.records.get() + (index == _first ? _front : 0);
            const Record* end = isLast(index) ? _next : block.records.get() + block.capacity;
            if (end > begin)
            {
                piece(begin, static_cast<size_t>(end - begin));
            }
        }
    }

    /// Empties the table and gives back its memory.
    void clear()
    {
        std::vector<Block>().swap(_blocks);
        _spare.reset();
        _first = 0;
        _front = 0;
        _size = 0;
        _next = nullptr;
        _end = nullptr;
    }

private:
    struct Block
    {
        std::unique_ptr<Record[]> records;
        size_t capacity = 0;
    };

    bool isLast(size_t index) const { return index + 1 == _blocks.size(); }

    void addBlock()
    {
        Block block;
        block.capacity =
            _blocks.empty() ? first_records : std::min(_blocks.back().capacity * 2, max_records);
        if (block.capacity == max_records && _spare)
        {
            block.records = std::move(_spare);
        }
        else
        {
            block.records.reset(new Record[block.capacity]);
        }
        _blocks.push_back(std::move(block));
        _next = _blocks.back().records.get();
        _end = _next + _blocks.back().capacity;
    }

    /// Drops the oldest block, which a newer one follows.
    void dropFirst()
    {
        Block& block = _blocks[_first];
        if (block.capacity == max_records)
        {
            _spare = std::move(block.records);
        }
        block.records.reset();
        ++_first;
        _front = 0;
        // The dropped entries go once they are half of them.
        if (_first * 2 >= _blocks.size())
        {
            _blocks.erase(_blocks.begin(), _blocks.begin() + static_cast<std::ptrdiff_t>(_first));
            _first = 0;
        }
    }

    std::vector<Block> _blocks;
    /// The oldest block that holds records.
    size_t _first = 0;
    std::unique_ptr<Record[]> _spare;
    /// Records already dropped from the oldest block.
    size_t _front = 0;
    size_t _size = 0;
    /// Where the next record goes in the last block, and that block's end.
    Record* _next = nullptr;
    Record* _end = nullptr;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEX_RECORD_BLOCKS_H
