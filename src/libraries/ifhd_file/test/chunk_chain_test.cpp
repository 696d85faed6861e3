// The raw walk of the chunk chain on files cut or damaged at every kind of
// place: it keeps the chunks before the damage and stops at the first that
// does not check out.
#include <ifhd_file.h>

#include "support/chunk_chain.h"
#include "support/failure_paths.h"
#include "support/kill_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace chunk_chain_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

// Each entry gives stream, number within the stream, data size, time stamp and flags. The sizes
// cover data that needs padding (100 and 17 bytes), no data at all, and 4096 bytes, which with the
// 32-byte header need no padding.
const ScriptChunk chunks[] = {{1, 0, 100, 10, 1}, {2, 0, 17, 20, 0}, {1, 1, 0, 30, 0}, {3, 0, 4096, 40, 0}};
// Each step is the 32-byte header plus the data, rounded up to 16: 132 becomes 144, 49 becomes 64,
// and the empty chunk takes 32. The fourth chunk thus starts at 2288. A change to the sizes above
// must be carried over here by hand.
constexpr uint64_t chunk_positions[] = {2048, 2048 + 144, 2048 + 144 + 64, 2048 + 144 + 64 + 32};

/// A finished file of the four chunks; stream 2 is left unnamed.
std::string finishedFile(const ScratchFolder& folder)
{
    const std::string path = folder.join("whole.dat");
    IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 1000000);
    writer.setStreamName(1, "video");
    for (const ScriptChunk& chunk : chunks)
    {
        const std::string data = chunkPayload(chunk);
        writer.writeChunk(chunk.stream, data.data(), chunk.size, chunk.time_stamp, chunk.flags);
    }
    // Closing has to come before the file is read back, since it completes the header and puts the
    // extension data behind the chunks.
    writer.close();
    return readWholeFile(path);
}

// Overwrites in place and in host byte order, which is also the order of the files written here.
// The caller keeps the whole value inside the string, because indexing does not check the range.
// Copying bytes allows positions such as 82 that are not aligned for the type.
void putU16(std::string& bytes, uint64_t at, uint16_t value)
{
    std::memcpy(&bytes[at], &value, sizeof(value));
}

void putU32(std::string& bytes, uint64_t at, uint32_t value)
{
    std::memcpy(&bytes[at], &value, sizeof(value));
}

void putU64(std::string& bytes, uint64_t at, uint64_t value)
{
    std::memcpy(&bytes[at], &value, sizeof(value));
}

TEST(ChunkChain, StopsAtTheFirstChunkThatDoesNotCheckOut)
{
    // A damage is applied to a private copy of the sound file. The count is that of the leading
    // chunks that must survive, and a null stop reason means the reason is not compared.
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
        size_t found;
        const char* stop_reason;
    };
    // Here 2256, and the fourth chunk 2288. Within a chunk header the rows below patch the offset
    // to the previous chunk at 12, the size including the header at 16, and the stream id at 20.
    // The second chunk takes 64 bytes, so a stored offset of 48 in the third one breaks the chain.
    const uint64_t third = chunk_positions[2];
    const uint64_t fourth = chunk_positions[3];
    const Case cases[] = {
        {"cut behind the third chunk", [&](std::string& b) { b.resize(fourth); }, 3, "end of file"},
        {"cut in the fourth chunk's header", [&](std::string& b) { b.resize(fourth + 31); }, 3,
         "chunk header outside the file"},
        {"cut in the fourth chunk's data", [&](std::string& b) { b.resize(fourth + 32 + 4095); },
         3, "chunk outside the file"},
        {"cut in the first chunk's header", [&](std::string& b) { b.resize(2048 + 20); }, 0,
         "chunk header outside the file"},
        {"nothing behind the header", [&](std::string& b) { b.resize(2048); }, 0, "end of file"},
        {"zeros behind the third chunk", [&](std::string& b)
         { b.replace(fourth, b.size() - fourth, std::string(b.size() - fourth, '\0')); },
         3, "chunk smaller than its header"},
        {"size below the header", [&](std::string& b) { putU32(b, third + 16, 31); }, 2,
         "chunk smaller than its header"},
        {"stream id 0", [&](std::string& b) { putU16(b, third + 20, 0); }, 2, "invalid stream id"},
        {"stream id 513", [&](std::string& b) { putU16(b, third + 20, 513); }, 2,
         "invalid stream id"},
        {"wrong offset to the previous chunk", [&](std::string& b) { putU32(b, third + 12, 48); },
         2, "chunk does not follow its predecessor"},
        {"first chunk names a predecessor", [&](std::string& b) { putU32(b, 2048 + 12, 16); }, 0,
         "chunk does not follow its predecessor"},
        {"size beyond the file", [&](std::string& b) { putU32(b, fourth + 16, 0x7FFFFFF0); }, 3,
         "chunk outside the file"},
        // The header that create writes has neither offset yet.
        {"header of create", [&](std::string& b)
         {
             // With both fields zero the walk must still start at 2048 and find all four chunks.
             putU64(b, 24, 0);
             putU64(b, 82, 0);
         },
         4, nullptr},
        {"first chunk offset unaligned", [&](std::string& b) { putU64(b, 82, 2056); }, 0,
         "unaligned chunk"},
        {"no file id", [&](std::string& b) { b[0] = 'X'; }, 0, "no file id"},
        {"shorter than a header", [&](std::string& b) { b.resize(2047); }, 0, "no header"},
    };
    ScratchFolder folder;
    const std::string whole = finishedFile(folder);
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string bytes = whole;
        item.damage(bytes);
        const ChunkChain chain = walkChunkChain(bytes);
        // This has to be an assertion that ends the test: with more than four chunks found, the
        // loop below would index past the end of both expectation arrays.
        ASSERT_EQ(chain.chunks.size(), item.found) << chain.stop_reason;
        if (item.stop_reason != nullptr)
        {
            EXPECT_EQ(chain.stop_reason, item.stop_reason);
        }
        // What was found must be the untouched beginning of the sequence, so a right count made of
        // wrong chunks fails too.
        for (size_t index = 0; index < chain.chunks.size(); ++index)
        {
            EXPECT_EQ(chain.chunks[index].position, chunk_positions[index]);
            EXPECT_EQ(compareChunk(chain.chunks[index], chunks[index]), "");
        }
    }
}

