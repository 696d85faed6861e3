// The sample information block that the newer format's sample serializers
// append to a payload: an 8-bit layout version, a 32-bit length L and L
// bytes of data. Layout version 1 holds 16-byte records, the memory layout
// of the base library's hash value map.
#ifndef VEXO_FILE_VEXO3_SAMPLE_INFO_H
#define VEXO_FILE_VEXO3_SAMPLE_INFO_H

#include <vexo_file/data_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vexo_file
{
namespace vexo3
{

/// Type codes of stored values, those of the base library's hash value map.
enum class HashedValueType : uint8_t
{
    HVT_Invalid = 0,
    HVT_Bool = 2,
    HVT_Int8 = 3,
    HVT_UInt8 = 4,
    HVT_Int16 = 5,
    HVT_UInt16 = 6,
    HVT_Int32 = 7,
    HVT_UInt32 = 8,
    HVT_Float32 = 9,
    HVT_Float64 = 10,
    HVT_Int64 = 12,
    HVT_UInt64 = 13
};

/// Hashes an enumerator by its value.
struct EnumClassHash
{
    template <typename T>
    size_t operator()(T value) const
    {
        return static_cast<size_t>(static_cast<std::underlying_type_t<T>>(value));
    }
};

/// One record of layout version 1. The value's bytes lie in the first
/// `size` bytes of `value`, in host order.
struct HashValueStorage
{
    uint8_t version = getVersion();
    uint8_t size = 0;
    HashedValueType type = HashedValueType::HVT_Invalid;
    uint8_t padding = 0;
    uint32_t key = 0;
    uint64_t value = 0;

    static constexpr uint8_t getVersion()
    {
        return 1;
    }
};

static_assert(sizeof(HashValueStorage) == 16 && offsetof(HashValueStorage, key) == 4 &&
                  offsetof(HashValueStorage, value) == 8,
              "the record layout is stored in files");

/// The stored type code and value size of a data type; std::out_of_range
/// for a value that names no data type.
HashValueStorage makeHashValueStorage(uint32_t key, DataType type, uint64_t value);
/// The data type of a stored type code; std::out_of_range for a code without
/// one (0, 1, 11, above 13).
DataType getDataType(HashedValueType type);

/// True when the sample's raw view reports data of non-zero size, or,
/// without a raw view, when iterateInfo reports an item.
bool hasSampleInfo(const WriteSample& sample);

/// Writes the sample's information block: the raw view's block as it comes,
/// otherwise layout version 1 with one record per item. std::length_error
/// "sample information too large" when L would not fit 32 bits.
void serializeSampleInfo(const WriteSample& sample, OutputStream& stream);

/// Reads one information block into the sample: into its raw view
/// uninterpreted, otherwise the version 1 records whose record version is 1
/// as addInfo calls (other layout versions are consumed and ignored).
///
/// L is checked before anything is allocated: std::runtime_error "not
/// enough data", with the stream still at the block, when fewer than L +
/// @p bytes_after bytes follow the block's head (@p bytes_after: the fixed
/// fields the payload still needs after the block), or when version 1 data
/// read without a raw view is not a whole number of records. Streams of
/// unknown size are read in pieces, so memory grows only with the bytes that
/// actually arrive.
void deserializeSampleInfo(ReadSample& sample, InputStream& stream, uint64_t bytes_after = 0);

} // namespace vexo3
} // namespace vexo_file

#endif // VEXO_FILE_VEXO3_SAMPLE_INFO_H
