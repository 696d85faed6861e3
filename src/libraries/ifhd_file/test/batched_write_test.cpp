// The writer's direct write modes: separate writes, one write per chunk and
// batches give the same files; batches reach the file only when full or on
// flush, in few system writes, and survive a failing write.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace batched_write_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
constexpr uint64_t mib = 1024 * 1024;

/// Shows the file object's system call counters.
class CountingWriter : public ifhd::v500::IndexedFileWriter
{
public:
    // The tests compare differences between two readings, as creating a file may already have cost
    // some writes.
    uint64_t systemWrites() const { return _file.getSystemWriteCount(); }
};

// A missing file gives -1, which no expected size equals, so the comparison fails instead of the
// helper.
int64_t sizeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

/// @p length bytes that differ from chunk to chunk.
std::string payload(size_t length, uint32_t seed)
{
    std::string bytes(length, '\0');
    // The same seed and length give the same bytes on every call, as unsigned arithmetic wraps.
    // Checks can therefore build a chunk's data anew instead of keeping it.
    uint32_t value = seed * 2654435761u + 1;
    for (size_t index = 0; index < length; ++index)
    {
        value = value * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        bytes[index] = static_cast<char>(value >> 24);
    }
    return bytes;
}

// Describes a chunk without its data, which payload makes from the size and the chunk's index in
// the sequence.
struct Chunk
{
    uint16_t stream;
    uint32_t size;
    int64_t time;
    uint32_t flags;
};

/// Several streams, every fill, runs of small chunks across several buffer
/// fills, and chunks at, around and far above the buffer's size.
std::vector<Chunk> chunkSequence()
{
    std::vector<Chunk> chunks;
    int64_t time = 1000;
    auto add = [&](uint16_t stream, uint32_t size, uint32_t flags = 0)
    {
        chunks.push_back({stream, size, time, flags});
        time += 250;
    };
    // A chunk takes a header of 32 bytes, its data and a fill up to a multiple of 16. Sizes 15, 16
    // and 17 thus need fills of 1, 0 and 15 bytes.
    const uint32_t sizes[] = {0, 1, 15, 16, 17, 100, 1000, 4096};
    for (uint32_t size : sizes)
    {
        add(1, size);
        add(2, size, 8);
    }
    // At 144 bytes each these come to 1,296,000 bytes, more than 1 MiB, so a batch must overflow
    // on the way.
    for (int index = 0; index < 9000; ++index)
    {
        add(uint16_t(1 + index % 4), 100);
    }
    add(3, 64 * 1024);
    // With its header this chunk takes exactly 1 MiB and needs no fill.
    add(3, uint32_t(mib) - 32);
    add(1, 50);
    // This one ends up 16 bytes below 1 MiB, and the next, with 15 bytes of fill, 48 above it.
    add(4, uint32_t(mib) - 48);
    add(4, uint32_t(mib) + 1);
    for (int index = 0; index < 300; ++index)
    {
        add(uint16_t(1 + index % 3), 1000);
    }
    add(2, uint32_t(3 * mib));
    add(2, uint32_t(3 * mib) - 5, 1);
    add(1, 7);
    return chunks;
}

struct Written
{
    std::string bytes;
    uint64_t chunk_writes;
};

