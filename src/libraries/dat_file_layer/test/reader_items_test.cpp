// The reader's items in both formats: kinds, order, time units, seeking and
// the stream type in force before a chunk.
#include "reader_test_support.h"

#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace reader_test;
using std::chrono::nanoseconds;

/// What an item is, in a form a table can hold.
struct SeenItem
{
    uint16_t stream_id;
    int64_t time_ns;
    /// "trigger", "type <meta type>" or "sample <data> <type seen>".
    std::string what;

    bool operator==(const SeenItem& other) const
    {
        return stream_id == other.stream_id && time_ns == other.time_ns && what == other.what;
    }
};

std::ostream& operator<<(std::ostream& stream, const SeenItem& item)
{
    return stream << "{" << item.stream_id << ", " << item.time_ns << ", " << item.what << "}";
}

SeenItem describe(const vexo_file::FileItem& item)
{
    std::string what;
    if (dynamic_cast<const vexo_file::Trigger*>(item.item.get()))
    {
        what = "trigger";
    }
    else if (auto type = dynamic_cast<const TestStreamType*>(item.item.get()))
    {
        what = "type " + type->meta_type;
    }
    else if (auto sample = dynamic_cast<const TestSample*>(item.item.get()))
    {
        what = "sample " + sample->data + " " + sample->type_seen;
    }
    else
    {
        what = "unknown";
    }
    return {item.stream_id, item.time_stamp.count(), what};
}

std::vector<SeenItem> readAll(vexo_file::Reader& reader)
{
    std::vector<SeenItem> seen;
    for (;;)
    {
        try
        {
            seen.push_back(describe(reader.getNextItem()));
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
            return seen;
        }
    }
}

std::string metaTypeOf(const std::shared_ptr<const vexo_file::StreamType>& type)
{
    auto property_type = dynamic_cast<const TestStreamType*>(type.get());
    return property_type ? property_type->meta_type : "none";
}

/// Streams "video" (1) and "can" (3) with initial types "v0" and "c0".
PlannedFile twoStreamFile(uint32_t version)
{
    PlannedFile plan;
    plan.version = version;
    plan.description = "drive " + std::to_string(version);
    const bool older = version < ifhd::v400::version_id;
    auto record = [older](const std::string& meta_type)
    {
        return older ? olderRecord(vexo2_sample_id, vexo2_type_id, typeBytes(meta_type))
                     : newerRecord(typeBytes(meta_type));
    };
    plan.streams = {{1, "video", record("v0")}, {3, "can", record("c0")}};
    return plan;
}

struct FormatCase
{
    uint32_t version;
    std::vector<PlannedChunk> chunks;
    std::vector<SeenItem> items;
    /// first, last of "video", then of "can"; then the file's duration.
    std::vector<int64_t> times;
};

// The older format's writer makes neither type nor trigger chunks; the
// reader reads them anyway, so the older files carry samples only.
const std::vector<FormatCase> format_cases = {
    {ifhd::v500::version_id,
     {{1, 1999, 0, sampleBytes("a")},
      {3, 2000, 0, sampleBytes("b")},
      {1, 3000, 8, typeBytes("v1")},
      {1, 3001, 0, sampleBytes("c")},
      {3, 4000, 16, ""},
      {1, 5000, 16, ""}},
     {{1, 1999, "sample a v0"},
      {3, 2000, "sample b c0"},
      {1, 3000, "type v1"},
      {1, 3001, "sample c v1"},
      {3, 4000, "trigger"},
      {1, 5000, "trigger"}},
     {1999, 5000, 2000, 4000, 3001}},
    {ifhd::v400::version_id,
     {{1, 1999, 0, sampleBytes("a")},
      {3, 2000, 0, sampleBytes("b")},
      {1, 3000, 8, typeBytes("v1")},
      {1, 3001, 0, sampleBytes("c")},
      {3, 4000, 16, ""},
      {1, 5000, 16, ""}},
     {{1, 1999000, "sample a v0"},
      {3, 2000000, "sample b c0"},
      {1, 3000000, "type v1"},
      {1, 3001000, "sample c v1"},
      {3, 4000000, "trigger"},
      {1, 5000000, "trigger"}},
     {1999000, 5000000, 2000000, 4000000, 3001000}},
    {ifhd::v201_v301::version_id_with_history_end_offset,
     {{3, 7, 0, sampleBytes("b")}, {1, 9, 0, sampleBytes("a")}, {1, 11, 0, sampleBytes("")}},
     {{3, 7000, "sample b c0"}, {1, 9000, "sample a v0"}, {1, 11000, "sample  v0"}},
     {9000, 11000, 7000, 7000, 4000}},
    {ifhd::v201_v301::version_id_with_history,
     {{3, 7, 0, sampleBytes("b")}, {1, 9, 0, sampleBytes("a")}},
     {{3, 7000, "sample b c0"}, {1, 9000, "sample a v0"}},
     {9000, 9000, 7000, 7000, 2000}},
    {ifhd::v201_v301::version_id,
     {{1, 0, 0, sampleBytes("x")}, {1, 1, 0, sampleBytes("yz")}},
     {{1, 0, "sample x v0"}, {1, 1000, "sample yz v0"}},
     {0, 1000, 0, 0, 1000}},
    {ifhd::v201_v301::version_id_beta,
     {{1, 4, 0, sampleBytes("x")}},
     {{1, 4000, "sample x v0"}},
     {4000, 4000, 0, 0, 0}},
};

