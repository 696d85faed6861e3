/*
 * Brings records read from a file into the byte order of the running platform, in place.
 * stream2FileHeader goes first: it refuses headers it can't work with, and the other functions
 * then take that header to learn whether their record needs swapping. The header's byte_order is
 * left as stored, so it still tells the file's order after the header's own numbers have been
 * converted. Nothing marks a record as converted, so a second call on the same record would swap
 * it back.
 */
#include <ifhd/v201_v301/record_byte_order.h>

#include <ifhd/byte_order.h>
#include <ifhd/versions.h>

#include <ku_util/memory/memory.h>

#include <cstring>
#include <stdexcept>

namespace ifhd
{
namespace v201_v301
{
namespace
{

// Swaps the number of type T at @p offset of a record; copied byte-wise
// because the header's fields at 73, 82, 90 and 98 are unaligned.
template <typename T>
void swapAt(void* record, size_t offset)
{
    unsigned char* bytes = static_cast<unsigned char*>(record) + offset;
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    value = ku_util::memory::swapEndianess(value);
    std::memcpy(bytes, &value, sizeof(value));
}

// True when the file's order differs from the platform's, such as a big-endian file on a
// little-endian machine. Only equality is tested, so an unknown byte_order would count as a
// difference; stream2FileHeader rules that out beforehand.
bool needsSwap(const FileHeader& header)
{
    return header.byte_order != getCurrentPlatformByteorder();
}

} // namespace

// Builds the number from the stored bytes, the first being the lowest, without asking
// header.byte_order or the platform. Bytes 2C 01 00 00 give 300 on every machine.
uint32_t storedVersionAsLittleEndian(const FileHeader& header)
{
    unsigned char bytes[4];
    std::memcpy(bytes,
                reinterpret_cast<const unsigned char*>(&header) + offsetof(FileHeader, version_id),
                sizeof(bytes));
    // Each byte is widened to uint32_t before its shift; as a promoted int, a high byte shifted by
    // 24 could reach the sign bit.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Both checks come before the first swap, so a header that is refused keeps its bytes as read.
void stream2FileHeader(FileHeader& header)
{
    const uint32_t version = storedVersionAsLittleEndian(header);
    // Tested before byte_order, so these two versions get the version error whatever that field
    // holds.
    if (version == v100::version_id || version == v110::version_id)
    {
        throw std::runtime_error("unsupported file version");
    }
    if (header.byte_order != byte_order_little_endian && header.byte_order != byte_order_big_endian)
    {
        throw std::runtime_error("unsupported file");
    }
    if (!needsSwap(header))
    {
        return;
    }
    // The type given to swapAt must have the width of the field, since nothing checks it against
    // the offset. A new multi-byte number in the header needs its own line here.
    swapAt<uint32_t>(&header, offsetof(FileHeader, version_id));
    swapAt<uint32_t>(&header, offsetof(FileHeader, flags));
    swapAt<uint32_t>(&header, offsetof(FileHeader, extension_count));
    swapAt<uint64_t>(&header, offsetof(FileHeader, extension_offset));
    swapAt<uint64_t>(&header, offsetof(FileHeader, data_offset));
    swapAt<uint64_t>(&header, offsetof(FileHeader, data_size));
    swapAt<uint64_t>(&header, offsetof(FileHeader, chunk_count));
    swapAt<uint64_t>(&header, offsetof(FileHeader, max_chunk_size));
    swapAt<uint64_t>(&header, offsetof(FileHeader, duration));
    swapAt<uint64_t>(&header, offsetof(FileHeader, file_time));
    swapAt<uint64_t>(&header, offsetof(FileHeader, time_offset));
    swapAt<uint64_t>(&header, offsetof(FileHeader, first_chunk_offset));
    swapAt<uint64_t>(&header, offsetof(FileHeader, ring_end_offset));
    swapAt<uint64_t>(&header, offsetof(FileHeader, history_end_offset));
}

// Converts count records lying one after another, all by the order of the one header.
void stream2FileHeaderExtension(const FileHeader& header, FileExtension* records, size_t count)
{
    // Checked ahead of the byte order, so a bad call fails on every platform and not just where a
    // swap is due. Null with a count of zero passes, as the loop then touches nothing.
    if (records == nullptr && count != 0)
    {
        throw std::invalid_argument("invalid argument");
    }
    if (!needsSwap(header))
    {
        return;
    }
    for (size_t i = 0; i < count; ++i)
    {
        // Only these six numbers are swapped; whatever else the record holds stays as read.
        FileExtension& record = records[i];
        record.stream_id = ku_util::memory::swapEndianess(record.stream_id);
        record.first_identifier = ku_util::memory::swapEndianess(record.first_identifier);
        record.second_identifier = ku_util::memory::swapEndianess(record.second_identifier);
        record.third_identifier = ku_util::memory::swapEndianess(record.third_identifier);
        record.data_position = ku_util::memory::swapEndianess(record.data_position);
        record.data_size = ku_util::memory::swapEndianess(record.data_size);
    }
}

// Needs the header only for its byte_order, so it works the same before and after the header's own
// conversion.
void stream2ChunkHeader(const FileHeader& header, ChunkHeader& chunkHeader)
{
    if (!needsSwap(header))
    {
        return;
    }
    chunkHeader.time_stamp = ku_util::memory::swapEndianess(chunkHeader.time_stamp);
    chunkHeader.master_reference = ku_util::memory::swapEndianess(chunkHeader.master_reference);
    chunkHeader.offset_to_previous = ku_util::memory::swapEndianess(chunkHeader.offset_to_previous);
    chunkHeader.size = ku_util::memory::swapEndianess(chunkHeader.size);
    chunkHeader.stream_id = ku_util::memory::swapEndianess(chunkHeader.stream_id);
    chunkHeader.flags = ku_util::memory::swapEndianess(chunkHeader.flags);
    chunkHeader.stream_index = ku_util::memory::swapEndianess(chunkHeader.stream_index);
}

void stream2ChunkRef(const FileHeader& header, ChunkRef& chunkRef)
{
    if (!needsSwap(header))
    {
        return;
    }
    // Packed: no references to the fields.
    swapAt<int64_t>(&chunkRef, offsetof(ChunkRef, time_stamp));
    swapAt<uint32_t>(&chunkRef, offsetof(ChunkRef, size));
    // Two bytes only: a wider type here would also turn round the bytes behind the field.
    swapAt<uint16_t>(&chunkRef, offsetof(ChunkRef, stream_id));
    swapAt<uint16_t>(&chunkRef, offsetof(ChunkRef, flags));
    swapAt<uint64_t>(&chunkRef, offsetof(ChunkRef, chunk_offset));
    swapAt<uint64_t>(&chunkRef, offsetof(ChunkRef, chunk_number));
    swapAt<uint64_t>(&chunkRef, offsetof(ChunkRef, stream_index));
    swapAt<uint32_t>(&chunkRef, offsetof(ChunkRef, stream_table_position));
}

void stream2StreamRef(const FileHeader& header, StreamRef& streamRef)
{
    if (needsSwap(header))
    {
        streamRef.master_table_position =
            ku_util::memory::swapEndianess(streamRef.master_table_position);
    }
}

void stream2StreamInfoHeader(const FileHeader& header, StreamInfoHeader& info)
{
    if (!needsSwap(header))
    {
        return;
    }
    info.stream_chunk_count = ku_util::memory::swapEndianess(info.stream_chunk_count);
    info.first_time_stamp = ku_util::memory::swapEndianess(info.first_time_stamp);
    info.last_time_stamp = ku_util::memory::swapEndianess(info.last_time_stamp);
    info.additional_info_size = ku_util::memory::swapEndianess(info.additional_info_size);
}

void stream2AdditionalStreamIndexInfo(const FileHeader& header, AdditionalIndexInfo& info)
{
    if (!needsSwap(header))
    {
        return;
    }
    // Both numbers must be swapped before either is used to find a place in the file.
    info.index_offset = ku_util::memory::swapEndianess(info.index_offset);
    info.table_offset = ku_util::memory::swapEndianess(info.table_offset);
}

} // namespace v201_v301
} // namespace ifhd
