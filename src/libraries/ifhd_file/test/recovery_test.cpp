// Recovery of unclosed, truncated and damaged files: copies of files the
// writer made (taken while it was still writing, and after close), cut at
// many points or with one chunk header spoilt, and hand-built wrapped
// history rings. Every copy is read back raw: each sound chunk once, in
// recording order, byte-exact.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <ku_util/filesystem/filesystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace recovery_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using ifhd::recoverIndexedFile;
using ifhd::RecoveryReport;
using ifhd::RecoveryStop;
using ifhd::RecoveryStream;

struct Chunk
{
    uint16_t stream_id;
    int64_t time_stamp;
    uint16_t flags;
    std::string data;
};

bool operator==(const Chunk& a, const Chunk& b)
{
    return a.stream_id == b.stream_id && a.time_stamp == b.time_stamp && a.flags == b.flags &&
           a.data == b.data;
}

std::ostream& operator<<(std::ostream& stream, const Chunk& chunk)
{
    return stream << "{stream " << chunk.stream_id << ", time " << chunk.time_stamp << ", flags "
                  << chunk.flags << ", " << chunk.data.size() << " bytes}";
}

/// Chunk @p index of a recording of three streams: sizes around the fill
/// boundaries, every fifth chunk flagged, the last one longer.
Chunk numberedChunk(size_t index, size_t count)
{
    static const size_t sizes[] = {0, 1, 15, 16, 17, 33, 100, 255};
    const size_t size = index + 1 == count ? 300 : sizes[index % 8];
    std::string data(size, '\0');
    for (size_t byte = 0; byte < size; ++byte)
    {
        data[byte] = static_cast<char>((index * 31 + byte * 7) & 0xFF);
    }
    return {static_cast<uint16_t>(index % 3 + 1), int64_t(index) * 100000,
            static_cast<uint16_t>(index % 5 == 0 ? 8 : 0), data};
}

std::vector<Chunk> chunksOf(const WrittenFile& file)
{
    std::vector<Chunk> chunks;
    for (const WrittenChunk& chunk : file.chunks)
    {
        chunks.push_back({chunk.header.stream_id, chunk.header.time_stamp, chunk.header.flags,
                          chunk.data});
    }
    return chunks;
}

/// A recording as a kill would leave it (read while the writer still had
/// it open) and as close leaves it.
struct Recording
{
    std::vector<Chunk> chunks;
    std::string unclosed;
    std::string closed;
    /// Positions of the chunks.
    std::vector<uint64_t> positions;
    uint64_t data_end = 0;
};

Recording record(const ScratchFolder& folder, uint32_t version, size_t count,
                 uint32_t headerFlags = 0)
{
    Recording recording;
    const std::string path = folder.join("recording.dat");
    ifhd::v500::IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = version;
    header->flags = headerFlags;
    writer.setDescription("drive 7");
    writer.setStreamName(1, "written name");
    for (size_t index = 0; index < count; ++index)
    {
        const Chunk chunk = numberedChunk(index, count);
        writer.writeChunk(chunk.stream_id, chunk.data.data(), uint32_t(chunk.data.size()),
                          chunk.time_stamp, chunk.flags);
        recording.chunks.push_back(chunk);
    }
    writer.flush();
    recording.unclosed = ScratchFolder::read(path);
    writer.close();
    recording.closed = ScratchFolder::read(path);
    const WrittenFile written = readWrittenFile(path);
    for (const WrittenChunk& chunk : written.chunks)
    {
        recording.positions.push_back(chunk.position);
    }
    recording.data_end = written.header.data_offset + written.header.data_size;
    return recording;
}

struct Expected
{
    size_t kept;
    uint64_t stop_offset;
    RecoveryStop stop;
    const char* text;
    bool lossless;
    /// Checked when not -1.
    int64_t damaged_stretches = -1;
    int64_t bytes_skipped = -1;
    /// Chunks of the first kept + lost.size() that the copy lacks.
    std::vector<size_t> lost = {};
};

/// Recovers @p bytes; checks the report, that the source stayed as it was
/// and that the copy holds the first chunks of @p chunks.
WrittenFile recoverAndCheck(const ScratchFolder& folder, const std::string& bytes,
                            const std::vector<Chunk>& chunks, const Expected& expected,
                            const std::vector<RecoveryStream>& streams = {},
                            int64_t indexDelay = ifhd::recovery_default_index_delay)
{
    const std::string source = folder.write("source.dat", bytes);
    const std::string target = folder.join("target.dat");
    const RecoveryReport report = recoverIndexedFile(source, target, streams, indexDelay);
    EXPECT_EQ(report.chunks_kept, expected.kept);
    EXPECT_EQ(report.stop_offset, expected.stop_offset);
    EXPECT_EQ(report.stop, expected.stop);
    EXPECT_EQ(report.stop_text, expected.text);
    EXPECT_EQ(report.stop_text, ifhd::getRecoveryStopText(report.stop));
    EXPECT_EQ(report.lossless, expected.lossless);
    if (expected.damaged_stretches >= 0)
    {
        EXPECT_EQ(report.damaged_stretches, uint64_t(expected.damaged_stretches));
    }
    if (expected.bytes_skipped >= 0)
    {
        EXPECT_EQ(report.bytes_skipped, uint64_t(expected.bytes_skipped));
    }
    EXPECT_EQ(ScratchFolder::read(source), bytes);
    const WrittenFile copy = readWrittenFile(target);
    std::vector<Chunk> kept;
    for (size_t index = 0; index < expected.kept + expected.lost.size() && index < chunks.size();
         ++index)
    {
        if (std::find(expected.lost.begin(), expected.lost.end(), index) == expected.lost.end())
        {
            kept.push_back(chunks[index]);
        }
    }
    EXPECT_EQ(chunksOf(copy), kept);
    EXPECT_EQ(copy.header.chunk_count, expected.kept);
    EXPECT_GE(copy.header.extension_count, 2u);
    EXPECT_NE(copy.find("index0"), nullptr);
    return copy;
}

