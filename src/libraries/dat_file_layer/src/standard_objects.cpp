#include <vexo_file/standard_objects.h>

#include <vexo_file/object.h>
#include <vexo_file/sample_serializer_factory.h>

#include <memory>

namespace vexo_file
{

namespace
{

template <typename T>
[[maybe_unused]] void append(Objects& objects)
{
    objects.push_back(std::make_shared<T>());
}

} // namespace

void add_standard_objects()
{
    [[maybe_unused]] Objects& objects = getObjects();
    // One line per object, in this order; the standard classes join as they
    // land, e.g. append<sample_deserializer_factory<vexo3::SampleCopyDeserializer>>(objects):
    //  1- 6 sample deserializer factories of vexo3::SampleCopyDeserializer,
    //       vexo3::SampleCopyDeserializerNs, vexo3::MediaDescriptionDeserializer,
    //       vexo3::MediaDescriptionDeserializerNs, vexo2::VexoCoreMediaSampleDeserializer,
    //       vexo2::IndexedDataMediaSampleDeserializer;
    //  7-11 sample serializer factories of vexo3::SampleCopySerializer,
    //       vexo3::SampleCopySerializerNs, vexo3::MediaDescriptionSerializer,
    //       vexo3::MediaDescriptionSerializerNs, vexo2::VexoCoreMediaSampleSerializer;
    // 12-16 stream-type deserializers vexo3::StreamTypeDeserializer,
    //       vexo2::VexoCoreMediaTypeDeserializer, vexo2::VexoCoreMediaTypeVideoDeserializer,
    //       vexo2::VexoCoreMediaTypeAudioDeserializer,
    //       vexo2::IndexedDataDescriptionMediaTypeDeserializer;
    // 17-20 stream-type serializers vexo3::StreamTypeSerializer,
    //       vexo2::VexoCoreMediaTypeSerializer, vexo2::VexoCoreMediaTypeVideoSerializer,
    //       vexo2::VexoCoreMediaTypeAudioSerializer.
}

} // namespace vexo_file
