// The writer's extension mode, finishing and the recording file's whole
// sequence of calls.
#include "writer_test_support.h"

#include "support/forked_child.h"

#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace writer_test;
using vexo_file::Writer;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// The refusal text three calls in the table below share: a sample, a trigger and a type change for
// a stream that already has samples. It is compared in full, so a changed wording in the writer
// must be changed here too.
const char* const extension_mode_text = "Can not add data after GetExtensionStream was used";

// Turns the outcome of a call into text, so that refusals and successes can be compared the same
// way: the exception's message, or "no failure" when the call returns. Exceptions not derived from
// std::exception pass through and fail the test.
std::string failureOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no failure";
}

// Returns the first extension of that name, or null when there is none. The pointer leads into
// file.extensions, so the ReadFile must outlive it and stay unchanged.
const ReadExtension* findExtension(const ReadFile& file, const std::string& name)
{
    for (const auto& extension : file.extensions)
    {
        if (extension.name == name)
        {
            return &extension;
        }
    }
    return nullptr;
}

// Writes the characters alone, without a terminating null or a length, so the stored size of an
// extension equals the sum of the text sizes written to it.
void writeText(vexo_file::OutputStream& stream, const std::string& text)
{
    stream.write(text.data(), text.size());
}

// After getExtensionStream only what writes no chunk works.
TEST(WriterExtensionTest, ExtensionModeRefusesChunks)
{
    // Both modes must yield the same file. The 100 s history is far longer than the 2 s the test
    // spans, so no sample drops out of it.
    for (const bool history : {false, true})
    {
        SCOPED_TRACE(history ? "history" : "no history");
        TempDir dir;
        const std::string path = dir.file("a.dat");
        {
            Writer writer(path, history ? seconds(100) : nanoseconds(0), testSerializers(), Writer::vexo_4,
                          0, 0, 0, recording_flags);
            auto serializer = std::make_shared<BytesSampleSerializer>();
            // One stream gets samples before extension mode and the other gets none. That decides
            // below whether a new type is refused or accepted.
            const uint64_t with_samples = writer.createStream("a", TestStreamType("test/plain"), serializer);
            const uint64_t without_samples = writer.createStream("b", TestStreamType("test/plain"), serializer);
            writer.write(with_samples, seconds(1), TestSample("before"));
            // Refused names leave the writer out of extension mode.
            EXPECT_EQ(failureOf([&] { writer.getExtensionStream(std::string(384, 'n'), 0, 0, 0); }),
                      "invalid argument");
            EXPECT_EQ(failureOf([&] { writer.getExtensionStream("GUID", 0, 0, 0); }),
                      "The GUID extension is not publicly writeable");
            // This write would throw if one of the two refused requests had switched the mode. It
            // also repeats the time stamp of the sample before it, which the writer accepts.
            writer.write(with_samples, seconds(1), TestSample("still"));
            // From here on the writer is in extension mode. The three numbers come back as the
            // identifiers of the extension's record below.
            auto stream = writer.getExtensionStream("first", 1, 2, 3);
            writeText(*stream, "first data");

            struct Call
            {
                const char* what;
                std::function<void()> call;
                // The text failureOf must return; "no failure" marks a call that has to work in
                // extension mode.
                std::string failure;
            };
            // The table runs while the first extension stream is still open, which is what makes
            // the request for a second one fail. The new type for the stream without samples
            // passes because it replaces the initial type and needs no chunk.
            const Call calls[] = {
                {"sample", [&] { writer.write(with_samples, seconds(2), TestSample("x")); }, extension_mode_text},
                {"trigger", [&] { writer.writeTrigger(with_samples, seconds(2)); }, extension_mode_text},
                {"type change", [&] { writer.write(with_samples, seconds(2), TestStreamType("test/plain", "c")); },
                 extension_mode_text},
                {"second stream", [&] { writer.getExtensionStream("second", 0, 0, 0); },
                 "there can only be one extension stream at a time."},
                {"create stream", [&] { writer.createStream("c", TestStreamType("test/plain"), serializer); },
                 "no failure"},
                {"initial type", [&] { writer.write(without_samples, seconds(2), TestStreamType("test/plain", "new")); },
                 "no failure"},
                {"description", [&] { writer.setFileDescription("described"); }, "no failure"},
            };
            for (const Call& c : calls)
            {
                EXPECT_EQ(failureOf(c.call), c.failure) << c.what;
            }
            // The refused calls must not have disturbed the open stream: these bytes continue
            // directly behind "first data".
            writeText(*stream, " and more");
            // Giving up the stream ends the extension. Until then the next getExtensionStream
            // would be refused, as the table has just shown.
            stream.reset();
            // An extension to which nothing is written still gets a record, checked below with
            // position 0 and size 0.
            auto empty = writer.getExtensionStream("empty", 0, 0, 0);
            empty.reset();
            auto third = writer.getExtensionStream("third", 7, 8, 9);
            writeText(*third, "third data");
            third.reset();
            writer.finish();
        }
        const ReadFile file = readFile(path);
        EXPECT_EQ(file.description, "described");
        // Two chunks for the two accepted samples: neither the refused calls nor the replaced
        // initial type left one behind.
        ASSERT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.chunks[0].data, bytesOf("before"));
        EXPECT_EQ(file.chunks[1].data, bytesOf("still"));
        // Stream ids count from 1 in the order of creation; "c", created in extension mode, gets 3
        // and is named in the file as well.
        EXPECT_EQ(file.names, (std::map<uint16_t, std::string>{{1, "a"}, {2, "b"}, {3, "c"}}));
        // The stream's entry holds the type written later, not the one given to createStream.
        EXPECT_EQ(file.additional_info.at(2),
                  newerInfo(typeBytes(TestStreamType("test/plain", "new")), serializer_id));

        const ReadExtension* first = findExtension(file, "first");
        const ReadExtension* empty = findExtension(file, "empty");
        const ReadExtension* third = findExtension(file, "third");
        // Stops the test here when an extension is missing, since the pointers are dereferenced
        // below.
        ASSERT_TRUE(first && empty && third);
        EXPECT_EQ(first->data, bytesOf("first data and more"));
        EXPECT_EQ(first->record.stream_id, 0);
        EXPECT_EQ(first->record.first_identifier, 1u);
        EXPECT_EQ(first->record.second_identifier, 2u);
        EXPECT_EQ(first->record.third_identifier, 3u);
        EXPECT_EQ(empty->record.data_position, 0u);
        EXPECT_EQ(empty->record.data_size, 0u);
        EXPECT_EQ(third->data, bytesOf("third data"));
        EXPECT_EQ(third->record.first_identifier, 7u);
        EXPECT_EQ(third->record.third_identifier, 9u);
        // Behind the chunk data, one after the other.
        EXPECT_EQ(third->record.data_position, first->record.data_position + first->record.data_size);
        // The index extensions follow and read back.
        const ReadExtension* index1 = findExtension(file, "index1");
        ASSERT_TRUE(index1);
        EXPECT_GE(index1->record.data_position, third->record.data_position + third->record.data_size);
    }
}

