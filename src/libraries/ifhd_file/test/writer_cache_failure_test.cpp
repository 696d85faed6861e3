// The write thread under failing writes: each case runs in a forked child
// under a file size limit (the thread's write is cut short, then fails with
// EFBIG). The writer's threads run in the children only, so that this
// program forks while it has a single thread.
#include <ifhd_file.h>

#include "cache_test_support.h"
#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace writer_cache_failure_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

// Gives the outcome of the close as text for the child's report, empty on success, so " close:"
// directly followed by " again:" means that it worked. WriteError is caught first because it
// carries the error number.
std::string closeText(IndexedFileWriter& writer)
{
    try
    {
        writer.close();
        return "";
    }
    catch (const utils5ext::WriteError& error)
    {
        return std::string(error.what()) + (error.getErrorNumber() == EFBIG ? " EFBIG" : " other");
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

TEST(IndexedFileWriterCacheFailure, WriteThreadFailureReachesTheProducer)
{
    // With the limit raised, close can still write what was accepted; with the limit in place it
    // fails; DestroyOnly leaves the end to the destructor.
    enum class End
    {
        RaiseLimitAndClose,
        Close,
        DestroyOnly
    };
    struct Case
    {
        const char* what;
        // A first chunk as large as the threshold (8192) is accepted and fails later in the
        // thread. One of three times the threshold (98304 against 32768) makes the producer wait,
        // so writeChunk itself fails.
        uint64_t flush_threshold;
        uint32_t first_size;
        /// Wait for the thread's failure, then write another chunk.
        bool then_next_chunk;
        End end;
        // Compared as a whole. A usage of 8224 is the accepted chunk still held, 32 bytes more
        // than its data; a usage of 0 shows that the chunk was taken back.
        std::string message;
        /// Data sizes of the chunks in the file; none read when the close
        /// failed.
        std::vector<size_t> kept;
    };
    const std::string failed = "write thread encountered an error";
    const Case cases[] = {
        {"the next chunk fails; the accepted one is written at close",
         8192,
         8192,
         true,
         End::RaiseLimitAndClose,
         "first: next:" + failed + " errno:EFBIG usage:8224 close: again:",
         {8192}},
        {"close fails with the last write's error",
         8192,
         8192,
         true,
         End::Close,
         "first: next:" + failed + " errno:EFBIG usage:8224 close:write failed EFBIG",
         {}},
        {"a producer waiting for room fails; its chunk is taken back",
         32768,
         98304,
         false,
         End::RaiseLimitAndClose,
         "first:" + failed + " errno:EFBIG usage:0 close: again:",
         {}},
        {"the destructor does not throw",
         32768,
         98304,
         false,
         End::DestroyOnly,
         "first:" + failed + " errno:EFBIG usage:0 alive",
         {}},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("failing.dat");
        const std::string data(item.first_size, 'f');
        // The limit of 3048 bytes is below both first sizes, so neither chunk can be written
        // whole.
        const ChildOutcome outcome = runWithFileSizeLimit(
            2048 + 1000,
            [&]() -> std::string
            {
                // Made inside the child, because a fork carries over only the thread that calls
                // it.
                IndexedFileWriter writer;
                writer.create(path, 65536, 0, 0, 0, 0, item.flush_threshold, 0, nullptr, 0);
                std::string text =
                    "first:" +
                    failureOf([&]
                              { writer.writeChunk(1, data.data(), uint32_t(data.size()), 1, 0); });
                if (item.then_next_chunk)
                {
                    // The failure happens on another thread. Without this wait the next chunk
                    // could be accepted before the failure is known, and the report would vary
                    // from run to run.
                    if (!waitFor([&] { return writer.getLastSystemErrorFromWriteThread() != 0; }))
                    {
                        return "the write thread did not fail";
                    }
                    text += " next:" + failureOf([&] { writer.writeChunk(1, "n", 1, 2, 0); });
                }
                const int error = writer.getLastSystemErrorFromWriteThread();
                text += " errno:" + (error == EFBIG ? std::string("EFBIG") : std::to_string(error));
                // Read after the refused 1-byte chunk, which must add nothing to the 8224.
                text += " usage:" + std::to_string(writer.getCacheUsage());
                switch (item.end)
                {
                case End::RaiseLimitAndClose:
                    if (!setFileSizeLimit(RLIM_INFINITY))
                    {
                        return "cannot raise the limit";
                    }
                    text += " close:" + closeText(writer);
                    // The next file starts with a healthy thread.
                    return text + " again:" +
                           failureOf(
                               [&]
                               {
                                   // The same writer object is used again, so an error kept from
                                   // the first file would show up in this text.
                                   writer.create(folder.join("again.dat"), 65536, 0, 0, 0, 0, 0, 0,
                                                 nullptr, 0);
                                   writer.writeChunk(1, "a", 1, 0, 0);
                                   writer.close();
                               });
                case End::Close:
                    // The limit still stands, so writing the held chunk fails once more, this time
                    // in the caller's hands.
                    return text + " close:" + closeText(writer);
                case End::DestroyOnly:
                    break;
                }
                // This text is built before the writer's destructor runs, so "alive" alone proves
                // little; the parent's check for a normal exit shows that the destructor did not
                // bring the child down.
                return text + " alive";
            });
        ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal << " " << outcome.message;
        EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
        EXPECT_EQ(outcome.message, item.message);
        // Only a file whose close succeeded is read back.
        if (item.end != End::RaiseLimitAndClose)
        {
            continue;
        }
        const WrittenFile file = readWrittenFile(path);
        // One chunk in the first case and none in the third; stopping on a mismatch keeps the loop
        // inside the vector.
        ASSERT_EQ(file.chunks.size(), item.kept.size());
        for (size_t index = 0; index < item.kept.size(); ++index)
        {
            EXPECT_EQ(file.chunks[index].data, std::string(item.kept[index], 'f'));
        }
        EXPECT_EQ(file.header.chunk_count, item.kept.size());
        // The index must be there even when no chunk was kept.
        ASSERT_NE(file.find("index0"), nullptr);
    }
}

} // namespace writer_cache_failure_test
