// A child writing with the file layer writer is killed after every step of
// a recording (streams, a replaced initial type, samples, type changes,
// triggers, dropped types of a history, quitHistory, user data); the file
// is recovered through its journal. The copy's stream records are those
// that finishing the same steps writes, byte for byte, and after a flush
// its chunks and whole "index" N records are too.
#include "writer_test_support.h"

#include "support/kill_harness.h"

#include <vexo_file/journal.h>
#include <vexo_file/recover.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace
{

using namespace writer_test;
using ifhd_test::KillPoint;
using ifhd_test::KillRun;
using ifhd_test::KillScript;
using ifhd_test::ScriptChunk;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using vexo_file::Writer;

/// What a kill script runs on: the writer is made by a step.
struct Recording
{
    // Null until the "create" step has run, so a script has to be run from step 0.
    std::unique_ptr<Writer> writer;
};

using Script = KillScript<Recording>;

// One row of the test table. A history of zero means a plain file without a ring.
struct Case
{
    const char* name;
    Writer::TargetVEXOVersion target;
    nanoseconds history;
};

/// The steps after which every chunk written is in the file.
struct Plan
{
    Script script;
    // Indices into the script's steps. Only after these may the chunks of a killed file be
    // compared, as others may still lie in the cache.
    std::set<size_t> flushed;
    /// Until this step a history ring is not located on disk: recovery
    /// keeps only the sound chunks the walk from the data's start finds.
    size_t located = 0;
};

// Adds one sample as a step of its own. The time is given in milliseconds and kept in nanoseconds,
// so 250 becomes 250000000.
size_t sample(Script& script, uint16_t stream, uint32_t size, int64_t milliseconds)
{
    const int64_t time = milliseconds * 1000000;
    return script.writeChunkWith(
        stream, size, time, 0,
        [](Recording& recording, const ScriptChunk& chunk, const std::string& data)
        {
            recording.writer->write(chunk.stream, nanoseconds(chunk.time_stamp),
                                    TestSample(bytesOf(data)));
        });
}

size_t typeChange(Script& script, uint64_t stream, int64_t milliseconds, const std::string& value)
{
    return script.step("type " + value,
                       [stream, milliseconds, value](Recording& recording)
                       {
                           // The duration type is written out in full because the parameter of the
                           // same name hides the using declaration.
                           recording.writer->write(stream, std::chrono::milliseconds(milliseconds),
                                                   TestStreamType("test/plain", value));
                       });
}

void flush(Plan& plan)
{
    plan.flushed.insert(plan.script.step(
        "flush", [](Recording& recording) { recording.writer->flush(); }, true));
}

// Builds the same list of steps for any path, so a killed and a finished file can be compared step
// by step. Sample times run from 0 to 6500 ms: six pairs, six rounds of three pairs each, and
// three samples of the late stream.
Plan plan(const std::string& path, const Case& row)
{
    Plan result{Script(path), {}, 0};
    Script& script = result.script;
    script.acknowledgeOnWrite(false);
    // Target 2 refuses type changes and triggers with an exception, so its script leaves them out.
    const bool changes = row.target != Writer::vexo_2;
    const std::string file = path;
    script.step("create",
                [file, row](Recording& recording)
                {
                    recording.writer.reset(new Writer(file, row.history, testSerializers(),
                                                      row.target, 0, 0, 0, recording_flags));
                });
    script.step("user data", [](Recording& recording)
                { recording.writer->setUserData(bytesOf("drive_0001.dat")); });
    script.step("stream video",
                [](Recording& recording)
                {
                    recording.writer->createStream("video", TestStreamType("test/plain", "v1"),
                                                   std::make_shared<BytesSampleSerializer>());
                });
    script.step("stream can",
                [](Recording& recording)
                {
                    recording.writer->createStream(
                        "can", TestStreamType("vexo2/legacy", "c1"),
                        std::make_shared<BytesSampleSerializer>("can.cid"));
                });
    if (changes)
    {
        // Before the first sample: the new initial type.
        typeChange(script, 1, 0, "v2");
    }
    int64_t time = 0;
    for (int index = 0; index < 6; ++index)
    {
        // Sizes differ from sample to sample (100, 137, 174 and so on), so chunks that were lost
        // or swapped would show.
        sample(script, 1, 100 + 37 * index, time);
        sample(script, 2, 16 + index, time + 10);
        time += 250;
    }
    flush(result);
    for (int round = 0; round < 6; ++round)
    {
        if (changes)
        {
            // Rounds 0, 2 and 4 change stream 1, rounds 1, 3 and 5 change stream 2. Both streams
            // have samples by now, so each change is a chunk and not a new initial type.
            typeChange(script, 1 + round % 2, time, "r" + std::to_string(round));
            script.step("trigger",
                        [time](Recording& recording) {
                            recording.writer->writeTrigger(2, std::chrono::milliseconds(time + 1));
                        });
        }
        for (int index = 0; index < 3; ++index)
        {
            sample(script, 1, 300 + index, time + 2);
            sample(script, 2, 20 + index, time + 10);
            time += 250;
        }
        flush(result);
        // Halfway through, the user data is replaced and a third stream appears, which stays
        // without samples until the end. Kills in between show that a stream without chunks is
        // recovered as well.
        if (round == 2)
        {
            script.step("user data again", [](Recording& recording)
                        { recording.writer->setUserData(bytesOf("drive_0002.dat")); });
            script.step("stream late",
                        [](Recording& recording)
                        {
                            recording.writer->createStream(
                                "late", TestStreamType("test/plain", "l1"),
                                std::make_shared<BytesSampleSerializer>());
                        });
        }
    }
    if (row.history.count() > 0)
    {
        // From this step on recovery can find all kept chunks. Without a history the value stays
        // 0, so every step counts as located.
        result.located = script.step(
            "quitHistory", [](Recording& recording) { recording.writer->quitHistory(); }, true);
        result.flushed.insert(result.located);
    }
    for (int index = 0; index < 3; ++index)
    {
        sample(script, 3, 50 + index, time);
        time += 250;
    }
    flush(result);
    return result;
}

/// Runs steps 0 to @p last of @p script in this process and finishes.
void runFinished(const Script& script, size_t last)
{
    Recording recording;
    for (size_t index = 0; index <= last; ++index)
    {
        const Script::Step& step = script.steps()[index];
        if (step.chunk)
        {
            const ScriptChunk& chunk = script.chunks()[*step.chunk];
            // The payload is computed from the chunk's description, so the bytes do not depend on
            // the process that writes them.
            step.chunk_action(recording, chunk, ifhd_test::chunkPayload(chunk));
        }
        else
        {
            step.action(recording);
        }
    }
    // Called openly, as the writer's destructor would swallow an error.
    recording.writer->finish();
}

/// The "index" N extension data of every stream, by id.
std::map<uint16_t, Bytes> indexRecords(const ReadFile& file)
{
    std::map<uint16_t, Bytes> records;
    for (const ReadExtension& extension : file.extensions)
    {
        const std::string& name = extension.name;
        // Accepts "index12" as stream 12, but neither "index" alone nor a name with other
        // characters after it. "index0" is left out, as ids of streams start at 1.
        if (name.size() > 5 && name.compare(0, 5, "index") == 0 &&
            name.find_first_not_of("0123456789", 5) == std::string::npos && name != "index0")
        {
            records[static_cast<uint16_t>(std::stoi(name.substr(5)))] = extension.data;
        }
    }
    return records;
}

// Tuples in file order, so that one comparison covers stream, time, flags, data and the sequence
// of the chunks.
std::vector<std::tuple<uint16_t, int64_t, uint16_t, Bytes>> chunksOf(const ReadFile& file)
{
    std::vector<std::tuple<uint16_t, int64_t, uint16_t, Bytes>> chunks;
    for (const ReadChunk& chunk : file.chunks)
    {
        chunks.emplace_back(chunk.stream_id, chunk.time_stamp, chunk.flags, chunk.data);
    }
    return chunks;
}

// The other tests pick rows by position (1, 2 and 3), so a new row belongs at the end.
const Case cases[] = {
    {"older format", Writer::vexo_2, nanoseconds(0)},
    {"microseconds", Writer::vexo_3, nanoseconds(0)},
    {"nanoseconds", Writer::vexo_4, nanoseconds(0)},
    // The ring wraps: type chunks drop and their types become initial.
    {"nanoseconds with a history of 1.2 s", Writer::vexo_4, milliseconds(1200)},
    {"microseconds with a history of 1.2 s", Writer::vexo_3, milliseconds(1200)},
};

TEST(JournalKillTest, RecoveredRecordsAreThoseFinishingWrites)
{
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string killed = dir.file("killed.dat");
        const std::string finished = dir.file("finished.dat");
        const std::string copy = dir.file("copy.dat");
        // Two scripts that differ only in their path, so that a step index means the same in both.
        const Plan killed_plan = plan(killed, row);
        const Plan finished_plan = plan(finished, row);
        const size_t steps = killed_plan.script.steps().size();
        // Each pass records from the beginning again, in a fresh child, and is killed one step
        // later than the pass before.
        for (size_t step = 0; step < steps; ++step)
        {
            SCOPED_TRACE("killed after step " + std::to_string(step) + " (" +
                         killed_plan.script.steps()[step].name + ")");
            const KillRun run =
                ifhd_test::runAndKill(killed_plan.script, KillPoint::afterStep(step));
            ASSERT_TRUE(run.point_reached) << run.failure;
            ASSERT_EQ(run.signal, SIGKILL);
            ASSERT_TRUE(run.failure.empty()) << run.failure;
            // The child never got to finish(), so its journal must still be there; the finished
            // file's must be gone.
            ASSERT_GT(fileSize(vexo_file::journalPath(killed)), 0);
            runFinished(finished_plan.script, step);
            EXPECT_EQ(fileSize(vexo_file::journalPath(finished)), -1)
                << "a finished file leaves no journal";

            const vexo_file::RecoverResult result = vexo_file::recover(killed, copy);
            EXPECT_TRUE(result.journal_found);
            // With a ring that is still running, only the stream records are compared below, not
            // whether all chunks were found.
            const bool located = step >= killed_plan.located;
            if (located)
            {
                EXPECT_TRUE(result.container.lossless) << result.container.stop_text;
                EXPECT_TRUE(result.lossless);
            }
            EXPECT_EQ(result.journal.target_version, uint32_t(row.target));

            const ReadFile expected = readFile(finished);
            const ReadFile recovered = readFile(copy);
            // These must agree after every step, flushed or not, because they come from the
            // journal and not from the chunks.
            EXPECT_EQ(recovered.version_id, expected.version_id);
            EXPECT_EQ(recovered.names, expected.names);
            EXPECT_EQ(recovered.additional_info, expected.additional_info);
            if (located && killed_plan.flushed.count(step) != 0)
            {
                EXPECT_EQ(chunksOf(recovered), chunksOf(expected));
                // With a history just the chunks are compared, not the index records.
                if (row.history.count() == 0)
                {
                    EXPECT_EQ(indexRecords(recovered), indexRecords(expected));
                }
            }
            // After the last step only. The change to r0 at 1500 ms is far older than 1.2 s when
            // the last sample before quitHistory is written at 5760 ms, so v2 can no longer be the
            // initial type of stream 1.
            if (row.history.count() > 0 && step + 1 == steps)
            {
                // The ring dropped type chunks: their types became initial.
                EXPECT_NE(recovered.additional_info.at(1),
                          newerInfo(typeBytes(TestStreamType("test/plain", "v2")), serializer_id));
            }
            ::unlink(copy.c_str());
            ::unlink(killed.c_str());
        }
    }
}

