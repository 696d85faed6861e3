// The standard objects: kinds and keys in their order.
#include <vexo_file/standard_objects.h>

#include <vexo_file/object.h>
#include <vexo_file/serializers.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_file;

// Pins down which objects add_standard_objects supplies, in which order and under which keys. Each
// object is reduced by describe to an Entry of kind, key and type id, and the resulting list is
// compared with a fixed table. A second test calls the function twice and pairs the two halves of
// the result, which must be equal in description but distinct as instances. Adding, removing or
// moving a standard object therefore means changing the table as well.
enum class Kind
{
    sample_deserializer_factory,
    sample_serializer_factory,
    stream_type_deserializer,
    stream_type_serializer,
    vexo2_stream_type_serializer,
    other
};

// For serializers of stream types the key is the meta type, for the other known kinds the id. The
// type id is filled only for the vexo2 stream type serializers.
struct Entry
{
    Kind kind;
    std::string key;
    std::string type_id;

    bool operator==(const Entry& other) const
    {
        return kind == other.kind && key == other.key && type_id == other.type_id;
    }
};

// Lets the test framework print entries readably when the lists differ. The kind appears as its
// number, counted from 0 in the order of the enumeration, so a vexo2 stream type serializer starts
// with 4.
std::ostream& operator<<(std::ostream& stream, const Entry& entry)
{
    return stream << static_cast<int>(entry.kind) << " '" << entry.key << "' '" << entry.type_id << "'";
}

// Tries the interfaces one after the other, and the first cast that succeeds decides the kind. An
// object that fits none becomes other with empty strings, which matches no row of the table.
Entry describe(const std::shared_ptr<Object>& object)
{
    if (auto factory = std::dynamic_pointer_cast<SampleDeserializerFactory>(object))
    {
        return {Kind::sample_deserializer_factory, factory->getId(), ""};
    }
    if (auto factory = std::dynamic_pointer_cast<SampleSerializerFactory>(object))
    {
        return {Kind::sample_serializer_factory, factory->getId(), ""};
    }
    if (auto deserializer = std::dynamic_pointer_cast<StreamTypeDeserializer>(object))
    {
        return {Kind::stream_type_deserializer, deserializer->getId(), ""};
    }
    // Has to come before the StreamTypeSerializer check: an object offering both interfaces would
    // otherwise be reported as the general kind, and its type id would be lost.
    if (auto serializer = std::dynamic_pointer_cast<VEXO2StreamTypeSerializer>(object))
    {
        return {Kind::vexo2_stream_type_serializer, serializer->getMetaType(), serializer->getTypeId()};
    }
    if (auto serializer = std::dynamic_pointer_cast<StreamTypeSerializer>(object))
    {
        return {Kind::stream_type_serializer, serializer->getMetaType(), ""};
    }
    return {Kind::other, "", ""};
}

// The table of all twenty, in order.
struct Row
{
    Entry entry;
};

