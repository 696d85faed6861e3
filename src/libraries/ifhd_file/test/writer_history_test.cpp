// The writer with a history: the ring grows until the limit, then overwrites
// its oldest chunks and reports each once; quitHistory and close leave the
// header values that let a reader find the chunks in time order.
#include <ifhd_file.h>

#include "history_file.h"
#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace writer_history_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
// Time stamps, history times and index delays share this unit of 1000000 per second.
constexpr int64_t second = 1000000;
/// A chunk of 1000 data bytes in the file.
constexpr uint64_t stored_1000 = 32 + 1000 + 8;

// The arguments of one callback, kept because the chunk itself may already be overwritten when the
// test looks at them.
struct Dropped
{
    uint64_t chunk_number;
    uint16_t stream_id;
    uint16_t flags;
    int64_t time_stamp;
};

// Tests declare it outside the block that holds the writer, so the writer is gone before the
// recorder is, and the drops can still be checked after close.
class DropRecorder : public IndexedFileWriter::ChunkDroppedCallback
{
public:
    void onChunkDropped(uint64_t chunkNumber, uint16_t streamId, uint16_t flags,
                        int64_t timeStamp) override
    {
        dropped.push_back({chunkNumber, streamId, flags, timeStamp});
    }

    // With from set to the number of drops seen before a write, the result holds just what that
    // write dropped; from at or beyond the end gives an empty list.
    std::vector<uint64_t> numbers(size_t from = 0) const
    {
        std::vector<uint64_t> result;
        for (size_t index = from; index < dropped.size(); ++index)
        {
            result.push_back(dropped[index].chunk_number);
        }
        return result;
    }

    std::vector<Dropped> dropped;
};

/// Chunk data that names its chunk: the number in 8 bytes, then a filler.
std::string chunkData(uint64_t number, size_t size)
{
    std::string data(size, char('a' + number % 26));
    // The smaller of the two sizes is copied, so a chunk of 0 bytes copies nothing and one of 1
    // byte gets only the first byte of the number.
    std::memcpy(&data[0], &number, std::min<size_t>(sizeof(number), size));
    return data;
}

// Reads back what chunkData stored. It identifies a chunk independently of its position and stream
// index, which are themselves under test.
uint64_t numberOf(const WrittenChunk& chunk)
{
    uint64_t number = 0;
    std::memcpy(&number, chunk.data.data(), std::min(sizeof(number), chunk.data.size()));
    return number;
}

std::vector<uint64_t> numbersOf(const std::vector<WrittenChunk>& chunks)
{
    std::vector<uint64_t> numbers;
    for (const WrittenChunk& chunk : chunks)
    {
        numbers.push_back(numberOf(chunk));
    }
    return numbers;
}

// Leaves out end, so range(18, 30) has 12 numbers and range(0, 0) is the empty list expected when
// nothing was dropped.
std::vector<uint64_t> range(uint64_t first, uint64_t end)
{
    std::vector<uint64_t> numbers;
    for (uint64_t number = first; number < end; ++number)
    {
        numbers.push_back(number);
    }
    return numbers;
}

// Yields -1 when stat fails, which equals none of the expected sizes, so a missing file shows up
// as a failed comparison.
int64_t sizeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

// Reads the file itself and not the writer's memory, so it can be called while the writer is still
// open to see what has already reached the file.
FileHeader headerOnDisk(const std::string& path)
{
    FileHeader header;
    const std::string bytes = ScratchFolder::read(path);
    // Without this check a file that is too short would make the copy read past the end of the
    // string. It throws because the fatal GoogleTest assertions cannot be used in a function that
    // returns a value.
    if (bytes.size() < sizeof(header))
    {
        throw std::runtime_error("no header on disk");
    }
    std::memcpy(&header, bytes.data(), sizeof(header));
    return header;
}