// Killed while a step runs (a journal being replaced, a chunk written): the
// journal is the one before the step or the one after it, never damaged.
TEST(JournalKillTest, KilledWhileAStepRunsLeavesAWholeJournal)
{
    // One row without a history and one with a ring, where a sample can also cause a journal
    // rewrite by dropping a type chunk.
    for (const Case& row : {cases[1], cases[3]})
    {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string killed = dir.file("killed.dat");
        const std::string before = dir.file("before.dat");
        const std::string after = dir.file("after.dat");
        const std::string copy = dir.file("copy.dat");
        const Plan killed_plan = plan(killed, row);
        const Plan before_plan = plan(before, row);
        const Plan after_plan = plan(after, row);
        // Starts at 1, since step 0 has no earlier state to compare with.
        for (size_t step = 1; step < killed_plan.script.steps().size(); ++step)
        {
            SCOPED_TRACE("killed while step " + std::to_string(step) + " (" +
                         killed_plan.script.steps()[step].name + ")");
            const KillRun run =
                ifhd_test::runAndKill(killed_plan.script, KillPoint::whileStep(step));
            ASSERT_TRUE(run.point_reached) << run.failure;
            // Both neighbouring states are made anew for each step: the one without the
            // interrupted step and the one with it.
            runFinished(before_plan.script, step - 1);
            runFinished(after_plan.script, step);
            vexo_file::recover(killed, copy);
            const ReadFile recovered = readFile(copy);
            const ReadFile expected_before = readFile(before);
            const ReadFile expected_after = readFile(after);
            // Names and records must come from the same state. For a kill while "stream can" is
            // created, the copy has either one complete stream or two, never a name without its
            // record.
            const bool as_before = recovered.names == expected_before.names &&
                                   recovered.additional_info == expected_before.additional_info;
            const bool as_after = recovered.names == expected_after.names &&
                                  recovered.additional_info == expected_after.additional_info;
            EXPECT_TRUE(as_before || as_after);
            ::unlink(copy.c_str());
            ::unlink(killed.c_str());
            ::unlink((vexo_file::journalPath(killed) + ".new").c_str());
        }
    }
}

