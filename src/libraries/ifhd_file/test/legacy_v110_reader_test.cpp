// The 0x110 reader on files of the byte builder: chunks in file order with
// their fill skipped, seeks by chunk number and time with every refusal,
// extensions, header and date, and the attach refusals.
#include "legacy_reader_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace legacy_test
{
namespace
{

using Header = IndexedFileV110::TagChunkHeader;

/// The number of the index entry at or before each chunk of sampleV110().
const uint64_t sample_index_position[] = {0, 0, 0, 1, 1, 2, 2};
/// The chunk number of each index entry of sampleV110().
const int64_t sample_indexed_chunk[] = {0, 3, 5};

// Checks a header against the sample. The size is 32 plus the data length without any fill, so
// chunk 0 with one byte reports 33. The index position comes from a table made for sampleV110(),
// which limits the helper to that sample's chunk numbers 0 to 6.
void expectHeader(const LegacyFile& file, size_t number, const Header* header)
{
    SCOPED_TRACE("chunk " + std::to_string(number));
    const LegacyChunk& chunk = file.chunks[number];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->time_stamp, chunk.time_stamp);
    EXPECT_EQ(header->size, 32 + chunk.data.size());
    EXPECT_EQ(header->flags, chunk.flags);
    EXPECT_EQ(header->index_position, sample_index_position[number]);
}

// Checks header and data together. If the header is null, expectHeader() returns early and the
// data is still compared here. Chunk 3 is empty, so its data pointer is not examined.
void expectChunk(const LegacyFile& file, size_t number, const Header* header, const void* data)
{
    expectHeader(file, number, header);
    const LegacyChunk& chunk = file.chunks[number];
    if (!chunk.data.empty())
    {
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(data), chunk.data.size()), chunk.data);
    }
}

TEST(LegacyReaderV110, DeliversEveryChunkInFileOrderThenEndOfFile)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        int32_t cache_size;
    };
    // The results must not depend on how the file is buffered. A cache of 40 bytes is smaller than
    // chunk 1 with 49 bytes and chunk 5 with 77, so these cannot be held in it whole.
    const Case cases[] = {
        {"default cache", 0, -1},
        {"no read cache", 0, 0},
        {"small read cache", 0, 40},
        {"sector-aligned buffers", IndexedFileReaderV110::flag_sector_aligned, -1},
    };
    const LegacyFile sample = sampleV110();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
        ASSERT_EQ(attached.attach(test.flags, test.cache_size), Failure());
        IndexedFileReaderV110& reader = attached.reader;
        EXPECT_EQ(reader.getVersionId(), 0x110u);
        EXPECT_EQ(reader.getChunkCount(), 7u);
        EXPECT_EQ(reader.getIndexCount(), 3u);
        EXPECT_EQ(reader.getDuration(), 700u);
        // Extension data is aligned in sector mode too. "other" is used because it has data; an
        // empty extension yields a null pointer, which would prove nothing.
        if (test.flags & IndexedFileReaderV110::flag_sector_aligned)
        {
            void* extension = nullptr;
            ASSERT_TRUE(reader.findExtension("other", nullptr, &extension));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(extension) % 512, 0u);
        }
        for (size_t number = 0; number < sample.chunks.size(); ++number)
        {
            // Taken before the read, so it names the chunk about to be delivered.
            EXPECT_EQ(reader.getCurrentPos(1), static_cast<int64_t>(number));
            Header* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data);
            expectChunk(sample, number, header, data);
            // The chunk header buffer always, the data buffer in sector mode.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(header) % 512, 0u);
            if (test.flags & IndexedFileReaderV110::flag_sector_aligned)
            {
                // A null pointer also passes, as 0 % 512 is 0; that matters for chunk 3, which has
                // no data.
                EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 512, 0u);
            }
            EXPECT_EQ(reader.getFilePos(), static_cast<int64_t>(number + 1));
            // After a read the two positions differ in meaning: the chunk number has moved on,
            // while the time is still that of the chunk just read. After chunk 0 they are 1 and
            // 100.
            EXPECT_EQ(reader.getCurrentPos(2),
                      static_cast<int64_t>(sample.chunks[number].time_stamp));
            // Without an argument the call answers for the current index entry. After chunk 4 that
            // is entry 1, which belongs to chunk 3.
            EXPECT_EQ(reader.getChunkIndexForIndexPos(),
                      sample_indexed_chunk[sample_index_position[number]]);
        }
        Header* header = nullptr;
        void* data = nullptr;
        // The read after chunk 6 fails and sets the end state, in which both positions are -1 and
        // further reads fail without handing out a data pointer.
        EXPECT_EQ(failureOf([&] { reader.readNextChunk(header, data); }), end_of_data);
        EXPECT_EQ(reader.getCurrentPos(1), -1);
        EXPECT_EQ(reader.getFilePos(), -1);
        EXPECT_EQ(failureOf([&] { reader.readChunk(data); }), end_of_data);
        EXPECT_EQ(data, nullptr);
        // Needed to read again after the end; the next chunk is then chunk 0.
        reader.reset();
        reader.readNextChunk(header, data);
        expectChunk(sample, 0, header, data);
    }
}

