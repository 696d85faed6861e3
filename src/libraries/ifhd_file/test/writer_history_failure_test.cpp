// The writer's history under a chunk write that fails part-way (the file
// size limit of a forked child): the chunks the write may have touched are
// dropped and reported, kept chunks stay, and once the limit is raised the
// next chunk lands where the failed one was to go and the file reads back
// whole.
#include <ifhd_file.h>

#include "history_file.h"
#include "support/failure_paths.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace writer_history_failure_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr int64_t second = 1000000;
// 32 bytes in front of the data and 8 bytes of fill behind it bring 1032 up to 1040, a multiple of
// 16. The positions and limits in the case table are built from this size, so it must match what
// the writer puts in the file.
constexpr uint64_t stored_1000 = 32 + 1000 + 8;

// Keeps only the chunk numbers, in the order reported. The child turns them into text because its
// recorder object cannot be seen by the parent process.
class DropRecorder : public IndexedFileWriter::ChunkDroppedCallback
{
public:
    void onChunkDropped(uint64_t chunkNumber, uint16_t, uint16_t, int64_t) override
    {
        numbers.push_back(chunkNumber);
    }

    // Passing the count taken before an action yields just the drops that action caused. Each
    // number is followed by a space, the last one too, so expected texts need that space as well:
    // one drop of chunk 2 reads "2 " and no drop reads as an empty string.
    std::string text(size_t from = 0) const
    {
        std::string result;
        for (size_t index = from; index < numbers.size(); ++index)
        {
            result += std::to_string(numbers[index]) + " ";
        }
        return result;
    }

    std::vector<uint64_t> numbers;
};

// Puts the number into the first 8 bytes over a filler letter that changes with the number (14
// gives 'o', 27 gives 'b'), so data mixed up between two neighbouring chunks shows in a
// comparison. A size below 8 cuts the number short instead of writing past the string.
std::string chunkData(uint64_t number, size_t size)
{
    std::string data(size, char('a' + number % 26));
    std::memcpy(&data[0], &number, std::min<size_t>(sizeof(number), size));
    return data;
}

uint64_t numberOf(const WrittenChunk& chunk)
{
    // Starting from zero leaves defined bytes where the chunk holds fewer than 8.
    uint64_t number = 0;
    std::memcpy(&number, chunk.data.data(), std::min(sizeof(number), chunk.data.size()));
    return number;
}

// Half-open like the loops that write the chunks: rangeText(2, 14) names 2 to 13, and equal bounds
// give an empty string. The spacing must stay the same as in DropRecorder::text, as the two are
// compared directly.
std::string rangeText(uint64_t first, uint64_t end)
{
    std::string text;
    for (uint64_t number = first; number < end; ++number)
    {
        text += std::to_string(number) + " ";
    }
    return text;
}

