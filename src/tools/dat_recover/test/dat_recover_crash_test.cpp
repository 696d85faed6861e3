// The crash table: a forked child records with the file layer writer and
// is killed with SIGKILL at each step of a recording (create, first chunk,
// mid-stream, split, index write, close), and a power loss cuts the file
// and its journal back to what the last sync covered. For each, the built
// dat_recover's exit code tells the truth (0 nothing lost, 1 something
// lost), and the recovered file holds every chunk up to the last synced
// one, byte for byte as written.
#include "writer_test_support.h"

#include "support/kill_harness.h"
#include "tool_run.h"

#include <vexo_file/journal.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace writer_test;
using dat_recover_test::readBytes;
using dat_recover_test::runTool;
using dat_recover_test::ToolRun;
using dat_recover_test::writeBytes;
using ifhd_test::KillPoint;
using ifhd_test::KillRun;
using ifhd_test::ScriptChunk;
using std::chrono::nanoseconds;
using vexo_file::Writer;

/// The part being written; a split finishes it and starts the next.
struct Recording
{
    std::unique_ptr<Writer> writer;
};

using Script = ifhd_test::KillScript<Recording>;

/// The recording and where its steps are.
struct Plan
{
    Script script;
    /// Part (0 or 1) of each of the script's chunks.
    std::vector<int> part_of_chunk;
    size_t create = 0;
    size_t first_flush = 0;
    /// A sample written after the third flush, not flushed itself.
    size_t mid_stream = 0;
    size_t mid_flush = 0;
    size_t create_second = 0;
    size_t second_flush = 0;
    size_t finish_second = 0;
};

Plan plan(const std::string& first, const std::string& second)
{
    Plan result{Script(second), {}, 0, 0, 0, 0, 0, 0, 0};
    Script& script = result.script;
    // Chunks are in the file once a flush (or a finish) returned.
    script.acknowledgeOnWrite(false);
    int part = 0;
    int64_t time = 1000000000;
    const auto sample = [&](uint16_t stream, uint32_t size)
    {
        result.part_of_chunk.push_back(part);
        time += 250000000;
        return script.writeChunkWith(
            stream, size, time, 0,
            [](Recording& recording, const ScriptChunk& chunk, const std::string& data)
            {
                recording.writer->write(chunk.stream, nanoseconds(chunk.time_stamp),
                                        TestSample(bytesOf(data)));
            });
    };
    const auto create = [&](const std::string& path)
    {
        return script.step("create " + path,
                           [path](Recording& recording)
                           {
                               recording.writer.reset(new Writer(path, nanoseconds(0),
                                                                 testSerializers(), Writer::vexo_4,
                                                                 0, 0, 0, recording_flags));
                           });
    };
    const auto streams = [&]
    {
        script.step("streams",
                    [](Recording& recording)
                    {
                        recording.writer->createStream("video", TestStreamType("test/plain", "v"),
                                                       std::make_shared<BytesSampleSerializer>());
                        recording.writer->createStream("can", TestStreamType("test/plain", "c"),
                                                       std::make_shared<BytesSampleSerializer>());
                    });
    };
    const auto flush = [&]
    {
        return script.step(
            "flush", [](Recording& recording) { recording.writer->flush(); }, true);
    };
    const auto finish = [&]
    {
        return script.step(
            "finish", [](Recording& recording) { recording.writer->finish(); }, true);
    };

    result.create = create(first);
    streams();
    sample(1, 300);
    result.first_flush = flush();
    for (int round = 0; round < 3; ++round)
    {
        for (int index = 0; index < 8; ++index)
        {
            sample(index % 3 == 0 ? 2 : 1, 40 + 97 * static_cast<uint32_t>(index + round));
        }
        result.mid_flush = flush();
    }
    result.mid_stream = sample(1, 5000);
    sample(2, 64);
    flush();
    // The split: the first part is finished, the second begins.
    finish();
    part = 1;
    result.create_second = create(second);
    streams();
    for (int index = 0; index < 12; ++index)
    {
        sample(index % 2 == 0 ? 1 : 2, 100 + 31 * static_cast<uint32_t>(index));
    }
    result.second_flush = flush();
    result.finish_second = finish();
    return result;
}

/// The chunks of @p part that @p run saw in the file, in order, as written.
std::vector<ReadChunk> writtenChunks(const Plan& plan, const KillRun& run, int part)
{
    std::vector<ReadChunk> chunks;
    for (size_t index : run.acknowledged)
    {
        if (plan.part_of_chunk[index] != part)
        {
            continue;
        }
        const ScriptChunk& chunk = plan.script.chunks()[index];
        chunks.push_back(
            {chunk.stream, chunk.time_stamp, 0, bytesOf(ifhd_test::chunkPayload(chunk))});
    }
    return chunks;
}

void expectChunks(const std::vector<ReadChunk>& actual, const std::vector<ReadChunk>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE("chunk " + std::to_string(index));
        EXPECT_EQ(actual[index].stream_id, expected[index].stream_id);
        EXPECT_EQ(actual[index].time_stamp, expected[index].time_stamp);
        EXPECT_EQ(actual[index].flags, expected[index].flags);
        EXPECT_TRUE(actual[index].data == expected[index].data);
    }
}

/// What recovering one part must give.
struct Expected
{
    int exit_code;
    /// The stream names come back (from the journal).
    bool named;
    /// A line dat_recover must print.
    std::string line;
};