/// Writes the sequence in @p mode; in batched mode with flushes in between
/// when @p flushes is set.
Written writeSequence(const std::string& path, IndexedFileWriter::DirectWriteMode mode,
                      bool flushes = false)
{
    const std::vector<Chunk> chunks = chunkSequence();
    CountingWriter writer;
    // Has to come before create, which fixes the mode for the file.
    writer.setDirectWriteMode(mode);
    writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v500::version_id;
    writer.setStreamName(1, "first");
    writer.setStreamName(3, "third");
    // Taken after create and the names, so that the difference covers the chunk loop and its
    // closing flush.
    const uint64_t writes_before = writer.systemWrites();
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        const Chunk& chunk = chunks[index];
        // Gone at the end of each round, so a batch has to hold a copy of the bytes and not a
        // pointer to them.
        const std::string data = payload(chunk.size, uint32_t(index));
        writer.writeChunk(chunk.stream, data.data(), chunk.size, chunk.time, chunk.flags);
        // An extension in the middle of the chunks must land at the same place in every mode, even
        // when chunks before it are still pending.
        if (index == 100)
        {
            writer.appendExtension("between chunks", "ext", 3, 1, 2, 3, 4);
        }
        // Hits indexes 0, 997 and so on up to 8973, ten flushes that cut the batches at other
        // places than a full buffer would.
        if (flushes && index % 997 == 0)
        {
            writer.flush();
        }
    }
    // Without this the last batch would still be pending and its write missing from the count.
    writer.flush();
    const uint64_t chunk_writes = writer.systemWrites() - writes_before;
    const std::string info = payload(300, 77);
    writer.setAdditionalStreamInfo(3, info.data(), uint32_t(info.size()), false);
    writer.setStreamName(4, "named after its chunks");
    writer.appendExtension("after the chunks", info.data(), info.size());
    // The same fixed value in every run, since the files are compared byte for byte.
    header->file_time = 1;
    writer.close();
    return {readBytes(path), chunk_writes};
}

TEST(BatchedWrites, EveryModeWritesTheSameFile)
{
    ScratchFolder folder;
    const Written separate =
        writeSequence(folder.join("separate.dat"), IndexedFileWriter::DW_SeparateWrites);
    const Written vectored =
        writeSequence(folder.join("vectored.dat"), IndexedFileWriter::DW_OneWritePerChunk);
    const Written batched = writeSequence(folder.join("batched.dat"), IndexedFileWriter::DW_Batched);
    const Written flushed =
        writeSequence(folder.join("flushed.dat"), IndexedFileWriter::DW_Batched, true);

    // The sequence adds up to about 10.6 MiB, so four equally empty or cut-off files can't pass as
    // equal.
    ASSERT_GT(separate.bytes.size(), 10 * mib);
    // Compared inside EXPECT_TRUE so that a difference doesn't print megabytes of binary data.
    EXPECT_TRUE(separate.bytes == vectored.bytes);
    EXPECT_TRUE(separate.bytes == batched.bytes);
    EXPECT_TRUE(separate.bytes == flushed.bytes);

    // The file reads back whole, and as written.
    const std::vector<Chunk> chunks = chunkSequence();
    const WrittenFile file = readWrittenFile(folder.join("batched.dat"));
    ASSERT_EQ(file.chunks.size(), chunks.size());
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        if (file.chunks[index].data != payload(chunks[index].size, uint32_t(index)))
        {
            ADD_FAILURE() << "chunk " << index << " differs";
            // One report is enough: after a shift, thousands of later chunks would differ too.
            break;
        }
    }
    EXPECT_EQ(file.header.version_id, ifhd::v500::version_id);
    // Header plus data of the largest chunk, without any fill.
    EXPECT_EQ(file.header.max_chunk_size, 3 * mib + 32);
    ASSERT_NE(file.find("index4"), nullptr);
    EXPECT_EQ(std::string(file.extensions[0].record.name), "between chunks");

    // Each chunk has up to three pieces of its own, or one write, or a share
    // of a batch.
    EXPECT_GT(separate.chunk_writes, 2 * chunks.size());
    // The early header (new version) is one of them.
    EXPECT_EQ(vectored.chunk_writes, chunks.size() + 1);
    // The sequence has 9324 chunks, so fewer than 93 writes are allowed for all of them.
    EXPECT_LT(batched.chunk_writes, chunks.size() / 100);
}

