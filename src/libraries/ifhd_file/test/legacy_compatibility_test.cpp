// Legacy files (0x110, 0x100) read through the container reader, which
// hands them to the legacy reader and forwards its operations: chunks with
// stream id 0, the legacy seeks, header and stream queries, extensions as
// FileExtension records, and close before the shared file object goes.
#include "legacy_reader_fixture.h"
#include "reader_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace legacy_compatibility_test
{
namespace
{

using namespace legacy_test;
using ifhd::v201_v301::ChunkHeader;
using ifhd::v201_v301::ChunkNumber;
using ifhd::v201_v301::FileExtension;
using ifhd::v201_v301::FileHeader;
using ifhd::v201_v301::IndexedFileReader;
using ifhd::v201_v301::StreamIndex;
using ifhd::v201_v301::TimeStamp;

/// A chunk as the container reader delivered it.
struct Delivered
{
    // A copy of the header, not the pointer from the read, so an entry stays usable once the
    // reader has moved on or been closed.
    ChunkHeader header;
    std::string data;
};

/// Reads to the end; @p length gives a chunk's data length from its header.
std::vector<Delivered> readToEnd(IndexedFileReader& reader,
                                 const std::function<uint32_t(const ChunkHeader&)>& length)
{
    // EndOfFile is the one way out that counts as success. Any other exception passes through to
    // the calling test, so a refused chunk can't be mistaken for a short file.
    std::vector<Delivered> delivered;
    // The legacy samples hold 7 and 5 chunks, so 64 passes are ample. A reader that keeps
    // delivering reaches the failure below the loop instead of hanging the test run.
    for (int guard = 0; guard < 64; ++guard)
    {
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        try
        {
            reader.readNextChunk(header, data, 0, 0);
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
            return delivered;
        }
        // readNextChunk hands out no separate data length, so it has to be worked out from the
        // header, by a rule the caller passes in for the format at hand.
        const uint32_t size = length(*header);
        // With size 0 the data pointer is not touched, so a reader may hand out null for an empty
        // chunk.
        delivered.push_back(
            {*header, size == 0 ? std::string() : std::string(static_cast<char*>(data), size)});
    }
    ADD_FAILURE() << "reading does not end";
    return delivered;
}

uint32_t v110Length(const ChunkHeader& header)
{
    // The size counts a 32-byte header: 10 bytes of data are reported as 42, and 42 - 32 gives 10
    // back. The subtraction is unsigned, so a size below 32 would wrap to a huge length; callers
    // may pass only headers the reader has accepted.
    return header.size - 32;
}

/// A 0x100 chunk's size is its stored length + 32 too (the legacy reader's
/// own header says + 8).
uint32_t v100Length(const ChunkHeader& header)
{
    return header.size - 32;
}

/// The reader variants of the file layer and below.
std::vector<std::unique_ptr<IndexedFileReader>> everyVariant()
{
    // The readers are owned and destroyed through base class pointers, so the base needs a virtual
    // destructor for the two derived variants.
    std::vector<std::unique_ptr<IndexedFileReader>> readers;
    readers.emplace_back(new IndexedFileReader());
    readers.emplace_back(new ifhd::v400::IndexedFileReader());
    readers.emplace_back(new ifhd::v500::IndexedFileReader());
    return readers;
}

/// The variant the file layer reads with and the base one.
template <typename Reader>
class LegacyCompatibility : public testing::Test
{
};
using Variants = testing::Types<ifhd::v500::IndexedFileReader, IndexedFileReader>;
// Each TYPED_TEST below runs once for each type in Variants, with TypeParam as the reader class.
TYPED_TEST_SUITE(LegacyCompatibility, Variants);

TEST(LegacyCompatibilityVariants, EveryVariantReadsLegacyFilesInFileOrderWithStreamIdZero)
{
    // Created once for all variants: both legacy files are written a single time and then only
    // opened again by each reader.
    ifhd_test::ScratchFolder folder("ifhd_compat");
    const LegacyFile v110 = sampleV110();
    const LegacyFile v100 = sampleV100();
    const std::string v110_path = folder.write("v110.dat", ifhd_test::makeV110File(v110).bytes);
    const std::string v100_path = folder.write("v100.dat", ifhd_test::makeV100File(v100).bytes);
    // The chunk number of the index entry each 0x110 chunk refers to
    // (entries for chunks 0, 3 and 5).
    const uint32_t master_references[] = {0, 0, 0, 3, 3, 5, 5};
    for (const auto& reader : everyVariant())
    {
        // The reader goes through three opens with a close only after the last one, so open itself
        // has to let go of the file before it.
        reader->open(v110_path, -1, 0);
        EXPECT_EQ(reader->getVersionId(), 0x110u);
        const std::vector<Delivered> chunks = readToEnd(*reader, v110Length);
        // An ASSERT, because the loop below uses the same number to index the sample's chunks and
        // would run past them if too many were delivered.
        ASSERT_EQ(chunks.size(), v110.chunks.size());
        for (size_t number = 0; number < chunks.size(); ++number)
        {
            SCOPED_TRACE("0x110 chunk " + std::to_string(number));
            const ChunkHeader& header = chunks[number].header;
            EXPECT_EQ(chunks[number].data, v110.chunks[number].data);
            EXPECT_EQ(header.time_stamp, int64_t(v110.chunks[number].time_stamp));
            EXPECT_EQ(header.size, 32 + v110.chunks[number].data.size());
            // Stream id, stream index and offset to previous are expected to be 0 for every chunk,
            // not just for the first, so callers can't use them to step through a legacy file.
            EXPECT_EQ(header.stream_id, 0);
            EXPECT_EQ(header.flags, v110.chunks[number].flags);
            EXPECT_EQ(header.stream_index, 0u);
            EXPECT_EQ(header.offset_to_previous, 0u);
            // The reference is the chunk number of the last index entry at or before the chunk.
            // With entries for chunks 0, 3 and 5, chunk 4 refers to 3 and chunk 6 to 5.
            EXPECT_EQ(header.master_reference, master_references[number]);
        }

        reader->open(v100_path, -1, 0);
        EXPECT_EQ(reader->getVersionId(), 0x100u);
        const std::vector<Delivered> entries = readToEnd(*reader, v100Length);
        ASSERT_EQ(entries.size(), v100.chunks.size());
        for (size_t number = 0; number < entries.size(); ++number)
        {
            SCOPED_TRACE("0x100 chunk " + std::to_string(number));
            EXPECT_EQ(entries[number].data, v100.chunks[number].data);
            // The container reader reports stored length + 32 here, while the legacy reader used
            // directly reports + 8 for the same format. Code that handles both must not share one
            // length rule.
            EXPECT_EQ(entries[number].header.size, v100.chunks[number].data.size() + 32);
            EXPECT_EQ(entries[number].header.time_stamp, int64_t(v100.chunks[number].time_stamp));
            EXPECT_EQ(entries[number].header.flags, v100.chunks[number].flags);
            EXPECT_EQ(entries[number].header.stream_id, 0);
        }
        // Sector-aligned buffers read the same chunks.
        reader->open(v110_path, -1, IndexedFileReader::open_sector_aligned);
        EXPECT_EQ(readToEnd(*reader, v110Length).size(), v110.chunks.size());
        reader->close();
    }
}

TYPED_TEST(LegacyCompatibility, SeeksAndReadsForwardToTheLegacyReader)
{
    // Declared before the reader and so destroyed after it, since the reader may still hold a file
    // in this folder open when the test ends.
    ifhd_test::ScratchFolder folder("ifhd_compat");
    const LegacyFile v110 = sampleV110();
    TypeParam reader;
    reader.open(folder.write("v110.dat", ifhd_test::makeV110File(v110).bytes), -1, 0);

    struct Refusal
    {
        const char* name;
        uint16_t stream;
        uint32_t format;
        const char* text;
    };
    const Refusal refusals[] = {
        {"stream 1", 1, TimeStamp,
         "in compatibility mode, seeking is only supported on stream id 0"},
        {"stream index", 0, StreamIndex,
         "in compatibility mode, seeking by stream index is not supported"},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        // The message is compared along with the kind, because both refusals are a runtime_error
        // and only the text tells which check was met.
        EXPECT_EQ(failureOf([&] { reader.seek(refusal.stream, 300, refusal.format, 0); }),
                  (Failure{"runtime_error", refusal.text}));
    }
    ChunkHeader* header = nullptr;
    void* data = nullptr;
    // The same call with 0 as its last argument reads normally further down, so it is the 2 that
    // brings the refusal.
    EXPECT_EQ(failureOf([&] { reader.readNextChunk(header, data, 0, 2); }),
              (Failure{"runtime_error",
                       "compatibility reader does not support reading based on stream index"}));

    struct Seek
    {
        const char* name;
        int64_t position;
        uint32_t format;
        uint32_t flags;
        // The value seek must return. For the seeks that are not index-only it is also the chunk's
        // place in the sample, which the loop uses to look up the expected time and data.
        int64_t found;
    };
    // An index-only seek stops at the index entry instead of walking on to the chunk: chunk 2 lies
    // behind the entry for chunk 0 and before the one for chunk 3, so the answer is 0.
    const Seek seeks[] = {
        {"chunk number", 4, ChunkNumber, 0, 4},
        {"time", 450, TimeStamp, 0, 4},
        // Exactly the duration: the walk starts at the last index entry.
        {"time of the duration", 700, TimeStamp, 0, 6},
        {"index only", 2, ChunkNumber, IndexedFileReader::seek_index_only, 0},
    };
    for (const Seek& seek : seeks)
    {
        SCOPED_TRACE(seek.name);
        EXPECT_EQ(reader.seek(0, seek.position, seek.format, seek.flags), seek.found);
        if ((seek.flags & IndexedFileReader::seek_index_only) == 0)
        {
            // Asked before the read, which moves the position on. The read then has to deliver the
            // very chunk the seek named.
            EXPECT_EQ(reader.getCurrentPos(ChunkNumber), seek.found);
            reader.readNextChunk(header, data, 0, 0);
            EXPECT_EQ(header->time_stamp, int64_t(v110.chunks[size_t(seek.found)].time_stamp));
            EXPECT_EQ(std::string(static_cast<char*>(data), header->size - 32),
                      v110.chunks[size_t(seek.found)].data);
        }
    }
    // 9999 lies beyond the duration of 700. Unlike 700 itself, which still finds the last chunk,
    // it is refused.
    EXPECT_EQ(failureOf([&] { reader.seek(0, 9999, TimeStamp, 0); }).kind, "out_of_range");
    // A failed seek does not keep the old position: there is no current chunk afterwards, shown as
    // -1. The reset below puts the reader back at the first chunk.
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);

    // queryChunkInfo hands out the index position itself.
    reader.reset();
    reader.skipChunk();
    reader.skipChunk();
    reader.skipChunk();
    // Three skips from the start lead to chunk 3. The query shows its header without moving past
    // it, so the readChunk that follows gets the data of the same chunk.
    reader.queryChunkInfo(header);
    EXPECT_EQ(header->time_stamp, 400);
    // The entry for chunk 3 is second in the list 0, 3, 5, so its position is 1. readNextChunk
    // gives the chunk number 3 as the reference for this same chunk.
    EXPECT_EQ(header->master_reference, 1u);
    reader.readChunk(data, 0);
    // After the read the two positions differ: getFilePos already names chunk 4, the next to read,
    // while getCurrentPos still gives the time of chunk 3.
    EXPECT_EQ(reader.getFilePos(), 4);
    EXPECT_EQ(reader.getCurrentPos(TimeStamp), 400);

    // A 0x100 index-only seek is a mask of chunk flags: the first chunk
    // from the entry on that has bit 0.
    const LegacyFile v100 = sampleV100();
    reader.open(folder.write("v100.dat", ifhd_test::makeV100File(v100).bytes), -1, 0);
    reader.queryChunkInfo(header);
    EXPECT_EQ(header->size, v100.chunks[0].data.size() + 32);
    EXPECT_EQ(header->master_reference, 0u);
    // The result is a chunk number and not an index position. Starting at 0, the search passes
    // chunks 0 to 2 and stops at 3, and the next read delivers that chunk.
    EXPECT_EQ(reader.seek(0, 0, ChunkNumber, IndexedFileReader::seek_index_only), 3);
    reader.readNextChunk(header, data, 0, 0);
    EXPECT_EQ(header->flags, 1);
    EXPECT_EQ(std::string(static_cast<char*>(data), header->size - 32), v100.chunks[3].data);
    // No chunk from the entry on has bit 0: the entry found stays.
    EXPECT_EQ(reader.seek(0, 4, ChunkNumber, IndexedFileReader::seek_index_only), 4);
    reader.readNextChunk(header, data, 0, 0);
    EXPECT_EQ(std::string(static_cast<char*>(data), header->size - 32), v100.chunks[4].data);
}

TYPED_TEST(LegacyCompatibility, HeaderAndStreamQueries)
{
    ifhd_test::ScratchFolder folder("ifhd_compat");
    const LegacyFile v110 = sampleV110();
    const ifhd_test::BuiltFile built = ifhd_test::makeV110File(v110);
    const std::string path = folder.write("v110.dat", built.bytes);
    TypeParam reader;
    reader.open(path, -1, 0);

    EXPECT_EQ(reader.getChunkCount(), 7u);
    EXPECT_EQ(reader.getDuration(), 700u);
    EXPECT_EQ(reader.getTimeOffset(), 0u);
    EXPECT_EQ(reader.getFilePos(), 0);
    // A legacy file has stream 0 alone. The queries below treat another stream id in different
    // ways: the name lookup throws, the time queries answer and the flag search returns false.
    EXPECT_FALSE(reader.streamExists(1));
    EXPECT_EQ(failureOf([&] { reader.getStreamName(1); }),
              (Failure{"out_of_range", "no stream_id exists"}));
    // The time queries don't check the stream id: asked for stream 1, which doesn't exist, they
    // give the span of the whole file, 0 to 700.
    EXPECT_EQ(reader.getFirstTime(1), 0);
    EXPECT_EQ(reader.getLastTime(1), 700);
    EXPECT_EQ(reader.getStreamIndexCount(0), 7);
    // Counts index entries, here those for chunks 0, 3 and 5, whereas getStreamIndexCount above
    // counts all 7 chunks.
    EXPECT_EQ(reader.getStreamTableIndexCount(0), 3);
    const void* info = nullptr;
    uint64_t size = 0;
    EXPECT_EQ(failureOf([&] { reader.getAdditionalStreamInfo(1, info, size); }),
              (Failure{"runtime_error", "not supported for this file version"}));
    ChunkHeader found;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(reader.getLastChunkWithFlagBefore(5, 1, 1, found, bytes));

    FileHeader* header = nullptr;
    reader.getHeaderRef(header);
    EXPECT_EQ(header->version_id, 0x110u);
    EXPECT_EQ(header->byte_order, 1);
    EXPECT_EQ(header->chunk_count, 7u);
    EXPECT_EQ(header->extension_offset, built.extension_table_offset);
    EXPECT_EQ(reader.getDescription(), "a legacy recording");

    // The same bytes are read by the legacy reader directly, so the expected date comes from the
    // file itself and not from numbers written into this test.
    AttachedFile legacy(built.bytes);
    // A default Failure means that nothing was thrown. Without a successful attach there is no
    // date to compare, hence the ASSERT.
    ASSERT_EQ(legacy.attach(), Failure());
    ku_util::datetime::DateTime date;
    legacy.reader.getDateTime(date);
    const ku_util::datetime::DateTime read = reader.getDateTime();
    EXPECT_EQ(read.getYear(), date.getYear());
    EXPECT_EQ(read.getMonth(), date.getMonth());
    EXPECT_EQ(read.getDay(), date.getDay());
    EXPECT_EQ(read.getHour(), date.getHour());
    EXPECT_EQ(read.getMinute(), date.getMinute());
    EXPECT_EQ(read.getSecond(), date.getSecond());
}

TYPED_TEST(LegacyCompatibility, ExtensionsAreHandedOutAsFileExtensions)
{
    ifhd_test::ScratchFolder folder("ifhd_compat");
    const LegacyFile v110 = sampleV110();
    const ifhd_test::BuiltFile built = ifhd_test::makeV110File(v110);
    TypeParam reader;
    reader.open(folder.write("v110.dat", built.bytes), -1, 0);

    ASSERT_EQ(reader.getExtensionCount(), 3u);
    for (uint32_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(v110.extensions[index].name);
        FileExtension* record = nullptr;
        void* data = nullptr;
        reader.getExtension(index, &record, &data);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::string(record->name), v110.extensions[index].name);
        // The legacy record has two identifiers and FileExtension three. They move up by one
        // place: legacy first becomes second, legacy second becomes third, and the first is left
        // 0.
        EXPECT_EQ(record->first_identifier, 0u);
        EXPECT_EQ(record->second_identifier, v110.extensions[index].first_identifier);
        EXPECT_EQ(record->third_identifier, v110.extensions[index].second_identifier);
        EXPECT_EQ(record->stream_id, 0);
        EXPECT_EQ(record->data_position, built.extension_data_offsets[index]);
        EXPECT_EQ(record->data_size, v110.extensions[index].data.size());
        // Empty data is handed out as a null pointer, so a caller has to look at data_size before
        // using it.
        if (v110.extensions[index].data.empty())
        {
            EXPECT_EQ(data, nullptr);
        }
        else
        {
            EXPECT_EQ(std::string(static_cast<char*>(data), record->data_size),
                      v110.extensions[index].data);
        }
        // Converted once: a second lookup hands out the same record.
        FileExtension* again = nullptr;
        // Null for the data pointer is accepted when only the record is wanted.
        EXPECT_TRUE(reader.findExtension(v110.extensions[index].name.c_str(), &again, nullptr));
        // Addresses are compared, not contents. This works because the sample's extension names
        // differ, so the lookup by name can't end at another record.
        EXPECT_EQ(again, record);
    }
    // Case is ignored.
    FileExtension* record = nullptr;
    void* data = nullptr;
    EXPECT_TRUE(reader.findExtension("STORAGE_INFO", &record, &data));
    // 14 is the length of "legacy storage". The length is given because nothing here promises a
    // terminating zero behind the data.
    EXPECT_EQ(std::string(static_cast<char*>(data), 14), "legacy storage");
    EXPECT_FALSE(reader.findExtension("missing", &record, &data));
    EXPECT_EQ(failureOf([&] { reader.getExtension(3, &record, &data); }),
              (Failure{"out_of_range", "invalid extension index"}));

    // Two extensions of one name: each index hands out its own size beside
    // its own data.
    LegacyFile twice = v110;
    twice.extensions.resize(2);
    twice.extensions[0].data = "first of two";
    twice.extensions[1].name = twice.extensions[0].name;
    // The sizes are now 12 and 0 under one name. If index 1 were resolved through the name, it
    // would give the first record's 12 bytes instead of size 0 and null.
    twice.extensions[1].data.clear();
    reader.open(folder.write("twice.dat", ifhd_test::makeV110File(twice).bytes), -1, 0);
    reader.getExtension(0, &record, &data);
    EXPECT_EQ(std::string(static_cast<char*>(data), record->data_size), "first of two");
    reader.getExtension(1, &record, &data);
    EXPECT_EQ(record->data_size, 0u);
    EXPECT_EQ(data, nullptr);

    // 0x100: the header extension alone, as "storage_info".
    const LegacyFile v100 = sampleV100();
    const ifhd_test::BuiltFile built100 = ifhd_test::makeV100File(v100);
    reader.open(folder.write("v100.dat", built100.bytes), -1, 0);
    // The header extension is not counted, yet the lookup by name and index 0 both reach it. A
    // loop up to getExtensionCount would miss it.
    EXPECT_EQ(reader.getExtensionCount(), 0u);
    ASSERT_TRUE(reader.findExtension("storage_info", &record, &data));
    EXPECT_EQ(record->data_position, built100.header_extension_offset);
    EXPECT_EQ(std::string(static_cast<char*>(data), record->data_size), v100.header_extension);
    reader.getExtension(0, &record, &data);
    EXPECT_EQ(std::string(record->name), "storage_info");
    EXPECT_EQ(failureOf([&] { reader.getExtension(1, &record, &data); }),
              (Failure{"out_of_range", "invalid extension index"}));

    // Header and extensions only: listed, every read ends.
    reader.open(folder.write("v110.dat", built.bytes), -1,
                IndexedFileReader::open_header_and_extensions_only);
    EXPECT_EQ(reader.getExtensionCount(), 3u);
    EXPECT_TRUE(reader.findExtension("other", &record, &data));
    ChunkHeader* header = nullptr;
    // The file does hold 7 chunks, but opened this way the first read already reports the end of
    // data.
    EXPECT_EQ(failureOf([&] { reader.readNextChunk(header, data, 0, 0); }), end_of_data);
}