StreamInfoHeader streamInfo(const WrittenFile& file, int id)
{
    const WrittenExtension* extension = file.find("index" + std::to_string(id));
    if (extension == nullptr || extension->data.size() < sizeof(StreamInfoHeader))
    {
        throw std::runtime_error("no stream index " + std::to_string(id));
    }
    StreamInfoHeader info;
    // Copied out instead of cast, since the extension's bytes need not be aligned for the
    // structure.
    std::memcpy(&info, extension->data.data(), sizeof(info));
    return info;
}

/// Every master index entry names a chunk read back, at its position, with
/// its time stamp, stream and stream index; returns the entries.
std::vector<ChunkRef> checkedMasterIndex(const WrittenFile& file,
                                         const std::vector<WrittenChunk>& chunks)
{
    const WrittenExtension* master = file.find("index0");
    if (master == nullptr)
    {
        throw std::runtime_error("no index0");
    }
    // The division rounds down and the copy uses the rounded count, so only whole records are
    // read.
    std::vector<ChunkRef> records(master->data.size() / sizeof(ChunkRef));
    std::memcpy(records.data(), master->data.data(), records.size() * sizeof(ChunkRef));
    // Entries are matched by file position, which is unique among the chunks kept, whereas a
    // stream index can occur once in each stream.
    std::map<uint64_t, const WrittenChunk*> by_position;
    for (const WrittenChunk& chunk : chunks)
    {
        by_position[chunk.position] = &chunk;
    }
    // Runs over the entries and not over the chunks, so a chunk without an entry passes. Tests
    // that expect one entry per chunk compare the size of the returned list themselves.
    for (const ChunkRef& record : records)
    {
        const auto found = by_position.find(copyOf(record.chunk_offset));
        if (found == by_position.end())
        {
            throw std::runtime_error("index entry names no chunk: " +
                                     std::to_string(copyOf(record.chunk_offset)));
        }
        const ChunkHeader& header = found->second->header;
        if (header.time_stamp != record.time_stamp || header.stream_id != record.stream_id ||
            header.stream_index != record.stream_index || header.size != record.size)
        {
            throw std::runtime_error("index entry does not match its chunk");
        }
    }
    return records;
}

// Either limit can be left at 0 to have the other one alone decide: the tests pass 10 s with size
// 0, or a size with time 0. The index delay defaults to 1 s, the distance of the chunks in most
// tests, which gives each of those chunks its own entry.
void createWithHistory(IndexedFileWriter& writer, const std::string& path, int64_t historyTime,
                       int64_t historySize, DropRecorder* recorder, int64_t indexDelay = second)
{
    writer.create(path, 0, synchronous, 0, historyTime, historySize, 0, 0, recorder, indexDelay);
}

