// The DAT file layer writer, played with the recording file's calls and
// read back with the container reader.
#include "writer_test_support.h"

#include <vexo_file/compatibility_postfix.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

using namespace writer_test;
using vexo_file::Writer;
using std::chrono::nanoseconds;
using std::chrono::seconds;


// Most tests hold the writer by pointer in an inner block, so it is finished and destroyed before
// the file is read back. By default there is no history, so chunks are appended at once and
// quitHistory is an error.
std::unique_ptr<Writer> makeWriter(const std::string& path, nanoseconds history = nanoseconds(0),
                                   Writer::TargetVEXOVersion target = Writer::vexo_4)
{
    return std::make_unique<Writer>(path, history, testSerializers(), target, 0, 0, 0,
                                    recording_flags);
}

// Turns the outcome of a call into a string, so one EXPECT_EQ checks both exception type and
// message. Handlers are tried in order: a match for Exception, which includes classes derived from
// it, gives the bare message, another std::exception gives a prefixed one, and a call that returns
// gives "no failure". Something thrown that is not a std::exception passes through and fails the
// test.
template <typename Exception>
std::string expectFailure(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Exception& error)
    {
        return error.what();
    }
    catch (const std::exception& error)
    {
        // The prefix keeps a wrong exception type from passing, even when its message happens to
        // be the expected one.
        return std::string("other exception: ") + error.what();
    }
    return "no failure";
}

// Writes the same two samples per target, with and without a history. Only the vexo_2 version id
// depends on the history (0x201 against 0x301); the time unit depends on the target alone.
TEST(WriterTest, VersionsTimeUnitsAndHistoryUnit)
{
    struct Case
    {
        Writer::TargetVEXOVersion target;
        bool history;
        uint32_t version_id;
        // What the file holds for 1999 ns: 1999 where nanoseconds are kept, and 1 where the unit
        // is microseconds, because 1999 / 1000 is cut and not rounded to 2.
        int64_t time_1999ns;
        int64_t time_2s;
    };
    const Case cases[] = {
        {Writer::vexo_2, false, 0x201, 1, 2000000},
        {Writer::vexo_2, true, 0x301, 1, 2000000},
        {Writer::vexo_3, false, 0x400, 1, 2000000},
        {Writer::vexo_3, true, 0x400, 1, 2000000},
        {Writer::vexo_4, false, 0x500, 1999, 2000000000},
        {Writer::vexo_4, true, 0x500, 1999, 2000000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " history " << c.history);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        {
            // The ten second history is longer than the two seconds written, so nothing is
            // dropped. quitHistory is not called here: finish alone has to bring the ring's chunks
            // into the file.
            auto writer = makeWriter(path, c.history ? seconds(10) : nanoseconds(0), c.target);
            auto serializer = std::make_shared<BytesSampleSerializer>();
            const uint64_t id = writer->createStream("s", TestStreamType("test/plain"), serializer);
            writer->write(id, nanoseconds(1999), TestSample("a"));
            writer->write(id, seconds(2), TestSample("b"));
            writer->finish();
        }
        const ReadFile file = readFile(path);
        EXPECT_EQ(file.version_id, c.version_id);
        ASSERT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.chunks[0].time_stamp, c.time_1999ns);
        EXPECT_EQ(file.chunks[1].time_stamp, c.time_2s);
    }
}