// A history still active ends at the first getExtensionStream: the
// extension lands behind every kept chunk, after a wrap too.
TEST(WriterExtensionTest, ExtensionAfterWrappedHistoryKeepsTheChunks)
{
    struct Case
    {
        const char* name;
        // True ends the history by an explicit quitHistory; false leaves that to
        // getExtensionStream.
        bool quit_before;
    };
    for (const Case& c : {Case{"history active", false}, Case{"history quit before", true}})
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        std::vector<Bytes> kept_expected;
        {
            Writer writer(path, seconds(5), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
            const uint64_t id = writer.createStream("s", TestStreamType("test/plain"),
                                                    std::make_shared<BytesSampleSerializer>());
            // Thirteen samples, one per second, go into a history of 5 s, so the oldest must drop
            // out. Each payload is 200 bytes holding its own second, which ties content to time
            // when the file is read back.
            for (int second = 0; second <= 12; ++second)
            {
                writer.write(id, seconds(second), TestSample(Bytes(200, uint8_t(second))));
            }
            if (c.quit_before)
            {
                writer.quitHistory();
            }
            auto stream = writer.getExtensionStream("attachment", 0, 0, 0);
            // 5000 bytes are more than the 2600 payload bytes of all samples together, so an
            // extension placed among the chunks would damage some of them.
            writeText(*stream, std::string(5000, 'e'));
            stream.reset();
            // In both cases the history is over by now, so ending it again is refused.
            EXPECT_EQ(failureOf([&] { writer.quitHistory(); }), "already appending");
            writer.finish();
        }
        const ReadFile file = readFile(path);
        ASSERT_FALSE(file.chunks.empty());
        // The newest sample must survive the end of the history; it was written at 12 s and holds
        // the value 12.
        EXPECT_EQ(file.chunks.back().data, Bytes(200, 12));
        // Neighbours must lie exactly one second apart, so no chunk is missing in the middle or
        // out of order. The expected payload follows from the time stamp: 9000000000 / 1000000000
        // = 9 means 200 bytes of value 9.
        for (size_t index = 1; index < file.chunks.size(); ++index)
        {
            EXPECT_EQ(file.chunks[index].time_stamp, file.chunks[index - 1].time_stamp + 1000000000);
            EXPECT_EQ(file.chunks[index].data,
                      Bytes(200, uint8_t(file.chunks[index].time_stamp / 1000000000)));
        }
        // The sample at 0 s must be gone. Without this check the test would also pass if the
        // history had dropped nothing.
        EXPECT_GT(file.chunks.front().time_stamp, 0);
        const ReadExtension* attachment = findExtension(file, "attachment");
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->data, bytesOf(std::string(5000, 'e')));
    }
}

