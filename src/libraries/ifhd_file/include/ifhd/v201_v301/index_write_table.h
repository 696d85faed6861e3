// The in-memory index of a file being written: a master table of ChunkRef
// records and one table of StreamRef records per stream, filled by the index
// rule and written at close.
#ifndef IFHD_V201_V301_INDEX_WRITE_TABLE_H
#define IFHD_V201_V301_INDEX_WRITE_TABLE_H

#include <ifhd/v201_v301/records.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

class IndexWriteTable
{
public:
    IndexWriteTable();

    void create(int64_t indexDelay);
    /// Empties every table and zeroes its counters; the delay stays.
    void free();

    /// Adds entries for the chunk when the index rule asks for them;
    /// @p indexed tells whether it did.
    void append(uint16_t streamId, uint64_t streamIndex, uint64_t chunkNumber,
                uint64_t chunkOffset, uint32_t size, int64_t timeStamp, uint32_t flags,
                bool& indexed);
    /// A chunk left the file: counts it and drops its entries when it has any.
    /// A stream whose last entry goes gets an entry for its next chunk.
    void remove(uint64_t chunkNumber, uint16_t streamId);

    uint16_t getMaxStreamId() const;
    /// Records of the master table (0) or of stream @p id's table.
    uint64_t getItemCount(uint16_t id) const;
    uint64_t getBufferSize(uint16_t id) const;
    /// The records as stored: 44-byte ChunkRef for 0, StreamRef otherwise.
    void copyToBuffer(uint16_t id, void* destination) const;
    int64_t getIndexOffset(uint16_t id) const;
    uint32_t getIndexTableOffset(uint16_t id) const;

private:
    struct Counters
    {
        uint32_t table_offset = 0;
        uint32_t appended = 0;
        int64_t last_indexed_time_stamp = 0;
        int64_t index_offset = 0;
    };

    void checkId(uint16_t id) const;

    int64_t _index_delay;
    std::deque<ChunkRef> _master;
    Counters _master_counters;
    std::vector<std::deque<StreamRef>> _streams;
    std::vector<Counters> _stream_counters;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEX_WRITE_TABLE_H