// Uses vexo_3 because its file unit is microseconds, so the nanosecond times given to the writer
// have to be divided.
TEST(WriterTest, TruncatesMicrosecondsTowardZeroAndRefusesNegativeTimes)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        auto writer = makeWriter(path, nanoseconds(0), Writer::vexo_3);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain"),
                                                 std::make_shared<BytesSampleSerializer>());
        // 999 ns is still tick 0 and 1000 ns is the first to give tick 1; 123456789 ns loses its
        // last three digits and gives 123456.
        writer->write(id, nanoseconds(999), TestSample("a"));
        writer->write(id, nanoseconds(1000), TestSample("b"));
        writer->write(id, nanoseconds(123456789), TestSample("c"));
        // -999 ns would truncate to 0 us.
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->write(id, nanoseconds(-999), TestSample("d")); }),
                  "invalid timestamp");
        // Triggers need the same check on the nanosecond value: -1 ns divided by 1000 is 0, so a
        // check made after the conversion would let it through.
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->writeTrigger(id, nanoseconds(-1)); }),
                  "invalid timestamp");
        writer->finish();
    }
    const ReadFile file = readFile(path);
    // Three chunks for five calls: the two refused ones left nothing in the file.
    ASSERT_EQ(file.chunks.size(), 3u);
    EXPECT_EQ(file.chunks[0].time_stamp, 0);
    EXPECT_EQ(file.chunks[1].time_stamp, 1);
    EXPECT_EQ(file.chunks[2].time_stamp, 123456);
}

// The history is handed over in the file's unit: a wrong unit keeps
// everything or next to nothing.
TEST(WriterTest, HistoryKeepsItsDurationInTheFilesUnit)
{
    const Writer::TargetVEXOVersion targets[] = {Writer::vexo_2, Writer::vexo_3, Writer::vexo_4};
    for (const auto target : targets)
    {
        SCOPED_TRACE(testing::Message() << "target " << target);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        {
            auto writer = makeWriter(path, seconds(10), target);
            const uint64_t id = writer->createStream("s", TestStreamType("test/plain"),
                                                     std::make_shared<BytesSampleSerializer>());
            // 41 samples spanning 40 s, four times the history, so the ring has to drop most of
            // them.
            for (int second = 0; second <= 40; ++second)
            {
                writer->write(id, seconds(second), TestSample(Bytes(100, uint8_t(second))));
            }
            writer->finish();
        }
        const ReadFile file = readFile(path);
        ASSERT_FALSE(file.chunks.empty());
        // Ticks per second in the file, by which the expected times below are scaled.
        const int64_t unit = target == Writer::vexo_4 ? 1000000000 : 1000000;
        const int64_t kept = file.chunks.back().time_stamp - file.chunks.front().time_stamp;
        EXPECT_EQ(file.chunks.back().time_stamp, 40 * unit);
        // The kept span may differ from ten seconds by one sample interval either way. A history
        // taken as 1000 times too long would keep all 40 s, and one 1000 times too short would
        // keep hardly anything; both fall outside 9 to 11.
        EXPECT_GE(kept, 9 * unit);
        EXPECT_LE(kept, 11 * unit);
    }
}

// Two streams with different types and serializer ids, so that a record or chunk assigned to the
// wrong stream shows up in the comparisons.
TEST(WriterTest, StreamIdsAndNewerLayoutRecords)
{
    const Writer::TargetVEXOVersion targets[] = {Writer::vexo_3, Writer::vexo_4};
    for (const auto target : targets)
    {
        SCOPED_TRACE(testing::Message() << "target " << target);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        const TestStreamType video("test/plain", "video");
        const TestStreamType other("test/unknown", "fallback");
        auto first = std::make_shared<BytesSampleSerializer>();
        auto second = std::make_shared<BytesSampleSerializer>("second.serialization.vexo.cid");
        {
            auto writer = makeWriter(path, nanoseconds(0), target);
            // Ids are given in order of creation and start at 1; the writes below rely on the
            // literal ids 1 and 2.
            EXPECT_EQ(writer->createStream("video", video, first), 1u);
            // 227 characters is the longest name accepted;
            // CreateStreamRefusesUpFrontAndAddsNothing checks that 228 is refused.
            EXPECT_EQ(writer->createStream(std::string(227, 'n'), other, second), 2u);
            writer->write(1, seconds(1), TestSample("v1"));
            writer->write(2, seconds(1), TestSample("o1"));
            writer->finish();
        }
        // Each serializer is told its own stream's type once, when the stream is created; writing
        // samples does not tell it again.
        EXPECT_EQ(first->told_types, std::vector<std::string>{typeText(video)});
        EXPECT_EQ(second->told_types, std::vector<std::string>{typeText(other)});
        const ReadFile file = readFile(path);
        EXPECT_EQ(file.names, (std::map<uint16_t, std::string>{{1, "video"}, {2, std::string(227, 'n')}}));
        EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(video), serializer_id));
        EXPECT_EQ(file.additional_info.at(2),
                  newerInfo(typeBytes(other), "second.serialization.vexo.cid"));
        // Both samples carry the same time, so they are told apart by their order of writing,
        // which the file keeps.
        ASSERT_EQ(file.chunks.size(), 2u);
        EXPECT_EQ(file.chunks[0].stream_id, 1);
        EXPECT_EQ(file.chunks[0].data, bytesOf("v1"));
        EXPECT_EQ(file.chunks[1].stream_id, 2);
    }
}

