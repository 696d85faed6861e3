// The history ring written batched: the same file as with one write per
// chunk (or three), in few system writes; a batch whose write fails inside
// a wrapped ring keeps the chunks behind it and goes again on the next try.
#include <ifhd_file.h>

#include "history_file.h"
#include "support/failure_paths.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace writer_history_batch_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
constexpr int64_t second = 1000000;
constexpr uint64_t mib = 1024 * 1024;

/// Shows the file object's system call counters.
class CountingWriter : public ifhd::v500::IndexedFileWriter
{
public:
    uint64_t systemWrites() const { return _file.getSystemWriteCount(); }
};

class DropRecorder : public IndexedFileWriter::ChunkDroppedCallback
{
public:
    void onChunkDropped(uint64_t chunkNumber, uint16_t streamId, uint16_t, int64_t) override
    {
        text += std::to_string(chunkNumber) + "/" + std::to_string(streamId) + " ";
    }

    std::string text;
};

/// Chunk data that names its chunk: the number in 8 bytes, then a filler.
std::string chunkData(uint64_t number, size_t size)
{
    std::string data(size, char('a' + number % 26));
    std::memcpy(&data[0], &number, std::min<size_t>(sizeof(number), size));
    return data;
}

uint64_t numberOf(const WrittenChunk& chunk)
{
    uint64_t number = 0;
    std::memcpy(&number, chunk.data.data(), std::min(sizeof(number), chunk.data.size()));
    return number;
}

struct Written
{
    std::string bytes;
    std::string dropped;
    uint64_t chunks = 0;
    uint64_t chunk_writes = 0;
};

/// Four streams through a history of 1 MiB that wraps several times: runs of
/// small chunks across several buffer fills, every fill, chunks around the
/// buffer's size and one larger than the ring's rest; quitHistory after
/// 30000 chunks, then chunks behind the ring.
Written writeSequence(const std::string& path, IndexedFileWriter::DirectWriteMode mode,
                      bool flushes)
{
    DropRecorder recorder;
    CountingWriter writer;
    writer.setDirectWriteMode(mode);
    writer.create(path, 0, synchronous, 0, 0, int64_t(mib), 0, 0, &recorder, second);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v500::version_id;
    writer.setStreamName(1, "front");
    writer.setStreamName(2, "rear");
    writer.setStreamName(4, "bus");
    const uint64_t writes_before = writer.systemWrites();
    uint32_t state = 17;
    const auto next = [&state](uint32_t range)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    int64_t time = 0;
    uint64_t number = 0;
    const auto write = [&](uint16_t stream, size_t size)
    {
        const std::string data = chunkData(number, size);
        writer.writeChunk(stream, data.data(), uint32_t(size), time, next(40) == 0 ? 8 : 0);
        time += 1 + next(3000);
        ++number;
        // Drawn every time, so that every way writes the same chunks.
        if (next(500) == 0 && flushes)
        {
            writer.flush();
        }
    };
    for (int index = 0; index < 30000; ++index)
    {
        const uint32_t kind = next(1000);
        const size_t size = kind == 0 ? mib / 2 + next(uint32_t(mib / 2))
                                      : kind < 50 ? next(20000) : 8 + next(200);
        write(uint16_t(1 + next(4)), size);
    }
    writer.quitHistory();
    for (int index = 0; index < 3000; ++index)
    {
        write(uint16_t(1 + next(4)), index == 1000 ? 2 * mib : 8 + next(300));
    }
    writer.flush();
    Written written;
    written.chunk_writes = writer.systemWrites() - writes_before;
    written.chunks = number;
    // Not the clock's time: the files are compared byte by byte.
    header->file_time = 1;
    writer.close();
    written.bytes = readBytes(path);
    written.dropped = recorder.text;
    return written;
}

/// "" for equal texts, else where they part and a few characters of each.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
    {
        return "";
    }
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
    {
        ++at;
    }
    return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
           ", first difference at " + std::to_string(at) + ": \"" + expected.substr(at, 20) +
           "\" against \"" + actual.substr(at, 20) + "\"";
}