// The order of rows is part of the expectation. An id can occur under two kinds, as the sample
// copy id does for its deserializer and its serializer, so the kind is needed to tell such rows
// apart.
const Row standard_objects[] = {
    // vexo3::SampleCopyDeserializer
    {{Kind::sample_deserializer_factory, "sample_copy_serialization.serialization.vexo.cid", ""}},
    // vexo3::SampleCopyDeserializerNs
    {{Kind::sample_deserializer_factory, "sample_copy_serialization_ns.serialization.vexo.cid", ""}},
    // vexo3::MediaDescriptionDeserializer
    {{Kind::sample_deserializer_factory, "media_description_sample_serialization.serialization.vexo.cid", ""}},
    // vexo3::MediaDescriptionDeserializerNs
    {{Kind::sample_deserializer_factory, "media_description_sample_serialization_ns.serialization.vexo.cid", ""}},
    // vexo2::VexoCoreMediaSampleDeserializer
    {{Kind::sample_deserializer_factory, "vexo.core.media_sample.vexo2_support.serialization.vexo.cid", ""}},
    // vexo2::IndexedDataMediaSampleDeserializer
    {{Kind::sample_deserializer_factory, "indexed_data_toolbox.indexed_data_media_sample.vexo2_support.serialization.vexo.cid", ""}},
    // vexo3::SampleCopySerializer
    {{Kind::sample_serializer_factory, "sample_copy_serialization.serialization.vexo.cid", ""}},
    // vexo3::SampleCopySerializerNs
    {{Kind::sample_serializer_factory, "sample_copy_serialization_ns.serialization.vexo.cid", ""}},
    // vexo3::MediaDescriptionSerializer
    {{Kind::sample_serializer_factory, "media_description_sample_serialization.serialization.vexo.cid", ""}},
    // vexo3::MediaDescriptionSerializerNs
    {{Kind::sample_serializer_factory, "media_description_sample_serialization_ns.serialization.vexo.cid", ""}},
    // vexo2::VexoCoreMediaSampleSerializer
    {{Kind::sample_serializer_factory, "vexo.core.media_sample.vexo2_support.serialization.vexo.cid", ""}},
    // vexo3::StreamTypeDeserializer
    {{Kind::stream_type_deserializer, "", ""}},
    // vexo2::VexoCoreMediaTypeDeserializer
    {{Kind::stream_type_deserializer, "vexo.core.media_type.vexo2_support.serialization.vexo.cid", ""}},
    // vexo2::VexoCoreMediaTypeVideoDeserializer
    {{Kind::stream_type_deserializer, "vexo.type.video.vexo2_support.serialization.vexo.cid", ""}},
    // vexo2::VexoCoreMediaTypeAudioDeserializer
    {{Kind::stream_type_deserializer, "vexo.type.audio.vexo2_support.serialization.vexo.cid", ""}},
    // vexo2::IndexedDataDescriptionMediaTypeDeserializer
    {{Kind::stream_type_deserializer, "indexed_data_toolbox.indexed_data_description_media_type.vexo2_support.serialization.vexo.cid", ""}},
    // vexo3::StreamTypeSerializer
    {{Kind::stream_type_serializer, "", ""}},
    // vexo2::VexoCoreMediaTypeSerializer
    {{Kind::vexo2_stream_type_serializer, "vexo2/legacy", "vexo.core.media_type.vexo2_support.serialization.vexo.cid"}},
    // vexo2::VexoCoreMediaTypeVideoSerializer
    {{Kind::vexo2_stream_type_serializer, "vexo/image", "vexo.type.video.vexo2_support.serialization.vexo.cid"}},
    // vexo2::VexoCoreMediaTypeAudioSerializer
    {{Kind::vexo2_stream_type_serializer, "vexo/audio", "vexo.type.audio.vexo2_support.serialization.vexo.cid"}},
};

TEST(StandardObjectsTest, KindsAndKeysInOrder)
{
    Objects other;
    Objects objects;
    add_standard_objects();
    // The additions are expected in the container declared last; the one declared before it has to
    // stay empty.
    EXPECT_TRUE(other.empty());

    std::vector<Entry> expected;
    for (const Row& row : standard_objects)
    {
        expected.push_back(row.entry);
    }
    std::vector<Entry> added;
    for (const auto& object : objects)
    {
        added.push_back(describe(object));
    }
    // Compares length, order and content at once, so a missing, extra or misplaced object fails
    // here.
    EXPECT_EQ(added, expected);
}

TEST(StandardObjectsTest, EachCallAddsNewInstances)
{
    Objects objects;
    add_standard_objects();
    const size_t once = objects.size();
    add_standard_objects();
    // Stops the test on a mismatch, because the loop below indexes up to 2 * once - 1.
    ASSERT_EQ(objects.size(), 2 * once);
    for (size_t index = 0; index < once; ++index)
    {
        SCOPED_TRACE(index);
        // Compares the pointers, not the content. With twenty objects per call, entry 0 is paired
        // with entry 20 and entry 19 with entry 39.
        EXPECT_NE(objects[index], objects[once + index]);
        EXPECT_EQ(describe(objects[index]), describe(objects[once + index]));
    }
}

} // namespace
