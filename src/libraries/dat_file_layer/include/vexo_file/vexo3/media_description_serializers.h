// Samples of streams whose type carries a media description ("md_struct",
// the DDL structure of one sample, and "md_definitions", the DDL text that
// defines it). In memory a sample has the host's layout of the structure;
// the payload holds it in the serialized representation the description
// defines: time stamp, flags, the 64-bit size and the converted bytes, then
// the sample information block when flag bit 8 is set. No substream id is
// stored. The plain forms store microseconds, the Ns forms nanoseconds.
//
// setStreamType fails with std::runtime_error "error parsing ddl: " and the
// codec's message for a description that does not define the structure;
// the serializers refuse a type with "md_data_serialized" = "true" ("data
// is already serialized, use sample copy serialization instead").
// Deserializers check the stored size against the bytes left before they
// allocate: std::runtime_error "not enough data", the stream not advanced
// when it can look ahead.
#ifndef VEXO_FILE_VEXO3_MEDIA_DESCRIPTION_SERIALIZERS_H
#define VEXO_FILE_VEXO3_MEDIA_DESCRIPTION_SERIALIZERS_H

#include <vexo_file/serializers.h>

#include <memory>
#include <string>

namespace vexo_file
{
namespace vexo3
{

class MediaDescriptionSerializerImplementation;
class MediaDescriptionDeserializerImplementation;

class MediaDescriptionSerializer : public SampleSerializer
{
public:
    static constexpr const char* class_id =
        "media_description_sample_serialization.serialization.vexo.cid";

    MediaDescriptionSerializer();
    ~MediaDescriptionSerializer() override;

    std::string getId() const override;
    void setStreamType(const StreamType& type) override;
    void serialize(const WriteSample& sample, OutputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

class MediaDescriptionSerializerNs : public SampleSerializer
{
public:
    static constexpr const char* class_id =
        "media_description_sample_serialization_ns.serialization.vexo.cid";

    MediaDescriptionSerializerNs();
    ~MediaDescriptionSerializerNs() override;

    std::string getId() const override;
    void setStreamType(const StreamType& type) override;
    void serialize(const WriteSample& sample, OutputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

class MediaDescriptionDeserializer : public SampleDeserializer
{
public:
    static constexpr const char* class_id = MediaDescriptionSerializer::class_id;

    MediaDescriptionDeserializer();
    ~MediaDescriptionDeserializer() override;

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

class MediaDescriptionDeserializerNs : public SampleDeserializer
{
public:
    static constexpr const char* class_id = MediaDescriptionSerializerNs::class_id;

    MediaDescriptionDeserializerNs();
    ~MediaDescriptionDeserializerNs() override;

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

} // namespace vexo3
} // namespace vexo_file

#endif // VEXO_FILE_VEXO3_MEDIA_DESCRIPTION_SERIALIZERS_H
