// Writes the seed files of the reader's fuzz target into the folder given:
// a small recording of every version from 0x200 to 0x500, a big-endian
// twin, a ring-buffer history built by hand, a file cut inside a chunk, one
// whose writer ended before closing it, one of each legacy layout, and the
// damaged files of the readers' and the recovery's tests.
//
//   ifhd_reader_fuzz_seeds src/libraries/ifhd_file/fuzz/corpus/ifhd_reader_fuzz
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/dat_bytes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string recording(const std::string& folder, uint32_t version, size_t count)
{
    PlannedRecording plan = threeStreamRecording(count);
    plan.version = version;
    const std::string path = folder + "/.scratch.dat";
    writeRecording(path, plan);
    std::string bytes = readBytes(path);
    std::remove(path.c_str());
    return bytes;
}

/// Oldest history chunks from the first chunk to the ring end, the newest
/// at the data offset, then two chunks written after the history.
std::string wrappedHistory()
{
    constexpr uint64_t data_offset = 2048;
    constexpr uint64_t stored = 48;
    constexpr uint64_t first_chunk = data_offset + 3 * stored;
    constexpr uint64_t ring_end = first_chunk + 3 * stored;
    HandBuiltFile built;
    built.header.first_chunk_offset = first_chunk;
    built.header.ring_end_offset = ring_end;
    built.header.history_end_offset = data_offset + 2 * stored;
    built.header.max_chunk_size = stored;
    const uint64_t positions[] = {first_chunk,      first_chunk + stored, first_chunk + 2 * stored,
                                  data_offset,      data_offset + stored, ring_end,
                                  ring_end + stored};
    const size_t count = sizeof(positions) / sizeof(positions[0]);
    for (size_t index = 0; index < count; ++index)
    {
        built.putChunk(positions[index], 1, 1000 + static_cast<int64_t>(index) * 10,
                       index == 0 ? 0 : stored, std::string(16, static_cast<char>('A' + index)),
                       index);
    }
    built.header.chunk_count = count;
    built.header.time_offset = 1000;
    built.header.duration = (count - 1) * 10;
    std::string references;
    const size_t indexed[] = {0, 3, 5};
    for (size_t entry = 0; entry < 3; ++entry)
    {
        ChunkRef reference;
        std::memset(&reference, 0, sizeof(reference));
        reference.time_stamp = 1000 + static_cast<int64_t>(indexed[entry]) * 10;
        reference.size = stored;
        reference.stream_id = 1;
        reference.chunk_offset = positions[indexed[entry]];
        reference.chunk_number = indexed[entry];
        reference.stream_index = indexed[entry];
        reference.stream_table_position = static_cast<uint32_t>(entry);
        built.addMasterEntry(reference);
        const uint32_t master_position = static_cast<uint32_t>(entry);
        references.append(reinterpret_cast<const char*>(&master_position), 4);
    }
    StreamInfoHeader info;
    std::memset(&info, 0, sizeof(info));
    info.stream_chunk_count = count;
    info.first_time_stamp = 1000;
    info.last_time_stamp = 1000 + static_cast<int64_t>(count - 1) * 10;
    std::memcpy(info.stream_name, "ring", 4);
    built.addExtension("index1", std::string(reinterpret_cast<const char*>(&info), sizeof(info)) +
                                     references);
    return built.bytes();
}

