/*
 * Builds an indexed chunk file from front to back: create writes a provisional header, writeChunk
 * appends chunks and notes each in the index, and close adds the index extensions, the extension
 * table and the final header. A chunk's bytes take one of four routes, fixed at create: the
 * history ring, the write cache, the batch buffer or a direct write. The routes share _file_pos,
 * where the next chunk starts, and it moves on only after the chunk was accepted. Names and
 * additional information of streams stay in memory until close, so they must be set between create
 * and close.
 */
#include <ifhd/v201_v301/indexed_file_writer.h>

#include "indexed_file_writer_impl.h"

#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>
#include <ifhd/v400/indexed_file_writer.h>
#include <ifhd/v500/indexed_file_writer.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/strings/strings.h>
#include <utils5ext/file_functions.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace ifhd
{
namespace v201_v301
{

namespace
{

constexpr uint32_t open_mode = 0x402;
constexpr uint32_t open_mode_sector_aligned = 0xC402;
/// Extension blocks are written in pieces of at most this many bytes.
constexpr uint64_t max_write_piece = uint64_t(1) << 30;

} // namespace

// The block is built once, on the first call, and shared by later ones. It holds chunk_alignment
// bytes, so a chunk's fill must not be longer than that.
const uint8_t* IndexedFileWriter::IndexedFileWriterImpl::chunkFill()
{
    static const std::array<uint8_t, chunk_alignment> bytes = []
    {
        std::array<uint8_t, chunk_alignment> filled;
        filled.fill(fill_byte);
        return filled;
    }();
    return bytes.data();
}

IndexedFileWriter::IndexedFileWriter() : _impl(new IndexedFileWriterImpl())
{
    initialize();
}

IndexedFileWriter::~IndexedFileWriter()
{
    // A destructor must not throw: a failing close leaves the file
    // incomplete, and only a caller of close can learn of it.
    try
    {
        close();
    }
    catch (...)
    {
    }
}

// Replacing *_impl as a whole also puts the direct write mode back to its default. freeStreams
// comes last and frees whatever _additional_info points to, so those pointers must be null or
// valid when this runs, on the first call too.
void IndexedFileWriter::initialize()
{
    IndexedFile::initialize();
    _write_mode = true;
    _opened = false;
    _synchronous = false;
    _prefix_mode = false;
    _created_with_prefix = false;
    _last_chunk_pos = 0;
    _file_name.clear();
    _temp_file_name.clear();
    _prefix = "~$";
    _first_chunk_pending = false;
    _first_time_stamp = 0;
    _last_time_stamp = 0;
    _written_version = 0;
    _written_byte_order = 0;
    *_impl = IndexedFileWriterImpl();
    freeStreams();
}

// Frees the copies made by setAdditionalStreamInfo and leaves borrowed blocks to their owner. The
// flags decide this, so they are cleared after the loop. Nulling the pointers makes a second call
// harmless, since free accepts null.
void IndexedFileWriter::freeStreams()
{
    for (size_t index = 0; index < max_stream_id; ++index)
    {
        if (!_additional_info_borrowed[index])
        {
            std::free(const_cast<void*>(_additional_info[index]));
        }
    }
    std::memset(_streams, 0, sizeof(_streams));
    std::memset(_additional_info, 0, sizeof(_additional_info));
    std::memset(_additional_info_borrowed, 0, sizeof(_additional_info_borrowed));
}

// Finishes any file still open, chooses the write route, opens the target and writes a first
// header. The order matters: the cache is set up before the file is opened, and the write thread
// starts only once the position of the first chunk is known. The unnamed parameter is ignored.
void IndexedFileWriter::create(const ku_util::filesystem::Path& fileName, uint64_t cacheSize,
                               uint32_t flags, uint64_t, int64_t historyTime,
                               int64_t historySize, uint64_t flushThreshold,
                               uint64_t maxWriteSize,
                               ChunkDroppedCallback* chunkDroppedCallback, int64_t indexDelay)
{
    // This writes the index and header of a previous file and clears all stream names and
    // information, so those set before create are lost. If it throws, the new file is not begun.
    close();
    _file_name.clear();
    _temp_file_name.clear();
    _created_with_prefix = false;
    _index.create(indexDelay);
    _last_time_stamp = 0;
    _sector_aligned = false;

    _synchronous = (flags & flag_synchronous) != 0;
    _impl->cache_check = (flags & flag_cache_check) != 0;
    const bool sector_aligned = (flags & flag_sector_aligned) != 0;
    _sector_size = sector_aligned ? utils5ext::getSectorSizeFor(fileName) : default_block_size;

    _impl->history_time = historyTime;
    _impl->history_size = historySize;
    _impl->chunk_dropped_callback = chunkDroppedCallback;
    // History mode forces synchronous writing, so no write thread is started for it below. An
    // internal cache size other than zero is refused before the target is touched.
    if (_impl->inHistoryMode())
    {
        if (cacheSize != 0)
        {
            throw std::invalid_argument("internal cache is not supported in history mode");
        }
        _synchronous = true;
    }
    // Set only now, so that a failure in the sector size query or the history check leaves the
    // flag false.
    _sector_aligned = sector_aligned;

    // The write cache and its thread keep these; without them the chunks go
    // out directly.
    _impl->write_cache.reset(new IndexedFileWriterImpl::WriteCache());
    // Only a synchronous file without sector alignment goes without this set-up. A sector-aligned
    // history gets it as well, although its chunks go to the ring.
    if (_sector_aligned || !_synchronous)
    {
        setUpCache(cacheSize, flushThreshold, maxWriteSize);
    }

    ku_util::filesystem::Path target = fileName;
    // The file under the final name is opened and closed at once, and the data goes to a prefixed
    // name in the same directory. With the prefix "~$", /data/run.dat is written as
    // /data/~$run.dat, and closeAndRename later moves it over the placeholder.
    if (_prefix_mode)
    {
        utils5ext::File placeholder;
        placeholder.open(fileName, utils5ext::File::OM_Write);
        placeholder.close();
        _file_name = fileName.toString(ku_util::filesystem::Path::PS_Native);
        target = fileName.getParent() +
                 ku_util::filesystem::Path(_prefix + fileName.getLastElement().toString(
                                                         ku_util::filesystem::Path::PS_Native));
        _temp_file_name = target.toString(ku_util::filesystem::Path::PS_Native);
    }
    try
    {
        _file.open(target, _sector_aligned ? open_mode_sector_aligned : open_mode);

        allocHeader();
        _header->file_id = getFileId();
        _header->version_id = *getSupportedVersions().rbegin();
        _header->byte_order = byte_order;
        _header->write_mark = header_write_mark;
        setDateTime(ku_util::datetime::getCurrentLocalDateTime());
        // Makes the first writeChunk bring the header on disk up to date and take its time stamp
        // as the start of the file.
        _first_chunk_pending = true;
        _first_time_stamp = 0;
        // The header on disk locates the data area from the start, so the
        // chunks of a killed writer can be found.
        const uint64_t data_offset = getSizeOnDisk(sizeof(FileHeader), true);
        _header->data_offset = data_offset;
        _header->first_chunk_offset = data_offset;
        _header->ring_end_offset = data_offset;
        _header->history_end_offset = data_offset;

        // Leaves _file_pos directly behind the header, which is where the first chunk goes.
        writeFileHeader();

        // Batching is for the synchronous direct path and the history ring;
        // the write cache and sector-aligned files write in their own way.
        _impl->file_write_mode = _synchronous && !_sector_aligned ? _impl->direct_write_mode
                                                                 : DW_OneWritePerChunk;
        _impl->batch.reset();
        if (_impl->file_write_mode == DW_Batched)
        {
            _impl->batch.reset(new utils5ext::WriteCombiningBuffer(_file));
        }
    }
    catch (...)
    {
        // The batch was built on _file, so it goes before the file is closed. Clearing both names
        // keeps a failed create from leaving stale ones behind.
        _impl->batch.reset();
        _file.close();
        freeHeader();
        _file_name.clear();
        _temp_file_name.clear();
        throw;
    }
    // Remembers the mode this file was created in, so that a later setPrefixTempFileExtension does
    // not change whether close renames it.
    _created_with_prefix = _prefix_mode;
    _opened = true;
    {
        const std::string opened = target.toString(ku_util::filesystem::Path::PS_Native);
        const size_t slash = opened.find_last_of('/');
        // The slash is kept: /data/run.dat gives /data/, while a bare run.dat gives the current
        // directory.
        _impl->spill_directory =
            slash == std::string::npos ? std::string(".") : opened.substr(0, slash + 1);
    }
    // With both positions equal, the first chunk gets an offset_to_previous of 0.
    _last_chunk_pos = _file_pos;
    _header->first_chunk_offset = _header->data_offset;
    _header->ring_end_offset = _header->data_offset;
    _header->history_end_offset = _header->data_offset;
    if (_impl->write_cache->in_use)
    {
        // Must be set before the thread starts, as it tells where the first cached bytes belong in
        // the file.
        _impl->write_cache->disk_pos = _file_pos;
        if (!_synchronous)
        {
            startWriteThread();
        }
    }
    // Whether a ring exists is known only after this call, and the test below depends on it. With
    // a ring, old chunks can be dropped, so the index is not spilled to disk.
    _impl->setUpHistory(*this);
    if (!_impl->history_ring)
    {
        // No chunk is ever dropped: the index may leave memory.
        _index.spillTo(_impl->spill_directory);
    }
}

void IndexedFileWriter::writeChunk(uint16_t streamId, const void* data, uint32_t size,
                                   int64_t timeStamp, uint32_t flags)
{
    bool indexed = false;
    writeChunk(streamId, data, size, timeStamp, flags, indexed);
}

void IndexedFileWriter::writeChunk(uint16_t streamId, const void* data, uint32_t size,
                                   int64_t timeStamp, uint32_t flags, bool& indexed)
{
    writeChunkOf<false>(streamId, data, nullptr, 0, size, timeStamp, flags, indexed);
}

void IndexedFileWriter::writeChunk(uint16_t streamId, const ChunkPiece* pieces, size_t count,
                                   int64_t timeStamp, uint32_t flags, bool& indexed)
{
    indexed = false;
    // The limit on count also protects the fixed array in writeChunkBytes, which has room for
    // max_chunk_pieces plus header and fill. Null pieces are accepted with a count of zero, and a
    // null data pointer with a size of zero.
    if (count > max_chunk_pieces || (count > 0 && pieces == nullptr))
    {
        throw std::invalid_argument("invalid chunk pieces");
    }
    // Summed in 64 bits, so that writeChunkOf compares the true total with its limit and not a
    // wrapped one.
    uint64_t size = 0;
    for (size_t index = 0; index < count; ++index)
    {
        if (pieces[index].size > 0 && pieces[index].data == nullptr)
        {
            throw std::invalid_argument("invalid buffer pointer");
        }
        size += pieces[index].size;
    }
    writeChunkOf<true>(streamId, nullptr, pieces, count, size, timeStamp, flags, indexed);
}

// Common body of the writeChunk overloads: check the arguments, build the chunk header, store the
// bytes, then update index and counters. The template argument settles at compile time whether the
// payload is one buffer or a list of pieces; the parameters of the other form are unused.
template <bool gathered>
void IndexedFileWriter::writeChunkOf(uint16_t streamId, const void* data,
                                     const ChunkPiece* pieces, size_t count, uint64_t size,
                                     int64_t timeStamp, uint32_t flags, bool& indexed)
{
    indexed = false;
    // A write thread fails after the writeChunk that queued the data has returned, so the error is
    // reported by a later call. It is tested first and thus comes before any complaint about the
    // arguments.
    if (!_impl->write_cache->healthy.load(std::memory_order_acquire))
    {
        throw std::runtime_error("write thread encountered an error");
    }
    if (!_opened)
    {
        throw std::runtime_error("file not opened");
    }
    if (streamId == 0 || streamId > max_stream_id)
    {
        throw std::invalid_argument("invalid stream id");
    }
    if (timeStamp < 0)
    {
        throw std::invalid_argument("invalid timestamp");
    }
    // Three sizes are in play: size is the payload, total adds the chunk header, and stored adds
    // the fill up to the alignment. The header and the index record total, while the file position
    // advances by stored, and the limit applies to stored.
    const uint64_t total = chunk_header_size + size;
    const uint32_t fill = static_cast<uint32_t>(chunkFillSize(size));
    const uint64_t stored = total + fill;
    if (stored > uint64_t(std::numeric_limits<int32_t>::max()))
    {
        throw std::runtime_error("Size of Data is invalid (to big)");
    }

    StreamInfoHeader& stream = _streams[streamId - 1];
    ChunkHeader chunk;
    chunk.time_stamp = timeStamp;
    chunk.master_reference = static_cast<uint32_t>(_index.getNextMasterPosition());
    // Both positions are cut to 32 bits before the subtraction, which still gives the right
    // distance across a 4 GiB boundary. From 0xFFFFFF00 to 0x100000100 it computes 0x100 -
    // 0xFFFFFF00, which wraps to 0x200.
    chunk.offset_to_previous =
        static_cast<uint32_t>(_file_pos) - static_cast<uint32_t>(_last_chunk_pos);
    chunk.size = static_cast<uint32_t>(total);
    chunk.stream_id = streamId;
    // The chunk header has room for the low 16 bits only; the index is given the full flags
    // further down.
    chunk.flags = static_cast<uint16_t>(flags & 0xFFFF);
    // The count before this chunk is its zero-based number within the stream.
    chunk.stream_index = stream.stream_chunk_count;

    // The caller may have changed the version since create, so the header is checked before the
    // first chunk follows it.
    if (_first_chunk_pending)
    {
        writeEarlyHeader();
    }
    // The writer's state moves only once the chunk is in the file, so that a
    // failed chunk leaves no trace.
    if constexpr (gathered)
    {
        (void)data;
        _impl->chunk_header = chunk;
        writeChunkBytes(_impl->chunk_header, pieces, count, static_cast<uint32_t>(size), fill);
    }
    else
    {
        (void)pieces;
        (void)count;
        // The direct path's batch first, here: nearly every chunk fits it.
        const IndexedFileWriterImpl& impl = *_impl;
        // The ring and the cache take precedence over the batch, and a null batch means unbatched
        // writing. When tryAppend declines, writeChunkBytes asks it once more and then passes the
        // pieces to the batch's write.
        if (impl.history_ring || impl.write_cache->in_use || !impl.batch ||
            !impl.batch->tryAppend(&chunk, sizeof(chunk), data, static_cast<size_t>(size), fill,
                                   fill_byte, _file_pos))
        {
            _impl->chunk_header = chunk;
            writeChunkBytes(_impl->chunk_header, data, static_cast<uint32_t>(size), fill);
        }
    }

    // Cleared only after the bytes were accepted, so if the first chunk fails, the next one takes
    // over its role.
    if (_first_chunk_pending)
    {
        _first_time_stamp = timeStamp;
        _first_chunk_pending = false;
    }
    // The index offset counts the stream's chunks that are no longer kept, so equality means this
    // chunk is the oldest one left. Without drops the offset is 0 and only chunk 0 matches; if the
    // first five chunks have all been dropped, chunk 5 sets the time anew.
    if (int64_t(stream.stream_chunk_count) == _index.getIndexOffset(streamId))
    {
        stream.first_time_stamp = timeStamp;
    }
    stream.last_time_stamp = timeStamp;
    _last_chunk_pos = _file_pos;

    // Must come before the counters are raised, because the two counts passed here are the
    // zero-based numbers of this chunk in its stream and in the file.
    _index.append(streamId, stream.stream_chunk_count, _header->chunk_count,
                  static_cast<uint64_t>(_file_pos), static_cast<uint32_t>(total), timeStamp,
                  flags, indexed);

    _last_time_stamp = timeStamp;
    ++_header->chunk_count;
    // The largest chunk is measured without fill, since that is what a chunk's size field holds,
    // but data_size includes the fill.
    _header->max_chunk_size = std::max<uint64_t>(_header->max_chunk_size, total);
    _header->data_size += stored;
    _file_pos += static_cast<int64_t>(stored);
    ++stream.stream_chunk_count;
    // Every chunk must start on an aligned position; a remainder here means that the start or the
    // computed fill was off.
    if (_file_pos % int64_t(chunk_alignment) != 0)
    {
        throw std::logic_error("unexpected");
    }
}

// Single-buffer form. It only places the bytes at _file_pos and leaves that position alone;
// writeChunkOf advances it afterwards.
void IndexedFileWriter::writeChunkBytes(const ChunkHeader& chunkHeader, const void* data,
                                        uint32_t size, uint32_t fill)
{
    // The ring first: a history in sector-aligned mode has a cache it does
    // not use.
    if (_impl->history_ring || _impl->write_cache->in_use)
    {
        writeChunkBytesAside(chunkHeader, data, size, fill);
        return;
    }
    // Direct path: header, data and fill at _file_pos, in one write, in three
    // or batched.
    if (_impl->batch && _impl->batch->tryAppend(&chunkHeader, sizeof(chunkHeader), data, size,
                                                fill, fill_byte, _file_pos))
    {
        return;
    }
    struct iovec pieces[3];
    pieces[0].iov_base = const_cast<ChunkHeader*>(&chunkHeader);
    pieces[0].iov_len = sizeof(chunkHeader);
    pieces[1].iov_base = const_cast<void*>(data);
    pieces[1].iov_len = size;
    pieces[2].iov_base = const_cast<uint8_t*>(IndexedFileWriterImpl::chunkFill());
    pieces[2].iov_len = fill;
    if (_impl->batch)
    {
        // The buffer cuts the file back itself and keeps what it holds.
        _impl->batch->write(pieces, 3, _file_pos);
        return;
    }
    writeUnbatched(pieces, 3);
}

// The ring receives header and data without the fill, while the cache gets the fill length too.
// The single buffer is wrapped as one piece so that both forms share the cache code.
void IndexedFileWriter::writeChunkBytesAside(const ChunkHeader& chunkHeader, const void* data,
                                             uint32_t size, uint32_t fill)
{
    if (_impl->history_ring)
    {
        _impl->writeHistoryChunk(*this, chunkHeader, data, size);
        return;
    }
    const ChunkPiece piece = {data, size};
    writeChunkToCache(chunkHeader, &piece, 1, size, fill);
}

// Gathered form with the same choice of route. The array holds the header first, the caller's
// pieces in order and the fill last, so two pieces make four entries. The payload is not joined in
// a temporary buffer.
void IndexedFileWriter::writeChunkBytes(const ChunkHeader& chunkHeader,
                                        const ChunkPiece* pieces, size_t count, uint32_t size,
                                        uint32_t fill)
{
    if (_impl->history_ring)
    {
        _impl->writeHistoryChunk(*this, chunkHeader, pieces, count);
        return;
    }
    if (_impl->write_cache->in_use)
    {
        writeChunkToCache(chunkHeader, pieces, count, size, fill);
        return;
    }
    struct iovec all[max_chunk_pieces + 2];
    all[0].iov_base = const_cast<ChunkHeader*>(&chunkHeader);
    all[0].iov_len = sizeof(chunkHeader);
    for (size_t index = 0; index < count; ++index)
    {
        all[index + 1].iov_base = const_cast<void*>(pieces[index].data);
        all[index + 1].iov_len = pieces[index].size;
    }
    all[count + 1].iov_base = const_cast<uint8_t*>(IndexedFileWriterImpl::chunkFill());
    all[count + 1].iov_len = fill;
    if (_impl->batch)
    {
        _impl->batch->write(all, count + 2, _file_pos);
        return;
    }
    writeUnbatched(all, count + 2);
}

// Used when there is no batch. Separate mode writes each piece at its own offset, advancing by the
// piece's length, while the other mode passes the whole list in one call. _file_pos still marks
// the start of the chunk throughout, which is why the failure path can cut the file there.
void IndexedFileWriter::writeUnbatched(const struct iovec* pieces, size_t count)
{
    try
    {
        if (_impl->file_write_mode == DW_SeparateWrites)
        {
            int64_t position = _file_pos;
            for (size_t index = 0; index < count; ++index)
            {
                _file.writeAllAt(&pieces[index], 1, position);
                position += static_cast<int64_t>(pieces[index].iov_len);
            }
        }
        else
        {
            _file.writeAllAt(pieces, count, _file_pos);
        }
    }
    catch (...)
    {
        // Cut what landed, so the next chunk starts where the index expects
        // it; the original failure is what the caller gets.
        try
        {
            _file.truncate(_file_pos);
            _file.setFilePos(_file_pos, utils5ext::File::FP_Begin);
        }
        catch (...)
        {
        }
        throw;
    }
}

// Concerns the batch alone. Without one it does nothing, so chunks waiting in the write cache are
// not pushed out by this call.
void IndexedFileWriter::flush()
{
    if (_impl->batch)
    {
        _impl->batch->flush();
    }
}

// Takes effect at the next create, which copies the mode for the file it opens. Files that are
// sector-aligned or not synchronous use one write per chunk whatever is set here.
void IndexedFileWriter::setDirectWriteMode(DirectWriteMode mode)
{
    if (mode != DW_SeparateWrites && mode != DW_OneWritePerChunk && mode != DW_Batched)
    {
        throw std::invalid_argument("invalid argument");
    }
    _impl->direct_write_mode = mode;
}

IndexedFileWriter::DirectWriteMode IndexedFileWriter::getDirectWriteMode() const
{
    return _impl->direct_write_mode;
}

void IndexedFileWriter::writeEarlyHeader()
{
    // Records are written in the host's order, whatever a caller set.
    _header->byte_order = byte_order;
    // Usually nothing has changed since create and no write is needed.
    if (_header->version_id == _written_version && _header->byte_order == _written_byte_order)
    {
        return;
    }
    struct iovec piece;
    piece.iov_base = _header;
    piece.iov_len = sizeof(FileHeader);
    // A running write thread uses the file object too.
    const std::lock_guard<std::mutex> file_guard(_impl->write_cache->file_lock);
    _file.writeAllAt(&piece, 1, 0);
    // Noted only after the write succeeded, so a failed attempt is repeated with the next chunk.
    _written_version = _header->version_id;
    _written_byte_order = _header->byte_order;
}

// An id out of range is silently ignored, while a missing, empty or overlong name throws. The name
// decides whether the stream gets an index at all: writeIndexTable skips streams without one, even
// if they have chunks.
void IndexedFileWriter::setStreamName(uint16_t streamId, const char* name)
{
    if (streamId == 0 || streamId > max_stream_id)
    {
        return;
    }
    if (!_opened)
    {
        throw std::runtime_error("file not opended");
    }
    const size_t length = name == nullptr ? 0 : std::strlen(name);
    if (length == 0 || length > max_stream_name_length)
    {
        throw std::invalid_argument("invalid argument");
    }
    StreamInfoHeader& stream = _streams[streamId - 1];
    // Clears the whole field, so that a shorter name leaves no tail of a longer earlier one.
    std::memset(stream.stream_name, 0, sizeof(stream.stream_name));
    std::memcpy(stream.stream_name, name, length);
}

// Without borrow the data is copied and the copy is owned here. With borrow only the pointer is
// kept, so the caller's block must stay valid and unchanged until it is replaced or the file is
// closed, since writeIndexTable reads it then.
void IndexedFileWriter::setAdditionalStreamInfo(uint16_t streamId, const void* data,
                                                uint32_t size, bool borrow)
{
    if (size == 0 || data == nullptr || streamId == 0 || streamId > max_stream_id)
    {
        throw std::invalid_argument("invalid argument(s)");
    }
    const size_t index = streamId - 1u;
    const void* block = data;
    if (!borrow)
    {
        void* copy = std::malloc(size);
        if (copy == nullptr)
        {
            throw std::bad_alloc();
        }
        std::memcpy(copy, data, size);
        block = copy;
    }
    // The old block is released only after the copy exists. A failed allocation therefore keeps
    // the earlier information, and data may even point into the old block.
    if (!_additional_info_borrowed[index])
    {
        std::free(const_cast<void*>(_additional_info[index]));
    }
    _additional_info[index] = block;
    _additional_info_borrowed[index] = borrow;
    _streams[index].additional_info_size = size;
}

// Writes the tail of an open file and then releases everything; with no file open it only
// releases. A failure still frees all resources before it is passed on, but skips the rename, so
// the data stays under the temporary name.
void IndexedFileWriter::close()
{
    const bool was_opened = _opened;
    try
    {
        if (_opened)
        {
            // Cleared before any writing, so that a failed close is not attempted again by the
            // destructor or the next create.
            _opened = false;
            // Batched or cached chunks first: all that follows writes
            // behind them.
            stopAndFlushCache();
            _impl->leaveHistoryAtClose(*this);
            // Table 0 covers all chunks of the file, and its offset is the number dropped. With
            // 100 chunks written and 30 dropped, the header states 70.
            _header->chunk_count -= static_cast<uint64_t>(_index.getIndexOffset(0));
            // The order is fixed: the first call collects the extensions, the second writes them
            // and enters their place in the header, and the header goes to disk last so that it
            // carries these values.
            writeIndexTable();
            writeFileHeaderExt();
            writeFileHeader();
        }
    }
    catch (...)
    {
        _impl->batch.reset();
        _impl->history_ring.reset();
        _index.free();
        freeStreams();
        IndexedFile::close();
        _created_with_prefix = false;
        throw;
    }
    _impl->batch.reset();
    _impl->history_ring.reset();
    _index.free();
    freeStreams();
    IndexedFile::close();
    // The rename waits until the file is closed. The flag is cleared first, so an error in
    // closeAndRename does not lead to a second attempt.
    if (was_opened && _created_with_prefix)
    {
        _created_with_prefix = false;
        closeAndRename();
    }
}

// The placeholder is removed only while it is still empty. If it has content, the call throws and
// both files remain. A placeholder that no longer exists is no obstacle.
void IndexedFileWriter::closeAndRename()
{
    struct stat status;
    if (::stat(_file_name.c_str(), &status) == 0)
    {
        if (status.st_size != 0)
        {
            throw std::runtime_error("cannot delete temporary file, it's not empty");
        }
        ::unlink(_file_name.c_str());
    }
    utils5ext::fileRename(ku_util::filesystem::Path(_temp_file_name),
                          ku_util::filesystem::Path(_file_name));
}

// Only queues extensions; the bytes are written by writeFileHeaderExt. Table 0 and each named
// stream add two, the index and its offset information. With stream 3 as the only named one, that
// makes four: index 0, information 0, index 3, information 3.
void IndexedFileWriter::writeIndexTable()
{
    _impl->setHistoryValuesAtClose(*this);
    _impl->index_extensions.clear();
    for (uint16_t id = 0; id <= max_stream_id; ++id)
    {
        if (id == 0)
        {
            // The records are written from the table at the extension's turn
            // (writeFileHeaderExt), with no block of the whole table.
            const uint64_t size = _index.getBufferSize(0);
            appendExtension(master_index_extension_name, nullptr, 0, 0, 0, 0, 0);
            if (size > 0)
            {
                // The size is set by hand because no data block stands behind it. An empty table
                // keeps size 0 and is not listed in index_extensions, so nothing is written for
                // it.
                _extensions.back().record.data_size = size;
                _impl->index_extensions.emplace_back(_extensions.size() - 1, uint16_t(0));
            }
        }
        else
        {
            StreamInfoHeader& stream = _streams[id - 1];
            if (stream.stream_name[0] == '\0')
            {
                continue;
            }
            const uint64_t references = _index.getBufferSize(id);
            const uint64_t size = sizeof(StreamInfoHeader) + stream.additional_info_size + references;
            const std::string name =
                ku_util::strings::format("%s%d", stream_index_extension_prefix, int(id));
            // Header and information now, the references at the extension's
            // turn.
            appendExtension(name.c_str(), nullptr, sizeof(StreamInfoHeader) + stream.additional_info_size,
                            0, 0, id, 0);
            uint8_t* block = _extensions.back().data;
            StreamInfoHeader stored = stream;
            // Only the copy is reduced to the number of chunks still kept; the live counter stays
            // as it is.
            stored.stream_chunk_count -= static_cast<uint64_t>(_index.getIndexOffset(id));
            std::memcpy(block, &stored, sizeof(stored));
            if (stream.additional_info_size > 0 && _additional_info[id - 1] != nullptr)
            {
                std::memcpy(block + sizeof(stored), _additional_info[id - 1],
                            stream.additional_info_size);
            }
            // From here data_size is larger than the block, which lacks the references. The entry
            // in index_extensions is therefore essential: without it writeFileHeaderExt would
            // treat the extension as ordinary and read past the block's end.
            _extensions.back().record.data_size = size;
            _impl->index_extensions.emplace_back(_extensions.size() - 1, id);
        }
        AdditionalIndexInfo info;
        // Clears padding as well, so no stray memory contents reach the file.
        std::memset(&info, 0, sizeof(info));
        info.index_offset = static_cast<uint64_t>(_index.getIndexOffset(id));
        info.table_offset = _index.getIndexTableOffset(id);
        const std::string name =
            ku_util::strings::format("%s%d", stream_index_info_extension_prefix, int(id));
        appendExtension(name.c_str(), &info, sizeof(info), 0, 0, id, 0);
    }
}

// Writes the extensions' data one after another, then the table of their records. The table comes
// last because each record needs the position at which its data landed.
void IndexedFileWriter::writeFileHeaderExt()
{
    if (_extensions.empty())
    {
        return;
    }
    _header->extension_count = static_cast<uint32_t>(_extensions.size());
    const uint64_t table_bytes = uint64_t(_extensions.size()) * sizeof(FileExtension);
    const uint64_t table_on_disk = getSizeOnDisk(table_bytes, true);
    FileExtension* table = static_cast<FileExtension*>(allocBlock(table_on_disk));
    try
    {
        std::memset(table, 0, table_on_disk);
        // Extensions follow the data area; the direct path leaves the file's
        // position elsewhere.
        _file.setFilePos(_file_pos, utils5ext::File::FP_Begin);
        // One cursor is enough, since writeIndexTable adds its entries in rising order of
        // extension index.
        size_t next_index_extension = 0;
        for (size_t index = 0; index < _extensions.size(); ++index)
        {
            Extension& extension = _extensions[index];
            const auto& index_extensions = _impl->index_extensions;
            if (next_index_extension < index_extensions.size() &&
                index_extensions[next_index_extension].first == index)
            {
                extension.record.data_position = static_cast<uint64_t>(_file.getFilePos());
                writeIndexExtension(extension, index_extensions[next_index_extension].second);
                ++next_index_extension;
            }
            else if (extension.data != nullptr)
            {
                extension.record.data_position = static_cast<uint64_t>(_file.getFilePos());
                // Reads the size rounded up for the disk, so the extension's block must be at
                // least that long.
                writeAllInPieces(extension.data,
                                 getSizeOnDisk(extension.record.data_size, true));
            }
            table[index] = extension.record;
        }
        _header->extension_offset = static_cast<uint64_t>(_file.getFilePos());
        writeAllInPieces(table, table_on_disk);
    }
    catch (...)
    {
        freeBlock(table);
        throw;
    }
    freeBlock(table);
}

void IndexedFileWriter::writeIndexExtension(const Extension& extension, uint16_t tableId)
{
    // Through one block of whole sectors, so that a sector-aligned file gets
    // aligned writes; what the extension's data held comes first (a stream
    // index's header and information), then the table's records, then the
    // zeros up to its size on disk.
    const uint64_t piece_size = getSizeOnDisk(uint64_t(1) << 20, true);
    uint8_t* piece = static_cast<uint8_t*>(allocBlock(piece_size));
    try
    {
        uint64_t filled = 0;
        uint64_t written = 0;
        // Collects bytes until the block is full and writes it then. With a block of 1 MiB, 2.5
        // MiB of input cause two writes and leave 0.5 MiB for the end.
        const auto put = [&](const void* data, size_t size)
        {
            const uint8_t* bytes = static_cast<const uint8_t*>(data);
            while (size > 0)
            {
                const size_t step = static_cast<size_t>(std::min<uint64_t>(size, piece_size - filled));
                std::memcpy(piece + filled, bytes, step);
                filled += step;
                bytes += step;
                size -= step;
                if (filled == piece_size)
                {
                    writeAllInPieces(piece, filled);
                    written += filled;
                    filled = 0;
                }
            }
        };
        // What remains after taking off the references is the part held in memory: stream header
        // plus additional information. Table 0 has no data block, so its head is 0.
        const uint64_t head = extension.data != nullptr
                                  ? extension.record.data_size - _index.getBufferSize(tableId)
                                  : 0;
        if (head > 0)
        {
            put(extension.data, static_cast<size_t>(head));
        }
        _index.forEachPiece(tableId, put);
        const uint64_t on_disk = getSizeOnDisk(extension.record.data_size, true);
        // The padding fits into the block because the block is a whole number of disk units and is
        // never left full by put. If sizes on disk are multiples of 4096, 5000 bytes of data get
        // 3192 zeros.
        if (written + filled < on_disk)
        {
            const uint64_t zeros = on_disk - written - filled;
            std::memset(piece + filled, 0, static_cast<size_t>(zeros));
            filled += zeros;
        }
        if (filled > 0)
        {
            writeAllInPieces(piece, filled);
        }
    }
    catch (...)
    {
        freeBlock(piece);
        throw;
    }
    freeBlock(piece);
}

// Writes at the file's current position, so callers must set it first. A size of 2.5 GiB goes out
// as 1, 1 and 0.5 GiB, and a size of zero writes nothing.
void IndexedFileWriter::writeAllInPieces(const void* data, uint64_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (size > 0)
    {
        const uint64_t piece = std::min(size, max_write_piece);
        _file.writeAll(bytes, static_cast<size_t>(piece));
        bytes += piece;
        size -= piece;
    }
}

// Runs at create with empty values and again at close with the final ones. It moves _file_pos back
// to the end of the header, so at close it has to be the last write.
void IndexedFileWriter::writeFileHeader()
{
    if (_header == nullptr)
    {
        return;
    }
    // A start time that is already set is kept; otherwise the first chunk's time stamp is used.
    // With a first stamp of 1000 and a last of 5000, the duration becomes 4000.
    if (_header->time_offset == 0)
    {
        _header->time_offset = static_cast<uint64_t>(_first_time_stamp);
    }
    _header->duration = static_cast<uint64_t>(_last_time_stamp) - _header->time_offset;
    _header->byte_order = byte_order;
    _file.setFilePos(0, utils5ext::File::FP_Begin);
    writeAllInPieces(_header, getSizeOnDisk(sizeof(FileHeader), true));
    _written_version = _header->version_id;
    _written_byte_order = _header->byte_order;
    _file_pos = _file.getFilePos();
    _last_chunk_pos = _file_pos;
    _header->data_offset = static_cast<uint64_t>(_file_pos);
}

// Counts from the next create on; a file already open keeps the way it was created.
void IndexedFileWriter::setPrefixTempFileExtension(bool on)
{
    _prefix_mode = on;
}

bool IndexedFileWriter::getPrefixTempFileExtensionMode() const
{
    return _prefix_mode;
}

std::string IndexedFileWriter::getPrefix() const
{
    return _prefix;
}

std::string IndexedFileWriter::getTempSaveFileName() const
{
    return _prefix_mode ? _file_name : _temp_file_name;
}

} // namespace v201_v301

namespace v400
{
IndexedFileWriter::~IndexedFileWriter() = default;
} // namespace v400

namespace v500
{
IndexedFileWriter::~IndexedFileWriter() = default;
} // namespace v500

} // namespace ifhd
