/*
 * Reads v110 files itself and passes v100 files on to an inner v100 reader, chosen by the version
 * in the file header. For v110, attach loads header, extensions and index, sizes the chunk buffer
 * and reads the first chunk header. Each chunk is then read as header, payload and padding, with
 * _header_read and _read_ahead telling which parts are already in the buffers. _file_pos is the
 * wanted byte position, and the file itself is moved only when _file_pos_invalid is set. Failed
 * reads and seeks go through setEOF, which reset or a new seek ends.
 */
#include <ifhd/v110/indexed_file_reader_v110.h>

#include "legacy_bounds.h"

#include <ifhd/end_of_file.h>
#include <ifhd/versions.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace ifhd
{
namespace v110
{

namespace
{

/// "IFHD" read as a little-endian number.
constexpr uint32_t legacy_file_id = 0x44484649;
constexpr uint32_t read_cache_sectors = 16;
// Chunk headers and payloads start at multiples of this many bytes; checkFilePtr rejects other
// positions.
constexpr int64_t chunk_alignment = 16;
constexpr const char* storage_info_name = "storage_info";

// Scales position to an entry number: position 50 of 200 with 10 entries gives 2. total must be
// above zero and position not negative. The product is formed in 128 bits, and a result too large
// for int64_t is capped, so the caller still sees it as beyond the index.
int64_t estimateEntry(int64_t position, uint64_t count, int64_t total)
{
    const unsigned __int128 estimate =
        static_cast<unsigned __int128>(static_cast<uint64_t>(position)) * count /
        static_cast<uint64_t>(total);
    return estimate > static_cast<unsigned __int128>(INT64_MAX) ? INT64_MAX
                                                                : static_cast<int64_t>(estimate);
}

} // namespace

IndexedFileReaderV110::IndexedFileReaderV110()
    : _flags(0), _index_count(0), _data_end(0), _data(nullptr), _header_read(false),
      _read_ahead(false), _chunk_number(0), _skip_counter(0)
{
    std::memset(&_storage_info, 0, sizeof(_storage_info));
}

IndexedFileReaderV110::~IndexedFileReaderV110()
{
    close();
}

void IndexedFileReaderV110::attach(utils5ext::File& file, const ku_util::filesystem::Path&,
                                   int32_t cacheSize, uint32_t flags)
{
    // Attaching again to the same object must not close the file under it.
    utils5ext::File* const previous = _file;
    // With the same file the member is emptied first, because close() closes whatever _file points
    // to. A different previous file is closed.
    _file = previous == &file ? nullptr : previous;
    close();
    _file = &file;
    _flags = flags;
    _sector_aligned = (flags & flag_sector_aligned) != 0;
    _sector_size = default_sector_size;
    // close() released the header buffer, and both seek and readCurrentChunkHeader write into it,
    // so it is created before anything else is read.
    _chunk_header = Block(sizeof(TagChunkHeader), true, _sector_size);
    const uint64_t cache_size = cacheSize < 0 ? uint64_t(read_cache_sectors) * _sector_size
                                              : static_cast<uint64_t>(cacheSize);
    _file->setReadCache(cache_size);

    readFileHeader();
    // The inner reader has already loaded its extension and index by now, and none of the v110
    // tables exist in such a file.
    if (_v100)
    {
        return;
    }
    legacy::ReadBudget budget(_file->getSize());
    readExtensions(budget);
    // Header and extensions stay usable in this mode, while readCurrentChunkHeader answers with
    // EndOfFile.
    if ((flags & flag_no_index) != 0)
    {
        _data = nullptr;
        _header_read = false;
        return;
    }
    readIndex(budget);
    // The buffer never needs to be larger than the file.
    const uint64_t buffer_size = std::min<uint64_t>(static_cast<uint32_t>(header()->max_chunk_size),
                                                    static_cast<uint64_t>(_file->getSize()));
    _buffer = Block(buffer_size, _sector_aligned, _sector_size);
    reset();
    // Loads the first header in advance, so queryChunkInfo can answer without reading. It also
    // means attach throws if that header cannot be read.
    readCurrentChunkHeader();
}

void IndexedFileReaderV110::close()
{
    // The inner reader holds a plain pointer to the same file, so it goes before the file is
    // closed.
    _v100.reset();
    _chunk_header = Block();
    freeBuffers();
    std::memset(&_storage_info, 0, sizeof(_storage_info));
    _flags = 0;
    _index_count = 0;
    _data_end = 0;
    _data = nullptr;
    _header_read = false;
    _read_ahead = false;
    _chunk_number = 0;
    if (_file != nullptr)
    {
        _file->close();
        _file = nullptr;
    }
}

void IndexedFileReaderV110::reset()
{
    if (_v100)
    {
        _v100->reset();
        return;
    }
    _file_pos = header() != nullptr ? static_cast<int64_t>(header()->data_offset) : 0;
    // Only marks the position as stale; checkFilePtr moves the file when the next read needs it.
    _file_pos_invalid = true;
    _chunk_number = 0;
    _data = nullptr;
    _header_read = false;
    // A chunk read ahead by a seek is no longer the current one.
    _read_ahead = false;
}

// Finds the nearest index entry, then either reports that entry alone or reads chunks from there
// until the wanted one. The index-only way returns the index entry number, the reading way the
// chunk number. With a v100 file the flags argument is passed on as the v100 reader's flag mask.
int64_t IndexedFileReaderV110::seek(int64_t position, uint32_t type, uint32_t flags)
{
    if (_v100)
    {
        return _v100->seek(position, type, flags);
    }
    try
    {
        _data = nullptr;
        _header_read = false;
        _read_ahead = false;
        const int64_t found = lookupChunkRef(position, type);
        if (found < 0)
        {
            throw std::out_of_range("invalid position");
        }
        const TagIndexEntry& entry = indexEntries()[found];
        _chunk_number = static_cast<int64_t>(entry.chunk_number);
        if ((flags & seek_flag_index_only) != 0)
        {
            // Fills the header buffer from the index without reading the file. _header_read stays
            // false, so the next queryChunkInfo replaces these values with the stored header.
            TagChunkHeader* const buffer = chunkHeader();
            std::memset(buffer, 0, sizeof(TagChunkHeader));
            buffer->time_stamp = entry.time_stamp;
            buffer->index_position = static_cast<uint64_t>(found);
            buffer->size = entry.size;
            buffer->flags = entry.flags;
            _file_pos = static_cast<int64_t>(entry.file_position);
            _file_pos_invalid = true;
            return found;
        }
        const uint64_t data_end = static_cast<uint64_t>(_data_end);
        if (entry.file_position > data_end || entry.size > data_end - entry.file_position)
        {
            throw std::runtime_error("inconsistent file");
        }
        _file_pos = static_cast<int64_t>(entry.file_position);
        _file_pos_invalid = true;
        checkFilePtr();
        // The index may skip chunks, so the scan covers the gap up to and including the next
        // entry's chunk. With entries for chunks 0, 10 and 20, chunk 14 is sought from 10 to 20.
        // The upper chunk is included because a time after chunk 19 is first reached by chunk 20.
        const uint64_t scan_end = static_cast<uint64_t>(found) + 1 < _index_count
                                      ? indexEntries()[found + 1].chunk_number + 1
                                      : getChunkCount();
        for (uint64_t chunk = entry.chunk_number; chunk < scan_end; ++chunk)
        {
            _chunk_number = static_cast<int64_t>(chunk);
            readCurrentChunkHeader();
            readCurrentChunkData();
            const bool stop =
                (type == 1 && _chunk_number == position) ||
                (type == 2 && chunkHeader()->time_stamp >= static_cast<uint64_t>(position));
            if (stop)
            {
                // Header and payload of this chunk are in the buffers and the file stands behind
                // it. Without the flag, readChunk would take the following bytes for the payload.
                _read_ahead = true;
                return _chunk_number;
            }
        }
        throw std::runtime_error("position not found");
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

int64_t IndexedFileReaderV110::setCurrentPos(int64_t position, uint32_t type)
{
    return seek(position, type, 0);
}

// For type 2 the time comes from the header buffer, so after readChunk it is still that of the
// chunk just read until another header is loaded.
int64_t IndexedFileReaderV110::getCurrentPos(uint32_t type) const
{
    if (_v100)
    {
        return _v100->getCurrentPos(type);
    }
    if (_chunk_number < 0)
    {
        return -1;
    }
    if (type == 2)
    {
        return chunkHeader() != nullptr ? static_cast<int64_t>(chunkHeader()->time_stamp) : 0;
    }
    return _chunk_number;
}

// Repeated calls return the same header, because _header_read prevents a second read that would
// run into the payload. The pointer leads to one shared buffer that the next header overwrites.
void IndexedFileReaderV110::queryChunkInfo(TagChunkHeader*& header)
{
    header = nullptr;
    if (_v100)
    {
        v100::IndexedFileV100::TagChunkHeader* entry = nullptr;
        _v100->queryChunkInfo(entry);
        copyLegacyChunkHeader(*entry);
    }
    else if (!_header_read)
    {
        readCurrentChunkHeader();
    }
    header = chunkHeader();
}

void IndexedFileReaderV110::readChunk(void*& data)
{
    if (_v100)
    {
        _v100->readChunk(data);
        return;
    }
    data = nullptr;
    // The payload can only be read once its header has supplied the size and the file stands right
    // behind it.
    if (!_header_read)
    {
        readCurrentChunkHeader();
    }
    if (_read_ahead)
    {
        _read_ahead = false;
    }
    else
    {
        readCurrentChunkData();
    }
    // The buffered header belongs to the chunk being handed out, so the next call has to load a
    // new one.
    _header_read = false;
    data = _buffer.get();
    ++_chunk_number;
}

void IndexedFileReaderV110::skipChunk()
{
    if (_v100)
    {
        _v100->skipChunk();
        return;
    }
    // Skipping reads the whole chunk, which applies the same size checks and leaves the file at
    // the next header. The shared data buffer is overwritten.
    void* ignored = nullptr;
    readChunk(ignored);
}

void IndexedFileReaderV110::readNextChunk(TagChunkHeader*& header, void*& data)
{
    if (_v100)
    {
        header = nullptr;
        // The entry is fetched first because readChunk moves on to the next chunk. It points into
        // the inner reader's index, so it is still valid afterwards.
        v100::IndexedFileV100::TagChunkHeader* entry = nullptr;
        _v100->queryChunkInfo(entry);
        _v100->readChunk(data);
        copyLegacyChunkHeader(*entry);
        header = chunkHeader();
        return;
    }
    queryChunkInfo(header);
    readChunk(data);
}

// The counter counts calls and does not follow _chunk_number: the first call on a new reader seeks
// to chunk 1, the second to chunk 2.
void IndexedFileReaderV110::skipChunkInfo()
{
    ++_skip_counter;
    setCurrentPos(static_cast<int64_t>(_skip_counter), 1);
}

void IndexedFileReaderV110::readNextChunkInfo(TagChunkHeader*& header)
{
    skipChunkInfo();
    queryChunkInfo(header);
}

uint64_t IndexedFileReaderV110::getDuration() const
{
    if (_v100)
    {
        return _v100->getDuration();
    }
    return header() != nullptr ? header()->duration : 0;
}

int64_t IndexedFileReaderV110::getFilePos() const
{
    return _v100 ? _v100->internalGetIndex() : _chunk_number;
}

uint64_t IndexedFileReaderV110::getChunkCount() const
{
    if (_v100)
    {
        return _v100->getChunkCount();
    }
    return header() != nullptr ? header()->chunk_count : 0;
}

uint64_t IndexedFileReaderV110::getIndexCount() const
{
    if (_v100)
    {
        return _v100->getIndexCount();
    }
    return header() != nullptr ? header()->index_count : 0;
}

uint32_t IndexedFileReaderV110::getVersionId() const
{
    if (_v100)
    {
        return _v100->getVersionId();
    }
    return header() != nullptr ? header()->version_id : 0;
}

int64_t IndexedFileReaderV110::getChunkIndexForIndexPos() const
{
    if (_v100)
    {
        return _v100->internalGetIndex();
    }
    if (chunkHeader() == nullptr)
    {
        return -1;
    }
    return getChunkIndexForIndexPos(static_cast<int64_t>(chunkHeader()->index_position));
}

int64_t IndexedFileReaderV110::getChunkIndexForIndexPos(int64_t position) const
{
    // _index_count is zero until readIndex has succeeded, so this also covers a reader without an
    // index.
    if (_v100 || position < 0 || static_cast<uint64_t>(position) >= _index_count)
    {
        return -1;
    }
    return static_cast<int64_t>(indexEntries()[position].chunk_number);
}

bool IndexedFileReaderV110::findExtension(const char* name, TagFileExtension** record, void** data)
{
    if (!_v100)
    {
        return IndexedFileV110::findExtension(name, record, data);
    }
    // A v100 file has at most one extension, without a name of its own. It is presented as a
    // single record under storage_info_name, compared without regard to case.
    if (name == nullptr || ::strcasecmp(name, storage_info_name) != 0 || !hasHeaderExtension())
    {
        return false;
    }
    if (record != nullptr)
    {
        *record = &_storage_info;
    }
    _v100->getHeaderExtension(data, nullptr);
    return true;
}

void IndexedFileReaderV110::getExtension(uint32_t index, TagFileExtension** record, void** data)
{
    if (!_v100)
    {
        IndexedFileV110::getExtension(index, record, data);
        return;
    }
    if (index != 0 || !hasHeaderExtension())
    {
        throw std::out_of_range("invalid extension index");
    }
    if (record != nullptr)
    {
        *record = &_storage_info;
    }
    _v100->getHeaderExtension(data, nullptr);
}

void IndexedFileReaderV110::readFileHeader()
{
    Block block(sizeof(TagFileHeader), _sector_aligned, _sector_size);
    _file->setFilePos(0, utils5ext::File::FP_Begin);
    _file->readAll(block.get(), sizeof(TagFileHeader));
    TagFileHeader* const stored = reinterpret_cast<TagFileHeader*>(block.get());
    if (stored->file_id != legacy_file_id)
    {
        throw std::runtime_error("unsupported file");
    }
    if (stored->version_id == v100::version_id)
    {
        v100::IndexedFileV100::TagFileHeader legacy;
        // Both copies are taken before the block is changed below, since the v100 header lies in
        // the same bytes that the v110 fields overwrite.
        std::memcpy(&legacy, stored, sizeof(legacy));
        uint64_t extension_field = 0;
        std::memcpy(&extension_field, block.get() + 16, sizeof(extension_field));
        stored->extension_count = extension_field != 0 ? 1 : 0;
        stored->reserved1 = 0;
        // In v100 each index entry stands for one chunk, so the two counts are equal.
        stored->chunk_count = legacy.index_count;
        stored->max_chunk_size = 0;
        _header = std::move(block);
        _v100.reset(new v100::IndexedFileReaderV100());
        _v100->attach(legacy, *_file, 0);
        std::strncpy(_storage_info.name, storage_info_name, sizeof(_storage_info.name));
        _storage_info.data_position = legacy.header_extension_offset;
        _storage_info.data_size = legacy.header_extension_size;
    }
    else if (stored->version_id == version_id)
    {
        _header = std::move(block);
    }
    else
    {
        throw std::runtime_error("unsupported file");
    }
    _chunk_number = 0;
    _header_read = false;
}

// Loads the record table and then each record's data. Every size is checked against the file and
// taken from the budget shared with the index before memory is reserved.
void IndexedFileReaderV110::readExtensions(legacy::ReadBudget& budget)
{
    _extensions.clear();
    const uint32_t count = header()->extension_count;
    if (count == 0)
    {
        return;
    }
    const int64_t file_size = _file->getSize();
    legacy::checkInsideFile(header()->extension_offset, count, sizeof(TagFileExtension), file_size);
    budget.take(count, sizeof(TagFileExtension));
    Block table(uint64_t(count) * sizeof(TagFileExtension), _sector_aligned, _sector_size);
    _file->setFilePos(static_cast<int64_t>(header()->extension_offset), utils5ext::File::FP_Begin);
    _file->readAll(table.get(), static_cast<size_t>(table.size()));
    const TagFileExtension* const records = reinterpret_cast<const TagFileExtension*>(table.get());
    for (uint32_t index = 0; index < count; ++index)
    {
        Extension extension;
        extension.record = records[index];
        const uint64_t size = extension.record.data_size;
        legacy::checkInsideFile(extension.record.data_position, size, 1, file_size);
        budget.take(size, 1);
        // An extension without data keeps its record and an empty block.
        if (size > 0)
        {
            extension.data = Block(size, _sector_aligned, _sector_size);
            _file->setFilePos(static_cast<int64_t>(extension.record.data_position),
                              utils5ext::File::FP_Begin);
            _file->readAll(extension.data.get(), static_cast<size_t>(size));
        }
        _extensions.push_back(std::move(extension));
    }
}

void IndexedFileReaderV110::readIndex(legacy::ReadBudget& budget)
{
    const uint64_t count = header()->index_count;
    const int64_t file_size = _file->getSize();
    legacy::checkInsideFile(header()->index_offset, count, sizeof(TagIndexEntry), file_size);
    budget.take(count, sizeof(TagIndexEntry));
    _index = Block(count * sizeof(TagIndexEntry), _sector_aligned, _sector_size);
    if (count > 0)
    {
        _file->setFilePos(static_cast<int64_t>(header()->index_offset), utils5ext::File::FP_Begin);
        _file->readAll(_index.get(), static_cast<size_t>(_index.size()));
    }
    // Set only after the entries are loaded, so a failed read does not let lookups reach into an
    // incomplete index.
    _index_count = count;
    _data_end = legacy::boundedDataEnd(header()->data_offset, header()->data_size, file_size);
    reset();
}

void IndexedFileReaderV110::readCurrentChunkHeader()
{
    try
    {
        // Without the index no chunk is read.
        if (_chunk_number < 0 || static_cast<uint64_t>(_chunk_number) >= getChunkCount() ||
            (_flags & flag_no_index) != 0)
        {
            throw exceptions::EndOfFile();
        }
        // The header size is subtracted on the right because adding it to a large _file_pos could
        // overflow. EndOfFile above means there are no more chunks to read; this error means the
        // data stops although the header promises more.
        if (_file_pos > _data_end - static_cast<int64_t>(sizeof(TagChunkHeader)))
        {
            throw std::runtime_error(legacy::data_area_ends_early);
        }
        _data = nullptr;
        checkFilePtr();
        _file->readAll(chunkHeader(), sizeof(TagChunkHeader));
        _file_pos += sizeof(TagChunkHeader);
        _header_read = true;
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

void IndexedFileReaderV110::readCurrentChunkData()
{
    try
    {
        _data = nullptr;
        if (_chunk_number < 0 || static_cast<uint64_t>(_chunk_number) >= getChunkCount())
        {
            throw exceptions::EndOfFile();
        }
        const uint32_t size = chunkHeader()->size;
        // No chunk is larger than the header's maximum (its header included),
        // and the buffer was sized from it: a larger one reaches into the
        // next chunk.
        if (size < sizeof(TagChunkHeader) ||
            size > static_cast<uint32_t>(header()->max_chunk_size) ||
            size - sizeof(TagChunkHeader) > _buffer.size())
        {
            throw std::runtime_error("invalid chunk size");
        }
        // The stored size includes the chunk header, so only the rest is payload. The lower limit
        // checked above keeps this subtraction from wrapping.
        const int64_t length = static_cast<int64_t>(size - sizeof(TagChunkHeader));
        if (_file_pos > _data_end - length)
        {
            throw std::runtime_error(legacy::data_area_ends_early);
        }
        checkFilePtr();
        _file->readAll(_buffer.get(), static_cast<size_t>(length));
        _file_pos += length;
        // Padding up to the next multiple of 16: a payload of 100 bytes leaves 4 over and needs
        // 12. For 96 the inner result is 16, which the outer modulo turns into 0.
        const int64_t fill = (chunk_alignment - length % chunk_alignment) % chunk_alignment;
        if (fill > 0)
        {
            _file->skip(static_cast<uint64_t>(fill));
            _file_pos += fill;
        }
        _data = _buffer.get();
    }
    catch (...)
    {
        setEOF();
        throw;
    }
}

void IndexedFileReaderV110::checkFilePtr()
{
    if (_file_pos < 0 || _chunk_number < 0 || _file_pos % chunk_alignment != 0)
    {
        setEOF();
        throw std::runtime_error("invalid file position");
    }
    // Consecutive reads leave the file where the next one starts, so it is moved only after a
    // reset, seek or failure.
    if (_file_pos_invalid)
    {
        _file->setFilePos(_file_pos, utils5ext::File::FP_Begin);
        _file_pos_invalid = false;
    }
}

// A chunk number of -1 makes later reads throw EndOfFile instead of continuing from a half-read
// chunk.
void IndexedFileReaderV110::setEOF()
{
    _chunk_number = -1;
    _data = nullptr;
    _header_read = false;
    _read_ahead = false;
    _file_pos = -1;
    _file_pos_invalid = true;
}

// Returns the index entry from which the wanted chunk can be reached, or -1. Types 0 and 1 compare
// chunk numbers and type 2 compares times; any other type yields entry 0 if there is one.
int64_t IndexedFileReaderV110::lookupChunkRef(int64_t position, uint32_t type) const
{
    if (position < 0)
    {
        return -1;
    }
    const uint64_t count = _index_count;
    const TagIndexEntry* const entries = indexEntries();
    // An empty index gives -1 here, so the checks below end in -1 or a throw and no entry is
    // accessed.
    const int64_t last = static_cast<int64_t>(count) - 1;
    int64_t found = 0;
    if (type == 0 || type == 1 || type == 2)
    {
        const bool by_time = type == 2;
        const int64_t total = static_cast<int64_t>(by_time ? getDuration() : getChunkCount());
        if (total <= 0)
        {
            throw std::out_of_range("file contains no chunks");
        }
        found = position == total ? last : estimateEntry(position, count, total);
        if (found >= static_cast<int64_t>(count))
        {
            if (by_time)
            {
                throw std::out_of_range("file contains not enough chunks");
            }
            return -1;
        }
        if (found < 0)
        {
            return -1;
        }
        const uint64_t target = static_cast<uint64_t>(position);
        const auto key = [&](int64_t entry)
        { return by_time ? entries[entry].time_stamp : entries[entry].chunk_number; };
        // Walks forward to the first key not below the target, then back to one not above it. For
        // chunk 14 of 30 with entries 0, 10 and 20 the guess is 14 * 3 / 30 = 1; it moves to 20
        // and returns to 10. If even the first key is above the target, entry 0 remains.
        while (found < last && key(found) < target)
        {
            ++found;
        }
        while (found > 0 && key(found) > target)
        {
            --found;
        }
    }
    return found <= last ? found : -1;
}

const IndexedFileV110::TagIndexEntry* IndexedFileReaderV110::indexEntries() const
{
    return reinterpret_cast<const TagIndexEntry*>(_index.get());
}

IndexedFileV110::TagChunkHeader* IndexedFileReaderV110::chunkHeader() const
{
    return reinterpret_cast<TagChunkHeader*>(_chunk_header.get());
}

// Requires the inner v100 reader; the callers test _v100 first.
bool IndexedFileReaderV110::hasHeaderExtension() const
{
    uint64_t size = 0;
    _v100->getHeaderExtension(nullptr, &size);
    return size > 0;
}

void IndexedFileReaderV110::copyLegacyChunkHeader(
    const v100::IndexedFileV100::TagChunkHeader& entry)
{
    TagChunkHeader* const buffer = chunkHeader();
    // Clears the fields that a v100 entry does not supply, so no values from an earlier chunk show
    // through.
    std::memset(buffer, 0, sizeof(TagChunkHeader));
    buffer->time_stamp = entry.time_stamp;
    // The reported size is 8 more than the payload readChunk delivers for a v100 chunk: an entry
    // of 100 bytes shows 108.
    buffer->size = entry.size + 8;
    buffer->flags = entry.flags;
    buffer->index_position = static_cast<uint64_t>(_v100->internalGetIndex());
}

} // namespace v110
} // namespace ifhd
