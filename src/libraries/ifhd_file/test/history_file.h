// Reads the chunks of a file written with a history in time order, raw: from
// first_chunk_offset to ring_end_offset, from data_offset to
// history_end_offset, then from ring_end_offset to the end of the data area
// (one walk from data_offset when first_chunk_offset equals it). Every chunk
// must be aligned, lie inside its part and name its predecessor's length.
#ifndef IFHD_FILE_TEST_HISTORY_FILE_H
#define IFHD_FILE_TEST_HISTORY_FILE_H

#include "written_file.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ifhd_test
{

inline std::vector<WrittenChunk> readHistoryChunks(const WrittenFile& file)
{
    using namespace ifhd::v201_v301;
    const FileHeader& header = file.header;
    const uint64_t data_offset = header.data_offset;
    const uint64_t ring_end = copyOf(header.ring_end_offset);
    const uint64_t data_end = data_offset + header.data_size;
    std::vector<std::pair<uint64_t, uint64_t>> parts;
    if (copyOf(header.first_chunk_offset) != data_offset)
    {
        parts.emplace_back(copyOf(header.first_chunk_offset), ring_end);
        parts.emplace_back(data_offset, copyOf(header.history_end_offset));
        parts.emplace_back(ring_end, data_end);
    }
    else
    {
        parts.emplace_back(data_offset, data_end);
    }
    std::vector<WrittenChunk> chunks;
    uint64_t previous_length = 0;
    for (const auto& part : parts)
    {
        if (part.second < part.first || part.second > file.bytes.size())
        {
            throw std::runtime_error("part outside the file");
        }
        uint64_t position = part.first;
        while (position < part.second)
        {
            WrittenChunk chunk;
            chunk.position = position;
            if (position % chunk_alignment != 0 || position + sizeof(ChunkHeader) > part.second)
            {
                throw std::runtime_error("chunk header outside its part at " +
                                         std::to_string(position));
            }
            std::memcpy(&chunk.header, file.bytes.data() + position, sizeof(ChunkHeader));
            if (chunk.header.size < chunk_header_size)
            {
                throw std::runtime_error("chunk too short at " + std::to_string(position));
            }
            const uint64_t length = chunk.header.size - chunk_header_size;
            const uint64_t stored = chunkStoredSize(length);
            if (position + stored > part.second)
            {
                throw std::runtime_error("chunk outside its part at " + std::to_string(position));
            }
            // The oldest chunk kept follows one that is gone.
            if (!chunks.empty() && chunk.header.offset_to_previous != previous_length)
            {
                throw std::runtime_error("chunk does not follow its predecessor at " +
                                         std::to_string(position));
            }
            chunk.data = file.bytes.substr(position + chunk_header_size, length);
            chunk.fill =
                file.bytes.substr(position + chunk_header_size + length, stored - chunk.header.size);
            chunks.push_back(chunk);
            previous_length = stored;
            position += stored;
        }
    }
    return chunks;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_HISTORY_FILE_H
