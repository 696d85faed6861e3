// Reads DAT files of the legacy versions 0x110 and 0x100 through a file
// object that the container reader opened; 0x100 files are handed to the
// 0x100 reader, whose answers this reader passes on.
//
// Seek types: 0 and 1 a chunk number, 2 a time stamp; any other type starts
// at the first index entry. Failures are standard exceptions; the end of
// the data is ifhd::exceptions::EndOfFile and leaves the reader in the
// end-of-file state (getCurrentPos answers -1) until reset or seek. A data
// area that ends before the chunk count fails with std::runtime_error
// "data area ends before the chunk count".
#ifndef IFHD_V110_INDEXED_FILE_READER_V110_H
#define IFHD_V110_INDEXED_FILE_READER_V110_H

#include <ifhd/v100/indexed_file_reader_v100.h>
#include <ifhd/v110/indexed_file_v110.h>

#include <ku_util/filesystem/path.h>
#include <utils5ext/file.h>

#include <cstdint>
#include <memory>

namespace ifhd
{
namespace legacy
{
class ReadBudget;
} // namespace legacy

namespace v110
{

class IndexedFileReaderV110 : public IndexedFileV110
{
public:
    /// attach flags.
    static constexpr uint32_t flag_sector_aligned = 0x1;
    static constexpr uint32_t flag_no_index = 0x4;
    /// seek flag: position from the index alone, no scan.
    static constexpr uint32_t seek_flag_index_only = 0x1;

    IndexedFileReaderV110();
    /// Calls close().
    ~IndexedFileReaderV110();

    /// Reads the legacy file open in @p file from its start; @p file must
    /// outlive the reader, which closes it in close(). A negative
    /// @p cacheSize means 8192 bytes of read cache. A 0x110 file without
    /// chunks fails with EndOfFile unless @p flags has flag_no_index.
    void attach(utils5ext::File& file, const ku_util::filesystem::Path& path, int32_t cacheSize,
                uint32_t flags);
    /// Frees everything and closes the shared file object.
    void close();

    void reset();
    /// Returns the chunk number found, or with seek_flag_index_only the
    /// index entry (for a 0x100 file @p flags is a mask of chunk flags).
    int64_t seek(int64_t position, uint32_t type, uint32_t flags);
    int64_t setCurrentPos(int64_t position, uint32_t type);
    int64_t getCurrentPos(uint32_t type) const;

    /// @p header receives the reader's chunk header buffer.
    void queryChunkInfo(TagChunkHeader*& header);
    /// @p data receives the reader's data buffer.
    void readChunk(void*& data);
    void skipChunk();
    void readNextChunk(TagChunkHeader*& header, void*& data);
    /// Seeks to the next chunk number of a counter of its own.
    void skipChunkInfo();
    void readNextChunkInfo(TagChunkHeader*& header);

    uint64_t getDuration() const;
    /// The current chunk number.
    int64_t getFilePos() const;
    uint64_t getChunkCount() const;
    uint64_t getIndexCount() const;
    uint32_t getVersionId() const;
    /// The chunk number of the index entry the chunk header buffer names.
    int64_t getChunkIndexForIndexPos() const;
    /// -1 for a 0x100 file or an entry outside the index.
    int64_t getChunkIndexForIndexPos(int64_t position) const;

    /// For a 0x100 file only "storage_info", the header extension.
    bool findExtension(const char* name, TagFileExtension** record, void** data);
    void getExtension(uint32_t index, TagFileExtension** record, void** data);

private:
    void readFileHeader();
    void readExtensions(legacy::ReadBudget& budget);
    void readIndex(legacy::ReadBudget& budget);
    void readCurrentChunkHeader();
    void readCurrentChunkData();
    void checkFilePtr();
    void setEOF();
    int64_t lookupChunkRef(int64_t position, uint32_t type) const;
    const TagIndexEntry* indexEntries() const;
    TagChunkHeader* chunkHeader() const;
    bool hasHeaderExtension() const;
    void copyLegacyChunkHeader(const v100::IndexedFileV100::TagChunkHeader& entry);

    uint32_t _flags;
    uint64_t _index_count;
    /// One past the data area, never beyond the end of the file.
    int64_t _data_end;
    Block _chunk_header;
    void* _data;
    bool _header_read;
    bool _read_ahead;
    int64_t _chunk_number;
    uint64_t _skip_counter;
    std::unique_ptr<v100::IndexedFileReaderV100> _v100;
    TagFileExtension _storage_info;
};

} // namespace v110
} // namespace ifhd

#endif // IFHD_V110_INDEXED_FILE_READER_V110_H
