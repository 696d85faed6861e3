// The older format's media types: the bytes each serializer writes, the
// stream types each deserializer makes, and what a read and rewritten type
// keeps.
#include "media_test_items.h"

#include <vexo_file/vexo2/media_type_serializers.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{

using namespace media_test;
using namespace vexo_file;
using namespace vexo_file::vexo2;

Bytes common(uint32_t major, uint32_t sub, uint32_t flags)
{
    return ByteBuilder().u32(major).u32(sub).u32(flags);
}

Bytes video(uint32_t major, uint32_t sub, uint32_t flags, int16_t bits_per_pixel,
            int32_t bytes_per_line, int32_t height, int32_t palette_size, int16_t pixel_format,
            int32_t max_byte_size, int32_t width)
{
    return ByteBuilder()
        .raw(common(major, sub, flags))
        .i16(bits_per_pixel)
        .i32(bytes_per_line)
        .i32(height)
        .i32(palette_size)
        .i16(pixel_format)
        .i32(max_byte_size)
        .i32(width);
}

Bytes audio(uint32_t major, uint32_t sub, uint32_t flags, int32_t mode, int32_t channels,
            int32_t rate, int32_t bits, int32_t samples, int32_t buffer_size)
{
    return ByteBuilder()
        .raw(common(major, sub, flags))
        .i32(mode)
        .i32(channels)
        .i32(rate)
        .i32(bits)
        .i32(samples)
        .i32(buffer_size);
}

std::shared_ptr<StreamTypeSerializer> serializerFor(const std::string& meta_type)
{
    if (meta_type == "vexo/image")
    {
        return std::make_shared<VexoCoreMediaTypeVideoSerializer>();
    }
    if (meta_type == "vexo/audio")
    {
        return std::make_shared<VexoCoreMediaTypeAudioSerializer>();
    }
    return std::make_shared<VexoCoreMediaTypeSerializer>();
}

Bytes write(const TestStreamType& type)
{
    VectorOutputStream stream;
    serializerFor(type.getMetaType())->serialize(type, stream);
    return stream.bytes;
}