/// A writer that ends (as if killed) after its chunks, without closing.
std::string killedRecording(const std::string& folder)
{
    const std::string path = folder + "/.scratch.dat";
    const pid_t child = ::fork();
    if (child == 0)
    {
        try
        {
            ifhd::v500::IndexedFileWriter writer;
            writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr,
                          1000000);
            writer.setStreamName(1, "video");
            const std::string data(40, 'k');
            for (int index = 0; index < 9; ++index)
            {
                writer.writeChunk(static_cast<uint16_t>(index % 2 + 1), data.data(),
                                  static_cast<uint32_t>(data.size()), 1000 + index * 100000,
                                  index % 4 == 0 ? 8 : 0);
            }
        }
        catch (...)
        {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
    {
        throw std::runtime_error("the killed writer failed");
    }
    std::string bytes = readBytes(path);
    std::remove(path.c_str());
    return bytes;
}

/// Five chunks; the 0x110 file with an index entry for every other chunk
/// and one extension, the 0x100 one with a header extension.
LegacyFile legacyRecording(bool v110)
{
    LegacyFile file;
    for (uint32_t number = 0; number < 5; ++number)
    {
        LegacyChunk chunk;
        chunk.time_stamp = 1000 * (number + 1);
        chunk.flags = number == 2 ? 1 : 0;
        chunk.data = std::string(7 * number + 3, char('a' + number));
        chunk.indexed = !v110 || number % 2 == 0;
        file.chunks.push_back(chunk);
    }
    if (v110)
    {
        LegacyExtension extension;
        extension.name = "calibration";
        extension.data = "lens 4.2";
        file.extensions.push_back(extension);
    }
    else
    {
        file.header_extension = std::string(64, 'h');
    }
    file.description = "legacy seed";
    return file;
}

/// Positions of the chunk headers of a closed recording, in file order.
std::vector<uint64_t> chunkPositions(const std::string& bytes)
{
    const FileHeader header = readAt<FileHeader>(bytes, 0);
    std::vector<uint64_t> positions;
    for (uint64_t position = header.data_offset; position < header.data_offset + header.data_size;)
    {
        positions.push_back(position);
        const ChunkHeader chunk = readAt<ChunkHeader>(bytes, position);
        position += chunkStoredSize(chunk.size - chunk_header_size);
    }
    return positions;
}

/// Damaged files the recovery and the readers must go through: chunks a
/// little over the maximum, a ring whose offsets are out of order, a data
/// area or chunk count that disagrees with the chunks, damaged chunk
/// headers in a closed and in a killed file, a history that dropped
/// streams' index entries, and a file killed while it wrote its index.
void writeDamagedSeeds(const std::string& folder)
{
    const std::string whole = recording(folder, 0x301, 12);
    const FileHeader header = readAt<FileHeader>(whole, 0);
    const std::vector<uint64_t> positions = chunkPositions(whole);
    const size_t size_field = offsetof(ChunkHeader, size);
    const size_t stream_field = offsetof(ChunkHeader, stream_id);
    writeBytes(folder + "/chunk_over_max_301.dat",
               overwritten(whole, positions[7] + size_field, 4, header.max_chunk_size + 16));
    writeBytes(folder + "/chunk_over_max_201.dat",
               overwritten(overwritten(whole, offsetof(FileHeader, version_id), 4, 0x201),
                           positions[7] + size_field, 4, header.max_chunk_size + 32));
    const BuiltFile v110 = makeV110File(legacyRecording(true));
    writeBytes(folder + "/legacy_110_chunk_over_max.dat",
               overwritten(v110.bytes, v110.chunk_offsets[2] + v110_layout::chunk_size, 4,
                           getNumber(v110.bytes, v110_layout::max_chunk_size, 8) + 1));
    const BuiltFile v100 = makeV100File(legacyRecording(false));
    writeBytes(folder + "/legacy_100_chunk_over_next.dat",
               overwritten(v100.bytes,
                           v100.index_table_offset + v100_layout::index_entry_size +
                               v100_layout::entry_size,
                           4, 40));
    writeBytes(folder + "/history_offsets_out_of_order.dat",
               overwritten(wrappedHistory(), offsetof(FileHeader, history_end_offset), 8,
                           2048 + 7 * 48));
    writeBytes(folder + "/data_size_short.dat",
               overwritten(whole, offsetof(FileHeader, data_size), 8, positions[2] - 2048));
    writeBytes(folder + "/chunk_count_max.dat",
               overwritten(whole, offsetof(FileHeader, chunk_count), 8, ~uint64_t(0)));
    writeBytes(folder + "/damaged_chunk_headers.dat",
               overwritten(overwritten(whole, positions[0] + stream_field, 2, 0),
                           positions[5] + size_field, 4, 0xFFFFFFFF));
    const std::string killed = killedRecording(folder);
    // Its 9 chunks of 40 bytes take 80 bytes each.
    writeBytes(folder + "/killed_damaged.dat",
               overwritten(killed, 2048 + 2 * 80 + stream_field, 2, 0));
    // A history that dropped the only index entry of three of its streams.
    const std::string history = folder + "/.scratch.dat";
    writeHistoryThatDroppedEntries(history);
    writeBytes(folder + "/history_dropped_entries.dat", readBytes(history));
    std::remove(history.c_str());
    // Killed after the index extensions: the early header (no table) with
    // the data and the index behind it.
    FileHeader early = header;
    early.extension_offset = 0;
    early.extension_count = 0;
    std::string while_closing = whole.substr(0, header.extension_offset);
    while_closing.replace(0, sizeof(early), reinterpret_cast<const char*>(&early), sizeof(early));
    writeBytes(folder + "/killed_while_closing.dat", while_closing);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try
    {
        const uint32_t versions[] = {0x200, 0x201, 0x300, 0x301, 0x400, 0x500};
        for (const uint32_t version : versions)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "/version_%x.dat", version);
            writeBytes(folder + name, recording(folder, version, 12));
        }
        writeBytes(folder + "/big_endian_301.dat", bigEndianTwin(recording(folder, 0x301, 12)));
        writeBytes(folder + "/wrapped_history.dat", wrappedHistory());
        const std::string whole = recording(folder, 0x500, 12);
        // Cut inside the data of the chunks, before the index.
        const FileHeader header = readAt<FileHeader>(whole, 0);
        writeBytes(folder + "/truncated.dat",
                   whole.substr(0, header.data_offset + header.data_size / 2 + 5));
        writeBytes(folder + "/killed.dat", killedRecording(folder));
        writeBytes(folder + "/legacy_110.dat", makeV110File(legacyRecording(true)).bytes);
        writeBytes(folder + "/legacy_100.dat", makeV100File(legacyRecording(false)).bytes);
        writeDamagedSeeds(folder);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
