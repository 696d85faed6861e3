// A recording written with the standard serializers, left unfinished by a
// process that ends without finishing it, recovered through its journal:
// the copy reads back with the file layer's reader, names, types and
// samples included.
#include <dat_file_layer.h>

#include <vexo_file_test/test_samples.h>
#include <vexo_file_test/test_stream_type.h>

#include "support/failure_paths.h"
#include "support/forked_child.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace journal_reader_test
{

using std::chrono::milliseconds;
using vexo_file_test::Bytes;
using vexo_file_test::TestProperty;
using vexo_file_test::TestStreamType;

constexpr const char* sample_copy_ns = "sample_copy_serialization_ns.serialization.vexo.cid";

// The four registries are kept together because the two sides need different halves: recordAndStop
// passes type_serializers to the Writer and builds from sample_serializers, while the Reader takes
// the two deserializer members.
struct Registries
{
    vexo_file::StreamTypeSerializers type_serializers;
    vexo_file::SampleSerializerFactories sample_serializers;
    vexo_file::StreamTypeDeserializers type_deserializers;
    vexo_file::SampleDeserializerFactories sample_deserializers;
};

/// The registries of the standard objects.
const Registries& standard()
{
    // A function-local static is filled by the lambda on the first call and shared by later calls
    // in the same process, so the four loops run once however often standard() is used.
    static const Registries registries = []
    {
        // Static as well, so that the collection lives until the process ends, like the registries
        // filled from it.
        static vexo_file::Objects objects;
        // Has to come before the loops: getAllOfType can only hand out objects that are registered
        // by then.
        vexo_file::add_standard_objects();
        Registries filled;
        for (const auto& object : objects.getAllOfType<vexo_file::StreamTypeSerializer>())
        {
            filled.type_serializers.add(object);
        }
        for (const auto& object : objects.getAllOfType<vexo_file::SampleSerializerFactory>())
        {
            filled.sample_serializers.add(object);
        }
        for (const auto& object : objects.getAllOfType<vexo_file::StreamTypeDeserializer>())
        {
            filled.type_deserializers.add(object);
        }
        for (const auto& object : objects.getAllOfType<vexo_file::SampleDeserializerFactory>())
        {
            filled.sample_deserializers.add(object);
        }
        return filled;
    }();
    return registries;
}

// The reader gets its sample objects from here. The test casts items back to TestReadSample, so
// the type built here and the type in that cast must stay the same.
class ReadSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<vexo_file_test::TestReadSample>();
    }
};

// Counterpart for stream types; the cast of initial_type in the test relies on TestStreamType
// being built here.
class StreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<TestStreamType>();
    }
};

// Used twice, to create the stream in the child and as the expected value in the parent, so both
// sides agree by construction. The same holds for canType.
TestStreamType videoType()
{
    return TestStreamType("test/video", {{"width", "uint32", "640"}, {"codec", "string", "raw"}});
}

TestStreamType canType()
{
    return TestStreamType("test/can", {{"bus", "uint8", "2"}});
}

// Size and fill byte depend on the arguments, so a sample that is swapped, shortened or put on the
// wrong stream is noticed. Stream 2 with index 3 gives 41 bytes of value 35; streams 1 and 2 share
// no fill byte for indexes 0 to 5.
Bytes payload(uint16_t stream, int index)
{
    return Bytes(size_t(20 + 7 * index), uint8_t(stream * 16 + index));
}

