// The writer's gathered chunks: data given in pieces makes the same file as
// the same data given joined, in every way of writing, and the pieces are
// not read after writeChunk returned.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace gathered_write_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

// Given to create as the way's flags. One entry of ways passes 0 instead, so the same chunks also
// go through the write cache and its thread.
constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
constexpr uint64_t mib = 1024 * 1024;

// A repeatable byte stream from a linear congruential generator in wrapping 32-bit arithmetic. The
// same length and seed give the same bytes, so a reader can recompute what a chunk must hold from
// its index alone, without keeping the data.
std::string payload(size_t length, uint32_t seed)
{
    std::string bytes(length, '\0');
    uint32_t value = seed * 2654435761u + 7;
    for (size_t index = 0; index < length; ++index)
    {
        value = value * 1103515245u + 12345u;
        // Takes the top byte: the low bits of a generator modulo a power of two repeat after a
        // short period.
        bytes[index] = static_cast<char>(value >> 24);
    }
    return bytes;
}

/// Where a chunk's data is cut into pieces: the lengths of all pieces but
/// the last, which takes the rest (cut short where the data ends).
const std::vector<std::vector<uint32_t>> cuts = {
    {},                                                 // one piece
    {0},                                                // an empty piece first
    {20},                                               // a head, as a sample's
    {20, 0, 0},                                         // empty pieces inside
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, // sixteen pieces
};

struct Chunk
{
    uint16_t stream;
    uint32_t size;
};

// The order matters, because a chunk's index also picks its payload seed, its time, its flags and
// its cut. Index 4, for example, has 15 bytes and the cut 1, 2, 3 and so on: the first five pieces
// take all 15 bytes and the other eleven are empty.
std::vector<Chunk> chunkSequence()
{
    std::vector<Chunk> chunks;
    for (const uint32_t size : {0u, 1u, 15u, 16u, 17u, 100u, 1023u, 1024u, 4096u})
    {
        chunks.push_back({1, size});
        chunks.push_back({2, size});
    }
    // With 120 bytes, the sixteen-piece cut comes out even: 1 + 2 + ... + 15 = 120, which leaves
    // the last piece empty.
    for (int index = 0; index < 3000; ++index)
    {
        chunks.push_back({uint16_t(1 + index % 3), 120});
    }
    // Sizes just below, at and just above one MiB, with small chunks between and behind them.
    // Together these big chunks also carry the file past the 2 MiB that the test asks for.
    chunks.push_back({3, uint32_t(mib) - 52});
    chunks.push_back({1, 120});
    chunks.push_back({3, uint32_t(mib)});
    chunks.push_back({3, uint32_t(mib) + 20});
    chunks.push_back({2, 7});
    return chunks;
}

struct Way
{
    const char* name;
    uint32_t flags;
    IndexedFileWriter::DirectWriteMode mode;
    // Passed to create as the history size; 0 in every way but the last.
    int64_t history_size;
};

const Way ways[] = {
    {"separate writes", synchronous, IndexedFileWriter::DW_SeparateWrites, 0},
    {"one write per chunk", synchronous, IndexedFileWriter::DW_OneWritePerChunk, 0},
    {"batched", synchronous, IndexedFileWriter::DW_Batched, 0},
    {"write cache and thread", 0, IndexedFileWriter::DW_Batched, 0},
    // Small enough that the ring wraps.
    {"history ring", synchronous, IndexedFileWriter::DW_Batched, int64_t(2 * mib)},
};

/// The sequence written in @p way, each chunk's data joined or, when
/// @p gathered, in the pieces of cut (index % cuts), which are overwritten
/// right after each writeChunk.
std::string writeSequence(const std::string& path, const Way& way, bool gathered)
{
    IndexedFileWriter writer;
    writer.setDirectWriteMode(way.mode);
    writer.create(path, 0, way.flags, 0, 0, way.history_size, 0, 0, nullptr, 1000);
    // The pointer leads to the writer's own header, so it is used only while the writer lives. The
    // version is set before the first chunk is written.
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v500::version_id;
    writer.setStreamName(1, "first");
    writer.setStreamName(3, "third");
    const std::vector<Chunk> chunks = chunkSequence();
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        const Chunk& chunk = chunks[index];
        std::string data = payload(chunk.size, uint32_t(index));
        const int64_t time = 1000 + 250 * int64_t(index);
        // Indexes 0, 7, 14 and so on carry the flag value 8. Seven and the five cuts share no
        // factor, so each cut meets chunks with and without it.
        const uint32_t flags = index % 7 == 0 ? 8 : 0;
        if (!gathered)
        {
            writer.writeChunk(chunk.stream, data.data(), chunk.size, time, flags);
            continue;
        }
        std::vector<IndexedFileWriter::ChunkPiece> pieces;
        uint32_t at = 0;
        for (const uint32_t length : cuts[index % cuts.size()])
        {
            // Never takes more than is left, so short chunks end in empty pieces. One byte cut as
            // 20, 0, 0 gives the lengths 1, 0, 0 and a last piece of 0.
            const uint32_t taken = std::min(length, chunk.size - at);
            pieces.push_back({data.data() + at, taken});
            at += taken;
        }
        pieces.push_back({data.data() + at, chunk.size - at});
        bool indexed = false;
        writer.writeChunk(chunk.stream, pieces.data(), pieces.size(), time, flags, indexed);
        // The caller's memory is its own again.
        std::memset(&data[0], 0xEE, data.size());
    }
    writer.flush();
    // A fixed time, so that two files written at different moments can still be equal byte for
    // byte. It has to be set before close.
    header->file_time = 1;
    writer.close();
    return readBytes(path);
}

