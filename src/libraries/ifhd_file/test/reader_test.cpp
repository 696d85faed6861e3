// The container reader on files made by the writer: versions and byte order
// per reader variant, reading forwards, backwards and by stream, the
// header-only open, lookups and seeks of every kind with their refusals,
// and the calls the file layer makes.
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace reader_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using ifhd::exceptions::EndOfFile;

// Holds copies, so a chunk stays comparable after the reader has moved on to others.
struct Delivered
{
    ChunkHeader header;
    std::string data;
};

// Variant 0 reads versions below 0x400, variant 1 also 0x400, and variant 2, like any other
// number, also 0x500. The later readers are handed out as the base type, so one test body drives
// them all.
std::unique_ptr<IndexedFileReader> makeReader(int variant)
{
    switch (variant)
    {
    case 0:
        return std::make_unique<IndexedFileReader>();
    case 1:
        return std::make_unique<ifhd::v400::IndexedFileReader>();
    default:
        return std::make_unique<ifhd::v500::IndexedFileReader>();
    }
}

/// readNextChunk until EndOfFile.
std::vector<Delivered> readToEnd(IndexedFileReader& reader, uint16_t streamId = 0)
{
    // Starts wherever the reader stands, so after a seek it returns the rest of the file. Only
    // EndOfFile counts as the regular end; any other exception leaves the function and fails the
    // test.
    std::vector<Delivered> chunks;
    for (;;)
    {
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        try
        {
            reader.readNextChunk(header, data, 0, streamId);
        }
        catch (const EndOfFile&)
        {
            return chunks;
        }
        // The header's size includes the header itself, so it is taken off to get the data length;
        // a chunk without data gives an empty string.
        chunks.push_back({*header, std::string(static_cast<const char*>(data),
                                               header->size - chunk_header_size)});
    }
}

void expectSameChunk(const Delivered& delivered, const PlannedChunk& planned)
{
    EXPECT_EQ(copyOf(delivered.header.time_stamp), planned.time_stamp);
    EXPECT_EQ(delivered.header.stream_id, planned.stream_id);
    EXPECT_EQ(delivered.header.flags, planned.flags);
    // Fill bytes behind the data are not part of the size: 3 data bytes give 35, whatever room the
    // chunk takes in the file.
    EXPECT_EQ(delivered.header.size, chunk_header_size + planned.data.size());
    EXPECT_EQ(delivered.data, planned.data);
}

/// Plan positions of the chunks of @p streamId (0: all).
std::vector<size_t> chunksOf(const PlannedRecording& plan, uint16_t streamId)
{
    // The planned files have no history, so the returned positions are also chunk numbers as seek
    // returns them, and the place in the result is the chunk's stream index. For stream 2 of
    // threeStreamRecording(10) that is 1, 4 and 7.
    std::vector<size_t> positions;
    for (size_t index = 0; index < plan.chunks.size(); ++index)
    {
        if (streamId == 0 || plan.chunks[index].stream_id == streamId)
        {
            positions.push_back(index);
        }
    }
    return positions;
}

/// Runs @p call and returns the text of what it throws, "" when it does not.
template <typename Exception>
std::string failureOf(const std::function<void()>& call)
{
    // The wanted type, or one derived from it, yields the bare text. Another standard exception
    // gets a prefix, so a wrong type with the right text still fails the comparison and shows what
    // was thrown.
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
        return std::string("other exception: ") + error.what();
    }
    return "";
}