TEST(LegacyReaderV110, QueryKeepsTheChunkAndSkipsMoveOn)
{
    const LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    Header* header = nullptr;
    void* data = nullptr;
    // Two queries in a row must give chunk 0 both times, which shows that a query does not
    // advance. The two skips below then pass chunks 0 and 1.
    reader.queryChunkInfo(header);
    reader.queryChunkInfo(header);
    expectHeader(sample, 0, header);
    reader.skipChunk();
    reader.skipChunk();
    reader.readNextChunk(header, data);
    expectChunk(sample, 2, header, data);

    // The skip counter counts on its own: chunk 1, then chunk 2.
    reader.readNextChunkInfo(header);
    expectHeader(sample, 1, header);
    // Steps from chunk 1 to chunk 2 and takes the read position along: the plain read that follows
    // delivers chunk 2, and the one after it chunk 3.
    reader.skipChunkInfo();
    reader.readChunk(data);
    expectChunk(sample, 2, header, data);
    reader.readNextChunk(header, data);
    expectChunk(sample, 3, header, data);
}

// A seek starts at an index entry and walks through the chunks to its target, so chunks without an
// entry are reachable: chunk 4 is reached from entry 1, which is chunk 3. By time the walk stops
// at the first time stamp not below the position, so 400 gives chunk 3 and 401 gives chunk 4.
TEST(LegacyReaderV110, SeeksByChunkNumberAndTime)
{
    struct Case
    {
        int64_t position;
        int32_t type;
        // The chunk number seek() returns, not the number of an index entry.
        int64_t result;
        /// Chunk the next read delivers.
        size_t chunk;
    };
    const Case cases[] = {
        {0, 1, 0, 0},
        {1, 1, 1, 1},
        {2, 1, 2, 2},
        {3, 1, 3, 3},
        {4, 1, 4, 4},
        {5, 1, 5, 5},
        {6, 1, 6, 6},
        {0, 2, 0, 0},
        {100, 2, 0, 0},
        {250, 2, 2, 2},
        {400, 2, 3, 3},
        {401, 2, 4, 4},
        {650, 2, 6, 6},
        // Exactly the duration: the walk starts at the last index entry.
        {700, 2, 6, 6},
    };
    const LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    // Forwards through the table, then backwards.
    std::vector<Case> order(std::begin(cases), std::end(cases));
    // Kept in a vector of its own, because inserting a vector's own range into itself is not
    // allowed. Running the table both ways makes each target be reached from a position before it
    // and from one after it, or from the target itself.
    const std::vector<Case> backwards(order.rbegin(), order.rend());
    order.insert(order.end(), backwards.begin(), backwards.end());
    for (const Case& test : order)
    {
        SCOPED_TRACE("position " + std::to_string(test.position) + " type " +
                     std::to_string(test.type));
        EXPECT_EQ(reader.seek(test.position, test.type, 0), test.result);
        EXPECT_EQ(reader.getCurrentPos(1), test.result);
        // Right after a seek the time is already that of the target, before anything has been
        // read.
        EXPECT_EQ(reader.getCurrentPos(2),
                  static_cast<int64_t>(sample.chunks[test.chunk].time_stamp));
        Header* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data);
        expectChunk(sample, test.chunk, header, data);
        // After the last chunk this is 7, not -1: the end state begins with the read that fails,
        // not with the read of the last chunk.
        EXPECT_EQ(reader.getCurrentPos(1), static_cast<int64_t>(test.chunk + 1));
    }
    EXPECT_EQ(reader.setCurrentPos(4, 1), 4);
}

