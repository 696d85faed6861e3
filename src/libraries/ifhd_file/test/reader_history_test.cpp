// The reader on files with a ring-buffer history, built by hand: chunks come
// in recording order (first chunk to ring end, data offset to history end,
// ring end to data end), a 0x300 file's stale bytes behind its newest
// history chunk are passed over, and the offsets of dropped chunks and
// index entries make every number relative.
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/failure_paths.h"
#include "support/dat_bytes.h"
#include "support/failure_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace reader_history_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using ifhd::exceptions::EndOfFile;

constexpr uint64_t data_offset = 2048;
constexpr uint64_t stored = 48;
/// Segments in the file: newest history chunks at the data offset, then
/// room, then the oldest ones from the first chunk to the ring end, then the
/// chunks written after the history.
constexpr uint64_t first_chunk = data_offset + 3 * stored;
constexpr uint64_t ring_end = first_chunk + 3 * stored;

struct Layout
{
    uint32_t version;
    /// History chunks at the data offset: 2 leave room for stale bytes, 3
    /// fill it up to the first chunk.
    int newest;
    /// Stale chunk header behind the newest history chunk (when newest is 2).
    bool stale;
    uint16_t stale_stream_id;
    int64_t stale_time;
    uint32_t stale_offset_to_previous;
};

/// Time of the chunk at recording position @p index.
int64_t timeOf(size_t index)
{
    return 1000 + static_cast<int64_t>(index) * 10;
}

std::string payload(size_t index)
{
    return std::string(16, static_cast<char>('A' + index));
}

/// Returns the file's bytes; @p count receives the number of chunks.
std::string buildRing(const Layout& layout, size_t& count, bool withOffsets = false)
{
    HandBuiltFile built;
    built.header.version_id = layout.version;
    built.header.first_chunk_offset = first_chunk;
    built.header.ring_end_offset = ring_end;
    built.header.history_end_offset = data_offset + layout.newest * stored;
    built.header.max_chunk_size = stored;

    std::vector<uint64_t> positions;
    for (int index = 0; index < 3; ++index)
    {
        positions.push_back(first_chunk + index * stored);
    }
    for (int index = 0; index < layout.newest; ++index)
    {
        positions.push_back(data_offset + index * stored);
    }
    for (int index = 0; index < 2; ++index)
    {
        positions.push_back(ring_end + index * stored);
    }
    count = positions.size();
    for (size_t index = 0; index < count; ++index)
    {
        built.putChunk(positions[index], 1, timeOf(index), index == 0 ? 0 : stored, payload(index),
                       (withOffsets ? 50 : 0) + index);
    }
    if (layout.stale)
    {
        built.putChunk(data_offset + layout.newest * stored, layout.stale_stream_id,
                       layout.stale_time, layout.stale_offset_to_previous, payload(20));
    }
    built.header.chunk_count = count;
    built.header.time_offset = static_cast<uint64_t>(timeOf(0));
    built.header.duration = static_cast<uint64_t>(timeOf(count - 1) - timeOf(0));

    // Index entries of the recording positions 0, 3 and 5.
    const size_t indexed[] = {0, 3, 5};
    const uint64_t chunk_offset = withOffsets ? 100 : 0;
    const uint32_t table_offset = withOffsets ? 7 : 0;
    std::string references;
    for (size_t entry = 0; entry < 3; ++entry)
    {
        ChunkRef reference;
        std::memset(&reference, 0, sizeof(reference));
        reference.time_stamp = timeOf(indexed[entry]);
        reference.size = stored;
        reference.stream_id = 1;
        reference.chunk_offset = positions[indexed[entry]];
        reference.chunk_number = chunk_offset + indexed[entry];
        reference.stream_index = (withOffsets ? 50 : 0) + indexed[entry];
        reference.stream_table_position = static_cast<uint32_t>(entry);
        built.addMasterEntry(reference);
        const uint32_t master_position = table_offset + static_cast<uint32_t>(entry);
        references.append(reinterpret_cast<const char*>(&master_position), 4);
    }
    StreamInfoHeader info;
    std::memset(&info, 0, sizeof(info));
    info.stream_chunk_count = count;
    info.first_time_stamp = timeOf(0);
    info.last_time_stamp = timeOf(count - 1);
    std::memcpy(info.stream_name, "ring", 4);
    built.addExtension("index1", std::string(reinterpret_cast<const char*>(&info), sizeof(info)) +
                                     references);
    if (withOffsets)
    {
        AdditionalIndexInfo master;
        std::memset(&master, 0, sizeof(master));
        master.index_offset = chunk_offset;
        master.table_offset = table_offset;
        built.addExtension("index_add0",
                           std::string(reinterpret_cast<const char*>(&master), sizeof(master)));
        AdditionalIndexInfo stream = master;
        stream.index_offset = 50;
        stream.table_offset = 0;
        built.addExtension("index_add1",
                           std::string(reinterpret_cast<const char*>(&stream), sizeof(stream)));
    }
    // Every chunk header counts the master entries appended before it.
    return built.bytes();
}

