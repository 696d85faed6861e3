// Fuzzes the deserializers of the standard objects with payload bytes. The
// first byte picks the deserializer: below the sample deserializers' count
// one of those, with the second byte picking the stream type it is given
// (see streamTypeFor); above, a stream-type deserializer. The rest is the
// payload, read from a sized buffer stream into a plain test sample or
// stream type; a sample deserializer reads the payload's remainder again
// after a first sample, like consecutive chunks.
// Every failure must be a std::exception; anything else ends the run.
#include "standard_registries.h"

#include "payload_stream_types.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace
{

void readSamples(vexo_file::SampleDeserializer& deserializer, const uint8_t* data, size_t size)
{
    vexo_file::BufferInputStream stream(data, size);
    for (int count = 0; count < 2; ++count)
    {
        vexo_file_test::TestRawReadSample sample;
        try
        {
            deserializer.deserialize(sample, stream);
        }
        catch (const std::exception&)
        {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const dat_fuzz::StandardRegistries& registries = dat_fuzz::standardRegistries();
    const size_t samples = registries.sample_deserializer_list.size();
    const size_t types = registries.type_deserializer_list.size();
    const size_t pick = data[0] % (samples + types);
    if (pick < samples)
    {
        try
        {
            std::shared_ptr<vexo_file::SampleDeserializer> deserializer =
                registries.sample_deserializer_list[pick]->build();
            deserializer->setStreamType(dat_fuzz::streamTypeFor(data[1]));
            readSamples(*deserializer, data + 2, size - 2);
        }
        catch (const std::exception&)
        {
        }
        return 0;
    }
    vexo_file::BufferInputStream stream(data + 1, size - 1);
    vexo_file_test::TestStreamType type;
    try
    {
        registries.type_deserializer_list[pick - samples]->deserialize(stream, type);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
