/*
 * Delivers the chunks of an indexed file in recording order, backwards or from a sought position,
 * and hands calls to a legacy reader in compatibility mode. open() loads header, extensions and
 * index, then reset() goes to the oldest chunk. A chunk is read in two steps, header and data;
 * _header_read and _read_ahead tell which of them are already buffered. _file_pos is the logical
 * position, and checkFilePtr() moves the real file pointer only when _file_pos_invalid is set.
 * When reading a chunk fails, setEOF() blocks further reading until reset() or a seek.
 */
#include <ifhd/v201_v301/indexed_file_reader.h>

#include "indexed_file_reader_impl.h"

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/v400/indexed_file_reader.h>
#include <ifhd/v500/indexed_file_reader.h>
#include <ifhd/versions.h>
#include <utils5ext/page_aligned_memory.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace ifhd
{
namespace v201_v301
{
namespace
{

constexpr uint32_t mode_read = 0x701;
constexpr uint32_t mode_read_write = 0x708;
constexpr uint32_t mode_sector_aligned = 0x8000;
const char* const data_area_ends_early = "data area ends before the chunk count";
/// Window of a seek for the last chunk at or before a time.
constexpr uint64_t seek_last_before_window = 1100000;

/// @p position + @p length lies inside a file of @p fileSize bytes.
bool fitsInFile(uint64_t position, uint64_t length, uint64_t fileSize)
{
    // Written as a subtraction so that position + length cannot overflow.
    return position <= fileSize && length <= fileSize - position;
}

/// No more chunks than fit into the data area before @p dataEnd: a damaged
/// header's count and history jumps that lead in a circle end there.
uint64_t chunksThatFit(const FileHeader& header, int64_t dataEnd)
{
    const uint64_t end = dataEnd < 0 ? 0 : static_cast<uint64_t>(dataEnd);
    // Compared before subtracting, because the unsigned difference would wrap when the data offset
    // lies behind the end. With 32-byte chunk headers an area of 3200 bytes would cap a count of
    // 5000 at 100.
    const uint64_t area = end > header.data_offset ? end - header.data_offset : 0;
    return std::min<uint64_t>(header.chunk_count, area / chunk_header_size);
}

} // namespace

IndexedFileReader::IndexedFileReader()
    : _impl(new IndexedFileReaderImpl()), _open_flags(0), _data_end(0), _file_pos_invalid(true),
      _chunk_header(nullptr), _current_data(nullptr), _header_read(false), _read_ahead(false),
      _current_chunk(0), _skip_counter(0), _last_header_pos(0), _compatibility_mode(false)
{
    // Needs _impl, which the initializer list has created by then.
    initialize();
}

IndexedFileReader::~IndexedFileReader()
{
    // An exception that leaves a destructor ends the program, so errors from closing are dropped
    // here.
    try
    {
        close();
    }
    catch (...)
    {
    }
}

// Resets the members without closing _file, which close() does.
void IndexedFileReader::initialize()
{
    IndexedFile::initialize();
    freeReadBuffers();
    _open_flags = 0;
    _data_end = 0;
    _header_read = false;
    _read_ahead = false;
    _current_chunk = 0;
    _skip_counter = 0;
    _current_data = nullptr;
    _file_pos_invalid = true;
    _compatibility_mode = false;
    _path.clear();
    _last_header_pos = 0;
    _impl->just_repositioned = true;
}

// Also runs at the start of open(), so one reader object can be used for several files in turn.
void IndexedFileReader::close()
{
    // The legacy reader goes before the file object it shares.
    leaveCompatibilityMode();
    _path.clear();
    freeReadBuffers();
    _index.free();
    IndexedFile::close();
    _data_end = 0;
    _current_data = nullptr;
    _header_read = false;
    _read_ahead = false;
    _current_chunk = 0;
    _last_header_pos = 0;
    _file_pos_invalid = true;
}

// Leaves the reader at the first chunk in recording order, with that chunk's header already read.
// With open_header_and_extensions_only it stops after the extensions: there is no data buffer, and
// a chunk read ends in EndOfFile.
void IndexedFileReader::open(const ku_util::filesystem::Path& path, int32_t cacheSize,
                             uint32_t flags)
{
    // Has to come before _sector_aligned changes below, because the blocks of the previous file
    // are freed according to the old value.
    close();
    _open_flags = flags;
    _sector_aligned = false;
    _path = static_cast<std::string>(path);

    uint32_t mode = (flags & open_read_write) != 0 ? mode_read_write : mode_read;
    if ((flags & open_sector_aligned) != 0)
    {
        mode |= mode_sector_aligned;
        _sector_aligned = true;
    }
    allocReadBuffers();
    _file.open(path, mode);
    _sector_size = default_block_size;
    // A negative size selects 16 sectors, which would be 65536 bytes for sectors of 4096. Zero is
    // passed on as it is.
    const uint64_t cache_size =
        cacheSize < 0 ? 16 * static_cast<uint64_t>(_sector_size) : static_cast<uint64_t>(cacheSize);
    _file.setReadCache(cache_size);

    readFileHeader();
    // The legacy reader has taken over, so index, extensions and buffers of this layout are not
    // set up.
    if (_compatibility_mode)
    {
        return;
    }
    _index.create(*this);
    readFileHeaderExt();
    if ((flags & open_header_and_extensions_only) != 0)
    {
        _current_data = nullptr;
        _header_read = false;
        return;
    }

    _index.readIndexTable();
    clearCache();
    const uint64_t file_size = getFileSize();
    // The data area never reaches past the file, whatever the header says.
    const uint64_t data_offset = std::min<uint64_t>(_header->data_offset, file_size);
    // Both parts are limited. In a file of 1000 bytes, offset 200 with size 5000 ends at 200 + 800
    // = 1000, and an offset of 1200 is cut to 1000, which leaves an empty data area.
    _data_end = static_cast<int64_t>(
        data_offset + std::min<uint64_t>(_header->data_size, file_size - data_offset));
    // This value sizes the data buffer, so it is limited by the file before the allocation.
    if (_header->max_chunk_size > file_size)
    {
        throw std::runtime_error("end of file");
    }
    // Compares the ring end with _data_end, which must therefore be set first.
    checkHistoryOffsets();
    allocBuffer(getSizeOnDisk(_header->max_chunk_size, true));
    _current_data = nullptr;
    _header_read = false;
    // Reads the first chunk header if the file counts any chunks, so damage there already makes
    // open() throw.
    reset();
}

// Loads the header in host byte order and brings the history offsets of the supported versions to
// one common meaning, so that later code need not ask for the version.
void IndexedFileReader::readFileHeader()
{
    allocHeader();
    clearCache();
    _file.setFilePos(0, utils5ext::File::FP_Begin);
    _file.readAll(_header, sizeof(FileHeader));
    try
    {
        stream2FileHeader(*_header);
    }
    catch (const std::runtime_error&)
    {
        // The conversion has failed, so the version is taken from the stored bytes.
        const uint32_t stored = storedVersionAsLittleEndian(*_header);
        // Only a little endian host hands the two legacy versions over. In any other case the
        // conversion error goes on to the caller.
        if (byte_order == byte_order_little_endian &&
            (stored == v100::version_id || stored == v110::version_id))
        {
            enterCompatibilityMode();
            return;
        }
        throw;
    }
    if (getSupportedVersions().count(_header->version_id) == 0)
    {
        throw std::runtime_error("unsupported file version");
    }
    // These versions have no history. Setting the offsets to the data offset makes reset() start
    // there and turns the jumps in applyHistoryJumps() off.
    if (_header->version_id < version_id_with_history)
    {
        _header->first_chunk_offset = _header->data_offset;
        _header->ring_end_offset = _header->data_offset;
        _header->history_end_offset = _header->data_offset;
    }
    else if (_header->version_id == version_id_with_history)
    {
        // This version stores no end of its newest part, so the first chunk offset serves as the
        // upper limit. readCurrentChunkHeader() finds the actual end while reading.
        _header->history_end_offset = _header->first_chunk_offset;
    }
    _current_chunk = 0;
    _header_read = false;
}

void IndexedFileReader::checkHistoryOffsets() const
{
    // Without a wrapped history no jump is taken.
    const FileHeader& header = *_header;
    if (header.first_chunk_offset == header.data_offset)
    {
        return;
    }
    // A wrapped ring in recording order: the oldest chunks from the first
    // chunk to the ring end, the newest from the data offset to the history
    // end; other offsets would deliver chunks twice or never.
    const uint64_t data_end = static_cast<uint64_t>(_data_end);
    // With data offset 1000, history end 4000, first chunk 4500, ring end 9000 and data end 12000
    // the order holds: reading runs from 4500 to 9000, from 1000 to 4000 and from 9000 to 12000.
    if (header.data_offset <= header.history_end_offset &&
        header.history_end_offset <= header.first_chunk_offset &&
        header.first_chunk_offset <= header.ring_end_offset && header.ring_end_offset <= data_end)
    {
        return;
    }
    throw std::runtime_error(
        "invalid history offsets: data offset " + std::to_string(header.data_offset) +
        ", history end " + std::to_string(header.history_end_offset) + ", first chunk " +
        std::to_string(header.first_chunk_offset) + ", ring end " +
        std::to_string(header.ring_end_offset) + ", data end " + std::to_string(data_end));
}

// Replaces the extension list by what the file holds. The table and each data block are checked
// against the file size before memory is allocated for them.
void IndexedFileReader::readFileHeaderExt()
{
    for (Extension& extension : _extensions)
    {
        freeBlock(extension.data);
    }
    _extensions.clear();
    const uint32_t count = _header->extension_count;
    if (count == 0)
    {
        return;
    }
    clearCache();
    const uint64_t file_size = getFileSize();
    const uint64_t table_size = static_cast<uint64_t>(count) * sizeof(FileExtension);
    if (!fitsInFile(_header->extension_offset, table_size, file_size))
    {
        throw std::runtime_error("end of file");
    }
    // The deleter goes through freeBlock(), since the table may be page-aligned or malloc memory
    // depending on the mode.
    std::unique_ptr<void, std::function<void(void*)>> table(
        allocBlock(getSizeOnDisk(table_size, true)), [this](void* block) { freeBlock(block); });
    _file.setFilePos(static_cast<int64_t>(_header->extension_offset), utils5ext::File::FP_Begin);
    _file.readAll(table.get(), static_cast<size_t>(table_size));
    FileExtension* records = static_cast<FileExtension*>(table.get());
    stream2FileHeaderExtension(*_header, records, count);

    // Blocks lie one after the other in a sound file, so together they never
    // exceed it; this bounds what damaged records can make us allocate.
    uint64_t total = 0;
    for (uint32_t index = 0; index < count; ++index)
    {
        Extension extension;
        extension.record = records[index];
        // Names are read to the field's length.
        extension.record.name[sizeof(extension.record.name) - 1] = '\0';
        extension.data = nullptr;
        const uint64_t size = extension.record.data_size;
        // The earlier rounds keep total at or below file_size, so the subtraction cannot wrap.
        // Blocks of 600 and 500 bytes in a file of 1000 would fail at the second one, as only 400
        // are left.
        if (!fitsInFile(extension.record.data_position, size, file_size) ||
            size > file_size - total)
        {
            throw std::runtime_error("end of file");
        }
        total += size;
        if (size > 0)
        {
            const uint64_t allocated = getSizeOnDisk(size, true);
            extension.data = static_cast<uint8_t*>(allocBlock(allocated));
            // The list does not own the block until push_back() succeeds, so a failed read or
            // append must free it here.
            try
            {
                // The read fills the block up to its size; only the rest of
                // the last sector is zeroed.
                std::memset(extension.data + size, 0, static_cast<size_t>(allocated - size));
                _file.setFilePos(static_cast<int64_t>(extension.record.data_position),
                                 utils5ext::File::FP_Begin);
                _file.readAll(extension.data, static_cast<size_t>(size));
                _extensions.push_back(extension);
            }
            catch (...)
            {
                freeBlock(extension.data);
                throw;
            }
        }
        else
        {
            _extensions.push_back(extension);
        }
    }
    // The reads above moved the real file pointer away from _file_pos.
    _file_pos_invalid = true;
}

// Returns to the first chunk in recording order, which in a wrapped ring is the oldest one and not
// the one at the data offset. It also makes the reader usable again after setEOF().
void IndexedFileReader::reset()
{
    if (_compatibility_mode)
    {
        legacyReader().reset();
        return;
    }
    if (_header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    clearCache();
    _file_pos = static_cast<int64_t>(_header->first_chunk_offset);
    _file_pos_invalid = true;
    _last_header_pos = _file_pos;
    _current_chunk = 0;
    _current_data = nullptr;
    _header_read = false;
    _read_ahead = false;
    // A file without chunks can be reset without an error; reading a header would throw EndOfFile.
    if (_header->chunk_count != 0)
    {
        readCurrentChunkHeader();
    }
}

// Brings the real file pointer to _file_pos, and only if something has marked it as out of step,
// so sequential reading does without seeks. Header and data reads both have to start on a multiple
// of chunk_alignment.
void IndexedFileReader::checkFilePtr()
{
    if (_file_pos < 0 || _current_chunk < 0 ||
        _file_pos % static_cast<int64_t>(chunk_alignment) != 0)
    {
        setEOF();
        throw std::runtime_error("invalid file position");
    }
    if (_file_pos_invalid)
    {
        try
        {
            _file.setFilePos(_file_pos, utils5ext::File::FP_Begin);
        }
        catch (...)
        {
            setEOF();
            throw;
        }
        _file_pos_invalid = false;
        // The header read next does not follow the one read before it, so the two must not be
        // compared in the stale check.
        _impl->just_repositioned = true;
    }
}

// Leaves _file_pos unchanged. Callers add the length themselves, which keeps it equal to the real
// pointer.
void IndexedFileReader::readDataBlock(void* destination, uint64_t length)
{
    checkFilePtr();
    _file.readAll(destination, static_cast<size_t>(length));
}

// Reads the header at _file_pos into _chunk_header and leaves _file_pos at the start of the
// chunk's data. _last_header_pos keeps where the header began, for stepping backwards and for
// reading the chunk again.
void IndexedFileReader::readCurrentChunkHeader()
{
    try
    {
        // A second round happens only after stale bytes were found. It starts at the ring end with
        // just_repositioned set, which switches the check off, so there is no third.
        for (;;)
        {
            // The regular end of reading, also reached after setEOF() has set the chunk number to
            // -1.
            if (_header == nullptr || _current_chunk < 0 ||
                static_cast<uint64_t>(_current_chunk) >= _header->chunk_count ||
                (_open_flags & open_header_and_extensions_only) != 0)
            {
                throw exceptions::EndOfFile();
            }
            // The header counts more chunks than its data area holds.
            if (static_cast<uint64_t>(_current_chunk) >= chunksThatFit(*_header, _data_end) ||
                _file_pos < 0 || _file_pos > _data_end - static_cast<int64_t>(chunk_header_size))
            {
                throw std::runtime_error(data_area_ends_early);
            }
            _current_data = nullptr;

            // A 0x300 history does not know where its newest chunk ends, so
            // stale bytes behind it are told apart from a chunk here.
            const bool check_stale = _header->version_id == version_id_with_history &&
                                     _current_chunk > 0 && !_impl->just_repositioned;
            // Saved now, because the read below overwrites the previous chunk's header and
            // position.
            const int64_t previous_time = _chunk_header->time_stamp;
            const int64_t previous_position = _last_header_pos;

            _last_header_pos = _file_pos;
            readDataBlock(_chunk_header, chunk_header_size);
            stream2ChunkHeader(*_header, *_chunk_header);

            if (check_stale)
            {
                const int64_t position = _last_header_pos;
                const ChunkHeader& chunk = *_chunk_header;
                // Chunks at the data offset, at the first chunk and from the ring end on are
                // exempt. Elsewhere a genuine chunk must point back at the one just read: a header
                // at 5200 with offset_to_previous 200 matches a previous header at 5000. An
                // earlier time or a stream id out of range also marks stale bytes.
                if (position < static_cast<int64_t>(_header->ring_end_offset) &&
                    position != static_cast<int64_t>(_header->first_chunk_offset) &&
                    position > static_cast<int64_t>(_header->data_offset) &&
                    (position - static_cast<int64_t>(chunk.offset_to_previous) !=
                         previous_position ||
                     chunk.time_stamp < previous_time || chunk.stream_id == 0 ||
                     chunk.stream_id > max_stream_id))
                {
                    // The newest chunk has been delivered, so reading goes on behind the ring.
                    _file_pos = static_cast<int64_t>(_header->ring_end_offset);
                    _file_pos_invalid = true;
                    _impl->just_repositioned = true;
                    continue;
                }
            }
            _impl->just_repositioned = false;
            _index.adjustChunkHeader(*_chunk_header);
            _file_pos += chunk_header_size;
            _header_read = true;
            return;
        }
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

// The stored size includes the chunk header. The lower limit is tested first because the
// subtraction in the last test is unsigned and would turn a smaller size into a huge length.
void IndexedFileReader::checkChunkSize() const
{
    // No chunk of the file is larger than max_chunk_size (header included),
    // the size of the data buffer: a larger one reaches into the next chunk.
    if (_chunk_header->size < chunk_header_size || _chunk_header->size > _header->max_chunk_size ||
        _chunk_header->size - chunk_header_size > _buffer_size)
    {
        throw std::runtime_error("invalid chunk size");
    }
}

// Requires the chunk's header in _chunk_header and _file_pos at its data. The destination must
// have room for the chunk size less the header. Afterwards _file_pos is at the next chunk in
// recording order.
void IndexedFileReader::readCurrentChunkData(void* destination)
{
    try
    {
        _current_data = nullptr;
        if (_current_chunk < 0 || static_cast<uint64_t>(_current_chunk) >= _header->chunk_count)
        {
            throw exceptions::EndOfFile();
        }
        checkChunkSize();
        const uint32_t length = _chunk_header->size - static_cast<uint32_t>(chunk_header_size);
        // The length is subtracted from the end instead of added to the position, so a chunk that
        // would cross the end of the data area is refused before the read.
        if (_file_pos > _data_end - static_cast<int64_t>(length))
        {
            throw std::runtime_error(data_area_ends_early);
        }
        readDataBlock(destination, length);
        _file_pos += length;
        const uint64_t fill = chunkFillSize(length);
        // File pointer and _file_pos both move over the fill bytes, so the next header can be read
        // without a seek.
        if (fill != 0)
        {
            _file.skip(fill);
            _file_pos += static_cast<int64_t>(fill);
        }
        // Called with the position behind the fill bytes, since the history offsets are compared
        // with the place where the next chunk would start.
        applyHistoryJumps();
        _current_data = destination;
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

void IndexedFileReader::applyHistoryJumps()
{
    // Equal offsets mean that the ring has not wrapped and the chunks lie in recording order.
    if (_header->first_chunk_offset == _header->data_offset)
    {
        return;
    }
    // Recording order: first chunk to ring end, data offset to history end,
    // ring end to data end.
    if (_file_pos == static_cast<int64_t>(_header->ring_end_offset))
    {
        // With data offset 1000, history end 4000 and ring end 9000, a chunk that ends at 9000 is
        // followed by the one at 1000, and a chunk that ends at 4000 by the one at 9000.
        _file_pos = static_cast<int64_t>(_header->data_offset);
        _file_pos_invalid = true;
    }
    else if (_file_pos == static_cast<int64_t>(_header->history_end_offset))
    {
        _file_pos = static_cast<int64_t>(_header->ring_end_offset);
        _file_pos_invalid = true;
    }
}

// Delivers the current chunk's data and then steps one chunk on or back. With
// read_into_caller_buffer the data pointer is an input that must have room for it; otherwise it is
// set to _buffer, whose contents last until a later read.
void IndexedFileReader::readChunk(void*& data, uint32_t flags)
{
    if (_compatibility_mode)
    {
        // The flags are not passed on: data is the legacy reader's buffer.
        legacyReader().readChunk(data);
        _current_data = data;
        return;
    }
    const bool into_caller_buffer = (flags & read_into_caller_buffer) != 0;
    void* destination = into_caller_buffer ? data : _buffer;
    if (!into_caller_buffer)
    {
        data = nullptr;
    }
    // queryChunkInfo(), reset() or scan() may have read the header already; reading again would
    // take the data for a header.
    if (!_header_read)
    {
        readCurrentChunkHeader();
    }
    // scan() has left the data in _buffer and _file_pos behind the chunk, so nothing is read from
    // the file.
    if (_read_ahead)
    {
        if (into_caller_buffer)
        {
            std::memcpy(destination, _buffer, _chunk_header->size - chunk_header_size);
        }
        _read_ahead = false;
    }
    else
    {
        readCurrentChunkData(destination);
    }
    _header_read = false;
    if (!into_caller_buffer)
    {
        data = _buffer;
    }

    // _file_pos already stands at the next chunk, so stepping forwards needs the count alone.
    if ((flags & read_backwards) == 0)
    {
        ++_current_chunk;
        return;
    }
    --_current_chunk;
    // There is no earlier chunk to step to. The data has been filled in by the time this throws.
    if (_current_chunk < 0 || _chunk_header->offset_to_previous == 0)
    {
        setEOF();
        throw exceptions::EndOfFile();
    }
    if (_last_header_pos != static_cast<int64_t>(_header->ring_end_offset) &&
        _last_header_pos != static_cast<int64_t>(_header->history_end_offset))
    {
        // For a header at 5200 with offset_to_previous 200, the next read starts at 5000.
        _file_pos = _last_header_pos - static_cast<int64_t>(_chunk_header->offset_to_previous);
    }
    _file_pos_invalid = true;
}

// Moves past the current chunk with the same checks as reading it, but without fetching the data.
void IndexedFileReader::skipChunk()
{
    if (_compatibility_mode)
    {
        legacyReader().skipChunk();
        return;
    }
    if (!_header_read)
    {
        readCurrentChunkHeader();
    }
    // After a scan the data was read ahead and _file_pos is already behind it, so moving again
    // would lose a chunk.
    if (!_read_ahead)
    {
        try
        {
            _current_data = nullptr;
            if (_current_chunk < 0 || static_cast<uint64_t>(_current_chunk) >= _header->chunk_count)
            {
                throw exceptions::EndOfFile();
            }
            checkChunkSize();
            const uint64_t length = _chunk_header->size - chunk_header_size;
            // The fill bytes belong to the space the chunk takes in the file; without them the
            // next header would be read from the wrong place.
            const uint64_t stored = length + chunkFillSize(length);
            if (_file_pos > _data_end - static_cast<int64_t>(stored))
            {
                throw std::runtime_error(data_area_ends_early);
            }
            _file_pos += static_cast<int64_t>(stored);
            applyHistoryJumps();
            // The real file pointer still stands behind the chunk's header.
            _file_pos_invalid = true;
        }
        catch (...)
        {
            setEOF();
            throw;
        }
    }
    _read_ahead = false;
    _header_read = false;
    ++_current_chunk;
}

// Looks at the next chunk without consuming it: repeated calls return the same header until the
// chunk is read or skipped. The pointer refers to the shared _chunk_header, which the next header
// read overwrites.
void IndexedFileReader::queryChunkInfo(ChunkHeader*& header)
{
    if (_compatibility_mode)
    {
        queryLegacyChunkInfo(header);
        return;
    }
    header = nullptr;
    if (!_header_read)
    {
        readCurrentChunkHeader();
    }
    header = _chunk_header;
}

// Reads chunks until one belongs to the wanted stream; stream 0 accepts any. The header stays
// valid next to the data because readChunk() does not fetch the following header. If no chunk
// matches, the exception at the end of the data leaves the loop.
void IndexedFileReader::readNextChunk(ChunkHeader*& header, void*& data, uint32_t readFlags,
                                      uint16_t streamId)
{
    if (_compatibility_mode)
    {
        readNextLegacyChunk(header, data, streamId);
        return;
    }
    for (;;)
    {
        queryChunkInfo(header);
        readChunk(data, readFlags);
        if (streamId == 0 || header->stream_id == streamId)
        {
            return;
        }
    }
}

void IndexedFileReader::skipChunkInfo()
{
    ++_skip_counter;
    // The target comes from the counter, not from the current chunk: after initialize() the first
    // call goes to chunk 1 and the second to chunk 2.
    setCurrentPos(static_cast<int64_t>(_skip_counter), ChunkNumber);
}

void IndexedFileReader::readNextChunkInfo(ChunkHeader*& header)
{
    skipChunkInfo();
    queryChunkInfo(header);
}

// A seek over all streams without flags, so it stops at the first chunk that reaches the position.
int64_t IndexedFileReader::setCurrentPos(int64_t position, uint32_t format)
{
    return seek(0, position, format, 0);
}

// The index supplies a starting point and scan() walks from there to the exact chunk, whose number
// is returned. With seek_index_only the walk is left out: the header is filled from the index and
// the result is the number of the index entry instead.
int64_t IndexedFileReader::seek(uint16_t streamId, int64_t position, uint32_t format,
                                uint32_t flags)
{
    if (_compatibility_mode)
    {
        return seekLegacy(streamId, position, format, flags);
    }
    try
    {
        _current_data = nullptr;
        _header_read = false;
        _read_ahead = false;
        clearCache();
        // Relies on the position formats being numbered consecutively from ChunkNumber to
        // StreamIndex.
        if (format < ChunkNumber || format > StreamIndex)
        {
            throw std::invalid_argument("invalid position");
        }
        int64_t entry = 0;
        int64_t scan_end = 0;
        if (format == ChunkNumber && (flags & seek_index_only) != 0)
        {
            // In this combination the position is itself the number of an index entry, so no
            // lookup is needed.
            entry = position;
        }
        else
        {
            int64_t chunk_number = 0;
            int64_t file_position = 0;
            _index.lookupChunkRef(streamId, position, format, chunk_number, file_position, scan_end,
                                  entry);
            _current_chunk = chunk_number;
            _file_pos = file_position;
        }
        // Catches a lookup without a result as well as a negative entry number given by the
        // caller.
        if (entry < 0)
        {
            throw std::invalid_argument("invalid position");
        }
        _file_pos_invalid = true;
        if ((flags & seek_index_only) != 0)
        {
            // Refuses an entry at or beyond the master table.
            _index.fillChunkHeaderFromIndex(entry, *_chunk_header, _current_chunk, _file_pos);
            return entry;
        }
        return scan(streamId, position, format, flags, scan_end);
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

// Reads whole chunks from the place seek() has set until one meets the condition for the format.
// That chunk stays buffered, so the next readChunk() delivers it. Returns its number, or throws
// when scanEnd is reached first.
int64_t IndexedFileReader::scan(uint16_t streamId, int64_t position, uint32_t format,
                                uint32_t flags, int64_t scanEnd)
{
    const uint64_t target = static_cast<uint64_t>(position);
    // The starting chunk is the first candidate, so there is a chunk to return to even if none of
    // the stream lies before the target.
    int64_t candidate_number = _current_chunk;
    int64_t candidate_position = _file_pos;
    bool first = true;
    uint64_t window_end = 0;
    checkFilePtr();
    for (int64_t number = _current_chunk;; ++number)
    {
        // The end is exclusive: the chunk with this number is not read.
        if (number == scanEnd)
        {
            throw std::runtime_error("position not found");
        }
        _current_chunk = number;
        readCurrentChunkHeader();
        readCurrentChunkData(_buffer);
        const ChunkHeader& chunk = *_chunk_header;
        const bool of_stream = streamId == 0 || chunk.stream_id == streamId;
        const uint64_t time = static_cast<uint64_t>(chunk.time_stamp);
        bool stop = false;
        switch (format)
        {
        case ChunkNumber:
            stop = number == position;
            break;
        case TimeStamp:
            if ((flags & seek_last_before) == 0)
            {
                // The first chunk of the stream at or after the target time; the window plays no
                // part here.
                stop = of_stream && time >= target;
                break;
            }
            if (first)
            {
                // The window counts from the first chunk scanned, so a start at 5000000 ends it at
                // 6100000. Near the top of the range it stays at the maximum instead of wrapping
                // to a small value.
                window_end = time > UINT64_MAX - seek_last_before_window
                                 ? UINT64_MAX
                                 : time + seek_last_before_window;
                first = false;
            }
            // The scan has gone past the target or the window, so it returns to the last
            // candidate. With times 10, 20 and 30 and target 25, the chunk at 30 leads back to the
            // one at 20.
            if (time > target || time >= window_end)
            {
                _file_pos = candidate_position;
                _current_chunk = candidate_number;
                _file_pos_invalid = true;
                // Header and data buffers hold the later chunk by now, so the candidate has to be
                // read again.
                readCurrentChunkHeader();
                readCurrentChunkData(_buffer);
                number = candidate_number;
                stop = true;
            }
            else if (of_stream)
            {
                // An exact hit ends the scan at once, while an earlier time is kept as candidate
                // and the scan goes on.
                stop = time == target;
                candidate_number = number;
                // _file_pos is already behind the data here, so the start of the chunk has to come
                // from _last_header_pos.
                candidate_position = _last_header_pos;
            }
            break;
        case StreamIndex:
            stop = of_stream && chunk.stream_index >= target;
            break;
        default:
            break;
        }
        if (stop)
        {
            // Both flags together make readChunk() hand out _buffer and make skipChunk() leave
            // _file_pos alone.
            _read_ahead = true;
            _header_read = true;
            _current_chunk = number;
            return number;
        }
    }
}

// Finds the chunk through the index, copies its header and data, and then restores the reading
// position, so ordinary reading goes on as before. Returns false for chunk 0, which has nothing
// before it, and when the index finds no entry.
bool IndexedFileReader::getLastChunkWithFlagBefore(int64_t chunkNumber, uint16_t streamId,
                                                   uint32_t flags, ChunkHeader& header,
                                                   std::vector<uint8_t>& bytes)
{
    if (chunkNumber == 0)
    {
        return false;
    }
    int64_t entry = 0;
    if (!_index.findNearestEntryWithFlags(streamId, chunkNumber, flags, entry))
    {
        return false;
    }
    // A chunk whose header (or whole chunk) is read already is read again
    // from its header afterwards, so that the next read still delivers it.
    const int64_t saved_position = _header_read ? _last_header_pos : _file_pos;
    const int64_t saved_chunk = _current_chunk;
    const int64_t saved_header_position = _last_header_pos;

    ChunkHeader from_index;
    // Sets the chunk number and file position of the entry, from which the read below starts.
    _index.fillChunkHeaderFromIndex(entry, from_index, _current_chunk, _file_pos);
    _file_pos_invalid = true;
    _header_read = false;
    _read_ahead = false;
    ChunkHeader* found = nullptr;
    void* data = nullptr;
    readNextChunk(found, data, 0, 0);
    // Copies are needed because found and data point into buffers of the reader that the next read
    // overwrites.
    header = *found;
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    bytes.assign(begin, begin + (found->size - chunk_header_size));

    // Only positions are restored, not buffer contents. Clearing the two flags below makes the
    // next call read the interrupted chunk from its header again.
    _file_pos = saved_position;
    _current_chunk = saved_chunk;
    _last_header_pos = saved_header_position;
    _file_pos_invalid = true;
    _header_read = false;
    _read_ahead = false;
    return true;
}

// Answers from the index without moving the reader. A lookup without a result gives 0, which is
// also the number of the first chunk.
int64_t IndexedFileReader::lookupChunkRef(uint16_t streamId, int64_t position,
                                          uint32_t format) const
{
    int64_t chunk_number = 0;
    int64_t file_position = 0;
    int64_t scan_end = 0;
    int64_t entry = 0;
    _index.lookupChunkRef(streamId, position, format, chunk_number, file_position, scan_end, entry);
    return entry < 0 ? 0 : chunk_number;
}

// Returns -1 after setEOF(). For TimeStamp the result is the time of the header read last; other
// formats give the chunk number.
int64_t IndexedFileReader::getCurrentPos(uint32_t format) const
{
    if (_compatibility_mode)
    {
        return legacyReader().getCurrentPos(format);
    }
    if (_current_chunk < 0)
    {
        return -1;
    }
    if (format == TimeStamp)
    {
        return _chunk_header != nullptr ? _chunk_header->time_stamp : 0;
    }
    return _current_chunk;
}

uint32_t IndexedFileReader::getVersionId() const
{
    if (_compatibility_mode)
    {
        return legacyReader().getVersionId();
    }
    return _header != nullptr ? _header->version_id : 0;
}

uint64_t IndexedFileReader::getChunkCount() const
{
    if (_compatibility_mode)
    {
        return legacyReader().getChunkCount();
    }
    return _header != nullptr ? _header->chunk_count : 0;
}

uint64_t IndexedFileReader::getDuration() const
{
    if (_compatibility_mode)
    {
        return legacyReader().getDuration();
    }
    return _header != nullptr ? _header->duration : 0;
}

uint64_t IndexedFileReader::getTimeOffset() const
{
    if (_compatibility_mode)
    {
        return 0;
    }
    return _header != nullptr ? _header->time_offset : 0;
}

int64_t IndexedFileReader::getFilePos() const
{
    if (_compatibility_mode)
    {
        return legacyReader().getFilePos();
    }
    // In this mode the result is the chunk number, not an offset in bytes.
    return _current_chunk;
}

// Compatibility mode offers no stream information: this answers false and getStreamName() throws.
bool IndexedFileReader::streamExists(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        return false;
    }
    return _index.streamExists(streamId);
}

std::string IndexedFileReader::getStreamName(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        throw std::out_of_range("no stream_id exists");
    }
    return _index.getStreamName(streamId);
}

int64_t IndexedFileReader::getFirstTime(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        return 0;
    }
    return _index.getFirstTime(streamId);
}

int64_t IndexedFileReader::getLastTime(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        // In compatibility mode the first time is reported as 0, so the duration serves as the
        // last time.
        return static_cast<int64_t>(legacyReader().getDuration());
    }
    return _index.getLastTime(streamId);
}

// Stream 0 stands for the whole file and gives the total chunk count. A stream without an info
// header gives -1, an id above max_stream_id an exception.
int64_t IndexedFileReader::getStreamIndexCount(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        return static_cast<int64_t>(legacyReader().getChunkCount());
    }
    if (streamId > max_stream_id)
    {
        throw std::out_of_range("invalid stream id");
    }
    if (streamId == 0)
    {
        return static_cast<int64_t>(getChunkCount());
    }
    const StreamInfoHeader* info = _index.getStreamInfo(streamId);
    return info != nullptr ? static_cast<int64_t>(info->stream_chunk_count) : -1;
}

int64_t IndexedFileReader::getStreamTableIndexCount(uint16_t streamId) const
{
    if (_compatibility_mode)
    {
        return static_cast<int64_t>(legacyReader().getIndexCount());
    }
    return _index.getItemCount(streamId);
}

// The returned pointer is the index's own block, not a copy. Both outputs are cleared before the
// lookup, so they are null and 0 when nothing is found.
void IndexedFileReader::getAdditionalStreamInfo(uint16_t streamId, const void*& data,
                                                uint64_t& size) const
{
    if (_compatibility_mode)
    {
        throw std::runtime_error("not supported for this file version");
    }
    if (streamId == 0)
    {
        throw std::invalid_argument("addintional stream info is only available for stream ids > 0");
    }
    data = nullptr;
    size = 0;
    const void* block = _index.getAdditionalStreamInfo(streamId);
    const StreamInfoHeader* info = _index.getStreamInfo(streamId);
    if (block == nullptr || info == nullptr)
    {
        throw std::runtime_error("no additional stream info available");
    }
    data = block;
    size = info->additional_info_size;
}

uint32_t IndexedFileReader::getExtensionCount() const
{
    if (_compatibility_mode)
    {
        return legacyReader().getExtensionCount();
    }
    return IndexedFile::getExtensionCount();
}

bool IndexedFileReader::findExtension(const char* name, FileExtension** record, void** data)
{
    if (_compatibility_mode)
    {
        return findLegacyExtension(name, record, data);
    }
    return IndexedFile::findExtension(name, record, data);
}

void IndexedFileReader::getExtension(uint32_t index, FileExtension** record, void** data)
{
    if (_compatibility_mode)
    {
        getLegacyExtension(index, record, data);
        return;
    }
    IndexedFile::getExtension(index, record, data);
}

// Chunk number -1 makes later reads throw EndOfFile and getCurrentPos() return -1. The catch
// blocks use it so that a failed read cannot go on from a half-updated position.
void IndexedFileReader::setEOF()
{
    _current_chunk = -1;
    _current_data = nullptr;
    _header_read = false;
    _read_ahead = false;
    _file_pos = 0;
    _file_pos_invalid = true;
}

void IndexedFileReader::clearCache()
{
    // The file object's read cache is the only block cache.
}

// Reserves a whole page-aligned block for the chunk header, whatever the mode of the file. That is
// why freeReadBuffers() releases it directly instead of through freeBlock().
void IndexedFileReader::allocReadBuffers()
{
    freeReadBuffers();
    _chunk_header = static_cast<ChunkHeader*>(
        utils5ext::allocPageAlignedMemory(default_block_size, default_block_size));
    std::memset(_chunk_header, 0, default_block_size);
}

void IndexedFileReader::freeReadBuffers()
{
    if (_chunk_header != nullptr)
    {
        utils5ext::freePageAlignedMemory(_chunk_header);
        _chunk_header = nullptr;
    }
}

uint64_t IndexedFileReader::getFileSize()
{
    const int64_t size = _file.getSize();
    // A negative size counts as an empty file, so the range checks refuse any data.
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

} // namespace v201_v301

namespace v400
{

IndexedFileReader::~IndexedFileReader() = default;

// Adds its own version to the inherited set, so files of the older layout versions stay readable.
std::set<uint32_t> IndexedFileReader::getSupportedVersions() const
{
    std::set<uint32_t> versions = v201_v301::IndexedFileReader::getSupportedVersions();
    versions.insert(version_id);
    return versions;
}

} // namespace v400

namespace v500
{

IndexedFileReader::~IndexedFileReader() = default;

// Builds on the v400 set and therefore accepts that version too.
std::set<uint32_t> IndexedFileReader::getSupportedVersions() const
{
    std::set<uint32_t> versions = v400::IndexedFileReader::getSupportedVersions();
    versions.insert(version_id);
    return versions;
}

} // namespace v500
} // namespace ifhd
