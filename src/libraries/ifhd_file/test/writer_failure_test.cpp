// The writer under failing writes: a chunk cut off by the file size limit
// leaves no trace, and a close that fails in the destructor does not end the
// process. Each case runs in a forked child under a file size limit.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace writer_failure_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;

// Gives -1 when stat fails, so a missing file cannot be taken for an empty one.
int64_t sizeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

// The header takes 2048 bytes and the chunk "a" 48 (32 of chunk header, 1 of data, 15 of fill), so
// the second chunk starts at 2096. The limit of 2196 lets only 100 of its bytes through. Results
// leave the child as one string, because a failed expectation inside a forked process would not
// count in the parent.
TEST(IndexedFileWriterFailure, ChunkCutOffPartWayLeavesNoTrace)
{
    ScratchFolder folder;
    const std::string path = folder.join("cut.dat");
    const std::string big(1000, 'b');
    // The limit falls inside the second chunk.
    const ChildOutcome outcome = runWithFileSizeLimit(
        2048 + 48 + 100,
        [&]() -> std::string
        {
            IndexedFileWriter writer;
            // Each chunk is written at once; batched_write_test covers batches.
            writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk);
            // Synchronous with a cache size of 0 writes on the caller's thread, so the failure
            // surfaces in the writeChunk call that caused it.
            writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
            writer.setStreamName(1, "one");
            writer.writeChunk(1, "a", 1, 10, 0);
            // Stays 0 if no WriteError arrives, which then shows up as "errno 0" in the message.
            int error_number = 0;
            std::string text = failureOf(
                [&]
                {
                    try
                    {
                        writer.writeChunk(1, big.data(), uint32_t(big.size()), 20, 0);
                    }
                    catch (const utils5ext::WriteError& error)
                    {
                        // The number is taken here, where the type is still known; the rethrow
                        // lets failureOf collect the text.
                        error_number = error.getErrorNumber();
                        throw;
                    }
                });
            text += error_number == EFBIG ? " EFBIG" : " errno " + std::to_string(error_number);
            // Measured before anything else is written: 2096 shows that the partial bytes are
            // already gone, not merely overwritten by the next chunk.
            text += " size " + std::to_string(sizeOf(path));
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            // The same writer must go on after the failure; this chunk takes the place and the
            // number of the refused one.
            writer.writeChunk(1, "ccccc", 5, 30, 0);
            writer.close();
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG size 2096");

    const WrittenFile file = readWrittenFile(path);
    ASSERT_EQ(file.chunks.size(), 2u);
    EXPECT_EQ(file.chunks[0].data, "a");
    EXPECT_EQ(file.chunks[1].position, 2048u + 48u);
    EXPECT_EQ(file.chunks[1].data, "ccccc");
    EXPECT_EQ(file.chunks[1].header.stream_index, 1u);
    EXPECT_EQ(file.chunks[1].header.master_reference, 1u);
    EXPECT_EQ(file.header.chunk_count, 2u);
    // Two chunks of 48 bytes each; 32 + 5 is also filled up to 48.
    EXPECT_EQ(file.header.data_size, 96u);
    // From the first time stamp, 10, to the last, 30.
    EXPECT_EQ(file.header.duration, 20u);
    const WrittenExtension* master = file.find("index0");
    ASSERT_NE(master, nullptr);
    // One entry per chunk kept; an entry left by the refused chunk would make it three.
    ASSERT_EQ(master->data.size(), 2 * sizeof(ChunkRef));
    ChunkRef second;
    std::memcpy(&second, master->data.data() + sizeof(ChunkRef), sizeof(second));
    EXPECT_EQ(copyOf(second.chunk_offset), 2096u);
    EXPECT_EQ(copyOf(second.chunk_number), 1u);
    StreamInfoHeader stream;
    std::memcpy(&stream, file.find("index1")->data.data(), sizeof(stream));
    EXPECT_EQ(stream.stream_chunk_count, 2u);
    EXPECT_EQ(stream.last_time_stamp, 30);
}

TEST(IndexedFileWriterFailure, FailingCloseThrowsButNotFromTheDestructor)
{
    struct Case
    {
        const char* what;
        bool explicit_close;
        std::string message;
    };
    const Case cases[] = {
        {"destructor", false, "alive"},
        {"close", true, "write failed EFBIG"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("close.dat");
        // 64 KiB can never fit under the limit of 16 KiB, while the header and the small chunk,
        // 2096 bytes together, do.
        const std::string block(64 * 1024, 'x');
        const ChildOutcome outcome = runWithFileSizeLimit(
            16 * 1024,
            [&]() -> std::string
            {
                IndexedFileWriter writer;
                writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 0);
                writer.writeChunk(1, "a", 1, 10, 0);
                // Only close writes the extension, past the limit.
                writer.appendExtension("big", block.data(), block.size());
                if (item.explicit_close)
                {
                    std::string text;
                    try
                    {
                        writer.close();
                        return "closed";
                    }
                    catch (const utils5ext::WriteError& error)
                    {
                        text = error.what();
                        text += error.getErrorNumber() == EFBIG ? " EFBIG" : " other";
                    }
                    // The writer is destroyed on this return as well, so its destructor also runs
                    // after a close that has failed.
                    return text;
                }
                // The text is built before the writer's destructor runs, so the failing close
                // happens after this point.
                return "alive";
            });
        // An exception leaving the destructor would end the child through std::terminate, by a
        // signal instead of a normal exit.
        EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(outcome.message, item.message);
    }
}

} // namespace writer_failure_test
