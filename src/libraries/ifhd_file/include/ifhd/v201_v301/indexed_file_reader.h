// The container reader: opens a DAT file of the versions 0x200 to 0x301,
// checks its header, loads its extensions, builds the index and hands out
// chunks forwards, backwards, by stream, or from a position found by chunk
// number, time stamp or stream index. Files with a ring-buffer history are
// read in recording order.
//
//   ifhd::v500::IndexedFileReader reader;
//   reader.open(path, -1, 0);
//   ifhd::v201_v301::ChunkHeader* header = nullptr;
//   void* data = nullptr;
//   reader.seek(0, time, ifhd::v201_v301::TimeStamp, 0);
//   reader.readNextChunk(header, data, 0, 0);   // EndOfFile at the end
//
// Sizes and positions taken from the file are checked against the file's
// size before anything is allocated or read, so a damaged file fails with a
// clear exception instead of exhausting memory.
#ifndef IFHD_V201_V301_INDEXED_FILE_READER_H
#define IFHD_V201_V301_INDEXED_FILE_READER_H

#include <ifhd/end_of_file.h>
#include <ifhd/v201_v301/index_read_table.h>
#include <ifhd/v201_v301/indexed_file.h>
#include <ifhd/v201_v301/records.h>
#include <ifhd/v201_v301/time_format.h>

#include <ku_util/filesystem/path.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ifhd
{
namespace v110
{
class IndexedFileReaderV110;
} // namespace v110

namespace v201_v301
{

class IndexedFileReader : public IndexedFile
{
public:
    /// Flags of open.
    static constexpr uint32_t open_sector_aligned = 0x1;
    static constexpr uint32_t open_header_and_extensions_only = 0x4;
    static constexpr uint32_t open_read_write = 0x10;
    /// Flags of readChunk.
    static constexpr uint32_t read_into_caller_buffer = 0x1;
    static constexpr uint32_t read_backwards = 0x2;
    /// Flags of seek.
    static constexpr uint32_t seek_index_only = 0x1;
    static constexpr uint32_t seek_last_before = 0x2;

    IndexedFileReader();
    ~IndexedFileReader() override;

    /// A negative @p cacheSize means 16 sectors.
    void open(const ku_util::filesystem::Path& path, int32_t cacheSize, uint32_t flags);
    void close() override;

    /// Back to the first chunk, whose header is read.
    void reset();
    /// Returns the chunk number found (with seek_index_only, the master
    /// entry); the next read delivers that chunk.
    int64_t seek(uint16_t streamId, int64_t position, uint32_t format, uint32_t flags);
    int64_t setCurrentPos(int64_t position, uint32_t format);
    /// -1 in the end-of-file state; with TimeStamp the time of the chunk
    /// read last, else the current chunk number.
    int64_t getCurrentPos(uint32_t format) const;

    /// @p header points at the reader's buffer; the chunk stays current.
    void queryChunkInfo(ChunkHeader*& header);
    /// @p data receives the data, valid until the next read; with
    /// read_into_caller_buffer it is copied into the buffer @p data names.
    void readChunk(void*& data, uint32_t flags);
    void skipChunk();
    /// Stream 0: any stream.
    void readNextChunk(ChunkHeader*& header, void*& data, uint32_t readFlags, uint16_t streamId);
    void skipChunkInfo();
    void readNextChunkInfo(ChunkHeader*& header);

    /// Header and data of the last chunk of @p streamId at or before
    /// @p chunkNumber that carries every bit of @p flags; the reader does
    /// not move.
    bool getLastChunkWithFlagBefore(int64_t chunkNumber, uint16_t streamId, uint32_t flags,
                                    ChunkHeader& header, std::vector<uint8_t>& bytes);
    /// The chunk number at which a seek with these arguments starts.
    int64_t lookupChunkRef(uint16_t streamId, int64_t position, uint32_t format) const;

    uint32_t getVersionId() const;
    uint64_t getChunkCount() const;
    uint64_t getDuration() const;
    uint64_t getTimeOffset() const;
    /// The current chunk number, not a byte position.
    int64_t getFilePos() const;
    bool streamExists(uint16_t streamId) const;
    std::string getStreamName(uint16_t streamId) const;
    int64_t getFirstTime(uint16_t streamId) const;
    int64_t getLastTime(uint16_t streamId) const;
    int64_t getStreamIndexCount(uint16_t streamId) const;
    int64_t getStreamTableIndexCount(uint16_t streamId) const;
    void getAdditionalStreamInfo(uint16_t streamId, const void*& data, uint64_t& size) const;

    /// The file's extensions; those of a legacy file are handed out as
    /// FileExtension records whose data is the legacy reader's.
    uint32_t getExtensionCount() const;
    bool findExtension(const char* name, FileExtension** record, void** data);
    void getExtension(uint32_t index, FileExtension** record, void** data);

protected:
    void initialize() override;

private:
    struct IndexedFileReaderImpl;

    void readFileHeader();
    /// Hands a legacy file (0x100, 0x110) on; see the source.
    void enterCompatibilityMode();
    void readFileHeaderExt();
    void readCurrentChunkHeader();
    void readCurrentChunkData(void* destination);
    void readDataBlock(void* destination, uint64_t length);
    void checkFilePtr();
    void applyHistoryJumps();
    void setEOF();
    void clearCache();
    void allocReadBuffers();
    void freeReadBuffers();
    int64_t scan(uint16_t streamId, int64_t position, uint32_t format, uint32_t flags,
                 int64_t scanEnd);
    void checkChunkSize() const;
    /// A wrapped history's offsets must lie in recording order inside the
    /// data area, else "invalid history offsets: ..." naming them.
    void checkHistoryOffsets() const;
    uint64_t getFileSize();

    // Compatibility mode: forwarding to the legacy reader
    // (indexed_file_reader_compatibility.cpp).
    v110::IndexedFileReaderV110& legacyReader() const;
    void leaveCompatibilityMode();
    int64_t seekLegacy(uint16_t streamId, int64_t position, uint32_t format, uint32_t flags);
    void queryLegacyChunkInfo(ChunkHeader*& header);
    void readNextLegacyChunk(ChunkHeader*& header, void*& data, uint16_t streamId);
    bool findLegacyExtension(const char* name, FileExtension** record, void** data);
    void getLegacyExtension(uint32_t index, FileExtension** record, void** data);

    std::unique_ptr<IndexedFileReaderImpl> _impl;
    IndexReadTable _index;
    uint32_t _open_flags;
    int64_t _data_end;
    bool _file_pos_invalid;
    ChunkHeader* _chunk_header;
    void* _current_data;
    bool _header_read;
    bool _read_ahead;
    int64_t _current_chunk;
    uint64_t _skip_counter;
    int64_t _last_header_pos;
    bool _compatibility_mode;
    std::string _path;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_READER_H
