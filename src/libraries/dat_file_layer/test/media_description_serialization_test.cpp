// Media-description samples: the stream types the serializers take, the
// bytes of both time forms, round trips between the two representations,
// and stored sizes that the data cannot hold.
#include "media_codec_support.h"
#include "media_test_items.h"

#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/vexo3/media_description_serializers.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{

using namespace media_test;
using namespace vexo_file;
using namespace vexo_file::vexo3;

// Checks the media description serializers and deserializers in their microsecond and nanosecond
// forms. Stream types are set first, because they supply the structure name and definitions that
// the conversion between host and packed layout depends on. Samples then go through a serializer
// into a byte vector, which is compared with hand-built bytes or read back through the matching
// deserializer. The later tests feed in refused types, short buffers and impossible sizes, and
// look at what the sample, the stream and the codec in force are left with.
constexpr const char* us_id = "media_description_sample_serialization.serialization.vexo.cid";
constexpr const char* ns_id = "media_description_sample_serialization_ns.serialization.vexo.cid";

// The extra properties go behind the two standard ones. Since getProperty returns the first match,
// an extra md_struct or md_definitions would not replace the standard one.
TestStreamType pointType(std::vector<Property> extra = {})
{
    std::vector<Property> properties{{"md_struct", "cString", "tPoint"},
                                     {"md_definitions", "cString", pointDefinitions()}};
    properties.insert(properties.end(), extra.begin(), extra.end());
    return {"vexo/default", properties};
}

// One time form with its matching serializer and deserializer. The nanoseconds flag tells a test
// which time stamp to expect after reading.
struct Form
{
    const char* name;
    std::shared_ptr<SampleSerializer> serializer;
    std::shared_ptr<SampleDeserializer> deserializer;
    bool nanoseconds;
};

// Each call makes new objects with no stream type set. Where the call sits therefore decides
// whether state carries over from one case to the next.
std::vector<Form> forms()
{
    return {{"microseconds", std::make_shared<MediaDescriptionSerializer>(),
             std::make_shared<MediaDescriptionDeserializer>(), false},
            {"nanoseconds", std::make_shared<MediaDescriptionSerializerNs>(),
             std::make_shared<MediaDescriptionDeserializerNs>(), true}};
}

// Turns a call's outcome into text that can be compared. Only std::runtime_error and its
// subclasses are caught; anything else, such as std::bad_cast, passes through to the caller.
std::string failureOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no failure";
}

/// @p written through the form's serializer into @p read; every byte is read.
void roundTrip(const Form& form, const TestWriteSample& written, TestReadSample& read)
{
    // Both sides need their stream type set beforehand. The input stream is given a pointer into
    // out.bytes, so out has to stay alive and unchanged until reading is done.
    VectorOutputStream out;
    form.serializer->serialize(written, out);
    BufferInputStream in(out.bytes.data(), out.bytes.size());
    form.deserializer->deserialize(read, in);
    EXPECT_EQ(in.getBytesLeft(), 0u);
}

TEST(MediaDescriptionSerializationTest, FactoriesAndIds)
{
    EXPECT_EQ(MediaDescriptionSerializer().getId(), us_id);
    EXPECT_EQ(MediaDescriptionSerializerNs().getId(), ns_id);
    EXPECT_EQ(sample_serializer_factory<MediaDescriptionSerializer>().getId(), us_id);
    EXPECT_EQ(sample_serializer_factory<MediaDescriptionSerializerNs>().getId(), ns_id);
    EXPECT_EQ(sample_deserializer_factory<MediaDescriptionDeserializer>().getId(), us_id);
    EXPECT_EQ(sample_deserializer_factory<MediaDescriptionDeserializerNs>().getId(), ns_id);
    EXPECT_EQ(sample_serializer_factory<MediaDescriptionSerializerNs>().build()->getId(), ns_id);
    EXPECT_NE(sample_deserializer_factory<MediaDescriptionDeserializerNs>().build(), nullptr);
}

