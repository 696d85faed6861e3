// The records of DAT files of version 0x100 and the state the 0x100 reader
// keeps: a copy of the header, the header extension block, the index (one
// entry per chunk) and a data buffer that grows with the chunks.
//
// Legacy records are stored in the byte order of a little-endian host and
// are read without conversion.
#ifndef IFHD_V100_INDEXED_FILE_V100_H
#define IFHD_V100_INDEXED_FILE_V100_H

#include <utils5ext/file.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace ifhd
{
namespace v100
{

class IndexedFileV100
{
public:
    /// Creation date of a legacy file (also the date of a 0x110 header).
    struct TagDateTime
    {
        uint16_t year;
        uint16_t month;
        uint16_t day;
        uint16_t hour;
        uint16_t minute;
        uint16_t second;
        uint32_t microsecond;
    };

    /// File header at position 0.
    struct TagFileHeader
    {
        /// The characters "IFHD".
        uint32_t file_id;
        uint32_t version_id;
        uint64_t header_extension_offset;
        /// 0: the file has no header extension.
        uint32_t header_extension_size;
        uint32_t reserved1;
        uint64_t data_offset;
        uint64_t data_size;
        /// One entry per chunk.
        uint64_t index_count;
        uint64_t index_offset;
        uint64_t duration;
        TagDateTime date_time;
        uint8_t reserved2[56];
        char description[1912];
    };

    /// Index entry of one chunk; the chunk's size bytes are stored at
    /// file_position without a header or fill.
    struct TagChunkHeader
    {
        uint64_t file_position;
        uint64_t time_stamp;
        uint32_t size;
        uint32_t flags;
    };

    IndexedFileV100();
    ~IndexedFileV100();

    IndexedFileV100(const IndexedFileV100&) = delete;
    IndexedFileV100& operator=(const IndexedFileV100&) = delete;

    /// The header extension; null and 0 when the file has none.
    void getHeaderExtension(void** data, uint64_t* size) const;

protected:
    /// Frees the buffers and forgets the file object without closing it:
    /// it belongs to the 0x110 reader.
    void close();

    utils5ext::File* _file;
    int64_t _file_pos;
    std::unique_ptr<TagFileHeader> _header;
    std::vector<uint8_t> _header_extension;
    std::vector<TagChunkHeader> _index;
    std::vector<uint8_t> _buffer;
};

static_assert(sizeof(IndexedFileV100::TagDateTime) == 16, "TagDateTime has 16 bytes");
static_assert(offsetof(IndexedFileV100::TagDateTime, microsecond) == 12, "TagDateTime layout");
static_assert(sizeof(IndexedFileV100::TagFileHeader) == 2048, "TagFileHeader has 2048 bytes");
static_assert(offsetof(IndexedFileV100::TagFileHeader, header_extension_offset) == 8,
              "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, header_extension_size) == 16,
              "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, data_offset) == 24, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, index_count) == 40, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, index_offset) == 48, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, duration) == 56, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, date_time) == 64, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV100::TagFileHeader, description) == 136, "TagFileHeader layout");
static_assert(sizeof(IndexedFileV100::TagChunkHeader) == 24, "TagChunkHeader has 24 bytes");
static_assert(offsetof(IndexedFileV100::TagChunkHeader, size) == 16, "TagChunkHeader layout");
static_assert(std::is_trivially_copyable<IndexedFileV100::TagFileHeader>::value &&
                  std::is_trivially_copyable<IndexedFileV100::TagChunkHeader>::value,
              "records are plain bytes");

} // namespace v100
} // namespace ifhd

#endif // IFHD_V100_INDEXED_FILE_V100_H