void expectRecovery(const std::string& source, const std::string& copy,
                    const std::vector<ReadChunk>& chunks, const Expected& expected)
{
    const ToolRun run = runTool({source, copy});
    EXPECT_EQ(run.exit_code, expected.exit_code) << run.output;
    EXPECT_NE(run.output.find(expected.line), std::string::npos) << run.output;
    if (run.exit_code != 0 && run.exit_code != 1)
    {
        return;
    }
    const ReadFile recovered = readFile(copy);
    expectChunks(recovered.chunks, chunks);
    if (expected.named)
    {
        EXPECT_EQ(recovered.names, (std::map<uint16_t, std::string>{{1, "video"}, {2, "can"}}));
    }
    else
    {
        EXPECT_TRUE(recovered.names.empty());
    }
}

const Expected lossless_named{0, true, "lost: nothing"};
const Expected lossless_empty{0, false, "lost: nothing"};
const Expected finished_file{1, false, "lost: the stream names and types (no journal "};

struct Files
{
    TempDir dir;
    std::string first = dir.file("drive.dat");
    std::string second = dir.file("drive_001.dat");
};

KillRun killAt(const Plan& plan, KillPoint point)
{
    KillRun run = ifhd_test::runAndKill(plan.script, point);
    EXPECT_TRUE(run.point_reached) << run.failure;
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(run.signal, SIGKILL);
    return run;
}

TEST(DatRecoverCrashTest, KilledAtEachStep)
{
    struct Row
    {
        const char* name;
        size_t Plan::*step;
        /// Per part: recovered with this outcome, or not there (nullptr).
        const Expected* first;
        const Expected* second;
    };
    const Row rows[] = {
        {"create", &Plan::create, &lossless_empty, nullptr},
        {"first chunk", &Plan::first_flush, &lossless_named, nullptr},
        {"mid-stream", &Plan::mid_stream, &lossless_named, nullptr},
        {"split", &Plan::create_second, &finished_file, &lossless_empty},
        {"after the split's first flush", &Plan::second_flush, &finished_file, &lossless_named},
        {"close", &Plan::finish_second, &finished_file, &finished_file},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Files files;
        const Plan killed = plan(files.first, files.second);
        const KillRun run = killAt(killed, KillPoint::afterStep(killed.*row.step));
        ASSERT_TRUE(run.held);
        const std::string* parts[] = {&files.first, &files.second};
        const Expected* expected[] = {row.first, row.second};
        for (int part = 0; part < 2; ++part)
        {
            SCOPED_TRACE("part " + std::to_string(part + 1));
            if (expected[part] == nullptr)
            {
                EXPECT_EQ(fileSize(*parts[part]), -1);
                continue;
            }
            expectRecovery(*parts[part], files.dir.file("copy" + std::to_string(part) + ".dat"),
                           writtenChunks(killed, run, part), *expected[part]);
        }
    }
}

// Killed while finishing writes the index behind the chunks: the chunks and
// the journal are whole, and the index bytes are the writer's own. The
// kill lands in the index write or, when the finish was quicker, after it:
// tried a few times for the former, and each is checked as what it is.
TEST(DatRecoverCrashTest, KilledWhileTheIndexIsWritten)
{
    bool in_index = false;
    for (int attempt = 0; attempt < 10 && !in_index; ++attempt)
    {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Files files;
        const Plan killed = plan(files.first, files.second);
        const KillRun before = killAt(killed, KillPoint::beforeStep(killed.finish_second));
        const int64_t size = fileSize(files.second);
        ASSERT_GT(size, 0);
        ::unlink(files.first.c_str());
        ::unlink(files.second.c_str());
        ::unlink(vexo_file::journalPath(files.second).c_str());

        killAt(killed, KillPoint::whileStepWhenFileExceeds(killed.finish_second, uint64_t(size)));
        ASSERT_GT(fileSize(files.second), size);
        // A finish that ran to its end removed the journal.
        in_index = fileSize(vexo_file::journalPath(files.second)) > 0;
        if (!in_index)
        {
            expectRecovery(files.second, files.dir.file("copy.dat"),
                           writtenChunks(killed, before, 1), finished_file);
            continue;
        }
        expectRecovery(files.second, files.dir.file("copy.dat"),
                       writtenChunks(killed, before, 1), lossless_named);
    }
}

// A power loss: the file keeps what the last sync covered (here: the bytes
// of the last flush), the journal what its last sync covered (every journal
// is synced before it takes the old one's place). Without that sync a
// journal may come back empty: the chunks are recovered all the same.
TEST(DatRecoverCrashTest, PowerLossKeepsWhatTheLastSyncCovered)
{
    struct Row
    {
        const char* name;
        bool journal_synced;
        Expected expected;
    };
    const Row rows[] = {
        {"journal synced", true, lossless_named},
        {"journal never synced", false,
         {1, false, "lost: the stream names and types (unreadable journal "}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Files files;
        const Plan killed = plan(files.first, files.second);
        const KillRun synced = killAt(killed, KillPoint::afterStep(killed.mid_flush));
        const Bytes file_at_sync = readBytes(files.first);
        const Bytes journal_at_sync = readBytes(vexo_file::journalPath(files.first));
        ASSERT_FALSE(journal_at_sync.empty());
        ::unlink(files.first.c_str());
        ::unlink(vexo_file::journalPath(files.first).c_str());

        // Later writes were under way when the power went.
        killAt(killed, KillPoint::afterStep(killed.mid_stream));
        ASSERT_GE(fileSize(files.first), int64_t(file_at_sync.size()));
        ASSERT_EQ(::truncate(files.first.c_str(), static_cast<off_t>(file_at_sync.size())), 0);
        writeBytes(vexo_file::journalPath(files.first),
                   row.journal_synced ? journal_at_sync : Bytes());
        expectRecovery(files.first, files.dir.file("copy.dat"), writtenChunks(killed, synced, 0),
                       row.expected);
    }
}

} // namespace