TYPED_TEST(LegacyCompatibility, RefusedLegacyFilesAndTheReaderAfterwards)
{
    ifhd_test::ScratchFolder folder("ifhd_compat");
    LegacyFile empty = sampleV110();
    empty.chunks.clear();
    // Only the four identifier bytes at the start differ from a sound file, so nothing else in it
    // can be the cause of the refusal.
    const std::string bad_id =
        ifhd_test::overwrittenText(ifhd_test::makeV110File(sampleV110()).bytes, 0, "IFHX");
    struct Case
    {
        const char* name;
        std::string bytes;
        Failure failure;
    };
    const Case cases[] = {
        {"0x110 without chunks", ifhd_test::makeV110File(empty).bytes, end_of_data},
        {"identifier other than IFHD", bad_id, {"runtime_error", "unsupported file"}},
    };
    // One reader for every case: each refusal and each close leaves it
    // ready for the next file, a current one included.
    TypeParam reader;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        const std::string path = folder.write("refused.dat", item.bytes);
        EXPECT_EQ(failureOf([&] { reader.open(path, -1, 0); }), item.failure);
        // Version id 0 means that no file is open. A refused open must leave the same state as a
        // close, so that nothing of the failed file remains visible.
        EXPECT_EQ(reader.getVersionId(), 0u);
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        // Any failure will do here. What matters is that a read without an open file throws
        // instead of delivering something.
        EXPECT_NE(failureOf([&] { reader.readNextChunk(header, data, 0, 0); }).kind, "");

        reader.open(folder.write("v110.dat", ifhd_test::makeV110File(sampleV110()).bytes), -1, 0);
        reader.readNextChunk(header, data, 0, 0);
        reader.close();
        EXPECT_EQ(reader.getVersionId(), 0u);

        // The names are used again on each pass. current.dat is still open when a pass ends, and
        // the close above releases it before it is written anew.
        const std::string current = folder.join("current.dat");
        ifhd_test::writeRecording(current, ifhd_test::threeStreamRecording(4));
        reader.open(current, -1, 0);
        EXPECT_EQ(readToEnd(reader, v110Length).size(), 4u);
        // The query was false for a legacy file. True here shows that the reader has left
        // compatibility mode and answers from the current file.
        EXPECT_TRUE(reader.streamExists(1));
    }
    // Destroyed while a legacy file is open.
    std::unique_ptr<IndexedFileReader> open_reader(new TypeParam());
    open_reader->open(folder.write("v100.dat", ifhd_test::makeV100File(sampleV100()).bytes), -1, 0);
    // No close comes first, so the destructor has to release the legacy reader and the file by
    // itself, and it is reached through a base class pointer.
    open_reader.reset();
}

} // namespace
} // namespace legacy_compatibility_test
