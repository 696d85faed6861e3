/*
 * Delivers the chunks of a v100 file one after the other or from a sought position, guided by an
 * index held completely in memory. attach loads the header extension and the index, then reset
 * goes to the first chunk. The File is only borrowed: the reader keeps a pointer and does not
 * close it. _chunk_number names the next chunk to deliver, and readChunk and skipChunk move it
 * forward together with _file_pos. A failed read or skip sets it to -1, after which reads end in
 * EndOfFile until reset or a successful seek.
 */
#include <ifhd/v100/indexed_file_reader_v100.h>

#include "../v110/legacy_bounds.h"

#include <ifhd/end_of_file.h>

#include <stdexcept>

namespace ifhd
{
namespace v100
{

IndexedFileReaderV100::IndexedFileReaderV100() : _flags(0), _data_end(0), _chunk_number(0) {}

IndexedFileReaderV100::~IndexedFileReaderV100() = default;

void IndexedFileReaderV100::attach(const TagFileHeader& header, utils5ext::File& file,
                                   uint32_t flags)
{
    // close does not touch _data_end and _chunk_number, so they are cleared separately; otherwise
    // a throw further down would leave the previous file's values behind.
    close();
    _data_end = 0;
    _chunk_number = 0;
    _file = &file;
    _flags = flags;
    _header.reset(new TagFileHeader(header));
    const int64_t file_size = file.getSize();
    // One budget covers the extension and the index together, and each size is checked and taken
    // from it before memory is reserved for it.
    legacy::ReadBudget budget(file_size);
    if (header.header_extension_size >= 1)
    {
        legacy::checkInsideFile(header.header_extension_offset, header.header_extension_size, 1,
                                file_size);
        budget.take(header.header_extension_size, 1);
        _header_extension.assign(header.header_extension_size, 0);
        file.setFilePos(static_cast<int64_t>(header.header_extension_offset),
                        utils5ext::File::FP_Begin);
        file.readAll(_header_extension.data(), _header_extension.size());
    }
    legacy::checkInsideFile(header.index_offset, header.index_count, sizeof(TagChunkHeader),
                            file_size);
    budget.take(header.index_count, sizeof(TagChunkHeader));
    _index.resize(static_cast<size_t>(header.index_count));
    if (!_index.empty())
    {
        file.setFilePos(static_cast<int64_t>(header.index_offset), utils5ext::File::FP_Begin);
        file.readAll(_index.data(), _index.size() * sizeof(TagChunkHeader));
    }
    _data_end = legacy::boundedDataEnd(header.data_offset, header.data_size, file_size);
    reset();
}

void IndexedFileReaderV100::reset()
{
    if (_file == nullptr || !_header)
    {
        throw std::logic_error("file is not opened");
    }
    _file->setFilePos(static_cast<int64_t>(_header->data_offset), utils5ext::File::FP_Begin);
    _file_pos = static_cast<int64_t>(_header->data_offset);
    _chunk_number = 0;
}

// Type 2 treats position as a time, any other type as an index entry number. Returns the entry it
// landed on.
int64_t IndexedFileReaderV100::seek(int64_t position, uint32_t type, uint32_t flagMask)
{
    const uint64_t count = _index.size();
    int64_t entry = position;
    if (type == 2)
    {
        const int64_t duration = static_cast<int64_t>(getDuration());
        if (duration < 1)
        {
            throw std::runtime_error("invalid file duration");
        }
        if (position == duration)
        {
            if (count == 0)
            {
                throw std::runtime_error("file contains no chunks");
            }
            entry = static_cast<int64_t>(count - 1);
        }
        else
        {
            // The entry is guessed by proportion, in 128 bits because position * count can exceed
            // 64. With 10 entries stamped 0, 100 up to 900 and a duration of 1000, time 450 gives
            // 450 * 10 / 1000 = 4. A negative position turns into a huge unsigned value and fails
            // the check below.
            const unsigned __int128 estimate =
                static_cast<unsigned __int128>(static_cast<uint64_t>(position)) * count /
                static_cast<uint64_t>(duration);
            if (estimate >= count)
            {
                throw std::runtime_error("file contains not enough chunks");
            }
            entry = static_cast<int64_t>(estimate);
        }
        const uint64_t time = static_cast<uint64_t>(position);
        // The guess is exact only for evenly spaced chunks. Step back over later stamps, then
        // forward to one that is not earlier than the time: for 450, from entry 4 (400) to entry 5
        // (500). If no stamp is late enough, the last entry stays.
        while (entry > 0 && _index[static_cast<size_t>(entry)].time_stamp > time)
        {
            --entry;
        }
        while (static_cast<uint64_t>(entry) + 1 < count &&
               _index[static_cast<size_t>(entry)].time_stamp < time)
        {
            ++entry;
        }
    }
    if (!inRange(entry))
    {
        _chunk_number = -1;
        throw std::out_of_range("invalid index");
    }
    _chunk_number = entry;
    if (flagMask != 0)
    {
        // Searches from the found entry onwards for a chunk with at least one bit of the mask.
        // Without a match the entry found by position is kept.
        for (uint64_t candidate = static_cast<uint64_t>(entry); candidate < count; ++candidate)
        {
            if ((_index[candidate].flags & flagMask) != 0)
            {
                entry = static_cast<int64_t>(candidate);
                break;
            }
        }
    }
    const TagChunkHeader& found = _index[static_cast<size_t>(entry)];
    const uint64_t data_end = static_cast<uint64_t>(_data_end);
    // Compares by subtraction because position plus size could overflow. With a data end of 1000,
    // position 900 and size 200 fail, as 200 > 100.
    if (found.file_position > data_end || found.size > data_end - found.file_position)
    {
        _chunk_number = -1;
        throw std::out_of_range("end of file");
    }
    try
    {
        _file->setFilePos(static_cast<int64_t>(found.file_position), utils5ext::File::FP_Begin);
    }
    catch (...)
    {
        _chunk_number = -1;
        throw;
    }
    _file_pos = static_cast<int64_t>(found.file_position);
    _chunk_number = entry;
    return entry;
}

int64_t IndexedFileReaderV100::setCurrentPos(int64_t position, uint32_t type)
{
    return seek(position, type, 0);
}

int64_t IndexedFileReaderV100::getCurrentPos(uint32_t type) const
{
    if (!inRange(_chunk_number))
    {
        return -1;
    }
    if (type == 2)
    {
        return static_cast<int64_t>(_index[static_cast<size_t>(_chunk_number)].time_stamp);
    }
    return _chunk_number;
}

// The pointer leads into _index itself, so it is valid only until close or the next attach. The
// current chunk does not change.
void IndexedFileReaderV100::queryChunkInfo(TagChunkHeader*& header)
{
    if (!inRange(_chunk_number))
    {
        _chunk_number = -1;
        throw exceptions::EndOfFile();
    }
    header = &_index[static_cast<size_t>(_chunk_number)];
}

// The returned memory is _buffer, which the next readChunk overwrites or reallocates.
void IndexedFileReaderV100::readChunk(void*& data)
{
    data = nullptr;
    // The data end lies inside the file, so the buffer never grows beyond it.
    const uint32_t size = checkedCurrentEntry().size;
    try
    {
        if (_buffer.size() < size)
        {
            _buffer.resize(size);
        }
        _file->readAll(_buffer.data(), size);
    }
    catch (...)
    {
        _chunk_number = -1;
        throw;
    }
    _file_pos += size;
    ++_chunk_number;
    data = _buffer.data();
}

void IndexedFileReaderV100::skipChunk()
{
    const TagChunkHeader& entry = checkedCurrentEntry();
    try
    {
        _file->setFilePos(static_cast<int64_t>(entry.file_position + entry.size),
                          utils5ext::File::FP_Begin);
    }
    catch (...)
    {
        _chunk_number = -1;
        throw;
    }
    _file_pos += entry.size;
    ++_chunk_number;
}

void IndexedFileReaderV100::readNextChunk(TagChunkHeader*& header, void*& data)
{
    queryChunkInfo(header);
    readChunk(data);
}

uint64_t IndexedFileReaderV100::getDuration() const
{
    return _header ? _header->duration : 0;
}

// Returns a chunk number, not a byte offset, and -1 after a failure.
int64_t IndexedFileReaderV100::getFilePos() const
{
    return _chunk_number;
}

uint64_t IndexedFileReaderV100::getChunkCount() const
{
    return _header ? _header->index_count : 0;
}

uint64_t IndexedFileReaderV100::getIndexCount() const
{
    return _header ? _header->index_count : 0;
}

uint32_t IndexedFileReaderV100::getVersionId() const
{
    return _header ? _header->version_id : 0;
}

int64_t IndexedFileReaderV100::internalGetIndex() const
{
    return _chunk_number;
}

const IndexedFileV100::TagFileHeader* IndexedFileReaderV100::internalGetFileHeader() const
{
    return _header.get();
}

// Every read and skip passes through here first, so a bad entry is rejected before the file is
// touched.
const IndexedFileV100::TagChunkHeader& IndexedFileReaderV100::checkedCurrentEntry()
{
    if (!inRange(_chunk_number))
    {
        _chunk_number = -1;
        throw exceptions::EndOfFile();
    }
    if (_file_pos < 0 || _file_pos > _data_end)
    {
        _chunk_number = -1;
        throw std::runtime_error(legacy::data_area_ends_early);
    }
    const size_t number = static_cast<size_t>(_chunk_number);
    const TagChunkHeader& entry = _index[number];
    const uint64_t position = static_cast<uint64_t>(_file_pos);
    const uint64_t data_end = static_cast<uint64_t>(_data_end);
    // Chunks lie one after the other: the next one's position ends this one.
    if (number + 1 < _index.size())
    {
        const uint64_t next = _index[number + 1].file_position;
        // At position 1000 with the next chunk at 1200, a size of 250 is rejected because only 200
        // bytes lie between. A next position before this one or beyond the data end gives no
        // usable limit, so then only the check below applies.
        if (next >= position && next < data_end && entry.size > next - position)
        {
            _chunk_number = -1;
            throw std::runtime_error("invalid chunk size");
        }
    }
    // The subtraction cannot wrap, since a position beyond the data end was rejected above.
    if (entry.size > data_end - position)
    {
        _chunk_number = -1;
        throw std::runtime_error(legacy::data_area_ends_early);
    }
    return entry;
}

bool IndexedFileReaderV100::inRange(int64_t chunk) const
{
    return chunk >= 0 && static_cast<uint64_t>(chunk) < _index.size();
}

} // namespace v100
} // namespace ifhd