TEST(DatFileReaderItems, EveryKindInFileOrderWithTheFileTimeUnit)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    for (const FormatCase& test_case : format_cases)
    {
        SCOPED_TRACE(std::to_string(test_case.version));
        PlannedFile plan = twoStreamFile(test_case.version);
        plan.chunks = test_case.chunks;
        const std::string path = folder.join("formats.dat");
        writeFile(path, plan);

        auto reader = openReader(path);
        EXPECT_EQ(reader.getFileVersion(), test_case.version);
        EXPECT_EQ(reader.getDescription(), plan.description);
        EXPECT_EQ(reader.getItemCount(), test_case.chunks.size());
        EXPECT_EQ(reader.getNextItemIndex(), 0);

        const auto& streams = reader.getStreams();
        ASSERT_EQ(streams.size(), 2u);
        EXPECT_EQ(streams[0].stream_id, 1u);
        EXPECT_EQ(streams[0].name, "video");
        EXPECT_EQ(metaTypeOf(streams[0].initial_type), "v0");
        EXPECT_EQ(streams[1].stream_id, 3u);
        EXPECT_EQ(streams[1].name, "can");
        EXPECT_EQ(metaTypeOf(streams[1].initial_type), "c0");
        uint64_t counts[2] = {};
        for (const PlannedChunk& chunk : test_case.chunks)
        {
            ++counts[chunk.stream_id == 1 ? 0 : 1];
        }
        EXPECT_EQ(streams[0].item_count, counts[0]);
        EXPECT_EQ(streams[1].item_count, counts[1]);
        EXPECT_EQ(streams[0].first_time.count(), test_case.times[0]);
        EXPECT_EQ(streams[0].last_time.count(), test_case.times[1]);
        EXPECT_EQ(streams[1].first_time.count(), test_case.times[2]);
        EXPECT_EQ(streams[1].last_time.count(), test_case.times[3]);
        EXPECT_EQ(reader.getDuration().count(), test_case.times[4]);
        EXPECT_EQ(reader.getLastTime() - reader.getFirstTime(), reader.getDuration());

        EXPECT_EQ(readAll(reader), test_case.items);
        EXPECT_EQ(reader.getNextItemIndex(), -1);
        EXPECT_THROW(reader.getNextItem(), ifhd::exceptions::EndOfFile);
    }
}

TEST(DatFileReaderItems, FileTimesOverStreamsWithChunksOnly)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    struct Case
    {
        const char* what;
        std::vector<PlannedStream> streams;
        std::vector<PlannedChunk> chunks;
        int64_t first;
        int64_t last;
    };
    const std::string record = newerRecord(typeBytes("t"));
    const std::vector<Case> cases = {
        {"no streams", {}, {}, 0, 0},
        {"a stream without chunks", {{2, "empty", record}}, {}, 0, 0},
        {"one stream of two with chunks",
         {{1, "full", record}, {2, "empty", record}},
         {{1, 50, 0, sampleBytes("a")}, {1, 70, 0, sampleBytes("b")}},
         50,
         70},
        {"the earliest and the latest of two streams",
         {{1, "early", record}, {2, "late", record}},
         {{1, 10, 0, sampleBytes("a")},
          {2, 20, 0, sampleBytes("b")},
          {1, 30, 0, sampleBytes("c")},
          {2, 90, 0, sampleBytes("d")}},
         10,
         90},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.what);
        PlannedFile plan;
        plan.streams = test_case.streams;
        plan.chunks = test_case.chunks;
        const std::string path = folder.join("times.dat");
        writeFile(path, plan);
        auto reader = openReader(path);
        EXPECT_EQ(reader.getStreams().size(), test_case.streams.size());
        EXPECT_EQ(reader.getFirstTime().count(), test_case.first);
        EXPECT_EQ(reader.getLastTime().count(), test_case.last);
        EXPECT_EQ(reader.getDuration().count(), test_case.last - test_case.first);
        for (const vexo_file::Stream& stream : reader.getStreams())
        {
            if (stream.item_count == 0)
            {
                EXPECT_EQ(stream.first_time.count(), 0);
                EXPECT_EQ(stream.last_time.count(), 0);
            }
        }
    }
}