// Runs 36 combinations of six versions, two byte orders and three readers. A refused combination
// must fail at open; the others must deliver the planned chunks unchanged.
TEST(IndexedFileReader, VersionsAndByteOrderPerVariant)
{
    ScratchFolder folder;
    PlannedRecording plan = threeStreamRecording(40);
    const uint32_t versions[] = {0x200, 0x201, 0x300, 0x301, 0x400, 0x500};
    for (const uint32_t version : versions)
    {
        // The content stays the same from one version to the next, so a difference in the result
        // can only come from the version number.
        plan.version = version;
        const std::string path = folder.join("version.dat");
        writeRecording(path, plan);
        const std::string little = readBytes(path);
        const std::string files[] = {little, bigEndianTwin(little)};
        for (int order = 0; order < 2; ++order)
        {
            const std::string file = folder.write("order.dat", files[order]);
            // Byte 72 holds the byte order, 1 for little and 2 for big endian. Checking it first
            // makes sure that the second file is marked as a big-endian one before readers are
            // judged by it.
            ASSERT_EQ(static_cast<uint8_t>(files[order][72]), order + 1);
            for (int variant = 0; variant < 3; ++variant)
            {
                SCOPED_TRACE("version " + std::to_string(version) + " byte order " +
                             std::to_string(order + 1) + " variant " + std::to_string(variant));
                // A reader takes its own version and older ones: up to 0x301 for variant 0, up to
                // 0x400 for variant 1, up to 0x500 for variant 2.
                const bool accepted = version < 0x400 || (version == 0x400 && variant >= 1) ||
                                      (version == 0x500 && variant == 2);
                auto reader = makeReader(variant);
                if (!accepted)
                {
                    // The byte order plays no part in the refusal, as the same text is expected
                    // for both files.
                    EXPECT_EQ(failureOf<std::runtime_error>([&] { reader->open(file, -1, 0); }),
                              "unsupported file version");
                    continue;
                }
                reader->open(file, -1, 0);
                EXPECT_EQ(reader->getVersionId(), version);
                EXPECT_EQ(reader->getByteOrder(), order + 1);
                EXPECT_EQ(reader->getChunkCount(), plan.chunks.size());
                EXPECT_EQ(reader->getStreamName(1), "video");
                const std::vector<Delivered> chunks = readToEnd(*reader);
                ASSERT_EQ(chunks.size(), plan.chunks.size());
                for (size_t index = 0; index < chunks.size(); ++index)
                {
                    expectSameChunk(chunks[index], plan.chunks[index]);
                }
                // After the end the position is -1, yet a seek needs no reset before it. Stream 2
                // has chunk 19 at 1905000 and chunk 22 at 2205000, so 22 is the first at or after
                // 2000000.
                EXPECT_EQ(reader->getCurrentPos(ChunkNumber), -1);
                // Lookups are the same in both byte orders.
                EXPECT_EQ(reader->seek(2, 2000000, TimeStamp, 0), 22);
            }
        }
    }
}

// Patches a sound file in two header fields, the version at byte 4 and the byte order at byte 72,
// so the refusal can be put down to them alone.
TEST(IndexedFileReader, RefusesUnknownVersionsAndByteOrders)
{
    ScratchFolder folder;
    const std::string path = folder.join("source.dat");
    writeRecording(path, threeStreamRecording(5));
    const std::string bytes = readBytes(path);
    struct Case
    {
        const char* name;
        uint32_t version;
        uint8_t byte_order;
        const char* text;
    };
    // An unknown byte order and an unknown version have different texts. Version 0x302 sits
    // between the known 0x301 and 0x400, so a mere range check on versions would let it through.
    const Case cases[] = {
        {"byte order 3", 0x301, 3, "unsupported file"},
        {"byte order 0", 0x500, 0, "unsupported file"},
        {"version 0x302", 0x302, 1, "unsupported file version"},
        // A legacy version makes the bytes a legacy layout, whose tables
        // then lie beyond the file.
        {"version 0x100", 0x100, 1, "end of file"},
        {"version 0x110", 0x110, 1, "end of file"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string patched = bytes;
        writeAt<uint32_t>(patched, 4, item.version);
        patched[72] = static_cast<char>(item.byte_order);
        const std::string file = folder.write("patched.dat", patched);
        // A new reader for each case keeps a failed open from affecting the next one.
        ifhd::v500::IndexedFileReader reader;
        EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.open(file, -1, 0); }), item.text);
    }
    ifhd::v500::IndexedFileReader reader;
    // The file header takes 2048 bytes, so this file ends one byte before the header does.
    const std::string short_file = folder.write("short.dat", bytes.substr(0, 2047));
    EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.open(short_file, -1, 0); }),
              "end of file");
}