constexpr const char* cut_off = "chunk cut off by the end of the file";

TEST(Recovery, UnclosedFilesOfEveryVersionKeepEveryChunk)
{
    ScratchFolder folder;
    for (const uint32_t version : {0x500u, 0x400u, 0x301u, 0x300u, 0x201u, 0x200u})
    {
        SCOPED_TRACE(version);
        const Recording recording = record(folder, version, 20, 0x1234);
        // The header on disk of an unclosed file: the early one, written before
        // the first chunk when the caller changed the version; otherwise the
        // one of creation, which knows nothing the caller set later.
        const FileHeader& source = *reinterpret_cast<const FileHeader*>(recording.unclosed.data());
        const bool early = version != version_id_with_history_end_offset;
        EXPECT_EQ(source.flags, early ? 0x1234u : 0u);
        const WrittenFile copy =
            recoverAndCheck(folder, recording.unclosed, recording.chunks,
                            {20, recording.unclosed.size(), RecoveryStop::FileEnd, "end of file", true});
        EXPECT_EQ(copy.header.version_id, version);
        EXPECT_EQ(copy.header.flags, source.flags);
        EXPECT_EQ(copy.header.file_time, source.file_time);
        EXPECT_STREQ(copy.header.description, early ? "drive 7" : "");
        EXPECT_EQ(copyOf(copy.header.time_offset), 0u);
        EXPECT_EQ(copy.header.duration, 19u * 100000u);
        // Names only from the caller.
        EXPECT_EQ(copy.find("index1"), nullptr);

        const WrittenFile closed_copy =
            recoverAndCheck(folder, recording.closed, recording.chunks,
                            {20, recording.data_end, RecoveryStop::DataEnd, "end of data", true});
        EXPECT_EQ(closed_copy.header.version_id, version);
        EXPECT_EQ(closed_copy.header.flags, 0x1234u);
        EXPECT_STREQ(closed_copy.header.description, "drive 7");
    }
}

TEST(Recovery, KilledBeforeTheFirstChunkGivesAnEmptyClosedFile)
{
    ScratchFolder folder;
    for (const uint32_t version : {0x301u, 0x500u})
    {
        SCOPED_TRACE(version);
        const std::string path = folder.join("empty.dat");
        IndexedFileWriter writer;
        writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 0);
        FileHeader* header = nullptr;
        writer.getHeaderRef(header);
        header->version_id = version;
        const std::string killed = ScratchFolder::read(path);
        writer.close();
        ASSERT_EQ(killed.size(), 2048u);
        const WrittenFile copy = recoverAndCheck(
            folder, killed, {}, {0, 2048, RecoveryStop::FileEnd, "end of file", true});
        EXPECT_EQ(copy.header.data_size, 0u);
        EXPECT_EQ(copy.bytes.size(), 2048u + 32u + 2 * 512u);
    }
}

TEST(Recovery, TruncatedAtEvery16ByteBoundaryOfTheLastChunk)
{
    ScratchFolder folder;
    for (const uint32_t version : {0x500u, 0x301u})
    {
        SCOPED_TRACE(version);
        const Recording recording = record(folder, version, 12);
        const uint64_t last = recording.positions.back();
        for (uint64_t cut = last; cut <= recording.data_end; cut += 16)
        {
            SCOPED_TRACE(cut);
            // Unclosed: a file ending at a chunk boundary is whole.
            const bool boundary = cut == last || cut == recording.data_end;
            const size_t kept = cut == recording.data_end ? 12 : 11;
            recoverAndCheck(folder, recording.unclosed.substr(0, cut), recording.chunks,
                            {kept, boundary ? cut : last,
                             boundary ? RecoveryStop::FileEnd : RecoveryStop::ChunkCutOff,
                             boundary ? "end of file" : cut_off, boundary});
            // Closed: the header names the data end, so a shorter file has lost
            // the chunk.
            const bool whole = cut == recording.data_end;
            recoverAndCheck(folder, recording.closed.substr(0, cut), recording.chunks,
                            {kept, whole ? cut : last,
                             whole ? RecoveryStop::DataEnd : RecoveryStop::ChunkCutOff,
                             whole ? "end of data" : cut_off, whole});
        }
        // Inside the header of the last chunk.
        for (const uint64_t inside : {last + 1, last + 8, last + 31})
        {
            SCOPED_TRACE(inside);
            recoverAndCheck(folder, recording.unclosed.substr(0, inside), recording.chunks,
                            {11, last, RecoveryStop::ChunkCutOff, cut_off, false});
        }
    }
}