TEST(Vexo2MediaTypeTest, IdsAndMetaTypes)
{
    struct Case
    {
        std::shared_ptr<VEXO2StreamTypeSerializer> serializer;
        std::shared_ptr<StreamTypeDeserializer> deserializer;
        std::string meta_type;
        std::string id;
    };
    const Case cases[] = {
        {std::make_shared<VexoCoreMediaTypeSerializer>(),
         std::make_shared<VexoCoreMediaTypeDeserializer>(), "vexo2/legacy",
         "vexo.core.media_type.vexo2_support.serialization.vexo.cid"},
        {std::make_shared<VexoCoreMediaTypeVideoSerializer>(),
         std::make_shared<VexoCoreMediaTypeVideoDeserializer>(), "vexo/image",
         "vexo.type.video.vexo2_support.serialization.vexo.cid"},
        {std::make_shared<VexoCoreMediaTypeAudioSerializer>(),
         std::make_shared<VexoCoreMediaTypeAudioDeserializer>(), "vexo/audio",
         "vexo.type.audio.vexo2_support.serialization.vexo.cid"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        EXPECT_EQ(test.serializer->getMetaType(), test.meta_type);
        EXPECT_EQ(test.serializer->getTypeId(), test.id);
        EXPECT_EQ(test.deserializer->getId(), test.id);
    }
    EXPECT_EQ(IndexedDataDescriptionMediaTypeDeserializer().getId(),
              "indexed_data_toolbox.indexed_data_description_media_type.vexo2_support."
              "serialization.vexo.cid");
}

TEST(Vexo2MediaTypeTest, WrittenBytes)
{
    struct Case
    {
        const char* name;
        TestStreamType type;
        Bytes expected;
    };
    const Case cases[] = {
        {"generic defaults", {"vexo2/legacy", {}}, common(0, 0, 0)},
        {"generic in three bases",
         {"vexo2/legacy",
          {{"major", "tUInt32", "0x0300"}, {"sub", "tUInt32", "010"}, {"flags", "tUInt32", "7"}}},
         common(0x300, 8, 7)},
        {"video defaults but the format",
         {"vexo/image", {{"format_name", "cString", "unknown"}}},
         video(0x100, 0, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"video with a named format",
         {"vexo/image",
          {{"max_byte_size", "tUInt32", "307200"},
           {"pixel_width", "tUInt", "640"},
           {"pixel_height", "tUInt", "480"},
           {"bytes_per_line", "tUInt", "1280"},
           {"bits_per_pixel", "tUInt", "99"},
           {"format_name", "cString", "R(5)G(6)B(5)"},
           {"major", "tUInt32", "0x200"},
           {"sub", "tUInt32", "3"},
           {"flags", "tUInt32", "1"}}},
         video(0x200, 3, 1, 16, 1280, 480, 0, 27, 307200, 640)},
        {"video with a numbered format",
         {"vexo/image", {{"format_name", "cString", "99"}, {"bits_per_pixel", "tUInt", "12"}}},
         video(0x100, 0, 0, 12, 0, 0, 0, 99, 0, 0)},
        {"video with a name that is only read",
         {"vexo/image", {{"format_name", "cString", "8_bit"}, {"bits_per_pixel", "tUInt", "8"}}},
         video(0x100, 0, 0, 8, 0, 0, 0, 8, 0, 0)},
        {"mono audio",
         {"vexo/audio",
          {{"channel_count", "tUInt", "1"},
           {"sample_rate_hz", "tUInt", "44100"},
           {"bits_per_sample", "tUInt", "16"},
           {"sample_count", "tUInt", "1024"}}},
         audio(0x100, 0, 0, 1, 1, 44100, 16, 1024, 2048)},
        {"stereo audio, buffer size rounded down",
         {"vexo/audio",
          {{"channel_count", "tUInt", "2"},
           {"bits_per_sample", "tUInt", "12"},
           {"sample_count", "tUInt", "3"},
           {"major", "tUInt32", "5"}}},
         audio(5, 0, 0, 2, 2, 0, 12, 3, 4)},
        {"audio without channels", {"vexo/audio", {}}, audio(0x100, 0, 0, 2, 0, 0, 0, 0, 0)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(write(test.type), test.expected);
    }
}

TEST(Vexo2MediaTypeTest, WriteFailures)
{
    // Second: std::invalid_argument rather than std::out_of_range.
    auto expectInvalid = [](const TestStreamType& type)
    { EXPECT_THROW(write(type), std::invalid_argument); };
    auto expectRange = [](const TestStreamType& type)
    { EXPECT_THROW(write(type), std::out_of_range); };
    const std::pair<TestStreamType, bool> cases[] = {
        {{"vexo2/legacy", {{"flags", "tUInt32", "abc"}}}, true},
        {{"vexo2/legacy", {{"major", "tUInt32", "99999999999999999999999"}}}, false},
        {{"vexo/image", {}}, true},
        {{"vexo/image", {{"format_name", "cString", "yuv420p_888"}}}, true},
        {{"vexo/image", {{"format_name", "cString", "GREY(8)"}, {"pixel_width", "tUInt", "wide"}}},
         true},
        {{"vexo/audio", {{"sample_rate_hz", "tUInt", ""}}}, true},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const auto& [type, invalid] = cases[index];
        SCOPED_TRACE("case " + std::to_string(index));
        invalid ? expectInvalid(type) : expectRange(type);
    }

    const OtherStreamType other;
    for (const char* meta_type : {"vexo2/legacy", "vexo/image", "vexo/audio"})
    {
        SCOPED_TRACE(meta_type);
        VectorOutputStream stream;
        EXPECT_THROW(serializerFor(meta_type)->serialize(other, stream), std::bad_cast);
        EXPECT_TRUE(stream.bytes.empty());
    }
}

TEST(Vexo2MediaTypeTest, ReadStreamTypes)
{
    const VexoCoreMediaTypeDeserializer generic;
    const VexoCoreMediaTypeVideoDeserializer video_type;
    const VexoCoreMediaTypeAudioDeserializer audio_type;
    const IndexedDataDescriptionMediaTypeDeserializer indexed;
    auto legacy = [](const char* major, const char* sub, const char* flags)
    {
        return std::vector<Property>{
            {"major", "tUInt32", major}, {"sub", "tUInt32", sub}, {"flags", "tUInt32", flags}};
    };
    auto image = [](const char* max, const char* width, const char* height, const char* bits,
                    const char* line, const char* format, const char* major)
    {
        return std::vector<Property>{{"max_byte_size", "tUInt32", max},
                                     {"pixel_width", "tUInt", width},
                                     {"pixel_height", "tUInt", height},
                                     {"data_endianess", "tUInt", "1"},
                                     {"bits_per_pixel", "tUInt", bits},
                                     {"bytes_per_line", "tUInt", line},
                                     {"format_name", "cString", format},
                                     {"major", "tUInt32", major},
                                     {"sub", "tUInt32", "0"},
                                     {"flags", "tUInt32", "0"}};
    };
    auto plain = [](const char* c_type) {
        return std::vector<Property>{{"c-type", "cString", c_type}};
    };

    struct Case
    {
        const char* name;
        const StreamTypeDeserializer& deserializer;
        Bytes bytes;
        std::string meta_type;
        std::vector<Property> properties;
    };
    const Case cases[] = {
        {"plain FLOAT64", generic, common(0x300, 1, 9), "vexo/plaintype", plain("FLOAT64")},
        {"plain FLOAT32", generic, common(0x300, 2, 0), "vexo/plaintype", plain("FLOAT32")},
        {"plain UINT32", generic, common(0x300, 3, 0), "vexo/plaintype", plain("UINT32")},
        {"plain UINT16", generic, common(0x300, 4, 0), "vexo/plaintype", plain("UINT16")},
        {"plain UINT8", generic, common(0x300, 5, 0), "vexo/plaintype", plain("UINT8")},
        {"plain UINT64", generic, common(0x300, 7, 0), "vexo/plaintype", plain("UINT64")},
        {"sub type 6 stays legacy", generic, common(0x300, 6, 1), "vexo2/legacy",
         legacy("768", "6", "1")},
        {"sub type 0 stays legacy", generic, common(0x300, 0, 0), "vexo2/legacy",
         legacy("768", "0", "0")},
        {"other major", generic, common(0x100, 2, 0xFFFFFFFF), "vexo2/legacy",
         legacy("256", "2", "4294967295")},
        {"video, every field", video_type, video(0x100, 0, 0, 24, 1920, 480, 0, 45, 921600, 640),
         "vexo/image", image("921600", "640", "480", "24", "1920", "R(8)G(8)B(8)", "256")},
        {"video, a name only read", video_type, video(0x100, 0, 0, 12, 0, 0, 0, 60, 0, 0),
         "vexo/image", image("0", "0", "0", "12", "0", "yuv420p_888", "256")},
        {"video, an unnamed code", video_type, video(0x100, 0, 0, 8, 0, 0, 0, 99, 0, 0),
         "vexo/image", image("0", "0", "0", "8", "0", "99", "256")},
        {"video, negative fields", video_type, video(0x101, 0, 0, -1, -2, -3, 0, -5, -4, -6),
         "vexo/image", image("-4", "-6", "-3", "-1", "-2", "-5", "257")},
        {"video, palette discarded", video_type,
         ByteBuilder()
             .raw(video(0x100, 0, 0, 8, 0, 0, 2, 10, 0, 0))
             .u32(0x01020304)
             .u32(0x05060708),
         "vexo/image", image("0", "0", "0", "8", "0", "8_bit", "256")},
        {"audio, common part dropped",
         audio_type,
         audio(0x200, 5, 9, 2, 2, 48000, 24, 960, 77),
         "vexo/audio",
         {{"format_name", "cString", "PCM"},
          {"channel_count", "tUInt", "2"},
          {"sample_rate_hz", "tUInt", "48000"},
          {"bits_per_sample", "tUInt", "24"},
          {"sample_count", "tUInt", "960"}}},
        {"indexed data description",
         indexed,
         ByteBuilder()
             .raw(common(0x400, 0, 0))
             .u32(2)
             .u32(3)
             .text("tA")
             .text("<a/>")
             .u32(70000)
             .text("tB")
             .text(""),
         "vexo/substreams",
         {{"substreams", "tBool", "true"},
          {"substreams/tA", "tUInt32", "3"},
          {"substreams/tA/type", "cString", "vexo/default"},
          {"substreams/tA/type/md_struct", "cString", "tA"},
          {"substreams/tA/type/md_definitions", "cString", "<a/>"},
          {"substreams/tB", "tUInt32", "70000"},
          {"substreams/tB/type", "cString", "vexo/default"},
          {"substreams/tB/type/md_struct", "cString", "tB"},
          {"substreams/tB/type/md_definitions", "cString", ""}}},
        {"indexed data description without entries",
         indexed,
         ByteBuilder().raw(common(0, 0, 0)).u32(0),
         "vexo/substreams",
         {{"substreams", "tBool", "true"}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        BufferInputStream stream(test.bytes.data(), test.bytes.size());
        TestStreamType type;
        test.deserializer.deserialize(stream, type);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
        EXPECT_EQ(type.getMetaType(), test.meta_type);
        EXPECT_EQ(type.properties(), test.properties);
    }
}

TEST(Vexo2MediaTypeTest, ShortTypesFail)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<StreamTypeDeserializer> deserializer;
        Bytes bytes;
    };
    const Case cases[] = {
        {"generic", std::make_shared<VexoCoreMediaTypeDeserializer>(), ByteBuilder().u32(1).u32(2)},
        {"video block", std::make_shared<VexoCoreMediaTypeVideoDeserializer>(),
         ByteBuilder().raw(common(0x100, 0, 0)).i16(8)},
        {"video palette", std::make_shared<VexoCoreMediaTypeVideoDeserializer>(),
         ByteBuilder().raw(video(0x100, 0, 0, 8, 0, 0, 0x7FFFFFFF, 11, 0, 0)).u32(0)},
        {"audio", std::make_shared<VexoCoreMediaTypeAudioDeserializer>(),
         ByteBuilder().raw(common(0x100, 0, 0)).i32(1).i32(1)},
        {"indexed entry", std::make_shared<IndexedDataDescriptionMediaTypeDeserializer>(),
         ByteBuilder().raw(common(0, 0, 0)).u32(2).u32(1).text("tA").text("x")},
        {"indexed text of length 0",
         std::make_shared<IndexedDataDescriptionMediaTypeDeserializer>(),
         ByteBuilder().raw(common(0, 0, 0)).u32(1).u32(1).u32(0)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        BufferInputStream stream(test.bytes.data(), test.bytes.size());
        TestStreamType type;
        try
        {
            test.deserializer->deserialize(stream, type);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "not enough data");
        }
    }
}

TEST(Vexo2MediaTypeTest, ReadAndWrittenBack)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<StreamTypeDeserializer> deserializer;
        Bytes stored;
        Bytes rewritten;
    };
    const Case cases[] = {
        {"unnamed pixel format keeps its code",
         std::make_shared<VexoCoreMediaTypeVideoDeserializer>(),
         video(0x100, 1, 2, 8, 640, 480, 0, 99, 307200, 640),
         video(0x100, 1, 2, 8, 640, 480, 0, 99, 307200, 640)},
        {"named pixel format", std::make_shared<VexoCoreMediaTypeVideoDeserializer>(),
         video(0x100, 0, 0, 1, 4, 1, 0, 51, 4, 1), video(0x100, 0, 0, 32, 4, 1, 0, 51, 4, 1)},
        {"audio loses its common part", std::make_shared<VexoCoreMediaTypeAudioDeserializer>(),
         audio(0x200, 5, 9, 7, 1, 8000, 8, 100, 1), audio(0x100, 0, 0, 1, 1, 8000, 8, 100, 100)},
        {"generic", std::make_shared<VexoCoreMediaTypeDeserializer>(), common(0x300, 6, 3),
         common(0x300, 6, 3)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        BufferInputStream stream(test.stored.data(), test.stored.size());
        TestStreamType type;
        test.deserializer->deserialize(stream, type);
        EXPECT_EQ(write(type), test.rewritten);
    }

    // A name the writer does not know and that starts with no number.
    const Bytes stored = video(0x100, 0, 0, 12, 0, 0, 0, 60, 0, 0);
    BufferInputStream stream(stored.data(), stored.size());
    TestStreamType type;
    VexoCoreMediaTypeVideoDeserializer().deserialize(stream, type);
    EXPECT_THROW(write(type), std::invalid_argument);
}

} // namespace
