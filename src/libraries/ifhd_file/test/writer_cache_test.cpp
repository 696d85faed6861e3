// The writer's write cache and write thread: sizes create refuses, when
// bytes reach the file, chunks larger than the cache or wrapping around its
// end, sector rounding at close, and files byte-identical to those written
// directly.
#include <ifhd_file.h>

#include "cache_test_support.h"
#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace writer_cache_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

TEST(IndexedFileWriterCache, CreateRefusesSizesThatWouldStall)
{
    struct Case
    {
        const char* what;
        WriterSettings settings;
        std::string failure;
    };
    const Case cases[] = {
        {"threshold above half the cache",
         {8 * mebibyte, 0, 4 * mebibyte + 1, 0},
         "flush threshold above half the cache size"},
        {"threshold of half the cache", {8 * mebibyte, 0, 4 * mebibyte, 0}, ""},
        {"only the low 32 bits of the threshold count",
         {4096, synchronous | sector_aligned, (uint64_t(1) << 32) + 3072, 0},
         "flush threshold above half the cache size"},
        {"default threshold of a cache below 1 KiB",
         {1000, 0, 0, 0},
         "flush threshold above half the cache size"},
        {"largest write below the sector",
         {8 * mebibyte, sector_aligned, 0, 511},
         "largest write below the sector size"},
        {"largest write below the sector, synchronous",
         {4096, synchronous | sector_aligned, 0, 100},
         "largest write below the sector size"},
        {"largest write of one sector", {8 * mebibyte, sector_aligned, 0, 512}, ""},
        {"threshold below the sector",
         {8 * mebibyte, sector_aligned, 100, 0},
         "flush threshold below the sector size"},
        {"tiny steps outside sector-aligned mode", {64, 0, 1, 1}, ""},
        {"no cache in use: the sizes do not matter", {0, synchronous, uint64_t(1) << 33, 1}, ""},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("refused.dat");
        IndexedFileWriter writer;
        bool invalid_argument = false;
        EXPECT_EQ(failureOf([&] { createWriter(writer, path, item.settings); }, &invalid_argument),
                  item.failure);
        if (!item.failure.empty())
        {
            EXPECT_TRUE(invalid_argument);
            EXPECT_EQ(fileSize(path), -1) << "a refused create leaves no file";
            EXPECT_EQ(failureOf([&] { writer.writeChunk(1, "a", 1, 0, 0); }), "file not opened");
            continue;
        }
        writer.writeChunk(1, "abc", 3, 5, 0);
        writer.close();
        const WrittenFile file = readWrittenFile(path);
        ASSERT_EQ(file.chunks.size(), 1u);
        EXPECT_EQ(file.chunks[0].data, "abc");
    }
}

// 144 bytes per chunk (32 + 100 + 12 fill) stay in the cache until the
// threshold of an eighth of 8 MiB is reached; 0 and a threshold whose low 32
// bits are 0 both mean that default.
TEST(IndexedFileWriterCache, NothingReachesTheFileBeforeTheThreshold)
{
    const uint64_t thresholds[] = {0, uint64_t(1) << 32, mebibyte};
    for (const uint64_t threshold : thresholds)
    {
        SCOPED_TRACE(threshold);
        ScratchFolder folder;
        const std::string path = folder.join("threshold.dat");
        const std::string data(100, 'd');
        const size_t below = mebibyte / 144; // 7281 chunks: 1,048,464 bytes
        {
            ProbedWriter writer;
            writer.create(path, 0, 0, 0, 0, 0, threshold, 0, nullptr, 1000000);
            ASSERT_EQ(writer.systemWrites(), 1u); // the header
            FileHeader* header = nullptr;
            writer.getHeaderRef(header);
            header->version_id = ifhd::v500::version_id;
            for (size_t index = 0; index < below; ++index)
            {
                writer.writeChunk(1, data.data(), 100, int64_t(index), 0);
                ASSERT_EQ(writer.getCacheUsage(), int64_t(144 * (index + 1)));
            }
            EXPECT_EQ(fileSize(path), 2048);
            // The header again, with the caller's version, and nothing else:
            // the write thread has not touched the file.
            EXPECT_EQ(writer.systemWrites(), 2u);
            EXPECT_EQ(readWrittenFile(path).header.version_id, ifhd::v500::version_id);
            // This one crosses the threshold: the thread takes what it finds.
            writer.writeChunk(1, data.data(), 100, int64_t(below), 0);
            EXPECT_TRUE(waitFor([&] { return writer.getCacheUsage() < int64_t(144 * below); }));
            EXPECT_TRUE(waitFor([&] { return fileSize(path) > 2048; }));
            writer.close();
            EXPECT_EQ(writer.getLastSystemErrorFromWriteThread(), 0);
        }
        const WrittenFile file = readWrittenFile(path);
        EXPECT_EQ(file.chunks.size(), below + 1);
        EXPECT_EQ(file.header.data_size, 144u * (below + 1));
    }
}