// The stored sizes add up to 144 + 64 + 32 + 4128 = 4368, so the walk has to end at 6416. Bytes
// follow there, which is why the reason must differ from that of a file ending right behind its
// last chunk.
TEST(ChunkChain, FinishedFileStopsAtItsExtensionData)
{
    ScratchFolder folder;
    const std::string bytes = finishedFile(folder);
    const ChunkChain chain = walkChunkChain(bytes);
    ASSERT_TRUE(chain.has_header);
    ASSERT_EQ(chain.chunks.size(), 4u);
    EXPECT_EQ(chain.end, 2048 + chain.header.data_size);
    EXPECT_NE(chain.stop_reason, "end of file");
}

// Turns the file header and the four chunk headers into the opposite byte order; payload and
// extension data stay as written. The walk must then return the same chunks as from the native
// file.
TEST(ChunkChain, ReadsChunksOfTheOtherByteOrder)
{
    ScratchFolder folder;
    std::string bytes = finishedFile(folder);
    FileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    // Must be set before the loop, because the conversion of each chunk header is given this
    // header to tell the file's byte order.
    header.byte_order = ifhd::getCurrentPlatformByteorder() == ifhd::byte_order_little_endian
                            ? ifhd::byte_order_big_endian
                            : ifhd::byte_order_little_endian;
    for (uint64_t position : chunk_positions)
    {
        ChunkHeader chunk;
        std::memcpy(&chunk, bytes.data() + position, sizeof(chunk));
        stream2ChunkHeader(header, chunk);
        std::memcpy(&bytes[position], &chunk, sizeof(chunk));
    }
    // The conversion works on a copy, so that the original stays readable in host order for the
    // comparison below.
    FileHeader stored = header;
    stream2FileHeader(stored);
    std::memcpy(&bytes[0], &stored, sizeof(stored));

    const ChunkChain chain = walkChunkChain(bytes);
    EXPECT_EQ(chain.header.byte_order, header.byte_order);
    // Shows that the header was turned back: 2048 is 0x0800, and its eight bytes read in the wrong
    // order would give 0x0008000000000000.
    EXPECT_EQ(uint64_t(chain.header.data_offset), 2048u);
    ASSERT_EQ(chain.chunks.size(), 4u);
    for (size_t index = 0; index < 4; ++index)
    {
        EXPECT_EQ(compareChunk(chain.chunks[index], chunks[index]), "");
    }
}

/// A history of 10 s, a chunk of 1000 bytes a second on two streams: 20
/// chunks (the ring keeps 8 to 19), quitHistory, 3 chunks behind the ring,
/// flushed and not closed. Chunk n is chunk n / 2 of stream 1 + n % 2.
std::string wrappedRingFile(const ScratchFolder& folder, std::vector<ScriptChunk>& written)
{
    const std::string path = folder.join("ring.dat");
    IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 10000000, 0, 0, 0, nullptr,
                  1000000);
    for (uint64_t index = 0; index < 23; ++index)
    {
        if (index == 20)
        {
            // Called before chunk 20 is written, so chunks 20 to 22 go behind the ring instead of
            // overwriting chunks 8 to 10.
            writer.quitHistory();
        }
        // Time stamps count microseconds, so one million apart is one second. Index 7, for
        // example, becomes chunk 3 of stream 2.
        const ScriptChunk chunk{uint16_t(1 + index % 2), index / 2, 1000, int64_t(index) * 1000000,
                                0};
        const std::string data = chunkPayload(chunk);
        writer.writeChunk(chunk.stream, data.data(), chunk.size, chunk.time_stamp, chunk.flags);
        written.push_back(chunk);
    }
    // Without a close no extension data follows, so the file ends right behind chunk 22 and a full
    // walk can report the end of the file.
    writer.flush();
    return readWholeFile(path);
}

