/*
 * Translates stream types between property sets and the binary VEXO2 media type records for
 * legacy, image, audio and substream descriptions. The records start with a common part of major,
 * sub and flags, followed by fields whose order must be the same in serializer and deserializer.
 * Properties are text, so writing parses numbers and reading formats them. The meta type set by a
 * deserializer is the one that the matching serializer reports, which lets a type that was read be
 * written again; substream descriptions are only read here.
 */
#include <vexo_file/vexo2/media_type_serializers.h>

#include "payload_checks.h"
#include "vexo2_support.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace vexo_file
{
namespace vexo2
{

namespace
{

// Links the stored code of a pixel format with the name used in the format_name property.
struct PixelFormat
{
    int16_t code;
    const char* name;
    /// Negative: the code is only read, never written.
    int16_t bits_per_pixel;
};

// Searched by code when reading and by name when writing. Codes and names must stay unique,
// because the first match wins.
constexpr PixelFormat pixel_formats[] = {
    {0, "unknown", 0},
    {10, "8_bit", -1},
    {11, "GREY(8)", 8},
    {12, "R(3)G(3)B(2)", 8},
    {20, "16_bit", -1},
    {21, "GREY(10)", 10},
    {22, "GREY(12)", 12},
    {23, "GREY(14)", 14},
    {24, "GREY(16)", 16},
    {25, "R(4)G(4)B(4)", 12},
    {26, "R(5)G(5)B(5)(1)", 15},
    {27, "R(5)G(6)B(5)", 16},
    {28, "R(4)G(4)B(4)A(4)", 16},
    {29, "A(4)B(4)G(4)R(4)", 16},
    {30, "riii_10", -1},
    {31, "riii_12", -1},
    {32, "riii_14", -1},
    {33, "riii_16", -1},
    {34, "(1)B(5)G(5)R(5)", 16},
    {35, "B(5)G(6)R(5)", 16},
    {40, "24_bit", -1},
    {41, "GREY(18)", 18},
    {42, "GREY(20)", 20},
    {43, "GREY(22)", 22},
    {44, "GREY(24)", 24},
    {45, "R(8)G(8)B(8)", 24},
    {46, "B(8)G(8)R(8)", 24},
    {50, "32_bit", -1},
    {51, "A(8)R(8)G(8)B(8)", 32},
    {52, "A(8)B(8)G(8)R(8)", 32},
    {53, "R(8)G(8)B(8)A(8)", 32},
    {54, "B(8)G(8)R(8)A(8)", 32},
    {55, "GREY(32)", 32},
    {56, "greyscale_float_32", -1},
    {60, "yuv420p_888", -1},
};

// Indexed by the sub value of a plain type: 1 is FLOAT64 and 7 is UINT64. The null entries 0 and 6
// have no plain type.
const char* const plain_type_names[] = {nullptr,  "FLOAT64", "FLOAT32", "UINT32",
                                        "UINT16", "UINT8",   nullptr,   "UINT64"};

constexpr uint32_t plain_major_type = 0x0300;

struct CommonPart
{
    uint32_t major = 0;
    uint32_t sub = 0;
    uint32_t flags = 0;
};

// Throws std::bad_cast for a type without properties.
const PropertyStreamType& propertyView(const StreamType& type)
{
    return dynamic_cast<const PropertyStreamType&>(type);
}

// Automatic base: decimal, "0x" hexadecimal, leading "0" octal.
unsigned long number(const PropertyStreamType& type, const std::string& name,
                     const std::string& default_value)
{
    // Text that is not a number throws std::invalid_argument. A minus sign is accepted and wraps,
    // so "-480" becomes -480 again once the caller casts to int32_t; negative values that were
    // read can be written back.
    return std::stoul(get_property_with_default(type, name, default_value), nullptr, 0);
}

void writeCommonPart(const PropertyStreamType& type, OutputStream& stream,
                     const char* default_major)
{
    // The three values are converted before the first one is written, so a bad property leaves no
    // partial common part.
    const auto major = static_cast<uint32_t>(number(type, "major", default_major));
    const auto sub = static_cast<uint32_t>(number(type, "sub", "0"));
    const auto flags = static_cast<uint32_t>(number(type, "flags", "0"));
    stream << major << sub << flags;
}

CommonPart readCommonPart(InputStream& stream)
{
    CommonPart common;
    // The order is fixed by the format and matches writeCommonPart.
    stream >> common.major >> common.sub >> common.flags;
    return common;
}

void setCommonProperties(PropertyStreamType& type, const CommonPart& common)
{
    // Written as decimal text, which number() parses back to the same value: 0x0100 becomes "256".
    type.setProperty("major", "tUInt32", std::to_string(common.major));
    type.setProperty("sub", "tUInt32", std::to_string(common.sub));
    type.setProperty("flags", "tUInt32", std::to_string(common.flags));
}

std::string pixelFormatName(int16_t code)
{
    for (const PixelFormat& format : pixel_formats)
    {
        if (format.code == code)
        {
            return format.name;
        }
    }
    // An unlisted code is kept as its decimal text, for example "99", which the video serializer
    // turns back into the code.
    return std::to_string(code);
}

} // namespace

std::string VexoCoreMediaTypeSerializer::getMetaType() const
{
    // The same meta type that the legacy deserializer sets; StreamTypeSerializers files this
    // object under it.
    return "vexo2/legacy";
}

std::string VexoCoreMediaTypeSerializer::getTypeId() const
{
    return class_id;
}

void VexoCoreMediaTypeSerializer::serialize(const StreamType& type, OutputStream& stream) const
{
    // A legacy type consists of the common part alone. Its major defaults to 0, while image and
    // audio types use 0x0100.
    writeCommonPart(propertyView(type), stream, "0");
}

std::string VexoCoreMediaTypeVideoSerializer::getMetaType() const
{
    return "vexo/image";
}

std::string VexoCoreMediaTypeVideoSerializer::getTypeId() const
{
    return class_id;
}

void VexoCoreMediaTypeVideoSerializer::serialize(const StreamType& type, OutputStream& stream) const
{
    const PropertyStreamType& properties = propertyView(type);
    // Everything is converted before the first byte is written.
    const auto max_byte_size = static_cast<int32_t>(number(properties, "max_byte_size", "0"));
    const auto width = static_cast<int32_t>(number(properties, "pixel_width", "0"));
    const auto height = static_cast<int32_t>(number(properties, "pixel_height", "0"));
    const auto bytes_per_line = static_cast<int32_t>(number(properties, "bytes_per_line", "0"));
    const std::string format_name = get_property_with_default(properties, "format_name", "");

    const PixelFormat* known = nullptr;
    for (const PixelFormat& format : pixel_formats)
    {
        // Entries with negative bits are passed over, so a generic name is not matched here.
        if (format.bits_per_pixel >= 0 && format_name == format.name)
        {
            known = &format;
            break;
        }
    }
    int16_t pixel_format = 0;
    int16_t bits_per_pixel = 0;
    if (known)
    {
        pixel_format = known->code;
        // For a listed format the table decides and the bits_per_pixel property is ignored:
        // "GREY(10)" is written as code 21 with 10 bits.
        bits_per_pixel = known->bits_per_pixel;
    }
    else
    {
        // Takes a code that was read without a table entry: "99" with a bits_per_pixel of 12 is
        // stored as code 99 and 12 bits. A name that does not begin with a number makes std::stoul
        // throw, still before any output.
        pixel_format = static_cast<int16_t>(std::stoul(format_name, nullptr, 10));
        bits_per_pixel = static_cast<int16_t>(number(properties, "bits_per_pixel", "0"));
    }

    writeCommonPart(properties, stream, "0x0100");
    // A palette is not written; the zero tells the reader that no entries follow the fixed fields.
    const int32_t palette_size = 0;
    // The field order is the format's and has to match the reads in the video deserializer.
    stream << bits_per_pixel << bytes_per_line << height << palette_size << pixel_format
           << max_byte_size << width;
}

std::string VexoCoreMediaTypeAudioSerializer::getMetaType() const
{
    return "vexo/audio";
}

std::string VexoCoreMediaTypeAudioSerializer::getTypeId() const
{
    return class_id;
}

void VexoCoreMediaTypeAudioSerializer::serialize(const StreamType& type, OutputStream& stream) const
{
    const PropertyStreamType& properties = propertyView(type);
    const auto channel_count = static_cast<int32_t>(number(properties, "channel_count", "0"));
    const auto sample_rate = static_cast<int32_t>(number(properties, "sample_rate_hz", "0"));
    const auto bits_per_sample = static_cast<int32_t>(number(properties, "bits_per_sample", "0"));
    const auto sample_count = static_cast<int32_t>(number(properties, "sample_count", "0"));
    // Derived from the channel count and not taken from a property: 1 for a single channel,
    // otherwise 2.
    const int32_t channel_mode = channel_count == 1 ? 1 : 2;
    // Multiplied in 64 bits so that large counts do not overflow before the division. 1024 samples
    // of 16 bits give 2048 bytes.
    const auto buffer_size = static_cast<int32_t>(int64_t{sample_count} * bits_per_sample / 8);

    writeCommonPart(properties, stream, "0x0100");
    stream << channel_mode << channel_count << sample_rate << bits_per_sample << sample_count
           << buffer_size;
}

std::string VexoCoreMediaTypeDeserializer::getId() const
{
    return class_id;
}

void VexoCoreMediaTypeDeserializer::deserialize(InputStream& stream, PropertyStreamType& type) const
{
    const CommonPart common = readCommonPart(stream);
    // The range test must precede the table access, as sub comes from the file. Other majors, a
    // sub of 8 or more and the null entries end up as a legacy type.
    if (common.major == plain_major_type && common.sub < std::size(plain_type_names) &&
        plain_type_names[common.sub])
    {
        // The result carries the plain type alone; major, sub and flags are not stored as
        // properties on this path.
        create_plain_stream_type(type, plain_type_names[common.sub]);
        return;
    }
    type.setMetaType("vexo2/legacy");
    setCommonProperties(type, common);
}

std::string VexoCoreMediaTypeVideoDeserializer::getId() const
{
    return class_id;
}

void VexoCoreMediaTypeVideoDeserializer::deserialize(InputStream& stream,
                                                     PropertyStreamType& type) const
{
    const CommonPart common = readCommonPart(stream);
    int16_t bits_per_pixel = 0;
    int32_t bytes_per_line = 0;
    int32_t height = 0;
    int32_t palette_size = 0;
    int16_t pixel_format = 0;
    int32_t max_byte_size = 0;
    int32_t width = 0;
    // The fields have to be read in stored order even though the properties are set in another.
    stream >> bits_per_pixel >> bytes_per_line >> height >> palette_size >> pixel_format >>
        max_byte_size >> width;
    // A palette size of zero or below means that no entries are read.
    if (palette_size > 0)
    {
        // Checked before the loop, so a false count fails at once. The 64-bit product keeps a
        // large count from wrapping to a small one.
        detail::requireBytes(stream,
                             uint64_t{static_cast<uint32_t>(palette_size)} * sizeof(PaletteEntry));
        for (int32_t entry = 0; entry < palette_size; ++entry)
        {
            PaletteEntry palette_entry;
            // Entries are read only to move past them; the palette does not become a property.
            stream.read(&palette_entry, sizeof(palette_entry));
        }
    }

    type.setMetaType("vexo/image");
    type.setProperty("max_byte_size", "tUInt32", std::to_string(max_byte_size));
    type.setProperty("pixel_width", "tUInt", std::to_string(width));
    type.setProperty("pixel_height", "tUInt", std::to_string(height));
    // A constant, as the record has no field for it.
    type.setProperty("data_endianess", "tUInt", "1");
    type.setProperty("bits_per_pixel", "tUInt", std::to_string(bits_per_pixel));
    type.setProperty("bytes_per_line", "tUInt", std::to_string(bytes_per_line));
    // Either a name from the table or the code as decimal text.
    type.setProperty("format_name", "cString", pixelFormatName(pixel_format));
    setCommonProperties(type, common);
}

std::string VexoCoreMediaTypeAudioDeserializer::getId() const
{
    return class_id;
}

void VexoCoreMediaTypeAudioDeserializer::deserialize(InputStream& stream,
                                                     PropertyStreamType& type) const
{
    // Read to reach the audio fields and then dropped, so the result has no major, sub or flags
    // and the serializer uses its defaults unless they are set elsewhere.
    readCommonPart(stream);
    int32_t channel_mode = 0;
    int32_t channel_count = 0;
    int32_t sample_rate = 0;
    int32_t bits_per_sample = 0;
    int32_t sample_count = 0;
    int32_t buffer_size = 0;
    // The channel mode and the buffer size are read but not kept, because the serializer derives
    // both from the other fields.
    stream >> channel_mode >> channel_count >> sample_rate >> bits_per_sample >> sample_count >>
        buffer_size;

    type.setMetaType("vexo/audio");
    type.setProperty("format_name", "cString", "PCM");
    type.setProperty("channel_count", "tUInt", std::to_string(channel_count));
    type.setProperty("sample_rate_hz", "tUInt", std::to_string(sample_rate));
    type.setProperty("bits_per_sample", "tUInt", std::to_string(bits_per_sample));
    type.setProperty("sample_count", "tUInt", std::to_string(sample_count));
}

std::string IndexedDataDescriptionMediaTypeDeserializer::getId() const
{
    return class_id;
}

void IndexedDataDescriptionMediaTypeDeserializer::deserialize(InputStream& stream,
                                                              PropertyStreamType& type) const
{
    readCommonPart(stream);
    uint32_t count = 0;
    stream >> count;
    type.setMetaType("vexo/substreams");
    // Marks the type as having substreams, even if the count is zero and no entries follow.
    type.setProperty("substreams", "tBool", "true");
    // Nothing is reserved for the count; entries are taken one at a time, so a count beyond the
    // data runs into the end of the stream.
    for (uint32_t entry = 0; entry < count; ++entry)
    {
        uint32_t sub_stream_id = 0;
        std::string struct_name;
        std::string definitions;
        stream >> sub_stream_id >> struct_name >> definitions;
        // An entry with id 3 and name "Foo" gives "substreams/Foo" the value "3"; its type
        // description goes below "substreams/Foo/type".
        const std::string path = "substreams/" + struct_name;
        type.setProperty(path, "tUInt32", std::to_string(sub_stream_id));
        type.setProperty(path + "/type", "cString", "vexo/default");
        type.setProperty(path + "/type/md_struct", "cString", struct_name);
        type.setProperty(path + "/type/md_definitions", "cString", definitions);
    }
}

} // namespace vexo2
} // namespace vexo_file