TEST(Recovery, KilledWhileClosingKeepsEveryChunk)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    const FileHeader& closed = *reinterpret_cast<const FileHeader*>(recording.closed.data());
    const std::string early_header = recording.unclosed.substr(0, 2048);
    struct Case
    {
        const char* what;
        std::string bytes;
        /// The bytes behind the data show the writer's own index.
        bool index_seen;
    };
    const std::string data = recording.closed.substr(2048, recording.data_end - 2048);
    const Case cases[] = {
        {"after the index extensions",
         early_header + recording.closed.substr(2048, closed.extension_offset - 2048), true},
        {"after the table, before the header", early_header + recording.closed.substr(2048), true},
        {"after the first index record",
         early_header + recording.closed.substr(2048, recording.data_end - 2048 + 44), true},
        // Less than a record: what the bytes are, the recovery cannot know.
        {"inside the first index record", early_header + data + recording.closed.substr(recording.data_end, 20),
         false},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        const std::string source = folder.write("source.dat", item.bytes);
        const RecoveryReport report = recoverIndexedFile(source, folder.join("target.dat"));
        // The index bytes behind the data are the writer's own: a clean end.
        EXPECT_EQ(report.chunks_kept, 20u);
        EXPECT_EQ(report.stop_offset, recording.data_end);
        EXPECT_EQ(report.stop,
                  item.index_seen ? RecoveryStop::DataEnd : RecoveryStop::ChunkCutOff);
        EXPECT_EQ(report.lossless, item.index_seen);
        EXPECT_EQ(report.damaged_stretches, item.index_seen ? 0u : 1u);
        EXPECT_EQ(chunksOf(readWrittenFile(folder.join("target.dat"))), recording.chunks);
    }
}

/// Sets the number of @p width bytes at @p field to @p value, or adds
/// @p value to it, in host order.
template <typename T>
void changeNumber(char* field, uint64_t value, bool set)
{
    T number;
    std::memcpy(&number, field, sizeof(number));
    number = set ? static_cast<T>(value) : static_cast<T>(number + value);
    std::memcpy(field, &number, sizeof(number));
}

void changeField(char* field, size_t width, uint64_t value, bool set)
{
    switch (width)
    {
    case 2:
        changeNumber<uint16_t>(field, value, set);
        break;
    case 4:
        changeNumber<uint32_t>(field, value, set);
        break;
    default:
        changeNumber<uint64_t>(field, value, set);
        break;
    }
}

/// Stored length of chunk @p index of @p recording (to the data end for the
/// last one).
uint64_t storedLength(const Recording& recording, size_t index, uint64_t end)
{
    return (index + 1 < recording.positions.size() ? recording.positions[index + 1] : end) -
           recording.positions[index];
}

TEST(Recovery, GoesOnPastADamagedChunk)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    struct Case
    {
        const char* what;
        size_t field;
        size_t width;
        /// Added to the stored value (modulo the width) unless @p set.
        uint64_t value;
        bool set;
        RecoveryStop stop;
        const char* text;
        /// The header itself is unsound and its chunk lost; else only its
        /// link to the chunks before is, and the chunk is kept.
        bool chunk_lost;
    };
    const Case cases[] = {
        {"link one too long", offsetof(ChunkHeader, offset_to_previous), 4, 16, false,
         RecoveryStop::BrokenLink, "chunk does not follow its predecessor", false},
        {"link 0", offsetof(ChunkHeader, offset_to_previous), 4, 0, true,
         RecoveryStop::BrokenLink, "chunk does not follow its predecessor", false},
        {"size below 32", offsetof(ChunkHeader, size), 4, 16, true, RecoveryStop::InvalidChunkSize,
         "invalid chunk size", true},
        {"size 0", offsetof(ChunkHeader, size), 4, 0, true, RecoveryStop::InvalidChunkSize,
         "invalid chunk size", true},
        {"size past the file", offsetof(ChunkHeader, size), 4, 0x7FFFFFF0, true,
         RecoveryStop::ChunkCutOff, cut_off, true},
        {"size at the 32-bit end", offsetof(ChunkHeader, size), 4, 0xFFFFFFFF, true,
         RecoveryStop::ChunkCutOff, cut_off, true},
        {"stream 0", offsetof(ChunkHeader, stream_id), 2, 0, true, RecoveryStop::InvalidStreamId,
         "invalid stream id", true},
        {"stream 513", offsetof(ChunkHeader, stream_id), 2, 513, true,
         RecoveryStop::InvalidStreamId, "invalid stream id", true},
        {"negative time", offsetof(ChunkHeader, time_stamp), 8, uint64_t(-1), true,
         RecoveryStop::InvalidTimeStamp, "invalid time stamp", true},
        {"stream index skips one", offsetof(ChunkHeader, stream_index), 8, 1, false,
         RecoveryStop::StreamIndexGap, "stream index out of sequence", false},
        {"stream index repeats", offsetof(ChunkHeader, stream_index), 8, uint64_t(-1), false,
         RecoveryStop::StreamIndexGap, "stream index out of sequence", false},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        // The first chunk, one in the middle, the last one. A first chunk's
        // link and stream index follow nothing: only an unsound header
        // shows there.
        for (const size_t spoilt : {size_t(0), size_t(9), size_t(19)})
        {
            SCOPED_TRACE(spoilt);
            if (spoilt == 0 && !item.chunk_lost)
            {
                continue;
            }
            for (const std::string* bytes : {&recording.unclosed, &recording.closed})
            {
                SCOPED_TRACE(bytes == &recording.closed ? "closed" : "unclosed");
                std::string damaged = *bytes;
                changeField(&damaged[recording.positions[spoilt] + item.field], item.width,
                            item.value, item.set);
                const uint64_t end =
                    bytes == &recording.closed ? recording.data_end : recording.unclosed.size();
                Expected expected{item.chunk_lost ? 19u : 20u,
                                  recording.positions[spoilt],
                                  item.stop,
                                  item.text,
                                  false,
                                  1,
                                  item.chunk_lost ? int64_t(storedLength(recording, spoilt, end))
                                                  : 0};
                if (item.chunk_lost)
                {
                    expected.lost = {spoilt};
                }
                recoverAndCheck(folder, damaged, recording.chunks, expected);
            }
        }
    }
}