// With the index-only flag the seek stops at the entry at or before the position and does not walk
// on. The chunk read next can therefore lie before the position asked for: time 250 gives entry 0,
// whose chunk has time stamp 100.
TEST(LegacyReaderV110, IndexOnlySeeksTakeTheEntryAndReadTheChunkFromTheFile)
{
    struct Case
    {
        int64_t position;
        int32_t type;
        /// Index entry returned; its chunk comes next.
        int64_t entry;
    };
    // Position 7, the chunk count, is accepted here and gives the last entry, while a full seek to
    // it finds nothing. Type 9 ignores the position and takes entry 0.
    const Case cases[] = {{0, 1, 0},   {2, 1, 0},   {4, 1, 1},   {6, 1, 2}, {7, 1, 2},
                          {250, 2, 0}, {650, 2, 2}, {700, 2, 2}, {1, 9, 0}};
    const LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    for (const Case& test : cases)
    {
        SCOPED_TRACE("position " + std::to_string(test.position) + " type " +
                     std::to_string(test.type));
        // Turns the entry into its chunk, as seek() returns the entry number here but the position
        // calls below report chunk numbers: entry 2 stands for chunk 5.
        const size_t chunk = static_cast<size_t>(sample_indexed_chunk[test.entry]);
        EXPECT_EQ(
            reader.seek(test.position, test.type, IndexedFileReaderV110::seek_flag_index_only),
            test.entry);
        EXPECT_EQ(reader.getCurrentPos(1), static_cast<int64_t>(chunk));
        EXPECT_EQ(reader.getChunkIndexForIndexPos(), static_cast<int64_t>(chunk));
        Header* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data);
        expectChunk(sample, chunk, header, data);
    }
}

// A refused seek does not fall back to the earlier position. It leaves the reader in the end
// state, where both positions are -1 and reads fail, until a later seek succeeds.
TEST(LegacyReaderV110, RefusedSeeksLeaveTheEndOfFileStateUntilTheNextSeek)
{
    struct Case
    {
        const char* name;
        int64_t position;
        int32_t type;
        uint32_t flags;
        Failure failure;
    };
    const Failure invalid_position{"out_of_range", "invalid position"};
    const Failure not_found{"runtime_error", "position not found"};
    // The chunk count 7 passes the range check, and the walk from the last entry then finds no
    // such chunk; 8 fails the check itself. Type 0 is refused here, although the 0x100 reader
    // takes it as a chunk number.
    const Case cases[] = {
        {"negative chunk number", -1, 1, 0, invalid_position},
        {"negative chunk number, index only", -1, 1, 1, invalid_position},
        {"negative time", -1, 2, 0, invalid_position},
        {"chunk number beyond the index", 8, 1, 0, invalid_position},
        {"chunk number beyond the index, index only", 8, 1, 1, invalid_position},
        {"chunk count: last entry, not found", 7, 1, 0, not_found},
        {"time after the duration", 701, 2, 0, {"out_of_range", "file contains not enough chunks"}},
        {"type 0 never stops", 3, 0, 0, not_found},
        {"other types start at entry 0 and never stop", 1, 9, 0, not_found},
    };
    const LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Gives the reader a valid position first, so that the -1 below can only come from the
        // refused seek.
        reader.seek(2, 1, 0);
        EXPECT_EQ(failureOf([&] { reader.seek(test.position, test.type, test.flags); }),
                  test.failure);
        EXPECT_EQ(reader.getCurrentPos(1), -1);
        EXPECT_EQ(reader.getCurrentPos(2), -1);
        void* data = nullptr;
        EXPECT_EQ(failureOf([&] { reader.readChunk(data); }), end_of_data);
        // The same reader must be usable again without reset() or a new attach.
        EXPECT_EQ(reader.seek(5, 1, 0), 5);
        Header* header = nullptr;
        reader.readNextChunk(header, data);
        expectChunk(sample, 5, header, data);
    }
}