TEST(BatchedWrites, NothingOfABatchReachesTheFileBeforeFlushOrAFullBuffer)
{
    ScratchFolder folder;
    const std::string path = folder.join("pending.dat");
    CountingWriter writer;
    // No mode has been set here, so this also pins down the default.
    EXPECT_EQ(writer.getDirectWriteMode(), IndexedFileWriter::DW_Batched);
    writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v400::version_id;
    const std::string data = payload(100, 1);
    // 1000 chunks of 144 bytes, made of 32 of header, 100 of data and 12 of fill, are 144,000
    // bytes and stay below the buffer's capacity.
    for (int index = 0; index < 1000; ++index)
    {
        writer.writeChunk(1, data.data(), 100, index, 0);
    }
    // Only the header: the early one, with the caller's version.
    EXPECT_EQ(sizeOf(path), 2048);
    // Copied into a real FileHeader, as the bytes of a string needn't be aligned for one.
    FileHeader on_disk;
    std::memcpy(&on_disk, readBytes(path).data(), sizeof(on_disk));
    EXPECT_EQ(on_disk.version_id, ifhd::v400::version_id);
    EXPECT_EQ(on_disk.byte_order, ifhd::getCurrentPlatformByteorder());

    writer.flush();
    EXPECT_EQ(sizeOf(path), 2048 + 1000 * 144);
    const uint64_t writes = writer.systemWrites();

    // About 1 MiB of chunks stays pending; the chunk that does not fit takes
    // them along.
    const uint64_t fitting = utils5ext::WriteCombiningBuffer::default_capacity / 144;
    // The division rounds down, so after this many chunks fewer than 144 bytes are free and one
    // more can't fit.
    for (uint64_t index = 0; index < fitting; ++index)
    {
        writer.writeChunk(2, data.data(), 100, 1000, 0);
    }
    EXPECT_EQ(sizeOf(path), 2048 + 1000 * 144);
    EXPECT_EQ(writer.systemWrites(), writes);
    // Leaves in the same system write as the pending ones, hence one write for fitting + 1 chunks
    // and an empty buffer afterwards.
    writer.writeChunk(2, data.data(), 100, 1000, 0);
    EXPECT_EQ(sizeOf(path), int64_t(2048 + (1001 + fitting) * 144));
    EXPECT_EQ(writer.systemWrites(), writes + 1);

    // A chunk larger than the buffer goes out at once, behind what is
    // pending.
    writer.writeChunk(3, data.data(), 100, 1000, 0);
    const std::string big = payload(mib + 1, 2);
    // Takes 32 + (1 MiB + 1) + 15 bytes. The small chunk before it was still pending and shares
    // its write, so the count rises by one for both.
    writer.writeChunk(3, big.data(), uint32_t(big.size()), 1000, 0);
    EXPECT_EQ(sizeOf(path), int64_t(2048 + (1002 + fitting) * 144 + 32 + mib + 16));
    EXPECT_EQ(writer.systemWrites(), writes + 2);

    writer.flush();
    // Nothing was pending any more, and an empty flush makes no system write.
    EXPECT_EQ(writer.systemWrites(), writes + 2);
    writer.close();
    const WrittenFile file = readWrittenFile(path);
    EXPECT_EQ(file.chunks.size(), 1002 + fitting + 1);
    EXPECT_EQ(file.chunks.back().data, big);
}

TEST(BatchedWrites, CloseAndTheDestructorWriteWhatIsPending)
{
    ScratchFolder folder;
    for (bool explicit_close : {true, false})
    {
        SCOPED_TRACE(explicit_close ? "close" : "destructor");
        const std::string path = folder.join("closing.dat");
        {
            // Lives in a block of its own so that, in the second round, the destructor has run
            // before the file is read.
            IndexedFileWriter writer;
            writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
            writer.setStreamName(1, "one");
            writer.writeChunk(1, "abc", 3, 5, 0);
            writer.writeChunk(1, "defg", 4, 6, 0);
            if (explicit_close)
            {
                writer.close();
                // Nothing left to write.
                writer.flush();
            }
        }
        const WrittenFile file = readWrittenFile(path);
        ASSERT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.chunks[1].data, "defg");
        // The count and the index below show that the destructor completes the file just as close
        // does, beyond writing the pending chunks.
        EXPECT_EQ(file.header.chunk_count, 2u);
        EXPECT_NE(file.find("index1"), nullptr);
    }
}