// The vexo_2 record stores a serializer id and a type id as separate blocks before the type's
// bytes. The cases cover an id that is shortened, one that is too long, and types that have no
// older id.
TEST(WriterTest, OlderLayoutRecords)
{
    const std::string vexo2_sample = "vexo.core.media_sample.vexo2_support.serialization.vexo.cid";
    const std::string long_id(600, 'x');
    struct Case
    {
        // The id the sample serializer reports; the record may hold a shortened form of it, given
        // in serializer_block.
        std::string serializer;
        std::string meta_type;
        // Expected id in the record: without the compatibility postfix and at most 512 bytes. The
        // 600 character id therefore loses its last 88 characters.
        std::string serializer_block;
        // Expected older id of the stream type, empty where the type has none.
        std::string type_block;
    };
    const Case cases[] = {
        {vexo2_sample, "vexo2/legacy", "vexo.core.media_sample", "vexo.core.media_type"},
        // Cut to 512 bytes without a zero byte; a type without older id.
        {long_id, "test/plain", std::string(512, 'x'), ""},
        {serializer_id, "test/other", serializer_id, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meta_type);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        const TestStreamType type(c.meta_type, "v");
        {
            auto writer = makeWriter(path, nanoseconds(0), Writer::vexo_2);
            writer->createStream("s", type, std::make_shared<BytesSampleSerializer>(c.serializer));
            writer->write(1, seconds(1), TestSample("x"));
            writer->finish();
        }
        const ReadFile file = readFile(path);
        EXPECT_EQ(file.additional_info.at(1), olderInfo(c.serializer_block, c.type_block, typeBytes(type)));
    }
}

