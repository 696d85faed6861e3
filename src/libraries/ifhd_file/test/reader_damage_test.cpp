// The reader on damaged files: chunk sizes that do not fit the data buffer,
// sizes and positions from the header and extension table that reach past
// the file, and index blocks that do not hold what they promise. Each
// opens and reads up to its last sound chunk or fails with a clear
// exception; the sanitizers see every byte touched.
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace reader_damage_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using ifhd::exceptions::EndOfFile;

// The text open must fail with when the size of the index_add0 block is changed, in either
// direction. The other kinds of index damage below cost single streams their table and leave the
// file usable.
constexpr const char* index0_text =
    "Unable to find index0 extension (master index table). File seems to be corrupted.";

// Also leaves source.dat in the folder, so a test can parse the same recording with
// readWrittenFile or extend the returned bytes into damaged copies.
std::string writtenBytes(const ScratchFolder& folder, const PlannedRecording& plan)
{
    const std::string path = folder.join("source.dat");
    writeRecording(path, plan);
    return readBytes(path);
}

/// Chunks delivered before the first failure, and that failure's text.
struct Outcome
{
    // Counted only after a read has returned, so it equals the zero-based number of the chunk that
    // failed: 7 means that chunks 0 to 6 arrived and chunk 7 did not.
    size_t delivered = 0;
    // Stays empty when the pass ended with EndOfFile, which counts as a regular end and not as a
    // failure.
    std::string failure;
};

// The loop has no limit of its own and relies on the reader to throw at the end. Use it only on
// files where that is expected.
Outcome readUntilFailure(IndexedFileReader& reader, uint32_t flags = 0)
{
    Outcome outcome;
    // Only matters with read_into_caller_buffer. The 4096 bytes hold any sound chunk of the small
    // recording, whose chunks carry at most 70 data bytes.
    std::vector<char> buffer(4096);
    for (;;)
    {
        ChunkHeader* header = nullptr;
        // Set anew in each turn, so a pointer changed by the previous read cannot stand in for the
        // caller's buffer.
        void* data = buffer.data();
        try
        {
            reader.readNextChunk(header, data, flags, 0);
        }
        catch (const EndOfFile&)
        {
            // This handler has to stand before the one for std::exception, which would otherwise
            // record the normal end as a failure.
            return outcome;
        }
        catch (const std::exception& error)
        {
            outcome.failure = error.what();
            return outcome;
        }
        ++outcome.delivered;
    }
}

// Turns the exception of a call into its text, so that a test can compare the message and not just
// the type. A call that throws nothing yields an empty text, which then fails the comparison with
// an expected message.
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
    return "";
}

/// A recording of 20 chunks of at most 70 data bytes.
PlannedRecording smallRecording()
{
    return threeStreamRecording(20);
}

// Damages the size field of one chunk in the middle and meets that chunk in three ways: by
// reading, by skipping and by seeking past it. After a failed read or seek the reader must stand
// at the end, with position -1, and not somewhere inside the broken chunk.
TEST(IndexedFileReaderDamage, ChunkSizesOutsideTheBufferAreRefused)
{
    ScratchFolder folder;
    const std::string bytes = writtenBytes(folder, smallRecording());
    const WrittenFile written = readWrittenFile(folder.join("source.dat"));
    // The limit comes from the header of the written file, so the oversized cases stay just 64
    // bytes above it even if the recording changes.
    const uint64_t max_chunk_size = written.header.max_chunk_size;
    struct Case
    {
        const char* name;
        uint32_t size;
        uint32_t read_flags;
    };
    // Both sides of the valid range: sizes above the header's maximum, with the reader's own and
    // with the caller's buffer, and sizes too small to hold even the chunk header. A size of zero
    // would also give a scan no step forward.
    const Case cases[] = {
        {"past the maximum", static_cast<uint32_t>(max_chunk_size + 64), 0},
        {"past the maximum, caller's buffer", static_cast<uint32_t>(max_chunk_size + 64),
         IndexedFileReader::read_into_caller_buffer},
        {"largest 32-bit size", 0xFFFFFFFFu, 0},
        {"below the header", 16, 0},
        {"zero", 0, 0},
    };
    const size_t damaged = 7;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string patched = bytes;
        // Only the size field changes. The chunk's data and its neighbours stay sound, so the
        // failure can only stem from this value.
        writeAt<uint32_t>(patched, written.chunks[damaged].position + offsetof(ChunkHeader, size),
                          item.size);
        const std::string file = folder.write("damaged.dat", patched);
        ifhd::v500::IndexedFileReader reader;
        reader.open(file, -1, 0);
        const Outcome outcome = readUntilFailure(reader, item.read_flags);
        EXPECT_EQ(outcome.delivered, damaged);
        EXPECT_EQ(outcome.failure, "invalid chunk size");
        // The reader is at the end of the file now.
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
        ChunkHeader* header = nullptr;
        void* data = nullptr;
        // A further read reports the end and does not run into the damaged chunk a second time.
        EXPECT_THROW(reader.readNextChunk(header, data, 0, 0), EndOfFile);

        // Skipping and scanning meet the same chunk.
        reader.reset();
        std::string failure;
        try
        {
            // Runs to damaged inclusive: the eighth skip, with index 7, is the one that meets the
            // damaged chunk.
            for (size_t index = 0; index <= damaged; ++index)
            {
                reader.skipChunk();
            }
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
        // The text is only demanded for sizes below the chunk header. For oversized chunks the
        // outcome of skipping is left open here.
        if (item.size < chunk_header_size)
        {
            EXPECT_EQ(failure, "invalid chunk size");
        }
        // Chunk 8 lies right behind the damaged chunk 7, so the target itself is sound and the
        // seek fails on the way to it.
        EXPECT_THROW(reader.seek(0, int64_t(damaged) + 1, ChunkNumber, 0), std::runtime_error);
        EXPECT_EQ(reader.getCurrentPos(ChunkNumber), -1);
    }
}

