// Reads DAT files of version 0x100 for the 0x110 reader, which hands them
// over after its header check and shares its file object.
//
// Positions: a chunk number (every type but 2) or a time stamp (type 2).
// Failures are standard exceptions; the end of the data is
// ifhd::exceptions::EndOfFile, after which the current chunk number is -1;
// an index entry beyond the data end is std::runtime_error "data area ends
// before the chunk count".
#ifndef IFHD_V100_INDEXED_FILE_READER_V100_H
#define IFHD_V100_INDEXED_FILE_READER_V100_H

#include <ifhd/v100/indexed_file_v100.h>

#include <utils5ext/file.h>

#include <cstdint>

namespace ifhd
{
namespace v100
{

class IndexedFileReaderV100 : public IndexedFileV100
{
public:
    IndexedFileReaderV100();
    ~IndexedFileReaderV100();

    /// Copies @p header, reads the header extension and the index through
    /// @p file (which stays open and owned by the caller) and goes to the
    /// first chunk. Tables beyond the end of the file: "end of file".
    void attach(const TagFileHeader& header, utils5ext::File& file, uint32_t flags);

    /// Moves the file object to the data offset; chunk number 0.
    void reset();
    /// Type 2 finds the entry by time, any other type takes @p position as
    /// the chunk number; with a non-zero @p flagMask the first chunk from
    /// there whose flags share a bit with it. Returns the chunk number.
    int64_t seek(int64_t position, uint32_t type, uint32_t flagMask);
    int64_t setCurrentPos(int64_t position, uint32_t type);
    /// -1 outside the chunks; the time stamp for type 2, else the number.
    int64_t getCurrentPos(uint32_t type) const;

    /// @p header receives the current chunk's index entry.
    void queryChunkInfo(TagChunkHeader*& header);
    /// @p data receives the reader's buffer holding the chunk's size bytes.
    void readChunk(void*& data);
    void skipChunk();
    void readNextChunk(TagChunkHeader*& header, void*& data);

    uint64_t getDuration() const;
    /// The current chunk number.
    int64_t getFilePos() const;
    uint64_t getChunkCount() const;
    uint64_t getIndexCount() const;
    uint32_t getVersionId() const;
    /// The current chunk number.
    int64_t internalGetIndex() const;
    /// The header copy; null before attach.
    const TagFileHeader* internalGetFileHeader() const;

private:
    bool inRange(int64_t chunk) const;
    /// The current chunk's entry, checked: its size must end before the
    /// next chunk ("invalid chunk size") and before the data end ("data
    /// area ends before the chunk count"). A failure ends reading.
    const TagChunkHeader& checkedCurrentEntry();

    uint32_t _flags;
    /// One past the data area, never beyond the end of the file.
    int64_t _data_end;
    int64_t _chunk_number;
};

} // namespace v100
} // namespace ifhd

#endif // IFHD_V100_INDEXED_FILE_READER_V100_H