std::vector<int64_t> readTimes(IndexedFileReader& reader)
{
    std::vector<int64_t> times;
    for (;;)
    {
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        try
        {
            reader.readNextChunk(header, data, 0, 0);
        }
        catch (const EndOfFile&)
        {
            return times;
        }
        EXPECT_EQ(std::string(static_cast<const char*>(data), 16), payload(times.size()));
        times.push_back(header->time_stamp);
    }
}

TEST(IndexedFileReaderHistory, ChunksComeInRecordingOrder)
{
    const Layout layouts[] = {
        // 0x301 knows where the newest history chunk ends; a sound-looking
        // chunk behind it is not delivered.
        {0x301, 2, true, 1, timeOf(4) + 1, stored},
        {0x400, 2, false, 0, 0, 0},
        {0x500, 3, false, 0, 0, 0},
        // 0x300 has no history end: what follows the newest chunk is told
        // apart from a chunk by its links.
        {0x300, 3, false, 0, 0, 0},
        {0x300, 2, true, 1, timeOf(4) - 1, stored},
        {0x300, 2, true, 1, timeOf(4) + 1, 3 * stored},
        {0x300, 2, true, 0, timeOf(4) + 1, stored},
        {0x300, 2, true, 600, timeOf(4) + 1, stored},
    };
    ScratchFolder folder;
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE("version " + std::to_string(layout.version) + " newest " +
                     std::to_string(layout.newest) + " stale stream " +
                     std::to_string(layout.stale_stream_id) + " time " +
                     std::to_string(layout.stale_time) + " link " +
                     std::to_string(layout.stale_offset_to_previous));
        size_t count = 0;
        const std::string file = folder.write("ring.dat", buildRing(layout, count));
        ifhd::v500::IndexedFileReader reader;
        reader.open(file, -1, 0);
        std::vector<int64_t> expected;
        for (size_t index = 0; index < count; ++index)
        {
            expected.push_back(timeOf(index));
        }
        EXPECT_EQ(readTimes(reader), expected);

        // A scan from the index follows the same order.
        for (size_t number = 0; number < count; ++number)
        {
            ASSERT_EQ(reader.seek(0, int64_t(number), ChunkNumber, 0), int64_t(number));
            EXPECT_EQ(reader.getCurrentPos(TimeStamp), timeOf(number));
            ASSERT_EQ(reader.seek(0, timeOf(number), TimeStamp, 0), int64_t(number));
            ASSERT_EQ(reader.seek(1, int64_t(number), StreamIndex, 0), int64_t(number));
        }
    }
}

TEST(IndexedFileReaderHistory, HistoryOffsetsOutOfOrderAreRefusedAtOpen)
{
    // Recording order needs data offset <= history end <= first chunk <=
    // ring end <= data end; a history end behind the first chunk delivered
    // chunk 0 twice and chunk 7 never.
    ScratchFolder folder;
    size_t count = 0;
    const std::string sound = buildRing({0x301, 3, false, 0, 0, 0}, count);
    const uint64_t history_end = data_offset + 3 * stored;
    const uint64_t data_end = ring_end + 2 * stored;
    struct Case
    {
        const char* what;
        size_t field;
        uint64_t value;
    };
    const Case cases[] = {
        {"history end behind the first chunk", offsetof(FileHeader, history_end_offset),
         first_chunk + stored},
        {"history end before the data offset", offsetof(FileHeader, history_end_offset), 1024},
        {"first chunk before the data offset", offsetof(FileHeader, first_chunk_offset), 1024},
        {"first chunk behind the ring end", offsetof(FileHeader, first_chunk_offset),
         ring_end + stored},
        {"ring end before the first chunk", offsetof(FileHeader, ring_end_offset),
         first_chunk - stored},
        {"ring end behind the data end", offsetof(FileHeader, ring_end_offset), uint64_t(1) << 40},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        uint64_t offsets[] = {history_end, first_chunk, ring_end};
        const size_t fields[] = {offsetof(FileHeader, history_end_offset),
                                 offsetof(FileHeader, first_chunk_offset),
                                 offsetof(FileHeader, ring_end_offset)};
        for (size_t index = 0; index < 3; ++index)
        {
            if (fields[index] == item.field)
            {
                offsets[index] = item.value;
            }
        }
        const std::string file =
            folder.write("damaged.dat", overwritten(sound, item.field, 8, item.value));
        ifhd::v500::IndexedFileReader reader;
        EXPECT_EQ(failureOf([&] { reader.open(file, -1, 0); }),
                  "invalid history offsets: data offset 2048, history end " +
                      std::to_string(offsets[0]) + ", first chunk " + std::to_string(offsets[1]) +
                      ", ring end " + std::to_string(offsets[2]) + ", data end " +
                      std::to_string(data_end));
    }
    // The sound ring opens and delivers each chunk once.
    ifhd::v500::IndexedFileReader reader;
    reader.open(folder.write("sound.dat", sound), -1, 0);
    EXPECT_EQ(readTimes(reader).size(), count);
}