// The same chunks through every cache configuration give the same file as
// written straight through: chunks larger than the cache, pieces smaller
// than a chunk header, chunks wrapping around the end of tiny caches,
// largest writes that cut steps short, the self-check on.
TEST(IndexedFileWriterCache, CachedFilesAreByteIdenticalToDirectOnes)
{
    struct Case
    {
        const char* what;
        WriterSettings settings;
        WriterSettings reference;
        std::vector<uint32_t> sizes;
        size_t count;
    };
    const std::vector<uint32_t> mixed = {0, 1, 15, 16, 17, 100, 333, 4000, 47};
    const uint32_t five_mib = uint32_t(5 * mebibyte);
    const Case cases[] = {
        {"default cache, many small chunks", {0, 0, 0, 0}, direct_settings, {100}, 20000},
        {"default cache, a 5 MiB chunk",
         {0, cache_check, 0, 0},
         direct_settings,
         {100, five_mib, 7},
         7},
        {"chunk larger than the cache",
         {4 * mebibyte, 0, mebibyte, 0},
         direct_settings,
         {five_mib, 3},
         4},
        {"tiny cache wrapping", {64, cache_check, 32, 0}, direct_settings, mixed, 200},
        {"headers split into pieces", {100, cache_check, 7, 13}, direct_settings, mixed, 200},
        {"largest write cuts steps", {1000, cache_check, 333, 48}, direct_settings, mixed, 300},
        {"sector-aligned with and without thread",
         {1024, sector_aligned | cache_check, 512, 512},
         {16384, synchronous | sector_aligned, 0, 0},
         mixed,
         300},
        {"sector-aligned synchronous, flushing on the way",
         {8192, synchronous | sector_aligned | cache_check, 512, 1024},
         {0, sector_aligned, 0, 0},
         mixed,
         300},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::vector<TestChunk> chunks = chunkSequence(item.sizes, item.count);
        const std::string cached = folder.join("cached.dat");
        const std::string reference = folder.join("reference.dat");
        writeChunks(cached, item.settings, chunks);
        writeChunks(reference, item.reference, chunks);
        ASSERT_NO_THROW(readWrittenFile(reference));
        ASSERT_NO_THROW(readWrittenFile(cached));
        const WrittenFile file = readWrittenFile(cached);
        ASSERT_EQ(file.chunks.size(), chunks.size());
        for (size_t index = 0; index < chunks.size(); ++index)
        {
            ASSERT_EQ(file.chunks[index].data, chunks[index].data) << "chunk " << index;
        }
        EXPECT_EQ(file.header.version_id, ifhd::v500::version_id);
        // Whole files; a difference is reported by its first position only.
        const std::string expected = readBytes(reference);
        ASSERT_EQ(file.bytes.size(), expected.size());
        size_t first_difference = 0;
        while (first_difference < expected.size() &&
               file.bytes[first_difference] == expected[first_difference])
        {
            ++first_difference;
        }
        EXPECT_EQ(first_difference, expected.size()) << "files differ";
    }
}

// 1008 bytes of chunks are padded to 1024 by zeros when the cache is written
// out at close; data_size keeps the chunks' bytes, the extensions follow
// the padding.
TEST(IndexedFileWriterCache, SectorAlignedCloseRoundsTheDataUp)
{
    const uint32_t modes[] = {sector_aligned, sector_aligned | synchronous};
    for (const uint32_t flags : modes)
    {
        SCOPED_TRACE(flags);
        ScratchFolder folder;
        const std::string path = folder.join("sectors.dat");
        const std::string data(100, 'x');
        {
            IndexedFileWriter writer;
            writer.create(path, 0, flags, 0, 0, 0, 0, 0, nullptr, 0);
            for (int index = 0; index < 7; ++index)
            {
                writer.writeChunk(1, data.data(), 100, index, 0);
            }
            EXPECT_EQ(writer.getCacheUsage(), 1008);
            writer.close();
        }
        const WrittenFile file = readWrittenFile(path);
        ASSERT_EQ(file.chunks.size(), 7u);
        EXPECT_EQ(file.header.data_size, 1008u);
        EXPECT_EQ(file.bytes.substr(2048 + 1008, 16), std::string(16, '\0'));
        ASSERT_FALSE(file.extensions.empty());
        EXPECT_EQ(file.extensions[0].record.data_position, 2048u + 1024u);
        EXPECT_EQ(file.bytes.size() % 512, 0u);
    }
}

