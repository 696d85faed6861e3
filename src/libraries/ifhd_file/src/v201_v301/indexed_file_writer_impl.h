// The writer's private part: what create keeps for the write paths.
#ifndef IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H
#define IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H

#include <ifhd/v201_v301/additional.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/indexed_file_writer.h>

#include <utils5ext/file_ring_buffer.h>
#include <utils5ext/write_combining_buffer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ifhd
{
namespace v201_v301
{

/// What create keeps for the write paths. The history ring and the write
/// cache with its thread plug in at writeChunkBytes; until then every chunk
/// is written directly. Each path keeps its own members in its own block.
struct IndexedFileWriter::IndexedFileWriterImpl
{
    ChunkHeader chunk_header;
    int64_t history_time = 0;
    int64_t history_size = 0;
    ChunkDroppedCallback* chunk_dropped_callback = nullptr;
    /// Where the index spills once no chunk can be dropped: the file's directory.
    std::string spill_directory;
    /// The index extensions appended at close, by position in the extension
    /// list, and their table (0 master, else the stream id); their records
    /// are written from the index when the extensions are written.
    std::vector<std::pair<size_t, uint16_t>> index_extensions;
    uint64_t cache_size = 0;
    uint64_t flush_threshold = 0;
    uint64_t max_write_size = 0;
    bool cache_check = false;
    /// The fill behind a chunk's data in the direct and cached paths (the
    /// history ring writes zeros), the same for every chunk.
    static const uint8_t* chunkFill();

    // History ring (indexed_file_writer_history.cpp), from create to close
    // when a history time or size was given.
    using HistoryRing = utils5ext::FileRingBuffer<Additional, chunk_alignment>;
    static_assert(sizeof(HistoryRing::Item) <= 32, "a kept chunk costs at most 32 bytes");
    // writeChunk refuses chunks whose stored length passes INT32_MAX.
    static_assert(std::numeric_limits<decltype(HistoryRing::Item::size)>::max() >=
                      std::numeric_limits<int32_t>::max(),
                  "a chunk's length fits an item's size");
    /// Takes what the ring drops off the index and tells the caller.
    struct HistoryDrop : HistoryRing::DropCallback
    {
        IndexedFileWriter* writer = nullptr;
        void onDrop(const HistoryRing::Item& item, const HistoryRing::Item& next) override;
    };
    std::unique_ptr<HistoryRing> history_ring;
    HistoryDrop history_drop;
    int64_t history_start_time = 0;
    bool history_started = false;
    /// The limit was reached, or the history was left.
    bool history_wrapping = false;
    bool history_quit = false;

    void setUpHistory(IndexedFileWriter& writer);
    /// Writes the chunk into the ring; the writer's _file_pos := where.
    void writeHistoryChunk(IndexedFileWriter& writer, const ChunkHeader& chunkHeader,
                           const void* data, uint32_t size);
    /// The same for data in @p count pieces.
    void writeHistoryChunk(IndexedFileWriter& writer, const ChunkHeader& chunkHeader,
                           const ChunkPiece* pieces, size_t count);
    /// Appends the chunk's @p count pieces (its header first) to the ring:
    /// where it went, and whether the ring starts to wrap.
    void appendHistoryChunk(IndexedFileWriter& writer, const ChunkHeader& chunkHeader,
                            const HistoryRing::ItemPiece* items, size_t count);
    /// Leaves the history if needed; the extensions go behind the ring.
    void leaveHistoryAtClose(IndexedFileWriter& writer);
    /// The oldest chunk kept and the streams' first time stamps.
    void setHistoryValuesAtClose(IndexedFileWriter& writer);

    // Write cache and write thread.
    /// What the producer and the write thread share. A block of its own, so
    /// that the private part stays assignable.
    struct WriteCache
    {
        /// The expected bytes of one piece of a chunk header in the cache.
        struct HeaderPiece
        {
            uint64_t position;
            uint64_t length;
            uint8_t bytes[chunk_header_size];
        };

        /// Chunks go through the cache (set by create).
        bool in_use = false;
        /// The producer's view: a write thread runs and drains the cache.
        bool threaded = false;
        /// Where the next byte is copied; moved by the producer only.
        uint64_t write_ptr = 0;
        /// Next byte to write to the file; moved by the consumer only.
        uint64_t _cache_flush_ptr = 0;
        /// Bytes copied and not yet written.
        std::atomic<int64_t> usage{0};
        /// File position of the byte at the flush pointer.
        int64_t disk_pos = 0;
        /// Bytes ever copied and header pieces ever recorded, for taking a
        /// failed chunk back out; the producer's.
        uint64_t copied = 0;
        uint64_t pushed = 0;

        std::mutex space_lock;
        std::condition_variable space_condition;
        std::mutex data_lock;
        std::condition_variable data_condition;
        std::atomic<bool> idle{true};
        std::thread write_thread;
        std::atomic<bool> running{false};
        std::atomic<bool> healthy{true};
        std::atomic<int> last_system_error{0};
        /// Held around every use of the file object while a write thread
        /// exists, so that the file is never used by two threads at once.
        std::mutex file_lock;

        std::recursive_mutex check_lock;
        std::deque<HeaderPiece> check_queue;

        /// Self-check: records a piece of a chunk header copied at
        /// @p position (the part of @p header from @p offset, @p length
        /// bytes, not wrapping).
        void Push(uint64_t position, const uint8_t* header, uint64_t offset, uint64_t length);
        void Pop();
        uint64_t TopAddress();
        const HeaderPiece& TopHeader();
        /// Throws when a recorded header never reached the file.
        void CheckEmpty();
        /// After @p length bytes were written from the flush pointer: each
        /// recorded header piece in that range must still be in the cache.
        void CheckHeaderWritten(const uint8_t* cache, uint64_t length);
        /// Forgets the @p count pieces recorded last.
        void dropNewest(size_t count);
    };
    std::unique_ptr<WriteCache> write_cache{new WriteCache()};

    // Batched writes: the mode for the next create, and the buffer of the
    // file being written in DW_Batched (null in every other way).
    DirectWriteMode direct_write_mode = DW_Batched;
    DirectWriteMode file_write_mode = DW_Batched;
    std::unique_ptr<utils5ext::WriteCombiningBuffer> batch;

    bool inHistoryMode() const { return history_time != 0 || history_size != 0; }
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H