TEST(WriterHistoryFailure, ChunkFailingPartWayLeavesTheRingReadable)
{
    struct Case
    {
        const char* what;
        /// Chunks of 1000 bytes, one a second, before the failing one.
        uint64_t before;
        uint64_t limit;
        size_t failing_size;
        /// Dropped while the chunk failed.
        std::string dropped;
        /// Where the failed chunk was to go, and the next one goes.
        uint64_t position;
        // Oldest chunk in the finished file, after later drops too. For "inside the ring" the
        // failure costs chunk 2, chunk 14 then takes that free place, and chunks 15 to 20 push out
        // 3 to 8, which leaves 9 as the oldest.
        uint64_t first_kept;
    };
    // The ring holds 12 chunks here, so with 14 written the chunks 12 and 13 lie in the first two
    // places and the next write goes to 2048 + 2 * 1040 = 4128. The limit of 4628 then lets 500
    // bytes through before the write fails.
    const Case cases[] = {
        // The ring still grows: the bytes behind its end go again.
        {"growing", 3, 2048 + 3 * stored_1000 + 500, 1000, "", 2048 + 3 * stored_1000, 0},
        // Wrapped, the limit inside the ring: only the oldest chunk, which
        // the write began to overwrite, goes.
        {"inside the ring", 14, 2048 + 2 * stored_1000 + 500, 1000, "2 ",
         2048 + 2 * stored_1000, 9},
        // Wrapped, a chunk that does not fit: the wrap drops the chunks
        // behind the write position, the write the ones it touched, which
        // are all that were left.
        {"larger than the ring", 14, 2048 + 12 * stored_1000, 20000, rangeText(2, 14), 2048, 14},
    };
    // Seven chunks go through the history after the failure, then two more follow quitHistory, so
    // both ways of writing are tried on a ring that has seen a failed write.
    constexpr uint64_t after = 7;
    constexpr uint64_t appended = 2;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("failing.dat");
        // A file size limit holds for the whole process, so it is lowered in a child and the test
        // runner keeps its own. The string the lambda returns comes back as outcome.message;
        // expectations on the writer's behaviour are therefore checked on that text in the parent.
        const ChildOutcome outcome = runWithFileSizeLimit(
            uint64_t(1) << 40,
            [&]() -> std::string
            {
                // Declared before the writer so that it is destroyed after it, since the writer
                // calls it through the pointer given to create.
                DropRecorder recorder;
                IndexedFileWriter writer;
                // The chunk's own write fails, not a batch of them.
                writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk);
                writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 10 * second, 0, 0,
                              0, &recorder, second);
                writer.setStreamName(1, "camera");
                uint64_t number = 0;
                for (; number < item.before; ++number)
                {
                    const std::string data = chunkData(number, 1000);
                    writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
                }
                // With 14 chunks written, 0 and 1 are already reported. Remembering the count
                // keeps them out of the text for the failing chunk.
                const size_t dropped_before = recorder.numbers.size();
                if (!setFileSizeLimit(item.limit))
                {
                    return "cannot lower the limit";
                }
                std::string text = "no failure";
                try
                {
                    // The number 99 is used by no other chunk, so any of this data read back later
                    // would show up in the list of numbers. It takes the time stamp of the next
                    // regular chunk, and number is not advanced, so that chunk repeats the attempt
                    // in its place.
                    const std::string data = chunkData(99, item.failing_size);
                    writer.writeChunk(1, data.data(), uint32_t(data.size()),
                                      int64_t(number) * second, 0);
                }
                catch (const utils5ext::WriteError& error)
                {
                    // The error number is part of the text because the message alone would not
                    // tell the size limit from another write error.
                    text = std::string(error.what()) +
                           (error.getErrorNumber() == EFBIG ? " EFBIG" : " other error");
                }
                // Must come before the next chunk, which would otherwise run into the same limit.
                if (!setFileSizeLimit(RLIM_INFINITY))
                {
                    return "cannot raise the limit";
                }
                text += " | dropped " + recorder.text(dropped_before);
                for (uint64_t extra = 0; extra < after; ++extra, ++number)
                {
                    const std::string data = chunkData(number, 1000);
                    writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
                }
                writer.quitHistory();
                for (uint64_t extra = 0; extra < appended; ++extra, ++number)
                {
                    const std::string data = chunkData(number, 1000);
                    writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
                }
                writer.close();
                return text + "| all " + recorder.text();
            });
        // Without a child that ended normally the file may be incomplete, so the test stops here
        // before reading it.
        ASSERT_TRUE(outcome.exited) << outcome.message;
        ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
        EXPECT_EQ(outcome.message, "write failed EFBIG | dropped " + item.dropped + "| all " +
                                       rangeText(0, item.first_kept));

        // The failed chunk is not counted: 14 + 7 + 2 = 23 chunks for the wrapped cases, numbered
        // 0 to 22.
        const uint64_t total = item.before + after + appended;
        const WrittenFile file = readWrittenFile(path, false);
        const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
        std::string numbers;
        std::map<uint64_t, uint64_t> positions;
        for (const WrittenChunk& chunk : chunks)
        {
            numbers += std::to_string(numberOf(chunk)) + " ";
            positions[numberOf(chunk)] = chunk.position;
            EXPECT_EQ(chunk.data, chunkData(numberOf(chunk), 1000));
            // With a single stream the stream index equals the chunk number, counted from the
            // first chunk written and not from the first one kept. Had the failed chunk used up an
            // index, the chunks after it would be off by one.
            EXPECT_EQ(chunk.header.stream_index, numberOf(chunk));
        }
        EXPECT_EQ(numbers, rangeText(item.first_kept, total));
        // The first chunk after the failure carries the number item.before. Should it be missing,
        // the map yields 0, which no case expects as a position.
        EXPECT_EQ(positions[item.before], item.position);
        EXPECT_EQ(file.header.chunk_count, total - item.first_kept);

        // Every index entry names a chunk that is there.
        const WrittenExtension* master = file.find("index0");
        ASSERT_NE(master, nullptr);
        std::vector<ChunkRef> records(master->data.size() / sizeof(ChunkRef));
        std::memcpy(records.data(), master->data.data(), master->data.size());
        EXPECT_FALSE(records.empty());
        // Checked in this direction only: the index delay allows chunks without an entry, but an
        // entry left over from a dropped chunk would lead a reader to the wrong bytes.
        for (const ChunkRef& record : records)
        {
            bool found = false;
            for (const WrittenChunk& chunk : chunks)
            {
                found = found || (chunk.position == record.chunk_offset &&
                                  chunk.header.time_stamp == record.time_stamp);
            }
            EXPECT_TRUE(found) << copyOf(record.chunk_offset);
        }
    }
}

