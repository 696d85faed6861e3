#include <ifhd/v201_v301/index_write_table.h>

#include <ifhd/v201_v301/format.h>

#include <cstring>
#include <stdexcept>

namespace ifhd
{
namespace v201_v301
{

IndexWriteTable::IndexWriteTable()
    : _index_delay(0), _streams(max_stream_id + 1), _stream_counters(max_stream_id + 1)
{
}

void IndexWriteTable::create(int64_t indexDelay)
{
    _index_delay = indexDelay;
}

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
}

void IndexWriteTable::append(uint16_t streamId, uint64_t streamIndex, uint64_t chunkNumber,
                             uint64_t chunkOffset, uint32_t size, int64_t timeStamp,
                             uint32_t flags, bool& indexed)
{
    if (chunkOffset % chunk_alignment != 0)
    {
        throw std::runtime_error("unexpected");
    }
    indexed = false;
    if (streamId == 0 || streamId > max_stream_id)
    {
        throw std::out_of_range("invalid stream index");
    }
    Counters& stream = _stream_counters[streamId];
    if (flags == 0 && stream.last_indexed_time_stamp > 0 &&
        timeStamp - stream.last_indexed_time_stamp < _index_delay)
    {
        return;
    }
    ChunkRef record;
    std::memset(&record, 0, sizeof(record));
    record.time_stamp = timeStamp;
    record.size = size;
    record.stream_id = streamId;
    record.flags = static_cast<uint16_t>(flags & 0xFFFF);
    record.chunk_offset = chunkOffset;
    record.chunk_number = chunkNumber;
    record.stream_index = streamIndex;
    record.stream_table_position = stream.appended;
    StreamRef reference;
    reference.master_table_position = _master_counters.appended;
    _master.push_back(record);
    try
    {
        _streams[streamId].push_back(reference);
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
}

void IndexWriteTable::remove(uint64_t chunkNumber, uint16_t streamId)
{
    checkId(streamId);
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
    return id == 0 ? _master.size() : _streams[id].size();
}

uint64_t IndexWriteTable::getBufferSize(uint16_t id) const
{
    return getItemCount(id) * (id == 0 ? sizeof(ChunkRef) : sizeof(StreamRef));
}

void IndexWriteTable::copyToBuffer(uint16_t id, void* destination) const
{
    checkId(id);
    uint8_t* target = static_cast<uint8_t*>(destination);
    if (id == 0)
    {
        for (const ChunkRef& record : _master)
        {
            std::memcpy(target, &record, sizeof(record));
            target += sizeof(record);
        }
        return;
    }
    for (const StreamRef& reference : _streams[id])
    {
        std::memcpy(target, &reference, sizeof(reference));
        target += sizeof(reference);
    }
}

int64_t IndexWriteTable::getIndexOffset(uint16_t id) const
{
    checkId(id);
    return id == 0 ? _master_counters.index_offset : _stream_counters[id].index_offset;
}

uint32_t IndexWriteTable::getIndexTableOffset(uint16_t id) const
{
    checkId(id);
    return id == 0 ? _master_counters.table_offset : _stream_counters[id].table_offset;
}

void IndexWriteTable::checkId(uint16_t id) const
{
    if (id > max_stream_id)
    {
        throw std::out_of_range("invalid stream id");
    }
}

} // namespace v201_v301
} // namespace ifhd