TEST(WriterHistoryBatch, EveryWayWritesTheSameFile)
{
    ScratchFolder folder;
    const Written separate =
        writeSequence(folder.join("separate.dat"), IndexedFileWriter::DW_SeparateWrites, false);
    const Written vectored = writeSequence(folder.join("vectored.dat"),
                                           IndexedFileWriter::DW_OneWritePerChunk, false);
    const Written batched =
        writeSequence(folder.join("batched.dat"), IndexedFileWriter::DW_Batched, false);
    const Written flushed =
        writeSequence(folder.join("flushed.dat"), IndexedFileWriter::DW_Batched, true);

    EXPECT_EQ(firstDifference(vectored.bytes, separate.bytes), "");
    EXPECT_EQ(firstDifference(vectored.bytes, batched.bytes), "");
    EXPECT_EQ(firstDifference(vectored.bytes, flushed.bytes), "");
    EXPECT_EQ(firstDifference(vectored.dropped, batched.dropped), "");
    EXPECT_EQ(firstDifference(vectored.dropped, flushed.dropped), "");

    // The ring wrapped several times, and the file reads back in recording
    // order: the chunks kept in the ring, then those behind it.
    const WrittenFile file = readWrittenFile(folder.join("batched.dat"), false);
    const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
    ASSERT_FALSE(chunks.empty());
    const uint64_t first = numberOf(chunks.front());
    EXPECT_GT(first, 10000u);
    ASSERT_EQ(chunks.size(), batched.chunks - first);
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        if (numberOf(chunks[index]) != first + index ||
            chunks[index].data != chunkData(first + index, chunks[index].data.size()))
        {
            ADD_FAILURE() << "chunk " << index << " differs";
            break;
        }
    }
    EXPECT_EQ(file.header.chunk_count, chunks.size());
    EXPECT_NE(copyOf(file.header.first_chunk_offset), uint64_t(file.header.data_offset));

    // One write per chunk (and the early header and the one of
    // quitHistory), or a share of a batch; the ring writes a chunk at once
    // even when asked for separate writes.
    EXPECT_EQ(vectored.chunk_writes, vectored.chunks + 2);
    EXPECT_EQ(separate.chunk_writes, vectored.chunk_writes);
    EXPECT_LT(batched.chunk_writes, batched.chunks / 20);
}

TEST(WriterHistoryBatch, SmallChunksInAWrappingRingMakeFewWrites)
{
    ScratchFolder folder;
    const std::string path = folder.join("small.dat");
    CountingWriter writer;
    DropRecorder recorder;
    writer.create(path, 0, synchronous, 0, 0, int64_t(4 * mib), 0, 0, &recorder, second);
    const std::string data = chunkData(1, 100);
    const uint64_t writes_before = writer.systemWrites();
    constexpr uint64_t count = 200000;
    for (uint64_t index = 0; index < count; ++index)
    {
        writer.writeChunk(uint16_t(1 + index % 16), data.data(), 100, int64_t(index), 0);
        if ((index + 1) % 1000 == 0)
        {
            writer.flush();
        }
    }
    const uint64_t writes = writer.systemWrites() - writes_before;
    writer.close();
    // 28 MiB through a ring of 4 MiB: every flush of 1000 chunks is one
    // write; the ring wrapped six times.
    EXPECT_FALSE(recorder.text.empty());
    EXPECT_LE(writes, count / 1000 + 16);
    EXPECT_GT(writes, 0u);
}

TEST(WriterHistoryBatch, FailedBatchInsideTheRingKeepsTheChunksBehindIt)
{
    // History 10 s, a chunk of 1000 bytes every second: the ring holds 12
    // chunks, chunks 12 and 13 overwrite 0 and 1. Their batch fails half-way
    // (the limit lies inside it); chunks 2 to 11 behind it must stay.
    constexpr uint64_t stored_1000 = 32 + 1000 + 8;
    ScratchFolder folder;
    const std::string path = folder.join("ring.dat");
    const ChildOutcome outcome = runWithFileSizeLimit(
        uint64_t(1) << 40,
        [&]() -> std::string
        {
            IndexedFileWriter writer;
            writer.create(path, 0, synchronous, 0, 10 * second, 0, 0, 0, nullptr, second);
            writer.setStreamName(1, "camera");
            uint64_t number = 0;
            const auto write = [&]
            {
                const std::string data = chunkData(number, 1000);
                writer.writeChunk(1, data.data(), 1000, int64_t(number) * second, 0);
                ++number;
            };
            while (number < 14)
            {
                write();
            }
            if (!setFileSizeLimit(2048 + stored_1000 + 500))
            {
                return "cannot lower the limit";
            }
            std::string text = "flushed";
            try
            {
                writer.flush();
            }
            catch (const utils5ext::WriteError& error)
            {
                text = std::string(error.what()) +
                       (error.getErrorNumber() == EFBIG ? " EFBIG" : " other error");
            }
            struct stat status;
            ::stat(path.c_str(), &status);
            text += " size " + std::to_string(status.st_size);
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            write();
            writer.quitHistory();
            write();
            writer.close();
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG size " + std::to_string(2048 + 12 * stored_1000));

    const WrittenFile file = readWrittenFile(path, false);
    const std::vector<WrittenChunk> chunks = readHistoryChunks(file);
    std::string numbers;
    for (const WrittenChunk& chunk : chunks)
    {
        numbers += std::to_string(numberOf(chunk)) + " ";
        EXPECT_EQ(chunk.data, chunkData(numberOf(chunk), 1000));
    }
    EXPECT_EQ(numbers, "3 4 5 6 7 8 9 10 11 12 13 14 15 ");
}

} // namespace writer_history_batch_test
