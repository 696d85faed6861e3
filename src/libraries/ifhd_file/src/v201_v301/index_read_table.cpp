/*
 * Turns the index extensions of an open file into a master table of chunk entries and one table of
 * references into it for each stream, then uses them to find where a scan for a chunk should
 * begin. create binds the file and readIndexTable fills the tables, master first, because stream
 * references are checked against it. The tables point into the extension data and own none of it,
 * so they are usable only while that memory lives. Stored numbers count from the start of the
 * recording; the offsets of each table are subtracted to get positions among the entries and
 * chunks still kept.
 */
#include <ifhd/v201_v301/index_read_table.h>

#include <ifhd/end_of_file.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/indexed_file.h>
#include <ifhd/v201_v301/record_byte_order.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ifhd
{
namespace v201_v301
{
namespace
{

constexpr const char* missing_master_index =
    "Unable to find index0 extension (master index table). File seems to be corrupted.";

// Guards the subscripts into _streams. Id 0 passes, as it stands for the master table.
void checkStreamId(uint16_t streamId)
{
    if (streamId > max_stream_id)
    {
        throw std::out_of_range("invalid stream id");
    }
}

/// r * n / d without overflow; d is above 0.
uint64_t scale(uint64_t r, uint64_t n, uint64_t d)
{
    // The product of two 64-bit values always fits in 128 bits. The division rounds down: r = 250,
    // n = 10, d = 1000 gives 2.
    const unsigned __int128 product = static_cast<unsigned __int128>(r) * n;
    const unsigned __int128 result = product / d;
    return result > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(result);
}

} // namespace

IndexReadTable::IndexReadTable() : _file(nullptr), _header(nullptr) {}

void IndexReadTable::create(IndexedFile& file)
{
    _file = &file;
    _streams[0] = StreamIndexTable();
    FileHeader* header = nullptr;
    file.getHeaderRef(header);
    _header = header;
}

// Forgets the pointers without freeing what they point to. Clearing _master also matters for the
// next file, because addMasterIndexTableEntry keeps entries that are already set.
void IndexReadTable::free()
{
    _file = nullptr;
    _header = nullptr;
    _master = MasterIndexTable();
    for (StreamIndexTable& stream : _streams)
    {
        stream = StreamIndexTable();
    }
}

// Needs create first. A missing master table is an error for the whole file, while a stream table
// that is missing or does not fit only leaves that stream out.
void IndexReadTable::readIndexTable()
{
    if (_file == nullptr || _header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    FileExtension* record = nullptr;
    void* data = nullptr;

    // Without the info extension both offsets stay zero, so stored positions are used unchanged.
    AdditionalIndexInfo info;
    std::memset(&info, 0, sizeof(info));
    if (_file->findExtension(master_index_info_extension_name, &record, &data))
    {
        // Offsets of another size cannot be trusted, and every number the
        // master table hands out depends on them.
        if (record->data_size != sizeof(AdditionalIndexInfo))
        {
            throw std::runtime_error(missing_master_index);
        }
        // Converting a copy leaves the extension data as it was read.
        std::memcpy(&info, data, sizeof(info));
        stream2AdditionalStreamIndexInfo(*_header, info);
    }
    setIndexOffsetInfos(0, info);

    if (!_file->findExtension(master_index_extension_name, &record, &data))
    {
        throw std::runtime_error(missing_master_index);
    }
    // The division drops a partial record at the end. The entries are converted where they lie, so
    // running this twice on the same data would convert them twice.
    const uint64_t count = record->data_size / sizeof(ChunkRef);
    ChunkRef* entries = static_cast<ChunkRef*>(data);
    for (uint64_t position = 0; position < count; ++position)
    {
        stream2ChunkRef(*_header, entries[position]);
    }
    addMasterIndexTableEntry(entries, count);

    // Comes after the master table, whose offset and item count decide which references are
    // accepted.
    for (uint16_t streamId = 1; streamId <= max_stream_id; ++streamId)
    {
        readStreamTable(streamId);
    }
}

// Accepts a stream's table as a whole or not at all. On each early return the stream's header is
// not set here, so a stream not loaded before stays unknown to streamExists and getItemCount.
void IndexReadTable::readStreamTable(uint16_t streamId)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%s%d", stream_index_extension_prefix, streamId);
    FileExtension* record = nullptr;
    void* data = nullptr;
    if (!_file->findExtension(name, &record, &data) || record->data_size < sizeof(StreamInfoHeader))
    {
        return;
    }
    StreamInfoHeader* header = static_cast<StreamInfoHeader*>(data);
    stream2StreamInfoHeader(*_header, *header);
    // The data holds the stream header, then the additional info, then the references. The size
    // check above keeps this subtraction from wrapping. With rest = 100 and 20 bytes of additional
    // info, 80 bytes remain for references.
    const uint64_t rest = record->data_size - sizeof(StreamInfoHeader);
    if (header->additional_info_size > rest)
    {
        return;
    }
    uint8_t* const block = static_cast<uint8_t*>(data) + sizeof(StreamInfoHeader);
    uint8_t* const references = block + header->additional_info_size;
    const uint64_t count = (rest - header->additional_info_size) / sizeof(StreamRef);

    // Read before anything is stored, so a wrong size here refuses the stream without leaving half
    // a table behind.
    AdditionalIndexInfo info;
    std::memset(&info, 0, sizeof(info));
    std::snprintf(name, sizeof(name), "%s%d", stream_index_info_extension_prefix, streamId);
    FileExtension* info_record = nullptr;
    void* info_data = nullptr;
    if (_file->findExtension(name, &info_record, &info_data))
    {
        if (info_record->data_size != sizeof(AdditionalIndexInfo))
        {
            return;
        }
        std::memcpy(&info, info_data, sizeof(info));
        stream2AdditionalStreamIndexInfo(*_header, info);
    }

    // Every reference must name a kept master entry; they are converted
    // first, so a refused table is left converted but unused.
    bool sound = true;
    for (uint64_t position = 0; position < count; ++position)
    {
        StreamRef reference;
        // The additional info may have any length, so a reference can lie at an unaligned address;
        // it is therefore copied out, converted and copied back.
        std::memcpy(&reference, references + position * sizeof(StreamRef), sizeof(reference));
        stream2StreamRef(*_header, reference);
        std::memcpy(references + position * sizeof(StreamRef), &reference, sizeof(reference));
        // With table_offset 100 and item_count 50, positions 100 to 149 pass. The first comparison
        // keeps the subtraction in the second from wrapping for positions below the offset.
        if (reference.master_table_position < _master.table.table_offset ||
            reference.master_table_position - _master.table.table_offset >=
                _master.table.item_count)
        {
            sound = false;
        }
    }
    if (!sound)
    {
        return;
    }
    // From here on the stream counts as existing, since its header is set.
    addStreamIndexTableEntry(streamId, references, header,
                             header->additional_info_size != 0 ? block : nullptr, count);
    setIndexOffsetInfos(streamId, info);
}

// Returns -1 for a stream that does not exist, as opposed to 0 for one whose entries are all gone.
// lookupChunkRef depends on that difference: the first is an error, the second leads to a scan of
// the whole file.
int64_t IndexReadTable::getItemCount(uint16_t streamId) const
{
    if (streamId > max_stream_id)
    {
        return -1;
    }
    if (streamId == 0)
    {
        return static_cast<int64_t>(_master.table.item_count);
    }
    if (_streams[streamId].header == nullptr)
    {
        return -1;
    }
    return static_cast<int64_t>(_streams[streamId].table.item_count);
}

// table_offset is later taken off stored table positions, index_offset off stored chunk numbers
// and stream indexes.
void IndexReadTable::setIndexOffsetInfos(uint16_t streamId, const AdditionalIndexInfo& info)
{
    checkStreamId(streamId);
    IndexTable& table = streamId == 0 ? _master.table : _streams[streamId].table;
    table.table_offset = info.table_offset;
    table.index_offset = info.index_offset;
}

// Keeps the pointers only. The references stay a byte pointer because they may be unaligned;
// getReference reads them by copying.
void IndexReadTable::addStreamIndexTableEntry(uint16_t streamId, uint8_t* references,
                                              StreamInfoHeader* header, void* additional,
                                              uint64_t count)
{
    checkStreamId(streamId);
    StreamIndexTable& stream = _streams[streamId];
    stream.references = references;
    stream.header = header;
    stream.additional = additional;
    stream.table.item_count = count;
}

// The first table set stays in place until free; later calls change nothing, not even the count.
void IndexReadTable::addMasterIndexTableEntry(ChunkRef* entries, uint64_t count)
{
    if (_master.entries != nullptr)
    {
        return;
    }
    _master.entries = entries;
    _master.table.item_count = count;
}

// Returns null for a valid id whose stream has no table; only an id out of range throws.
const StreamInfoHeader* IndexReadTable::getStreamInfo(uint16_t streamId) const
{
    checkStreamId(streamId);
    return _streams[streamId].header;
}

// Null when the stream has no additional info or no table.
const void* IndexReadTable::getAdditionalStreamInfo(uint16_t streamId) const
{
    checkStreamId(streamId);
    return _streams[streamId].additional;
}

bool IndexReadTable::streamExists(uint16_t streamId) const
{
    return streamId <= max_stream_id && _streams[streamId].header != nullptr;
}

std::string IndexReadTable::getStreamName(uint16_t streamId) const
{
    checkStreamId(streamId);
    const StreamInfoHeader* header = _streams[streamId].header;
    if (header == nullptr)
    {
        throw std::out_of_range("invalid stream id");
    }
    // The name may fill its field without a terminating zero, hence the bounded length.
    return std::string(header->stream_name,
                       ::strnlen(header->stream_name, sizeof(header->stream_name)));
}

// For id 0 an empty master table gives 0, whereas a stream without chunks throws.
int64_t IndexReadTable::getFirstTime(uint16_t streamId) const
{
    checkStreamId(streamId);
    if (streamId == 0)
    {
        return _master.table.item_count == 0 ? 0 : _master.entries[0].time_stamp;
    }
    // A history may have dropped every index entry of a stream whose later
    // chunks it kept: the header still counts them and holds their times.
    const StreamIndexTable& stream = _streams[streamId];
    if (stream.header == nullptr || stream.header->stream_chunk_count == 0)
    {
        throw std::out_of_range("invalid stream id");
    }
    return stream.header->first_time_stamp;
}

int64_t IndexReadTable::getLastTime(uint16_t streamId) const
{
    checkStreamId(streamId);
    if (streamId == 0)
    {
        if (_master.table.item_count == 0 || _header == nullptr)
        {
            return 0;
        }
        // The end of the whole file is derived from the first kept entry plus the header's
        // duration, as no entry need exist for the last chunk. The sum is made unsigned, where
        // overflow is defined.
        return static_cast<int64_t>(static_cast<uint64_t>(_master.entries[0].time_stamp) +
                                    _header->duration);
    }
    const StreamIndexTable& stream = _streams[streamId];
    if (stream.header == nullptr || stream.header->stream_chunk_count == 0)
    {
        throw std::out_of_range("invalid stream id");
    }
    return stream.header->last_time_stamp;
}

// Rewrites a chunk header's stored positions as positions among what is kept. With a table_offset
// of 100, master_reference 103 becomes 3, while 100 and anything below it become 0, so a reference
// to a dropped entry points to the first one.
void IndexReadTable::adjustChunkHeader(ChunkHeader& chunkHeader) const
{
    if (chunkHeader.stream_id == 0 || chunkHeader.stream_id > max_stream_id)
    {
        throw std::out_of_range("invalid stream id");
    }
    const uint64_t offset = _master.table.table_offset;
    chunkHeader.master_reference =
        offset < chunkHeader.master_reference
            ? static_cast<uint32_t>(chunkHeader.master_reference - offset)
            : 0;
    chunkHeader.stream_index -= _streams[chunkHeader.stream_id].table.index_offset;
}

// entry is a position in the master table, such as lookupChunkRef returns. Nothing is written to
// the outputs when it is out of range.
void IndexReadTable::fillChunkHeaderFromIndex(int64_t entry, ChunkHeader& chunkHeader,
                                              int64_t& chunkNumber, int64_t& filePosition) const
{
    if (entry < 0 || static_cast<uint64_t>(entry) >= _master.table.item_count)
    {
        throw std::invalid_argument("invalid position");
    }
    const ChunkRef& reference = _master.entries[entry];
    // A position among the kept entries, not the stored one.
    chunkHeader.master_reference = static_cast<uint32_t>(entry);
    chunkHeader.offset_to_previous = 0;
    chunkHeader.time_stamp = reference.time_stamp;
    chunkHeader.size = reference.size;
    chunkHeader.stream_id = reference.stream_id;
    chunkHeader.flags = reference.flags;
    chunkHeader.stream_index = reference.stream_index;
    chunkNumber = static_cast<int64_t>(getRelativeChunkNumber(reference));
    filePosition = static_cast<int64_t>(reference.chunk_offset);
}

// Does not check position, which must be below the stream's item count.
uint32_t IndexReadTable::getReference(const StreamIndexTable& stream, uint64_t position) const
{
    StreamRef reference;
    std::memcpy(&reference, stream.references + position * sizeof(StreamRef), sizeof(reference));
    return reference.master_table_position;
}

// Maps a position in a stream's table to one in the master table. A stored reference of 103 with a
// master table_offset of 100 gives 3.
uint64_t IndexReadTable::getMasterPosition(uint16_t streamId, uint64_t position) const
{
    if (streamId == 0)
    {
        return position;
    }
    // Checked against the master table when the table was built.
    return getReference(_streams[streamId], position) - _master.table.table_offset;
}

const ChunkRef& IndexReadTable::getEntry(uint16_t streamId, uint64_t position) const
{
    return _master.entries[getMasterPosition(streamId, position)];
}

// Numbers the chunks from the first one kept: after 1000 dropped chunks, stored number 1005 is
// chunk 5.
uint64_t IndexReadTable::getRelativeChunkNumber(const ChunkRef& entry) const
{
    return entry.chunk_number - _master.table.index_offset;
}

uint64_t IndexReadTable::getRelativeStreamIndex(const ChunkRef& entry) const
{
    // The stream id comes from the file, so an id beyond the table is given no offset instead of
    // being used as a subscript.
    const uint64_t offset =
        entry.stream_id <= max_stream_id ? _streams[entry.stream_id].table.index_offset : 0;
    return entry.stream_index - offset;
}

// Finds the index entry from which to scan for a position, read as a time, a chunk number, a
// stream index or, for other formats, a master table position. It estimates the entry by
// proportion, then walks to the right neighbour, which takes few steps when entries are evenly
// spread. The caller gets the first chunk to scan with its file position, and scanEnd, the number
// after the last chunk to scan. The entry's master position is both stored in entry and returned.
int64_t IndexReadTable::lookupChunkRef(uint16_t streamId, int64_t position, uint32_t format,
                                       int64_t& chunkNumber, int64_t& filePosition,
                                       int64_t& scanEnd, int64_t& entry) const
{
    if (_header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    if (format == TimeStamp)
    {
        // Also keeps the later subtraction of the time offset from going below zero.
        if (position < static_cast<int64_t>(_header->time_offset))
        {
            throw std::out_of_range("invalid position before time offset");
        }
    }
    else if (position < 0)
    {
        throw std::invalid_argument("invalid position argument");
    }
    // n counts the entries of the searched table and nm those of the master table; for stream 0
    // they are equal.
    const int64_t items = getItemCount(streamId);
    const int64_t master_items = getItemCount(0);
    if (items == -1 || master_items == -1)
    {
        throw std::runtime_error("invalid index position");
    }
    const uint64_t n = static_cast<uint64_t>(items);
    const uint64_t nm = static_cast<uint64_t>(master_items);
    const uint64_t target = static_cast<uint64_t>(position);

    // Conditions that keep a stream's walk inside the master table.
    auto canStepForward = [&](uint64_t j)
    { return j + 1 < n && (streamId == 0 || getMasterPosition(streamId, j) + 1 < nm); };
    auto canStepBack = [&](uint64_t j)
    { return j > 0 && (streamId == 0 || getMasterPosition(streamId, j) != 0); };
    // n: the table has no entry for a position inside the file (a history
    // dropped them); the chunks are then scanned from the first one.
    auto estimate = [&](uint64_t value, uint64_t last, uint64_t total, bool inside)
    {
        if (n == 0 && inside)
        {
            return n;
        }
        // With 10 entries and a total of 1000, value 250 starts at entry 2. Value 1000 would scale
        // to 10, one past the end, so the last value is sent to entry 9 directly; 1001 scales to
        // 10 and ends as EndOfFile.
        const uint64_t j = value == last ? n - 1 : scale(value, n, total);
        // Testing n first matters, because with an empty table n - 1 has wrapped to a huge number.
        if (n == 0 || j >= n)
        {
            throw exceptions::EndOfFile();
        }
        return j;
    };
    bool without_entry = false;

    uint64_t master_position = 0;
    switch (format)
    {
    case TimeStamp:
    {
        const uint64_t duration = _header->duration;
        // The signed view rejects zero, which would be a division by zero in scale, as well as
        // values too large for a signed time.
        if (static_cast<int64_t>(duration) < 1)
        {
            throw std::runtime_error("invalid duration");
        }
        const uint64_t relative = target - _header->time_offset;
        uint64_t j = estimate(relative, duration, duration, relative <= duration);
        if (j == n)
        {
            without_entry = true;
            break;
        }
        auto time = [&](uint64_t k)
        { return static_cast<uint64_t>(getEntry(streamId, k).time_stamp); };
        // First goes up to an entry that is not earlier than the target, as far as the table
        // allows; the loops below then come back down.
        while (canStepForward(j) && time(j) < target)
        {
            ++j;
        }
        if (streamId == 0)
        {
            // Steps back past equal times too. For entries at 10, 20 and 20 and target 20 it stops
            // at 10, so the scan also meets chunks with time 20 that precede the first entry of
            // that time.
            while (canStepBack(j) && time(j) >= target)
            {
                --j;
            }
        }
        else
        {
            // An entry with exactly the target time is kept here. For entries at 10, 20 and 30,
            // target 25 goes up to 30 and back to 20.
            while (canStepBack(j) && time(j) > target)
            {
                --j;
            }
        }
        master_position = getMasterPosition(streamId, j);
        break;
    }
    case ChunkNumber:
    {
        const uint64_t chunks = _header->chunk_count;
        if (chunks < 1)
        {
            throw std::runtime_error("file contains no chunks");
        }
        uint64_t j = estimate(target, chunks, chunks, target < chunks);
        if (j == n)
        {
            without_entry = true;
            break;
        }
        auto number = [&](uint64_t k) { return getRelativeChunkNumber(getEntry(streamId, k)); };
        // With entries for chunks 0, 10 and 20 and target 15, the walk goes up to 20 and back to
        // 10, the last entry not after the target.
        while (canStepForward(j) && number(j) < target)
        {
            ++j;
        }
        while (canStepBack(j) && number(j) > target)
        {
            --j;
        }
        master_position = getMasterPosition(streamId, j);
        break;
    }
    case StreamIndex:
    {
        if (streamId == 0)
        {
            throw std::invalid_argument("stream based chunk lookup only valid for stream ids > 0");
        }
        // The header is not null here, because getItemCount has already returned something other
        // than -1 for this stream.
        const uint64_t chunks = _streams[streamId].header->stream_chunk_count;
        if (chunks < 1)
        {
            throw std::runtime_error("stream has no chunks");
        }
        if (target >= chunks)
        {
            throw std::out_of_range("stream has not enough chunks");
        }
        // Indexes count from 0, so the last one is chunks - 1 and maps to the last entry.
        uint64_t j = estimate(target, chunks - 1, chunks, true);
        if (j == n)
        {
            without_entry = true;
            break;
        }
        auto index = [&](uint64_t k) { return getRelativeStreamIndex(getEntry(streamId, k)); };
        // Ends on an entry strictly below the target if there is one: for indexes 0, 5 and 10 and
        // target 5 it goes up to 10 and back to 0. The chunk with index 5 is still reached, since
        // the scan includes the chunk of the next entry.
        while (canStepForward(j) && index(j) <= target)
        {
            ++j;
        }
        while (canStepBack(j) && index(j) >= target)
        {
            --j;
        }
        master_position = getMasterPosition(streamId, j);
        break;
    }
    default:
        // Other formats take the position as a master table position; the range check below covers
        // it.
        master_position = target;
        break;
    }
    if (without_entry)
    {
        // No entry narrows the search, so the scan covers all chunks of the file. The 0 in entry
        // is then only a placeholder and does not name an entry that was found.
        chunkNumber = 0;
        filePosition = static_cast<int64_t>(_header->first_chunk_offset);
        scanEnd = static_cast<int64_t>(_header->chunk_count);
        entry = 0;
        return entry;
    }
    if (master_position >= nm)
    {
        throw std::invalid_argument("invalid position");
    }

    const ChunkRef& found = _master.entries[master_position];
    // Position of the entry within the searched table, so that adding 1 gives the next entry of
    // the same stream and not merely the next one in the master table.
    const uint64_t table_position =
        streamId == 0 ? master_position
                      : found.stream_table_position - _streams[streamId].table.table_offset;
    const uint64_t number = getRelativeChunkNumber(found);
    // True when even the entry reached lies after the target, as happens when the walk back stops
    // at the start of the table.
    bool before = false;
    switch (format)
    {
    case ChunkNumber:
        before = target < number;
        break;
    case StreamIndex:
        before = target < getRelativeStreamIndex(found);
        break;
    case TimeStamp:
        before = target < static_cast<uint64_t>(found.time_stamp);
        break;
    default:
        break;
    }
    // If the first entry belongs to chunk 7 and chunk 3 is wanted, scanEnd is 8 and the scan
    // starts at chunk 0.
    if (before)
    {
        // The entry's own chunk is scanned too, so a position before the
        // first indexed chunk still finds it.
        scanEnd = static_cast<int64_t>(number + 1);
    }
    else if (table_position + 1 < n)
    {
        // Includes the next entry's own chunk: between entries for chunks 10 and 20 the scan
        // covers 10 to 20 and scanEnd is 21. Walks that stop strictly below the target need this,
        // because the match may be that very chunk.
        scanEnd = static_cast<int64_t>(
            getRelativeChunkNumber(getEntry(streamId, table_position + 1)) + 1);
    }
    else
    {
        // No later entry bounds the search, so it runs to the end of the file.
        scanEnd = static_cast<int64_t>(_header->chunk_count);
    }
    // Chunks of the stream before its first entry (the history dropped their
    // entries) are scanned from the first chunk.
    const bool earlier_chunks =
        before && (format == ChunkNumber || getRelativeStreamIndex(found) > 0);
    // The first master entry need not belong to the first chunk, so from there the scan also
    // starts at the beginning of the file.
    if (master_position == 0 || earlier_chunks)
    {
        chunkNumber = 0;
        filePosition = static_cast<int64_t>(_header->first_chunk_offset);
    }
    else
    {
        chunkNumber = static_cast<int64_t>(number);
        filePosition = static_cast<int64_t>(found.chunk_offset);
    }
    entry = static_cast<int64_t>(master_position);
    return entry;
}

// Finds the stream's last entry at or before chunkNumber that has all the given flags, and returns
// its master table position. On false, entry is left unchanged.
bool IndexReadTable::findNearestEntryWithFlags(uint16_t streamId, int64_t chunkNumber,
                                               uint32_t flags, int64_t& entry) const
{
    if (streamId == 0)
    {
        throw std::out_of_range("flag based index search only available for stream ids > 0");
    }
    checkStreamId(streamId);
    const StreamIndexTable& stream = _streams[streamId];
    if (stream.header == nullptr || stream.table.item_count == 0 || chunkNumber < 0)
    {
        return false;
    }
    const uint64_t limit = static_cast<uint64_t>(chunkNumber);
    // Upper bound: the first reference whose chunk number exceeds the limit.
    uint64_t low = 0;
    uint64_t high = stream.table.item_count;
    // Relies on chunk numbers rising along the stream's table. For numbers 0, 10 and 20 and limit
    // 10, low ends at 2, so positions 1 and 0 are left as candidates.
    while (low < high)
    {
        const uint64_t middle = low + (high - low) / 2;
        if (getRelativeChunkNumber(getEntry(streamId, middle)) > limit)
        {
            high = middle;
        }
        else
        {
            low = middle + 1;
        }
    }
    // Flags are not ordered, so the candidates are tried one by one, nearest first. Counting
    // position one too high lets the unsigned loop end at 0.
    for (uint64_t position = low; position > 0; --position)
    {
        const ChunkRef& candidate = getEntry(streamId, position - 1);
        // Every requested bit must be set; with flags 0 the nearest entry matches at once.
        if ((candidate.flags & flags) == flags)
        {
            entry = static_cast<int64_t>(getMasterPosition(streamId, position - 1));
            return true;
        }
    }
    return false;
}

} // namespace v201_v301
} // namespace ifhd
