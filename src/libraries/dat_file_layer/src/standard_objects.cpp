/*
 * Puts the stock VEXO2 and VEXO3 serializers and deserializers into the list that getObjects()
 * returns. Sample handlers are wrapped in a factory template, while stream type handlers are
 * appended as plain shared objects. Nothing checks for entries already present, so each call
 * appends a full set again.
 */
#include <vexo_file/standard_objects.h>

#include <vexo_file/object.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/vexo2/media_sample_serializers.h>
#include <vexo_file/vexo2/media_type_serializers.h>
#include <vexo_file/vexo3/media_description_serializers.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/vexo3/stream_type_serializer.h>

#include <memory>

namespace vexo_file
{

namespace
{

// T needs a default constructor, and its shared pointer must convert to the element type of
// Objects.
template <typename T>
void append(Objects& objects)
{
    objects.push_back(std::make_shared<T>());
}

} // namespace

void add_standard_objects()
{
    Objects& objects = getObjects();
    append<sample_deserializer_factory<vexo3::SampleCopyDeserializer>>(objects);
    append<sample_deserializer_factory<vexo3::SampleCopyDeserializerNs>>(objects);
    append<sample_deserializer_factory<vexo3::MediaDescriptionDeserializer>>(objects);
    append<sample_deserializer_factory<vexo3::MediaDescriptionDeserializerNs>>(objects);
    append<sample_deserializer_factory<vexo2::VexoCoreMediaSampleDeserializer>>(objects);
    // The indexed data format has deserializers here, for samples and for types, but no
    // serializer: it can be read with these objects, not written.
    append<sample_deserializer_factory<vexo2::IndexedDataMediaSampleDeserializer>>(objects);
    append<sample_serializer_factory<vexo3::SampleCopySerializer>>(objects);
    append<sample_serializer_factory<vexo3::SampleCopySerializerNs>>(objects);
    append<sample_serializer_factory<vexo3::MediaDescriptionSerializer>>(objects);
    append<sample_serializer_factory<vexo3::MediaDescriptionSerializerNs>>(objects);
    append<sample_serializer_factory<vexo2::VexoCoreMediaSampleSerializer>>(objects);
    // From here on the objects are stream type handlers, which are shared and not built anew per
    // stream through a factory.
    append<vexo3::StreamTypeDeserializer>(objects);
    append<vexo2::VexoCoreMediaTypeDeserializer>(objects);
    append<vexo2::VexoCoreMediaTypeVideoDeserializer>(objects);
    append<vexo2::VexoCoreMediaTypeAudioDeserializer>(objects);
    append<vexo2::IndexedDataDescriptionMediaTypeDeserializer>(objects);
    append<vexo3::StreamTypeSerializer>(objects);
    append<vexo2::VexoCoreMediaTypeSerializer>(objects);
    append<vexo2::VexoCoreMediaTypeVideoSerializer>(objects);
    append<vexo2::VexoCoreMediaTypeAudioSerializer>(objects);
}

} // namespace vexo_file