// Each file still attaches, so the damage shows up in the seek or, for an index-only seek, in the
// read after it.
TEST(LegacyReaderV110, SeeksRefuseFilesWithoutChunksOrDurationAndDamagedEntries)
{
    using namespace ifhd_test::v110_layout;
    struct Case
    {
        const char* name;
        std::function<std::string(const ifhd_test::BuiltFile&)> damage;
        // Needed for the chunk count of 0: with the index such a file is already refused by
        // attach(), and the seek would not be reached.
        uint32_t attach_flags;
        int64_t position;
        int32_t type;
        uint32_t seek_flags;
        Failure seek_failure;
        /// Of the read after an index-only seek.
        Failure read_failure;
    };
    // Byte offset of a field in an index entry. The start of the table depends on the file built,
    // so it is taken from there.
    const auto entry = [](const ifhd_test::BuiltFile& built, size_t number, size_t field)
    { return static_cast<size_t>(built.index_table_offset + number * index_entry_size + field); };
    // The damaged rows alter entry 1 and seek to chunk 4, whose walk starts at that entry. A file
    // position off the grid stops a full seek at once, since it has to read chunks; an index-only
    // seek succeeds and leaves the failure to the next read.
    const Case cases[] = {
        {"no chunks by number",
         [](const ifhd_test::BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, chunk_count, 8, 0); },
         IndexedFileReaderV110::flag_no_index,
         0,
         1,
         0,
         {"out_of_range", "file contains no chunks"},
         {}},
        {"no duration",
         [](const ifhd_test::BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, duration, 8, 0); },
         0,
         0,
         2,
         0,
         {"out_of_range", "file contains no chunks"},
         {}},
        {"entry beyond the data end",
         [&](const ifhd_test::BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, entry(built, 1, entry_size), 4, 0x10000); },
         0,
         4,
         1,
         0,
         {"runtime_error", "inconsistent file"},
         {}},
        {"entry off the 16-byte grid",
         [&](const ifhd_test::BuiltFile& built)
         { return ifhd_test::inflated(built.bytes, entry(built, 1, entry_file_position), 8, 8); },
         0,
         4,
         1,
         0,
         {"runtime_error", "invalid file position"},
         {}},
        {"entry off the 16-byte grid, index only",
         [&](const ifhd_test::BuiltFile& built)
         { return ifhd_test::inflated(built.bytes, entry(built, 1, entry_file_position), 8, 8); },
         0,
         4,
         1,
         1,
         {},
         {"runtime_error", "invalid file position"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AttachedFile attached(test.damage(ifhd_test::makeV110File(sampleV110())));
        ASSERT_EQ(attached.attach(test.attach_flags), Failure());
        EXPECT_EQ(
            failureOf([&] { attached.reader.seek(test.position, test.type, test.seek_flags); }),
            test.seek_failure);
        // An empty failure means that the seek went through, so the damage has to surface in this
        // read.
        if (test.seek_failure == Failure())
        {
            void* data = nullptr;
            EXPECT_EQ(failureOf([&] { attached.reader.readChunk(data); }), test.read_failure);
        }
        // Whichever step failed, the reader ends up without a position.
        EXPECT_EQ(attached.reader.getCurrentPos(1), -1);
    }
}