// Without its journal the copy still holds the chunks, its streams unnamed;
// the result says so.
TEST(JournalKillTest, WithoutJournalTheStreamsStayUnnamed)
{
    TempDir dir;
    const std::string killed = dir.file("killed.dat");
    const std::string copy = dir.file("copy.dat");
    const Plan killed_plan = plan(killed, cases[2]);
    // The set is sorted, so this is the highest index: the flush that ends the script, after which
    // all chunks are in the file.
    const size_t last_flush = *killed_plan.flushed.rbegin();
    const KillRun run = ifhd_test::runAndKill(killed_plan.script, KillPoint::afterStep(last_flush));
    ASSERT_TRUE(run.point_reached) << run.failure;
    // Must succeed, which also shows that the killed writer had left a journal to remove.
    ASSERT_EQ(::unlink(vexo_file::journalPath(killed).c_str()), 0);

    const vexo_file::RecoverResult result = vexo_file::recover(killed, copy);
    EXPECT_FALSE(result.journal_found);
    // The two results differ on purpose: all chunks were kept, but the names and types of the
    // streams are lost.
    EXPECT_TRUE(result.container.lossless);
    EXPECT_FALSE(result.lossless);
    // The script counts only its 51 samples. The six type changes and six triggers of the rounds
    // are chunks too, which makes 63. The change to v2 before the first sample wrote no chunk.
    EXPECT_EQ(result.container.chunks_kept, killed_plan.script.chunks().size() + 12);
    const ReadFile recovered = readFile(copy);
    EXPECT_TRUE(recovered.names.empty());
    // Without a journal the streams are known only from their chunks, and each of the three has
    // some by now.
    ASSERT_EQ(result.streams.size(), 3u);
    for (const vexo_file::RecoveredStream& stream : result.streams)
    {
        EXPECT_TRUE(stream.name.empty());
    }
    // The late stream, with the three samples written at the end of the script.
    EXPECT_EQ(result.streams[2].items, 3u);
}

} // namespace