// The header claims more data than the file holds. Opening must still work and all 20 real chunks
// must arrive; the pass then has to end by itself.
TEST(IndexedFileReaderDamage, DataAreaEndsAtTheFile)
{
    ScratchFolder folder;
    const std::string bytes = writtenBytes(folder, smallRecording());
    struct Case
    {
        const char* name;
        uint64_t data_size;
        uint64_t chunk_count;
    };
    // The first two cases keep the true chunk count, so only the size is wrong. UINT64_MAX also
    // makes any sum of an offset and the size wrap around. The third raises the count as well, so
    // that the count cannot end the pass at chunk 20.
    const Case cases[] = {
        {"data size past the file", uint64_t(1) << 62, 20},
        {"largest data size", UINT64_MAX, 20},
        {"data size and chunk count past the file", uint64_t(1) << 40, 1000},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string patched = bytes;
        writeAt<uint64_t>(patched, offsetof(FileHeader, data_size), item.data_size);
        writeAt<uint64_t>(patched, offsetof(FileHeader, chunk_count), item.chunk_count);
        const std::string file = folder.write("damaged.dat", patched);
        ifhd::v500::IndexedFileReader reader;
        reader.open(file, -1, 0);
        const Outcome outcome = readUntilFailure(reader);
        // Behind the chunks lie the index blocks: they are never delivered
        // as sound chunks beyond what the file holds.
        EXPECT_GE(outcome.delivered, 20u);
        // In the third case this shows that the pass ended before the claimed count of 1000 was
        // reached.
        EXPECT_LT(outcome.delivered, 1000u);
    }
}

// Each case makes open meet a size, count or position that the file cannot satisfy. The expected
// answer is the plain end of file error, not an attempt to allocate the claimed amount.
TEST(IndexedFileReaderDamage, SizesFromTheFileAreCheckedBeforeAllocating)
{
    ScratchFolder folder;
    const std::string bytes = writtenBytes(folder, smallRecording());
    // Positions of the records in the extension table, not of the blocks they describe. They are
    // taken from the sound bytes and stay valid in each copy, as the patches overwrite in place.
    const uint64_t index1 = extensionRecordPosition(bytes, "index1");
    const uint64_t index0 = extensionRecordPosition(bytes, "index0");
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"max_chunk_size", [](std::string& file)
         { writeAt<uint64_t>(file, offsetof(FileHeader, max_chunk_size), uint64_t(1) << 60); }},
        {"extension_count", [](std::string& file)
         { writeAt<uint32_t>(file, offsetof(FileHeader, extension_count), 0x7FFFFFFFu); }},
        {"extension_offset", [](std::string& file)
         { writeAt<uint64_t>(file, offsetof(FileHeader, extension_offset), uint64_t(1) << 62); }},
        {"extension data size",
         [&](std::string& file) {
             writeAt<uint64_t>(file, index1 + offsetof(FileExtension, data_size),
                               uint64_t(1) << 40);
         }},
        {"extension data position",
         [&](std::string& file) {
             // Position plus size wraps around in 64 bits for any size above 8, so a check that
             // simply adds the two would see a small, seemingly valid end.
             writeAt<uint64_t>(file, index1 + offsetof(FileExtension, data_position),
                               UINT64_MAX - 8);
         }},
        {"extension blocks larger than the file together",
         [&](std::string& file)
         {
             // Each block fits into the file on its own, but the two together do not: in a file of
             // 5000 bytes they claim 4900 each, 9800 in all. Checking the blocks one by one would
             // not notice.
             for (const uint64_t record : {index0, index1})
             {
                 writeAt<uint64_t>(file, record + offsetof(FileExtension, data_position), 0);
                 writeAt<uint64_t>(file, record + offsetof(FileExtension, data_size),
                                   file.size() - 100);
             }
         }},
        {"file cut inside the extension table",
         [](std::string& file) { file.resize(file.size() - 100); }},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string patched = bytes;
        item.damage(patched);
        const std::string file = folder.write("damaged.dat", patched);
        ifhd::v500::IndexedFileReader reader;
        std::string failure;
        try
        {
            reader.open(file, -1, 0);
        }
        catch (const std::runtime_error& error)
        {
            failure = error.what();
        }
        EXPECT_EQ(failure, "end of file");
    }
}

