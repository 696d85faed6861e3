// Files of the legacy versions 0x100 and 0x110 on a little-endian host: the
// reader hands them to the 0x110 reader (which hands 0x100 files on) and
// forwards its operations while _compatibility_mode is set.
#include <ifhd/v201_v301/indexed_file_reader.h>

#include "indexed_file_reader_impl.h"

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace ifhd
{
namespace v201_v301
{
namespace
{

using LegacyReader = v110::IndexedFileReaderV110;
using LegacyChunkHeader = v110::IndexedFileV110::TagChunkHeader;
using LegacyExtension = v110::IndexedFileV110::TagFileExtension;

/// Legacy seek kinds: 1 a chunk number, 2 a time stamp, 0 the first entry.
uint32_t legacySeekType(uint32_t format)
{
    switch (format)
    {
    case ChunkNumber:
        return 1;
    case TimeStamp:
        return 2;
    default:
        return 0;
    }
}

/// The 0x110 reader reports a 0x100 chunk with its stored length + 8.
constexpr uint32_t v100_size_surplus = 8;

/// @p v100: the chunk is a 0x100 one, whose size here is made its stored
/// length + 32 like every other chunk's, so that size - 32 is its data.
void copyLegacyChunkHeader(const LegacyChunkHeader& legacy, uint32_t masterReference, bool v100,
                           ChunkHeader& header)
{
    uint64_t size = legacy.size;
    if (v100)
    {
        size = static_cast<uint32_t>(legacy.size - v100_size_surplus) + uint64_t(chunk_header_size);
        if (size > UINT32_MAX)
        {
            throw std::runtime_error("invalid chunk size");
        }
    }
    std::memset(&header, 0, sizeof(header));
    header.time_stamp = static_cast<int64_t>(legacy.time_stamp);
    header.size = static_cast<uint32_t>(size);
    header.flags = static_cast<uint16_t>(legacy.flags);
    header.master_reference = masterReference;
}

} // namespace

void IndexedFileReader::enterCompatibilityMode()
{
    _compatibility_mode = true;
    _impl->legacy_extensions.clear();
    _impl->legacy.reset(new LegacyReader());
    try
    {
        _impl->legacy->attach(_file, _path, -1, _open_flags);
    }
    catch (...)
    {
        // Nothing of the file stays readable: reads end, queries answer as
        // for a closed reader.
        leaveCompatibilityMode();
        freeHeader();
        throw;
    }

    v110::IndexedFileV110::TagFileHeader* legacy = nullptr;
    _impl->legacy->getHeader(legacy);
    const uint32_t version = legacy->version_id;
    std::memset(_header, 0, sizeof(FileHeader));
    _header->version_id = version;
    _header->extension_offset = legacy->extension_offset;
    _header->byte_order = byte_order_little_endian;
    _header->chunk_count = legacy->chunk_count;
    std::memcpy(_header->description, legacy->description, sizeof(_header->description));
    _header->description[sizeof(_header->description) - 1] = '\0';
    ku_util::datetime::DateTime date;
    _impl->legacy->getDateTime(date);
    setDateTime(date);
    _current_chunk = 0;
    _header_read = false;
}

void IndexedFileReader::leaveCompatibilityMode()
{
    // The legacy reader closes the shared file object.
    _impl->legacy.reset();
    _impl->legacy_extensions.clear();
    _compatibility_mode = false;
}

v110::IndexedFileReaderV110& IndexedFileReader::legacyReader() const
{
    if (!_impl->legacy)
    {
        throw std::logic_error("file is not opened");
    }
    return *_impl->legacy;
}

int64_t IndexedFileReader::seekLegacy(uint16_t streamId, int64_t position, uint32_t format,
                                      uint32_t flags)
{
    if (streamId != 0)
    {
        throw std::runtime_error("in compatibility mode, seeking is only supported on stream id 0");
    }
    if (format == StreamIndex)
    {
        throw std::runtime_error("in compatibility mode, seeking by stream index is not supported");
    }
    return legacyReader().seek(position, legacySeekType(format), flags & seek_index_only);
}

void IndexedFileReader::queryLegacyChunkInfo(ChunkHeader*& header)
{
    header = nullptr;
    LegacyChunkHeader* legacy = nullptr;
    legacyReader().queryChunkInfo(legacy);
    copyLegacyChunkHeader(*legacy, static_cast<uint32_t>(legacy->index_position),
                          legacyReader().getVersionId() == v100::version_id, *_chunk_header);
    header = _chunk_header;
}

void IndexedFileReader::readNextLegacyChunk(ChunkHeader*& header, void*& data, uint16_t streamId)
{
    if (streamId != 0)
    {
        throw std::runtime_error(
            "compatibility reader does not support reading based on stream index");
    }
    header = nullptr;
    LegacyReader& legacy = legacyReader();
    LegacyChunkHeader* legacy_header = nullptr;
    legacy.readNextChunk(legacy_header, data);
    copyLegacyChunkHeader(*legacy_header, static_cast<uint32_t>(legacy.getChunkIndexForIndexPos()),
                          legacy.getVersionId() == v100::version_id, *_chunk_header);
    _current_data = data;
    header = _chunk_header;
}

namespace
{

/// The record kept for @p legacy in @p records, converted once. One per
/// legacy record: names need not differ, and each record keeps its own size
/// beside its own data.
FileExtension* keepLegacyExtension(const LegacyExtension& legacy,
                                   std::map<const LegacyExtension*, FileExtension>& records)
{
    auto found = records.find(&legacy);
    if (found == records.end())
    {
        const std::string name = v110::getExtensionName(legacy);
        FileExtension record;
        std::memset(&record, 0, sizeof(record));
        std::memcpy(record.name, name.data(), std::min(name.size(), sizeof(record.name) - 1));
        record.second_identifier = legacy.first_identifier;
        record.third_identifier = legacy.second_identifier;
        record.data_position = legacy.data_position;
        record.data_size = legacy.data_size;
        found = records.emplace(&legacy, record).first;
    }
    return &found->second;
}

} // namespace

bool IndexedFileReader::findLegacyExtension(const char* name, FileExtension** record, void** data)
{
    LegacyExtension* legacy = nullptr;
    void* legacy_data = nullptr;
    if (!legacyReader().findExtension(name, &legacy, &legacy_data))
    {
        return false;
    }
    FileExtension* const kept = keepLegacyExtension(*legacy, _impl->legacy_extensions);
    if (kept == nullptr)
    {
        return false;
    }
    if (record != nullptr)
    {
        *record = kept;
    }
    if (data != nullptr)
    {
        *data = legacy_data;
    }
    return true;
}

void IndexedFileReader::getLegacyExtension(uint32_t index, FileExtension** record, void** data)
{
    LegacyExtension* legacy = nullptr;
    void* legacy_data = nullptr;
    legacyReader().getExtension(index, &legacy, &legacy_data);
    FileExtension* const kept = keepLegacyExtension(*legacy, _impl->legacy_extensions);
    if (kept == nullptr)
    {
        throw std::runtime_error("unexpected");
    }
    if (record != nullptr)
    {
        *record = kept;
    }
    if (data != nullptr)
    {
        *data = legacy_data;
    }
}

} // namespace v201_v301
} // namespace ifhd