TEST(LegacyReaderV110, ChunkIndexOfAnIndexEntry)
{
    AttachedFile attached(ifhd_test::makeV110File(sampleV110()).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    // Pairs of index entry and chunk number. Entries outside 0 to 2 give -1 instead of an
    // exception.
    const std::pair<int64_t, int64_t> cases[] = {{-1, -1}, {0, 0}, {1, 3}, {2, 5}, {3, -1}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(attached.reader.getChunkIndexForIndexPos(test.first), test.second)
            << "entry " << test.first;
    }
}

// Attaching checks the identifier, including its case, then the version and the length. A file
// without chunks is refused as well, unless the index is left out. Failures are compared by class
// and text, because a short file and a chunk count of 0 both say "end of file" but differ in
// class.
TEST(LegacyReaderV110, AttachRefusesWhatIsNoLegacyFileAndFilesWithoutChunks)
{
    struct Case
    {
        const char* name;
        // Works on the plain bytes, as the fields changed here have fixed places in the header:
        // the identifier at 0 and the version at 4.
        std::function<std::string(std::string)> change;
        uint32_t flags;
        Failure failure;
    };
    const Failure unsupported{"runtime_error", "unsupported file"};
    const Case cases[] = {
        {"sound", [](std::string bytes) { return bytes; }, 0, {}},
        {"identifier other than IFHD",
         [](std::string bytes) { return ifhd_test::overwrittenText(bytes, 0, "IFHE"); }, 0,
         unsupported},
        {"identifier in lower case",
         [](std::string bytes) { return ifhd_test::overwrittenText(bytes, 0, "ifhd"); }, 0,
         unsupported},
        {"version 0x111",
         [](std::string bytes) { return ifhd_test::overwritten(bytes, 4, 4, 0x111); }, 0,
         unsupported},
        {"version 0x301",
         [](std::string bytes) { return ifhd_test::overwritten(bytes, 4, 4, 0x301); }, 0,
         unsupported},
        {"shorter than the header",
         [](std::string bytes) { return ifhd_test::truncatedAt(bytes, 2047); }, 0, end_of_file},
        {"chunk count 0",
         [](std::string bytes)
         { return ifhd_test::overwritten(bytes, ifhd_test::v110_layout::chunk_count, 8, 0); },
         0, end_of_data},
        {"chunk count 0 without the index",
         [](std::string bytes)
         { return ifhd_test::overwritten(bytes, ifhd_test::v110_layout::chunk_count, 8, 0); },
         IndexedFileReaderV110::flag_no_index,
         {}},
    };
    // Uses EXPECT_EQ for attaching, since nothing later in the loop depends on it and the other
    // rows should still run.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AttachedFile attached(test.change(ifhd_test::makeV110File(sampleV110()).bytes));
        EXPECT_EQ(attached.attach(test.flags), test.failure);
    }
    // A file built without chunks must fare the same as one whose count was overwritten with 0.
    LegacyFile empty = sampleV110();
    empty.chunks.clear();
    AttachedFile attached(ifhd_test::makeV110File(empty).bytes);
    EXPECT_EQ(attached.attach(), end_of_data);
}

