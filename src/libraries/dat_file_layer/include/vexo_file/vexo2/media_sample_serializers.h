// Samples in the older file format: binary media samples (read and
// written) and indexed-data media samples (read only). A stream typed
// "vexo2/legacy" with major and sub "0" and a media description ("md_struct",
// "md_definitions") has its samples converted between the host's memory
// layout and the description's serialized one; every other stream's samples
// are copied unchanged.
//
// Sizes read from a payload are checked against the bytes the stream holds
// before anything is allocated: std::runtime_error "not enough data", the
// stream not advanced when it can look ahead.
#ifndef VEXO_FILE_VEXO2_MEDIA_SAMPLE_SERIALIZERS_H
#define VEXO_FILE_VEXO2_MEDIA_SAMPLE_SERIALIZERS_H

#include <vexo_file/serializers.h>

#include <memory>
#include <string>

namespace vexo_file
{
namespace vexo2
{

/// Writes version 4 without sample information. Codec failures are
/// std::runtime_error with the codec's text; a buffer of 4 GiB or more,
/// which the 32-bit size cannot hold, std::length_error "sample too large".
class VexoCoreMediaSampleSerializer : public SampleSerializer
{
public:
    static constexpr const char* class_id =
        "vexo.core.media_sample.vexo2_support.serialization.vexo.cid";

    VexoCoreMediaSampleSerializer();
    ~VexoCoreMediaSampleSerializer() override;

    std::string getId() const override;
    void setStreamType(const StreamType& type) override;
    void serialize(const WriteSample& sample, OutputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

/// Reads versions 0 to 4: the information list from version 3, the
/// log-trace marker from version 4 (std::runtime_error "Sample Log Traces
/// from VEXO 2 are not supported" when it is set).
class VexoCoreMediaSampleDeserializer : public SampleDeserializer
{
public:
    static constexpr const char* class_id = VexoCoreMediaSampleSerializer::class_id;

    VexoCoreMediaSampleDeserializer();
    ~VexoCoreMediaSampleDeserializer() override;

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

/// Hands the substream id stored before the data to setSubStreamId.
class IndexedDataMediaSampleDeserializer : public SampleDeserializer
{
public:
    static constexpr const char* class_id =
        "indexed_data_toolbox.indexed_data_media_sample.vexo2_support.serialization.vexo.cid";

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;
};

} // namespace vexo2
} // namespace vexo_file

#endif // VEXO_FILE_VEXO2_MEDIA_SAMPLE_SERIALIZERS_H
