/*
 * Stores the key and value information of a sample as a block of version byte, 32-bit length and
 * data, and reads it back. Samples with a raw interface exchange the data bytes and their version
 * unchanged; for others the data is an array of HashValueStorage records, built from iterateInfo
 * and returned through addInfo. Two constant maps translate between the library's data types and
 * the stored ones. When reading, the length is checked against the bytes left before data is
 * allocated, and a block of an unknown version is consumed but ignored.
 */
#include <vexo_file/vexo3/sample_info.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vexo_file
{
namespace vexo3
{

namespace
{

struct StoredType
{
    HashedValueType type;
    // Bytes the value takes in its own type; the record's value field is filled from 64 bits
    // regardless.
    uint8_t size;
};

using StoredTypes = std::unordered_map<DataType, StoredType, EnumClassHash>;
using DataTypes = std::unordered_map<HashedValueType, DataType, EnumClassHash>;

// Built when the library is loaded, read-only afterwards.
const StoredTypes stored_types = {
    {DataType::uint8, {HashedValueType::HVT_UInt8, 1}},
    {DataType::int8, {HashedValueType::HVT_Int8, 1}},
    {DataType::uint16, {HashedValueType::HVT_UInt16, 2}},
    {DataType::int16, {HashedValueType::HVT_Int16, 2}},
    {DataType::uint32, {HashedValueType::HVT_UInt32, 4}},
    {DataType::int32, {HashedValueType::HVT_Int32, 4}},
    {DataType::uint64, {HashedValueType::HVT_UInt64, 8}},
    {DataType::int64, {HashedValueType::HVT_Int64, 8}},
    {DataType::float32, {HashedValueType::HVT_Float32, 4}},
    {DataType::float64, {HashedValueType::HVT_Float64, 8}},
};

// Not an exact inverse of stored_types: a stored bool is read as uint8 and would be written again
// as HVT_UInt8.
const DataTypes data_types = {
    {HashedValueType::HVT_Bool, DataType::uint8},
    {HashedValueType::HVT_Int8, DataType::int8},
    {HashedValueType::HVT_UInt8, DataType::uint8},
    {HashedValueType::HVT_Int16, DataType::int16},
    {HashedValueType::HVT_UInt16, DataType::uint16},
    {HashedValueType::HVT_Int32, DataType::int32},
    {HashedValueType::HVT_UInt32, DataType::uint32},
    {HashedValueType::HVT_Float32, DataType::float32},
    {HashedValueType::HVT_Float64, DataType::float64},
    {HashedValueType::HVT_Int64, DataType::int64},
    {HashedValueType::HVT_UInt64, DataType::uint64},
};

// Records are written as their memory image, so the layout of HashValueStorage is part of the file
// format.
constexpr size_t record_size = sizeof(HashValueStorage);
constexpr size_t head_size = sizeof(uint8_t) + sizeof(uint32_t);
// Data bytes read per step from a stream of unknown size.
constexpr size_t unknown_size_piece = 64 * 1024;

[[noreturn]] void throwNotEnoughData()
{
    throw std::runtime_error("not enough data");
}

void writeBlock(OutputStream& stream, uint8_t version, const void* data, size_t size)
{
    // Tested before anything is written, as the cast to 32 bits would otherwise store a shortened
    // length in front of the full data.
    if (size > std::numeric_limits<uint32_t>::max())
    {
        throw std::length_error("sample information too large");
    }
    stream << version << static_cast<uint32_t>(size);
    if (size != 0)
    {
        stream.write(data, size);
    }
}

struct BlockHead
{
    uint8_t version = 0;
    uint32_t length = 0;
};

BlockHead readHead(InputStream& stream)
{
    BlockHead head;
    stream >> head.version >> head.length;
    return head;
}

// bytes_left counts from the start of the block and must cover its head. bytes_after is what the
// caller still needs behind the block.
void checkLength(const BlockHead& head, uint64_t bytes_left, uint64_t bytes_after, bool records)
{
    // The first comparison keeps the second from wrapping around. With 45 bytes left and 4 needed
    // afterwards, the data may have 45 - 5 - 4 = 36 bytes; a length of 37 throws. A stream of
    // unknown size skips this test.
    if (bytes_left != InputStream::unknown_size &&
        (bytes_after > bytes_left - head_size || head.length > bytes_left - head_size - bytes_after))
    {
        throwNotEnoughData();
    }
    // A trailing part of a record would be read beyond the data.
    if (records && head.length % record_size != 0)
    {
        throwNotEnoughData();
    }
}

// With a known size the length has already been checked, so one allocation will do. Otherwise the
// vector grows piece by piece, and a false length fails at the end of the stream instead of first
// allocating up to 4 GiB. A length of 150000 is read as 65536, 65536 and 18928 bytes.
std::vector<uint8_t> readData(InputStream& stream, uint32_t length, bool size_known)
{
    std::vector<uint8_t> data;
    if (size_known)
    {
        data.resize(length);
        stream.read(data.data(), data.size());
        return data;
    }
    while (data.size() < length)
    {
        const size_t done = data.size();
        const size_t piece = std::min<size_t>(length - done, unknown_size_piece);
        data.resize(done + piece);
        stream.read(data.data() + done, piece);
    }
    return data;
}

} // namespace

// Throws std::out_of_range for a data type without an entry in stored_types. The version is not
// assigned here and has to come from the record's own default, because deserializeSampleInfo skips
// records with another one.
HashValueStorage makeHashValueStorage(uint32_t key, DataType type, uint64_t value)
{
    const StoredType& stored = stored_types.at(type);
    HashValueStorage record;
    record.size = stored.size;
    record.type = stored.type;
    record.key = key;
    record.value = value;
    return record;
}

// Throws std::out_of_range for a type value that is not in the map, which can happen with a type
// read from a file.
DataType getDataType(HashedValueType type)
{
    return data_types.at(type);
}

bool hasSampleInfo(const WriteSample& sample)
{
    if (const auto* raw = sample.getRawSampleInfoFace())
    {
        // Raw view present: it has information when it reports a non-empty
        // block.
        return raw->hasRawSampleInfo();
    }
    bool has_info = false;
    // The iteration offers no early exit here, so it visits the entries even after the first has
    // settled the answer.
    sample.iterateInfo([&has_info](uint32_t, DataType, uint64_t) { has_info = true; });
    return has_info;
}

void serializeSampleInfo(const WriteSample& sample, OutputStream& stream)
{
    // Raw data goes out with the version it reports, which need not be that of HashValueStorage.
    if (const auto* raw = sample.getRawSampleInfoFace())
    {
        raw->getRawSampleInfo([&stream](const void* data, size_t size, uint8_t version) {
            writeBlock(stream, version, data, size);
        });
        return;
    }
    stream << HashValueStorage::getVersion();
    // The records are collected first because their total size has to precede them in the stream.
    std::vector<HashValueStorage> records;
    sample.iterateInfo([&records](uint32_t key, DataType type, uint64_t value) {
        records.push_back(makeHashValueStorage(key, type, value));
    });
    const size_t size = records.size() * record_size;
    if (size > std::numeric_limits<uint32_t>::max())
    {
        throw std::length_error("sample information too large");
    }
    stream << static_cast<uint32_t>(size);
    if (size != 0)
    {
        stream.write(records.data(), size);
    }
}

void deserializeSampleInfo(ReadSample& sample, InputStream& stream, uint64_t bytes_after)
{
    // Null when the sample takes single entries only; this choice also decides whether the length
    // must be a multiple of the record size.
    auto* raw = dynamic_cast<ReadRawSampleInfo*>(&sample);
    // Must be taken before the head is read, since checkLength subtracts the head itself.
    const uint64_t bytes_left = stream.getBytesLeft();

    // Look at the head first, so that a wrong length leaves the stream at
    // the block; streams that cannot look ahead are checked after the head.
    uint8_t peeked[head_size];
    const bool checked_first = stream.peek(peeked, sizeof(peeked));
    BlockHead head;
    if (checked_first)
    {
        std::memcpy(&head.version, peeked, sizeof(head.version));
        std::memcpy(&head.length, peeked + sizeof(head.version), sizeof(head.length));
        checkLength(head, bytes_left, bytes_after, !raw && head.version == HashValueStorage::getVersion());
    }
    head = readHead(stream);
    if (!checked_first)
    {
        checkLength(head, bytes_left, bytes_after, !raw && head.version == HashValueStorage::getVersion());
    }

    const std::vector<uint8_t> data = readData(stream, head.length, bytes_left != InputStream::unknown_size);
    if (raw)
    {
        raw->setRawSampleInfo(data.data(), data.size(), head.version);
        return;
    }
    // The data has been read by now, so the stream stands behind the block and the caller can go
    // on with what follows.
    if (head.version != HashValueStorage::getVersion())
    {
        return;
    }
    for (size_t offset = 0; offset + record_size <= data.size(); offset += record_size)
    {
        HashValueStorage record;
        // Copied out of the byte vector, so that no record is accessed through a cast pointer with
        // doubtful alignment.
        std::memcpy(&record, data.data() + offset, record_size);
        // A record of another version is skipped on its own. An unknown type in a matching record
        // throws, and entries added before it stay in the sample.
        if (record.version == HashValueStorage::getVersion())
        {
            sample.addInfo(record.key, getDataType(record.type), record.value);
        }
    }
}

} // namespace vexo3
} // namespace vexo_file