// With flag_no_index the reader has no chunks to deliver even though the file holds seven: the
// first read ends and entry 0 maps to -1. The extensions are loaded all the same.
TEST(LegacyReaderV110, WithoutTheIndexExtensionsAreThereAndEveryReadEnds)
{
    AttachedFile attached(ifhd_test::makeV110File(sampleV110()).bytes);
    ASSERT_EQ(attached.attach(IndexedFileReaderV110::flag_no_index), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    EXPECT_EQ(reader.getExtensionCount(), 3u);
    EXPECT_TRUE(reader.findExtension("other", nullptr, nullptr));
    Header* header = nullptr;
    void* data = nullptr;
    EXPECT_EQ(failureOf([&] { reader.readNextChunk(header, data); }), end_of_data);
    EXPECT_EQ(reader.getCurrentPos(1), -1);
    EXPECT_EQ(reader.getChunkIndexForIndexPos(0), -1);
}

TEST(LegacyReaderV110, ExtensionsByNameIgnoringCaseAndByIndex)
{
    LegacyFile sample = sampleV110();
    // The longest name that fits the record leaves no room for a terminating zero, so the reader
    // must not depend on one.
    const std::string full_name = "a_name_that_fills_all_32_bytes_x";
    ASSERT_EQ(full_name.size(), 32u);
    sample.extensions.push_back({full_name, "full", 3, 4});
    const ifhd_test::BuiltFile built = ifhd_test::makeV110File(sample);
    AttachedFile attached(built.bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileReaderV110& reader = attached.reader;
    ASSERT_EQ(reader.getExtensionCount(), 4u);

    struct Case
    {
        const char* name;
        bool found;
        std::string data;
        uint32_t first_identifier;
    };
    // Names match over their full length, ignoring case. The spellings with 33 and 31 characters
    // guard against a comparison that stops after 32 bytes or at the end of the shorter name;
    // "storage" and the empty name must not match as prefixes either.
    const Case cases[] = {
        {"storage_info", true, "legacy storage", 7},
        {"STORAGE_INFO", true, "legacy storage", 7},
        {"Other", true, "xyz", 1},
        {"empty", true, "", 0},
        {"a_name_that_fills_all_32_bytes_x", true, "full", 3},
        {"A_NAME_THAT_FILLS_ALL_32_BYTES_X", true, "full", 3},
        {"a_name_that_fills_all_32_bytes_xy", false, "", 0},
        {"a_name_that_fills_all_32_bytes_", false, "", 0},
        {"storage", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        IndexedFileV110::TagFileExtension* record = nullptr;
        void* data = nullptr;
        ASSERT_EQ(reader.findExtension(test.name, &record, &data), test.found);
        if (!test.found)
        {
            continue;
        }
        EXPECT_EQ(record->first_identifier, test.first_identifier);
        EXPECT_EQ(record->data_size, test.data.size());
        // An extension without data is found, but its data pointer is null.
        if (test.data.empty())
        {
            EXPECT_EQ(data, nullptr);
        }
        else
        {
            EXPECT_EQ(std::string(static_cast<const char*>(data), test.data.size()), test.data);
        }
    }
    // A null name counts as not found and does not throw.
    EXPECT_FALSE(reader.findExtension(nullptr, nullptr, nullptr));

    // Indexes follow the order in the file, so the extension appended above is number 3. The empty
    // one keeps its place and has a data position too.
    const char* names[] = {"storage_info", "empty", "other", "a_name_that_fills_all_32_bytes_x"};
    for (uint32_t index = 0; index < 4; ++index)
    {
        IndexedFileV110::TagFileExtension* record = nullptr;
        void* data = nullptr;
        reader.getExtension(index, &record, &data);
        EXPECT_EQ(ifhd::v110::getExtensionName(*record), names[index]);
        EXPECT_EQ(record->data_position, built.extension_data_offsets[index]);
        EXPECT_EQ(record->second_identifier, sample.extensions[index].second_identifier);
    }
    IndexedFileV110::TagFileExtension* record = nullptr;
    // Index 4 equals the count and is the first one refused.
    EXPECT_EQ(failureOf([&] { reader.getExtension(4, &record, nullptr); }),
              (Failure{"out_of_range", "invalid extension index"}));
}

TEST(LegacyReaderV110, HeaderAndDate)
{
    LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    IndexedFileV110::TagFileHeader* header = nullptr;
    attached.reader.getHeader(header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->data_offset, 2048u);
    // The largest chunk is number 5 with 45 bytes, and its 32-byte header is counted: 77.
    EXPECT_EQ(header->max_chunk_size, 32u + 45u);
    EXPECT_EQ(header->extension_count, 3u);
    EXPECT_EQ(std::string(header->description), sample.description);

    ku_util::datetime::DateTime date;
    attached.reader.getDateTime(date);
    // Month and hour are stored one above.
    EXPECT_EQ(date.getYear(), 2009);
    EXPECT_EQ(date.getMonth(), 4);
    EXPECT_EQ(date.getDay(), 17);
    EXPECT_EQ(date.getHour(), 8);
    EXPECT_EQ(date.getMinute(), 30);
    EXPECT_EQ(date.getSecond(), 45);
    EXPECT_EQ(date.getMicrosecond(), 123456);

    // A reader that was never attached refuses to hand out a header, with a logic_error rather
    // than an end of file.
    IndexedFileReaderV110 closed;
    EXPECT_EQ(failureOf([&] { closed.getHeader(header); }),
              (Failure{"logic_error", "file is not opened"}));
}

TEST(LegacyReaderV110, CloseClosesTheSharedFileObjectAndAttachingAgainWorks)
{
    const LegacyFile sample = sampleV110();
    AttachedFile attached(ifhd_test::makeV110File(sample).bytes);
    ASSERT_EQ(attached.attach(), Failure());
    Header* header = nullptr;
    void* data = nullptr;
    // Moves on to chunk 1, so that getting chunk 0 after the second attach proves the restart.
    attached.reader.readNextChunk(header, data);
    // Again on the same open file object: it stays open and reading restarts.
    ASSERT_EQ(attached.attach(), Failure());
    EXPECT_TRUE(attached.file().isValid());
    attached.reader.readNextChunk(header, data);
    expectChunk(sample, 0, header, data);

    // The reader closes the file object it was given, although the fixture owns it. Afterwards the
    // version and the extension count are 0, and a read reports the end of the data.
    attached.reader.close();
    EXPECT_FALSE(attached.file().isValid());
    EXPECT_EQ(attached.reader.getVersionId(), 0u);
    EXPECT_EQ(attached.reader.getExtensionCount(), 0u);
    EXPECT_EQ(failureOf([&] { attached.reader.readChunk(data); }), end_of_data);

    // The file object has to be opened again before attaching, because close() has shut it. The
    // same reader then starts at chunk 0.
    attached.file().open(attached.path(), utils5ext::File::OM_Read);
    ASSERT_EQ(attached.attach(), Failure());
    attached.reader.readNextChunk(header, data);
    expectChunk(sample, 0, header, data);
}

} // namespace
} // namespace legacy_test
