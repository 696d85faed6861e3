// The writer's private part: what create keeps for the write paths.
#ifndef IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H
#define IFHD_V201_V301_INDEXED_FILE_WRITER_IMPL_H

#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/indexed_file_writer.h>

#include <utils5ext/write_combining_buffer.h>

#include <cstdint>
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

    // History ring.

    // Write cache and write thread.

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
