// A raw walk of the chunk chain of a container that may have been cut short
// (a killed writer): from the header's first chunk, chunk by chunk over the
// stored lengths, until the first chunk that does not check out; for a
// history file whose header locates its wrapped ring, in recording order
// (walkRingChunkChain). Needs no index, no extension table and no final
// header.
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
                                 std::optional<uint32_t> first_previous = 0u);

namespace detail
{

/// Walks @p bytes from @p start up to @p end (the end of a stretch: reached
/// exactly, "end of stretch"; the file's size: "end of file"), adding to
/// @p chain. True when the walk reached @p end.
inline bool walkStretch(const std::string& bytes, uint64_t start, uint64_t end,
                        std::optional<uint32_t>& previous, ChunkChain& chain)
{
    using namespace ifhd::v201_v301;
    const ifhd::v201_v301::FileHeader& header = chain.header;
    uint64_t position = start;
    for (;;)
    {
        chain.end = position;
        if (position == end)
        {
            chain.stop_reason = end == bytes.size() ? "end of file" : "end of stretch";
            return true;
        }
        if (position > end && end < bytes.size())
        {
            chain.stop_reason = "chunk across the end of its stretch";
            return false;
        }
        if (position % chunk_alignment != 0)
        {
            chain.stop_reason = "unaligned chunk";
            return false;
        }
        if (position > bytes.size() || bytes.size() - position < sizeof(ChunkHeader))
        {
            chain.stop_reason = "chunk header outside the file";
            return false;
        }
        ChainChunk chunk;
        chunk.position = position;
        std::memcpy(&chunk.header, bytes.data() + position, sizeof(ChunkHeader));
        stream2ChunkHeader(header, chunk.header);
        if (chunk.header.size < chunk_header_size)
        {
            chain.stop_reason = "chunk smaller than its header";
            return false;
        }
        chunk.data_size = chunk.header.size - chunk_header_size;
        const uint64_t stored = chunkStoredSize(chunk.data_size);
        if (bytes.size() - position < stored)
        {
            chain.stop_reason = "chunk outside the file";
            return false;
        }
        if (end < bytes.size() && end - position < stored)
        {
            chain.stop_reason = "chunk across the end of its stretch";
            return false;
        }
        if (chunk.header.stream_id == 0 || chunk.header.stream_id > max_stream_id)
        {
            chain.stop_reason = "invalid stream id";
            return false;
        }
        if (previous && chunk.header.offset_to_previous != *previous)
        {
            chain.stop_reason = "chunk does not follow its predecessor";
            return false;
        }
        chunk.data = bytes.data() + position + chunk_header_size;
        chain.chunks.push_back(chunk);
        previous = static_cast<uint32_t>(stored);
        position += stored;
    }
}

/// The header at the start of @p bytes in host order; false (with the
/// reason in @p chain) when there is none.
inline bool readChainHeader(const std::string& bytes, ChunkChain& chain)
{
    using namespace ifhd::v201_v301;
    if (bytes.size() < sizeof(FileHeader))
    {
        chain.stop_reason = "no header";
        return false;
    }
    FileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(&header.file_id, "IFHD", 4) != 0)
    {
        chain.stop_reason = "no file id";
        return false;
    }
    try
    {
        stream2FileHeader(header);
    }
    catch (const std::exception& error)
    {
        chain.stop_reason = error.what();
        return false;
    }
    chain.has_header = true;
    chain.header = header;
    return true;
}

} // namespace detail

inline ChunkChain walkChunkChain(const std::string& bytes,
                                 const ifhd::v201_v301::FileHeader& header, uint64_t start,
                                 std::optional<uint32_t> first_previous)
{
    ChunkChain chain;
    chain.has_header = true;
    chain.header = header;
    chain.start = start;
    std::optional<uint32_t> previous = first_previous;
    detail::walkStretch(bytes, start, bytes.size(), previous, chain);
    return chain;
}

/// Reads the header at the start of @p bytes and walks the chain from
/// chainStart. The chunks point into @p bytes, which must outlive the
/// chain (walkFileChunkChain keeps them itself).
inline ChunkChain walkChunkChain(const std::string& bytes)
{
    ChunkChain chain;
    if (!detail::readChainHeader(bytes, chain))
    {
        return chain;
    }
    return walkChunkChain(bytes, chain.header, chainStart(chain.header));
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

/// True when the header locates a history ring that has wrapped: quitHistory
/// (or close) wrote its offsets and the oldest chunk kept is not the first
/// of the data area.
inline bool locatesWrappedRing(const ifhd::v201_v301::FileHeader& header)
{
    uint64_t first = 0;
    uint64_t data = 0;
    std::memcpy(&first, &header.first_chunk_offset, sizeof(first));
    std::memcpy(&data, &header.data_offset, sizeof(data));
    return data != 0 && first != data;
}

/**
 * Walks @p bytes in recording order as the header of a history file
 * locates its chunks: from first_chunk_offset to ring_end_offset, from
 * data_offset to history_end_offset, then from ring_end_offset on, until
 * the first chunk that does not check out. Each stretch must end exactly at
 * its end; the links are checked across the stretches too (the writer
 * stores the length of the chunk written before), but for the oldest chunk,
 * whose predecessor is gone. A header that locates no wrapped ring is
 * walked as walkChunkChain does.
 */
inline ChunkChain walkRingChunkChain(const std::string& bytes)
{
    ChunkChain chain;
    if (!detail::readChainHeader(bytes, chain))
    {
        return chain;
    }
    const ifhd::v201_v301::FileHeader& header = chain.header;
    if (!locatesWrappedRing(header))
    {
        return walkChunkChain(bytes, header, chainStart(header));
    }
    uint64_t first = 0;
    uint64_t data = 0;
    uint64_t ring_end = 0;
    uint64_t history_end = 0;
    std::memcpy(&first, &header.first_chunk_offset, sizeof(first));
    std::memcpy(&data, &header.data_offset, sizeof(data));
    std::memcpy(&ring_end, &header.ring_end_offset, sizeof(ring_end));
    std::memcpy(&history_end, &header.history_end_offset, sizeof(history_end));
    chain.start = first;
    if (ring_end < first || history_end < data || ring_end > bytes.size() ||
        history_end > first)
    {
        chain.end = first;
        chain.stop_reason = "ring offsets out of order";
        return chain;
    }
    std::optional<uint32_t> previous;
    if (detail::walkStretch(bytes, first, ring_end, previous, chain) &&
        detail::walkStretch(bytes, data, history_end, previous, chain))
    {
        detail::walkStretch(bytes, ring_end, bytes.size(), previous, chain);
    }
    return chain;
}

/// walkRingChunkChain of the file at @p path, keeping the bytes.
inline ChunkChain walkFileRingChunkChain(const std::string& path)
{
    auto bytes = std::make_shared<const std::string>(readWholeFile(path));
    ChunkChain chain = walkRingChunkChain(*bytes);
    chain.file_bytes = std::move(bytes);
    return chain;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_CHUNK_CHAIN_H