TEST(IndexedFileReaderHistory, OffsetsOfDroppedChunksMakeNumbersRelative)
{
    ScratchFolder folder;
    size_t count = 0;
    const std::string file =
        folder.write("offsets.dat", buildRing({0x301, 2, false, 0, 0, 0}, count, true));
    ifhd::v500::IndexedFileReader reader;
    reader.open(file, -1, 0);
    ASSERT_EQ(readTimes(reader).size(), count);

    reader.reset();
    for (size_t index = 0; index < count; ++index)
    {
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data, 0, 0);
        EXPECT_EQ(header->stream_index, index);
    }

    // Chunk 0 starts at the first chunk, the later entries at their chunks
    // 3 and 5 (stored as 103 and 105).
    EXPECT_EQ(reader.lookupChunkRef(0, 0, ChunkNumber), 0);
    EXPECT_EQ(reader.lookupChunkRef(0, 4, ChunkNumber), 3);
    EXPECT_EQ(reader.lookupChunkRef(0, 5, ChunkNumber), 5);
    EXPECT_EQ(reader.seek(0, 1, ChunkNumber, IndexedFileReader::seek_index_only), 1);
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), 3);
    ChunkHeader* header = nullptr;
    void* data = nullptr;
    reader.readNextChunk(header, data, 0, 0);
    EXPECT_EQ(copyOf(header->time_stamp), timeOf(3));
    EXPECT_EQ(reader.seek(1, 4, StreamIndex, 0), 4);
    EXPECT_EQ(reader.seek(0, timeOf(6), TimeStamp, 0), 6);
    EXPECT_EQ(reader.getStreamName(1), "ring");
    EXPECT_EQ(reader.getFirstTime(1), timeOf(0));
}

TEST(IndexedFileReaderHistory, MasterReferencesOfChunksBecomeRelative)
{
    // Chunk headers count master entries from the start of the recording;
    // 7 dropped entries come off, never below 0.
    ScratchFolder folder;
    HandBuiltFile built;
    const uint32_t references[] = {3, 7, 8, 9};
    uint64_t position = data_offset;
    for (size_t index = 0; index < 4; ++index)
    {
        const uint64_t next =
            built.putChunk(position, 1, timeOf(index), index == 0 ? 0 : stored, payload(index));
        ChunkHeader chunk = readAt<ChunkHeader>(built.bytes(), position);
        chunk.master_reference = references[index];
        built.place(position, std::string(reinterpret_cast<const char*>(&chunk), sizeof(chunk)));
        position = next;
    }
    built.header.chunk_count = 4;
    built.header.max_chunk_size = stored;
    built.header.data_size = 0;
    AdditionalIndexInfo master;
    std::memset(&master, 0, sizeof(master));
    master.table_offset = 7;
    built.addExtension("index_add0",
                       std::string(reinterpret_cast<const char*>(&master), sizeof(master)));
    const std::string file = folder.write("references.dat", built.bytes());
    ifhd::v500::IndexedFileReader reader;
    reader.open(file, -1, 0);
    const uint32_t expected[] = {0, 0, 1, 2};
    for (const uint32_t reference : expected)
    {
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data, 0, 0);
        EXPECT_EQ(header->master_reference, reference);
    }
}

} // namespace reader_history_test