// The text is cut where ".vexo2_support.serialization.vexo.cid" begins, and whatever follows goes
// too: "a" plus the postfix plus ".tail" becomes "a". An id that merely ends in
// ".serialization.vexo.cid" lacks the ".vexo2_support" part and stays whole, and an empty id stays
// empty.
TEST(WriterTest, StripCompatibilityPostfix)
{
    const std::pair<std::string, std::string> cases[] = {
        {"vexo.core.media_sample.vexo2_support.serialization.vexo.cid", "vexo.core.media_sample"},
        {"a.vexo2_support.serialization.vexo.cid.tail", "a"},
        {"sample_copy_serialization.serialization.vexo.cid", "sample_copy_serialization.serialization.vexo.cid"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(vexo_file::strip_compatibility_postfix(c.first), c.second);
    }
}

// Type changes and triggers, as chunks or as the initial type, per target.
TEST(WriterTest, TypeAndTriggerChunks)
{
    const TestStreamType first("test/plain", "first");
    const TestStreamType before("test/plain", "before");
    const TestStreamType after("test/plain", "after");
    for (const auto target : {Writer::vexo_3, Writer::vexo_4})
    {
        SCOPED_TRACE(testing::Message() << "target " << target);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        auto serializer = std::make_shared<BytesSampleSerializer>();
        {
            auto writer = makeWriter(path, nanoseconds(0), target);
            // The stream starts with the type "first", which must not appear in the file: it is
            // replaced before a sample is written.
            const uint64_t id = writer->createStream("s", first, serializer);
            writer->write(id, seconds(1), before);   // no chunk: new initial type
            writer->write(id, seconds(2), TestSample("sample"));
            writer->write(id, seconds(3), after);    // chunk, flags 8
            writer->writeTrigger(id, seconds(4));    // chunk, flags 16, no data
            writer->finish();
        }
        // The serializer is told every type, before the samples behind it.
        EXPECT_EQ(serializer->told_types,
                  (std::vector<std::string>{typeText(first), typeText(before), typeText(after)}));
        const ReadFile file = readFile(path);
        const int64_t unit = target == Writer::vexo_4 ? 1000000000 : 1000000;
        // Three chunks for the four writes, since the type written before the first sample went
        // into the stream's record instead.
        ASSERT_EQ(file.chunks.size(), 3u);
        EXPECT_EQ(file.chunks[0].flags, 0);
        EXPECT_EQ(file.chunks[0].data, bytesOf("sample"));
        EXPECT_EQ(file.chunks[1].flags, 8);
        EXPECT_EQ(file.chunks[1].time_stamp, 3 * unit);
        // A type chunk's data is the serialized type itself, the same bytes the record would hold.
        EXPECT_EQ(file.chunks[1].data, typeBytes(after));
        EXPECT_EQ(file.chunks[2].flags, 16);
        EXPECT_EQ(file.chunks[2].time_stamp, 4 * unit);
        EXPECT_TRUE(file.chunks[2].data.empty());
        // The record keeps "before", the type that applies to the sample at 2 s. Putting "after"
        // there would describe that sample with a type that began a second later.
        EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(before), serializer_id));
    }
}

// vexo_2 refuses a type even while the stream has no samples, where the newer targets would take
// it as the new initial type.
TEST(WriterTest, OlderTargetRefusesTypeChangesAndTriggers)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        auto writer = makeWriter(path, nanoseconds(0), Writer::vexo_2);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain"),
                                                 std::make_shared<BytesSampleSerializer>());
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->write(id, seconds(1), TestStreamType("test/plain", "x")); }),
                  "Invalid version for Write call (VEXO 2 does not support StreamType changes within the stream)");
        // A refused call leaves the writer usable: this sample between the two refusals is the one
        // chunk expected in the file.
        writer->write(id, seconds(2), TestSample("s"));
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->writeTrigger(id, seconds(3)); }),
                  "Invalid version for WriteTrigger call (VEXO 2 does not support Triggers)");
        writer->finish();
    }
    const ReadFile file = readFile(path);
    ASSERT_EQ(file.chunks.size(), 1u);
    EXPECT_EQ(file.chunks[0].flags, 0);
}

// Id 0 is the table's empty entry: refused like an id past the end, as
// are triggers of ids that name no stream.
TEST(WriterTest, RefusesIdsThatNameNoStream)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        auto writer = makeWriter(path);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain"),
                                                 std::make_shared<BytesSampleSerializer>());
        const TestStreamType type("test/plain", "t");
        const TestSample sample("x");
        // Each kind of write is tried with id 0 and with the first id past the last stream. The
        // last call uses an id with only bit 40 set, whose low 32 bits are zero, and has to fail
        // in the same way.
        const std::function<void()> calls[] = {
            [&] { writer->write(0, seconds(1), sample); },
            [&] { writer->write(id + 1, seconds(1), sample); },
            [&] { writer->write(0, seconds(1), type); },
            [&] { writer->write(id + 1, seconds(1), type); },
            [&] { writer->writeTrigger(0, seconds(1)); },
            [&] { writer->writeTrigger(id + 1, seconds(1)); },
            [&] { writer->write(uint64_t(1) << 40, seconds(1), sample); },
        };
        for (const auto& call : calls)
        {
            EXPECT_EQ(expectFailure<std::out_of_range>(call), "invalid stream id");
        }
        writer->finish();
    }
    const ReadFile file = readFile(path);
    EXPECT_TRUE(file.chunks.empty());
    // Only the created stream has a name in the file; the table's empty entry 0 does not show up
    // as a stream.
    EXPECT_EQ(file.names.size(), 1u);
}

