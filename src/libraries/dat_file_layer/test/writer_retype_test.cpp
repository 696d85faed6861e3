// A stream whose type changes from one media description to another: the
// samples written after the change are stored in the new structure's
// layout and read back member by member, with the real serializers, the
// writer and the reader.
#include <dat_file_layer.h>

#include <vexo_file_test/test_samples.h>
#include <vexo_file_test/test_stream_type.h>

#include <ddl/codec/codec_factory.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_file;
using vexo_file_test::Bytes;
using vexo_file_test::TestProperty;
using vexo_file_test::TestReadSample;
using vexo_file_test::TestStreamType;
using vexo_file_test::TestWriteSample;
using std::chrono::nanoseconds;

/// Two structures of 7 serialized bytes each, whose members lie elsewhere.
const std::string& definitions()
{
    // Both structures fill the same 7 bytes, so a sample stored in the wrong layout would not show
    // by its size, only by its values. In tPoint b takes bytes 1 to 4 and c bytes 5 and 6; in
    // tSpan x takes bytes 0 to 3, y bytes 4 and 5 and z byte 6. Each structure mixes both byte
    // orders, so a missed conversion shows too.
    static const std::string text =
        "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header>"
        "<language_version>4.00</language_version><author>a</author>"
        "<date_creation>20200101</date_creation><date_change>20200102</date_change>"
        "<description>d</description></header><units/><datatypes/><enums/><structs>"
        "<struct name=\"tPoint\" version=\"1\" alignment=\"4\">"
        "<element name=\"a\" type=\"tUInt8\" bytepos=\"0\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"1\"/>"
        "<element name=\"b\" type=\"tUInt32\" bytepos=\"1\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"4\"/>"
        "<element name=\"c\" type=\"tInt16\" bytepos=\"5\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"2\"/>"
        "</struct>"
        "<struct name=\"tSpan\" version=\"1\" alignment=\"4\">"
        "<element name=\"x\" type=\"tInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"4\"/>"
        "<element name=\"y\" type=\"tUInt16\" bytepos=\"4\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"2\"/>"
        "<element name=\"z\" type=\"tUInt8\" bytepos=\"6\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"1\"/>"
        "</struct></structs><streams/></vexo:ddl>";
    return text;
}

// The type carries both structures and names the one in force, so a type change differs in
// md_struct alone. Extra properties go behind these two.
TestStreamType mediaType(const std::string& structure, std::vector<TestProperty> extra = {})
{
    std::vector<TestProperty> properties{{"md_struct", "cString", structure},
                                         {"md_definitions", "cString", definitions()}};
    properties.insert(properties.end(), extra.begin(), extra.end());
    return TestStreamType("vexo/default", properties);
}

/// Members as 64-bit numbers, in element order.
using Members = std::vector<int64_t>;

// Packs the members into the deserialized layout a sample has in memory. Types must list the C++
// types of the elements in element order, because setElementValue gets nothing but an address; too
// few members make at() throw.
template <typename... Types>
Bytes hostBytes(const std::string& structure, const Members& members)
{
    const ddl::CodecFactory factory(structure.c_str(), definitions().c_str());
    EXPECT_TRUE(ku_util::result::isOk(factory.isValid()));
    Bytes bytes(factory.getStaticBufferSize(ddl::deserialized));
    // The codec works directly on this vector, so the values set below land in the returned bytes.
    // The vector must not be resized while the codec is in use.
    ddl::Codec codec = factory.makeDecoderFor(bytes.data(), bytes.size())
                           .makeCodecFor(bytes.data(), bytes.size(), ddl::deserialized);
    // Counts the elements while the fold below calls set once per type. A fold over the comma
    // operator runs from left to right, so types, members and elements stay in step.
    size_t index = 0;
    // The argument matters only for its type; its value is replaced by the member, narrowed to
    // that type.
    const auto set = [&](auto typed)
    {
        typed = static_cast<decltype(typed)>(members.at(index));
        EXPECT_TRUE(ku_util::result::isOk(codec.setElementValue(index, &typed)));
        ++index;
    };
    (set(Types{}), ...);
    return bytes;
}