TEST(Recovery, EachDamagedStretchCostsOnlyItsChunks)
{
    // Damaged stream ids in three places, one of them two chunks long.
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    for (const std::string* bytes : {&recording.unclosed, &recording.closed})
    {
        SCOPED_TRACE(bytes == &recording.closed ? "closed" : "unclosed");
        std::string damaged = *bytes;
        uint64_t skipped = 0;
        for (const size_t spoilt : {2u, 7u, 8u, 14u})
        {
            changeField(&damaged[recording.positions[spoilt] + offsetof(ChunkHeader, stream_id)],
                        2, 0, true);
            skipped += storedLength(recording, spoilt, 0);
        }
        recoverAndCheck(folder, damaged, recording.chunks,
                        {16, recording.positions[2], RecoveryStop::InvalidStreamId,
                         "invalid stream id", false, 3, int64_t(skipped), {2, 7, 8, 14}});
    }
}

TEST(Recovery, AnIndexEntryMarksASoundChunkBehindDamage)
{
    // Chunk 9 has a damaged size, chunk 11 a damaged stream id: chunk 10
    // between them links to nothing sound behind it. A closed file's master
    // index names it (it is flagged, so indexed); an unclosed file has no
    // index, and the walk goes on at chunk 12.
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    ASSERT_EQ(recording.chunks[10].flags, 8u);
    for (const std::string* bytes : {&recording.unclosed, &recording.closed})
    {
        const bool closed = bytes == &recording.closed;
        SCOPED_TRACE(closed ? "closed" : "unclosed");
        std::string damaged = *bytes;
        changeField(&damaged[recording.positions[9] + offsetof(ChunkHeader, size)], 4, 0, true);
        changeField(&damaged[recording.positions[11] + offsetof(ChunkHeader, stream_id)], 2, 0,
                    true);
        const uint64_t first = storedLength(recording, 9, 0);
        const uint64_t second = storedLength(recording, 11, 0);
        const uint64_t between = storedLength(recording, 10, 0);
        if (closed)
        {
            recoverAndCheck(folder, damaged, recording.chunks,
                            {18, recording.positions[9], RecoveryStop::InvalidChunkSize,
                             "invalid chunk size", false, 2, int64_t(first + second), {9, 11}});
        }
        else
        {
            recoverAndCheck(folder, damaged, recording.chunks,
                            {17, recording.positions[9], RecoveryStop::InvalidChunkSize,
                             "invalid chunk size", false, 1, int64_t(first + between + second),
                             {9, 10, 11}});
        }
    }
}

TEST(Recovery, ClosedHeaderThatDisagreesWithItsChunks)
{
    // A closed header counts the chunks and bounds the data: when the chunks
    // found disagree, the recovery is lossy. A data area that ends early is
    // walked on to the first bytes that are no chunk.
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 5);
    struct Case
    {
        const char* what;
        size_t field;
        uint64_t value;
        uint64_t stop_offset;
        RecoveryStop stop;
    };
    const Case cases[] = {
        {"data size ending before chunk 2", offsetof(FileHeader, data_size),
         recording.positions[2] - 2048, recording.data_end, RecoveryStop::HeaderMismatch},
        {"chunk count 2^64 - 1", offsetof(FileHeader, chunk_count), ~uint64_t(0),
         recording.data_end, RecoveryStop::HeaderMismatch},
        {"chunk count 3", offsetof(FileHeader, chunk_count), 3, recording.data_end,
         RecoveryStop::HeaderMismatch},
        // The master index behind the chunks is no chunk.
        {"data size into the index", offsetof(FileHeader, data_size),
         recording.data_end - 2048 + 64, recording.data_end, RecoveryStop::InvalidChunkSize},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        std::string bytes = recording.closed;
        std::memcpy(&bytes[item.field], &item.value, 8);
        recoverAndCheck(folder, bytes, recording.chunks,
                        {5, item.stop_offset, item.stop, ifhd::getRecoveryStopText(item.stop),
                         false});
    }
}

