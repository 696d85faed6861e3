// The records of DAT files of version 0x110 and the state the 0x110 reader
// keeps of a file: header copy, extensions with their data, the index
// table and the data buffer, all read through a file object that the
// container reader opened and shares.
//
// Legacy records are stored in the byte order of a little-endian host and
// are read without conversion.
#ifndef IFHD_V110_INDEXED_FILE_V110_H
#define IFHD_V110_INDEXED_FILE_V110_H

#include <ifhd/v100/indexed_file_v100.h>

#include <ku_util/datetime/datetime.h>
#include <utils5ext/file.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>

namespace ifhd
{
namespace v110
{

class IndexedFileV110
{
public:
    static constexpr uint32_t default_sector_size = 512;

    using TagDateTime = v100::IndexedFileV100::TagDateTime;

    /// File header at position 0.
    struct TagFileHeader
    {
        /// The characters "IFHD".
        uint32_t file_id;
        uint32_t version_id;
        uint64_t extension_offset;
        uint32_t extension_count;
        uint32_t reserved1;
        uint64_t data_offset;
        uint64_t data_size;
        uint64_t index_count;
        uint64_t index_offset;
        uint64_t duration;
        /// Month and hour are stored one above the calendar's.
        TagDateTime date_time;
        uint64_t chunk_count;
        /// Size of the data buffer; only the low 32 bits count.
        uint64_t max_chunk_size;
        uint8_t reserved2[40];
        char description[1912];
    };

    /// Record of the extension table.
    struct TagFileExtension
    {
        /// NUL-terminated unless all 32 characters are used.
        char name[32];
        uint32_t first_identifier;
        uint32_t second_identifier;
        uint64_t data_position;
        uint64_t data_size;
        uint8_t reserved[8];
    };

    /// Record of the index table, one for some of the chunks.
    struct TagIndexEntry
    {
        uint64_t time_stamp;
        uint32_t size;
        uint32_t flags;
        /// Position of the chunk header.
        uint64_t file_position;
        uint64_t chunk_number;
    };

    /// Header in front of every chunk's data.
    struct TagChunkHeader
    {
        uint64_t time_stamp;
        /// Number of an index entry.
        uint64_t index_position;
        /// 32 + data length; the data is followed by fill up to the next
        /// multiple of 16.
        uint32_t size;
        uint32_t flags;
        uint8_t reserved[8];
    };

    IndexedFileV110();
    ~IndexedFileV110();

    IndexedFileV110(const IndexedFileV110&) = delete;
    IndexedFileV110& operator=(const IndexedFileV110&) = delete;

    uint32_t getExtensionCount() const;
    /// The first extension whose name equals @p name ignoring case.
    bool findExtension(const char* name, TagFileExtension** record, void** data);
    /// Outside 0 to count - 1: std::out_of_range "invalid extension index".
    void getExtension(uint32_t index, TagFileExtension** record, void** data);
    /// Without a header: std::logic_error "file is not opened".
    void getHeader(TagFileHeader*& header);
    /// The header's date as a calendar value; empty without a header.
    void getDateTime(ku_util::datetime::DateTime& dateTime) const;

protected:
    /// Zeroed memory, sector-aligned and rounded up to whole sectors when
    /// asked for; nothing for size 0.
    class Block
    {
    public:
        Block() noexcept;
        Block(uint64_t size, bool sectorAligned, uint32_t sectorSize);
        ~Block();
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        uint8_t* get() const { return _data; }
        uint64_t size() const { return _size; }

    private:
        void release() noexcept;

        uint8_t* _data;
        uint64_t _size;
        bool _aligned;
    };

    struct Extension
    {
        TagFileExtension record;
        Block data;
    };

    TagFileHeader* header() const;
    /// Frees header, extensions, index and data buffer; the file object is
    /// kept.
    void freeBuffers();

    uint32_t _sector_size;
    bool _sector_aligned;
    /// Shared with the container reader; closed by close().
    utils5ext::File* _file;
    int64_t _file_pos;
    /// The file object's position may differ from _file_pos.
    bool _file_pos_invalid;
    Block _buffer;
    Block _index;
    Block _header;
    std::deque<Extension> _extensions;
};

/// The name of @p record: up to its NUL, at most the field's 32 characters.
std::string getExtensionName(const IndexedFileV110::TagFileExtension& record);

static_assert(sizeof(IndexedFileV110::TagFileHeader) == 2048, "TagFileHeader has 2048 bytes");
static_assert(offsetof(IndexedFileV110::TagFileHeader, extension_offset) == 8,
              "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, extension_count) == 16,
              "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, data_offset) == 24, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, index_count) == 40, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, index_offset) == 48, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, duration) == 56, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, date_time) == 64, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, chunk_count) == 80, "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, max_chunk_size) == 88,
              "TagFileHeader layout");
static_assert(offsetof(IndexedFileV110::TagFileHeader, description) == 136, "TagFileHeader layout");
static_assert(sizeof(IndexedFileV110::TagFileExtension) == 64, "TagFileExtension has 64 bytes");
static_assert(offsetof(IndexedFileV110::TagFileExtension, first_identifier) == 32,
              "TagFileExtension layout");
static_assert(offsetof(IndexedFileV110::TagFileExtension, data_position) == 40,
              "TagFileExtension layout");
static_assert(offsetof(IndexedFileV110::TagFileExtension, data_size) == 48,
              "TagFileExtension layout");
static_assert(sizeof(IndexedFileV110::TagIndexEntry) == 32, "TagIndexEntry has 32 bytes");
static_assert(offsetof(IndexedFileV110::TagIndexEntry, size) == 8, "TagIndexEntry layout");
static_assert(offsetof(IndexedFileV110::TagIndexEntry, file_position) == 16,
              "TagIndexEntry layout");
static_assert(offsetof(IndexedFileV110::TagIndexEntry, chunk_number) == 24, "TagIndexEntry layout");
static_assert(sizeof(IndexedFileV110::TagChunkHeader) == 32, "TagChunkHeader has 32 bytes");
static_assert(offsetof(IndexedFileV110::TagChunkHeader, size) == 16, "TagChunkHeader layout");
static_assert(offsetof(IndexedFileV110::TagChunkHeader, flags) == 20, "TagChunkHeader layout");
static_assert(std::is_trivially_copyable<IndexedFileV110::TagFileHeader>::value &&
                  std::is_trivially_copyable<IndexedFileV110::TagFileExtension>::value &&
                  std::is_trivially_copyable<IndexedFileV110::TagIndexEntry>::value &&
                  std::is_trivially_copyable<IndexedFileV110::TagChunkHeader>::value,
              "records are plain bytes");

} // namespace v110
} // namespace ifhd

#endif // IFHD_V110_INDEXED_FILE_V110_H