TEST(WriterHistory, RingGrowsThenOverwritesItsOldestChunks)
{
    // History 10 s, a chunk of 1000 bytes every second: chunk 11 is more than
    // 10 s after chunk 0, so the ring holds 12 chunks; from then on chunk n
    // overwrites chunk n - 12.
    struct Row
    {
        uint64_t chunk;
        std::vector<uint64_t> dropped;
        uint64_t position;
    };
    // Must stay in ascending order of chunk, because the loop below moves on to the next row only
    // after the current one has matched. A row out of order would keep itself and the rows after
    // it from being checked.
    const Row rows[] = {
        {0, {}, 2048},
        {10, {}, 2048 + 10 * stored_1000},
        {11, {}, 2048 + 11 * stored_1000},
        {12, {0}, 2048},
        {13, {1}, 2048 + stored_1000},
        {23, {11}, 2048 + 11 * stored_1000},
        {24, {12}, 2048},
        {29, {17}, 2048 + 5 * stored_1000},
    };
    ScratchFolder folder;
    const std::string path = folder.join("ring.dat");
    DropRecorder recorder;
    // 2048 + 12 * 1040 = 14528 bytes, reached with chunk 11 and not exceeded while the ring is
    // overwritten.
    const int64_t ring_size = int64_t(2048 + 12 * stored_1000);
    {
        IndexedFileWriter writer;
        createWithHistory(writer, path, 10 * second, 0, &recorder);
        writer.setStreamName(1, "video");
        size_t row = 0;
        for (uint64_t number = 0; number < 30; ++number)
        {
            // Taken before the write, so the drops compared with the row are those of this one
            // chunk.
            const size_t before = recorder.dropped.size();
            const std::string data = chunkData(number, 1000);
            writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
            if (row < sizeof(rows) / sizeof(rows[0]) && rows[row].chunk == number)
            {
                SCOPED_TRACE(number);
                EXPECT_EQ(recorder.numbers(before), rows[row].dropped);
                ++row;
            }
            // From chunk 11 on the file has its full size; growth past this point would mean that
            // a chunk was appended instead of replacing an old one.
            if (number >= 11)
            {
                // Batched (the default) the chunks reach the file on flush.
                writer.flush();
                EXPECT_EQ(sizeOf(path), ring_size) << number;
            }
        }
        writer.close();
    }
    // Each overwritten chunk once, oldest first, with what it was.
    ASSERT_EQ(recorder.numbers(), range(0, 18));
    for (const Dropped& dropped : recorder.dropped)
    {
        EXPECT_EQ(dropped.stream_id, 1);
        EXPECT_EQ(dropped.flags, 0);
        EXPECT_EQ(dropped.time_stamp, int64_t(dropped.chunk_number) * second);
    }

    const WrittenFile file = readWrittenFile(path, false);
    const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
    EXPECT_EQ(numbersOf(chunks), range(18, 30));
    // Compares positions for the rows whose chunks are still in the file, 23, 24 and 29. Chunk 29
    // is in its third round at place 29 - 24 = 5, which is 2048 + 5 * 1040 = 7248.
    for (const Row& row : rows)
    {
        for (const WrittenChunk& chunk : chunks)
        {
            if (numberOf(chunk) == row.chunk)
            {
                EXPECT_EQ(chunk.position, row.position) << row.chunk;
            }
        }
    }
    for (const WrittenChunk& chunk : chunks)
    {
        // 32 + 1000 = 1032 bytes are filled up to 1040. The ring is overwritten many times, so the
        // fill must be written as zeros and not left as it was.
        EXPECT_EQ(chunk.fill, std::string(8, '\0'));
        EXPECT_EQ(chunk.data, chunkData(numberOf(chunk), 1000));
    }
    const FileHeader& header = file.header;
    // Chunk 18 lies in place 18 - 12 = 6, at 2048 + 6 * 1040 = 8288. In a full ring of equal
    // chunks the oldest one starts where the newest one ends, hence the same value for
    // history_end_offset below.
    EXPECT_EQ(copyOf(header.first_chunk_offset), 2048 + 6 * stored_1000); // chunk 18
    EXPECT_GT(copyOf(header.first_chunk_offset), header.data_offset);
    EXPECT_EQ(copyOf(header.ring_end_offset), uint64_t(ring_size));
    EXPECT_EQ(copyOf(header.history_end_offset), 2048 + 6 * stored_1000); // behind chunk 29
    // Counts the 12 chunks in the ring, 12480 bytes, and not the 30 that were written.
    EXPECT_EQ(header.data_size, 12 * stored_1000);
    EXPECT_EQ(header.chunk_count, 12u);
    // The time of the oldest chunk kept, 18 s. The duration runs from there to the start of chunk
    // 29, so 12 chunks give 11 s.
    EXPECT_EQ(copyOf(header.time_offset), uint64_t(18 * second));
    EXPECT_EQ(header.duration, uint64_t(11 * second));
    // Extensions lie behind the ring, not behind the newest chunk.
    EXPECT_GE(header.extension_offset, uint64_t(ring_size));

    // Chunks come exactly one index delay apart, so each of the 12 kept chunks has an entry and
    // the entries of the 18 dropped ones are gone.
    EXPECT_EQ(checkedMasterIndex(file, chunks).size(), 12u);
    const StreamInfoHeader video = streamInfo(file, 1);
    EXPECT_EQ(video.stream_chunk_count, 12u);
    EXPECT_EQ(video.first_time_stamp, 18 * second);
    EXPECT_EQ(video.last_time_stamp, 29 * second);
    AdditionalIndexInfo info;
    std::memcpy(&info, file.find("index_add0")->data.data(), sizeof(info));
    // Both offsets count the 18 entries that were removed from the front. They let references made
    // earlier keep their numbers although the tables now begin later.
    EXPECT_EQ(info.index_offset, 18u);
    EXPECT_EQ(info.table_offset, 18u);
}