TEST(BatchedWrites, ModeIsTakenAtCreate)
{
    ScratchFolder folder;
    const std::string path = folder.join("mode.dat");
    CountingWriter writer;
    writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk);
    writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
    writer.setDirectWriteMode(IndexedFileWriter::DW_Batched);
    // The getter shows the new setting at once, although the open file goes on with the mode it
    // was created with.
    EXPECT_EQ(writer.getDirectWriteMode(), IndexedFileWriter::DW_Batched);
    writer.writeChunk(1, "a", 1, 0, 0);
    // Read after the first chunk, so that whatever else the first one brings with it stays out of
    // the count.
    const uint64_t writes = writer.systemWrites();
    writer.writeChunk(1, "b", 1, 1, 0);
    EXPECT_EQ(writer.systemWrites(), writes + 1);
    // One byte of data takes 48 in the file: 32 of header, 1 of data and 15 of fill.
    EXPECT_EQ(sizeOf(path), 2048 + 2 * 48);
    // The next file is batched.
    writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
    writer.writeChunk(1, "a", 1, 0, 0);
    writer.writeChunk(1, "b", 1, 1, 0);
    // Only the header is there, while both chunks wait in the buffer.
    EXPECT_EQ(sizeOf(path), 2048);
    writer.close();

    // A value outside the enumeration must be refused and leave the earlier setting in place.
    bool invalid_argument = false;
    EXPECT_EQ(failureOf([&]
                        { writer.setDirectWriteMode(IndexedFileWriter::DirectWriteMode(3)); },
                        &invalid_argument),
              "invalid argument");
    EXPECT_TRUE(invalid_argument);
    EXPECT_EQ(writer.getDirectWriteMode(), IndexedFileWriter::DW_Batched);
}

/// The outcome of @p action as text: its failure with the error number, or
/// "ok".
std::string attempt(const std::function<void()>& action)
{
    // Stays 0 unless a WriteError arrives, so another kind of failure shows up as "errno 0" in the
    // text.
    int error_number = 0;
    const std::string text = failureOf(
        [&]
        {
            try
            {
                action();
            }
            catch (const utils5ext::WriteError& error)
            {
                error_number = error.getErrorNumber();
                // Thrown on so that failureOf still sees the failure and returns its text.
                throw;
            }
        });
    if (text.empty())
    {
        return "ok";
    }
    return text + (error_number == EFBIG ? " EFBIG" : " errno " + std::to_string(error_number));
}

