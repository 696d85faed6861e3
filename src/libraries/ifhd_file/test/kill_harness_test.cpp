// The kill harness itself: where it holds and kills the child, what it
// counts as acknowledged, and what it tells of a child that fails or hangs.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/kill_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

namespace kill_harness_test
{

using namespace ifhd_test;
using ifhd::v201_v301::IndexedFileWriter;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;

TEST(KillHarness, HoldsTheChildAtTheReportItKillsAt)
{
    ScratchFolder folder;
    KillScript<IndexedFileWriter> script(folder.join("held.dat"));
    // This step has to come before create, so that the writer already puts every chunk out by
    // itself when the first one arrives.
    script.step("one write per chunk",
                [](IndexedFileWriter& writer)
                { writer.setDirectWriteMode(IndexedFileWriter::DW_OneWritePerChunk); });
    script.create(script.path(), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    const size_t first = script.writeChunk(1, 10, 100);
    const size_t second = script.writeChunk(2, 20, 200);
    script.writeChunk(1, 30, 300);
    script.close();

    struct Case
    {
        const char* name;
        KillPoint point;
        long last_started;
        long last_done;
        size_t acknowledged;
    };
    // A held kill shows between which two reports the child stands. After the first
    // acknowledgement its step is started but not yet done, so last_done is still first - 1 while
    // one chunk already counts. After the second step both numbers agree.
    const Case cases[] = {
        {"before the first chunk", KillPoint::beforeStep(first), long(first), long(first) - 1, 0},
        {"after the first chunk is in", KillPoint::afterAcknowledged(1), long(first), long(first) - 1, 1},
        {"after the second chunk", KillPoint::afterStep(second), long(second), long(second), 2},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        const KillRun run = runAndKill(script, item.point);
        EXPECT_TRUE(run.point_reached);
        EXPECT_TRUE(run.held);
        EXPECT_FALSE(run.finished);
        EXPECT_EQ(run.signal, SIGKILL);
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(run.last_started, item.last_started);
        EXPECT_EQ(run.last_done, item.last_done);
        EXPECT_EQ(run.acknowledged.size(), item.acknowledged);
        const ChunkChain chain = walkFileChunkChain(script.path());
        // With one write per chunk and the child held, nothing is in flight, so the file must hold
        // exactly the acknowledged chunks and not merely at least those.
        EXPECT_EQ(chain.chunks.size(), item.acknowledged);
        EXPECT_EQ(checkChain(chain, script, run), "");
    }

    const KillRun whole = runAndKill(script, KillPoint::never());
    EXPECT_FALSE(whole.point_reached);
    EXPECT_TRUE(whole.finished);
    EXPECT_EQ(whole.exit_code, 0);
    // Acknowledged chunks are numbered from 0 in the order written, independent of stream and of
    // step numbers: the three chunks are 0, 1 and 2 although their steps come after others.
    EXPECT_EQ(whole.acknowledged, (std::vector<size_t>{0, 1, 2}));
}

TEST(KillHarness, AcknowledgesPendingChunksWhenAStepWritesOut)
{
    ScratchFolder folder;
    KillScript<IndexedFileWriter> script(folder.join("pending.dat"));
    script.acknowledgeOnWrite(false);
    script.create(script.path(), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    script.writeChunk(1, 10, 100);
    const size_t second = script.writeChunk(1, 10, 200);
    // The step does nothing to the writer; its last argument, true, is what acknowledges the
    // chunks pending so far. The test covers the bookkeeping of the harness, not what is in the
    // file.
    const size_t written_out = script.step("written out", [](IndexedFileWriter&) {}, true);
    script.writeChunk(1, 10, 300);

    const KillRun before = runAndKill(script, KillPoint::afterStep(second));
    EXPECT_TRUE(before.acknowledged.empty());
    const KillRun after = runAndKill(script, KillPoint::afterStep(written_out));
    // The third chunk is written after this step, so only chunks 0 and 1 are acknowledged.
    EXPECT_EQ(after.acknowledged, (std::vector<size_t>{0, 1}));
}

TEST(KillHarness, ReportsTheStepThatFailed)
{
    ScratchFolder folder;
    KillScript<IndexedFileWriter> script(folder.join("failing.dat"));
    script.create(script.path(), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    script.writeChunk(1, 10, 100);
    // Stream 0 is refused by the writer, so the script ends here and the kill point before close
    // is never reported.
    script.writeChunk(0, 10, 200);
    const size_t after = script.close();

    const KillRun run = runAndKill(script, KillPoint::beforeStep(after));
    EXPECT_FALSE(run.point_reached);
    // The message numbers chunks within their stream: this is the script's second chunk, yet the
    // first one of stream 0.
    EXPECT_EQ(run.failure, "write chunk 0 of stream 0: invalid stream id");
    EXPECT_EQ(run.exit_code, child_exception_exit_code);
    EXPECT_EQ(run.acknowledged, (std::vector<size_t>{0}));
}

TEST(KillHarness, KillsAChildThatHangs)
{
    ScratchFolder folder;
    KillScript<IndexedFileWriter> script(folder.join("hanging.dat"));
    script.step("hang", [](IndexedFileWriter&) { ::pause(); });
    const KillRun run = runAndKill(script, KillPoint::never(), std::chrono::milliseconds(200));
    EXPECT_TRUE(run.timed_out);
    // The time-out also ends in SIGKILL, so the signal alone does not tell a hanging child from
    // one killed at its point; timed_out does.
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_EQ(run.last_started, 0);
}

TEST(KillHarness, KillsWhileAWriteGrowsTheFile)
{
    ScratchFolder folder;
    KillScript<IndexedFileWriter> script(folder.join("growing.dat"));
    script.create(script.path(), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    script.writeChunk(1, 16, 100);
    const size_t big = script.writeChunk(1, 32u << 20, 200);
    script.close();
    // Where the big chunk begins: 2048 bytes of file header, then the 16-byte chunk, which takes
    // 48 bytes in the file.
    const uint64_t before_big = 2048 + 48;

    const KillRun run = runAndKill(script, KillPoint::whileStepWhenFileExceeds(big, before_big));
    EXPECT_TRUE(run.point_reached);
    // This kill is triggered by the file's size while the step runs, so the child is not waiting
    // at a report.
    EXPECT_FALSE(run.held);
    const std::string bytes = readWholeFile(script.path());
    EXPECT_GT(bytes.size(), before_big);
    const ChunkChain chain = walkChunkChain(bytes);
    EXPECT_EQ(checkChain(chain, script, run), "");
    // Only the small chunk is certain. The big one may be cut off or, if the kill came late,
    // complete, so an exact count would make the test depend on timing.
    EXPECT_GE(chain.chunks.size(), 1u);
}

} // namespace kill_harness_test