// The reverse of hostBytes, with the same demand on Types: it decodes the elements one by one and
// widens them to 64 bits. An unsigned element stays positive, so 0xA0B0C0D0 comes back as
// 2695938256.
template <typename... Types>
Members membersOf(const std::string& structure, const Bytes& bytes)
{
    const ddl::CodecFactory factory(structure.c_str(), definitions().c_str());
    const ddl::Decoder decoder = factory.makeDecoderFor(bytes.data(), bytes.size());
    EXPECT_TRUE(ku_util::result::isOk(decoder.isValid()));
    Members members;
    const auto get = [&](auto typed)
    {
        // The number of members read so far is the index of the next element: 0 at first, then one
        // more after each push_back.
        EXPECT_TRUE(ku_util::result::isOk(decoder.getElementValue(members.size(), &typed)));
        members.push_back(static_cast<int64_t>(typed));
    };
    (get(Types{}), ...);
    return members;
}

// The types follow the elements a, b and c of tPoint.
Bytes pointBytes(const Members& members)
{
    return hostBytes<uint8_t, uint32_t, int16_t>("tPoint", members);
}
// The types follow the elements x, y and z of tSpan.
Bytes spanBytes(const Members& members)
{
    return hostBytes<int32_t, uint16_t, uint8_t>("tSpan", members);
}
// Any name other than tPoint is read as tSpan, so a third structure would need its own case here
// and in writeSample.
Members readMembers(const std::string& structure, const Bytes& bytes)
{
    return structure == "tPoint" ? membersOf<uint8_t, uint32_t, int16_t>(structure, bytes)
                                 : membersOf<int32_t, uint16_t, uint8_t>(structure, bytes);
}

// Owns a fresh directory for one recording and removes it at the end of the scope. It must be
// declared outside the writer's scope, since the file is read after the writer is gone.
class TempFile
{
public:
    TempFile()
    {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/retype_XXXXXX";
        // mkdtemp replaces the six X in place, which is why it gets a writable string and why that
        // string is the directory's name afterwards.
        char* made = ::mkdtemp(&pattern[0]);
        EXPECT_NE(made, nullptr);
        _dir = pattern;
        path = _dir + "/retyped.dat";
    }
    // The recording and its journal go first, because rmdir removes only an empty directory.
    // Results are ignored, so a file that does not exist does no harm.
    ~TempFile()
    {
        ::unlink(path.c_str());
        ::unlink(journalPath(path).c_str());
        ::rmdir(_dir.c_str());
    }
    std::string path;

private:
    std::string _dir;
};

// Makes the reader fill TestReadSample objects, which readBack recognizes by a dynamic_cast.
class ReadSampleFactory : public SampleFactory
{
public:
    std::shared_ptr<Sample> build() const override { return std::make_shared<TestReadSample>(); }
};

// Likewise for types: readBack needs TestStreamType to ask for the md_struct property.
class TypeFactory : public StreamTypeFactory
{
public:
    std::shared_ptr<StreamType> build() const override
    {
        return std::make_shared<TestStreamType>();
    }
};

// One way of storing the samples: a target version with the serializer and deserializer that
// belong together. They are functions and not objects, so each writer and reader gets new ones and
// no stream type carries over from an earlier run.
struct Form
{
    const char* name;
    Writer::TargetVEXOVersion target;
    std::shared_ptr<SampleSerializer> (*serializer)();
    std::shared_ptr<SampleDeserializerFactory> (*deserializers)();
};

const Form forms[] = {
    {"microseconds", Writer::vexo_3,
     [] { return std::shared_ptr<SampleSerializer>(std::make_shared<vexo3::MediaDescriptionSerializer>()); },
     []
     {
         return std::shared_ptr<SampleDeserializerFactory>(
             std::make_shared<sample_deserializer_factory<vexo3::MediaDescriptionDeserializer>>());
     }},
    {"nanoseconds", Writer::vexo_4,
     [] { return std::shared_ptr<SampleSerializer>(std::make_shared<vexo3::MediaDescriptionSerializerNs>()); },
     []
     {
         return std::shared_ptr<SampleDeserializerFactory>(
             std::make_shared<sample_deserializer_factory<vexo3::MediaDescriptionDeserializerNs>>());
     }},
};