TEST(WriterHistory, HistoryBySizeCountsTheHeader)
{
    // The ring starts wrapping once its end passes 2048 + 5 chunks: after
    // the sixth chunk.
    ScratchFolder folder;
    const std::string path = folder.join("size.dat");
    DropRecorder recorder;
    {
        IndexedFileWriter writer;
        // The limit is 2048 + 5 * 1040 = 7248. The fifth chunk ends exactly there, which is not
        // yet past it, so a sixth is added up to 8288 and chunk 6 is the first to overwrite.
        createWithHistory(writer, path, 0, int64_t(2048 + 5 * stored_1000), &recorder);
        writer.setStreamName(1, "can");
        for (uint64_t number = 0; number < 20; ++number)
        {
            const std::string data = chunkData(number, 1000);
            // Time stamps far apart: only the size limits the history.
            writer.writeChunk(1, data.data(), 1000, int64_t(number) * 100 * second, 0);
            // Chunk 6 causes the first drop (6 - 5 = 1) and each later chunk one more, up to 14
            // for chunk 19.
            EXPECT_EQ(recorder.dropped.size(), number < 6 ? 0u : number - 5) << number;
        }
        // Measured before close, which puts the extensions behind the ring and makes the file
        // longer.
        EXPECT_EQ(sizeOf(path), int64_t(2048 + 6 * stored_1000));
        writer.close();
    }
    EXPECT_EQ(recorder.numbers(), range(0, 14));
    const WrittenFile file = readWrittenFile(path, false);
    EXPECT_EQ(numbersOf(readHistoryChunks(file)), range(14, 20));
    EXPECT_EQ(file.header.chunk_count, 6u);
    EXPECT_EQ(file.header.data_size, 6 * stored_1000);
}

TEST(WriterHistory, NeverWrappedFileClosedWithoutQuitHistory)
{
    // Chunk sizes with every fill: the ring's end is rounded to 16.
    const uint32_t sizes[] = {0, 1, 15, 16, 17, 1000};
    ScratchFolder folder;
    const std::string path = folder.join("short.dat");
    DropRecorder recorder;
    // Adds up the stored sizes beside the writer, so the offsets in the header are compared with a
    // sum that was not taken from the file.
    uint64_t end = 2048;
    {
        IndexedFileWriter writer;
        createWithHistory(writer, path, 10 * second, 0, &recorder);
        uint64_t number = 0;
        for (uint32_t size : sizes)
        {
            const std::string data = chunkData(number, size);
            writer.writeChunk(2, data.data(), size, int64_t(number) * second, 0);
            end += chunkStoredSize(size);
            ++number;
        }
        writer.close();
    }
    EXPECT_TRUE(recorder.dropped.empty());
    // The ring never wrapped, so file order is also time order and the chunks can be taken from
    // the plain reader, without readHistoryChunks.
    const WrittenFile file = readWrittenFile(path);
    EXPECT_EQ(file.chunks.size(), 6u);
    // Without a wrap the oldest chunk is at the start of the data, and the end of the ring is also
    // the end of the newest chunk, so both end offsets agree.
    EXPECT_EQ(copyOf(file.header.first_chunk_offset), 2048u);
    EXPECT_EQ(copyOf(file.header.ring_end_offset), end);
    EXPECT_EQ(copyOf(file.header.history_end_offset), end);
    EXPECT_EQ(file.header.data_size, end - 2048);
    EXPECT_EQ(file.header.chunk_count, 6u);
    for (const WrittenChunk& chunk : file.chunks)
    {
        // The expected string takes its length from the fill that was read, so this checks that
        // the bytes are zero for each of the fill lengths.
        EXPECT_EQ(chunk.fill, std::string(chunk.fill.size(), '\0'));
    }
}