// Stream 3 owns the chunks 2 and 4, so the filter has to pass over others both before and between
// them. Each chunk has its own data length, 1 to 5, which gives away a wrong one.
TEST(IndexedFileReader, StreamFilterDeliversOnlyThatStream)
{
    ScratchFolder folder;
    PlannedRecording plan;
    const uint16_t streams[] = {1, 2, 3, 1, 3};
    for (size_t index = 0; index < 5; ++index)
    {
        plan.chunks.push_back(
            {streams[index], int64_t(index) * 10, 0, std::string(index + 1, 'x')});
    }
    const std::string path = folder.join("filter.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    const std::vector<Delivered> chunks = readToEnd(reader, 3);
    ASSERT_EQ(chunks.size(), 2u);
    expectSameChunk(chunks[0], plan.chunks[2]);
    expectSameChunk(chunks[1], plan.chunks[4]);
}

// Reads the same file twice, once into memory of the reader and once into a buffer of the caller.
TEST(IndexedFileReader, ReadsBackwardsFromTheLastChunk)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(25);
    const std::string path = folder.join("backwards.dat");
    writeRecording(path, plan);
    for (const bool caller_buffer : {false, true})
    {
        SCOPED_TRACE(caller_buffer ? "into the caller's buffer" : "into the reader's buffer");
        ifhd::v500::IndexedFileReader reader;
        reader.open(path, -1, 0);
        // The seek to the last of the 25 chunks sets the start; without it the reader would stand
        // at chunk 0.
        EXPECT_EQ(reader.seek(0, 24, ChunkNumber, 0), 24);
        // Large enough for the plan, whose longest chunk has 24 data bytes.
        std::vector<char> buffer(1024);
        std::vector<Delivered> chunks;
        const uint32_t flags = IndexedFileReader::read_backwards |
                               (caller_buffer ? IndexedFileReader::read_into_caller_buffer : 0);
        for (;;)
        {
            ChunkHeader* header = nullptr;
            // Gets the header of the current chunk before readChunk delivers its data and moves
            // on. The order matters, since afterwards the current chunk is the one before.
            reader.queryChunkInfo(header);
            void* data = buffer.data();
            bool end = false;
            try
            {
                // Backwards, EndOfFile arrives together with chunk 0 and not after it. The
                // exception is therefore only noted, and the chunk still added below; leaving the
                // loop at once would give 24 chunks instead of 25.
                reader.readChunk(data, flags);
            }
            catch (const EndOfFile&)
            {
                end = true;
            }
            // The reader leaves the pointer alone when it fills the caller's buffer and otherwise
            // redirects it to its own memory.
            ASSERT_EQ(data == buffer.data(), caller_buffer);
            chunks.push_back({*header, std::string(static_cast<const char*>(data),
                                                   header->size - chunk_header_size)});
            if (end)
            {
                break;
            }
        }
        ASSERT_EQ(chunks.size(), 25u);
        // Delivery number 0 is chunk 24 and delivery number 24 is chunk 0.
        for (size_t index = 0; index < 25; ++index)
        {
            expectSameChunk(chunks[index], plan.chunks[24 - index]);
        }
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
    }
}

// The first chunk's 45 data bytes need fill bytes behind them. If skipChunk ignored those, the
// next header would be read from the wrong place.
TEST(IndexedFileReader, FillBytesAreSkippedAndSkipChunkMovesOn)
{
    ScratchFolder folder;
    PlannedRecording plan;
    plan.chunks = {{1, 0, 0, std::string(45, 'a')}, {2, 10, 0, "bc"}, {1, 20, 0, ""}};
    const std::string path = folder.join("fill.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    reader.skipChunk();
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), 1);
    const std::vector<Delivered> chunks = readToEnd(reader);
    ASSERT_EQ(chunks.size(), 2u);
    expectSameChunk(chunks[0], plan.chunks[1]);
    expectSameChunk(chunks[1], plan.chunks[2]);
    // Stream indexes count within a stream and include skipped chunks: chunk 1 is the first of
    // stream 2, so 0, and chunk 2 is the second of stream 1, so 1, although its first was never
    // read.
    EXPECT_EQ(chunks[0].header.stream_index, 0u);
    EXPECT_EQ(chunks[1].header.stream_index, 1u);
}

// This way of opening gives access to the extension table and nothing else: streams are unknown
// although their tables are in the file, and reading behaves as at the end of the file.
TEST(IndexedFileReader, HeaderAndExtensionsOnly)
{
    ScratchFolder folder;
    const std::string path = folder.join("extensions.dat");
    writeRecording(path, threeStreamRecording(10));
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, IndexedFileReader::open_header_and_extensions_only);
    EXPECT_GT(reader.getExtensionCount(), 0u);
    FileExtension* record = nullptr;
    void* data = nullptr;
    // The name is found regardless of case; the record keeps the spelling of the file.
    EXPECT_TRUE(reader.findExtension("INDEX1", &record, &data));
    EXPECT_STREQ(record->name, "index1");
    EXPECT_FALSE(reader.streamExists(1));
    ChunkHeader* header = nullptr;
    EXPECT_THROW(reader.readNextChunk(header, data, 0, 0), EndOfFile);
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
}

TEST(IndexedFileReader, MissingMasterIndex)
{
    ScratchFolder folder;
    const std::string path = folder.join("source.dat");
    writeRecording(path, threeStreamRecording(10));
    std::string bytes = readBytes(path);
    // Offset 5 in the record is the last character of the name, so "index0" turns into "indexX"
    // while sizes and positions stay valid.
    bytes[extensionRecordPosition(bytes, "index0") + 5] = 'X';
    const std::string file = folder.write("no_index0.dat", bytes);
    ifhd::v500::IndexedFileReader reader;
    EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.open(file, -1, 0); }),
              "Unable to find index0 extension (master index table). File seems to be corrupted.");
    // The same reader opens the same file after its failure. Without the index being loaded, the
    // missing table does not matter.
    EXPECT_NO_THROW(reader.open(file, -1, IndexedFileReader::open_header_and_extensions_only));
}

