/*
 * Turns data of the older format into what the rest of the library works with: typed sample
 * information, a plain stream type and a codec factory. deserializeMediaSampleInfo walks a counted
 * list, hands the bytes of an item to deserialize_vexo2_variant and adds the result to the sample
 * under a converted key. The variant decoder looks its type flags up in a fixed table, and
 * readValue then widens the value to 64 bits. Failures are treated in two ways: the property and
 * codec helpers fall back to a default, while the variant decoder and the log trace check throw.
 */
#include "vexo2_support.h"

#include "payload_checks.h"

#include <vexo_file/sample_info_keys.h>

#include <stdexcept>
#include <vector>

namespace vexo_file
{
namespace vexo2
{

namespace
{

constexpr uint8_t variant_format_version = 1;
constexpr size_t variant_value_offset = 10;
// This flag and the next are tested as bits before the table lookup, so strings and arrays get
// their own message whatever other bits are set.
constexpr uint64_t variant_string_flag = 0x400;
constexpr uint64_t variant_array_flag = 0x10000000;

struct VariantType
{
    // Compared for equality with the whole flag word, not used as a mask: flags 16 select int16,
    // while 16 combined with another bit match no row.
    uint64_t flags;
    DataType type;
    size_t size;
    // Set for signed integers narrower than 64 bits, which need sign extension, and for int64,
    // where it has no effect; the float rows leave it false.
    bool is_signed;
};

constexpr VariantType variant_types[] = {
    {2, DataType::uint8, 1, false},     {4, DataType::int8, 1, true},
    {8, DataType::uint8, 1, false},     {16, DataType::int16, 2, true},
    {32, DataType::uint16, 2, false},   {64, DataType::int32, 4, true},
    {128, DataType::uint32, 4, false},  {256, DataType::float32, 4, false},
    {512, DataType::float64, 8, false}, {2048, DataType::int64, 8, true},
    {4096, DataType::uint64, 8, false},
};

[[noreturn]] void throwInvalidData()
{
    throw std::runtime_error("invalid sample info data");
}

// Needs type.size readable bytes at data; the caller checks this. The value is read unsigned, so
// that its bytes can be swapped, and is then cast to the signed type of the same width before
// widening. The int16 bytes FE FF in little-endian order give 0xFFFE, which is -2 and becomes
// 0xFFFFFFFFFFFFFFFE. A float32 keeps its bit pattern in the low 32 bits.
uint64_t readValue(const uint8_t* data, const VariantType& type, uint8_t byte_order)
{
    switch (type.size)
    {
    case 1:
    {
        const uint8_t value = get_value<uint8_t>(data, byte_order);
        return type.is_signed
                   ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(value)))
                   : value;
    }
    case 2:
    {
        const uint16_t value = get_value<uint16_t>(data, byte_order);
        return type.is_signed
                   ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(value)))
                   : value;
    }
    case 4:
    {
        const uint32_t value = get_value<uint32_t>(data, byte_order);
        return type.is_signed
                   ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)))
                   : value;
    }
    // The 8-byte rows (int64, uint64, float64) fill the result completely, so no extension is
    // needed.
    default:
        return get_value<uint64_t>(data, byte_order);
    }
}

} // namespace

std::string get_property_with_default(const PropertyStreamType& type, const std::string& name,
                                      const std::string& default_value)
{
    try
    {
        return type.getProperty(name).second;
    }
    catch (...)
    {
        return default_value;
    }
}

void create_plain_stream_type(PropertyStreamType& type, const std::string& type_name)
{
    type.setMetaType("vexo/plaintype");
    type.setProperty("c-type", "cString", type_name);
}

ddl::CodecFactory create_codec_factory_from_stream_type(const StreamType& type)
{
    try
    {
        const auto* property_type = dynamic_cast<const PropertyStreamType*>(&type);
        // The null test has to come first, as the type may not be a PropertyStreamType. A property
        // lookup that throws ends in the catch block below and so also yields the empty factory.
        if (property_type && property_type->getMetaType() == "vexo2/legacy" &&
            property_type->getProperty("major").second == "0" &&
            property_type->getProperty("sub").second == "0")
        {
            const std::string struct_name = property_type->getProperty("md_struct").second;
            const std::string definitions = property_type->getProperty("md_definitions").second;
            ddl::CodecFactory factory(struct_name.c_str(), definitions.c_str());
            // A factory that was built but reports itself invalid is dropped, and control falls
            // through to the empty one.
            if (ku_util::result::isOk(factory.isValid()))
            {
                return factory;
            }
        }
    }
    catch (...)
    {
    }
    return ddl::CodecFactory();
}

// Layout: version in byte 0, byte order in byte 1, flags in bytes 2 to 9, value from byte 10. An
// int16 item therefore needs 12 bytes; with 11 it is rejected, and bytes after the value are
// ignored.
std::pair<uint64_t, DataType> deserialize_vexo2_variant(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size == 0)
    {
        throwInvalidData();
    }
    // Tested before the full length, so that a short item of another version is reported as an
    // unsupported format and not as invalid data.
    if (bytes[0] != variant_format_version)
    {
        throw std::runtime_error("unsupported sample info data format");
    }
    if (size < variant_value_offset)
    {
        throwInvalidData();
    }
    const uint8_t byte_order = bytes[1];
    const uint64_t flags = get_value<uint64_t>(bytes + 2, byte_order);
    if (flags & variant_string_flag)
    {
        throw std::runtime_error("variant strings are not supported");
    }
    if (flags & variant_array_flag)
    {
        throw std::runtime_error("variant arrays are not supported");
    }
    for (const VariantType& type : variant_types)
    {
        if (type.flags == flags)
        {
            // The value must lie inside the item.
            if (size - variant_value_offset < type.size)
            {
                throwInvalidData();
            }
            return {readValue(bytes + variant_value_offset, type, byte_order), type.type};
        }
    }
    throw std::runtime_error("unsupported variant type");
}

void deserializeMediaSampleInfo(ReadSample& sample, InputStream& stream)
{
    uint32_t count = 0;
    stream >> count;
    for (uint32_t item = 0; item < count; ++item)
    {
        uint32_t key = 0;
        uint32_t size = 0;
        stream >> key >> size;
        // The item is taken off the stream before it is converted, so skipping a bad one leaves
        // the stream at the next key. The read is outside the try block: a stream that fails ends
        // the whole list.
        const std::vector<uint8_t> bytes = detail::readBytes(stream, size);
        std::pair<uint64_t, DataType> value;
        try
        {
            value = deserialize_vexo2_variant(bytes.data(), bytes.size());
        }
        catch (const std::runtime_error&)
        {
            continue;
        }
        sample.addInfo(createVexo2SampleInfoHashKey(key), value.second, value.first);
    }
}

void deserializeMediaSampleLogTrace(ReadSample&, InputStream& stream)
{
    uint8_t marker = 0;
    stream >> marker;
    // Just the marker byte is consumed; with 0 there is nothing more to read for the trace.
    if (marker != 0)
    {
        throw std::runtime_error("Sample Log Traces from VEXO 2 are not supported");
    }
}

} // namespace vexo2
} // namespace vexo_file
