// The index of a file being written: a master table of ChunkRef records and
// one table of StreamRef records per stream, filled by the index rule and
// written at close. Kept in memory; once no chunk can be dropped any more,
// the oldest records may go to an unnamed spill file, so that a long file's
// index does not grow the writer's memory.
#ifndef IFHD_V201_V301_INDEX_WRITE_TABLE_H
#define IFHD_V201_V301_INDEX_WRITE_TABLE_H

#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/index_record_blocks.h>
#include <ifhd/v201_v301/records.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

class IndexWriteTable
{
public:
    IndexWriteTable();
    /// Closes the spill file.
    ~IndexWriteTable();

    IndexWriteTable(const IndexWriteTable&) = delete;
    IndexWriteTable& operator=(const IndexWriteTable&) = delete;

    void create(int64_t indexDelay);
    /// Empties every table and zeroes its counters, and drops the spill
    /// file; the delay stays.
    void free();

    /**
     * From now on the oldest records of every table go in blocks to an
     * unnamed file in @p directory, so that the memory the tables take does
     * not grow with the file: a few blocks per table stay in memory. No
     * removal may follow. Where no such file can be made, or a block cannot
     * be written, the records stay in memory (as before the call).
     */
    void spillTo(const std::string& directory);
    /// Whether records go to a spill file.
    bool isSpilling() const;

    /// Adds entries for the chunk when the index rule asks for them;
    /// @p indexed tells whether it did. Asked per chunk written: inline.
    void append(uint16_t streamId, uint64_t streamIndex, uint64_t chunkNumber,
                uint64_t chunkOffset, uint32_t size, int64_t timeStamp, uint32_t flags,
                bool& indexed)
    {
        if (chunkOffset % chunk_alignment != 0)
        {
            throwUnexpected();
        }
        indexed = false;
        if (streamId == 0 || streamId > max_stream_id)
        {
            throwInvalidStreamIndex();
        }
        Counters& stream = _stream_counters[streamId];
        if (flags == 0 && stream.last_indexed_time_stamp > 0 &&
            timeStamp - stream.last_indexed_time_stamp < _index_delay)
        {
            return;
        }
        StreamTable& streamTable = _streams[streamId];
        // Filled where they lie: every byte of both records is set.
        static_assert(sizeof(ChunkRef) == 44 && sizeof(StreamRef) == 4, "records without padding");
        ChunkRef& record = *_master.extend();
        record.time_stamp = timeStamp;
        record.size = size;
        record.stream_id = streamId;
        record.flags = static_cast<uint16_t>(flags & 0xFFFF);
        record.chunk_offset = chunkOffset;
        record.chunk_number = chunkNumber;
        record.stream_index = streamIndex;
        record.stream_table_position = stream.appended;
        try
        {
            streamTable.extend()->master_table_position = _master_counters.appended;
        }
        catch (...)
        {
            _master.pop_back();
            throw;
        }
        ++_master_counters.appended;
        stream.last_indexed_time_stamp = timeStamp;
        ++stream.appended;
        indexed = true;
        if (_spill_file >= 0 && (_master.size() >= 2 * master_block_records ||
                                 streamTable.size() >= 2 * stream_block_records))
        {
            spillFronts(streamId);
        }
    }
    /// A chunk left the file: counts it and drops its entries when it has any.
    /// A stream whose last entry goes gets an entry for its next chunk.
    /// std::logic_error "unexpected" once records were spilled.
    void remove(uint64_t chunkNumber, uint16_t streamId);

    uint16_t getMaxStreamId() const;
    /// Records of the master table (0) or of stream @p id's table.
    uint64_t getItemCount(uint16_t id) const;
    uint64_t getBufferSize(uint16_t id) const;
    /// The records as stored: 44-byte ChunkRef for 0, StreamRef otherwise.
    void copyToBuffer(uint16_t id, void* destination) const;
    /**
     * The same bytes handed to @p sink in order, in pieces of at most a
     * block, with no buffer of the whole table. Throws std::runtime_error
     * when a spilled block cannot be read back.
     */
    void forEachPiece(uint16_t id, const std::function<void(const void*, size_t)>& sink) const;
    /// Chunks dropped from the front of the master table (0) or of stream
    /// @p id's. Asked per chunk written: inline.
    int64_t getIndexOffset(uint16_t id) const
    {
        if (id > max_stream_id)
        {
            throwInvalidId();
        }
        return id == 0 ? _master_counters.index_offset : _stream_counters[id].index_offset;
    }
    uint32_t getIndexTableOffset(uint16_t id) const;
    /// The master table's position of the next record (its table offset
    /// and item count), which every chunk header names.
    uint64_t getNextMasterPosition() const
    {
        return _master_counters.table_offset + _master_spilled.records + _master.size();
    }

    /// Records per spilled block, of the master table and of a stream's.
    static constexpr size_t master_block_records = 2048;
    static constexpr size_t stream_block_records = 2048;

private:
    using MasterTable = IndexRecordBlocks<ChunkRef, master_block_records>;
    using StreamTable = IndexRecordBlocks<StreamRef, stream_block_records>;

    struct Counters
    {
        uint32_t table_offset = 0;
        uint32_t appended = 0;
        int64_t last_indexed_time_stamp = 0;
        int64_t index_offset = 0;
    };

    /// The oldest records of one table, in the spill file.
    struct Spilled
    {
        /// Offset and byte size of each block, oldest first.
        std::vector<std::pair<uint64_t, uint64_t>> blocks;
        uint64_t records = 0;
    };

    void checkId(uint16_t id) const;
    [[noreturn]] static void throwInvalidId();
    [[noreturn]] static void throwUnexpected();
    [[noreturn]] static void throwInvalidStreamIndex();
    /// The spills of append: the master table's, then @p streamId's.
    void spillFronts(uint16_t streamId);
    /// Moves the oldest block of @p table to the spill file once it holds
    /// two full blocks' worth; stops spilling when the write fails.
    template <typename Table>
    void spillFront(Table& table, Spilled& spilled, size_t blockRecords);
    void closeSpillFile();

    int64_t _index_delay;
    MasterTable _master;
    Counters _master_counters;
    std::vector<StreamTable> _streams;
    std::vector<Counters> _stream_counters;
    int _spill_file = -1;
    /// A spill file whose last write failed: no more blocks go there, those
    /// written are read back from it.
    int _spill_file_kept = -1;
    uint64_t _spill_end = 0;
    Spilled _master_spilled;
    std::vector<Spilled> _streams_spilled;
    /// One block's bytes, for reading back.
    mutable std::vector<uint8_t> _piece;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEX_WRITE_TABLE_H