// Five refused calls come first, then the table is filled to its limit. The ids handed out
// afterwards prove that the refusals used up no entry.
TEST(WriterTest, CreateStreamRefusesUpFrontAndAddsNothing)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        auto writer = makeWriter(path);
        const TestStreamType type("test/plain");
        auto serializer = std::make_shared<BytesSampleSerializer>();
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->createStream("", type, serializer); }),
                  "invalid argument");
        // One character more than the longest name that is accepted.
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->createStream(std::string(228, 'n'), type, serializer); }),
                  "invalid argument");
        // The explicit length keeps the zero byte inside the string. Without it the literal would
        // end at the zero and give the valid name "a".
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->createStream(std::string("a\0b", 3), type, serializer); }),
                  "invalid argument");
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->createStream("s", type, nullptr); }),
                  "invalid argument");
        // Registry failures: nothing added either.
        EXPECT_EQ(expectFailure<std::bad_cast>([&] { writer->createStream("plain", PlainStreamType(), serializer); }),
                  std::bad_cast().what());
        // The serializer is told a type only when the stream can be created, so none of the
        // refused calls may have reached it.
        EXPECT_TRUE(serializer->told_types.empty());
        // The first id is still 1 after the refusals, and 512 streams fit. ASSERT stops at the
        // first wrong id instead of reporting each one after it.
        for (uint64_t expected = 1; expected <= 512; ++expected)
        {
            ASSERT_EQ(writer->createStream("s" + std::to_string(expected), type, serializer), expected);
        }
        // The arguments are valid here and the table is full, hence the message about the id and
        // not the one about the argument.
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->createStream("s513", type, serializer); }),
                  "invalid stream id");
        // The highest id must work for writing too, not just be handed out.
        writer->write(512, seconds(1), TestSample("last"));
        writer->finish();
    }
    const ReadFile file = readFile(path);
    ASSERT_EQ(file.names.size(), 512u);
    EXPECT_EQ(file.names.at(1), "s1");
    EXPECT_EQ(file.names.at(512), "s512");
    ASSERT_EQ(file.chunks.size(), 1u);
    EXPECT_EQ(file.chunks[0].stream_id, 512);
}

// The registry knows "test/plain" only, so another type finds no serializer, both when a stream is
// created and when a type is written later.
TEST(WriterTest, RegistryWithoutFallbackRefusesTheType)
{
    TempDir dir;
    vexo_file::StreamTypeSerializers serializers;
    serializers.add(std::make_shared<TextTypeSerializer>("test/plain"));
    Writer writer(dir.file("a.dat"), nanoseconds(0), serializers, Writer::vexo_4, 0, 0, 0, recording_flags);
    auto serializer = std::make_shared<BytesSampleSerializer>();
    EXPECT_EQ(expectFailure<std::runtime_error>([&] { writer.createStream("s", TestStreamType("test/none"), serializer); }),
              "No serializer for stream type test/none");
    // Id 1 shows that the failed creation before it took no entry.
    EXPECT_EQ(writer.createStream("s", TestStreamType("test/plain"), serializer), 1u);
    // A failing type leaves the initial type as it was.
    EXPECT_EQ(expectFailure<std::runtime_error>([&] { writer.write(1, seconds(1), TestStreamType("test/none")); }),
              "No serializer for stream type test/none");
    writer.finish();
    // No sample had been written, so a successful type write would have replaced the initial type.
    // The record still holding "test/plain" shows that the failed one changed nothing.
    EXPECT_EQ(readFile(dir.file("a.dat")).additional_info.at(1),
              newerInfo(typeBytes(TestStreamType("test/plain")), serializer_id));
}