TEST(MediaDescriptionSerializationTest, StreamTypes)
{
    // The expected text is taken from the ddl library at run time, so the test does not depend on
    // the library's exact wording. The check below makes sure that it at least names the missing
    // structure.
    const std::string missing_struct =
        "error parsing ddl: " +
        std::string(
            ddl::CodecFactory("tOther", pointDefinitions().c_str()).isValid().getDescription());
    EXPECT_NE(missing_struct.find("tOther"), std::string::npos) << missing_struct;
    const TestStreamType other_struct{
        "vexo/default",
        {{"md_struct", "cString", "tOther"}, {"md_definitions", "cString", pointDefinitions()}}};
    struct Case
    {
        const char* name;
        TestStreamType type;
        std::string serializer_failure;
        std::string deserializer_failure;
    };
    // The serialized flag matters only to the serializer: "true" makes it refuse the type while
    // the deserializer still accepts it. The two "no property" texts are those thrown by
    // TestStreamType::getProperty, so they also show that its exception comes through unchanged.
    const Case cases[] = {
        {"already serialized", pointType({{"md_data_serialized", "tBool", "true"}}),
         "data is already serialized, use sample copy serialization instead", "no failure"},
        {"not serialized", pointType({{"md_data_serialized", "tBool", "false"}}), "no failure",
         "no failure"},
        {"no serialized flag", pointType(), "no failure", "no failure"},
        {"no struct name",
         {"vexo/default", {{"md_definitions", "cString", pointDefinitions()}}},
         "no property md_struct",
         "no property md_struct"},
        {"no definitions",
         {"vexo/default", {{"md_struct", "cString", "tPoint"}}},
         "no property md_definitions",
         "no property md_definitions"},
        {"struct not defined", other_struct, missing_struct, missing_struct},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // forms() is called again for every case, so no type accepted earlier can influence the
        // result.
        for (const Form& form : forms())
        {
            SCOPED_TRACE(form.name);
            EXPECT_EQ(failureOf([&] { form.serializer->setStreamType(test.type); }),
                      test.serializer_failure);
            EXPECT_EQ(failureOf([&] { form.deserializer->setStreamType(test.type); }),
                      test.deserializer_failure);
        }
    }

    const OtherStreamType other;
    for (const Form& form : forms())
    {
        SCOPED_TRACE(form.name);
        // std::bad_cast is not a std::runtime_error, so failureOf cannot be used for the
        // serializer here.
        EXPECT_THROW(form.serializer->setStreamType(other), std::bad_cast);
        EXPECT_EQ(failureOf([&] { form.deserializer->setStreamType(other); }),
                  "error no media description in stream type");
    }
}

TEST(MediaDescriptionSerializationTest, WrittenBytes)
{
    // The bytes all differ, so a swapped order shows up: packed, the point is 7F 01 02 03 04 06
    // 05.
    const Point point{0x7F, 0x01020304, 0x0506};
    // The 16 counts the bytes that follow it: four single bytes, a 4-byte key and an 8-byte value.
    const Bytes info_block =
        ByteBuilder().u8(1).u32(16).u8(1).u8(2).u8(6).u8(0).u32(0x1234).u64(0xBEEF);
    struct Case
    {
        const char* name;
        bool nanoseconds;
        int64_t time_stamp;
        uint32_t flags;
        std::vector<Info> info;
        Bytes expected;
    };
    // Expected bytes are an 8-byte time, 4-byte flags, the 8-byte size of the packed data, the
    // data and then any information block. Microseconds come from a truncating division: 1999
    // gives 1 and -1999 gives -1, not -2. Bit 8 of the flags follows the presence of information
    // whatever the sample says: 0x100 without information is stored as 0, and 0x205 with
    // information as 0x305.
    const Case cases[] = {
        {"microseconds, bit 8 cleared without information",
         false,
         1999,
         0x100,
         {},
         ByteBuilder().i64(1).u32(0).u64(7).raw(serializedPoint(point))},
        {"microseconds round toward zero",
         false,
         -1999,
         0x1,
         {},
         ByteBuilder().i64(-1).u32(1).u64(7).raw(serializedPoint(point))},
        {"nanoseconds with information; bit 9 passes",
         true,
         1999,
         0x205,
         {{0x1234, DataType::uint16, 0xBEEF}},
         ByteBuilder().i64(1999).u32(0x305).u64(7).raw(serializedPoint(point)).raw(info_block)},
        {"microseconds with information",
         false,
         5000,
         0,
         {{0x1234, DataType::uint16, 0xBEEF}},
         ByteBuilder().i64(5).u32(0x100).u64(7).raw(serializedPoint(point)).raw(info_block)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The two make_shared results have no common type, so one branch is converted to the base
        // pointer explicitly and the other then follows.
        std::shared_ptr<SampleSerializer> serializer =
            test.nanoseconds ? std::shared_ptr<SampleSerializer>(
                                   std::make_shared<MediaDescriptionSerializerNs>())
                             : std::make_shared<MediaDescriptionSerializer>();
        serializer->setStreamType(pointType());
        TestWriteSample sample;
        sample.time_stamp = std::chrono::nanoseconds(test.time_stamp);
        sample.flags = test.flags;
        // This value does not reach the output; the 7 in the expected bytes is the size of the
        // packed point.
        sample.sub_stream_id = 7;
        sample.buffer = hostPoint(point);
        sample.info = test.info;
        VectorOutputStream stream;
        serializer->serialize(sample, stream);
        EXPECT_EQ(stream.bytes, test.expected);
        // Zero means that every beginBufferRead was matched by an endBufferRead.
        EXPECT_EQ(sample.locks, 0);
    }
}

TEST(MediaDescriptionSerializationTest, RoundTrips)
{
    const Point point{0x80, 0xFFFFFFFE, -12345};
    // Values travel as 64 raw bits whatever their type, so the int8 entry is widened to all ones
    // and has to come back that way.
    const std::vector<Info> info{{1, DataType::int8, static_cast<uint64_t>(-1)},
                                 {0xFFFFFFFF, DataType::float64, 0x400921FB54442D18ull}};
    struct Case
    {
        int64_t time_stamp;
        // Nanoseconds expected after a trip through the microsecond form: -1500 is stored as -1
        // and read as -1000. The largest case still fits int64_t when multiplied back by 1000.
        int64_t read_us;
        std::vector<Info> info;
    };
    const Case cases[] = {
        {-1500, -1000, {}},
        {1999, 1000, info},
        {0, 0, info},
        {INT64_C(9000000000000000123), INT64_C(9000000000000000000), {}},
    };
    for (const Form& form : forms())
    {
        SCOPED_TRACE(form.name);
        form.serializer->setStreamType(pointType());
        form.deserializer->setStreamType(pointType());
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.time_stamp);
            TestWriteSample written;
            written.time_stamp = std::chrono::nanoseconds(test.time_stamp);
            written.flags = 0x42;
            written.sub_stream_id = 9;
            written.buffer = hostPoint(point);
            written.info = test.info;
            TestReadSample read;
            roundTrip(form, written, read);
            EXPECT_EQ(read.time_stamp,
                      std::chrono::nanoseconds(form.nanoseconds ? test.time_stamp : test.read_us));
            // Bit 8 is set in the stored flags when information follows, yet the reader gets 0x42
            // in either case, so the deserializer has to remove it.
            EXPECT_EQ(read.flags, 0x42u);
            // Still the initial value of TestReadSample: the sub stream id is not stored, and the
            // deserializer leaves the field alone.
            EXPECT_EQ(read.sub_stream_id, 0xFFFFFFFFu);
            EXPECT_EQ(read.info, test.info);
            EXPECT_EQ(read.buffer.size(), written.buffer.size());
            // Members are compared through the codec rather than as raw bytes, so the gap in the
            // host layout has no say in the result.
            expectPoint(pointOf(read.buffer), point);
            EXPECT_EQ(read.locks, 0);
        }
    }
}