TEST(Recovery, SkipsAChunkLargerThanTheClosedHeadersMaximum)
{
    // A chunk at most 32 bytes over the maximum would take the next chunk's
    // bytes; the walk goes on at the next one. An unclosed header does not
    // know the maximum.
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    const FileHeader& header = *reinterpret_cast<const FileHeader*>(recording.closed.data());
    const size_t spoilt = 9;
    for (const uint64_t over : {1u, 16u, 32u, 33u})
    {
        SCOPED_TRACE(over);
        std::string damaged = recording.closed;
        changeField(&damaged[recording.positions[spoilt] + offsetof(ChunkHeader, size)], 4,
                    header.max_chunk_size + over, true);
        recoverAndCheck(folder, damaged, recording.chunks,
                        {19, recording.positions[spoilt], RecoveryStop::InvalidChunkSize,
                         "invalid chunk size", false, 1,
                         int64_t(storedLength(recording, spoilt, 0)), {spoilt}});
    }
}

TEST(Recovery, DataOffsetBeyondTheFile)
{
    ScratchFolder folder;
    const uint64_t far = ~uint64_t(0) - 15;
    struct Case
    {
        uint32_t version;
        bool closed;
        RecoveryStop stop;
        size_t kept;
    };
    // Without history fields the walk starts at the data offset; a closed
    // header's data end lies beyond it, an unclosed one's (the file's end)
    // before it. With them the data offset is where the second stretch
    // begins, behind its end; the third stretch, from the ring end (the
    // writer's 2048) on, holds the chunks.
    const Case cases[] = {{0x201, true, RecoveryStop::ChunkCutOff, 0},
                          {0x201, false, RecoveryStop::InvalidChunkSize, 0},
                          {0x500, true, RecoveryStop::InvalidChunkSize, 5},
                          {0x500, false, RecoveryStop::InvalidChunkSize, 5}};
    for (const Case& item : cases)
    {
        SCOPED_TRACE(testing::Message() << item.version << (item.closed ? " closed" : " unclosed"));
        const Recording recording = record(folder, item.version, 5);
        std::string bytes = item.closed ? recording.closed : recording.unclosed;
        std::memcpy(&bytes[offsetof(FileHeader, data_offset)], &far, sizeof(far));
        recoverAndCheck(folder, bytes, recording.chunks,
                        {item.kept, far, item.stop, ifhd::getRecoveryStopText(item.stop), false});
    }
}

TEST(Recovery, RandomDamageNeverCrashes)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        std::string bytes = round % 2 == 0 ? recording.closed : recording.unclosed;
        // Headers first: most rounds spoil the file header or a chunk header.
        const size_t flips = 1 + next() % 4;
        for (size_t flip = 0; flip < flips; ++flip)
        {
            const size_t region = next() % 3;
            const size_t at = region == 0   ? next() % 110
                              : region == 1 ? recording.positions[next() % 20] + next() % 32
                                            : next() % bytes.size();
            bytes[at] = static_cast<char>(next());
        }
        if (next() % 4 == 0)
        {
            bytes.resize(next() % bytes.size());
        }
        const std::string source = folder.write("source.dat", bytes);
        const std::string target = folder.join("target.dat");
        try
        {
            const RecoveryReport report = recoverIndexedFile(source, target);
            const WrittenFile copy = readWrittenFile(target);
            EXPECT_EQ(copy.chunks.size(), report.chunks_kept);
            EXPECT_EQ(report.stop_text, ifhd::getRecoveryStopText(report.stop));
        }
        catch (const std::exception&)
        {
            EXPECT_FALSE(ku_util::filesystem::exists(target));
        }
        EXPECT_EQ(ScratchFolder::read(source), bytes);
        ::unlink(target.c_str());
    }
}

/// Swaps every number of the header and of the chunk headers, so that the
/// file is what the other byte order's host would have written.
std::string byteOrderTwin(const std::string& bytes, const std::vector<uint64_t>& positions)
{
    std::string twin = bytes;
    FileHeader header;
    std::memcpy(&header, twin.data(), sizeof(header));
    const uint8_t other = header.byte_order == 1 ? 2 : 1;
    FileHeader other_order = header;
    other_order.byte_order = other;
    for (const uint64_t position : positions)
    {
        ChunkHeader chunk;
        std::memcpy(&chunk, twin.data() + position, sizeof(chunk));
        stream2ChunkHeader(other_order, chunk);
        std::memcpy(&twin[position], &chunk, sizeof(chunk));
    }
    stream2FileHeader(other_order);
    std::memcpy(&twin[0], &other_order, sizeof(other_order));
    return twin;
}

TEST(Recovery, FileOfTheOtherByteOrder)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    const std::vector<uint64_t> positions(recording.positions.begin(), recording.positions.end());
    const std::string twin = byteOrderTwin(recording.unclosed, positions);
    ASSERT_NE(twin, recording.unclosed);
    const WrittenFile copy = recoverAndCheck(
        folder, twin, recording.chunks,
        {20, recording.unclosed.size(), RecoveryStop::FileEnd, "end of file", true});
    EXPECT_EQ(copy.header.byte_order, ifhd::getCurrentPlatformByteorder());
    EXPECT_EQ(copy.header.version_id, 0x500u);
}