class WriterHistoryRandomFailure
    : public testing::TestWithParam<IndexedFileWriter::DirectWriteMode>
{
};

TEST_P(WriterHistoryRandomFailure, RandomChunksAndFailuresReadBackWhole)
{
    // Three streams at random sizes and intervals through a 2 s history with
    // an index delay of 1 s; every tenth chunk or so is cut off anywhere in
    // the file; the history is left at chunk 1500. Batched, the chunk under
    // the lowered limit is followed by a flush, so that the buffer's write
    // fails there (all pending chunks, or one too large for the buffer).
    const IndexedFileWriter::DirectWriteMode mode = GetParam();
    ScratchFolder folder;
    const std::string path = folder.join("random.dat");
    constexpr uint64_t quit_at = 1500;
    constexpr uint64_t total = 1800;
    const ChildOutcome outcome = runWithFileSizeLimit(
        uint64_t(1) << 40,
        [&]() -> std::string
        {
            DropRecorder recorder;
            IndexedFileWriter writer;
            writer.setDirectWriteMode(mode);
            // Time stamps advance by about 10000 on average, so 2 s of history spans some 200
            // chunks and the ring wraps several times before it is left.
            writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 2 * second, 0, 0, 0,
                          &recorder, second);
            writer.setStreamName(1, "front");
            writer.setStreamName(2, "rear");
            writer.setStreamName(3, "bus");
            // A fixed start value makes each run produce the same sizes, streams and limits, so a
            // failing run can be repeated. Adding or moving a call of next changes the values
            // drawn after it.
            uint32_t state = 4711;
            // A linear congruential generator with wrapping 32-bit arithmetic. The lowest 8 bits
            // are shifted away because they repeat after short periods. The result is below range,
            // which must not be 0, and below 2^24.
            const auto next = [&state](uint32_t range)
            {
                state = state * 1103515245u + 12345u;
                return (state >> 8) % range;
            };
            int64_t time_stamp = 0;
            int failures = 0;
            uint64_t number = 0;
            while (number < total)
            {
                if (number == quit_at)
                {
                    writer.quitHistory();
                }
                // At least 8 bytes, so that the whole chunk number fits. About one chunk in twenty
                // may reach 30007 bytes, the others stay at or below 3007.
                const size_t size = next(20) == 0 ? 8 + next(30000) : 8 + next(3000);
                const uint16_t stream = uint16_t(1 + next(3));
                // Steps by at least 1 even when the write then fails, so time stamps strictly
                // increase and a failure leaves a gap in time but none in the numbers.
                time_stamp += 1 + next(20000);
                const bool fail = next(10) == 0;
                if (fail)
                {
                    struct stat status;
                    ::stat(path.c_str(), &status);
                    // For a file of 10000 bytes and a chunk of 1000 the limit falls between 2048
                    // and 10999. A write that ends below it still succeeds, so fail means only
                    // that the limit was lowered.
                    setFileSizeLimit(rlim_t(2048 + next(uint32_t(status.st_size - 2048 + size))));
                }
                try
                {
                    const std::string data = chunkData(number, size);
                    writer.writeChunk(stream, data.data(), uint32_t(size), time_stamp,
                                      next(50) == 0 ? 8 : 0);
                    // Counted before the flush: once writeChunk has taken the chunk it must not be
                    // written again, even if the flush throws. When writeChunk itself throws, the
                    // number stays and the next round uses it with a new size and time stamp.
                    ++number;
                    if (fail)
                    {
                        writer.flush();
                    }
                }
                catch (const utils5ext::WriteError&)
                {
                    ++failures;
                }
                if (fail)
                {
                    // Done whether or not the write failed, as the limit would otherwise stay in
                    // force for the following chunks.
                    setFileSizeLimit(RLIM_INFINITY);
                }
            }
            writer.close();
            // About 180 writes meet a lowered limit. The lower bound of 50 keeps the test from
            // passing when hardly any of them failed.
            if (failures < 50)
            {
                return "too few failures: " + std::to_string(failures);
            }
            const size_t dropped = recorder.numbers.size();
            // Drops in the order 0, 1, 2 and so on are fully described by their count, so the
            // number is enough for the parent.
            return recorder.text() == rangeText(0, dropped) ? std::to_string(dropped)
                                                            : "dropped out of order";
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    // If the child returned one of its error texts, stoull throws and the test fails at this
    // point.
    const uint64_t dropped = std::stoull(outcome.message);
    ASSERT_GT(dropped, 0u);

    const WrittenFile file = readWrittenFile(path, false);
    const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
    std::string numbers;
    std::map<uint64_t, const WrittenChunk*> by_position;
    std::map<uint16_t, uint64_t> last_index;
    for (const WrittenChunk& chunk : chunks)
    {
        numbers += std::to_string(numberOf(chunk)) + " ";
        by_position[chunk.position] = &chunk;
        // The random size is known only in the child, so the expected data is built at the length
        // read back.
        EXPECT_EQ(chunk.data, chunkData(numberOf(chunk), chunk.data.size()));
        // Per stream the index runs on by one; chunks that failed left no gap.
        const auto previous = last_index.find(chunk.header.stream_id);
        if (previous != last_index.end())
        {
            EXPECT_EQ(chunk.header.stream_index, previous->second + 1) << numberOf(chunk);
        }
        last_index[chunk.header.stream_id] = chunk.header.stream_index;
    }
    EXPECT_EQ(numbers, rangeText(dropped, total));
    EXPECT_EQ(file.header.chunk_count, total - dropped);

    const WrittenExtension* master = file.find("index0");
    ASSERT_NE(master, nullptr);
    std::vector<ChunkRef> records(master->data.size() / sizeof(ChunkRef));
    std::memcpy(records.data(), master->data.data(), master->data.size());
    ASSERT_FALSE(records.empty());
    for (const ChunkRef& record : records)
    {
        const auto found = by_position.find(copyOf(record.chunk_offset));
        // Has to be fatal, because the lines below dereference the iterator.
        ASSERT_NE(found, by_position.end()) << copyOf(record.chunk_offset);
        EXPECT_EQ(found->second->header.time_stamp, copyOf(record.time_stamp));
        EXPECT_EQ(found->second->header.stream_index, copyOf(record.stream_index));
    }
    // Each stream's table points into the master table at entries of its own.
    AdditionalIndexInfo master_info;
    std::memcpy(&master_info, file.find("index_add0")->data.data(), sizeof(master_info));
    for (uint16_t id = 1; id <= 3; ++id)
    {
        SCOPED_TRACE(id);
        const WrittenExtension* table = file.find("index" + std::to_string(id));
        ASSERT_NE(table, nullptr);
        StreamInfoHeader info;
        std::memcpy(&info, table->data.data(), sizeof(info));
        // The references follow the info header without a gap. The condition takes whole records
        // only, so a shorter remainder is not read.
        for (size_t at = sizeof(info); at + sizeof(StreamRef) <= table->data.size();
             at += sizeof(StreamRef))
        {
            StreamRef reference;
            std::memcpy(&reference, table->data.data() + at, sizeof(reference));
            // References count master entries from the first one ever made, while table_offset
            // tells how many of those are gone. With an offset of 18, reference 18 is entry 0 and
            // 29 is entry 11. A reference to a dropped entry, such as 17, wraps to a huge value
            // and fails the next check.
            const uint64_t entry = reference.master_table_position - master_info.table_offset;
            ASSERT_LT(entry, records.size());
            EXPECT_EQ(records[entry].stream_id, id);
        }
        uint64_t kept = 0;
        for (const WrittenChunk& chunk : chunks)
        {
            kept += chunk.header.stream_id == id ? 1 : 0;
        }
        EXPECT_EQ(info.stream_chunk_count, kept);
    }
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Modes, WriterHistoryRandomFailure,
                         testing::Values(IndexedFileWriter::DW_OneWritePerChunk,
                                         IndexedFileWriter::DW_Batched),
                         [](const testing::TestParamInfo<IndexedFileWriter::DirectWriteMode>& info)
                         {
                             return std::string(info.param == IndexedFileWriter::DW_Batched
                                                    ? "batched"
                                                    : "one_write_per_chunk");
                         });

} // namespace writer_history_failure_test