// Damages one index block at a time and checks how far the effect reaches. A broken master index
// refuses the whole file, while a broken stream index costs only that stream its table: the others
// can still be sought, and reading in sequence still delivers all chunks.
TEST(IndexedFileReaderDamage, IndexBlocksAreValidatedWhileTheIndexIsBuilt)
{
    ScratchFolder folder;
    PlannedRecording plan = smallRecording();
    // Gives stream 1 additional information, so its block holds text between the header and the
    // index entries.
    plan.additional[1] = "video description";
    const std::string bytes = writtenBytes(folder, plan);
    auto record = [&](const std::string& name) { return extensionRecord(bytes, name); };
    // recordAt leads to the table record, for changing a block's declared size; record returns its
    // content, whose data_position leads into the block itself.
    auto recordAt = [&](const std::string& name) { return extensionRecordPosition(bytes, name); };

    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
        /// Streams 1 to 3 that still have a table; "" for a failed open.
        std::vector<uint16_t> streams;
        const char* open_failure;
    };
    const Case cases[] = {
        {"short index_add0",
         [&](std::string& file) {
             writeAt<uint64_t>(file, recordAt("index_add0") + offsetof(FileExtension, data_size),
                               16);
         },
         {},
         index0_text},
        {"long index_add0",
         [&](std::string& file) {
             writeAt<uint64_t>(file, recordAt("index_add0") + offsetof(FileExtension, data_size),
                               64);
         },
         {},
         index0_text},
        {"index1 shorter than its header",
         [&](std::string& file)
         { writeAt<uint64_t>(file, recordAt("index1") + offsetof(FileExtension, data_size), 100); },
         {2, 3},
         ""},
        {"additional information beyond the block",
         [&](std::string& file)
         {
             // A size of 2 GiB, which also turns negative if it is taken as a signed 32-bit
             // number.
             writeAt<uint32_t>(file,
                               record("index2").data_position +
                                   offsetof(StreamInfoHeader, additional_info_size),
                               0x80000000u);
         },
         {1, 3},
         ""},
        {"additional information one byte beyond the block",
         [&](std::string& file)
         {
             const FileExtension index1 = record("index1");
             // The header takes 256 bytes of the block, so data_size - 255 is one byte more than
             // what is left. A block of 300 bytes leaves 44 and the field claims 45.
             writeAt<uint32_t>(
                 file, index1.data_position + offsetof(StreamInfoHeader, additional_info_size),
                 static_cast<uint32_t>(index1.data_size - 255));
         },
         {2, 3},
         ""},
        {"reference beyond the master table",
         [&](std::string& file)
         {
             const FileExtension index3 = record("index3");
             // Overwrites the first index entry, which follows the header directly as stream 3 has
             // no additional information in this plan. With 20 chunks in the file, 99999 refers to
             // none, and this single entry costs the stream its table.
             writeAt<uint32_t>(file, index3.data_position + sizeof(StreamInfoHeader), 99999);
         },
         {1, 2},
         ""},
        {"short index_add2",
         [&](std::string& file) {
             writeAt<uint64_t>(file, recordAt("index_add2") + offsetof(FileExtension, data_size),
                               8);
         },
         {1, 3},
         ""},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string patched = bytes;
        item.damage(patched);
        const std::string file = folder.write("damaged.dat", patched);
        ifhd::v500::IndexedFileReader reader;
        std::string failure;
        try
        {
            reader.open(file, -1, 0);
        }
        catch (const std::runtime_error& error)
        {
            failure = error.what();
        }
        EXPECT_EQ(failure, item.open_failure);
        if (!failure.empty())
        {
            // A refused open leaves no streams to query.
            continue;
        }
        for (uint16_t stream = 1; stream <= 3; ++stream)
        {
            const bool kept =
                std::find(item.streams.begin(), item.streams.end(), stream) != item.streams.end();
            // Both queries must agree: a stream without a table does not exist for the reader and
            // reports a negative index count.
            EXPECT_EQ(reader.streamExists(stream), kept) << "stream " << stream;
            EXPECT_EQ(reader.getStreamIndexCount(stream) >= 0, kept) << "stream " << stream;
        }
        for (uint16_t stream = 1; stream <= 3; ++stream)
        {
            const bool kept =
                std::find(item.streams.begin(), item.streams.end(), stream) != item.streams.end();
            ChunkHeader header;
            std::vector<uint8_t> bytes_found;
            if (kept)
            {
                // The streams take turns, so chunk n belongs to stream n % 3 + 1. Index 2 is a
                // stream's third chunk: for stream 2 these are chunks 1, 4 and 7, and 2 - 1 + 6
                // gives 7.
                EXPECT_EQ(reader.seek(stream, 2, StreamIndex, 0), int64_t(stream - 1 + 6));
                EXPECT_TRUE(reader.getLastChunkWithFlagBefore(19, stream, 8, header, bytes_found));
            }
            else
            {
                // The time is that of the recording's first chunk, so it is one the file does
                // contain.
                EXPECT_EQ(
                    failureOf([&]
                              { reader.seek(stream, plan.chunks[0].time_stamp, TimeStamp, 0); }),
                    "invalid index position");
                EXPECT_FALSE(reader.getLastChunkWithFlagBefore(19, stream, 8, header, bytes_found));
            }
        }
        // Every chunk still reads.
        reader.reset();
        const Outcome outcome = readUntilFailure(reader);
        EXPECT_EQ(outcome.delivered, 20u);
        EXPECT_EQ(outcome.failure, "");
    }
}

