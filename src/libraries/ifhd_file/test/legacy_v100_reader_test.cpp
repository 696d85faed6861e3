// 0x100 files through the 0x110 reader: one chunk per index entry reported
// with size + 8, seeks by chunk number, time and flag mask with every
// refusal, and the header extension as "storage_info".
#include "legacy_reader_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace legacy_test
{
namespace
{

using Header = IndexedFileV110::TagChunkHeader;

// Checks a 0x100 chunk header against the sample. The index position is a parameter because it
// depends on the call before: chunk 2 reports 2 when queried and 3 once it has been read. A null
// header leaves this helper through ASSERT_NE, but the calling test goes on.
void expectChunk(const LegacyFile& file, size_t number, const Header* header,
                 uint64_t indexPosition)
{
    SCOPED_TRACE("chunk " + std::to_string(number));
    const LegacyChunk& chunk = file.chunks[number];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->time_stamp, chunk.time_stamp);
    EXPECT_EQ(header->size, chunk.data.size() + 8);
    EXPECT_EQ(header->flags, chunk.flags);
    EXPECT_EQ(header->index_position, indexPosition);
}

// Compares as many bytes as the sample holds. For an empty chunk, such as chunk 2 of sampleV100(),
// the pointer is not looked at, so null and non-null both pass.
void expectData(const LegacyFile& file, size_t number, const void* data)
{
    const std::string& expected = file.chunks[number].data;
    if (!expected.empty())
    {
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(data), expected.size()), expected)
            << "chunk " << number;
    }
}

TEST(LegacyReaderV100, DeliversOneChunkPerIndexEntryWithSizePlusEight)
{
    const LegacyFile sample = sampleV100();
    // Both buffer modes must give the same results, and each pass builds its own file and reader
    // so that no position carries over.
    for (const uint32_t flags : {0u, IndexedFileReaderV110::flag_sector_aligned})
    {
        SCOPED_TRACE("flags " + std::to_string(flags));
        AttachedFile attached(ifhd_test::makeV100File(sample).bytes);
        ASSERT_EQ(attached.attach(flags), Failure());
        IndexedFileReaderV110& reader = attached.reader;
        EXPECT_EQ(reader.getVersionId(), 0x100u);
        EXPECT_EQ(reader.getChunkCount(), 5u);
        EXPECT_EQ(reader.getIndexCount(), 5u);
        // The sample sets no duration of its own; the reader reports the time stamp of the last
        // chunk.
        EXPECT_EQ(reader.getDuration(), 50u);
        for (size_t number = 0; number < sample.chunks.size(); ++number)
        {
            Header* header = nullptr;
            void* data = nullptr;
            // Before a read both positions describe the chunk that comes next: with number 1 the
            // chunk position is 1 and the time is 20.
            EXPECT_EQ(reader.getCurrentPos(1), static_cast<int64_t>(number));
            EXPECT_EQ(reader.getCurrentPos(2),
                      static_cast<int64_t>(sample.chunks[number].time_stamp));
            // The query must not move the reader, since the read below has to deliver the same
            // chunk again.
            reader.queryChunkInfo(header);
            expectChunk(sample, number, header, number);
            EXPECT_EQ(reader.getChunkIndexForIndexPos(), static_cast<int64_t>(number));
            reader.readNextChunk(header, data);
            // The index position after the read is the next chunk's number.
            expectChunk(sample, number, header, number + 1);
            expectData(sample, number, data);
            EXPECT_EQ(reader.getFilePos(), static_cast<int64_t>(number + 1));
        }
        Header* header = nullptr;
        void* data = nullptr;
        // The first read past chunk 4 fails and puts the reader in its end state. From then on
        // positions are -1, reading and skipping fail alike, and even index entry 0, which exists,
        // maps to -1.
        EXPECT_EQ(failureOf([&] { reader.readNextChunk(header, data); }), end_of_data);
        EXPECT_EQ(reader.getCurrentPos(1), -1);
        EXPECT_EQ(reader.getFilePos(), -1);
        EXPECT_EQ(failureOf([&] { reader.readChunk(data); }), end_of_data);
        EXPECT_EQ(failureOf([&] { reader.skipChunk(); }), end_of_data);
        EXPECT_EQ(reader.getChunkIndexForIndexPos(0), -1);

        // Leaves the end state and starts over at chunk 0. The skip passes chunk 0, so the read
        // that follows delivers chunk 1; the second skip passes chunk 3 in the same way.
        reader.reset();
        reader.skipChunk();
        reader.readChunk(data);
        expectData(sample, 1, data);
        reader.readNextChunk(header, data);
        expectChunk(sample, 2, header, 3);
        reader.skipChunk();
        reader.readNextChunk(header, data);
        expectChunk(sample, 4, header, 5);
        expectData(sample, 4, data);
    }
}