// The first finish completes the file, a second one is harmless, and the other calls then fail
// without changing what was written.
TEST(WriterFinishTest, FinishOnceThenEverythingRefuses)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
    auto serializer = std::make_shared<BytesSampleSerializer>();
    writer.createStream("s", TestStreamType("test/plain"), serializer);
    writer.write(1, seconds(1), TestSample("x"));
    // This stream is deliberately kept open across finish, to show that its data is stored and
    // that it refuses writes afterwards.
    auto stream = writer.getExtensionStream("kept", 0, 0, 0);
    writeText(*stream, "abc");
    writer.finish();
    writer.finish();
    // The last entry goes through the extension stream and not through the writer; it must report
    // the same failure.
    const std::function<void()> calls[] = {
        [&] { writer.createStream("t", TestStreamType("test/plain"), serializer); },
        [&] { writer.write(1, seconds(2), TestSample("y")); },
        [&] { writer.write(1, seconds(2), TestStreamType("test/plain")); },
        [&] { writer.writeTrigger(1, seconds(2)); },
        [&] { writer.quitHistory(); },
        [&] { writer.getExtensionStream("more", 0, 0, 0); },
        [&] { writer.setFileDescription("late"); },
        [&] { writer.flush(); },
        [&] { writeText(*stream, "late"); },
    };
    // Each call runs twice, once for the message and once for the exception type, so a refusal
    // must also be repeatable.
    for (const auto& call : calls)
    {
        EXPECT_EQ(failureOf(call), "writer is finished");
        // Of its own type, which callers tell from the other failures.
        EXPECT_THROW(call(), vexo_file::WriterFinished);
    }
    // The writer object still exists here: finish alone has to leave a complete, readable file.
    const ReadFile file = readFile(path);
    EXPECT_EQ(file.chunks.size(), 1u);
    EXPECT_EQ(findExtension(file, "kept")->data, bytesOf("abc"));
}

// The directory "missing" does not exist, so the file cannot be created. Only the fact of a
// failure is checked, not its wording.
TEST(WriterFinishTest, CreateFailuresPassThrough)
{
    TempDir dir;
    EXPECT_NE(failureOf(
                  [&]
                  {
                      Writer writer(dir.file("missing/a.dat"), nanoseconds(0), testSerializers(),
                                    Writer::vexo_4, 0, 0, 0, recording_flags);
                  }),
              "no failure");
}

TEST(WriterFinishTest, DestructorFinishesAnUnfinishedWriter)
{
    TempDir dir;
    // The inner scope below ends the writer's life before the file is read; there is no call to
    // finish.
    const std::string path = dir.file("a.dat");
    {
        Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_3, 0, 0, 0, recording_flags);
        writer.createStream("s", TestStreamType("test/plain"), std::make_shared<BytesSampleSerializer>());
        writer.write(1, seconds(1), TestSample("x"));
    }
    const ReadFile file = readFile(path);
    EXPECT_EQ(file.names.at(1), "s");
    EXPECT_EQ(file.chunks.size(), 1u);
}

// Under a file size limit the close fails: finish reports it, the
// destructor swallows it (no terminate).
TEST(WriterFinishTest, CloseFailuresReachFinishNotTheDestructor)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    // Returns a writer with 20 samples and no finish, so that each child process below can choose
    // how to end it. It is called inside the child, where the size limit is in force.
    const auto write = [&path]
    {
        auto writer = std::make_unique<Writer>(path, nanoseconds(0), testSerializers(), Writer::vexo_4,
                                               0, 0, 0, recording_flags);
        writer->createStream("s", TestStreamType("test/plain"), std::make_shared<BytesSampleSerializer>());
        for (int index = 0; index < 20; ++index)
        {
            writer->write(1, seconds(index), TestSample(Bytes(100, 1)));
        }
        return writer;
    };
    // 20 chunks of 144 bytes behind the header fit; the indexes do not.
    const uint64_t limit = 2048 + 20 * 144 + 100;
    // The limit applies to a child process, so the test process can go on writing files. The text
    // the function returns comes back as the outcome's message.
    const ifhd_test::ChildOutcome reported = ifhd_test::runWithFileSizeLimit(
        limit,
        [&]
        {
            auto writer = write();
            try
            {
                // If this call did not throw, the child would return "finished" and the comparison
                // below would fail.
                writer->finish();
            }
            catch (const std::exception&)
            {
                // Finished all the same.
                writer->finish();
                // A failed finish still leaves the writer finished: the second finish passes
                // quietly and flush is refused.
                return "finish failed: " + failureOf([&] { writer->flush(); });
            }
            return std::string("finished");
        });
    EXPECT_TRUE(reported.exited);
    EXPECT_EQ(reported.message, "finish failed: writer is finished");

    const ifhd_test::ChildOutcome swallowed = ifhd_test::runWithFileSizeLimit(
        limit,
        [&]
        {
            // Runs the destructor on the unfinished writer. An exception leaving it would
            // terminate the child before "destroyed" is returned.
            write().reset();
            return std::string("destroyed");
        });
    EXPECT_TRUE(swallowed.exited);
    // A terminate would show here as the abort signal.
    EXPECT_EQ(swallowed.signal, 0);
    EXPECT_EQ(swallowed.message, "destroyed");
}