TEST(DatFileReaderItems, ItemIndexForTimeStampConvertsToTheFileUnit)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    struct Case
    {
        uint32_t version;
        int64_t query_ns;
        int64_t index;
        int64_t item_time_ns;
    };
    // Chunks at file times 0, 1, 2, 1000 and 2000.
    const std::vector<Case> cases = {
        {ifhd::v400::version_id, 1999, 1, 1000},       {ifhd::v400::version_id, 999, 0, 0},
        {ifhd::v400::version_id, 1000000, 3, 1000000}, {ifhd::v201_v301::version_id, 2999, 2, 2000},
        {ifhd::v500::version_id, 1999, 4, 2000},       {ifhd::v500::version_id, 2, 2, 2},
        {ifhd::v500::version_id, 3, 3, 1000},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(std::to_string(test_case.version) + " " + std::to_string(test_case.query_ns));
        PlannedFile plan = twoStreamFile(test_case.version);
        for (int64_t time : {0, 1, 2, 1000, 2000})
        {
            plan.chunks.push_back({1, time, 0, sampleBytes(std::to_string(time))});
        }
        const std::string path = folder.join("seek_time.dat");
        writeFile(path, plan);
        auto reader = openReader(path);
        EXPECT_EQ(reader.getItemIndexForTimeStamp(nanoseconds(test_case.query_ns)),
                  test_case.index);
        EXPECT_EQ(reader.getNextItemIndex(), test_case.index);
        EXPECT_EQ(reader.getNextItem().time_stamp.count(), test_case.item_time_ns);
    }
}

/// Stream 1: samples at 10, 20, 30, 40 with type changes "v1" at 15 and
/// "v2" at 35; stream 3: one sample at 25, one trigger at 45.
PlannedFile typeChangeFile()
{
    PlannedFile plan = twoStreamFile(ifhd::v500::version_id);
    plan.chunks = {
        {1, 10, 0, sampleBytes("s0")}, // 0
        {1, 15, 8, typeBytes("v1")},   // 1
        {1, 20, 0, sampleBytes("s1")}, // 2
        {3, 25, 0, sampleBytes("c")},  // 3
        {1, 30, 0, sampleBytes("s2")}, // 4
        {1, 35, 8, typeBytes("v2")},   // 5
        {1, 40, 0, sampleBytes("s3")}, // 6
        {3, 45, 16, ""},               // 7
    };
    return plan;
}

TEST(DatFileReaderItems, SeekToAChunkNumber)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    const std::string path = folder.join("seek.dat");
    writeFile(path, typeChangeFile());
    auto reader = openReader(path);

    struct Case
    {
        uint64_t index;
        SeenItem next;
    };
    // The deserializer keeps the type it was handed last, here "v1" and
    // then "v2" from reading chunk 5.
    const std::vector<Case> cases = {
        {6, {1, 40, "sample s3 v0"}}, {5, {1, 35, "type v2"}},     {0, {1, 10, "sample s0 v2"}},
        {7, {3, 45, "trigger"}},      {3, {3, 25, "sample c c0"}},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.index);
        reader.seekTo(test_case.index);
        EXPECT_EQ(reader.getNextItemIndex(), static_cast<int64_t>(test_case.index));
        EXPECT_EQ(describe(reader.getNextItem()), test_case.next);
        EXPECT_EQ(reader.getNextItemIndex(), static_cast<int64_t>(test_case.index) + 1);
    }

    // At the current index nothing moves: the chunk read ahead stays next.
    reader.seekTo(1);
    reader.seekTo(1);
    EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{1, 15, "type v1"}));

    for (uint64_t bad : {uint64_t{8}, uint64_t{9}, ~uint64_t{0}})
    {
        SCOPED_TRACE(bad);
        try
        {
            reader.seekTo(bad);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ(error.what(), "index to large");
        }
    }
    EXPECT_EQ(reader.getNextItemIndex(), 2);
    EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{1, 20, "sample s1 v1"}));

    // Stream item index 2 of stream 1 is its third chunk, the sample at 20.
    EXPECT_EQ(reader.getItemIndexForStreamItemIndex(1, 2), 2);
    EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{1, 20, "sample s1 v1"}));
    EXPECT_EQ(reader.getItemIndexForStreamItemIndex(3, 1), 7);
    EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{3, 45, "trigger"}));
}

