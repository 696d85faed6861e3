// Helpers of the older-format serializers: property lookups with defaults,
// the media description of a media sample stream, and the serialized
// variants of the older format's sample information.
#ifndef VEXO_FILE_VEXO2_SUPPORT_H
#define VEXO_FILE_VEXO2_SUPPORT_H

#include <vexo_file/data_type.h>
#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>

#include <ddl/codec/codec_factory.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace vexo_file
{
namespace vexo2
{

/// Byte-order marks of serialized variants.
constexpr uint8_t little_endian_order = 1;
constexpr uint8_t big_endian_order = 2;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr uint8_t host_byte_order = big_endian_order;
#else
constexpr uint8_t host_byte_order = little_endian_order;
#endif

/// The property's value, or @p default_value when the lookup fails for any
/// reason.
std::string get_property_with_default(const PropertyStreamType& type, const std::string& name,
                                      const std::string& default_value);

/// Meta type "vexo/plaintype" with the one property "c-type" = @p type_name.
void create_plain_stream_type(PropertyStreamType& type, const std::string& type_name);

/// The codec factory of a "vexo2/legacy" type with major and sub "0" from
/// its "md_struct" and "md_definitions"; an empty factory otherwise and
/// whenever a step fails.
ddl::CodecFactory create_codec_factory_from_stream_type(const StreamType& type);

/// The unsigned integer of @p data, its bytes swapped when @p byte_order is
/// not the host's.
template <typename T>
T get_value(const void* data, uint8_t byte_order)
{
    T value;
    std::memcpy(&value, data, sizeof(value));
    if (byte_order != host_byte_order)
    {
        T swapped = 0;
        for (size_t byte = 0; byte < sizeof(T); ++byte)
        {
            swapped = static_cast<T>((swapped << 8) | ((value >> (8 * byte)) & 0xFF));
        }
        value = swapped;
    }
    return value;
}
template <>
inline uint8_t get_value<uint8_t>(const void* data, uint8_t)
{
    return *static_cast<const uint8_t*>(data);
}

/// The value of a serialized variant as a 64-bit bit pattern (signed
/// integers sign-extended) with its data type. std::runtime_error with the
/// reason when it cannot be converted.
std::pair<uint64_t, DataType> deserialize_vexo2_variant(const void* data, size_t size);

/// Reads a sample information list into @p sample; items that cannot be
/// converted are dropped.
void deserializeMediaSampleInfo(ReadSample& sample, InputStream& stream);
/// Reads the log-trace marker; std::runtime_error when it is not 0.
void deserializeMediaSampleLogTrace(ReadSample& sample, InputStream& stream);

} // namespace vexo2
} // namespace vexo_file

#endif // VEXO_FILE_VEXO2_SUPPORT_H
