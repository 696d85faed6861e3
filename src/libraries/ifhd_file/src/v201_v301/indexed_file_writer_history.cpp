// The writer's history: a ring buffer over the data area that keeps only the
// most recent chunks until quitHistory, and the header values it leaves.
#include <ifhd/v201_v301/indexed_file_writer.h>

#include "indexed_file_writer_impl.h"

#include <algorithm>
#include <stdexcept>

#include <sys/uio.h>

namespace ifhd
{
namespace v201_v301
{

void IndexedFileWriter::IndexedFileWriterImpl::setUpHistory(IndexedFileWriter& writer)
{
    history_ring.reset();
    history_start_time = 0;
    history_started = false;
    history_wrapping = false;
    history_quit = false;
    if (!inHistoryMode())
    {
        return;
    }
    history_drop.writer = &writer;
    // Batched, the ring's chunks go through the writer's buffer too.
    history_ring.reset(
        new HistoryRing(writer._file, writer._file_pos, 0, &history_drop, batch.get()));
}

void IndexedFileWriter::IndexedFileWriterImpl::writeHistoryChunk(IndexedFileWriter& writer,
                                                                 const ChunkHeader& chunkHeader,
                                                                 const void* data,
                                                                 uint32_t size)
{
    const HistoryRing::ItemPiece pieces[2] = {{&chunkHeader, sizeof(chunkHeader)}, {data, size}};
    appendHistoryChunk(writer, chunkHeader, pieces, 2);
}

void IndexedFileWriter::IndexedFileWriterImpl::writeHistoryChunk(IndexedFileWriter& writer,
                                                                 const ChunkHeader& chunkHeader,
                                                                 const ChunkPiece* pieces,
                                                                 size_t count)
{
    HistoryRing::ItemPiece item[max_chunk_pieces + 1];
    item[0] = {&chunkHeader, sizeof(chunkHeader)};
    for (size_t index = 0; index < count; ++index)
    {
        item[index + 1] = {pieces[index].data, pieces[index].size};
    }
    appendHistoryChunk(writer, chunkHeader, item, count + 1);
}

void IndexedFileWriter::IndexedFileWriterImpl::appendHistoryChunk(
    IndexedFileWriter& writer, const ChunkHeader& chunkHeader, const HistoryRing::ItemPiece* items,
    size_t count)
{
    Additional info;
    info.chunk_number = writer._header->chunk_count;
    info.stream_id = chunkHeader.stream_id;
    info.flags = chunkHeader.flags;
    info.time_stamp = chunkHeader.time_stamp;
    int64_t position = 0;
    history_ring->appendItem(items, count, info, &position);
    writer._file_pos = position;

    if (history_wrapping)
    {
        return;
    }
    const int64_t time_stamp = chunkHeader.time_stamp;
    if (!history_started)
    {
        history_start_time = time_stamp;
        history_started = true;
    }
    if ((history_time != 0 && time_stamp - history_start_time > history_time) ||
        (history_size != 0 && history_ring->getCurrentSize() > history_size))
    {
        history_ring->startWrappingAround();
        history_wrapping = true;
    }
}

void IndexedFileWriter::IndexedFileWriterImpl::HistoryDrop::onDrop(const HistoryRing::Item& item,
                                                                   const HistoryRing::Item&)
{
    const Additional info = item.info;
    writer->_index.remove(info.chunk_number, info.stream_id);
    ChunkDroppedCallback* callback = writer->_impl->chunk_dropped_callback;
    if (callback != nullptr)
    {
        callback->onChunkDropped(info.chunk_number, info.stream_id, info.flags, info.time_stamp);
    }
}

void IndexedFileWriter::quitHistory()
{
    IndexedFileWriterImpl& impl = *_impl;
    if (!impl.history_ring)
    {
        throw std::logic_error("not in history mode");
    }
    using Item = IndexedFileWriterImpl::HistoryRing::Item;
    Item wrap_item;
    Item last_item;
    impl.history_ring->startAppending(&wrap_item, &last_item);
    const uint64_t data_offset = _header->data_offset;
    // An item's end rounded up to the alignment; the data offset without one.
    const auto end_of = [data_offset](const Item& item) -> uint64_t
    {
        if (item.position < 0)
        {
            return data_offset;
        }
        const uint64_t end = uint64_t(item.position) + uint64_t(item.size);
        return (end + chunk_alignment - 1) / chunk_alignment * chunk_alignment;
    };
    _header->ring_end_offset = end_of(wrap_item);
    _header->history_end_offset = end_of(last_item);
    _header->data_size = _header->ring_end_offset - data_offset;
    impl.history_wrapping = true;
    impl.history_quit = true;

    // The header on disk locates the ring at once, so that a writer killed
    // from now on leaves a file whose kept chunks can be found.
    const auto oldest = impl.history_ring->begin();
    _header->first_chunk_offset =
        oldest == impl.history_ring->end() ? data_offset : uint64_t(oldest->position);
    _header->byte_order = byte_order;
    struct iovec piece;
    piece.iov_base = _header;
    piece.iov_len = sizeof(FileHeader);
    _file.writeAllAt(&piece, 1, 0);
    _written_version = _header->version_id;
    _written_byte_order = _header->byte_order;
    _file.setFilePos(impl.history_ring->getWritePosition(), utils5ext::File::FP_Begin);
    // Nothing is dropped from now on: the index may leave memory.
    _index.spillTo(impl.spill_directory);
}

void IndexedFileWriter::IndexedFileWriterImpl::leaveHistoryAtClose(IndexedFileWriter& writer)
{
    if (!history_ring)
    {
        return;
    }
    if (!history_quit)
    {
        writer.quitHistory();
    }
    // After a wrap the newest chunk lies inside the ring. An owner that wrote
    // behind the data itself has moved the end further.
    writer._file_pos = std::max(writer._file_pos, history_ring->getWritePosition());
}

void IndexedFileWriter::IndexedFileWriterImpl::setHistoryValuesAtClose(IndexedFileWriter& writer)
{
    if (!history_ring || history_ring->begin() == history_ring->end())
    {
        return;
    }
    const HistoryRing::Item& oldest = *history_ring->begin();
    writer._header->first_chunk_offset = uint64_t(oldest.position);
    writer._first_time_stamp = oldest.info.time_stamp;

    bool found[max_stream_id + 1] = {};
    size_t missing = 0;
    for (uint16_t id = 1; id <= max_stream_id; ++id)
    {
        if (writer._streams[id - 1].stream_name[0] != '\0')
        {
            ++missing;
        }
    }
    for (HistoryRing::const_iterator item = history_ring->begin();
         missing > 0 && item != history_ring->end(); ++item)
    {
        const Additional info = item->info;
        const uint16_t id = info.stream_id;
        if (id == 0 || id > max_stream_id || found[id] ||
            writer._streams[id - 1].stream_name[0] == '\0')
        {
            continue;
        }
        found[id] = true;
        writer._streams[id - 1].first_time_stamp = info.time_stamp;
        --missing;
    }
    // A named stream missing from the ring whose chunks all came before the
    // oldest one kept has none left.
    for (uint16_t id = 1; id <= max_stream_id; ++id)
    {
        StreamInfoHeader& stream = writer._streams[id - 1];
        if (stream.stream_name[0] != '\0' && !found[id] &&
            uint64_t(stream.first_time_stamp) <= uint64_t(writer._first_time_stamp))
        {
            stream.first_time_stamp = 0;
            stream.last_time_stamp = 0;
        }
    }
}

} // namespace v201_v301
} // namespace ifhd