// One buffer serves every chunk: a short chunk after a long one keeps only
// its own bytes; a failed serializer leaves nothing behind.
TEST(WriterTest, ReusedChunkBufferGivesEachChunkItsOwnBytes)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    // Far longer than the chunks after it, so bytes left in the buffer would show up in them.
    const Bytes big(100000, 0xAB);
    auto serializer = std::make_shared<BytesSampleSerializer>();
    {
        auto writer = makeWriter(path);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain"), serializer);
        writer->write(id, seconds(1), TestSample(big));
        writer->write(id, seconds(2), TestSample("ab"));
        // A trigger has no data of its own, so it would expose leftovers of the "ab" chunk before
        // it.
        writer->writeTrigger(id, seconds(3));
        // The serializer is shared with the writer, so setting the flag here makes the next sample
        // write throw from inside the writer.
        serializer->fail = true;
        EXPECT_EQ(expectFailure<std::runtime_error>([&] { writer->write(id, seconds(4), TestSample("lost")); }),
                  "serializer failed");
        serializer->fail = false;
        // Written after samples, so this type becomes a chunk and passes through the same buffer,
        // right after the failed write.
        writer->write(id, seconds(5), TestStreamType("test/plain", "t"));
        writer->write(id, seconds(6), TestSample(""));
        writer->finish();
    }
    const ReadFile file = readFile(path);
    // Six writes, one of which failed.
    ASSERT_EQ(file.chunks.size(), 5u);
    EXPECT_EQ(file.chunks[0].data, big);
    EXPECT_EQ(file.chunks[1].data, bytesOf("ab"));
    EXPECT_TRUE(file.chunks[2].data.empty());
    EXPECT_EQ(file.chunks[3].data, typeBytes(TestStreamType("test/plain", "t")));
    // An empty sample still gives a chunk, just one without data.
    EXPECT_TRUE(file.chunks[4].data.empty());
    // The type written at 5 s came after samples, so the record keeps the type the stream was
    // created with.
    EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(TestStreamType("test/plain")), serializer_id));
}

// A failed first sample leaves the stream without samples: a type written
// next is still the initial type.
TEST(WriterTest, FailedSampleKeepsTheStreamWithoutSamples)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    auto serializer = std::make_shared<BytesSampleSerializer>();
    {
        auto writer = makeWriter(path);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain"), serializer);
        serializer->fail = true;
        EXPECT_EQ(expectFailure<std::runtime_error>([&] { writer->write(id, seconds(1), TestSample("x")); }),
                  "serializer failed");
        serializer->fail = false;
        // The serializer works again here, so only the negative time makes this write fail. A
        // refused time must not count as a first sample either.
        EXPECT_EQ(expectFailure<std::invalid_argument>([&] { writer->write(id, nanoseconds(-5), TestSample("x")); }),
                  "invalid timestamp");
        writer->write(id, seconds(2), TestStreamType("test/plain", "new"));
        writer->finish();
    }
    const ReadFile file = readFile(path);
    // Neither the failed samples nor the type left a chunk; the type shows up in the record only.
    EXPECT_TRUE(file.chunks.empty());
    EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(TestStreamType("test/plain", "new")), serializer_id));
}