/// One item the test writes: a sample of a structure, or a type change.
struct Item
{
    // For a type change this is the structure of the new type.
    std::string structure;
    // Stays empty for a type change.
    Members members;
    bool type_change = false;
};

// Builds the sample in its in-memory layout; turning it into the 7 serialized bytes is left to the
// serializer under test.
TestWriteSample writeSample(const Item& item, int64_t time)
{
    TestWriteSample sample;
    sample.time_stamp = nanoseconds(time);
    sample.data = item.structure == "tPoint" ? pointBytes(item.members) : spanBytes(item.members);
    return sample;
}

/// Reads every sample back, each in the structure the stream had then.
std::vector<Item> readBack(const std::string& path, const Form& form, std::string initial)
{
    StreamTypeDeserializers types;
    types.add(std::make_shared<vexo3::StreamTypeDeserializer>());
    SampleDeserializerFactories samples;
    samples.add(form.deserializers());
    Reader reader(path, types, samples, std::make_shared<ReadSampleFactory>(),
                  std::make_shared<TypeFactory>(), false);
    std::string structure = std::move(initial);
    std::vector<Item> items;
    // The loop ends by the reader's EndOfFile; any other exception leaves the function and fails
    // the test.
    for (;;)
    {
        FileItem item;
        try
        {
            item = reader.getNextItem();
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
            return items;
        }
        // A type change applies to the samples behind it, so the structure is switched before the
        // next one is decoded. Items that are neither a type nor a sample are skipped.
        if (const auto* type = dynamic_cast<const TestStreamType*>(item.item.get()))
        {
            structure = type->getProperty("md_struct").second;
            items.push_back({structure, {}, true});
        }
        else if (const auto* sample = dynamic_cast<const TestReadSample*>(item.item.get()))
        {
            items.push_back({structure, readMembers(structure, sample->data)});
        }
    }
}

// The sizes are asserted first, since the loop indexes both lists. A failed assertion leaves only
// this helper, not the calling test.
void expectItems(const std::vector<Item>& actual, const std::vector<Item>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE("item " + std::to_string(index));
        EXPECT_EQ(actual[index].structure, expected[index].structure);
        EXPECT_EQ(actual[index].type_change, expected[index].type_change);
        EXPECT_EQ(actual[index].members, expected[index].members);
    }
}

StreamTypeSerializers typeSerializers()
{
    StreamTypeSerializers serializers;
    serializers.add(std::make_shared<vexo3::StreamTypeSerializer>());
    return serializers;
}

TEST(WriterRetypeTest, SamplesAfterATypeChangeAreWrittenInTheNewLayout)
{
    // The values expose a wrong layout or byte order: 0x01020304 read the wrong way round would be
    // 0x04030201. Limits such as -32768, 0x7FFFFFFF and 255 show a wrong width or sign. The type
    // changes there and back, so tPoint has to work again after tSpan.
    const std::vector<Item> items = {
        {"tPoint", {7, 0x01020304, -3}},
        {"tPoint", {200, 0xA0B0C0D0, 12345}},
        {"tSpan", {}, true},
        {"tSpan", {-100000, 0xBEEF, 9}},
        {"tSpan", {0x7FFFFFFF, 1, 255}},
        {"tPoint", {}, true},
        {"tPoint", {1, 2, -32768}},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        TempFile file;
        {
            Writer writer(file.path, nanoseconds(0), typeSerializers(), form.target, 0, 0, 0, 0);
            const uint64_t id = writer.createStream("points", mediaType("tPoint"), form.serializer());
            // Steps of 1000 ns are whole microseconds, so the time stamps stay distinct in the
            // microsecond form as well.
            int64_t time = 1000;
            for (const Item& item : items)
            {
                if (item.type_change)
                {
                    writer.write(id, nanoseconds(time), mediaType(item.structure));
                }
                else
                {
                    writer.write(id, nanoseconds(time), writeSample(item, time));
                }
                time += 1000;
            }
            writer.finish();
        }
        // The type changes are part of the expected items, so their place between the samples is
        // checked too.
        expectItems(readBack(file.path, form, "tPoint"), items);
    }
}