// The file has one chunk of stream 1 and an empty master index, but no "index1" table. A stream
// counts as existing by its table, not by its chunks.
TEST(IndexedFileReader, FileWithoutStreamTables)
{
    ScratchFolder folder;
    HandBuiltFile built;
    built.putChunk(2048, 1, 100, 0, "abc");
    built.header.chunk_count = 1;
    // Header of 32 bytes plus the 3 bytes of "abc", without fill bytes.
    built.header.max_chunk_size = 35;
    built.header.time_offset = 100;
    const std::string file = folder.write("no_streams.dat", built.bytes());
    ifhd::v500::IndexedFileReader reader;
    reader.open(file, -1, 0);
    for (uint16_t id = 1; id <= 3; ++id)
    {
        EXPECT_FALSE(reader.streamExists(id));
        // A stream without a table gives -1, to be told apart from 0, which the master index below
        // gives because its table is there but empty.
        EXPECT_EQ(reader.getStreamIndexCount(id), -1);
        EXPECT_EQ(reader.getStreamTableIndexCount(id), -1);
        EXPECT_EQ(failureOf<std::out_of_range>([&] { reader.getStreamName(id); }),
                  "invalid stream id");
    }
    EXPECT_EQ(reader.getStreamTableIndexCount(0), 0);
    // Reading in file order needs no index entry, so the chunk is still delivered.
    ASSERT_EQ(readToEnd(reader).size(), 1u);
}

// With no chunk to take a time from, first and last time are 0 instead of an error, whereas
// reading and looking up are refused.
TEST(IndexedFileReader, EmptyFile)
{
    ScratchFolder folder;
    const std::string path = folder.join("empty.dat");
    writeRecording(path, PlannedRecording());
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    EXPECT_EQ(reader.getFirstTime(0), 0);
    EXPECT_EQ(reader.getLastTime(0), 0);
    void* data = nullptr;
    EXPECT_THROW(reader.readChunk(data, 0), EndOfFile);
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
    EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.lookupChunkRef(0, 0, ChunkNumber); }),
              "file contains no chunks");
    // Puts the position back to 0 although there is no chunk 0; the position alone does not tell
    // that a chunk can be read.
    reader.reset();
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), 0);
}