// The recording file's calls in its order: streams, types, samples and
// triggers into the history, quitHistory at the start of the recording,
// flushes per drain, an extension, the description, finishing.
TEST(WriterRecordingTest, RecordingFileSequence)
{
    TempDir dir;
    const std::string path = dir.file("recording.dat");
    const TestStreamType video("test/plain", "video");
    const TestStreamType video2("test/plain", "video2");
    const TestStreamType can("vexo2/legacy", "can");
    {
        Writer writer(path, seconds(10), testSerializers(), Writer::TargetVEXOVersion(4), 0, 0, 0, 2);
        const uint64_t video_id = writer.createStream("video", video, std::make_shared<BytesSampleSerializer>());
        const uint64_t can_id = writer.createStream(
            "can", can, std::make_shared<BytesSampleSerializer>("can.serialization.vexo.cid"));
        // The ids are fixed here because the names and additional information are looked up by 1
        // and 2 below.
        ASSERT_EQ(video_id, 1u);
        ASSERT_EQ(can_id, 2u);
        // Thirty seconds of samples pass through a history of 10 s, so about the first twenty
        // seconds drop out again.
        for (int second = 0; second < 30; ++second)
        {
            writer.write(video_id, seconds(second), TestSample("v" + std::to_string(second)));
            // One nanosecond behind the video sample, so the times of the two streams rise
            // strictly.
            writer.write(can_id, seconds(second) + nanoseconds(1), TestSample("c" + std::to_string(second)));
            if (second == 25)
            {
                writer.write(video_id, seconds(second), video2);
            }
            writer.flush();
        }
        // What is still in the history stays in the file; the trigger and the sample that follow
        // are appended behind it.
        writer.quitHistory();
        writer.writeTrigger(can_id, seconds(30));
        writer.write(video_id, seconds(31), TestSample("v31"));
        writer.flush();
        auto stream = writer.getExtensionStream("vexo_version", 1, 0, 0);
        writeText(*stream, "1.0");
        stream.reset();
        writer.setFileDescription("a drive");
        writer.finish();
    }
    const ReadFile file = readFile(path);
    EXPECT_EQ(file.version_id, 0x500u);
    EXPECT_EQ(file.description, "a drive");
    EXPECT_EQ(file.names, (std::map<uint16_t, std::string>{{1, "video"}, {2, "can"}}));
    // The type change at 25 s is still in the history: the initial type stays.
    EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(video), serializer_id));
    EXPECT_EQ(file.additional_info.at(2), newerInfo(typeBytes(can), "can.serialization.vexo.cid"));
    ASSERT_GE(file.chunks.size(), 3u);
    // The newest sample before quitHistory is at 29 s plus 1 ns, so a history of 10 s reaches back
    // to just after 19 s.
    EXPECT_GE(file.chunks.front().time_stamp, 19 * 1000000000LL);
    // The trigger at 30 s and the sample at 31 s were the last chunks written. The extension after
    // them is not a chunk, so the trigger is the second from the end.
    const ReadChunk& trigger = file.chunks[file.chunks.size() - 2];
    EXPECT_EQ(trigger.flags, 16);
    EXPECT_EQ(trigger.stream_id, 2);
    EXPECT_EQ(trigger.time_stamp, 30 * 1000000000LL);
    EXPECT_EQ(file.chunks.back().data, bytesOf("v31"));
    // The type change must appear exactly once, as a chunk with flags 8 that carries the new type.
    size_t type_chunks = 0;
    for (const auto& chunk : file.chunks)
    {
        if (chunk.flags == 8)
        {
            ++type_chunks;
            EXPECT_EQ(chunk.data, typeBytes(video2));
        }
    }
    EXPECT_EQ(type_chunks, 1u);
    EXPECT_EQ(findExtension(file, "vexo_version")->data, bytesOf("1.0"));
}

} // namespace
