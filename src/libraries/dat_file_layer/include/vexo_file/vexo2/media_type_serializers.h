// Stream types in the older file format: binary media types. The generic
// media type keeps meta type "vexo2/legacy" (the plain numeric types read as
// "vexo/plaintype"), the video type is "vexo/image", the audio type
// "vexo/audio"; the indexed-data description type ("vexo/substreams") is
// read only. The class id of a type's format is stored with its stream and
// picks the deserializer when the file is read. The objects are stateless.
#ifndef VEXO_FILE_VEXO2_MEDIA_TYPE_SERIALIZERS_H
#define VEXO_FILE_VEXO2_MEDIA_TYPE_SERIALIZERS_H

#include <vexo_file/serializers.h>

#include <cstdint>
#include <string>

namespace vexo_file
{
namespace vexo2
{

/// One palette entry of a video media type; read and discarded.
struct PaletteEntry
{
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved;
};

// Serializers: the stream type must be a PropertyStreamType (std::bad_cast
// otherwise). A property text that is not a number fails with
// std::invalid_argument, one beyond unsigned long with std::out_of_range.

/// Properties "major", "sub", "flags" (default "0" each).
class VexoCoreMediaTypeSerializer : public VEXO2StreamTypeSerializer
{
public:
    static constexpr const char* class_id =
        "vexo.core.media_type.vexo2_support.serialization.vexo.cid";

    std::string getMetaType() const override;
    void serialize(const StreamType& type, OutputStream& stream) const override;
    std::string getTypeId() const override;
};

/// "major" (default "0x0100"), "sub", "flags", "max_byte_size",
/// "pixel_width", "pixel_height", "bytes_per_line" and "format_name" (a
/// pixel format name, or a name starting with the format's decimal code,
/// then with "bits_per_pixel").
class VexoCoreMediaTypeVideoSerializer : public VEXO2StreamTypeSerializer
{
public:
    static constexpr const char* class_id = "vexo.type.video.vexo2_support.serialization.vexo.cid";

    std::string getMetaType() const override;
    void serialize(const StreamType& type, OutputStream& stream) const override;
    std::string getTypeId() const override;
};

/// "major" (default "0x0100"), "sub", "flags", "channel_count",
/// "sample_rate_hz", "bits_per_sample" and "sample_count".
class VexoCoreMediaTypeAudioSerializer : public VEXO2StreamTypeSerializer
{
public:
    static constexpr const char* class_id = "vexo.type.audio.vexo2_support.serialization.vexo.cid";

    std::string getMetaType() const override;
    void serialize(const StreamType& type, OutputStream& stream) const override;
    std::string getTypeId() const override;
};

class VexoCoreMediaTypeDeserializer : public StreamTypeDeserializer
{
public:
    static constexpr const char* class_id = VexoCoreMediaTypeSerializer::class_id;

    std::string getId() const override;
    void deserialize(InputStream& stream, PropertyStreamType& type) const override;
};

class VexoCoreMediaTypeVideoDeserializer : public StreamTypeDeserializer
{
public:
    static constexpr const char* class_id = VexoCoreMediaTypeVideoSerializer::class_id;

    std::string getId() const override;
    void deserialize(InputStream& stream, PropertyStreamType& type) const override;
};

/// Keeps channel count, sample rate, bits per sample and sample count;
/// the common part is not kept.
class VexoCoreMediaTypeAudioDeserializer : public StreamTypeDeserializer
{
public:
    static constexpr const char* class_id = VexoCoreMediaTypeAudioSerializer::class_id;

    std::string getId() const override;
    void deserialize(InputStream& stream, PropertyStreamType& type) const override;
};

class IndexedDataDescriptionMediaTypeDeserializer : public StreamTypeDeserializer
{
public:
    static constexpr const char* class_id = "indexed_data_toolbox.indexed_data_description_media_"
                                            "type.vexo2_support.serialization.vexo.cid";

    std::string getId() const override;
    void deserialize(InputStream& stream, PropertyStreamType& type) const override;
};

} // namespace vexo2
} // namespace vexo_file

#endif // VEXO_FILE_VEXO2_MEDIA_TYPE_SERIALIZERS_H