TEST(WriterHistory, QuitHistoryWritesTheHeaderAtOnceAndLaterChunksAreAppended)
{
    // Before quitHistory: no chunk, a ring that never wrapped, a wrapped one.
    struct Case
    {
        const char* what;
        uint64_t ring_chunks;
        uint64_t first_kept;
        uint64_t first_chunk_offset;
        uint64_t ring_end_offset;
        uint64_t history_end_offset;
    };
    // For "wrapped", chunks 12, 13 and 14 replace 0, 1 and 2. The oldest is then chunk 3 at 2048 +
    // 3 * 1040 = 5168, which is also where chunk 14 ends, while the ring itself ends at 14528. An
    // empty ring has all three offsets at 2048.
    const Case cases[] = {
        {"no chunk", 0, 0, 2048, 2048, 2048},
        {"not wrapped", 5, 0, 2048, 2048 + 5 * stored_1000, 2048 + 5 * stored_1000},
        {"wrapped", 15, 3, 2048 + 3 * stored_1000, 2048 + 12 * stored_1000,
         2048 + 3 * stored_1000},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("quit.dat");
        DropRecorder recorder;
        {
            IndexedFileWriter writer;
            createWithHistory(writer, path, 10 * second, 0, &recorder);
            // Gives access to the header the writer holds. The version is changed there before
            // quitHistory, so the checks below show that both the early header and the final one
            // carry the caller's value.
            FileHeader* header = nullptr;
            writer.getHeaderRef(header);
            header->version_id = ifhd::v500::version_id;
            writer.setStreamName(1, "radar");
            uint64_t number = 0;
            for (; number < item.ring_chunks; ++number)
            {
                const std::string data = chunkData(number, 1000);
                writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
            }
            writer.quitHistory();

            // A writer killed now leaves this header.
            const FileHeader early = headerOnDisk(path);
            EXPECT_EQ(early.version_id, ifhd::v500::version_id);
            EXPECT_EQ(copyOf(early.first_chunk_offset), item.first_chunk_offset);
            EXPECT_EQ(copyOf(early.ring_end_offset), item.ring_end_offset);
            EXPECT_EQ(copyOf(early.history_end_offset), item.history_end_offset);
            // At this moment the data is the ring alone: 0, 5200 or 12480 bytes for the three
            // cases.
            EXPECT_EQ(early.data_size, item.ring_end_offset - 2048);

            // The refused second call must leave the writer usable, which the 20 chunks written
            // after it show.
            EXPECT_EQ(failureOf([&] { writer.quitHistory(); }), "already appending");
            const size_t dropped = recorder.dropped.size();
            // Far more than the history: nothing is dropped any more.
            for (uint64_t extra = 0; extra < 20; ++extra, ++number)
            {
                const std::string data = chunkData(number, 1000);
                writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
            }
            EXPECT_EQ(recorder.dropped.size(), dropped);
            writer.close();
        }
        const uint64_t total = item.ring_chunks + 20;
        EXPECT_EQ(recorder.numbers(), range(0, item.first_kept));
        const WrittenFile file = readWrittenFile(path, false);
        const FileHeader& header = file.header;
        EXPECT_EQ(copyOf(header.first_chunk_offset), item.first_chunk_offset);
        EXPECT_EQ(copyOf(header.ring_end_offset), item.ring_end_offset);
        EXPECT_EQ(copyOf(header.history_end_offset), item.history_end_offset);
        // Appending adds to the size of the ring: for "wrapped" 12480 + 20 * 1040 = 33280 bytes.
        // The three offsets above keep the values they had at quitHistory.
        EXPECT_EQ(header.data_size, item.ring_end_offset - 2048 + 20 * stored_1000);
        EXPECT_EQ(header.chunk_count, total - item.first_kept);
        EXPECT_EQ(header.version_id, ifhd::v500::version_id);
        const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
        // Fatal because the loop below counts back 20 from the end, and with fewer chunks that
        // unsigned subtraction would wrap.
        ASSERT_EQ(numbersOf(chunks), range(item.first_kept, total));
        // The appended chunks lie behind the ring, one after the other.
        for (uint64_t extra = 0; extra < 20; ++extra)
        {
            EXPECT_EQ(chunks[chunks.size() - 20 + extra].position,
                      item.ring_end_offset + extra * stored_1000);
        }
        // The returned entries are not needed here; a wrong entry throws and so fails the test.
        checkedMasterIndex(file, chunks);
        const StreamInfoHeader radar = streamInfo(file, 1);
        EXPECT_EQ(radar.stream_chunk_count, total - item.first_kept);
        EXPECT_EQ(radar.first_time_stamp, int64_t(item.first_kept) * second);
        EXPECT_EQ(radar.last_time_stamp, int64_t(total - 1) * second);
    }
}