/// Two streams, a type change and samples, flushed; the process then ends
/// without finishing, as a killed one would.
void recordAndStop(const std::string& path)
{
    // With a duration of zero every sample ends up in a chunk of its own. The test counts on this:
    // 6 samples on each of 2 streams must give 12 chunks kept.
    vexo_file::Writer writer(path, std::chrono::nanoseconds(0), standard().type_serializers,
                             vexo_file::Writer::TargetVEXOVersion(4), 0, 0, 0, 2);
    writer.createStream("video", videoType(), standard().sample_serializers.build(sample_copy_ns));
    writer.createStream("can", canType(), standard().sample_serializers.build(sample_copy_ns));
    for (int index = 0; index < 6; ++index)
    {
        for (uint16_t stream = 1; stream <= 2; ++stream)
        {
            vexo_file_test::TestPlainWriteSample sample;
            // Time stamps rise in the order of writing, 1, 2, 101, 102 and so on up to 502 ms, so
            // the reader's order can be compared with this same double loop.
            sample.time_stamp = milliseconds(100 * index + stream);
            sample.data = payload(stream, index);
            writer.write(stream, sample.time_stamp, sample);
        }
    }
    // Needed because _Exit writes out nothing that is still held in memory; samples not flushed
    // here would be missing from the file.
    writer.flush();
    // _Exit runs no destructors, so the writer gets no chance to finish the file and its journal
    // stays behind. The status 0 is what the parent checks.
    std::_Exit(0);
}

TEST(JournalReaderTest, RecoveredCopyReadsBackWithTheFileLayerReader)
{
    ifhd_test::ScratchFolder folder("dat_journal_reader");
    const std::string killed = folder.join("killed.dat");
    const std::string copy = folder.join("copy.dat");
    // Recording happens in a child process because recordAndStop ends the process it runs in,
    // which would otherwise be the test itself.
    const ifhd_test::ChildOutcome outcome = ifhd_test::runInChild(
        [&]() -> std::string
        {
            recordAndStop(killed);
            // Not reached, since recordAndStop does not return; it is there for the lambda's
            // declared return type.
            return "";
        });
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;

    const vexo_file::RecoverResult result = vexo_file::recover(killed, copy);
    EXPECT_TRUE(result.journal_found);
    EXPECT_TRUE(result.lossless) << result.container.stop_text;
    EXPECT_EQ(result.container.chunks_kept, 12u);

    vexo_file::Reader reader(copy, standard().type_deserializers,
                             standard().sample_deserializers,
                             std::make_shared<ReadSampleFactory>(),
                             std::make_shared<StreamTypeFactory>(), false);
    const std::vector<vexo_file::Stream>& streams = reader.getStreams();
    ASSERT_EQ(streams.size(), 2u);
    // Array positions start at 0 while stream ids start at 1, so position 0 is the stream written
    // with id 1.
    const TestStreamType expected_types[] = {videoType(), canType()};
    const char* const names[] = {"video", "can"};
    for (size_t index = 0; index < 2; ++index)
    {
        SCOPED_TRACE(names[index]);
        EXPECT_EQ(streams[index].name, names[index]);
        EXPECT_EQ(streams[index].item_count, 6u);
        const auto* type = dynamic_cast<const TestStreamType*>(streams[index].initial_type.get());
        // Asserted rather than expected, because the next lines dereference the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->getMetaType(), expected_types[index].getMetaType());
        EXPECT_EQ(type->getProperties(), expected_types[index].getProperties());
    }
    for (int index = 0; index < 6; ++index)
    {
        for (uint16_t stream = 1; stream <= 2; ++stream)
        {
            // Each call advances the reader, so there must be exactly one call per written sample.
            // Items are expected across both streams in order of time, not stream by stream.
            const vexo_file::FileItem item = reader.getNextItem();
            EXPECT_EQ(item.stream_id, stream);
            EXPECT_EQ(item.time_stamp, milliseconds(100 * index + stream));
            const auto* sample =
                dynamic_cast<const vexo_file_test::TestReadSample*>(item.item.get());
            ASSERT_NE(sample, nullptr);
            EXPECT_EQ(sample->data, payload(stream, index));
        }
    }
    // After the 12 items the end is reported by an exception, not by an empty item; a surplus item
    // in the copy would make this fail.
    EXPECT_THROW(reader.getNextItem(), ifhd::exceptions::EndOfFile);
}

} // namespace journal_reader_test
