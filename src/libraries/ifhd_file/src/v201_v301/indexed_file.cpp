/*
 * Holds the in-memory state that reading and writing an indexed file build on: the file header,
 * the extensions, a data buffer and a cache block. These blocks come from allocBlock() and go back
 * through freeBlock(), which both choose the kind of memory by _sector_aligned, so the flag may
 * change only while no block is held. Without a header the getters fall back to default values,
 * while getHeaderRef() and the setters throw. Extensions are appended in memory in write mode;
 * writing them to disk is not done here.
 */
#include <ifhd/v201_v301/indexed_file.h>

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>
#include <utils5ext/page_aligned_memory.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <strings.h>

namespace ifhd
{
namespace v201_v301
{

const uint8_t IndexedFile::byte_order = getCurrentPlatformByteorder();

namespace
{

} // namespace

IndexedFile::IndexedFile()
    : _sector_size(default_block_size), _sector_aligned(false), _file_pos(0), _buffer(nullptr),
      _buffer_size(0), _header(nullptr), _cache(nullptr), _cache_size(0), _write_mode(false)
{
    // The free calls inside rely on the null pointers set in the initializer list.
    initialize();
}

IndexedFile::~IndexedFile()
{
    freeExtensions();
    freeBuffer();
    freeHeader();
    freeCache();
}

// Returns the members to their constructed state. The blocks go first because freeBlock() picks
// the deallocator from _sector_aligned, which is reset further down; the other order would hand
// page-aligned memory to std::free.
void IndexedFile::initialize()
{
    freeExtensions();
    freeCache();
    freeBuffer();
    freeHeader();
    _sector_size = default_block_size;
    _sector_aligned = false;
    _file_pos = 0;
    _write_mode = false;
    ::tzset();
}

// Unlike initialize(), this keeps _sector_size, _sector_aligned and _write_mode as they are.
void IndexedFile::close()
{
    freeExtensions();
    freeBuffer();
    freeHeader();
    freeCache();
    _file_pos = 0;
    _file.close();
}

std::set<uint32_t> IndexedFile::getSupportedVersions() const
{
    return {version_id_beta, version_id, version_id_with_history,
            version_id_with_history_end_offset};
}

// Hands out the internal header, not a copy. The pointer goes stale as soon as freeHeader() runs,
// for example through close() or allocHeader().
void IndexedFile::getHeaderRef(FileHeader*& header)
{
    if (_header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    header = _header;
}

void IndexedFile::setDescription(const std::string& text)
{
    if (_header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    // Clearing the whole field removes the tail of a longer earlier text. The zero bytes left
    // behind a shorter text are what getDescription() finds its end by.
    std::memset(_header->description, 0, sizeof(_header->description));
    // Text beyond max_description_length bytes is cut off without an error.
    std::memcpy(_header->description, text.data(),
                std::min(text.size(), max_description_length));
}

std::string IndexedFile::getDescription() const
{
    if (_header == nullptr)
    {
        return std::string();
    }
    // The scan is bounded by the field, so a description that fills it without a terminator does
    // not run into the next member.
    return std::string(_header->description,
                       ::strnlen(_header->description, sizeof(_header->description)));
}

uint8_t IndexedFile::getByteOrder() const
{
    // Without a header the answer is the byte order of the host.
    return _header != nullptr ? _header->byte_order : byte_order;
}

void IndexedFile::setDateTime(const ku_util::datetime::DateTime& dateTime)
{
    if (_header == nullptr)
    {
        throw std::logic_error("file is not opened");
    }
    // 0x400 and 0x500 count seconds like the versions of this layout, so
    // that a date set after the caller changed the version reads back.
    const auto versions = getSupportedVersions();
    if (versions.count(_header->version_id) != 0 || isLayoutVersion(_header->version_id))
    {
        struct tm local;
        std::memset(&local, 0, sizeof(local));
        // struct tm counts years from 1900 and months from 0, so March 2021 is stored as tm_year
        // 121 and tm_mon 2.
        local.tm_year = dateTime.getYear() - 1900;
        local.tm_mon = dateTime.getMonth() - 1;
        local.tm_mday = dateTime.getDay();
        local.tm_hour = dateTime.getHour();
        local.tm_min = dateTime.getMinute();
        local.tm_sec = dateTime.getSecond();
        // A negative value makes mktime() work out itself whether daylight saving time applies to
        // that local date.
        local.tm_isdst = -1;
        _header->file_time = static_cast<uint64_t>(::mktime(&local));
    }
    else
    {
        _header->file_time = static_cast<uint64_t>(
            dateTime.toTimestamp(ku_util::datetime::MicroSecondsSinceJulianDateOrigin));
    }
}

// Picks the unit by version: seconds converted to local time, or microseconds from the Julian date
// origin. The default constructed result comes back without a header, for a zero time in seconds,
// and when localtime_r() cannot convert the value.
ku_util::datetime::DateTime IndexedFile::getDateTime() const
{
    ku_util::datetime::DateTime result;
    if (_header == nullptr)
    {
        return result;
    }
    if (isLayoutVersion(_header->version_id))
    {
        if (_header->file_time == 0)
        {
            return result;
        }
        const time_t seconds = static_cast<time_t>(_header->file_time);
        struct tm local;
        if (::localtime_r(&seconds, &local) == nullptr)
        {
            return result;
        }
        result.set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec, 0);
        return result;
    }
    result.set(static_cast<ku_util::datetime::timestamp_t>(_header->file_time),
               ku_util::datetime::MicroSecondsSinceJulianDateOrigin);
    return result;
}

uint32_t IndexedFile::getExtensionCount() const
{
    return static_cast<uint32_t>(_extensions.size());
}

// Ignores case and stops at the first match, so a later extension of the same name is reachable by
// index alone. Both outputs are optional and point at memory owned by _extensions; a later append
// may move the records and leave the record pointer dangling.
bool IndexedFile::findExtension(const char* name, FileExtension** record, void** data)
{
    for (Extension& extension : _extensions)
    {
        if (name != nullptr && ::strcasecmp(extension.record.name, name) == 0)
        {
            if (record != nullptr)
            {
                *record = &extension.record;
            }
            if (data != nullptr)
            {
                *data = extension.data;
            }
            return true;
        }
    }
    return false;
}

void IndexedFile::getExtension(uint32_t index, FileExtension** record, void** data)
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
        *data = _extensions[index].data;
    }
}

// Builds a zeroed record from the arguments and passes it to the other overload, which copies the
// data. The position stays 0 because no place in the file is known at this point.
void IndexedFile::appendExtension(const char* name, const void* data, uint64_t size,
                                  uint32_t secondIdentifier, uint32_t thirdIdentifier,
                                  uint16_t streamId, uint32_t firstIdentifier)
{
    if (name != nullptr && std::strcmp(name, guid_extension_name) == 0)
    {
        throw std::invalid_argument("The GUID extension is not publicly writeable");
    }
    FileExtension record;
    std::memset(&record, 0, sizeof(record));
    if (name != nullptr)
    {
        const size_t length = std::strlen(name);
        if (length > max_extension_name_length)
        {
            throw std::invalid_argument("invalid argument");
        }
        std::memcpy(record.name, name, length);
    }
    record.stream_id = streamId;
    record.first_identifier = firstIdentifier;
    record.second_identifier = secondIdentifier;
    record.third_identifier = thirdIdentifier;
    record.data_position = 0;
    record.data_size = size;
    appendExtension(data, record);
}

// Copies the data into a block of its own, which _extensions owns until freeExtensions(); the
// caller keeps its buffer.
void IndexedFile::appendExtension(const void* data, const FileExtension& record)
{
    if (!_write_mode)
    {
        throw std::runtime_error("not in write mode");
    }
    Extension extension;
    extension.record = record;
    extension.data = nullptr;
    if (record.data_size > 0)
    {
        // The block is rounded up to whole sectors in aligned mode, but the record keeps the real
        // size: 700 bytes with 512-byte sectors take 1024 bytes, of which the last 324 stay zero.
        const uint64_t allocated = getSizeOnDisk(record.data_size, true);
        extension.data = static_cast<uint8_t*>(allocBlock(allocated));
        std::memset(extension.data, 0, allocated);
        // A null pointer with a size above 0 is accepted and yields a zero-filled extension.
        if (data != nullptr)
        {
            std::memcpy(extension.data, data, record.data_size);
        }
    }
    // Until push_back() succeeds nobody else owns the block, so it must be freed here if the
    // vector cannot grow.
    try
    {
        _extensions.push_back(extension);
    }
    catch (...)
    {
        freeBlock(extension.data);
        throw;
    }
    // Keeps the count in the header in step with the list.
    if (_header != nullptr)
    {
        _header->extension_count = static_cast<uint32_t>(_extensions.size());
    }
}

std::string IndexedFile::getGUID()
{
    FileExtension* record = nullptr;
    void* data = nullptr;
    if (!findExtension(guid_extension_name, &record, &data) || data == nullptr)
    {
        return std::string();
    }
    const char* text = static_cast<const char*>(data);
    // The recorded size bounds the scan, as the stored text may lack a terminator.
    return std::string(text, ::strnlen(text, record->data_size));
}

void IndexedFile::generateNewGUID(std::string&)
{
    throw std::runtime_error(" guid generation is not implemented yet");
}

void IndexedFile::allocHeader()
{
    freeHeader();
    _header = static_cast<FileHeader*>(allocBlock(sizeof(FileHeader)));
    std::memset(_header, 0, sizeof(FileHeader));
}

void IndexedFile::freeHeader()
{
    freeBlock(_header);
    _header = nullptr;
}

// Keeps the present buffer when it is large enough. Otherwise the old one is freed first, so its
// contents are lost on growth.
void IndexedFile::allocBuffer(uint64_t size)
{
    if (_buffer != nullptr && _buffer_size >= size)
    {
        return;
    }
    freeBuffer();
    _buffer = static_cast<uint8_t*>(allocBlock(size));
    _buffer_size = size;
}

void IndexedFile::freeBuffer()
{
    freeBlock(_buffer);
    _buffer = nullptr;
    _buffer_size = 0;
}

void IndexedFile::allocCache(uint64_t size)
{
    freeCache();
    const uint64_t allocated = getSizeOnDisk(size, true);
    _cache = static_cast<uint8_t*>(allocBlock(allocated));
    // Records the rounded size, which in aligned mode can be larger than the size asked for.
    _cache_size = allocated;
}

void IndexedFile::freeCache()
{
    freeBlock(_cache);
    _cache = nullptr;
    _cache_size = 0;
}

void* IndexedFile::getCacheAddr() const
{
    return _cache;
}

uint64_t IndexedFile::getSizeOnDisk(uint64_t size, bool roundUp) const
{
    if (!_sector_aligned || !roundUp || _sector_size == 0)
    {
        return size;
    }
    // Rounds up to the next multiple: with 512-byte sectors 700 becomes 1024, while 1024 stays
    // 1024.
    return (size + _sector_size - 1) / _sector_size * _sector_size;
}

void* IndexedFile::allocBlock(uint64_t size)
{
    if (_sector_aligned)
    {
        return utils5ext::allocPageAlignedMemory(static_cast<size_t>(size), _sector_size);
    }
    // malloc(0) may return null, which would look like a failed allocation below, so one byte is
    // requested instead.
    void* block = std::malloc(size == 0 ? 1 : static_cast<size_t>(size));
    if (block == nullptr)
    {
        throw std::bad_alloc();
    }
    return block;
}

void IndexedFile::freeBlock(void* block)
{
    if (block == nullptr)
    {
        return;
    }
    // The mode changes only while every block is freed, so it tells how a
    // block was allocated.
    if (_sector_aligned)
    {
        utils5ext::freePageAlignedMemory(block);
        return;
    }
    std::free(block);
}

// Frees the data blocks before the list is cleared, because the entries hold plain pointers.
void IndexedFile::freeExtensions()
{
    for (Extension& extension : _extensions)
    {
        freeBlock(extension.data);
    }
    _extensions.clear();
}

} // namespace v201_v301
} // namespace ifhd