TEST(BatchedWrites, FailedFlushKeepsTheChunksForTheNextTry)
{
    ScratchFolder folder;
    const std::string path = folder.join("efbig.dat");
    const std::string data = payload(100, 3);
    // The limit falls inside the batch of 1000 chunks of 144 bytes.
    const ChildOutcome outcome = runWithFileSizeLimit(
        2048 + 50000,
        [&]() -> std::string
        {
            // Runs in a child process, which keeps the size limit away from the other tests.
            // Findings return to the parent as text, so they are collected there and compared in
            // one go.
            IndexedFileWriter writer;
            writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
            writer.setStreamName(1, "one");
            for (int index = 0; index < 1000; ++index)
            {
                writer.writeChunk(1, data.data(), 100, index, 0);
            }
            std::string text = attempt([&] { writer.flush(); });
            // The limit leaves room for 347 whole chunks and a part of the next, yet 2048 is
            // expected: what landed of the failed batch is cut off again.
            text += " size " + std::to_string(sizeOf(path));
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            // Repeats the whole batch from the same position, so all 144,000 bytes are there and
            // none twice.
            writer.flush();
            text += " size " + std::to_string(sizeOf(path));
            for (int index = 1000; index < 1010; ++index)
            {
                writer.writeChunk(1, data.data(), 100, index, 0);
            }
            writer.close();
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG size 2048 size " + std::to_string(2048 + 144000));

    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(file.chunks.size(), 1010u);
    for (size_t index = 0; index < file.chunks.size(); ++index)
    {
        // With a single stream, stream_index runs along with the position in the file, so a lost
        // or repeated chunk would show here.
        if (file.chunks[index].data != data ||
            file.chunks[index].header.stream_index != index)
        {
            ADD_FAILURE() << "chunk " << index << " differs";
            break;
        }
    }
    EXPECT_EQ(file.header.chunk_count, 1010u);
    const WrittenExtension* master = file.find("index0");
    ASSERT_NE(master, nullptr);
    // One entry per chunk: the repeated flush must not have added any.
    EXPECT_EQ(master->data.size(), 1010 * sizeof(ChunkRef));
}

TEST(BatchedWrites, ChunkNeitherBufferedNorWrittenGetsNoIndexEntry)
{
    ScratchFolder folder;
    const std::string path = folder.join("refused.dat");
    const std::string small = payload(100, 4);
    const std::string big = payload(2 * mib, 5);
    // The 2 MiB chunk overflows the buffer and crosses the limit.
    const ChildOutcome outcome = runWithFileSizeLimit(
        2048 + 500000,
        [&]() -> std::string
        {
            IndexedFileWriter writer;
            writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
            writer.setStreamName(1, "one");
            // These 14,400 bytes stay pending and would fit below the limit by themselves; only
            // the large chunk pushes the joint write over it.
            for (int index = 0; index < 100; ++index)
            {
                writer.writeChunk(1, small.data(), 100, index, 0);
            }
            // Starts as true, so "not indexed" appears only if the failing call itself clears it.
            bool indexed = true;
            std::string text = attempt(
                [&] { writer.writeChunk(1, big.data(), uint32_t(big.size()), 100, 8, indexed); });
            text += indexed ? " indexed" : " not indexed";
            text += " size " + std::to_string(sizeOf(path));
            // Small chunks are still taken while the file is at its limit.
            writer.writeChunk(1, "12345", 5, 101, 0);
            // Now 100 chunks of 144 bytes and one of 48 go out, 14,448 in all and well below the
            // limit, so this flush succeeds.
            text += " " + attempt([&] { writer.flush(); });
            text += " size " + std::to_string(sizeOf(path));
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            writer.writeChunk(1, "678", 3, 102, 0);
            writer.close();
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG not indexed size 2048 ok size " +
                                   std::to_string(2048 + 100 * 144 + 48));

    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(file.chunks.size(), 102u);
    // The refused chunk leaves no gap: the one written after it takes number 100 in the file, in
    // its stream and in the master index.
    EXPECT_EQ(file.chunks[100].data, "12345");
    EXPECT_EQ(file.chunks[101].data, "678");
    EXPECT_EQ(file.chunks[100].header.stream_index, 100u);
    EXPECT_EQ(file.chunks[100].header.master_reference, 100u);
    // Time 101 belongs to the small chunk; the refused one had 100.
    EXPECT_EQ(copyOf(file.chunks[100].header.time_stamp), 101);
    EXPECT_EQ(file.header.chunk_count, 102u);
    // 100 bytes of data and 32 of header. The refused 2 MiB chunk must not have raised the
    // maximum.
    EXPECT_EQ(file.header.max_chunk_size, 132u);
    // Headers and fills count as well: 14,400 bytes for the first hundred chunks and 48 for each
    // of the last two, 14,496 together.
    EXPECT_EQ(file.header.data_size, 100u * 144 + 48 + 48);
    const WrittenExtension* master = file.find("index0");
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(master->data.size(), 102 * sizeof(ChunkRef));
    for (uint32_t index = 0; index < 102; ++index)
    {
        ChunkRef entry;
        // Copied out because an entry may start at any address within the string.
        std::memcpy(&entry, master->data.data() + index * sizeof(ChunkRef), sizeof(entry));
        EXPECT_EQ(copyOf(entry.chunk_number), index);
        // Entries after the refused chunk must point to where their chunks really are, without the
        // room it would have taken.
        EXPECT_EQ(copyOf(entry.chunk_offset), file.chunks[index].position);
    }
}

} // namespace batched_write_test