// The ring drops type chunks oldest first; the record's initial type is the
// last one that fell out of the history.
TEST(WriterTest, DroppedTypeChunksBecomeTheInitialType)
{
    struct Case
    {
        const char* name;
        // Time of the newest sample. At 9 s the whole recording fits in the history. At 14 s the
        // type from 1 s is 13 s old and dropped, while the one from 3 s, 11 s old, is expected to
        // be still in the ring. At 30 s both are long gone.
        int last_second;
        // Second argument of the type expected in the record: the one in force at the oldest chunk
        // that was kept.
        std::string expected_initial;
    };
    // Types at 1 s ("a") and 3 s ("b"), samples every second; a history of
    // 10 s.
    const Case cases[] = {
        {"nothing dropped", 9, "first"},
        {"first type dropped", 14, "a"},
        {"both dropped", 30, "b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        {
            auto writer = makeWriter(path, seconds(10), Writer::vexo_4);
            const uint64_t id = writer->createStream("s", TestStreamType("test/plain", "first"),
                                                     std::make_shared<BytesSampleSerializer>());
            for (int second = 0; second <= c.last_second; ++second)
            {
                // The sample goes first in each second, so the stream has samples by the time a
                // type is written. The types therefore become chunks and do not replace the
                // initial type directly.
                writer->write(id, seconds(second), TestSample(Bytes(64, uint8_t(second))));
                if (second == 1 || second == 3)
                {
                    writer->write(id, seconds(second), TestStreamType("test/plain", second == 1 ? "a" : "b"));
                }
            }
            writer->finish();
        }
        const ReadFile file = readFile(path);
        EXPECT_EQ(file.additional_info.at(1),
                  newerInfo(typeBytes(TestStreamType("test/plain", c.expected_initial)), serializer_id));
        // The kept type chunks follow the initial type.
        size_t type_chunks = 0;
        for (const auto& chunk : file.chunks)
        {
            type_chunks += chunk.flags == 8 ? 1 : 0;
        }
        // A type is either still a chunk or has been dropped into the record, not both: "first"
        // leaves two type chunks, "a" leaves the one of "b", and "b" leaves none.
        EXPECT_EQ(type_chunks, c.expected_initial == "first" ? 2u : c.expected_initial == "a" ? 1u : 0u);
    }
}

// Sample and trigger chunks dropped touch no type; type chunks written after
// quitHistory are never dropped and never pending.
TEST(WriterTest, OnlyTypeChunksAndOnlyHistoryChunksArePending)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        auto writer = makeWriter(path, seconds(5), Writer::vexo_4);
        const uint64_t id = writer->createStream("s", TestStreamType("test/plain", "first"),
                                                 std::make_shared<BytesSampleSerializer>());
        // 21 s of samples and triggers against a five second history, so chunks of both kinds are
        // dropped, none of which may change the initial type.
        for (int second = 0; second <= 20; ++second)
        {
            writer->write(id, seconds(second), TestSample(Bytes(64, uint8_t(second))));
            writer->writeTrigger(id, seconds(second));
        }
        writer->quitHistory();
        // The stream has samples, so this type is appended as a chunk and the record has to stay
        // at "first".
        writer->write(id, seconds(21), TestStreamType("test/plain", "later"));
        writer->write(id, seconds(22), TestSample("after"));
        // A second call fails differently from a call on a writer that never had a history, which
        // QuitHistoryWithoutHistory checks.
        EXPECT_EQ(expectFailure<std::runtime_error>([&] { writer->quitHistory(); }), "already appending");
        writer->finish();
    }
    const ReadFile file = readFile(path);
    EXPECT_EQ(file.additional_info.at(1), newerInfo(typeBytes(TestStreamType("test/plain", "first")), serializer_id));
    ASSERT_GE(file.chunks.size(), 2u);
    // The two chunks written after quitHistory end the file in the order they were written.
    EXPECT_EQ(file.chunks[file.chunks.size() - 2].data, typeBytes(TestStreamType("test/plain", "later")));
    EXPECT_EQ(file.chunks.back().data, bytesOf("after"));
    // The sample at 0 s is gone, which proves that the ring did drop chunks; without that the
    // checks above would show nothing about dropping.
    EXPECT_GT(file.chunks.front().time_stamp, 0);
}