// A type either side refuses leaves the one in force: the samples behind
// it are still written and read in the old layout.
TEST(MediaDescriptionSerializationTest, RefusedTypesKeepTheOneInForce)
{
    struct Case
    {
        const char* name;
        TestStreamType type;
    };
    // The types fail at different points: an unknown structure, definitions that cannot be parsed,
    // and a property that is not there at all.
    const Case cases[] = {
        {"struct not defined",
         {"vexo/default",
          {{"md_struct", "cString", "tOther"}, {"md_definitions", "cString", pointDefinitions()}}}},
        {"definitions broken",
         {"vexo/default",
          {{"md_struct", "cString", "tPoint"}, {"md_definitions", "cString", "<no ddl"}}}},
        {"no definitions", {"vexo/default", {{"md_struct", "cString", "tPoint"}}}},
    };
    const Point point{7, 8, -9};
    for (const Form& form : forms())
    {
        SCOPED_TRACE(form.name);
        // A good type has to be in force first. The same objects then go through all the refused
        // types in turn, so a partly applied one would spoil the round trip that follows it.
        form.serializer->setStreamType(pointType());
        form.deserializer->setStreamType(pointType());
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.name);
            EXPECT_NE(failureOf([&] { form.serializer->setStreamType(test.type); }), "no failure");
            EXPECT_NE(failureOf([&] { form.deserializer->setStreamType(test.type); }),
                      "no failure");
            TestWriteSample written;
            written.buffer = hostPoint(point);
            TestReadSample read;
            roundTrip(form, written, read);
            // Stops here on a wrong size, since pointOf would otherwise decode a buffer of the
            // wrong length.
            ASSERT_EQ(read.buffer.size(), written.buffer.size());
            expectPoint(pointOf(read.buffer), point);
        }
    }
}