// Fills two fixed-size name fields completely, so that no terminating zero is left in them. The
// reader has to stop at the end of the field and must not run on into the bytes behind it.
TEST(IndexedFileReaderDamage, NamesFillingTheirFieldAreReadToItsEnd)
{
    ScratchFolder folder;
    const std::string path = folder.join("source.dat");
    {
        ifhd::v500::IndexedFileWriter writer;
        writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr,
                      1000000);
        writer.setStreamName(1, "video");
        // Bytes other than 0 right behind the name field.
        writer.setAdditionalStreamInfo(1, "xyz", 3, false);
        writer.writeChunk(1, "abc", 3, 10, 0);
        writer.appendExtension("notes", "text", 4);
        // The index and the extension table have to be in the file before its bytes are read back
        // and patched.
        writer.close();
    }
    std::string bytes = readBytes(path);
    const FileExtension index1 = extensionRecord(bytes, "index1");
    // Replaces 228 bytes by 228 others, so the positions stored in the file stay correct.
    bytes.replace(index1.data_position + offsetof(StreamInfoHeader, stream_name), 228,
                  std::string(228, 'n'));
    bytes.replace(extensionRecordPosition(bytes, "notes"), 384, std::string(384, 'e'));
    const std::string file = folder.write("names.dat", bytes);

    ifhd::v500::IndexedFileReader reader;
    reader.open(file, -1, 0);
    EXPECT_EQ(reader.getStreamName(1), std::string(228, 'n'));
    EXPECT_FALSE(reader.findExtension("notes", nullptr, nullptr));
    EXPECT_FALSE(reader.findExtension(std::string(384, 'e').c_str(), nullptr, nullptr));
    // The stream name is returned with all 228 characters, but of a filled 384-byte extension name
    // only the first 383 count. The name is therefore found with 383 characters and not with 384.
    EXPECT_TRUE(reader.findExtension(std::string(383, 'e').c_str(), nullptr, nullptr));
}

// Length 0, the empty file, is included; the full length is not, as the loop stops below it.
TEST(IndexedFileReaderDamage, TruncatedFilesOpenOrFailCleanly)
{
    ScratchFolder folder;
    const std::string bytes = writtenBytes(folder, smallRecording());
    // Every 16-byte boundary from the header to the end.
    for (size_t length = 0; length < bytes.size(); length += 16)
    {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string file = folder.write("cut.dat", bytes.substr(0, length));
        ifhd::v500::IndexedFileReader reader;
        try
        {
            reader.open(file, -1, 0);
        }
        catch (const std::runtime_error& error)
        {
            // Whatever is cut, the extension table at the end goes with it.
            EXPECT_EQ(std::string(error.what()), "end of file");
            // Goes on to the next length, so one run covers all cuts and reports each one that
            // opens.
            continue;
        }
        ADD_FAILURE() << "a cut file opened";
    }
}

} // namespace reader_damage_test
