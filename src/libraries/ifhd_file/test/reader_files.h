// Files for the reader's tests: recordings made by the writer, their
// big-endian twins, byte patches of single fields, and files built by hand
// where no writer makes them (histories, damage).
#ifndef IFHD_FILE_TEST_READER_FILES_H
#define IFHD_FILE_TEST_READER_FILES_H

#include <ifhd_file.h>

#include "written_file.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ifhd_test
{

/// One chunk to write: stream, time, flags and data.
struct PlannedChunk
{
    uint16_t stream_id;
    int64_t time_stamp;
    uint32_t flags;
    std::string data;
};

// One file to be made by writeRecording. The maps are keyed by stream id and may name streams that
// have no chunks; such a stream still gets a table, which the reader then reports as having no
// chunks.
struct PlannedRecording
{
    // Written in this order, so without a history a chunk's position here is its chunk number in
    // the file.
    std::vector<PlannedChunk> chunks;
    std::map<uint16_t, std::string> names;
    std::map<uint16_t, std::string> additional;
    // Stored in the file header as it is; the same v500 writer produces the file whatever version
    // is set here.
    uint32_t version = ifhd::v201_v301::version_id_with_history_end_offset;
    // Smallest time distance between two indexed chunks of a stream; 0 puts an entry for each
    // chunk into the index.
    int64_t index_delay = 1000000;
};

/// Writes @p plan with the writer the file layer uses.
inline void writeRecording(const std::string& path, const PlannedRecording& plan)
{
    ifhd::v500::IndexedFileWriter writer;
    // The fifth argument, the history length, is 0 here, so no chunk is dropped;
    // writeHistoryThatDroppedEntries passes 2000 in the same place.
    writer.create(path, 0, ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0,
                  nullptr, plan.index_delay);
    // The pointer leads to the writer's own header, so the version set through it ends up in the
    // file. A copy would leave the writer's default there.
    ifhd::v201_v301::FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = plan.version;
    for (const auto& name : plan.names)
    {
        writer.setStreamName(name.first, name.second.c_str());
    }
    for (const auto& info : plan.additional)
    {
        // The size travels with the data, so additional info may contain zero bytes.
        writer.setAdditionalStreamInfo(info.first, info.second.data(),
                                       static_cast<uint32_t>(info.second.size()), false);
    }
    for (const PlannedChunk& chunk : plan.chunks)
    {
        writer.writeChunk(chunk.stream_id, chunk.data.data(),
                          static_cast<uint32_t>(chunk.data.size()), chunk.time_stamp, chunk.flags);
    }
    writer.close();
}

/// Chunks of streams 1 to 3 every 100 ms, data lengths 0 to 70, every
/// seventh chunk of a stream flagged 8.
inline PlannedRecording threeStreamRecording(size_t count)
{
    // Chunk 22 as an example: stream 22 % 3 + 1 = 2, time 5000 + 2200000 = 2205000, flag 8 because
    // 22 / 3 = 7 is divisible by 7, and 22 letters 'w'.
    PlannedRecording plan;
    for (size_t index = 0; index < count; ++index)
    {
        PlannedChunk chunk;
        chunk.stream_id = static_cast<uint16_t>(index % 3 + 1);
        chunk.time_stamp = 5000 + static_cast<int64_t>(index) * 100000;
        // The division by 3 gives the chunk's index within its stream, so the three streams are
        // flagged together: chunks 0 to 2, then 21 to 23, then 42 to 44.
        chunk.flags = (index / 3) % 7 == 0 ? 8 : 0;
        // Chunks 0 and 71 carry no data, which brings the empty chunk into any recording that is
        // not itself empty.
        chunk.data = std::string(index % 71, static_cast<char>('a' + index % 26));
        plan.chunks.push_back(chunk);
    }
    plan.names = {{1, "video"}, {2, "can"}, {3, "gps"}};
    plan.additional = {{2, std::string("can description", 15)}};
    return plan;
}

// Copies instead of casting, since a record may start at an unaligned position. The caller must
// make sure that position + sizeof(T) lies within the bytes.
template <typename T>
T readAt(const std::string& bytes, uint64_t position)
{
    T value;
    std::memcpy(&value, bytes.data() + position, sizeof(T));
    return value;
}

// Overwrites in place and does not grow the string, so the whole value must fit behind the
// position. The width written is that of T.
template <typename T>
void writeAt(std::string& bytes, uint64_t position, const T& value)
{
    std::memcpy(&bytes[position], &value, sizeof(T));
}

/// Position of the table record of the extension @p name.
/// A history of 2000 units with an index delay of 10^6 units, so that each
/// stream's first chunk alone is indexed: streams "a" to "d" write at 1000
/// to 4000, the history drops the chunks at 1000 with the only entries of
/// the streams 1, 3 and 4; after it, stream 2 writes at 9000.
inline void writeHistoryThatDroppedEntries(const std::string& path)
{
    ifhd::v500::IndexedFileWriter writer;
    // The window of 2000 decides what stays: with the newest chunks at 4000, those at 2000 are
    // just kept and those at 1000 are dropped.
    writer.create(ku_util::filesystem::Path(path), 0,
                  ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0, 2000, 0, 0, 0, nullptr,
                  1000000);
    const char* const names[] = {"a", "b", "c", "d"};
    // Ids start at 1 because the reader takes stream id 0 to mean the whole file.
    for (uint16_t id = 1; id <= 4; ++id)
    {
        writer.setStreamName(id, names[id - 1]);
    }
    const std::string data(16, 'x');
    for (int64_t time = 1000; time <= 4000; time += 1000)
    {
        for (uint16_t id = 1; id <= 4; ++id)
        {
            writer.writeChunk(id, data.data(), uint32_t(data.size()), time, 0);
        }
    }
    // The history has to end before the chunk at 9000 is written; with the window still running,
    // the chunks at 2000 to 4000 would be too old to stay.
    writer.quitHistory();
    writer.writeChunk(2, data.data(), uint32_t(data.size()), 9000, 0);
    writer.close();
}

// Walks the extension table and compares whole names, case included, so "index1" does not match
// "index10". A missing name throws, which keeps a test from patching some other place.
inline uint64_t extensionRecordPosition(const std::string& bytes, const std::string& name)
{
    using namespace ifhd::v201_v301;
    // The header is taken without conversion, so the bytes must be in the host's byte order; a
    // big-endian twin cannot be searched this way.
    const FileHeader header = readAt<FileHeader>(bytes, 0);
    for (uint32_t index = 0; index < header.extension_count; ++index)
    {
        const uint64_t at = header.extension_offset + uint64_t(index) * sizeof(FileExtension);
        if (name == bytes.c_str() + at)
        {
            return at;
        }
    }
    throw std::runtime_error("no extension " + name);
}

// Returns a copy; to change the record in the file, write to extensionRecordPosition.
inline ifhd::v201_v301::FileExtension extensionRecord(const std::string& bytes,
                                                      const std::string& name)
{
    return readAt<ifhd::v201_v301::FileExtension>(bytes, extensionRecordPosition(bytes, name));
}

/// The same file in big-endian byte order (the host is little endian).
inline std::string bigEndianTwin(const std::string& bytes)
{
    using namespace ifhd::v201_v301;
    // Reads come from bytes and writes go to the twin, so converted numbers never steer the walk.
    std::string twin = bytes;
    // The conversion functions look at this header's byte order to decide whether to swap.
    // Swapping is its own inverse, so the functions meant for reading also produce the foreign
    // order.
    FileHeader order = readAt<FileHeader>(bytes, 0);
    order.byte_order = ifhd::byte_order_big_endian;
    const FileHeader header = readAt<FileHeader>(bytes, 0);

    // Needs chunks that follow each other without gaps from the data offset to the data end, as a
    // recording without history has them.
    for (uint64_t position = header.data_offset; position < header.data_offset + header.data_size;)
    {
        ChunkHeader chunk = readAt<ChunkHeader>(bytes, position);
        // Taken before the conversion below swaps chunk.size; it includes the fill bytes, without
        // which the next header would be missed.
        const uint64_t stored = chunkStoredSize(chunk.size - chunk_header_size);
        stream2ChunkHeader(order, chunk);
        writeAt(twin, position, chunk);
        position += stored;
    }
    for (uint32_t index = 0; index < header.extension_count; ++index)
    {
        const uint64_t at = header.extension_offset + uint64_t(index) * sizeof(FileExtension);
        FileExtension record = readAt<FileExtension>(bytes, at);
        const std::string name = record.name;
        const uint64_t data = record.data_position;
        // The order of the three tests matters: "index0" and "index_add1" also begin with "index"
        // and would otherwise be converted as stream tables.
        if (name == "index0")
        {
            for (uint64_t offset = 0; offset + sizeof(ChunkRef) <= record.data_size;
                 offset += sizeof(ChunkRef))
            {
                ChunkRef entry = readAt<ChunkRef>(bytes, data + offset);
                stream2ChunkRef(order, entry);
                writeAt(twin, data + offset, entry);
            }
        }
        else if (name.compare(0, 9, "index_add") == 0)
        {
            AdditionalIndexInfo info = readAt<AdditionalIndexInfo>(bytes, data);
            stream2AdditionalStreamIndexInfo(order, info);
            writeAt(twin, data, info);
        }
        else if (name.compare(0, 5, "index") == 0)
        {
            StreamInfoHeader info = readAt<StreamInfoHeader>(bytes, data);
            // Computed while info is still in host order. The additional info between header and
            // references is plain bytes and stays as it is.
            const uint64_t references = data + sizeof(info) + info.additional_info_size;
            for (uint64_t at_ref = references; at_ref + 4 <= data + record.data_size; at_ref += 4)
            {
                StreamRef reference = readAt<StreamRef>(bytes, at_ref);
                stream2StreamRef(order, reference);
                writeAt(twin, at_ref, reference);
            }
            stream2StreamInfoHeader(order, info);
            writeAt(twin, data, info);
        }
        // Converted last, because the data size in the record bounds the loops above. Extensions
        // with other names get only their table record converted.
        stream2FileHeaderExtension(order, &record, 1);
        writeAt(twin, at, record);
    }
    FileHeader converted = header;
    converted.byte_order = ifhd::byte_order_big_endian;
    stream2FileHeader(converted);
    writeAt(twin, 0, converted);
    return twin;
}

/// Builds a file from chunks placed at chosen positions, with a master index
/// and extensions behind the data area.
class HandBuiltFile
{
public:
    // Starts as a file without history: first chunk, ring end and history end all equal the data
    // offset, which also satisfies the order the reader demands of them.
    HandBuiltFile()
    {
        std::memset(&header, 0, sizeof(header));
        std::memcpy(&header.file_id, "IFHD", 4);
        header.version_id = ifhd::v201_v301::version_id_with_history_end_offset;
        header.byte_order = ifhd::getCurrentPlatformByteorder();
        header.data_offset = ifhd::v201_v301::file_header_size;
        header.first_chunk_offset = header.data_offset;
        header.ring_end_offset = header.data_offset;
        header.history_end_offset = header.data_offset;
        header.write_mark = 1;
    }

    /// Places a chunk at @p position; returns the position behind it.
    uint64_t putChunk(uint64_t position, uint16_t streamId, int64_t timeStamp,
                      uint32_t offsetToPrevious, const std::string& data, uint64_t streamIndex = 0)
    {
        using namespace ifhd::v201_v301;
        ChunkHeader chunk;
        std::memset(&chunk, 0, sizeof(chunk));
        chunk.time_stamp = timeStamp;
        chunk.offset_to_previous = offsetToPrevious;
        // The size counts header and data but not the fill bytes, while the returned position does
        // include them. With 16 data bytes at 2048 the next chunk goes to 2096.
        chunk.size = static_cast<uint32_t>(chunk_header_size + data.size());
        chunk.stream_id = streamId;
        chunk.stream_index = streamIndex;
        std::string bytes(sizeof(chunk), '\0');
        std::memcpy(&bytes[0], &chunk, sizeof(chunk));
        bytes += data;
        bytes += std::string(chunkFillSize(data.size()), '\0');
        place(position, bytes);
        return position + bytes.size();
    }

    /// Raw bytes in the data area.
    void place(uint64_t position, const std::string& bytes)
    {
        // Positions count from the start of the file. Gaps become zeros, and bytes placed over
        // earlier ones replace them, which lets a test patch a chunk it has already put.
        if (_data.size() < position + bytes.size())
        {
            _data.resize(position + bytes.size(), '\0');
        }
        _data.replace(position, bytes.size(), bytes);
    }

    void addExtension(const std::string& name, const std::string& data)
    {
        _extensions.emplace_back(name, data);
    }

    // The order of calls fixes the entry numbers to which the stream tables refer.
    void addMasterEntry(const ifhd::v201_v301::ChunkRef& entry)
    {
        _master.append(reinterpret_cast<const char*>(&entry), sizeof(entry));
    }

    /// header.data_size is the data area's length unless set before.
    std::string bytes()
    {
        using namespace ifhd::v201_v301;
        // The first file_header_size bytes of _data only hold the place, so anything put there is
        // lost.
        std::string file(file_header_size, '\0');
        if (_data.size() > file.size())
        {
            file += _data.substr(file_header_size);
        }
        // Must run before extensions are appended, or they would count as data. The result stays
        // in the header: whoever adds chunks after a call has to set data_size back to 0 first.
        if (header.data_size == 0)
        {
            header.data_size = file.size() - header.data_offset;
        }
        std::vector<std::pair<std::string, std::string>> extensions;
        extensions.emplace_back("index0", _master);
        extensions.insert(extensions.end(), _extensions.begin(), _extensions.end());
        std::string table;
        for (const auto& extension : extensions)
        {
            FileExtension record;
            std::memset(&record, 0, sizeof(record));
            // The zeroed record supplies the terminating zero, so a name must be shorter than the
            // name field.
            std::memcpy(record.name, extension.first.data(), extension.first.size());
            record.data_position = file.size();
            record.data_size = extension.second.size();
            file += extension.second;
            table.append(reinterpret_cast<const char*>(&record), sizeof(record));
        }
        header.extension_offset = file.size();
        header.extension_count = static_cast<uint32_t>(extensions.size());
        file += table;
        // Written last, once the extension offset and count are known.
        std::memcpy(&file[0], &header, sizeof(header));
        return file;
    }

    // Open to the tests, which set counts, times and history offsets before calling bytes().
    ifhd::v201_v301::FileHeader header;

private:
    std::string _data = std::string(ifhd::v201_v301::file_header_size, '\0');
    std::string _master;
    std::vector<std::pair<std::string, std::string>> _extensions;
};

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_READER_FILES_H