TEST(DatFileReaderItems, StreamTypeBeforeAChunkNumber)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    const std::string path = folder.join("type_before.dat");
    writeFile(path, typeChangeFile());

    struct Case
    {
        uint64_t index;
        uint16_t stream_id;
        const char* type;
    };
    const std::vector<Case> cases = {
        {0, 1, "v0"}, // before the first change: the initial type
        {1, 1, "v1"}, // a change at the index itself counts
        {2, 1, "v1"},   {4, 1, "v1"}, {5, 1, "v2"}, {7, 1, "v2"},
        {100, 1, "v2"}, {0, 3, "c0"}, {7, 3, "c0"}, // a stream without changes
    };
    for (bool update : {false, true})
    {
        for (const Case& test_case : cases)
        {
            SCOPED_TRACE(std::to_string(test_case.index) + " " +
                         std::to_string(test_case.stream_id) + (update ? " update" : ""));
            auto reader = openReader(path);
            reader.seekTo(6);
            EXPECT_EQ(metaTypeOf(
                          reader.getStreamTypeBefore(test_case.index, test_case.stream_id, update)),
                      test_case.type);
            // The reader has not moved; its deserializer has the type when
            // asked to.
            EXPECT_EQ(reader.getNextItemIndex(), 6);
            const std::string seen = test_case.stream_id == 1 && update ? test_case.type : "v0";
            EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{1, 40, "sample s3 " + seen}));
        }
    }

    auto reader = openReader(path);
    for (uint16_t unknown : {uint16_t{0}, uint16_t{2}, uint16_t{512}})
    {
        SCOPED_TRACE(unknown);
        try
        {
            reader.getStreamTypeBefore(5, unknown, true);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::out_of_range&)
        {
        }
    }
    EXPECT_EQ(reader.getNextItemIndex(), 0);
    EXPECT_EQ(describe(reader.getNextItem()), (SeenItem{1, 10, "sample s0 v0"}));
}

TEST(DatFileReaderItems, HistoryFilesInRecordingOrder)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    for (uint32_t version : {ifhd::v201_v301::version_id_with_history_end_offset,
                             ifhd::v400::version_id, ifhd::v500::version_id})
    {
        SCOPED_TRACE(version);
        // A ring of 10 time units quit after chunk 19; a type change at 15.
        PlannedFile plan = twoStreamFile(version);
        plan.history_time = 10;
        plan.quit_history_after = 20;
        for (int64_t time = 0; time < 30; ++time)
        {
            const bool change = time == 15;
            plan.chunks.push_back({1, time, change ? 8u : 0u,
                                   change ? typeBytes("v1") : sampleBytes(std::to_string(time))});
        }
        const std::string path = folder.join("history.dat");
        writeFile(path, plan);
        auto reader = openReader(path);
        const int64_t unit = version == ifhd::v500::version_id ? 1 : 1000;

        const std::vector<SeenItem> items = readAll(reader);
        ASSERT_EQ(items.size(), reader.getItemCount());
        ASSERT_EQ(reader.getStreams()[0].item_count, items.size());
        // Some of the history was dropped, the rest comes without gaps, the
        // samples after the change with its type.
        ASSERT_GE(items.size(), 20u);
        ASSERT_LT(items.size(), 30u);
        const int64_t first = 30 - static_cast<int64_t>(items.size());
        EXPECT_EQ(reader.getStreams()[0].first_time.count(), first * unit);
        EXPECT_EQ(reader.getStreams()[0].last_time.count(), 29 * unit);
        for (size_t index = 0; index < items.size(); ++index)
        {
            const int64_t time = first + static_cast<int64_t>(index);
            const std::string what = time == 15  ? "type v1"
                                     : time < 15 ? "sample " + std::to_string(time) + " v0"
                                                 : "sample " + std::to_string(time) + " v1";
            EXPECT_EQ(items[index], (SeenItem{1, time * unit, what}));
        }
        EXPECT_EQ(metaTypeOf(reader.getStreamTypeBefore(items.size() - 1, 1, false)), "v1");
        EXPECT_EQ(metaTypeOf(reader.getStreamTypeBefore(0, 1, false)), "v0");
    }
}

} // namespace
