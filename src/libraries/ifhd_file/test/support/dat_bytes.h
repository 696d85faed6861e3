// Builds DAT container bytes for tests without the container's code: files
// of the legacy versions 0x110 and 0x100, the other-byte-order twin of a
// file of the versions 0x200 to 0x500, and damage done to any of them.
//
// Numbers go through the byte builder of the utility library's header
// helper tests (vexo_test::PutNumber and GetNumber).
#ifndef IFHD_FILE_TEST_SUPPORT_DAT_BYTES_H
#define IFHD_FILE_TEST_SUPPORT_DAT_BYTES_H

// Shared with the utility library's tests, which keep it beside them.
#include "../../../../utils/test/indexed_file_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ifhd_test
{

constexpr int little_endian = 1;
constexpr int big_endian = 2;

inline void putNumber(std::string& bytes, size_t offset, size_t width, uint64_t value,
                      int order = little_endian)
{
    if (offset + width > bytes.size())
    {
        throw std::out_of_range("number beyond the bytes");
    }
    vexo_test::PutNumber(bytes, offset, width, value, order);
}

inline uint64_t getNumber(const std::string& bytes, size_t offset, size_t width,
                          int order = little_endian)
{
    if (offset + width > bytes.size())
    {
        throw std::out_of_range("number beyond the bytes");
    }
    return vexo_test::GetNumber(bytes, offset, width, order);
}

/// Field offsets of the 0x110 layout.
namespace v110_layout
{
constexpr size_t header_size = 2048;
constexpr size_t extension_offset = 8;
constexpr size_t extension_count = 16;
constexpr size_t data_offset = 24;
constexpr size_t data_size = 32;
constexpr size_t index_count = 40;
constexpr size_t index_offset = 48;
constexpr size_t duration = 56;
constexpr size_t date_time = 64;
constexpr size_t chunk_count = 80;
constexpr size_t max_chunk_size = 88;
constexpr size_t description = 136;

constexpr size_t extension_record_size = 64;
constexpr size_t extension_name_size = 32;
constexpr size_t extension_first_identifier = 32;
constexpr size_t extension_second_identifier = 36;
constexpr size_t extension_data_position = 40;
constexpr size_t extension_data_size = 48;

constexpr size_t index_entry_size = 32;
constexpr size_t entry_time_stamp = 0;
constexpr size_t entry_size = 8;
constexpr size_t entry_flags = 12;
constexpr size_t entry_file_position = 16;
constexpr size_t entry_chunk_number = 24;

constexpr size_t chunk_header_size = 32;
constexpr size_t chunk_time_stamp = 0;
constexpr size_t chunk_index_position = 8;
constexpr size_t chunk_size = 16;
constexpr size_t chunk_flags = 20;
} // namespace v110_layout

/// Field offsets of the 0x100 layout.
namespace v100_layout
{
constexpr size_t header_size = 2048;
constexpr size_t header_extension_offset = 8;
constexpr size_t header_extension_size = 16;
constexpr size_t data_offset = 24;
constexpr size_t data_size = 32;
constexpr size_t index_count = 40;
constexpr size_t index_offset = 48;
constexpr size_t duration = 56;
constexpr size_t date_time = 64;
constexpr size_t description = 136;

constexpr size_t index_entry_size = 24;
constexpr size_t entry_file_position = 0;
constexpr size_t entry_time_stamp = 8;
constexpr size_t entry_size = 16;
constexpr size_t entry_flags = 20;
} // namespace v100_layout

struct LegacyChunk
{
    uint64_t time_stamp = 0;
    uint32_t flags = 0;
    std::string data;
    /// 0x110: whether the chunk gets an index entry (0x100 indexes all).
    bool indexed = true;
};

struct LegacyExtension
{
    std::string name;
    std::string data;
    uint32_t first_identifier = 0;
    uint32_t second_identifier = 0;
};

/// The date as stored: month and hour one above the calendar's.
struct LegacyDate
{
    uint16_t year = 2009;
    uint16_t month = 5;
    uint16_t day = 17;
    uint16_t hour = 9;
    uint16_t minute = 30;
    uint16_t second = 45;
    uint32_t microsecond = 123456;
};

struct LegacyFile
{
    std::vector<LegacyChunk> chunks;
    /// 0x110 only: the extension table, data in this order.
    std::vector<LegacyExtension> extensions;
    /// 0x100 only: the header extension block.
    std::string header_extension;
    /// Default: the last chunk's time stamp.
    bool has_duration = false;
    uint64_t duration = 0;
    LegacyDate date;
    std::string description;
};

/// Bytes and where the builder put each part, for damage.
struct BuiltFile
{
    std::string bytes;
    std::vector<uint64_t> chunk_offsets;
    std::vector<uint64_t> extension_data_offsets;
    uint64_t extension_table_offset = 0;
    uint64_t header_extension_offset = 0;
    uint64_t index_table_offset = 0;
};

inline uint64_t legacyDuration(const LegacyFile& file)
{
    if (file.has_duration)
    {
        return file.duration;
    }
    return file.chunks.empty() ? 0 : file.chunks.back().time_stamp;
}

inline void putLegacyDate(std::string& header, const LegacyDate& date)
{
    const uint16_t fields[] = {date.year, date.month,  date.day,
                               date.hour, date.minute, date.second};
    for (size_t index = 0; index < 6; ++index)
    {
        putNumber(header, v110_layout::date_time + 2 * index, 2, fields[index]);
    }
    putNumber(header, v110_layout::date_time + 12, 4, date.microsecond);
}

inline std::string legacyHeader(uint32_t version, const LegacyFile& file)
{
    std::string header(v110_layout::header_size, '\0');
    std::memcpy(&header[0], "IFHD", 4);
    putNumber(header, 4, 4, version);
    putNumber(header, v110_layout::data_offset, 8, v110_layout::header_size);
    putNumber(header, v110_layout::duration, 8, legacyDuration(file));
    putLegacyDate(header, file.date);
    header.replace(v110_layout::description,
                   std::min(file.description.size(), header.size() - v110_layout::description - 1),
                   file.description);
    return header;
}

/// Header, chunks (32-byte header, data, fill to 16 bytes), the extension
/// data, the extension table and the index table, in this order.
inline BuiltFile makeV110File(const LegacyFile& file)
{
    using namespace v110_layout;
    BuiltFile built;
    built.bytes = legacyHeader(0x110, file);
    std::string index;
    uint64_t entries = 0;
    uint64_t max_size = 0;
    for (size_t number = 0; number < file.chunks.size(); ++number)
    {
        const LegacyChunk& chunk = file.chunks[number];
        const uint64_t position = built.bytes.size();
        if (chunk.indexed)
        {
            std::string entry(index_entry_size, '\0');
            putNumber(entry, entry_time_stamp, 8, chunk.time_stamp);
            putNumber(entry, entry_size, 4, chunk_header_size + chunk.data.size());
            putNumber(entry, entry_flags, 4, chunk.flags);
            putNumber(entry, entry_file_position, 8, position);
            putNumber(entry, entry_chunk_number, 8, number);
            index += entry;
            ++entries;
        }
        std::string header(chunk_header_size, '\0');
        putNumber(header, chunk_time_stamp, 8, chunk.time_stamp);
        putNumber(header, chunk_index_position, 8, entries == 0 ? 0 : entries - 1);
        putNumber(header, chunk_size, 4, chunk_header_size + chunk.data.size());
        putNumber(header, chunk_flags, 4, chunk.flags);
        const size_t fill = (16 - chunk.data.size() % 16) % 16;
        built.chunk_offsets.push_back(position);
        built.bytes += header + chunk.data + std::string(fill, '\0');
        max_size = std::max<uint64_t>(max_size, chunk_header_size + chunk.data.size());
    }
    const uint64_t data_end = built.bytes.size();
    std::string table;
    for (const LegacyExtension& extension : file.extensions)
    {
        std::string record(extension_record_size, '\0');
        record.replace(0, std::min(extension.name.size(), extension_name_size), extension.name);
        putNumber(record, extension_first_identifier, 4, extension.first_identifier);
        putNumber(record, extension_second_identifier, 4, extension.second_identifier);
        putNumber(record, extension_data_position, 8, built.bytes.size());
        putNumber(record, extension_data_size, 8, extension.data.size());
        built.extension_data_offsets.push_back(built.bytes.size());
        built.bytes += extension.data;
        table += record;
    }
    built.extension_table_offset = built.bytes.size();
    built.bytes += table;
    built.index_table_offset = built.bytes.size();
    built.bytes += index;
    putNumber(built.bytes, extension_offset, 8, built.extension_table_offset);
    putNumber(built.bytes, extension_count, 4, file.extensions.size());
    putNumber(built.bytes, data_size, 8, data_end - header_size);
    putNumber(built.bytes, index_count, 8, entries);
    putNumber(built.bytes, index_offset, 8, built.index_table_offset);
    putNumber(built.bytes, chunk_count, 8, file.chunks.size());
    putNumber(built.bytes, max_chunk_size, 8, max_size);
    return built;
}

/// Header, the chunks' data one after the other without fill, the header
/// extension, then the index table (one entry per chunk).
inline BuiltFile makeV100File(const LegacyFile& file)
{
    using namespace v100_layout;
    BuiltFile built;
    built.bytes = legacyHeader(0x100, file);
    std::string index;
    for (const LegacyChunk& chunk : file.chunks)
    {
        std::string entry(index_entry_size, '\0');
        putNumber(entry, entry_file_position, 8, built.bytes.size());
        putNumber(entry, entry_time_stamp, 8, chunk.time_stamp);
        putNumber(entry, entry_size, 4, chunk.data.size());
        putNumber(entry, entry_flags, 4, chunk.flags);
        index += entry;
        built.chunk_offsets.push_back(built.bytes.size());
        built.bytes += chunk.data;
    }
    const uint64_t data_end = built.bytes.size();
    if (!file.header_extension.empty())
    {
        built.header_extension_offset = built.bytes.size();
        built.bytes += file.header_extension;
    }
    built.index_table_offset = built.bytes.size();
    built.bytes += index;
    putNumber(built.bytes, header_extension_offset, 8, built.header_extension_offset);
    putNumber(built.bytes, header_extension_size, 4, file.header_extension.size());
    putNumber(built.bytes, data_size, 8, data_end - header_size);
    putNumber(built.bytes, index_count, 8, file.chunks.size());
    putNumber(built.bytes, index_offset, 8, built.index_table_offset);
    return built;
}

/// Reverses the @p width bytes at @p offset.
inline void swapNumber(std::string& bytes, size_t offset, size_t width)
{
    if (offset + width > bytes.size())
    {
        throw std::out_of_range("number beyond the bytes");
    }
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

/// A file of the versions 0x200 to 0x500 with every number of the header,
/// the chunk headers, the extension table and the container's own index
/// extensions in the other byte order, and the byte-order byte changed to
/// match. Chunk data and other extensions' data stay as they are. Chunks
/// are walked in recording order (history jumps of 0x301 and later).
inline std::string otherByteOrderTwin(const std::string& source)
{
    // A copy returned by name: GCC 12 misreads the move of a parameter.
    std::string bytes = source;
    if (bytes.size() < 2048)
    {
        throw std::invalid_argument("shorter than a header");
    }
    const int order = static_cast<unsigned char>(bytes[72]);
    if (order != little_endian && order != big_endian)
    {
        throw std::invalid_argument("no byte order");
    }
    const auto number = [&](size_t offset, size_t width)
    { return getNumber(bytes, offset, width, order); };
    const uint32_t version = static_cast<uint32_t>(number(4, 4));
    const uint32_t extension_count = static_cast<uint32_t>(number(12, 4));
    const uint64_t extension_offset = number(16, 8);
    const uint64_t data_offset = number(24, 8);
    const uint64_t data_end = data_offset + number(32, 8);
    const uint64_t first_chunk = number(82, 8);
    const uint64_t ring_end = number(90, 8);
    const uint64_t history_end = version == 0x300 ? first_chunk : number(98, 8);

    std::vector<std::pair<uint64_t, uint64_t>> segments;
    if (version >= 0x300 && first_chunk != data_offset)
    {
        segments = {{first_chunk, ring_end}, {data_offset, history_end}, {ring_end, data_end}};
    }
    else
    {
        segments = {{data_offset, data_end}};
    }
    for (const auto& segment : segments)
    {
        uint64_t position = segment.first;
        while (position + 32 <= segment.second && position + 32 <= bytes.size())
        {
            const uint64_t size = number(position + 16, 4);
            if (size < 32)
            {
                break;
            }
            for (const auto& field :
                 {std::make_pair(0, 8), std::make_pair(8, 4), std::make_pair(12, 4),
                  std::make_pair(16, 4), std::make_pair(20, 2), std::make_pair(22, 2),
                  std::make_pair(24, 8)})
            {
                swapNumber(bytes, position + field.first, field.second);
            }
            position += 32 + (size - 32 + 15) / 16 * 16;
        }
    }

    for (uint32_t index = 0; index < extension_count; ++index)
    {
        const size_t record = extension_offset + size_t(index) * 512;
        if (record + 512 > bytes.size())
        {
            break;
        }
        const std::string name(bytes.data() + record, ::strnlen(bytes.data() + record, 384));
        const uint64_t position = number(record + 400, 8);
        const uint64_t size = number(record + 408, 8);
        for (const auto& field :
             {std::make_pair(384, 2), std::make_pair(388, 4), std::make_pair(392, 4),
              std::make_pair(396, 4), std::make_pair(400, 8), std::make_pair(408, 8)})
        {
            swapNumber(bytes, record + field.first, field.second);
        }
        if (position + size > bytes.size())
        {
            continue;
        }
        const bool digits =
            name.size() > 5 && name.find_first_not_of("0123456789", 5) == std::string::npos;
        if (name == "index0")
        {
            for (uint64_t at = position; at + 44 <= position + size; at += 44)
            {
                for (const auto& field :
                     {std::make_pair(0, 8), std::make_pair(8, 4), std::make_pair(12, 2),
                      std::make_pair(14, 2), std::make_pair(16, 8), std::make_pair(24, 8),
                      std::make_pair(32, 8), std::make_pair(40, 4)})
                {
                    swapNumber(bytes, at + field.first, field.second);
                }
            }
        }
        else if (name.compare(0, 9, "index_add") == 0 && size >= 32)
        {
            swapNumber(bytes, position, 8);
            swapNumber(bytes, position + 8, 4);
        }
        else if (name.compare(0, 5, "index") == 0 && digits && size >= 256)
        {
            const uint64_t additional = number(position + 24, 4);
            for (const size_t offset : {0, 8, 16})
            {
                swapNumber(bytes, position + offset, 8);
            }
            swapNumber(bytes, position + 24, 4);
            for (uint64_t at = position + 256 + additional; at + 4 <= position + size; at += 4)
            {
                swapNumber(bytes, at, 4);
            }
        }
    }

    for (const size_t offset : {4, 8, 12})
    {
        swapNumber(bytes, offset, 4);
    }
    for (const size_t offset : {16, 24, 32, 40, 48, 56, 64, 73, 82, 90, 98})
    {
        swapNumber(bytes, offset, 8);
    }
    bytes[72] = static_cast<char>(order == little_endian ? big_endian : little_endian);
    return bytes;
}

// Damage.

/// The first @p length bytes of @p bytes.
inline std::string truncatedAt(const std::string& bytes, size_t length)
{
    return bytes.substr(0, std::min(length, bytes.size()));
}

/// @p bytes with the @p width-byte number at @p offset set to @p value.
inline std::string overwritten(const std::string& source, size_t offset, size_t width, uint64_t value,
                               int order = little_endian)
{
    // A copy returned by name: GCC 12 misreads the move of a parameter.
    std::string bytes = source;
    putNumber(bytes, offset, width, value, order);
    return bytes;
}

/// @p bytes with the @p width-byte number at @p offset raised by
/// @p amount (wrapping within the width).
inline std::string inflated(const std::string& source, size_t offset, size_t width, uint64_t amount,
                            int order = little_endian)
{
    // A copy returned by name: GCC 12 misreads the move of a parameter.
    std::string bytes = source;
    putNumber(bytes, offset, width, getNumber(bytes, offset, width, order) + amount, order);
    return bytes;
}

/// @p bytes with @p text written over the bytes at @p offset.
inline std::string overwrittenText(const std::string& source, size_t offset, const std::string& text)
{
    // A copy returned by name: GCC 12 misreads the move of a parameter.
    std::string bytes = source;
    if (offset + text.size() > bytes.size())
    {
        throw std::out_of_range("text beyond the bytes");
    }
    bytes.replace(offset, text.size(), text);
    return bytes;
}

/// The multiples of 16 from @p from (rounded up) to below @p to: cut points
/// of a truncation table.
inline std::vector<size_t> sixteenByteBoundaries(size_t from, size_t to)
{
    std::vector<size_t> cuts;
    for (size_t cut = (from + 15) / 16 * 16; cut < to; cut += 16)
    {
        cuts.push_back(cut);
    }
    return cuts;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_DAT_BYTES_H
