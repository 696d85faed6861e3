/*
 * Writes and reads the information block of a sample: a version byte, a 32-bit length and that
 * many bytes. A sample that offers the raw interface hands its bytes over or takes them unchanged,
 * together with their version. For other samples the items are packed into fixed 16-byte records,
 * and the type table translates between DataType and the stored code in both directions. The
 * reader takes the whole block from the stream before looking into it, so the stream stands behind
 * the block even when the contents are not understood.
 */
#include "sample_info_block.h"

#include "payload_checks.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vexo_file
{
namespace vexo3
{

namespace
{

constexpr uint8_t layout_version = 1;
constexpr uint8_t record_version = 1;
// Byte 0 is the record version, 1 the value's size, 2 the type code, 3 zero, 4 to 7 the key and 8
// to 15 the value.
constexpr size_t record_size = 16;

struct TypeCode
{
    DataType type;
    uint8_t code;
    uint8_t size;
};

// Searched linearly both ways, so a type and a code may each appear once. The codes are stored in
// files and must not be renumbered.
constexpr TypeCode type_codes[] = {
    {DataType::int8, 3, 1},    {DataType::uint8, 4, 1},    {DataType::int16, 5, 2},
    {DataType::uint16, 6, 2},  {DataType::int32, 7, 4},    {DataType::uint32, 8, 4},
    {DataType::float32, 9, 4}, {DataType::float64, 10, 8}, {DataType::int64, 12, 8},
    {DataType::uint64, 13, 8},
};
// Read as uint8 and kept out of the table, so writing a uint8 item gives code 4 and not 2.
constexpr uint8_t bool_code = 2;

const TypeCode& codeOf(DataType type)
{
    for (const TypeCode& entry : type_codes)
    {
        if (entry.type == type)
        {
            return entry;
        }
    }
    throw std::out_of_range("no type code for the data type");
}

DataType typeOf(uint8_t code)
{
    if (code == bool_code)
    {
        return DataType::uint8;
    }
    for (const TypeCode& entry : type_codes)
    {
        if (entry.code == code)
        {
            return entry.type;
        }
    }
    throw std::out_of_range("no data type for the type code");
}

} // namespace

bool hasSampleInfo(const WriteSample& sample)
{
    if (const auto* raw = dynamic_cast<const WriteRawSampleInfo*>(&sample))
    {
        // Starts as false, so a sample that never calls back counts as having no information.
        bool has_info = false;
        raw->getRawSampleInfo([&has_info](const void*, size_t size, uint8_t)
                              { has_info = has_info || size != 0; });
        return has_info;
    }
    bool has_info = false;
    sample.iterateInfo([&has_info](uint32_t, DataType, uint64_t) { has_info = true; });
    return has_info;
}

void serializeSampleInfo(const WriteSample& sample, OutputStream& stream)
{
    if (const auto* raw = dynamic_cast<const WriteRawSampleInfo*>(&sample))
    {
        raw->getRawSampleInfo(
            [&stream](const void* data, size_t size, uint8_t version)
            {
                // The length field has 32 bits; a larger size is refused before a byte of the
                // block is written.
                if (size > std::numeric_limits<uint32_t>::max())
                {
                    throw std::length_error("sample information too large");
                }
                stream << version << static_cast<uint32_t>(size);
                stream.write(data, size);
            });
        return;
    }
    stream << layout_version;
    // Collected first because the length goes ahead of the records: two items give a length of 32.
    std::vector<uint8_t> records;
    sample.iterateInfo(
        [&records](uint32_t key, DataType type, uint64_t value)
        {
            const TypeCode& code = codeOf(type);
            // A uint16 item starts with the bytes 1, 2, 6, 0. The value takes 8 bytes whatever its
            // type's size.
            uint8_t record[record_size] = {record_version, code.size, code.code, 0};
            std::memcpy(record + 4, &key, sizeof(key));
            std::memcpy(record + 8, &value, sizeof(value));
            records.insert(records.end(), record, record + record_size);
        });
    stream << static_cast<uint32_t>(records.size());
    stream.write(records.data(), records.size());
}

void deserializeSampleInfo(ReadSample& sample, InputStream& stream)
{
    uint8_t version = 0;
    uint32_t length = 0;
    stream >> version >> length;
    // Must come before the version test, or an unknown layout would leave its bytes in the stream
    // for the next reader.
    const std::vector<uint8_t> data = detail::readBytes(stream, length);
    if (auto* raw = dynamic_cast<ReadRawSampleInfo*>(&sample))
    {
        raw->setRawSampleInfo(data.data(), data.size(), version);
        return;
    }
    if (version != layout_version)
    {
        return;
    }
    // Trailing bytes short of a whole record are ignored.
    for (size_t offset = 0; offset + record_size <= data.size(); offset += record_size)
    {
        const uint8_t* record = data.data() + offset;
        // A record of another version is skipped by its fixed size and the following ones are
        // still read.
        if (record[0] != record_version)
        {
            continue;
        }
        uint32_t key = 0;
        uint64_t value = 0;
        std::memcpy(&key, record + 4, sizeof(key));
        std::memcpy(&value, record + 8, sizeof(value));
        sample.addInfo(key, typeOf(record[2]), value);
    }
}

} // namespace vexo3
} // namespace vexo_file