TEST(IndexedFileWriterCache, SynchronousSectorAlignedCacheRefusesChunksLargerThanItself)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> sizes;
        std::string failure;
    };
    const Case cases[] = {
        {"8 KiB chunk, 4 KiB cache", {8192}, "Chunk to big for cache"},
        {"fits after a flush", {2000, 3000}, ""},
        {"does not fit even after a flush", {2000, 4000}, "Chunk to big for cache"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("small_cache.dat");
        std::vector<std::string> kept;
        {
            IndexedFileWriter writer;
            writer.create(path, 4096, synchronous | sector_aligned, 0, 0, 0, 2048, 0, nullptr, 0);
            std::string failure;
            for (size_t index = 0; index < item.sizes.size(); ++index)
            {
                const std::string data(item.sizes[index], char('a' + index));
                failure = failureOf(
                    [&] { writer.writeChunk(1, data.data(), uint32_t(data.size()), 1, 0); });
                if (failure.empty())
                {
                    kept.push_back(data);
                }
            }
            EXPECT_EQ(failure, item.failure);
            // A refused chunk leaves no trace: the next one follows the last.
            writer.writeChunk(1, "end", 3, 2, 0);
            kept.push_back("end");
            writer.close();
        }
        const WrittenFile file = readWrittenFile(path);
        ASSERT_EQ(file.chunks.size(), kept.size());
        for (size_t index = 0; index < kept.size(); ++index)
        {
            EXPECT_EQ(file.chunks[index].data, kept[index]);
            EXPECT_EQ(file.chunks[index].header.stream_index, index);
        }
    }
}

// The header on disk carries the caller's version before the first chunk
// does, while the write thread runs: the file object is used by one thread
// at a time (the thread sanitizer watches its counters), and the thread has
// not touched the file before the first chunk reaches the cache.
TEST(IndexedFileWriterCache, EarlyHeaderDoesNotRaceTheWriteThread)
{
    const std::string big(4096, 'b');
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        ScratchFolder folder;
        const std::string path = folder.join("early.dat");
        {
            ProbedWriter writer;
            // A small cache: the thread writes as soon as the first chunk is in.
            writer.create(path, 8192, 0, 0, 0, 0, 1024, 0, nullptr, 1000000);
            FileHeader* header = nullptr;
            writer.getHeaderRef(header);
            header->version_id = ifhd::v500::version_id;
            EXPECT_EQ(writer.systemWrites(), 1u);
            writer.writeChunk(1, big.data(), uint32_t(big.size()), 0, 0);
            writer.writeChunk(1, big.data(), uint32_t(big.size()), 1, 0);
            EXPECT_TRUE(waitFor([&] { return fileSize(path) > 2048; }));
            const WrittenFile early = readWrittenFile(path);
            EXPECT_EQ(early.header.version_id, ifhd::v500::version_id);
            writer.close();
        }
        const WrittenFile file = readWrittenFile(path);
        EXPECT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.header.version_id, ifhd::v500::version_id);
    }
}

// A writer whose cache was written out keeps working through the cache on
// the caller's thread.
TEST(IndexedFileWriterCache, ChunksAfterStopAndFlushCacheStillReachTheFile)
{
    ScratchFolder folder;
    const std::string path = folder.join("stopped.dat");
    const std::vector<TestChunk> chunks = chunkSequence({100, 3000}, 40);
    {
        IndexedFileWriter writer;
        writer.create(path, 8192, 0, 0, 0, 0, 1024, 0, nullptr, 0);
        for (size_t index = 0; index < chunks.size(); ++index)
        {
            const TestChunk& chunk = chunks[index];
            writer.writeChunk(chunk.stream_id, chunk.data.data(), uint32_t(chunk.data.size()),
                              chunk.time_stamp, chunk.flags);
            if (index == 20)
            {
                writer.stopAndFlushCache();
                EXPECT_EQ(writer.getCacheUsage(), 0);
            }
        }
        writer.close();
    }
    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(file.chunks.size(), chunks.size());
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        EXPECT_EQ(file.chunks[index].data, chunks[index].data);
    }
}

// Missing data is refused as on the direct path, and leaves no trace.
TEST(IndexedFileWriterCache, ChunkWithoutDataIsRefusedInEveryMode)
{
    const WriterSettings modes[] = {
        direct_settings, {0, 0, 0, 0}, {0, synchronous | sector_aligned, 0, 0}};
    for (const WriterSettings& settings : modes)
    {
        SCOPED_TRACE(settings.flags);
        ScratchFolder folder;
        const std::string path = folder.join("null.dat");
        {
            IndexedFileWriter writer;
            createWriter(writer, path, settings);
            bool invalid_argument = false;
            EXPECT_EQ(failureOf([&] { writer.writeChunk(1, nullptr, 5, 0, 0); }, &invalid_argument),
                      "invalid buffer pointer");
            EXPECT_TRUE(invalid_argument);
            writer.writeChunk(1, nullptr, 0, 1, 0);
            writer.writeChunk(1, "abc", 3, 2, 0);
            writer.close();
        }
        const WrittenFile file = readWrittenFile(path);
        ASSERT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.chunks[1].data, "abc");
        EXPECT_EQ(file.chunks[1].header.stream_index, 1u);
    }
}

} // namespace writer_cache_test
