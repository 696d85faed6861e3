// The on-disk records of DAT files of the versions 0x200 to 0x500: the
// 2048-byte file header, the 512-byte extension records, the 32-byte chunk
// header and the records of the index extensions.
//
// Every multi-byte number is stored in the byte order that the header's
// byte_order names; the stream2... functions (record_byte_order.h) turn a
// record read from a file into host order and back. Texts and single bytes
// are never swapped, neither is file_id.
#ifndef IFHD_V201_V301_RECORDS_H
#define IFHD_V201_V301_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ifhd
{
namespace v201_v301
{

// The header and the master index records have unaligned 64-bit fields.
#pragma pack(push, 1)

/// File header at position 0.
struct FileHeader
{
    /// The characters "IFHD" (getFileId()).
    uint32_t file_id;
    uint32_t version_id;
    /// Written as 0.
    uint32_t flags;
    uint32_t extension_count;
    /// Position of the extension table; 0 when there are no extensions.
    uint64_t extension_offset;
    /// Position of the data area, 2048.
    uint64_t data_offset;
    /// Bytes of the data area: every chunk stored with its header and fill.
    uint64_t data_size;
    /// Chunks stored (a history's dropped chunks do not count).
    uint64_t chunk_count;
    /// Largest 32 + data length of a chunk, without fill.
    uint64_t max_chunk_size;
    /// Time stamp of the last chunk minus time_offset.
    uint64_t duration;
    /// Creation moment as seconds since the epoch; 0 for none.
    uint64_t file_time;
    /// 1 little endian, 2 big endian.
    uint8_t byte_order;
    /// Time stamp of the first (oldest kept) chunk.
    uint64_t time_offset;
    /// Written as 1.
    uint8_t write_mark;
    /// Chunk that comes first in time order.
    uint64_t first_chunk_offset;
    /// End of the ring area of a history file.
    uint64_t ring_end_offset;
    /// End of the newest chunk written into the ring.
    uint64_t history_end_offset;
    uint8_t reserved[30];
    /// NUL-terminated; byte 2047 is always 0.
    char description[1912];
};

/// Record of the master index ("index0").
struct ChunkRef
{
    int64_t time_stamp;
    /// The chunk's size: 32 + data length.
    uint32_t size;
    uint16_t stream_id;
    uint16_t flags;
    /// Position of the chunk header.
    uint64_t chunk_offset;
    /// Chunks written before this one, dropped ones included.
    uint64_t chunk_number;
    uint64_t stream_index;
    /// Position of the chunk's StreamRef over every entry ever appended to
    /// its stream's index.
    uint32_t stream_table_position;
};

#pragma pack(pop)

/// Record of the extension table.
struct FileExtension
{
    /// NUL-terminated, at most 383 characters.
    char name[384];
    /// 0 for none.
    uint16_t stream_id;
    uint8_t reserved1[2];
    uint32_t first_identifier;
    uint32_t second_identifier;
    uint32_t third_identifier;
    /// Position of the extension's data block.
    uint64_t data_position;
    uint64_t data_size;
    uint8_t reserved2[96];
};

/// Header in front of every chunk's data.
struct ChunkHeader
{
    int64_t time_stamp;
    /// Master index entries appended before this chunk since the start of
    /// the recording; the chunk's entry number when it is indexed.
    uint32_t master_reference;
    /// Total length, fill included, of the previous chunk; 0 for the first.
    uint32_t offset_to_previous;
    /// 32 + data length, without fill.
    uint32_t size;
    /// 1 to 512.
    uint16_t stream_id;
    uint16_t flags;
    /// Chunks of the same stream written before this one, dropped ones
    /// included.
    uint64_t stream_index;
};

/// Record of a stream index ("index" N).
struct StreamRef
{
    /// Position of the chunk's ChunkRef over every entry ever appended to
    /// the master index.
    uint32_t master_table_position;
};

/// Head of a stream index ("index" N), followed by additional_info_size
/// bytes of the stream's description and then StreamRef records.
struct StreamInfoHeader
{
    /// Chunks of the stream stored (written minus dropped).
    uint64_t stream_chunk_count;
    int64_t first_time_stamp;
    int64_t last_time_stamp;
    uint32_t additional_info_size;
    /// NUL-terminated, at most 227 characters.
    char stream_name[228];
};

/// Content of "index_add0" and "index_add" N.
struct AdditionalIndexInfo
{
    /// Chunks dropped from the file (master) or from stream N.
    uint64_t index_offset;
    /// Records removed from the front of the index.
    uint32_t table_offset;
    uint8_t reserved[20];
};

static_assert(sizeof(FileHeader) == 2048, "FileHeader has 2048 bytes");
static_assert(offsetof(FileHeader, file_id) == 0, "FileHeader layout");
static_assert(offsetof(FileHeader, version_id) == 4, "FileHeader layout");
static_assert(offsetof(FileHeader, flags) == 8, "FileHeader layout");
static_assert(offsetof(FileHeader, extension_count) == 12, "FileHeader layout");
static_assert(offsetof(FileHeader, extension_offset) == 16, "FileHeader layout");
static_assert(offsetof(FileHeader, data_offset) == 24, "FileHeader layout");
static_assert(offsetof(FileHeader, data_size) == 32, "FileHeader layout");
static_assert(offsetof(FileHeader, chunk_count) == 40, "FileHeader layout");
static_assert(offsetof(FileHeader, max_chunk_size) == 48, "FileHeader layout");
static_assert(offsetof(FileHeader, duration) == 56, "FileHeader layout");
static_assert(offsetof(FileHeader, file_time) == 64, "FileHeader layout");
static_assert(offsetof(FileHeader, byte_order) == 72, "FileHeader layout");
static_assert(offsetof(FileHeader, time_offset) == 73, "FileHeader layout");
static_assert(offsetof(FileHeader, write_mark) == 81, "FileHeader layout");
static_assert(offsetof(FileHeader, first_chunk_offset) == 82, "FileHeader layout");
static_assert(offsetof(FileHeader, ring_end_offset) == 90, "FileHeader layout");
static_assert(offsetof(FileHeader, history_end_offset) == 98, "FileHeader layout");
static_assert(offsetof(FileHeader, reserved) == 106, "FileHeader layout");
static_assert(offsetof(FileHeader, description) == 136, "FileHeader layout");

static_assert(sizeof(FileExtension) == 512, "FileExtension has 512 bytes");
static_assert(offsetof(FileExtension, stream_id) == 384, "FileExtension layout");
static_assert(offsetof(FileExtension, reserved1) == 386, "FileExtension layout");
static_assert(offsetof(FileExtension, first_identifier) == 388, "FileExtension layout");
static_assert(offsetof(FileExtension, second_identifier) == 392, "FileExtension layout");
static_assert(offsetof(FileExtension, third_identifier) == 396, "FileExtension layout");
static_assert(offsetof(FileExtension, data_position) == 400, "FileExtension layout");
static_assert(offsetof(FileExtension, data_size) == 408, "FileExtension layout");
static_assert(offsetof(FileExtension, reserved2) == 416, "FileExtension layout");

static_assert(sizeof(ChunkHeader) == 32, "ChunkHeader has 32 bytes");
static_assert(offsetof(ChunkHeader, master_reference) == 8, "ChunkHeader layout");
static_assert(offsetof(ChunkHeader, offset_to_previous) == 12, "ChunkHeader layout");
static_assert(offsetof(ChunkHeader, size) == 16, "ChunkHeader layout");
static_assert(offsetof(ChunkHeader, stream_id) == 20, "ChunkHeader layout");
static_assert(offsetof(ChunkHeader, flags) == 22, "ChunkHeader layout");
static_assert(offsetof(ChunkHeader, stream_index) == 24, "ChunkHeader layout");

static_assert(sizeof(ChunkRef) == 44, "ChunkRef has 44 bytes");
static_assert(offsetof(ChunkRef, size) == 8, "ChunkRef layout");
static_assert(offsetof(ChunkRef, stream_id) == 12, "ChunkRef layout");
static_assert(offsetof(ChunkRef, flags) == 14, "ChunkRef layout");
static_assert(offsetof(ChunkRef, chunk_offset) == 16, "ChunkRef layout");
static_assert(offsetof(ChunkRef, chunk_number) == 24, "ChunkRef layout");
static_assert(offsetof(ChunkRef, stream_index) == 32, "ChunkRef layout");
static_assert(offsetof(ChunkRef, stream_table_position) == 40, "ChunkRef layout");

static_assert(sizeof(StreamRef) == 4, "StreamRef has 4 bytes");

static_assert(sizeof(StreamInfoHeader) == 256, "StreamInfoHeader has 256 bytes");
static_assert(offsetof(StreamInfoHeader, first_time_stamp) == 8, "StreamInfoHeader layout");
static_assert(offsetof(StreamInfoHeader, last_time_stamp) == 16, "StreamInfoHeader layout");
static_assert(offsetof(StreamInfoHeader, additional_info_size) == 24, "StreamInfoHeader layout");
static_assert(offsetof(StreamInfoHeader, stream_name) == 28, "StreamInfoHeader layout");

static_assert(sizeof(AdditionalIndexInfo) == 32, "AdditionalIndexInfo has 32 bytes");
static_assert(offsetof(AdditionalIndexInfo, table_offset) == 8, "AdditionalIndexInfo layout");
static_assert(offsetof(AdditionalIndexInfo, reserved) == 12, "AdditionalIndexInfo layout");

// Records are copied to and from files as bytes.
static_assert(std::is_trivially_copyable<FileHeader>::value &&
                  std::is_trivially_copyable<FileExtension>::value &&
                  std::is_trivially_copyable<ChunkHeader>::value &&
                  std::is_trivially_copyable<ChunkRef>::value &&
                  std::is_trivially_copyable<StreamRef>::value &&
                  std::is_trivially_copyable<StreamInfoHeader>::value &&
                  std::is_trivially_copyable<AdditionalIndexInfo>::value,
              "records are plain bytes");

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_RECORDS_H
