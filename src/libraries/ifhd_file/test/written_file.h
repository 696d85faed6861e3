// Reads a written container back without a reader: the header, the chunks
// walked from the data offset, the extension table and its blocks, all in
// host order.
#ifndef IFHD_FILE_TEST_WRITTEN_FILE_H
#define IFHD_FILE_TEST_WRITTEN_FILE_H

#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/records.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace ifhd_test
{

struct WrittenChunk
{
    uint64_t position;
    ifhd::v201_v301::ChunkHeader header;
    std::string data;
    std::string fill;
};

struct WrittenExtension
{
    ifhd::v201_v301::FileExtension record;
    std::string data;
};

struct WrittenFile
{
    std::string bytes;
    ifhd::v201_v301::FileHeader header;
    std::vector<WrittenChunk> chunks;
    std::vector<WrittenExtension> extensions;

    const WrittenExtension* find(const std::string& name) const
    {
        for (const WrittenExtension& extension : extensions)
        {
            if (name == extension.record.name)
            {
                return &extension;
            }
        }
        return nullptr;
    }
};

/// A field of a packed record as a value, for comparisons that bind
/// references.
template <typename T>
T copyOf(T value)
{
    return value;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

/// Walks the chunk chain from data_offset over data_size bytes; throws when a
/// chunk leaves the file, is unaligned or does not name its predecessor.
/// Without @p walk_chunks only the header and the extensions are read (for
/// files whose chunks lie in a wrapped ring).
inline WrittenFile readWrittenFile(const std::string& path, bool walk_chunks = true)
{
    using namespace ifhd::v201_v301;
    WrittenFile file;
    file.bytes = readBytes(path);
    if (file.bytes.size() < sizeof(FileHeader))
    {
        throw std::runtime_error("short file");
    }
    std::memcpy(&file.header, file.bytes.data(), sizeof(FileHeader));
    uint64_t position = file.header.data_offset;
    const uint64_t end = walk_chunks ? file.header.data_offset + file.header.data_size : position;
    uint64_t previous_length = 0;
    while (position < end)
    {
        WrittenChunk chunk;
        chunk.position = position;
        if (position % chunk_alignment != 0 || position + sizeof(ChunkHeader) > file.bytes.size())
        {
            throw std::runtime_error("chunk header outside the file");
        }
        std::memcpy(&chunk.header, file.bytes.data() + position, sizeof(ChunkHeader));
        const uint64_t length = chunk.header.size - chunk_header_size;
        const uint64_t stored = chunkStoredSize(length);
        if (chunk.header.size < chunk_header_size || position + stored > file.bytes.size())
        {
            throw std::runtime_error("chunk outside the file");
        }
        if (chunk.header.offset_to_previous != previous_length)
        {
            throw std::runtime_error("chunk does not follow its predecessor");
        }
        chunk.data = file.bytes.substr(position + chunk_header_size, length);
        chunk.fill = file.bytes.substr(position + chunk_header_size + length, stored - chunk.header.size);
        file.chunks.push_back(chunk);
        previous_length = stored;
        position += stored;
    }
    for (uint32_t index = 0; index < file.header.extension_count; ++index)
    {
        WrittenExtension extension;
        const uint64_t at = file.header.extension_offset + uint64_t(index) * sizeof(FileExtension);
        if (at + sizeof(FileExtension) > file.bytes.size())
        {
            throw std::runtime_error("extension table outside the file");
        }
        std::memcpy(&extension.record, file.bytes.data() + at, sizeof(FileExtension));
        if (extension.record.data_position + extension.record.data_size > file.bytes.size())
        {
            throw std::runtime_error("extension data outside the file");
        }
        extension.data = file.bytes.substr(extension.record.data_position, extension.record.data_size);
        file.extensions.push_back(extension);
    }
    return file;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_WRITTEN_FILE_H