/// Places chunks by hand: a history ring that wrapped, with stale bytes
/// between the newest chunk and the oldest one kept.
struct Ring
{
    std::string bytes;
    std::vector<Chunk> order;
    uint64_t first = 0;
    uint64_t ring_end = 0;
    uint64_t history_end = 0;
    uint64_t data_end = 0;
};

std::string chunkBytes(const Chunk& chunk, uint32_t offsetToPrevious, uint64_t streamIndex)
{
    ChunkHeader header;
    std::memset(&header, 0, sizeof(header));
    header.time_stamp = chunk.time_stamp;
    header.master_reference = 77;
    header.offset_to_previous = offsetToPrevious;
    header.size = uint32_t(chunk_header_size + chunk.data.size());
    header.stream_id = chunk.stream_id;
    header.flags = chunk.flags;
    header.stream_index = streamIndex;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes += chunk.data;
    bytes += std::string(chunkFillSize(chunk.data.size()), '\0');
    return bytes;
}

/// Recording order: the oldest kept chunks 0-3 from `first` to the ring end,
/// 4-7 from the data offset, 8-9 appended behind the ring after the
/// history ended.
Ring wrappedRing(uint32_t version, bool closed)
{
    Ring ring;
    for (size_t index = 0; index < 10; ++index)
    {
        ring.order.push_back(numberedChunk(index + 40, 60));
    }
    std::string stored[10];
    uint64_t stream_index[4] = {0, 13, 13, 13};
    uint32_t previous = 48; // the chunk before the oldest kept was overwritten
    for (size_t index = 0; index < 10; ++index)
    {
        stored[index] = chunkBytes(ring.order[index], previous, stream_index[ring.order[index].stream_id]++);
        previous = uint32_t(stored[index].size());
    }
    std::string newest = stored[4] + stored[5] + stored[6] + stored[7];
    std::string oldest = stored[0] + stored[1] + stored[2] + stored[3];
    // The tail of an overwritten chunk: a header-like start that does not
    // follow the newest chunk.
    const std::string stale = chunkBytes(ring.order[1], 1000, 2).substr(0, 48);
    ring.history_end = 2048 + newest.size();
    ring.first = ring.history_end + stale.size();
    ring.ring_end = ring.first + oldest.size();
    const std::string appended = stored[8] + stored[9];
    ring.data_end = ring.ring_end + appended.size();

    FileHeader header;
    std::memset(&header, 0, sizeof(header));
    header.file_id = getFileId();
    header.version_id = version;
    header.byte_order = ifhd::getCurrentPlatformByteorder();
    header.write_mark = 1;
    header.file_time = 1614776700;
    header.data_offset = 2048;
    header.data_size = ring.data_end - 2048;
    header.chunk_count = 10;
    header.first_chunk_offset = ring.first;
    header.ring_end_offset = ring.ring_end;
    header.history_end_offset = version == version_id_with_history ? 0 : ring.history_end;
    std::string table;
    if (closed)
    {
        FileExtension record;
        std::memset(&record, 0, sizeof(record));
        std::strcpy(record.name, "index0");
        header.extension_count = 1;
        header.extension_offset = ring.data_end;
        table.assign(reinterpret_cast<const char*>(&record), sizeof(record));
    }
    ring.bytes = std::string(reinterpret_cast<const char*>(&header), sizeof(header)) + newest +
                 stale + oldest + appended + table;
    return ring;
}

TEST(Recovery, WrappedHistoryInRecordingOrder)
{
    ScratchFolder folder;
    struct Case
    {
        uint32_t version;
        bool closed;
    };
    const Case cases[] = {{0x301, true}, {0x301, false}, {0x500, true}, {0x500, false},
                          {0x400, true}, {0x300, true},  {0x300, false}};
    for (const Case& item : cases)
    {
        SCOPED_TRACE(testing::Message() << item.version << (item.closed ? " closed" : " unclosed"));
        const Ring ring = wrappedRing(item.version, item.closed);
        recoverAndCheck(folder, ring.bytes, ring.order,
                        {10, item.closed ? ring.data_end : ring.bytes.size(),
                         item.closed ? RecoveryStop::DataEnd : RecoveryStop::FileEnd,
                         item.closed ? "end of data" : "end of file", true});
    }
}