TEST(WriterHistory, StreamTimesFollowTheChunksKept)
{
    // "early" has chunks only at the start, all dropped; "main" runs
    // throughout; "late" gets chunks only after quitHistory; "idle" none.
    ScratchFolder folder;
    const std::string path = folder.join("streams.dat");
    DropRecorder recorder;
    {
        IndexedFileWriter writer;
        createWithHistory(writer, path, 10 * second, 0, &recorder);
        writer.setStreamName(1, "early");
        writer.setStreamName(2, "main");
        writer.setStreamName(3, "late");
        writer.setStreamName(4, "idle");
        uint64_t number = 0;
        for (; number < 40; ++number)
        {
            const std::string data = chunkData(number, 1000);
            // Time stamps start at 1 s and not at 0, so the 0 expected for streams without chunks
            // cannot be mistaken for a real time. Chunk 1 alone has flags of 8, to see them arrive
            // in the callback.
            writer.writeChunk(number < 3 ? 1 : 2, data.data(), 1000,
                              second + int64_t(number) * second, number == 1 ? 8 : 0);
        }
        writer.quitHistory();
        for (; number < 43; ++number)
        {
            const std::string data = chunkData(number, 1000);
            writer.writeChunk(3, data.data(), 1000, second + int64_t(number) * second, 0);
        }
        writer.close();
    }
    // Of the 40 chunks in the ring 12 stay, so 0 to 27 are dropped. Fatal, since the lines below
    // index the list.
    ASSERT_EQ(recorder.numbers(), range(0, 28));
    EXPECT_EQ(recorder.dropped[1].stream_id, 1);
    EXPECT_EQ(recorder.dropped[1].flags, 8);
    EXPECT_EQ(recorder.dropped[5].stream_id, 2);
    const WrittenFile file = readWrittenFile(path, false);
    EXPECT_EQ(numbersOf(readHistoryChunks(file)), range(28, 43));

    struct Row
    {
        int id;
        uint64_t count;
        int64_t first;
        int64_t last;
    };
    // Stream 2 keeps chunks 28 to 39, which are 12 chunks with times 29 s to 40 s. Stream 3 has
    // the appended chunks 40 to 42 with times 41 s to 43 s. Streams 1 and 4 still have a table,
    // with a count of 0 and times of 0.
    const Row rows[] = {
        {1, 0, 0, 0},
        {2, 12, 29 * second, 40 * second},
        {3, 3, 41 * second, 43 * second},
        {4, 0, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        const StreamInfoHeader info = streamInfo(file, row.id);
        EXPECT_EQ(info.stream_chunk_count, row.count);
        EXPECT_EQ(info.first_time_stamp, row.first);
        EXPECT_EQ(info.last_time_stamp, row.last);
    }
    // Chunk 28 is the oldest in the file, and its time is 28 + 1 = 29 s.
    EXPECT_EQ(copyOf(file.header.time_offset), uint64_t(29 * second));
}

TEST(WriterHistory, Refusals)
{
    ScratchFolder folder;
    IndexedFileWriter writer;
    bool is_invalid_argument = false;
    // Called before any create, so a writer without a file must refuse as well and with the same
    // text.
    EXPECT_EQ(failureOf([&] { writer.quitHistory(); }), "not in history mode");
    // History time and size are both 0 here, which makes this a plain file without a ring.
    writer.create(folder.join("plain.dat"), 0, synchronous, 0, 0, 0, 0, 0, nullptr, second);
    // Written out as try and catch to pin the exception type as well as its text: a call outside
    // history mode is a logic_error, a repeated one further down a runtime_error. Another type is
    // not caught here and fails the test.
    try
    {
        writer.quitHistory();
        ADD_FAILURE() << "no failure";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "not in history mode");
    }
    writer.close();
    // A history without a recorder is allowed, and so is leaving it before any chunk has been
    // written.
    writer.create(folder.join("ring.dat"), 0, synchronous, 0, second, 0, 0, 0, nullptr, second);
    writer.quitHistory();
    try
    {
        writer.quitHistory();
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "already appending");
    }
    writer.close();
    // After close the history is over.
    EXPECT_EQ(failureOf([&] { writer.quitHistory(); }), "not in history mode");
    // The 4096 is the size of the internal cache. The other arguments are those of the accepted
    // create above, so only the cache can be the reason for the refusal.
    EXPECT_EQ(failureOf([&] { writer.create(folder.join("cache.dat"), 4096, synchronous, 0, second,
                                            0, 0, 0, nullptr, second); },
                        &is_invalid_argument),
              "internal cache is not supported in history mode");
    EXPECT_TRUE(is_invalid_argument);
}

