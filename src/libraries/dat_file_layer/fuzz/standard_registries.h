// The registries of the standard objects, filled once per process, and the
// factories of the plain test samples and stream types that the fuzz
// targets read into.
#ifndef DAT_FILE_LAYER_FUZZ_STANDARD_REGISTRIES_H
#define DAT_FILE_LAYER_FUZZ_STANDARD_REGISTRIES_H

#include <dat_file_layer.h>

#include <vexo_file_test/test_samples.h>
#include <vexo_file_test/test_stream_type.h>

#include <memory>
#include <vector>

namespace dat_fuzz
{

// Builds one shared set of serializer and deserializer registries on the first call of
// standardRegistries() and hands out the same const object afterwards. Objects flow from the
// library's current Objects set, sorted by class, into the two lists and from there into the
// registries, which therefore hold the same shared instances. The two factories supply the empty
// items that a Reader has its deserializers fill.
struct StandardRegistries
{
    vexo_file::StreamTypeDeserializers type_deserializers;
    vexo_file::SampleDeserializerFactories sample_deserializer_factories;
    vexo_file::StreamTypeSerializers type_serializers;
    vexo_file::SampleSerializerFactories sample_serializer_factories;
    /// In the order add_standard_objects appends them.
    std::vector<std::shared_ptr<vexo_file::SampleDeserializerFactory>> sample_deserializer_list;
    std::vector<std::shared_ptr<vexo_file::StreamTypeDeserializer>> type_deserializer_list;
};

inline const StandardRegistries& standardRegistries()
{
    static const StandardRegistries registries = []
    {
        // Must be constructed before add_standard_objects(), which takes no set as argument: the
        // constructor makes this set the library's current one. Being static, it stays current
        // after the lambda returns; a local set would be destroyed and leave getObjects() with the
        // fallback.
        static vexo_file::Objects objects;
        vexo_file::add_standard_objects();
        StandardRegistries filled;
        filled.sample_deserializer_list =
            objects.getAllOfType<vexo_file::SampleDeserializerFactory>();
        filled.type_deserializer_list = objects.getAllOfType<vexo_file::StreamTypeDeserializer>();
        for (const auto& factory : filled.sample_deserializer_list)
        {
            filled.sample_deserializer_factories.add(factory);
        }
        for (const auto& deserializer : filled.type_deserializer_list)
        {
            filled.type_deserializers.add(deserializer);
        }
        // Serializers go straight into their registry, in set order; no list of them is kept.
        for (const auto& factory : objects.getAllOfType<vexo_file::SampleSerializerFactory>())
        {
            filled.sample_serializer_factories.add(factory);
        }
        for (const auto& serializer : objects.getAllOfType<vexo_file::StreamTypeSerializer>())
        {
            filled.type_serializers.add(serializer);
        }
        return filled;
    }();
    return registries;
}

// The built class must also implement ReadSample, the view through which deserializers fill it.
class RawReadSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<vexo_file_test::TestRawReadSample>();
    }
};

class TestStreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    // A new object per call, so stream types read earlier are not overwritten by later ones.
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<vexo_file_test::TestStreamType>();
    }
};

} // namespace dat_fuzz

#endif // DAT_FILE_LAYER_FUZZ_STANDARD_REGISTRIES_H
