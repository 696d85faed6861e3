/*
 * Keeps the in-memory parts of a version 1.1 file: the header, the index, a working buffer and the
 * extensions, each held in a zeroed block that frees itself. Lookups hand out pointers into these
 * blocks, so a caller may use them only until freeBuffers or a change to the extension list. The
 * same header block also tells whether a file is open: without it getHeader throws.
 */
#include <ifhd/v110/indexed_file_v110.h>

#include <utils5ext/page_aligned_memory.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <strings.h>
#include <utility>

namespace ifhd
{
namespace v110
{

IndexedFileV110::Block::Block() noexcept : _data(nullptr), _size(0), _aligned(false) {}

// Gives zeroed memory of the requested size; size 0 leaves a null block that release can still
// handle.
IndexedFileV110::Block::Block(uint64_t size, bool sectorAligned, uint32_t sectorSize)
    : _data(nullptr), _size(0), _aligned(sectorAligned)
{
    if (size == 0)
    {
        return;
    }
    // Keeps the rounding below from wrapping around to a small allocation.
    if (size > SIZE_MAX - sectorSize)
    {
        throw std::bad_alloc();
    }
    if (sectorAligned)
    {
        // Rounded up to whole sectors: 1000 bytes with 512-byte sectors become 1511 / 512 * 512 =
        // 1024. _size still reports 1000.
        const uint64_t allocated = (size + sectorSize - 1) / sectorSize * sectorSize;
        _data = static_cast<uint8_t*>(
            utils5ext::allocPageAlignedMemory(static_cast<size_t>(allocated), sectorSize));
        std::memset(_data, 0, static_cast<size_t>(allocated));
    }
    else
    {
        _data = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1));
        if (_data == nullptr)
        {
            throw std::bad_alloc();
        }
    }
    // Set last, so a size above zero means the memory was obtained.
    _size = size;
}

IndexedFileV110::Block::~Block()
{
    release();
}

IndexedFileV110::Block::Block(Block&& other) noexcept
    : _data(other._data), _size(other._size), _aligned(other._aligned)
{
    other._data = nullptr;
    other._size = 0;
}

IndexedFileV110::Block& IndexedFileV110::Block::operator=(Block&& other) noexcept
{
    if (this != &other)
    {
        // Frees the old memory first, so the swaps leave the other block empty. _aligned must
        // travel with the pointer, since it selects the matching free function.
        release();
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_aligned, other._aligned);
    }
    return *this;
}

void IndexedFileV110::Block::release() noexcept
{
    if (_aligned)
    {
        utils5ext::freePageAlignedMemory(_data);
    }
    else
    {
        std::free(_data);
    }
    _data = nullptr;
    _size = 0;
}

IndexedFileV110::IndexedFileV110()
    : _sector_size(default_sector_size), _sector_aligned(false), _file(nullptr), _file_pos(0),
      _file_pos_invalid(true)
{
}

IndexedFileV110::~IndexedFileV110() = default;

uint32_t IndexedFileV110::getExtensionCount() const
{
    return static_cast<uint32_t>(_extensions.size());
}

// The comparison ignores case and the first match wins. Either output may be null when the caller
// does not need it; neither is written when nothing matches.
bool IndexedFileV110::findExtension(const char* name, TagFileExtension** record, void** data)
{
    if (name == nullptr)
    {
        return false;
    }
    for (Extension& extension : _extensions)
    {
        if (::strcasecmp(getExtensionName(extension.record).c_str(), name) == 0)
        {
            if (record != nullptr)
            {
                *record = &extension.record;
            }
            if (data != nullptr)
            {
                *data = extension.data.get();
            }
            return true;
        }
    }
    return false;
}

void IndexedFileV110::getExtension(uint32_t index, TagFileExtension** record, void** data)
{
    if (index >= _extensions.size())
    {
        throw std::out_of_range("invalid extension index");
    }
    if (record != nullptr)
    {
        *record = &_extensions[index].record;
    }
    if (data != nullptr)
    {
        *data = _extensions[index].data.get();
    }
}

void IndexedFileV110::getHeader(TagFileHeader*& header)
{
    if (this->header() == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    header = this->header();
}

// Unlike getHeader this does not throw without a header, but yields a default DateTime.
void IndexedFileV110::getDateTime(ku_util::datetime::DateTime& dateTime) const
{
    const TagFileHeader* const stored = header();
    if (stored == nullptr)
    {
        dateTime = ku_util::datetime::DateTime();
        return;
    }
    const TagDateTime& date = stored->date_time;
    dateTime.set(date.year, date.month - 1, date.day, date.hour - 1, date.minute, date.second,
                 static_cast<int>(date.microsecond));
}

IndexedFileV110::TagFileHeader* IndexedFileV110::header() const
{
    return reinterpret_cast<TagFileHeader*>(_header.get());
}

// Every pointer given out by the lookups is invalid afterwards.
void IndexedFileV110::freeBuffers()
{
    _extensions.clear();
    _buffer = Block();
    _index = Block();
    _header = Block();
    _file_pos = 0;
    _file_pos_invalid = true;
}

std::string getExtensionName(const IndexedFileV110::TagFileExtension& record)
{
    // A name that fills its whole field has no terminating zero, so the length is bounded by the
    // field.
    return std::string(record.name, ::strnlen(record.name, sizeof(record.name)));
}

} // namespace v110
} // namespace ifhd