TEST(ChunkChain, RingWalkFollowsTheRecordingOrder)
{
    ScratchFolder folder;
    std::vector<ScriptChunk> written;
    const std::string whole = wrappedRingFile(folder, written);
    // 32 bytes of header and 1000 of data make 1032, rounded up to 1040. The ring has twelve such
    // places, and the oldest chunk, 8, lies in the ninth at 10368.
    constexpr uint64_t stored = 1040;
    const uint64_t first = 2048 + 8 * stored;

    const ChunkChain chain = walkRingChunkChain(whole);
    ASSERT_TRUE(locatesWrappedRing(chain.header));
    EXPECT_EQ(chain.start, first);
    // Chunks 8 to 11 up to the ring's end, 12 to 19 from the start of the data area, then 20 to 22
    // behind the ring.
    ASSERT_EQ(chain.chunks.size(), 15u) << chain.stop_reason;
    EXPECT_EQ(chain.stop_reason, "end of file");
    for (size_t index = 0; index < chain.chunks.size(); ++index)
    {
        EXPECT_EQ(compareChunk(chain.chunks[index], written[8 + index]), "") << index;
    }
    // Chunks 12 to 19 overwrote 0 to 7, 20 to 22 lie behind the ring.
    EXPECT_EQ(chain.chunks[3].position, 2048 + 11 * stored);
    // Fifth in recording order but first in the file: chunk 12 took the place of chunk 0.
    EXPECT_EQ(chain.chunks[4].position, 2048u);
    EXPECT_EQ(chain.chunks[12].position, 2048 + 12 * stored);
    // In file order the walk breaks off at the oldest chunk kept.
    EXPECT_LT(walkChunkChain(whole).chunks.size(), 15u);

    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
        size_t found;
        const char* stop_reason;
    };
    // The header fields patched here are the offset of the oldest chunk at 82, the ring end at 90
    // and the history end at 98. A ring end 16 bytes early cuts into chunk 11, leaving 8 to 10. A
    // history end 16 bytes early cuts into chunk 19, leaving 4 + 7 = 11 chunks.
    const Case cases[] = {
        {"history end behind the oldest chunk", [&](std::string& b) { putU64(b, 98, first + 16); },
         0, "ring offsets out of order"},
        {"ring end beyond the file", [&](std::string& b) { putU64(b, 90, b.size() + 16); }, 0,
         "ring offsets out of order"},
        {"ring end inside a chunk", [&](std::string& b) { putU64(b, 90, 2048 + 12 * stored - 16); },
         3, "chunk across the end of its stretch"},
        {"history end inside a chunk", [&](std::string& b) { putU64(b, 98, 2048 + 8 * stored - 16); },
         11, "chunk across the end of its stretch"},
        {"a chunk behind the ring that does not follow", [&](std::string& b)
         { putU32(b, 2048 + 13 * stored + 12, 48); },
         13, "chunk does not follow its predecessor"},
        {"the header of create", [&](std::string& b)
         {
             // With all three offsets equal the walk begins at 2048, where chunk 12 now lies. That
             // chunk is not accepted as the first of a chain, so nothing is found.
             putU64(b, 82, 2048);
             putU64(b, 90, 2048);
             putU64(b, 98, 2048);
         },
         0, "chunk does not follow its predecessor"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string bytes = whole;
        item.damage(bytes);
        const ChunkChain damaged = walkRingChunkChain(bytes);
        ASSERT_EQ(damaged.chunks.size(), item.found) << damaged.stop_reason;
        EXPECT_EQ(damaged.stop_reason, item.stop_reason);
        for (size_t index = 0; index < damaged.chunks.size(); ++index)
        {
            // Damage shortens the walk but does not move its start, so the chunks still compare
            // from number 8 on.
            EXPECT_EQ(compareChunk(damaged.chunks[index], written[8 + index]), "");
        }
    }
}

TEST(ChunkPayload, DependsOnStreamNumberAndPosition)
{
    const ScriptChunk first{1, 0, 64, 0, 0};
    const ScriptChunk next{1, 1, 64, 0, 0};
    const ScriptChunk other{2, 0, 64, 0, 0};
    const std::string data = chunkPayload(first);
    EXPECT_NE(data, chunkPayload(next));
    EXPECT_NE(data, chunkPayload(other));
    // Neighbouring groups of eight bytes differ, so data shifted by eight bytes would be noticed.
    EXPECT_NE(data.substr(0, 8), data.substr(8, 8));
    EXPECT_TRUE(chunkPayloadMatches(first, data.data(), data.size()));
    EXPECT_FALSE(chunkPayloadMatches(next, data.data(), data.size()));
    EXPECT_FALSE(chunkPayloadMatches(first, data.data(), data.size() - 1));
    // Any slice is the same bytes as the whole.
    char slice[13];
    // Bytes 21 to 33 begin and end off an eight-byte boundary, so the fill has to handle a partial
    // group at both ends.
    fillChunkPayload(1, 0, 21, slice, sizeof(slice));
    EXPECT_EQ(std::string(slice, sizeof(slice)), data.substr(21, 13));
}

} // namespace chunk_chain_test