// A seek first finds an entry and then, if a mask is given, searches forwards from it for a
// matching chunk. By time, the entry is the first whose time stamp is not below the position: 25
// lies between 20 and 30 and gives chunk 2. With mask 1 the search goes on from there to chunk 3,
// whose flags are 1.
TEST(LegacyReaderV100, SeeksByChunkNumberTimeAndFlagMask)
{
    struct Case
    {
        int64_t position;
        int32_t type;
        uint32_t mask;
        // Serves both as the value returned by seek() and as the chunk the next read delivers.
        int64_t result;
    };
    // Types 0 and 7 take the position as a chunk number, just as type 1 does. One common bit is
    // enough for the mask: mask 5 stops at chunk 1 with flags 4. The search does not turn back, so
    // position 2 with mask 4 stays at 2 although chunk 1 would match.
    const Case cases[] = {
        {0, 1, 0, 0},
        {3, 1, 0, 3},
        {4, 1, 0, 4},
        {2, 0, 0, 2},
        {1, 7, 0, 1},
        {0, 2, 0, 0},
        {10, 2, 0, 0},
        {25, 2, 0, 2},
        {30, 2, 0, 2},
        {49, 2, 0, 4},
        // Exactly the duration: the last entry.
        {50, 2, 0, 4},
        // The first chunk from the entry found that has a bit of the mask.
        {0, 1, 1, 3},
        {0, 1, 4, 1},
        {1, 1, 4, 1},
        {25, 2, 1, 3},
        {0, 1, 5, 1},
        // No such chunk: the entry found.
        {2, 1, 4, 2},
        {4, 1, 1, 4},
        {0, 1, 8, 0},
    };
    const LegacyFile sample = sampleV100();
    AttachedFile attached(ifhd_test::makeV100File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    for (const Case& test : cases)
    {
        SCOPED_TRACE("position " + std::to_string(test.position) + " type " +
                     std::to_string(test.type) + " mask " + std::to_string(test.mask));
        EXPECT_EQ(reader.seek(test.position, test.type, test.mask), test.result);
        EXPECT_EQ(reader.getCurrentPos(1), test.result);
        Header* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data);
        const size_t chunk = static_cast<size_t>(test.result);
        expectChunk(sample, chunk, header, chunk + 1);
        expectData(sample, chunk, data);
    }
    EXPECT_EQ(reader.setCurrentPos(3, 1), 3);
    Header* header = nullptr;
    // The info call does not follow the position just set: it delivers chunk 1, not chunk 3, and
    // its index position is the chunk's own number.
    reader.readNextChunkInfo(header);
    expectChunk(sample, 1, header, 1);
}