// Each case names the exception type as well as the text, since callers can tell refusals apart by
// either.
TEST(IndexedFileReader, LookupAndSeekRefusalsCarryTheirTexts)
{
    ScratchFolder folder;
    PlannedRecording plan = threeStreamRecording(30);
    // A name alone creates a table for stream 4. This separates "stream has no chunks" from the
    // refusal for stream 7, which has no table at all.
    plan.names[4] = "empty";
    const std::string path = folder.join("lookups.dat");
    writeRecording(path, plan);
    // With a single chunk, first and last time are equal, which makes the duration 0 that a lookup
    // by time refuses.
    PlannedRecording single;
    single.chunks = {{1, 7, 0, "x"}};
    const std::string single_path = folder.join("single.dat");
    writeRecording(single_path, single);

    // Stands for the exception type in the table of cases; the switch below turns it into a
    // template argument, which has to be known at compile time.
    enum Kind
    {
        OutOfRange,
        InvalidArgument,
        Runtime,
        End
    };
    struct Case
    {
        const char* name;
        // Picks the file with one chunk instead of the one with 30.
        bool single;
        uint16_t stream_id;
        int64_t position;
        uint32_t format;
        uint32_t flags;
        Kind kind;
        const char* text;
    };
    // First and last time are 5000 and 2905000, so first - 1 and last + 1 miss the recording by
    // one unit on either side.
    const int64_t first = plan.chunks.front().time_stamp;
    const int64_t last = plan.chunks.back().time_stamp;
    // The file has 30 chunks, 10 per stream, so stream index 10 is the first invalid one. For
    // chunk numbers the limit has two steps: 30, equal to the count, is searched for and not
    // found, while 31 is refused as the end of the file.
    const Case cases[] = {
        {"time before the offset", false, 0, first - 1, TimeStamp, 0, OutOfRange,
         "invalid position before time offset"},
        {"negative chunk number", false, 0, -1, ChunkNumber, 0, InvalidArgument,
         "invalid position argument"},
        {"negative stream index", false, 1, -1, StreamIndex, 0, InvalidArgument,
         "invalid position argument"},
        {"stream without table", false, 7, 0, ChunkNumber, 0, Runtime, "invalid index position"},
        {"stream id above 512", false, 513, first, TimeStamp, 0, Runtime, "invalid index position"},
        {"duration 0", true, 0, 7, TimeStamp, 0, Runtime, "invalid duration"},
        {"stream index on stream 0", false, 0, 0, StreamIndex, 0, InvalidArgument,
         "stream based chunk lookup only valid for stream ids > 0"},
        {"stream without chunks", false, 4, 0, StreamIndex, 0, Runtime, "stream has no chunks"},
        {"stream index at the count", false, 1, 10, StreamIndex, 0, OutOfRange,
         "stream has not enough chunks"},
        {"time after the end", false, 0, last + 1, TimeStamp, 0, End, "end of file"},
        {"chunk number beyond the count", false, 0, 31, ChunkNumber, 0, End, "end of file"},
        {"chunk number at the count", false, 0, 30, ChunkNumber, 0, Runtime, "position not found"},
        {"format 0", false, 0, 0, 0, 0, InvalidArgument, "invalid position"},
        {"format 4", false, 0, 1, 4, 0, InvalidArgument, "invalid position"},
        {"format 4 index only", false, 0, 1, 4, IndexedFileReader::seek_index_only, InvalidArgument,
         "invalid position"},
        {"index only beyond the master table", false, 0, 1000, ChunkNumber,
         IndexedFileReader::seek_index_only, InvalidArgument, "invalid position"},
        {"index only negative", false, 0, -1, ChunkNumber, IndexedFileReader::seek_index_only,
         InvalidArgument, "invalid position"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        // Starting with a fresh reader shows that the position of -1 below comes from this seek
        // and not from an earlier case.
        ifhd::v500::IndexedFileReader reader;
        reader.open(item.single ? single_path : path, -1, 0);
        // Wrapped so that the one seek can be handed to failureOf with whichever type the case
        // expects.
        auto call = [&] { reader.seek(item.stream_id, item.position, item.format, item.flags); };
        switch (item.kind)
        {
        case OutOfRange:
            EXPECT_EQ(failureOf<std::out_of_range>(call), item.text);
            break;
        case InvalidArgument:
            EXPECT_EQ(failureOf<std::invalid_argument>(call), item.text);
            break;
        case Runtime:
            EXPECT_EQ(failureOf<std::runtime_error>(call), item.text);
            break;
        case End:
            EXPECT_EQ(failureOf<EndOfFile>(call), item.text);
            break;
        }
        // A failed seek leaves the reader at the end of the file, reset
        // brings it back.
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
        // Reset is enough to make the reader usable again; the file need not be reopened.
        reader.reset();
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), 0);
    }
}

// Compares seek with a plain search through the plan, for the whole file and for each stream. The
// 120 chunks span almost 12 seconds, more than the index delay of one, so lookups start from
// various index entries.
TEST(IndexedFileReader, SeeksByTimeFindTheFirstChunkAtOrAfter)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(120);
    const std::string path = folder.join("times.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    const int64_t first = plan.chunks.front().time_stamp;
    const int64_t last = plan.chunks.back().time_stamp;
    for (uint16_t stream = 0; stream <= 3; ++stream)
    {
        const std::vector<size_t> own = chunksOf(plan, stream);
        std::vector<int64_t> times;
        // The step does not divide the chunk distance of 100000, so the times fall at changing
        // places between chunks. The first one, 5000, hits chunk 0 exactly.
        for (int64_t time = first; time < last; time += 23456)
        {
            times.push_back(time);
        }
        // Exactly the end starts the walk at the last entry.
        times.push_back(last);
        for (const int64_t time : times)
        {
            SCOPED_TRACE("stream " + std::to_string(stream) + " time " + std::to_string(time));
            // The chunk count stands for "no such chunk", as it is one past the last valid
            // position.
            size_t expected = plan.chunks.size();
            for (const size_t index : own)
            {
                if (plan.chunks[index].time_stamp >= time)
                {
                    expected = index;
                    break;
                }
            }
            // Chunk 119 belongs to stream 3. Streams 1 and 2 end with the chunks 117 and 118, so
            // nothing of theirs is at or after the last time.
            if (expected == plan.chunks.size())
            {
                // Only a stream can end before the file: its scan runs to
                // the chunk count.
                ASSERT_NE(stream, 0);
                EXPECT_EQ(
                    failureOf<std::runtime_error>([&] { reader.seek(stream, time, TimeStamp, 0); }),
                    "position not found");
                continue;
            }
            // The return value is the chunk number within the file, also when a stream is given.
            ASSERT_EQ(reader.seek(stream, time, TimeStamp, 0), int64_t(expected));
            EXPECT_EQ(reader.getCurrentPos(ChunkNumber), int64_t(expected));
            EXPECT_EQ(reader.getCurrentPos(TimeStamp), plan.chunks[expected].time_stamp);
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            // Read without a stream filter, so that a seek stopping at a chunk of another stream
            // would show up here.
            reader.readNextChunk(header, data, 0, 0);
            expectSameChunk({*header, std::string(static_cast<const char*>(data),
                                                  header->size - chunk_header_size)},
                            plan.chunks[expected]);
        }
    }
}