// Before the first sample a type replaces the initial one: the serializer
// takes it too.
TEST(WriterRetypeTest, AReplacedInitialTypeReachesTheSerializer)
{
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        TempFile file;
        // No type change is listed: a type written before the first sample replaces the initial
        // one and must not come back as an item. For that reason readBack starts with tSpan below.
        const std::vector<Item> items = {{"tSpan", {-5, 0x1234, 17}}, {"tSpan", {6, 7, 8}}};
        {
            Writer writer(file.path, nanoseconds(0), typeSerializers(), form.target, 0, 0, 0, 0);
            const uint64_t id = writer.createStream("points", mediaType("tPoint"), form.serializer());
            writer.write(id, nanoseconds(500), mediaType("tSpan"));
            writer.write(id, nanoseconds(1000), writeSample(items[0], 1000));
            writer.write(id, nanoseconds(2000), writeSample(items[1], 2000));
            writer.finish();
        }
        expectItems(readBack(file.path, form, "tSpan"), items);
    }
}

// A type the serializer refuses is neither written nor in force: the
// samples after it keep the old layout, and the file reads back whole.
TEST(WriterRetypeTest, ARefusedTypeKeepsTheOldOne)
{
    struct Refusal
    {
        const char* name;
        TestStreamType type;
        // The beginning of the expected message; what follows it may vary.
        const char* message;
    };
    // The first type is refused for a property although its structure is known; the second names a
    // structure the definitions lack.
    const Refusal refusals[] = {
        {"already serialized", mediaType("tSpan", {{"md_data_serialized", "tBool", "true"}}),
         "data is already serialized, use sample copy serialization instead"},
        {"unknown structure", mediaType("tNone"), "error parsing ddl: "},
    };
    for (const Form& form : forms)
    {
        for (const Refusal& refusal : refusals)
        {
            // The two cases differ in what the type would have become: the new initial type before
            // the first sample, a type change item after it.
            for (const bool after_samples : {false, true})
            {
                SCOPED_TRACE(std::string(form.name) + ", " + refusal.name +
                             (after_samples ? ", after a sample" : ", before the first sample"));
                TempFile file;
                std::vector<Item> items;
                {
                    Writer writer(file.path, nanoseconds(0), typeSerializers(), form.target, 0, 0,
                                  0, 0);
                    const uint64_t id =
                        writer.createStream("points", mediaType("tPoint"), form.serializer());
                    if (after_samples)
                    {
                        items.push_back({"tPoint", {1, 2, 3}});
                        writer.write(id, nanoseconds(1000), writeSample(items.back(), 1000));
                    }
                    try
                    {
                        writer.write(id, nanoseconds(1500), refusal.type);
                        // Reached only if the write did not throw.
                        ADD_FAILURE() << "the type was taken";
                    }
                    catch (const std::runtime_error& error)
                    {
                        // rfind with position 0 looks at the start of the text alone: it returns 0
                        // if the text begins with the message and npos otherwise.
                        EXPECT_EQ(std::string(error.what()).rfind(refusal.message, 0), 0u)
                            << error.what();
                    }
                    // This sample is in the old structure. Had the refused type stayed in force in
                    // the serializer, it would be stored wrongly or fail to be written.
                    items.push_back({"tPoint", {4, 5, 6}});
                    writer.write(id, nanoseconds(2000), writeSample(items.back(), 2000));
                    writer.finish();
                }
                // The expected items hold no type change, so a refused type that reached the file
                // would already show in the number of items or as a wrong structure.
                expectItems(readBack(file.path, form, "tPoint"), items);
            }
        }
    }
}

} // namespace