// The file's first chunk is the oldest one the ring kept, whatever the
// history's length says: small samples size the ring, large ones then
// leave it a shorter span.
TEST(WriterTest, FirstChunkTimeIsTheOldestKeptChunk)
{
    struct Case
    {
        const char* name;
        nanoseconds history;
        // Size of the four samples from 11 s to 14 s; the ten before them have 8 bytes each.
        size_t large_size;
    };
    const Case cases[] = {
        {"no history", nanoseconds(0), 640},
        {"nothing dropped", seconds(100), 64},
        {"small then large", seconds(5), 640},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        // Declared outside the block because the values are compared with the file after the
        // writer is gone.
        std::optional<nanoseconds> during;
        std::optional<nanoseconds> after;
        {
            auto writer = makeWriter(path, c.history, Writer::vexo_4);
            const uint64_t id = writer->createStream("s", TestStreamType("test/plain", "first"),
                                                     std::make_shared<BytesSampleSerializer>());
            // A stream alone does not give the file a first chunk time; it has no value until a
            // chunk is written.
            EXPECT_FALSE(writer->getFirstChunkTime().has_value());
            for (int second = 1; second <= 10; ++second)
            {
                writer->write(id, seconds(second), TestSample(Bytes(8, uint8_t(second))));
            }
            for (int second = 11; second <= 14; ++second)
            {
                writer->write(id, seconds(second),
                              TestSample(Bytes(c.large_size, uint8_t(second))));
            }
            // Taken before the ring is written out, so the writer has to answer from the chunks it
            // still holds.
            during = writer->getFirstChunkTime();
            // quitHistory throws on a writer without a history, so the first case skips it.
            if (c.history.count() > 0)
            {
                writer->quitHistory();
            }
            writer->write(id, seconds(15), TestSample("after"));
            // Nothing is dropped once the history has ended, so the appended sample must not move
            // the first time.
            after = writer->getFirstChunkTime();
            writer->finish();
        }
        const ReadFile file = readFile(path);
        ASSERT_FALSE(file.chunks.empty());
        // The target is vexo_4, whose file times are nanoseconds, so the value is used without
        // scaling.
        const nanoseconds first(file.chunks.front().time_stamp);
        // Compares an optional with a plain value: an empty optional is unequal, so a missing time
        // fails here as well.
        EXPECT_EQ(during, first);
        EXPECT_EQ(after, first);
        if (std::string(c.name) == "small then large")
        {
            // Less than the history's five seconds before its end.
            EXPECT_GT(first, seconds(9));
        }
    }
}

// The error is about the call, not the file: the writer can still be finished normally afterwards.
TEST(WriterTest, QuitHistoryWithoutHistory)
{
    TempDir dir;
    Writer writer(dir.file("a.dat"), nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
    EXPECT_EQ(expectFailure<std::logic_error>([&] { writer.quitHistory(); }), "not in history mode");
    writer.finish();
}

// The cast lets numbers without an enumerator reach the constructor, which has to refuse them
// itself.
TEST(WriterTest, RefusesUnknownTargets)
{
    TempDir dir;
    for (const uint32_t target : {0u, 1u, 5u})
    {
        EXPECT_EQ(expectFailure<std::invalid_argument>(
                      [&] { makeWriter(dir.file("a.dat"), nanoseconds(0), Writer::TargetVEXOVersion(target)); }),
                  "invalid argument");
    }
}

// The container batches a synchronous file's chunks: flush puts them in the
// file.
TEST(WriterTest, FlushWritesTheBatchedChunks)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    auto writer = makeWriter(path);
    const uint64_t id = writer->createStream("s", TestStreamType("test/plain"),
                                             std::make_shared<BytesSampleSerializer>());
    writer->write(id, seconds(1), TestSample(Bytes(100, 1)));
    writer->write(id, seconds(2), TestSample(Bytes(100, 2)));
    // The size before the flush already includes what creating the writer and the stream put in
    // the file, so only the growth is checked.
    const int64_t before = fileSize(path);
    writer->flush();
    // Two chunks of 32 + 100 bytes and 12 fill bytes each.
    EXPECT_EQ(fileSize(path), before + 2 * 144);
    writer->finish();
    // finish after flush must not write the batch again: there are still two chunks.
    EXPECT_EQ(readFile(path).chunks.size(), 2u);
}

} // namespace