// The recording starts at 5000, but stream 3 only at 205000. A time in between has no earlier
// entry of that stream, so the lookup has to fall back on its first one.
TEST(IndexedFileReader, TimeBeforeTheFirstIndexedChunkOfAStreamIsFound)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(12);
    const std::string path = folder.join("first.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    // The first chunk of stream 3 is chunk 2, after the time offset.
    EXPECT_EQ(reader.seek(3, plan.chunks[0].time_stamp, TimeStamp, 0), 2);
    // The lookup alone already gives chunk 2, because the first chunk of a stream is indexed.
    EXPECT_EQ(reader.lookupChunkRef(3, plan.chunks[0].time_stamp, TimeStamp), 2);
}

// With an index delay of 0 the three chunks have an entry each, so the index contains the time 20
// twice.
TEST(IndexedFileReader, EqualTimesStopTheLookupBeforeThem)
{
    ScratchFolder folder;
    PlannedRecording plan;
    plan.index_delay = 0;
    plan.chunks = {{1, 10, 0, "a"}, {1, 20, 0, "b"}, {1, 20, 0, "c"}};
    const std::string path = folder.join("equal.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    ASSERT_EQ(reader.getStreamTableIndexCount(0), 3);
    // The lookup returns the entry before the equal ones. Had it returned one of them, it could be
    // chunk 2, and the forward scan of seek would miss chunk 1.
    EXPECT_EQ(reader.lookupChunkRef(0, 20, TimeStamp), 0);
    // From chunk 0 the scan goes on to the first chunk with time 20, which is 1 and not 2.
    EXPECT_EQ(reader.seek(0, 20, TimeStamp, 0), 1);
}

// Tries every position of the file, so chunks with an index entry and those between two entries
// are both covered.
TEST(IndexedFileReader, SeeksByChunkNumberAndStreamIndex)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(90);
    const std::string path = folder.join("numbers.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    for (size_t number = 0; number < plan.chunks.size(); ++number)
    {
        SCOPED_TRACE("chunk " + std::to_string(number));
        ASSERT_EQ(reader.seek(0, int64_t(number), ChunkNumber, 0), int64_t(number));
        // Reading on to the end shows that the chunks behind the target follow as well: from chunk
        // 88 of 90, two are left. The next seek then starts from a reader at its end.
        const std::vector<Delivered> rest = readToEnd(reader);
        ASSERT_EQ(rest.size(), plan.chunks.size() - number);
        expectSameChunk(rest.front(), plan.chunks[number]);
    }
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        const std::vector<size_t> own = chunksOf(plan, stream);
        EXPECT_EQ(reader.getStreamIndexCount(stream), int64_t(own.size()));
        for (size_t index = 0; index < own.size(); ++index)
        {
            SCOPED_TRACE("stream " + std::to_string(stream) + " index " + std::to_string(index));
            // The argument counts within the stream, the result within the file: index 5 of stream
            // 2 is chunk 5 * 3 + 1 = 16.
            ASSERT_EQ(reader.seek(stream, int64_t(index), StreamIndex, 0), int64_t(own[index]));
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, 0, stream);
            // The stored stream index must agree with the one asked for.
            EXPECT_EQ(header->stream_index, index);
            EXPECT_EQ(copyOf(header->time_stamp), plan.chunks[own[index]].time_stamp);
        }
    }
}

// The flag turns the search round. For time 129000 it gives chunk 1 at 105000, where a seek
// without the flag would give chunk 2 at 205000.
TEST(IndexedFileReader, SeekForTheLastChunkAtOrBeforeATime)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(60);
    const std::string path = folder.join("before.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    const int64_t first = plan.chunks.front().time_stamp;
    for (int64_t time = first; time <= plan.chunks.back().time_stamp; time += 31000)
    {
        SCOPED_TRACE("time " + std::to_string(time));
        // Chunk 0 is a valid answer from the start, because the loop begins at its time.
        size_t expected = 0;
        // Runs to the end without a break, so the last match remains; times ascend in the plan.
        for (size_t index = 0; index < plan.chunks.size(); ++index)
        {
            if (plan.chunks[index].time_stamp <= time)
            {
                expected = index;
            }
        }
        ASSERT_EQ(reader.seek(0, time, TimeStamp, IndexedFileReader::seek_last_before),
                  int64_t(expected));
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data, 0, 0);
        EXPECT_EQ(copyOf(header->time_stamp), plan.chunks[expected].time_stamp);
    }
}

