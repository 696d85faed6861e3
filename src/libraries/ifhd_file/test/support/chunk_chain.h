// A raw walk of the chunk chain of a container that may have been cut short
// (a killed writer): from the header's first chunk, chunk by chunk over the
// stored lengths, until the first chunk that does not check out. Needs no
// index, no extension table and no final header.
#ifndef IFHD_FILE_TEST_SUPPORT_CHUNK_CHAIN_H
#define IFHD_FILE_TEST_SUPPORT_CHUNK_CHAIN_H

#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/v201_v301/records.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ifhd_test
{

/// A chunk found by the walk; the header in host order, the data a view
/// into the walked bytes.
struct ChainChunk
{
    uint64_t position = 0;
    ifhd::v201_v301::ChunkHeader header;
    const char* data = nullptr;
    uint64_t data_size = 0;
};

struct ChunkChain
{
    /// False when the file holds no readable header.
    bool has_header = false;
    /// The header on disk, in host order.
    ifhd::v201_v301::FileHeader header;
    uint64_t start = 0;
    std::vector<ChainChunk> chunks;
    /// Where the walk stopped and why ("end of file" when it met no bad chunk).
    uint64_t end = 0;
    std::string stop_reason;
    /// The bytes the chunks point into, when the walk read them itself.
    std::shared_ptr<const std::string> file_bytes;
};

/// Where the chain starts: first_chunk_offset, else data_offset (the header
/// written by create, before the data area was placed, has neither), else
/// the end of the header.
inline uint64_t chainStart(const ifhd::v201_v301::FileHeader& header)
{
    uint64_t first = 0;
    uint64_t data = 0;
    std::memcpy(&first, &header.first_chunk_offset, sizeof(first));
    std::memcpy(&data, &header.data_offset, sizeof(data));
    if (first != 0)
    {
        return first;
    }
    return data != 0 ? data : ifhd::v201_v301::file_header_size;
}

/**
 * Walks @p bytes from @p start. A chunk checks out when its header lies in
 * the file, its size is at least the header's, its stored length lies in
 * the file, its stream id is 1 to 512 and its offset_to_previous is the
 * stored length of the chunk before it (@p first_previous for the first;
 * not checked when absent, as for the oldest chunk of a wrapped ring).
 * @p header gives the byte order of the chunk headers.
 */
inline ChunkChain walkChunkChain(const std::string& bytes,
                                 const ifhd::v201_v301::FileHeader& header, uint64_t start,
                                 std::optional<uint32_t> first_previous = 0u)
{
    using namespace ifhd::v201_v301;
    ChunkChain chain;
    chain.has_header = true;
    chain.header = header;
    chain.start = start;
    uint64_t position = start;
    std::optional<uint32_t> previous = first_previous;
    for (;;)
    {
        chain.end = position;
        if (position == bytes.size())
        {
            chain.stop_reason = "end of file";
            return chain;
        }
        if (position % chunk_alignment != 0)
        {
            chain.stop_reason = "unaligned chunk";
            return chain;
        }
        if (position > bytes.size() || bytes.size() - position < sizeof(ChunkHeader))
        {
            chain.stop_reason = "chunk header outside the file";
            return chain;
        }
        ChainChunk chunk;
        chunk.position = position;
        std::memcpy(&chunk.header, bytes.data() + position, sizeof(ChunkHeader));
        stream2ChunkHeader(header, chunk.header);
        if (chunk.header.size < chunk_header_size)
        {
            chain.stop_reason = "chunk smaller than its header";
            return chain;
        }
        chunk.data_size = chunk.header.size - chunk_header_size;
        const uint64_t stored = chunkStoredSize(chunk.data_size);
        if (bytes.size() - position < stored)
        {
            chain.stop_reason = "chunk outside the file";
            return chain;
        }
        if (chunk.header.stream_id == 0 || chunk.header.stream_id > max_stream_id)
        {
            chain.stop_reason = "invalid stream id";
            return chain;
        }
        if (previous && chunk.header.offset_to_previous != *previous)
        {
            chain.stop_reason = "chunk does not follow its predecessor";
            return chain;
        }
        chunk.data = bytes.data() + position + chunk_header_size;
        chain.chunks.push_back(chunk);
        previous = static_cast<uint32_t>(stored);
        position += stored;
    }
}

/// Reads the header at the start of @p bytes and walks the chain from
/// chainStart. The chunks point into @p bytes, which must outlive the
/// chain (walkFileChunkChain keeps them itself).
inline ChunkChain walkChunkChain(const std::string& bytes)
{
    using namespace ifhd::v201_v301;
    ChunkChain chain;
    if (bytes.size() < sizeof(FileHeader))
    {
        chain.stop_reason = "no header";
        return chain;
    }
    FileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(&header.file_id, "IFHD", 4) != 0)
    {
        chain.stop_reason = "no file id";
        return chain;
    }
    try
    {
        stream2FileHeader(header);
    }
    catch (const std::exception& error)
    {
        chain.stop_reason = error.what();
        return chain;
    }
    return walkChunkChain(bytes, header, chainStart(header));
}

/// The file's bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream)
    {
        return "";
    }
    std::string bytes(static_cast<size_t>(stream.tellg()), '\0');
    stream.seekg(0);
    stream.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(stream.gcount()));
    return bytes;
}

ChunkChain walkChunkChain(std::string&& bytes) = delete;

/// Walks the file at @p path; the chain keeps the bytes its chunks point
/// into.
inline ChunkChain walkFileChunkChain(const std::string& path)
{
    auto bytes = std::make_shared<const std::string>(readWholeFile(path));
    ChunkChain chain = walkChunkChain(*bytes);
    chain.file_bytes = std::move(bytes);
    return chain;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_CHUNK_CHAIN_H