// The files here attach without a failure, and the refusal comes from the seek alone. Class and
// text are both compared, as the same text can come with different classes.
TEST(LegacyReaderV100, RefusedSeeks)
{
    using namespace ifhd_test::v100_layout;
    struct Case
    {
        const char* name;
        LegacyFile file;
        // Gets the built file rather than its bytes, because the place of the index table is
        // needed to damage an entry.
        std::function<std::string(const ifhd_test::BuiltFile&)> damage;
        int64_t position;
        int32_t type;
        Failure failure;
    };
    const auto sound = [](const ifhd_test::BuiltFile& built) { return built.bytes; };
    // Setting has_duration without a value gives the file a duration of 0 while its chunks stay in
    // place.
    LegacyFile no_duration = sampleV100();
    no_duration.has_duration = true;
    // A 0x100 file without chunks can still be attached, unlike a 0x110 file, whose attach ends
    // with EndOfFile.
    LegacyFile no_chunks;
    no_chunks.has_duration = true;
    no_chunks.duration = 10;
    const Failure invalid_index{"out_of_range", "invalid index"};
    const Case cases[] = {
        {"chunk number beyond the last", sampleV100(), sound, 5, 1, invalid_index},
        {"negative chunk number", sampleV100(), sound, -1, 1, invalid_index},
        {"time after the duration",
         sampleV100(),
         sound,
         51,
         2,
         {"runtime_error", "file contains not enough chunks"}},
        {"negative time",
         sampleV100(),
         sound,
         -1,
         2,
         {"runtime_error", "file contains not enough chunks"}},
        {"duration 0", no_duration, sound, 0, 2, {"runtime_error", "invalid file duration"}},
        {"no chunks, the duration",
         no_chunks,
         sound,
         10,
         2,
         {"runtime_error", "file contains no chunks"}},
        {"no chunks, a chunk number", no_chunks, sound, 0, 1, invalid_index},
        {"entry beyond the data end",
         sampleV100(),
         [](const ifhd_test::BuiltFile& built)
         {
             // Alters the size field of entry 2, the one the seek goes to. Attaching does not
             // notice it; the seek does.
             return ifhd_test::inflated(
                 built.bytes, built.index_table_offset + 2 * index_entry_size + entry_size, 4,
                 4096);
         },
         2,
         1,
         {"out_of_range", "end of file"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AttachedFile attached(test.damage(ifhd_test::makeV100File(test.file)));
        ASSERT_EQ(attached.attach(), Failure());
        EXPECT_EQ(failureOf([&] { attached.reader.seek(test.position, test.type, 0); }),
                  test.failure);
    }
}

TEST(LegacyReaderV100, HeaderExtensionIsStorageInfo)
{
    const LegacyFile sample = sampleV100();
    const ifhd_test::BuiltFile built = ifhd_test::makeV100File(sample);
    AttachedFile attached(built.bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    // The count stays 0 although the extension can be found by name and fetched as index 0. The
    // file header, read further down, counts it as 1.
    EXPECT_EQ(reader.getExtensionCount(), 0u);
    for (const char* name : {"storage_info", "STORAGE_INFO"})
    {
        SCOPED_TRACE(name);
        IndexedFileV110::TagFileExtension* record = nullptr;
        void* data = nullptr;
        ASSERT_TRUE(reader.findExtension(name, &record, &data));
        // The record carries the lower-case name whichever spelling was asked for.
        EXPECT_EQ(ifhd::v110::getExtensionName(*record), "storage_info");
        EXPECT_EQ(record->first_identifier, 0u);
        EXPECT_EQ(record->second_identifier, 0u);
        EXPECT_EQ(record->data_position, built.header_extension_offset);
        EXPECT_EQ(record->data_size, sample.header_extension.size());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(data), record->data_size),
                  sample.header_extension);
    }
    EXPECT_FALSE(reader.findExtension("other", nullptr, nullptr));
    IndexedFileV110::TagFileExtension* record = nullptr;
    void* data = nullptr;
    reader.getExtension(0, &record, &data);
    EXPECT_EQ(ifhd::v110::getExtensionName(*record), "storage_info");
    EXPECT_EQ(std::string(static_cast<const char*>(data), record->data_size),
              sample.header_extension);
    const Failure invalid_index{"out_of_range", "invalid extension index"};
    EXPECT_EQ(failureOf([&] { reader.getExtension(1, &record, &data); }), invalid_index);

    IndexedFileV110::TagFileHeader* header = nullptr;
    reader.getHeader(header);
    EXPECT_EQ(header->extension_count, 1u);
    EXPECT_EQ(header->chunk_count, 5u);
    EXPECT_EQ(header->max_chunk_size, 0u);

    // With an empty header extension there is no "storage_info" at all: the lookup returns false,
    // index 0 is refused and the header counts 0.
    LegacyFile without = sampleV100();
    without.header_extension.clear();
    AttachedFile plain(ifhd_test::makeV100File(without).bytes);
    ASSERT_EQ(plain.attach(), Failure());
    EXPECT_FALSE(plain.reader.findExtension("storage_info", &record, &data));
    EXPECT_EQ(failureOf([&] { plain.reader.getExtension(0, &record, &data); }), invalid_index);
    plain.reader.getHeader(header);
    EXPECT_EQ(header->extension_count, 0u);
}

// The sample sets no date, so the expected values are those the byte builder writes by itself. The
// 0x110 test HeaderAndDate expects the same ones.
TEST(LegacyReaderV100, DateIsReadFromTheSameHeaderBytes)
{
    AttachedFile attached(ifhd_test::makeV100File(sampleV100()).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    ku_util::datetime::DateTime date;
    attached.reader.getDateTime(date);
    EXPECT_EQ(date.getYear(), 2009);
    EXPECT_EQ(date.getMonth(), 4);
    EXPECT_EQ(date.getHour(), 8);
    EXPECT_EQ(date.getMicrosecond(), 123456);
}

} // namespace
} // namespace legacy_test