// With seek_index_only, positions and results are numbers of master index entries and no longer
// chunk numbers. The entries are read from the file separately from the reader, to have something
// to compare with.
TEST(IndexedFileReader, SeekFromTheIndexOnly)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(60);
    const std::string path = folder.join("index_only.dat");
    writeRecording(path, plan);
    const WrittenFile written = readWrittenFile(path);
    const std::string& master = written.find("index0")->data;
    const size_t entries = master.size() / sizeof(ChunkRef);
    // Guards against a test that passes on next to nothing: the three streams must have more than
    // their first entries.
    ASSERT_GT(entries, 3u);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    for (size_t entry = 0; entry < entries; ++entry)
    {
        SCOPED_TRACE("entry " + std::to_string(entry));
        const ChunkRef reference = readAt<ChunkRef>(master, entry * sizeof(ChunkRef));
        // Returns the entry number, while the reader ends up on the chunk to which that entry
        // points.
        ASSERT_EQ(reader.seek(0, int64_t(entry), ChunkNumber, IndexedFileReader::seek_index_only),
                  int64_t(entry));
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), int64_t(reference.chunk_number));
        EXPECT_EQ(reader.getCurrentPos(TimeStamp), reference.time_stamp);
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        reader.readNextChunk(header, data, 0, 0);
        EXPECT_EQ(copyOf(header->time_stamp), reference.time_stamp);
        // A chunk header counts the master entries made before it, so for an indexed chunk this
        // equals the number of its own entry. One unit after its time is still before the next
        // entry, since chunks are 100000 apart.
        EXPECT_EQ(header->master_reference, entry);
        // By time the index finds the entry before the time.
        EXPECT_EQ(
            reader.seek(0, reference.time_stamp + 1, TimeStamp, IndexedFileReader::seek_index_only),
            int64_t(entry));
    }
}