TEST(WriterHistory, ShortHistoryAtARisingRateNeverFails)
{
    // History 1 s, index delay 1 s: the ring's size is fixed while chunks
    // come slowly; then they come ever faster and larger, so the ring holds
    // far less than one index delay and drops chunks that have no entry.
    struct Phase
    {
        int64_t interval;
        size_t size;
        int count;
    };
    // The first phase lasts 1.5 s and so exceeds the history, which fixes the ring at about 12
    // chunks of 100 bytes, under 2 KB. Chunks of 3000 and 5000 bytes are then larger than that
    // whole ring. The order of the phases matters for this.
    const Phase phases[] = {
        {100000, 100, 15}, {50000, 400, 20}, {10000, 1000, 50}, {2000, 3000, 200}, {500, 5000, 300},
    };
    ScratchFolder folder;
    const std::string path = folder.join("rising.dat");
    DropRecorder recorder;
    // Runs on through the phases, so the 585 chunks have the numbers 0 to 584.
    uint64_t number = 0;
    {
        IndexedFileWriter writer;
        createWithHistory(writer, path, second, 0, &recorder, second);
        writer.setStreamName(1, "lidar");
        writer.setStreamName(2, "can");
        int64_t time_stamp = 0;
        for (const Phase& phase : phases)
        {
            for (int index = 0; index < phase.count; ++index, ++number)
            {
                const std::string data = chunkData(number, phase.size);
                // Each fifth chunk goes to the second stream, so that drops hit two stream tables
                // as well as the master table.
                const uint16_t stream = number % 5 == 0 ? 2 : 1;
                // An empty text means that nothing was thrown. The check is fatal, as one failed
                // write would shift the numbers expected later, and the chunk number in the
                // message tells the phase.
                ASSERT_EQ(failureOf([&]
                                    { writer.writeChunk(stream, data.data(), uint32_t(data.size()),
                                                        time_stamp, 0); }),
                          "")
                    << number;
                time_stamp += phase.interval;
            }
        }
        writer.close();
    }
    // Without drops the ring would never have wrapped and the checks below would say little about
    // the rising rate.
    ASSERT_FALSE(recorder.dropped.empty());
    const WrittenFile file = readWrittenFile(path, false);
    const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
    // Drops come from the old end without gaps, so their count is also the number of the first
    // chunk still in the file.
    EXPECT_EQ(numbersOf(chunks), range(recorder.dropped.size(), number));
    EXPECT_EQ(file.header.chunk_count, chunks.size());
    // At least one entry must exist even though the kept chunks cover far less time than the index
    // delay, as a reader would otherwise have no way into the ring through the index.
    EXPECT_FALSE(checkedMasterIndex(file, chunks).empty());
}

} // namespace writer_history_test
