// The writer's private part: what create keeps for the write paths.
#ifndef IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H
#define IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H

#include <ifhd/v201_v301/additional.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/indexed_file_writer.h>

#include <utils5ext/file_ring_buffer.h>

#include <cstdint>
#include <limits>
#include <memory>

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
    uint64_t cache_size = 0;
    uint64_t flush_threshold = 0;
    uint64_t max_write_size = 0;
    bool cache_check = false;
    uint8_t fill[chunk_alignment];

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
    /// Leaves the history if needed; the extensions go behind the ring.
    void leaveHistoryAtClose(IndexedFileWriter& writer);
    /// The oldest chunk kept and the streams' first time stamps.
    void setHistoryValuesAtClose(IndexedFileWriter& writer);

    // Write cache and write thread.

    bool inHistoryMode() const { return history_time != 0 || history_size != 0; }
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H
