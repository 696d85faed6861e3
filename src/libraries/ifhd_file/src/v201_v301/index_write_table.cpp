/*
 * Collects the master index and the stream indexes while a file is written, and can move their
 * oldest blocks to a temporary file to limit memory use. A table's content is its spilled blocks
 * followed by the records in memory; counts, sizes and forEachPiece treat the two as one sequence.
 * Records may also be dropped from the front as old chunks go, but only while nothing of the
 * affected tables has been spilled.
 */
#include <ifhd/v201_v301/index_write_table.h>

#include <ifhd/v201_v301/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace ifhd
{
namespace v201_v301
{

namespace
{

/// An unnamed read-write file in @p directory, -1 when none can be made.
int openSpillFile(const std::string& directory)
{
    const std::string place = directory.empty() ? std::string(".") : directory;
#ifdef O_TMPFILE
    const int unnamed = ::open(place.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0)
    {
        return unnamed;
    }
#endif
    // Named for a moment only.
    std::string pattern = place + "/.ifhd_index_XXXXXX";
    // Replaces the X characters in the pattern with the name used, which the unlink then needs.
    // The file itself lives on until its descriptor is closed.
    const int named = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (named >= 0)
    {
        ::unlink(pattern.c_str());
    }
    return named;
}

// One pwrite may store only part of the data, so the loop continues after what was stored and
// repeats interrupted calls.
bool writeAllAt(int file, const uint8_t* data, size_t size, uint64_t offset)
{
    while (size > 0)
    {
        const ssize_t done = ::pwrite(file, data, size, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
        {
            continue;
        }
        if (done <= 0)
        {
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
        offset += static_cast<uint64_t>(done);
    }
    return true;
}

void readAllAt(int file, uint8_t* data, size_t size, uint64_t offset)
{
    while (size > 0)
    {
        const ssize_t done = ::pread(file, data, size, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero means the file ends before the block does, and errno says nothing about that, hence
        // the separate text.
        if (done <= 0)
        {
            throw std::runtime_error(std::string("cannot read the spilled index: ") +
                                     (done < 0 ? std::strerror(errno) : "cut off"));
        }
        data += done;
        size -= static_cast<size_t>(done);
        offset += static_cast<uint64_t>(done);
    }
}

} // namespace

// One slot more than max_stream_id, so a stream id is used directly as the subscript.
IndexWriteTable::IndexWriteTable()
    : _index_delay(0), _streams(max_stream_id + 1), _stream_counters(max_stream_id + 1),
      _streams_spilled(max_stream_id + 1)
{
}

IndexWriteTable::~IndexWriteTable()
{
    closeSpillFile();
}

void IndexWriteTable::closeSpillFile()
{
    // At most one of the two is open: a file given up on moves from the first to the second.
    for (int* file : {&_spill_file, &_spill_file_kept})
    {
        if (*file >= 0)
        {
            ::close(*file);
            *file = -1;
        }
    }
    _spill_end = 0;
}

void IndexWriteTable::spillTo(const std::string& directory)
{
    // Once only: a file given up on still holds blocks.
    if (_spill_file >= 0 || _spill_file_kept >= 0)
    {
        return;
    }
    // If no file can be made this stays -1, and all records simply remain in memory.
    _spill_file = openSpillFile(directory);
}

bool IndexWriteTable::isSpilling() const
{
    return _spill_file >= 0;
}

template <typename Table>
void IndexWriteTable::spillFront(Table& table, Spilled& spilled, size_t blockRecords)
{
    // Waits for two blocks' worth of records, so the newest ones stay in memory: with blocks of
    // 1000, nothing is written below 2000 records.
    if (_spill_file < 0 || table.size() < 2 * blockRecords)
    {
        return;
    }
    size_t count = 0;
    const auto* records = table.frontBlock(count);
    if (records == nullptr)
    {
        return;
    }
    const size_t bytes = count * sizeof(*records);
    // A failed write may have stored some bytes, but _spill_end has not moved and no block refers
    // to them.
    if (!writeAllAt(_spill_file, reinterpret_cast<const uint8_t*>(records), bytes, _spill_end))
    {
        // The disk is full or gone: the records stay in memory, as without
        // a spill file. What went out before stays readable.
        const int file = _spill_file;
        _spill_file = -1;
        _spill_file_kept = file;
        return;
    }
    // The block is noted before it leaves memory, so an exception while noting it loses no
    // records.
    spilled.blocks.emplace_back(_spill_end, bytes);
    spilled.records += count;
    _spill_end += bytes;
    table.dropFrontBlock();
}

void IndexWriteTable::create(int64_t indexDelay)
{
    _index_delay = indexDelay;
}

// Brings the tables back to their empty state and closes the temporary file, after which spillTo
// may open another.
void IndexWriteTable::free()
{
    _master.clear();
    _master_counters = Counters();
    for (auto& table : _streams)
    {
        table.clear();
    }
    for (auto& counters : _stream_counters)
    {
        counters = Counters();
    }
    closeSpillFile();
    _master_spilled = Spilled();
    for (auto& spilled : _streams_spilled)
    {
        spilled = Spilled();
    }
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<uint8_t>().swap(_piece);
}

// Handles at most one block of each of the two tables per call, so it has to be called regularly
// as records are added. streamId is used as a subscript and must not exceed max_stream_id.
void IndexWriteTable::spillFronts(uint16_t streamId)
{
    spillFront(_master, _master_spilled, master_block_records);
    spillFront(_streams[streamId], _streams_spilled[streamId], stream_block_records);
}

void IndexWriteTable::throwUnexpected()
{
    throw std::runtime_error("unexpected");
}

void IndexWriteTable::throwInvalidStreamIndex()
{
    throw std::out_of_range("invalid stream index");
}

// Notes that the oldest chunk is dropped. Chunks must be dropped in the order they were written,
// because only the front entry is compared with chunkNumber.
void IndexWriteTable::remove(uint64_t chunkNumber, uint16_t streamId)
{
    checkId(streamId);
    // Spilled records are never dropped: spilling starts once no chunk can
    // be dropped any more.
    if (_master_spilled.records != 0 || _streams_spilled[streamId].records != 0)
    {
        throw std::logic_error("unexpected");
    }
    // Counts dropped chunks, with or without an entry, whereas table_offset counts dropped
    // entries. After 10 dropped chunks of which 2 had entries, the master values have grown by 10
    // and 2.
    ++_master_counters.index_offset;
    ++_stream_counters[streamId].index_offset;
    // A history shorter than the index delay drops chunks without entries
    // while none is left: they are only counted.
    if (_master.empty())
    {
        return;
    }
    const ChunkRef& front = _master.front();
    if (front.chunk_number != chunkNumber)
    {
        return;
    }
    // Copied out because front is no longer valid after the pop below. The stream's oldest
    // reference goes together with the master entry it belongs to.
    const uint16_t owner = front.stream_id;
    if (owner <= max_stream_id && !_streams[owner].empty())
    {
        _streams[owner].pop_front();
        ++_stream_counters[owner].table_offset;
        if (_streams[owner].empty())
        {
            // Its next chunk gets an entry, whatever the index delay.
            _stream_counters[owner].last_indexed_time_stamp = 0;
        }
    }
    _master.pop_front();
    ++_master_counters.table_offset;
}

uint16_t IndexWriteTable::getMaxStreamId() const
{
    return max_stream_id;
}

uint64_t IndexWriteTable::getItemCount(uint16_t id) const
{
    checkId(id);
    return id == 0 ? _master_spilled.records + _master.size()
                   : _streams_spilled[id].records + _streams[id].size();
}

uint64_t IndexWriteTable::getBufferSize(uint16_t id) const
{
    return getItemCount(id) * (id == 0 ? sizeof(ChunkRef) : sizeof(StreamRef));
}

// destination must have room for getBufferSize(id) bytes.
void IndexWriteTable::copyToBuffer(uint16_t id, void* destination) const
{
    uint8_t* target = static_cast<uint8_t*>(destination);
    forEachPiece(id,
                 [&target](const void* data, size_t size)
                 {
                     std::memcpy(target, data, size);
                     target += size;
                 });
}

// Hands the table to sink in the order the records were added. A pointer passed to sink holds only
// during that call, since _piece is reused for the next block. Sharing _piece also means that two
// calls must not run at the same time, although the method is const.
void IndexWriteTable::forEachPiece(uint16_t id,
                                   const std::function<void(const void*, size_t)>& sink) const
{
    checkId(id);
    const Spilled& spilled = id == 0 ? _master_spilled : _streams_spilled[id];
    // After a failed write the earlier blocks are read from the file that was kept for them.
    const int file = _spill_file >= 0 ? _spill_file : _spill_file_kept;
    for (const auto& block : spilled.blocks)
    {
        if (_piece.size() < block.second)
        {
            _piece.resize(static_cast<size_t>(block.second));
        }
        readAllAt(file, _piece.data(), static_cast<size_t>(block.second), block.first);
        sink(_piece.data(), static_cast<size_t>(block.second));
    }
    // The records in memory, from where they lie.
    const auto emit = [&sink](const auto* records, size_t count)
    { sink(records, count * sizeof(*records)); };
    if (id == 0)
    {
        _master.forEachRun(emit);
    }
    else
    {
        _streams[id].forEachRun(emit);
    }
}

// The number of entries dropped from the front of the table, so the first one kept had this
// position originally.
uint32_t IndexWriteTable::getIndexTableOffset(uint16_t id) const
{
    checkId(id);
    return id == 0 ? _master_counters.table_offset : _stream_counters[id].table_offset;
}

void IndexWriteTable::checkId(uint16_t id) const
{
    if (id > max_stream_id)
    {
        throwInvalidId();
    }
}

void IndexWriteTable::throwInvalidId()
{
    throw std::out_of_range("invalid stream id");
}

} // namespace v201_v301
} // namespace ifhd