TEST(GatheredWrites, PiecesMakeTheSameFileAsJoinedDataInEveryWay)
{
    ScratchFolder folder;
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        const std::string joined = writeSequence(folder.join("joined.dat"), way, false);
        const std::string gathered = writeSequence(folder.join("gathered.dat"), way, true);
        // Guards the comparison below against passing on two files that are equally empty or cut
        // short.
        ASSERT_GT(joined.size(), 2 * mib);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of several
        // megabytes.
        EXPECT_TRUE(joined == gathered);
    }
    // What the pieces held, not what the caller wrote there afterwards.
    writeSequence(folder.join("batched.dat"), ways[2], true);
    // Index 2 in ways is the batched way without a history, so every chunk of the sequence must
    // still be in the file. Reordering ways changes what is checked here.
    const std::vector<Chunk> chunks = chunkSequence();
    const WrittenFile file = readWrittenFile(folder.join("batched.dat"));
    ASSERT_EQ(file.chunks.size(), chunks.size());
    for (size_t index = 0; index < chunks.size(); ++index)
    {
        if (file.chunks[index].data != payload(chunks[index].size, uint32_t(index)))
        {
            ADD_FAILURE() << "chunk " << index << " differs";
            break;
        }
    }
}

TEST(GatheredWrites, RefusedPiecesLeaveNoChunk)
{
    ScratchFolder folder;
    const std::string first = payload(40, 1);
    const std::string second = payload(24, 2);
    struct Case
    {
        const char* name;
        std::vector<IndexedFileWriter::ChunkPiece> pieces;
        const IndexedFileWriter::ChunkPiece* given;
    };
    // Each piece is valid by itself, one readable byte, so only their number can be the reason for
    // the refusal.
    const std::vector<IndexedFileWriter::ChunkPiece> seventeen(
        IndexedFileWriter::max_chunk_pieces + 1, IndexedFileWriter::ChunkPiece{first.data(), 1});
    const std::vector<Case> cases = {
        {"more than sixteen pieces", seventeen, nullptr},
        {"a null piece with bytes", {{first.data(), 40}, {nullptr, 3}}, nullptr},
        {"no piece array for pieces", {{first.data(), 40}}, nullptr},
    };
    // The file that holds nothing but the second payload, written as joined data. Each refused
    // case must end in exactly these bytes, which shows that the refused call left no trace and
    // the writer stayed usable.
    const std::string reference = [&]
    {
        IndexedFileWriter writer;
        writer.create(folder.join("reference.dat"), 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000);
        writer.writeChunk(1, second.data(), 24, 1000, 0);
        FileHeader* header = nullptr;
        writer.getHeaderRef(header);
        header->file_time = 1;
        writer.close();
        return readBytes(folder.join("reference.dat"));
    }();
    for (size_t index = 0; index < cases.size(); ++index)
    {
        const Case& refused = cases[index];
        SCOPED_TRACE(refused.name);
        const std::string path = folder.join("refused.dat");
        IndexedFileWriter writer;
        writer.create(path, 0, synchronous, 0, 0, 0, 0, 0, nullptr, 1000);
        // Starts as true, so that the check after the throw proves the refused call reset it.
        bool indexed = true;
        // The third case passes a null array together with a count of 1. It is chosen by its
        // position in cases, so the order there must stay.
        const IndexedFileWriter::ChunkPiece* pieces = index == 2 ? nullptr : refused.pieces.data();
        EXPECT_THROW(writer.writeChunk(1, pieces, refused.pieces.size(), 1000, 0, indexed),
                     std::invalid_argument);
        EXPECT_FALSE(indexed);
        const IndexedFileWriter::ChunkPiece piece = {second.data(), 24};
        writer.writeChunk(1, &piece, 1, 1000, 0, indexed);
        FileHeader* header = nullptr;
        writer.getHeaderRef(header);
        header->file_time = 1;
        writer.close();
        EXPECT_TRUE(readBytes(path) == reference);
    }
}

} // namespace gathered_write_test