TEST(MediaDescriptionSerializationTest, BuffersThatDoNotMatch)
{
    // A stored size of 0 leaves the sample's buffer alone.
    for (const Form& form : forms())
    {
        SCOPED_TRACE(form.name);
        form.deserializer->setStreamType(pointType());
        const Bytes payload = ByteBuilder().i64(3).u32(0).u64(0);
        TestReadSample read;
        BufferInputStream in(payload.data(), payload.size());
        form.deserializer->deserialize(read, in);
        EXPECT_EQ(read.buffer_writes, 0);
        // The sample starts with 0xFFFFFFFF, so a 0 shows that the header was still applied
        // although the buffer was not touched.
        EXPECT_EQ(read.flags, 0u);
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }

    // A sample buffer shorter than the structure: what the codec could not
    // fill stays zero.
    const std::pair<Bytes, Bytes> short_buffers[] = {
        {{0x33, 0x44}, {0x33, 0, 0, 0, 0, 0, 0}},
        {{}, {0, 0, 0, 0, 0, 0, 0}},
    };
    // In {0x33, 0x44} the first byte is a, while the second lies in the gap before b and is
    // dropped. Members b and c lie outside the buffer and come out as zeros, yet the stored size
    // stays 7.
    for (const auto& [buffer, converted] : short_buffers)
    {
        SCOPED_TRACE(buffer.size());
        MediaDescriptionSerializerNs serializer;
        serializer.setStreamType(pointType());
        TestWriteSample written;
        written.buffer = buffer;
        VectorOutputStream out;
        serializer.serialize(written, out);
        // bytes() is called explicitly because the vector comparison is a template, and template
        // deduction does not use the builder's conversion operator.
        EXPECT_EQ(out.bytes, ByteBuilder().i64(0).u32(0).u64(7).raw(converted).bytes());
        EXPECT_EQ(written.locks, 0);
    }

    // Stored data shorter than the structure: the sample gets the full
    // structure with what the codec wrote into it.
    const Bytes payload = ByteBuilder().i64(0).u32(0).u64(1).u8(0x55);
    MediaDescriptionDeserializerNs deserializer;
    deserializer.setStreamType(pointType());
    TestReadSample read;
    BufferInputStream in(payload.data(), payload.size());
    deserializer.deserialize(read, in);
    EXPECT_EQ(read.buffer.size(), hostPoint({}).size());
    // TestReadSample fills new buffers with 0xEE, so 0x55 can only have been written by the
    // deserializer.
    EXPECT_EQ(read.buffer.at(0), 0x55);
    EXPECT_EQ(read.locks, 0);
}

// Sizes the data cannot hold are refused before anything is allocated.
TEST(MediaDescriptionSerializationTest, SizesBeyondTheData)
{
    struct Case
    {
        const char* name;
        Bytes payload;
        // Whether the stream must be back at its start after the failure. Where it is false, the
        // position is not checked.
        bool rewinds;
    };
    // The huge sizes catch range checks that wrap: adding the 20 header bytes to 2^64 - 1 gives
    // 19, which would seem to fit. In the missing block header case 3 bytes remain where a 1-byte
    // and a 4-byte field are due. The cut header has 16 of its 20 bytes.
    const Case cases[] = {
        {"size beyond the data", ByteBuilder().i64(1).u32(0).u64(8).raw({1, 2, 3, 4, 5, 6, 7}),
         true},
        {"size of 2^63", ByteBuilder().i64(1).u32(0).u64(1ull << 63).u8(1), true},
        {"size of 2^64 - 1", ByteBuilder().i64(1).u32(0).u64(~0ull).u8(1), true},
        {"information block header missing",
         ByteBuilder().i64(1).u32(0x100).u64(1).u8(1).u8(1).u16(0), true},
        {"header cut short", ByteBuilder().i64(1).u32(0).u32(0), true},
        {"information beyond the data",
         ByteBuilder().i64(1).u32(0x100).u64(0).u8(1).u32(0x7FFFFFF0).u64(0), false},
    };
    for (const Form& form : forms())
    {
        SCOPED_TRACE(form.name);
        form.deserializer->setStreamType(pointType());
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.name);
            TestReadSample read;
            BufferInputStream in(test.payload.data(), test.payload.size());
            EXPECT_EQ(failureOf([&] { form.deserializer->deserialize(read, in); }),
                      "not enough data");
            // Not even beginBufferWrite may have been called, so the refusal must come before the
            // sample is asked for memory.
            EXPECT_EQ(read.buffer_writes, 0);
            EXPECT_TRUE(read.info.empty());
            if (test.rewinds)
            {
                EXPECT_EQ(in.getBytesLeft(), test.payload.size());
            }
        }

        // Without look-ahead or size a stored size beyond the data takes
        // no more memory than arrives.
        const Bytes payload = ByteBuilder().i64(1).u32(0).u64(1ull << 40).u8(1);
        // The failure now comes from the stream's own read, which throws the same text once the
        // single data byte is used up.
        TestReadSample read;
        PlainInputStream in(payload);
        EXPECT_EQ(failureOf([&] { form.deserializer->deserialize(read, in); }), "not enough data");
        EXPECT_EQ(read.buffer_writes, 0);
    }
}

} // namespace