TEST(Recovery, DamagedWrappedHistory)
{
    // The walk goes on past each damaged stretch; a chunk is kept once, and
    // one behind damage only in time order. Damaged offsets may give the
    // copy its chunks out of recording order, all reported lossy.
    ScratchFolder folder;
    const Ring ring = wrappedRing(0x500, true);
    struct Case
    {
        const char* what;
        size_t offset;
        uint64_t value;
        /// Recording positions of the chunks the copy holds, in its order.
        std::vector<size_t> kept;
        uint64_t stop_offset;
        RecoveryStop stop;
    };
    const uint64_t newest_second = 2048 + chunkBytes(ring.order[4], 0, 0).size();
    const Case cases[] = {
        // The oldest chunks run on into the appended ones, which follow the
        // newest; then the newest.
        {"ring end beyond the file", offsetof(FileHeader, ring_end_offset), 1u << 30,
         {0, 1, 2, 3, 8, 9, 4, 5, 6, 7}, ring.ring_end, RecoveryStop::BrokenLink},
        {"first chunk beyond the ring end", offsetof(FileHeader, first_chunk_offset), 1u << 30,
         {4, 5, 6, 7, 8, 9}, 1u << 30, RecoveryStop::InvalidChunkSize},
        {"first chunk at the 64-bit end", offsetof(FileHeader, first_chunk_offset), ~uint64_t(0),
         {4, 5, 6, 7, 8, 9}, ~uint64_t(0), RecoveryStop::InvalidChunkSize},
        {"ring end at the 64-bit end", offsetof(FileHeader, ring_end_offset), ~uint64_t(0) - 15,
         {0, 1, 2, 3, 8, 9, 4, 5, 6, 7}, ring.ring_end, RecoveryStop::BrokenLink},
        // The third stretch starts at the data offset again.
        {"ring end before the first chunk", offsetof(FileHeader, ring_end_offset), 2048,
         {4, 5, 6, 7, 8, 9}, ring.first, RecoveryStop::InvalidChunkSize},
        {"history end inside a chunk", offsetof(FileHeader, history_end_offset), newest_second + 16,
         {0, 1, 2, 3, 4, 8, 9}, newest_second, RecoveryStop::InvalidChunkSize},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        std::string bytes = ring.bytes;
        std::memcpy(&bytes[item.offset], &item.value, 8);
        std::vector<Chunk> kept;
        for (const size_t index : item.kept)
        {
            kept.push_back(ring.order[index]);
        }
        recoverAndCheck(folder, bytes, kept,
                        {kept.size(), item.stop_offset, item.stop,
                         ifhd::getRecoveryStopText(item.stop), false});
    }
}

TEST(Recovery, StreamNamesAndIndexDelayFromTheCaller)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 30);
    const std::vector<RecoveryStream> streams = {{2, "video", std::string("desc\0ription", 12)},
                                                 {1, "can", ""}};
    const WrittenFile copy = recoverAndCheck(
        folder, recording.unclosed, recording.chunks,
        {30, recording.unclosed.size(), RecoveryStop::FileEnd, "end of file", true}, streams);
    const WrittenExtension* video = copy.find("index2");
    ASSERT_NE(video, nullptr);
    StreamInfoHeader info;
    std::memcpy(&info, video->data.data(), sizeof(info));
    EXPECT_STREQ(info.stream_name, "video");
    EXPECT_EQ(info.additional_info_size, 12u);
    EXPECT_EQ(video->data.substr(sizeof(info), 12), std::string("desc\0ription", 12));
    const WrittenExtension* can = copy.find("index1");
    ASSERT_NE(can, nullptr);
    std::memcpy(&info, can->data.data(), sizeof(info));
    EXPECT_STREQ(info.stream_name, "can");
    EXPECT_EQ(info.additional_info_size, 0u);
    EXPECT_EQ(copy.find("index3"), nullptr);

    // The index delay: one second in the file's unit unless the caller
    // chooses. Chunks come every 100,000 units, 10 per stream.
    struct Case
    {
        uint32_t version;
        int64_t delay;
        size_t entries;
    };
    const Case cases[] = {
        // 0x500 counts nanoseconds: a second is longer than the recording,
        // so each stream's first chunk and the flagged ones are indexed.
        // (and the second of stream 1, whose first has time stamp 0).
        {0x500, ifhd::recovery_default_index_delay, 9},
        // Microseconds: a stream's chunks are 300,000 apart, so about every
        // fourth is due besides.
        {0x301, ifhd::recovery_default_index_delay, 12},
        {0x500, 0, 30},
        {0x301, 300000, 30},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(testing::Message() << item.version << " delay " << item.delay);
        const Recording source = record(folder, item.version, 30);
        const WrittenFile indexed = recoverAndCheck(
            folder, source.unclosed, source.chunks,
            {30, source.unclosed.size(), RecoveryStop::FileEnd, "end of file", true}, {},
            item.delay);
        EXPECT_EQ(indexed.find("index0")->data.size(), item.entries * sizeof(ChunkRef));
    }
}

