// Constants of the DAT file layout of the versions 0x200 to 0x500 and the
// rule by which a chunk's length is padded.
//
// A file is its header (0 to 2047), the data area of chunks from
// data_offset, the extensions' data blocks one after the other, and the
// extension table at extension_offset. A chunk is its 32-byte header, its
// data and fill bytes up to the next multiple of 16.
#ifndef IFHD_V201_V301_FORMAT_H
#define IFHD_V201_V301_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace ifhd
{
namespace v201_v301
{

constexpr size_t file_header_size = 2048;
constexpr size_t file_extension_size = 512;
constexpr size_t chunk_header_size = 32;
/// Every chunk starts at a multiple of this.
constexpr size_t chunk_alignment = 16;

/// The header's flags and write_mark as a writer sets them.
constexpr uint32_t header_flags = 0;
constexpr uint8_t header_write_mark = 1;

/// Fill behind a chunk's data in files created without a history.
constexpr uint8_t fill_byte = 0xEE;
/// Fill in files created with a history.
constexpr uint8_t fill_byte_with_history = 0x00;

constexpr size_t max_extension_name_length = 383;
constexpr size_t max_stream_name_length = 227;
constexpr size_t max_description_length = 1911;
constexpr uint16_t max_stream_id = 512;

// Extensions the container writes itself. The stream ones are named by the
// format "%s%d" from the prefix and the stream id.
constexpr const char* master_index_extension_name = "index0";
constexpr const char* master_index_info_extension_name = "index_add0";
constexpr const char* stream_index_extension_prefix = "index";
constexpr const char* stream_index_info_extension_prefix = "index_add";
/// The container refuses to write an extension of this name.
constexpr const char* guid_extension_name = "GUID";

/// Fill bytes behind @p data_length bytes of chunk data: the header is a
/// multiple of 16, so the data length alone decides.
constexpr uint64_t chunkFillSize(uint64_t data_length)
{
    return data_length % chunk_alignment == 0 ? 0 : chunk_alignment - data_length % chunk_alignment;
}

/// Bytes a chunk occupies in the data area: header, data and fill.
constexpr uint64_t chunkStoredSize(uint64_t data_length)
{
    return chunk_header_size + data_length + chunkFillSize(data_length);
}

/// The file id: the characters "IFHD" as a 32-bit number in host order
/// (0x44484649 on a little-endian host), so that storing it gives "IFHD"
/// on every host. Computed once.
uint32_t getFileId();

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_FORMAT_H
