// The container writer: creates a DAT file, appends chunks with their
// indexes kept in memory and, at close, writes the index extensions, the
// extension table and the final header.
#ifndef IFHD_V201_V301_INDEXED_FILE_WRITER_H
#define IFHD_V201_V301_INDEXED_FILE_WRITER_H

#include <ifhd/v201_v301/index_write_table.h>
#include <ifhd/v201_v301/indexed_file.h>
#include <ifhd/v201_v301/records.h>

#include <ku_util/filesystem/path.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct iovec;

namespace ifhd
{
namespace v201_v301
{

class IndexedFileWriter : public IndexedFile
{
public:
    /// Told about every chunk that a history drops, oldest first, on the
    /// thread that writes the chunk pushing it out.
    class ChunkDroppedCallback
    {
    public:
        virtual ~ChunkDroppedCallback() = default;
        virtual void onChunkDropped(uint64_t chunkNumber, uint16_t streamId, uint16_t flags,
                                    int64_t timeStamp) = 0;
    };

    /// Flags of create.
    static constexpr uint32_t flag_sector_aligned = 0x1;
    static constexpr uint32_t flag_synchronous = 0x2;
    static constexpr uint32_t flag_cache_check = 0x8;

    /// How a synchronous writer without sector-aligned mode puts chunks
    /// into the file, directly or into its history ring; the bytes and their
    /// positions are the same.
    enum DirectWriteMode : uint32_t
    {
        /// Header, data and fill each in a write of its own (the ring writes
        /// one per chunk).
        DW_SeparateWrites = 0,
        /// One vectored write per chunk.
        DW_OneWritePerChunk = 1,
        /// Chunks gathered in a buffer of about 1 MiB, written when it is
        /// full and on flush (the default).
        DW_Batched = 2
    };

    /// One piece of a chunk's data for the gathered writeChunk.
    struct ChunkPiece
    {
        const void* data;
        uint32_t size;
    };
    /// The most pieces one gathered chunk takes.
    static constexpr size_t max_chunk_pieces = 16;

    IndexedFileWriter();
    /// Closes; a failing close does not escape.
    ~IndexedFileWriter() override;

    /// Creates @p fileName (a file still open is closed first).
    void create(const ku_util::filesystem::Path& fileName, uint64_t cacheSize, uint32_t flags,
                uint64_t reserved, int64_t historyTime, int64_t historySize,
                uint64_t flushThreshold, uint64_t maxWriteSize,
                ChunkDroppedCallback* chunkDroppedCallback, int64_t indexDelay);

    void writeChunk(uint16_t streamId, const void* data, uint32_t size, int64_t timeStamp,
                    uint32_t flags, bool& indexed);
    void writeChunk(uint16_t streamId, const void* data, uint32_t size, int64_t timeStamp,
                    uint32_t flags);
    /// A chunk whose data is the @p count pieces one behind the other: the
    /// same bytes as writeChunk of them joined, without joining them first.
    /// The pieces are read only until the call returns (they are in the
    /// file, the batch or the write cache by then), so the caller may change
    /// or free them afterwards. More than max_chunk_pieces, or a null piece
    /// with a size above 0: std::invalid_argument.
    void writeChunk(uint16_t streamId, const ChunkPiece* pieces, size_t count,
                    int64_t timeStamp, uint32_t flags, bool& indexed);

    /// 1 to 227 characters; ids 0 and above 512 are ignored.
    void setStreamName(uint16_t streamId, const char* name);
    /// Stored behind the stream's index header at close. Borrowed blocks must
    /// stay valid until close; others are copied.
    void setAdditionalStreamInfo(uint16_t streamId, const void* data, uint32_t size,
                                 bool borrow);

    /// Ends the history of a file created with one: later chunks are
    /// appended behind the ring and never dropped. Writes the batched chunks,
    /// then the header with the ring's offsets at once. Without a history
    /// "not in history mode" (std::logic_error); a second call "already
    /// appending" (std::runtime_error).
    void quitHistory();

    /// Writes the indexes, the extensions and the header; throws what the
    /// file object throws, after freeing everything.
    void close() override;

    /// Writes the chunks batched so far (DW_Batched, directly or in the
    /// history ring); nothing to do otherwise or while closed. Throws the file object's failure, with the
    /// chunks kept for the next try.
    void flush();

