// The numeric fields of each container record with their offsets and
// widths, and byte images of records built from them, for the layout and
// byte-order tests.
#ifndef IFHD_FILE_TEST_RECORD_FIELDS_H
#define IFHD_FILE_TEST_RECORD_FIELDS_H

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/records.h>

#include "indexed_file_test_support.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ifhd_test
{

template <typename R>
struct tField
{
    const char* strName;
    size_t nOffset;
    size_t nWidth;
    std::function<uint64_t(const R&)> fnGet;
    std::function<void(R&, uint64_t)> fnSet;
};

#define IFHD_TEST_FIELD(R, f, offset, width)                                                       \
    tField<R>                                                                                      \
    {                                                                                              \
#f, offset, width,                                                                         \
            [](const R& r) { return static_cast<uint64_t>(r.f); }, [](R & r, uint64_t v)           \
        { r.f = static_cast<decltype(r.f)>(v); }                                                   \
    }

using namespace ifhd::v201_v301;

/// Every number of the header except file_id, which is never swapped.
inline std::vector<tField<FileHeader>> HeaderFields()
{
    return {IFHD_TEST_FIELD(FileHeader, version_id, 4, 4),
            IFHD_TEST_FIELD(FileHeader, flags, 8, 4),
            IFHD_TEST_FIELD(FileHeader, extension_count, 12, 4),
            IFHD_TEST_FIELD(FileHeader, extension_offset, 16, 8),
            IFHD_TEST_FIELD(FileHeader, data_offset, 24, 8),
            IFHD_TEST_FIELD(FileHeader, data_size, 32, 8),
            IFHD_TEST_FIELD(FileHeader, chunk_count, 40, 8),
            IFHD_TEST_FIELD(FileHeader, max_chunk_size, 48, 8),
            IFHD_TEST_FIELD(FileHeader, duration, 56, 8),
            IFHD_TEST_FIELD(FileHeader, file_time, 64, 8),
            IFHD_TEST_FIELD(FileHeader, byte_order, 72, 1),
            IFHD_TEST_FIELD(FileHeader, time_offset, 73, 8),
            IFHD_TEST_FIELD(FileHeader, write_mark, 81, 1),
            IFHD_TEST_FIELD(FileHeader, first_chunk_offset, 82, 8),
            IFHD_TEST_FIELD(FileHeader, ring_end_offset, 90, 8),
            IFHD_TEST_FIELD(FileHeader, history_end_offset, 98, 8)};
}

inline std::vector<tField<FileExtension>> ExtensionFields()
{
    return {IFHD_TEST_FIELD(FileExtension, stream_id, 384, 2),
            IFHD_TEST_FIELD(FileExtension, first_identifier, 388, 4),
            IFHD_TEST_FIELD(FileExtension, second_identifier, 392, 4),
            IFHD_TEST_FIELD(FileExtension, third_identifier, 396, 4),
            IFHD_TEST_FIELD(FileExtension, data_position, 400, 8),
            IFHD_TEST_FIELD(FileExtension, data_size, 408, 8)};
}

inline std::vector<tField<ChunkHeader>> ChunkHeaderFields()
{
    return {IFHD_TEST_FIELD(ChunkHeader, time_stamp, 0, 8),
            IFHD_TEST_FIELD(ChunkHeader, master_reference, 8, 4),
            IFHD_TEST_FIELD(ChunkHeader, offset_to_previous, 12, 4),
            IFHD_TEST_FIELD(ChunkHeader, size, 16, 4),
            IFHD_TEST_FIELD(ChunkHeader, stream_id, 20, 2),
            IFHD_TEST_FIELD(ChunkHeader, flags, 22, 2),
            IFHD_TEST_FIELD(ChunkHeader, stream_index, 24, 8)};
}

inline std::vector<tField<ChunkRef>> ChunkRefFields()
{
    return {IFHD_TEST_FIELD(ChunkRef, time_stamp, 0, 8),
            IFHD_TEST_FIELD(ChunkRef, size, 8, 4),
            IFHD_TEST_FIELD(ChunkRef, stream_id, 12, 2),
            IFHD_TEST_FIELD(ChunkRef, flags, 14, 2),
            IFHD_TEST_FIELD(ChunkRef, chunk_offset, 16, 8),
            IFHD_TEST_FIELD(ChunkRef, chunk_number, 24, 8),
            IFHD_TEST_FIELD(ChunkRef, stream_index, 32, 8),
            IFHD_TEST_FIELD(ChunkRef, stream_table_position, 40, 4)};
}

inline std::vector<tField<StreamRef>> StreamRefFields()
{
    return {IFHD_TEST_FIELD(StreamRef, master_table_position, 0, 4)};
}

inline std::vector<tField<StreamInfoHeader>> StreamInfoHeaderFields()
{
    return {IFHD_TEST_FIELD(StreamInfoHeader, stream_chunk_count, 0, 8),
            IFHD_TEST_FIELD(StreamInfoHeader, first_time_stamp, 8, 8),
            IFHD_TEST_FIELD(StreamInfoHeader, last_time_stamp, 16, 8),
            IFHD_TEST_FIELD(StreamInfoHeader, additional_info_size, 24, 4)};
}

inline std::vector<tField<AdditionalIndexInfo>> AdditionalIndexInfoFields()
{
    return {IFHD_TEST_FIELD(AdditionalIndexInfo, index_offset, 0, 8),
            IFHD_TEST_FIELD(AdditionalIndexInfo, table_offset, 8, 4)};
}

#undef IFHD_TEST_FIELD

/// A value whose bytes all differ, from the least significant one up, so
/// that a field swapped wrongly or only in part shows.
inline uint64_t DistinctValue(size_t nField, size_t nWidth)
{
    uint64_t nValue = 0;
    for (size_t j = 0; j < nWidth; ++j)
    {
        nValue |= static_cast<uint64_t>((nField * 16 + j + 1) & 0xFF) << (8 * j);
    }
    return nValue;
}

/// The bytes of a record whose fields hold DistinctValue() in byte order
/// @p nOrder (1 little, 2 big endian); the bytes outside the fields get a
/// pattern of their own.
template <typename R>
std::string RecordImage(const std::vector<tField<R>>& vecFields, int nOrder)
{
    std::string strBytes(sizeof(R), '\0');
    for (size_t i = 0; i < strBytes.size(); ++i)
    {
        strBytes[i] = static_cast<char>(0xA0 ^ (i & 0x5F));
    }
    for (size_t i = 0; i < vecFields.size(); ++i)
    {
        vexo_test::PutNumber(strBytes, vecFields[i].nOffset, vecFields[i].nWidth,
                             DistinctValue(i, vecFields[i].nWidth), nOrder);
    }
    return strBytes;
}

template <typename R>
R FromBytes(const std::string& strBytes)
{
    R sRecord;
    std::memcpy(&sRecord, strBytes.data(), sizeof(R));
    return sRecord;
}

template <typename R>
std::string ToBytes(const R& sRecord)
{
    return std::string(reinterpret_cast<const char*>(&sRecord), sizeof(R));
}

/// True when byte @p nByte lies in none of the fields.
template <typename R>
bool OutsideFields(const std::vector<tField<R>>& vecFields, size_t nByte)
{
    for (const tField<R>& sField : vecFields)
    {
        if (nByte >= sField.nOffset && nByte < sField.nOffset + sField.nWidth)
        {
            return false;
        }
    }
    return true;
}

/// The byte order that is not the host's.
inline int ForeignByteOrder()
{
    return ifhd::getCurrentPlatformByteorder() == ifhd::byte_order_little_endian
               ? ifhd::byte_order_big_endian
               : ifhd::byte_order_little_endian;
}

/// A stored header of @p nOrder: version 0x301, every other number
/// distinct, "IFHD", a description and patterned reserved bytes.
inline std::string StoredHeaderImage(int nOrder)
{
    std::string strBytes = RecordImage(HeaderFields(), nOrder);
    std::memcpy(&strBytes[0], "IFHD", 4);
    vexo_test::PutNumber(strBytes, 4, 4, 0x301, nOrder);
    strBytes[72] = static_cast<char>(nOrder);
    strBytes.replace(136, 9, std::string("test run\0", 9));
    return strBytes;
}

/// A header whose byte_order names @p nOrder; every other byte 0.
inline FileHeader HeaderOfOrder(int nOrder)
{
    FileHeader sHeader;
    std::memset(&sHeader, 0, sizeof(sHeader));
    sHeader.byte_order = static_cast<uint8_t>(nOrder);
    return sHeader;
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_RECORD_FIELDS_H