TEST(Recovery, RefusalsLeaveNoTarget)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 5);
    const std::string source = folder.write("source.dat", recording.unclosed);
    const std::string target = folder.join("target.dat");
    struct Case
    {
        const char* what;
        std::vector<RecoveryStream> streams;
    };
    const Case cases[] = {
        {"stream 0", {{0, "zero", ""}}},
        {"stream 513", {{513, "high", ""}}},
        {"empty name", {{1, "", "info"}}},
        {"name of 228 characters", {{1, std::string(228, 'n'), ""}}},
        {"stream twice", {{1, "one", ""}, {1, "again", ""}}},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        bool invalid_argument = false;
        EXPECT_EQ(failureOf([&] { recoverIndexedFile(source, target, item.streams); },
                            &invalid_argument),
                  "invalid argument");
        EXPECT_TRUE(invalid_argument);
        EXPECT_FALSE(ku_util::filesystem::exists(target));
    }
    std::string legacy = recording.unclosed;
    legacy[4] = 0x10;
    legacy[5] = 0x01;
    std::string unknown = recording.unclosed;
    unknown[4] = 0x23;
    std::string not_ifhd = recording.unclosed;
    not_ifhd[0] = 'X';
    struct SourceCase
    {
        const char* what;
        std::string path;
        std::string expected;
    };
    const SourceCase sources[] = {
        {"legacy", folder.write("legacy.dat", legacy), "unsupported file version"},
        {"unknown version", folder.write("unknown.dat", unknown), "unsupported file version"},
        {"not a container", folder.write("other.dat", not_ifhd), folder.join("other.dat") + " is not a valid DAT file"},
        {"short", folder.write("short.dat", recording.unclosed.substr(0, 2000)), "end of file"},
        {"missing", folder.join("missing.dat"), "unable to open file " + folder.join("missing.dat")},
    };
    for (const SourceCase& item : sources)
    {
        SCOPED_TRACE(item.what);
        EXPECT_EQ(failureOf([&] { recoverIndexedFile(item.path, target); }), item.expected);
        EXPECT_FALSE(ku_util::filesystem::exists(target));
    }

    // The source is never the target, under any name.
    const std::string link = folder.join("link.dat");
    ASSERT_EQ(::link(source.c_str(), link.c_str()), 0);
    for (const std::string& same : {source, link})
    {
        bool invalid_argument = false;
        EXPECT_EQ(failureOf([&] { recoverIndexedFile(source, same); }, &invalid_argument),
                  "the target is the source");
        EXPECT_TRUE(invalid_argument);
        EXPECT_EQ(ScratchFolder::read(source), recording.unclosed);
    }
}

TEST(Recovery, FailingTargetsReportNoSuccess)
{
    ScratchFolder folder;
    const Recording recording = record(folder, 0x500, 20);
    const std::string source = folder.write("source.dat", recording.unclosed);
    const std::string under_file = folder.pathUnderRegularFile("target.dat");
    EXPECT_EQ(failureOf([&] { recoverIndexedFile(source, under_file); }),
              "unable to open file " + under_file);
    EXPECT_EQ(failureOf([&] { recoverIndexedFile(source, full_device); }), "write failed");
    // Written without a failure, but nothing reads back.
    EXPECT_EQ(failureOf([&] { recoverIndexedFile(source, "/dev/null"); }),
              "recovered file does not read back");
    // A device is never removed.
    for (const char* device : {full_device, "/dev/null"})
    {
        struct stat status;
        EXPECT_EQ(::stat(device, &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }

    // The target's file system fills up in its header, in the middle of the
    // chunks, in the index and in the table.
    const std::string target = folder.join("target.dat");
    recoverIndexedFile(source, target);
    const uint64_t copy_size = ScratchFolder::read(target).size();
    ASSERT_EQ(::unlink(target.c_str()), 0);
    for (const uint64_t limit : {uint64_t(1000), uint64_t(2048 + 500),
                                 uint64_t(recording.unclosed.size() + 100), copy_size - 100})
    {
        SCOPED_TRACE(limit);
        const ChildOutcome outcome = runWithFileSizeLimit(limit, [&] {
            recoverIndexedFile(source, target);
            return std::string("recovered");
        });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.exit_code, child_exception_exit_code);
        EXPECT_EQ(outcome.message, "write failed");
        EXPECT_FALSE(ku_util::filesystem::exists(target));
        EXPECT_EQ(ScratchFolder::read(source), recording.unclosed);
    }
    // An existing target is replaced.
    folder.write("target.dat", "old content");
    const RecoveryReport report = recoverIndexedFile(source, target);
    EXPECT_TRUE(report.lossless);
    EXPECT_EQ(chunksOf(readWrittenFile(target)), recording.chunks);
}

TEST(Recovery, BigChunkCutOffKeepsTheEarlierOnes)
{
    ScratchFolder folder;
    const std::string path = folder.join("big.dat");
    ifhd::v500::IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 0);
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = 0x500;
    std::vector<Chunk> chunks;
    for (size_t index = 0; index < 3; ++index)
    {
        chunks.push_back(numberedChunk(index, 10));
        writer.writeChunk(chunks.back().stream_id, chunks.back().data.data(),
                          uint32_t(chunks.back().data.size()), chunks.back().time_stamp, 0);
        chunks.back().flags = 0;
    }
    writer.flush();
    const uint64_t big_position = ScratchFolder::read(path).size();
    std::string big(4 << 20, 'B');
    writer.writeChunk(2, big.data(), uint32_t(big.size()), 5000000, 0);
    writer.flush();
    const std::string whole = ScratchFolder::read(path);
    writer.close();
    for (const uint64_t cut : {big_position + 32, big_position + 4096, uint64_t(whole.size() - 16)})
    {
        SCOPED_TRACE(cut);
        recoverAndCheck(folder, whole.substr(0, cut), chunks,
                        {3, big_position, RecoveryStop::ChunkCutOff, cut_off, false});
    }
    chunks.push_back({2, 5000000, 0, big});
    recoverAndCheck(folder, whole, chunks,
                    {4, whole.size(), RecoveryStop::FileEnd, "end of file", true});
}

} // namespace recovery_test