// Covers the queries about streams, their additional info and the search for flagged chunks on one
// file of 150 chunks, 50 for each stream.
TEST(IndexedFileReader, CallsOfTheFileLayer)
{
    ScratchFolder folder;
    PlannedRecording plan = threeStreamRecording(150);
    plan.version = ifhd::v500::version_id;
    const std::string path = folder.join("file_layer.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);

    EXPECT_TRUE(reader.streamExists(1));
    EXPECT_TRUE(reader.streamExists(3));
    EXPECT_FALSE(reader.streamExists(4));
    // Asking whether a stream exists accepts any id, even one above 512; asking for its count with
    // such an id throws.
    EXPECT_FALSE(reader.streamExists(600));
    EXPECT_EQ(reader.getStreamName(2), "can");
    EXPECT_EQ(failureOf<std::out_of_range>([&] { reader.getStreamIndexCount(513); }),
              "invalid stream id");
    // Stream 0 stands for the file, so this is the total number of chunks.
    EXPECT_EQ(reader.getStreamIndexCount(0), 150);
    EXPECT_EQ(reader.getFirstTime(0), plan.chunks.front().time_stamp);
    EXPECT_EQ(reader.getLastTime(0), plan.chunks.back().time_stamp);
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        const std::vector<size_t> own = chunksOf(plan, stream);
        EXPECT_EQ(reader.getStreamIndexCount(stream), int64_t(own.size()));
        EXPECT_EQ(reader.getFirstTime(stream), plan.chunks[own.front()].time_stamp);
        EXPECT_EQ(reader.getLastTime(stream), plan.chunks[own.back()].time_stamp);
    }
    EXPECT_EQ(failureOf<std::out_of_range>([&] { reader.getFirstTime(4); }), "invalid stream id");

    const void* info = nullptr;
    uint64_t size = 0;
    reader.getAdditionalStreamInfo(2, info, size);
    ASSERT_EQ(size, plan.additional[2].size());
    EXPECT_EQ(std::string(static_cast<const char*>(info), size), plan.additional[2]);
    // Stream 1 exists but was given no additional info. The call throws and also clears the
    // pointer, which still held the info of stream 2 from the call before.
    EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.getAdditionalStreamInfo(1, info, size); }),
              "no additional stream info available");
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(
        failureOf<std::invalid_argument>([&] { reader.getAdditionalStreamInfo(0, info, size); }),
        "addintional stream info is only available for stream ids > 0");
    EXPECT_EQ(
        failureOf<std::out_of_range>([&] { reader.getAdditionalStreamInfo(513, info, size); }),
        "invalid stream id");

    // The stream type in force at a chunk: the last flagged chunk of the
    // stream at or before it. The reader stays where it was, even right
    // after a seek that read its chunk ahead.
    reader.seek(0, 40, ChunkNumber, 0);
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        for (int64_t number = 0; number < 150; ++number)
        {
            SCOPED_TRACE("stream " + std::to_string(stream) + " chunk " + std::to_string(number));
            int64_t expected = -1;
            // A search at chunk 0 is expected to find nothing, even for stream 1, whose chunk 0
            // carries the flag; hence the condition on number. At chunk 40, stream 2 has the
            // flagged chunks 1 and 22 behind it and 43 still ahead, so 22 is expected.
            for (int64_t index = 0; index <= number && number > 0; ++index)
            {
                const PlannedChunk& chunk = plan.chunks[size_t(index)];
                if (chunk.stream_id == stream && (chunk.flags & 8) != 0)
                {
                    expected = index;
                }
            }
            ChunkHeader header;
            std::vector<uint8_t> bytes;
            // Header and data go into objects of the caller, so the result does not depend on
            // where the reader stands. The data comes without the chunk header.
            const bool found = reader.getLastChunkWithFlagBefore(number, stream, 8, header, bytes);
            ASSERT_EQ(found, expected >= 0);
            if (found)
            {
                const PlannedChunk& chunk = plan.chunks[size_t(expected)];
                EXPECT_EQ(copyOf(header.time_stamp), chunk.time_stamp);
                EXPECT_EQ(std::string(bytes.begin(), bytes.end()), chunk.data);
            }
        }
    }
    // A flag search needs a stream; id 0, elsewhere the whole file, is refused.
    EXPECT_EQ(failureOf<std::out_of_range>(
                  [&]
                  {
                      ChunkHeader header;
                      std::vector<uint8_t> bytes;
                      reader.getLastChunkWithFlagBefore(10, 0, 8, header, bytes);
                  }),
              "flag based index search only available for stream ids > 0");
    // The 450 searches and the refused one above have not moved the reader from chunk 40.
    EXPECT_EQ(reader.getCurrentPos(ChunkNumber), 40);
    const std::vector<Delivered> rest = readToEnd(reader);
    // The chunks 40 to 149 are left, starting with the very chunk the seek had found.
    ASSERT_EQ(rest.size(), 110u);
    expectSameChunk(rest.front(), plan.chunks[40]);
}

// The first call already gives chunk 1: it leaves the current chunk 0 behind and returns the
// header of the one after it. No data is read in between.
TEST(IndexedFileReader, SkipChunkInfoCountsOnItsOwn)
{
    ScratchFolder folder;
    const PlannedRecording plan = threeStreamRecording(10);
    const std::string path = folder.join("skip.dat");
    writeRecording(path, plan);
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    for (size_t number = 1; number < 4; ++number)
    {
        ChunkHeader* header = nullptr;
        reader.readNextChunkInfo(header);
        EXPECT_EQ(copyOf(header->time_stamp), plan.chunks[number].time_stamp);
    }
}

// A reader can be closed before it was ever opened, closed twice, and opened again while still
// open.
TEST(IndexedFileReader, ReopenAndCloseAreSafe)
{
    ScratchFolder folder;
    const std::string path = folder.join("reopen.dat");
    writeRecording(path, threeStreamRecording(10));
    ifhd::v500::IndexedFileReader reader;
    reader.close();
    reader.open(path, -1, IndexedFileReader::open_sector_aligned);
    EXPECT_EQ(readToEnd(reader).size(), 10u);
    // Opened without a close in between. The full count of 10 shows that reading starts anew and
    // does not continue at the end reached before.
    reader.open(path, 0, 0);
    EXPECT_EQ(readToEnd(reader).size(), 10u);
    reader.close();
    reader.close();
    // After closing, the count of the last file is gone.
    EXPECT_EQ(reader.getChunkCount(), 0u);
    // Read-write or not, a reader never creates the file.
    const std::string missing = folder.join("missing.dat");
    for (const uint32_t flags : {0u, uint32_t(IndexedFileReader::open_read_write)})
    {
        SCOPED_TRACE(flags);
        EXPECT_EQ(failureOf<std::runtime_error>([&] { reader.open(missing, -1, flags); }),
                  "unable to open file " + missing);
        // A result other than 0 means that the path does not exist, so the failed open left no
        // file behind.
        EXPECT_NE(::access(missing.c_str(), F_OK), 0);
    }
}

} // namespace reader_test