    /// Taken by the next create.
    void setDirectWriteMode(DirectWriteMode mode);
    DirectWriteMode getDirectWriteMode() const;
    /// Stops the write thread and writes out what the write cache holds
    /// (padded to whole sectors in sector-aligned mode). The first step of
    /// close; chunks written afterwards go through the cache on the caller's
    /// thread.
    void stopAndFlushCache();
    /// Bytes in the write cache that have not reached the file yet.
    int64_t getCacheUsage() const;
    /// The error number of the write thread's failed write, 0 when none
    /// failed.
    int getLastSystemErrorFromWriteThread() const;

    void setPrefixTempFileExtension(bool on);
    bool getPrefixTempFileExtensionMode() const;
    std::string getPrefix() const;
    /// The final name while the mode is on, the temporary name otherwise.
    std::string getTempSaveFileName() const;

protected:
    void initialize() override;

private:
    struct IndexedFileWriterImpl;

    /// writeChunk's work for the data in one block (@p data) or, when
    /// @p gathered, in the @p count @p pieces; @p size bytes either way.
    template <bool gathered>
    void writeChunkOf(uint16_t streamId, const void* data, const ChunkPiece* pieces,
                      size_t count, uint64_t size, int64_t timeStamp, uint32_t flags,
                      bool& indexed);
    /// Every chunk reaches the file through here: header, data, fill.
    void writeChunkBytes(const ChunkHeader& chunkHeader, const void* data, uint32_t size,
                         uint32_t fill);
    /// writeChunkBytes into the history ring or the write cache.
    void writeChunkBytesAside(const ChunkHeader& chunkHeader, const void* data, uint32_t size,
                              uint32_t fill);
    /// The same for data in pieces.
    void writeChunkBytes(const ChunkHeader& chunkHeader, const ChunkPiece* pieces,
                         size_t count, uint32_t size, uint32_t fill);
    /// The direct path without a batch: the chunk's pieces at _file_pos in
    /// one write, or one write each.
    void writeUnbatched(const struct iovec* pieces, size_t count);
    /// Before the first chunk: the header on disk gets the caller's version
    /// and byte order.
    void writeEarlyHeader();
    void writeIndexTable();
    void writeFileHeaderExt();
    /// The data of an index extension: what it holds, then the records of
    /// table @p tableId from the index.
    void writeIndexExtension(const Extension& extension, uint16_t tableId);
    void writeFileHeader();
    void writeAllInPieces(const void* data, uint64_t size);

    // Write cache and write thread.
    /// Sizes the cache from create's arguments; refuses sizes that would
    /// stall the producer or the write thread.
    void setUpCache(uint64_t cacheSize, uint64_t flushThreshold, uint64_t maxWriteSize);
    void allocCache(uint64_t size);
    void startWriteThread();
    void writeChunkToCache(const ChunkHeader& chunkHeader, const ChunkPiece* pieces,
                           size_t count, uint32_t size, uint32_t fill);
    void writeToCache(const void* data, uint64_t length, bool selfCheck);
    /// One flush step; @p onWriteThread when the write thread calls it.
    void storeToDisk(bool final, bool onWriteThread = false);
    void writeCacheToDisk();
    void internalWrite(const void* data, uint64_t length, bool pad);
    /// Takes the bytes of a chunk that failed back out of the cache (or off
    /// the file, where some of them reached it).
    void takeBackChunk(uint64_t copiedBefore, uint64_t pushedBefore);
    void freeStreams();
    void closeAndRename();

    std::unique_ptr<IndexedFileWriterImpl> _impl;
    IndexWriteTable _index;
    bool _opened;
    bool _first_chunk_pending;
    int64_t _first_time_stamp;
    int64_t _last_time_stamp;
    bool _synchronous;
    int64_t _last_chunk_pos;
    StreamInfoHeader _streams[512];
    const void* _additional_info[512] = {};
    bool _additional_info_borrowed[512] = {};
    std::string _file_name;
    std::string _temp_file_name;
    std::string _prefix;
    bool _prefix_mode;
    bool _created_with_prefix;
    uint32_t _written_version;
    uint8_t _written_byte_order;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_WRITER_H
