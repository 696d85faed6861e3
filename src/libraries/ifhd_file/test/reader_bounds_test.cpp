// The reader on ring-buffer files whose header sends the history jumps in a
// circle and claims far more chunks than the file holds: every pass, forwards
// and backwards, ends after at most as many chunks as fit into the data area.
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace reader_bounds_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint64_t data_offset = 2048;
constexpr uint64_t stored = 48;
constexpr uint64_t first_chunk = data_offset + 3 * stored;
constexpr uint64_t ring_end = first_chunk + 3 * stored;
constexpr uint64_t chunks_in_area = 8 * stored / chunk_header_size;

/// Three oldest chunks from the first chunk to the ring end, three newest
/// at the data offset, two behind the ring end; every chunk links to the
/// one before it in the file.
std::string ring(uint64_t historyEnd)
{
    HandBuiltFile built;
    built.header.first_chunk_offset = first_chunk;
    built.header.ring_end_offset = ring_end;
    built.header.history_end_offset = historyEnd;
    built.header.max_chunk_size = stored;
    for (uint64_t index = 0; index < 8; ++index)
    {
        built.putChunk(data_offset + index * stored, 1, 1000 + static_cast<int64_t>(index),
                       index == 0 ? 0 : stored, std::string(16, 'r'), index);
    }
    built.header.chunk_count = uint64_t(1) << 40;
    return built.bytes();
}

/// Chunks delivered until the pass ends (end of file or another failure).
uint64_t pass(IndexedFileReader& reader, uint32_t flags)
{
    uint64_t delivered = 0;
    try
    {
        for (; delivered <= 4 * chunks_in_area; ++delivered)
        {
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, flags, 0);
        }
    }
    catch (const std::exception&)
    {
    }
    return delivered;
}

TEST(ReaderBounds, CircularHistoryJumpsEndWithTheDataArea)
{
    struct Case
    {
        const char* what;
        uint64_t history_end;
        /// A history end out of the recording order is refused at open.
        bool refused;
    };
    const Case cases[] = {
        {"history end behind the ring end", ring_end + 2 * stored, true},
        {"history end far behind the file", uint64_t(1) << 62, true},
        {"history end inside a chunk", data_offset + stored + 16, false},
    };
    ScratchFolder folder;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        const std::string path = folder.write("circle.dat", ring(item.history_end));
        ifhd::v500::IndexedFileReader reader;
        if (item.refused)
        {
            EXPECT_THROW(reader.open(path, -1, 0), std::runtime_error);
            continue;
        }
        reader.open(path, -1, 0);
        EXPECT_LE(pass(reader, 0), chunks_in_area);
        reader.reset();
        const int64_t last = static_cast<int64_t>(chunks_in_area) - 1;
        try
        {
            reader.seek(0, last, ChunkNumber, 0);
        }
        catch (const std::exception&)
        {
            reader.reset();
        }
        EXPECT_LE(pass(reader, IndexedFileReader::read_backwards), chunks_in_area);
    }
}

} // namespace reader_bounds_test
