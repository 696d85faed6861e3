// The older format's media samples: the bytes written, every version read,
// the sample information variants, the indexed-data samples, and payload
// sizes that the data cannot hold.
#include "media_codec_support.h"
#include "media_test_items.h"

#include "vexo2_support.h"

#include <vexo_file/sample_info_keys.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/vexo2/media_sample_serializers.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

using namespace media_test;
using namespace vexo_file;
using namespace vexo_file::vexo2;

// Checks the older format's sample serializer and deserializers against bytes put together by
// hand. mediaSample and variantOf build the two layouts, legacyType supplies the stream type that
// switches payload conversion on or off, and the tests run these through the serializer, the two
// deserializers or deserialize_vexo2_variant. A stream type has to be set before the sample is
// processed, because it decides whether the payload is converted or copied. Failure tests also
// check what is left behind: the stream position, the sample's fields and its buffer lock.
constexpr const char* media_sample_id =
    "vexo.core.media_sample.vexo2_support.serialization.vexo.cid";
constexpr const char* indexed_sample_id =
    "indexed_data_toolbox.indexed_data_media_sample.vexo2_support.serialization.vexo.cid";

// Only the two version numbers vary, because they decide on conversion: "0" and "0" turn it on,
// while the tests with major "1" or sub "2" expect a plain copy of the same description's data.
TestStreamType legacyType(const char* major, const char* sub)
{
    return {"vexo2/legacy",
            {{"major", "tUInt32", major},
             {"sub", "tUInt32", sub},
             {"flags", "tUInt32", "0"},
             {"md_struct", "cString", "tPoint"},
             {"md_definitions", "cString", pointDefinitions()}}};
}

// Builds a 17-byte header (version 1, size 4, time 8, flags 4), then the data and the tail. The
// size is taken from the data and always fits it, so tests for false sizes build their bytes
// themselves. The time is in microseconds, while samples carry nanoseconds.
Bytes mediaSample(uint8_t version, const Bytes& data, uint64_t microseconds, uint32_t flags,
                  const Bytes& tail)
{
    return ByteBuilder()
        .u8(version)
        .u32(static_cast<uint32_t>(data.size()))
        .u64(microseconds)
        .u32(flags)
        .raw(data)
        .raw(tail);
}

// Information count 0 and log-trace marker 0.
const Bytes empty_tail = ByteBuilder().u32(0).u8(0);

TEST(Vexo2MediaSampleTest, FactoriesAndIds)
{
    // Writer and reader must give the same id, and each factory the id of what it builds;
    // otherwise written samples would not find their deserializer.
    EXPECT_EQ(VexoCoreMediaSampleSerializer().getId(), media_sample_id);
    EXPECT_EQ(sample_serializer_factory<VexoCoreMediaSampleSerializer>().getId(), media_sample_id);
    EXPECT_EQ(sample_deserializer_factory<VexoCoreMediaSampleDeserializer>().getId(),
              media_sample_id);
    EXPECT_EQ(sample_deserializer_factory<IndexedDataMediaSampleDeserializer>().getId(),
              indexed_sample_id);
    EXPECT_NE(sample_serializer_factory<VexoCoreMediaSampleSerializer>().build(), nullptr);
    EXPECT_NE(sample_deserializer_factory<VexoCoreMediaSampleDeserializer>().build(), nullptr);
    EXPECT_NE(sample_deserializer_factory<IndexedDataMediaSampleDeserializer>().build(), nullptr);
}

TEST(Vexo2MediaSampleTest, WrittenBytes)
{
    const Point point{0x11, 0x22334455, -2};
    struct Case
    {
        const char* name;
        std::shared_ptr<StreamType> type;
        Bytes buffer;
        int64_t nanoseconds;
        Bytes expected;
    };
    // Conversion needs a property stream type, the legacy meta type, major 0, sub 0 and a
    // description that can be parsed. The later cases break one of these at a time and expect the
    // buffer unchanged, not an error. Times are cut to whole microseconds: 1999 ns becomes 1, and
    // -1500 ns becomes -1, stored as the unsigned 64-bit value with all bits set.
    const Case cases[] = {
        {"no stream type",
         nullptr,
         {1, 2, 3},
         1999,
         mediaSample(4, {1, 2, 3}, 1, 0x12345, empty_tail)},
        {"negative time rounds toward zero",
         nullptr,
         {9},
         -1500,
         mediaSample(4, {9}, static_cast<uint64_t>(-1), 0x12345, empty_tail)},
        {"empty buffer", nullptr, {}, 0, mediaSample(4, {}, 0, 0x12345, empty_tail)},
        {"media description converted", std::make_shared<TestStreamType>(legacyType("0", "0")),
         hostPoint(point), 5000, mediaSample(4, serializedPoint(point), 5, 0x12345, empty_tail)},
        {"major 1 copied unchanged",
         std::make_shared<TestStreamType>(legacyType("1", "0")),
         {4, 5, 6, 7},
         0,
         mediaSample(4, {4, 5, 6, 7}, 0, 0x12345, empty_tail)},
        {"sub 2 copied unchanged",
         std::make_shared<TestStreamType>(legacyType("0", "2")),
         {4},
         0,
         mediaSample(4, {4}, 0, 0x12345, empty_tail)},
        {"other meta type copied unchanged",
         std::make_shared<TestStreamType>("vexo/image", legacyType("0", "0").properties()),
         {8, 9},
         0,
         mediaSample(4, {8, 9}, 0, 0x12345, empty_tail)},
        {"broken description copied unchanged",
         std::make_shared<TestStreamType>(
             "vexo2/legacy", std::vector<Property>{{"major", "", "0"},
                                                   {"sub", "", "0"},
                                                   {"md_struct", "", "tPoint"},
                                                   {"md_definitions", "", "<no ddl/>"}}),
         {1},
         0,
         mediaSample(4, {1}, 0, 0x12345, empty_tail)},
        {"not a property stream type",
         std::make_shared<OtherStreamType>(),
         {1},
         0,
         mediaSample(4, {1}, 0, 0x12345, empty_tail)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        VexoCoreMediaSampleSerializer serializer;
        // Without a type setStreamType is not called at all, which must work like a type that
        // gives no conversion.
        if (test.type)
        {
            serializer.setStreamType(*test.type);
        }
        // Not the class of the same name in vexo_file_test: this one has the fields buffer and
        // locks.
        TestWriteSample sample;
        sample.time_stamp = std::chrono::nanoseconds(test.nanoseconds);
        sample.flags = 0x12345;
        sample.sub_stream_id = 3;
        sample.buffer = test.buffer;
        // Neither this entry nor the substream id appears in the expected bytes; each case ends in
        // the empty tail, with count 0.
        sample.info = {{1, DataType::uint8, 1}};
        VectorOutputStream stream;
        serializer.serialize(sample, stream);
        EXPECT_EQ(stream.bytes, test.expected);
        // Each lock on the sample's buffer must have been released by now.
        EXPECT_EQ(sample.locks, 0);
    }
}

TEST(Vexo2MediaSampleTest, BufferTooSmallForTheDescription)
{
    VexoCoreMediaSampleSerializer serializer;
    serializer.setStreamType(legacyType("0", "0"));
    TestWriteSample sample;
    // Two bytes are fewer than the described structure needs.
    sample.buffer = {1, 2};
    VectorOutputStream stream;
    EXPECT_THROW(serializer.serialize(sample, stream), std::runtime_error);
    // The conversion has to come before the header is written. A header sent first would stay in
    // the output without its data.
    EXPECT_TRUE(stream.bytes.empty());
    // The lock must be released on the way out of the exception too.
    EXPECT_EQ(sample.locks, 0);
}

TEST(Vexo2MediaSampleTest, ReadVersions)
{
    // A variant of 14 bytes: format version 1, byte order 1, eight bytes of type flags (128 is
    // unsigned 32-bit) and the value 77.
    const Bytes variant = ByteBuilder().u8(1).u8(1).u64(128).u32(77);
    // One item: count 1, index 5, size 14, then the variant, 26 bytes in all.
    const Bytes info_list =
        ByteBuilder().u32(1).u32(5).u32(static_cast<uint32_t>(variant.size())).raw(variant);
    // The file stores the small index 5; the sample receives the key computed from it.
    const std::vector<Info> info{{createVexo2SampleInfoHashKey(5), DataType::uint32, 77}};
    struct Case
    {
        const char* name;
        Bytes payload;
        std::vector<Info> info;
        size_t bytes_left;
    };
    // The version decides how much of the tail is read: nothing in versions 0 and 2, the
    // information list in 3, the list and the marker byte from 4 on. bytes_left shows it: version
    // 2 leaves all 26 bytes of the list, and version 3 leaves the 0xAA that version 4 would take
    // as its marker.
    const Case cases[] = {
        {"version 0", mediaSample(0, {1, 2}, 3, 4, ByteBuilder().u8(0xAA)), {}, 1},
        {"version 2: neither list nor marker",
         mediaSample(2, {1, 2}, 3, 4, info_list),
         {},
         info_list.size()},
        {"version 3: the list only",
         mediaSample(3, {1, 2}, 3, 4, ByteBuilder().raw(info_list).u8(0xAA)), info, 1},
        {"version 4: list and marker",
         mediaSample(4, {1, 2}, 3, 4, ByteBuilder().raw(info_list).u8(0)), info, 0},
        {"version 9 reads like 4", mediaSample(9, {1, 2}, 3, 4, ByteBuilder().raw(info_list).u8(0)),
         info, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        VexoCoreMediaSampleDeserializer deserializer;
        TestReadSample sample;
        BufferInputStream stream(test.payload.data(), test.payload.size());
        deserializer.deserialize(sample, stream);
        // The stored 3 microseconds times 1000.
        EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(3000));
        EXPECT_EQ(sample.flags, 4u);
        EXPECT_EQ(sample.buffer, (Bytes{1, 2}));
        EXPECT_EQ(sample.info, test.info);
        EXPECT_EQ(sample.locks, 0);
        EXPECT_EQ(stream.getBytesLeft(), test.bytes_left);
    }
}

TEST(Vexo2MediaSampleTest, ReadEdgeCases)
{
    // An empty buffer is not asked for.
    {
        const Bytes payload = mediaSample(4, {}, 1, 0, empty_tail);
        TestReadSample sample;
        BufferInputStream stream(payload.data(), payload.size());
        VexoCoreMediaSampleDeserializer().deserialize(sample, stream);
        EXPECT_EQ(sample.buffer_writes, 0);
        EXPECT_EQ(stream.getBytesLeft(), 0u);
    }
    // The time stamp is read unsigned and multiplied.
    {
        const Bytes payload = mediaSample(2, {}, static_cast<uint64_t>(-7), 0, {});
        TestReadSample sample;
        BufferInputStream stream(payload.data(), payload.size());
        VexoCoreMediaSampleDeserializer().deserialize(sample, stream);
        // The product wraps modulo 2^64: 2^64 - 7 times 1000 leaves the bit pattern of -7000, so
        // times before zero survive the unsigned reading.
        EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(-7000));
    }
    // A log trace is refused.
    {
        // The information count is 0, so the 1 behind it is the log-trace marker.
        const Bytes payload = mediaSample(4, {1}, 1, 0, ByteBuilder().u32(0).u8(1));
        TestReadSample sample;
        BufferInputStream stream(payload.data(), payload.size());
        try
        {
            VexoCoreMediaSampleDeserializer().deserialize(sample, stream);
            // Unlike FAIL, this does not leave the test, so the block below still runs.
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Sample Log Traces from VEXO 2 are not supported");
        }
    }
    // A stream that can neither tell its size nor look ahead.
    {
        const Bytes payload = mediaSample(4, {5, 6, 7}, 2, 1, empty_tail);
        TestReadSample sample;
        PlainInputStream stream(payload);
        // A complete sample must read the same when its sizes cannot be checked beforehand.
        VexoCoreMediaSampleDeserializer().deserialize(sample, stream);
        EXPECT_EQ(sample.buffer, (Bytes{5, 6, 7}));
        EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(2000));
    }
}

TEST(Vexo2MediaSampleTest, MediaDescriptionRoundTrip)
{
    // Values with their top bits set, so a wrong width or a wrong sign extension in either
    // direction changes them.
    const Point point{0xFE, 0x80000001, -32768};
    struct Case
    {
        const char* name;
        TestStreamType type;
        bool converted;
    };
    const Case cases[] = {
        {"major 0 and sub 0: converted", legacyType("0", "0"), true},
        {"major 1: copied", legacyType("1", "0"), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        VexoCoreMediaSampleSerializer serializer;
        serializer.setStreamType(test.type);
        TestWriteSample written;
        written.time_stamp = std::chrono::nanoseconds(12345678);
        written.flags = 0x10;
        written.buffer = hostPoint(point);
        VectorOutputStream out;
        serializer.serialize(written, out);
        // 17 is the header and 5 the empty tail (count 4, marker 1). Converted data holds the bare
        // members, 1 + 4 + 2 = 7 bytes, which makes 29 in all; copied data keeps the size of the
        // host structure, gaps included.
        EXPECT_EQ(out.bytes.size(), 17 + (test.converted ? 7 : written.buffer.size()) + 5);

        VexoCoreMediaSampleDeserializer deserializer;
        deserializer.setStreamType(test.type);
        TestReadSample read;
        BufferInputStream in(out.bytes.data(), out.bytes.size());
        deserializer.deserialize(read, in);
        EXPECT_EQ(in.getBytesLeft(), 0u);
        // The file holds 12345 microseconds, so the last 678 ns of 12345678 are lost.
        EXPECT_EQ(read.time_stamp, std::chrono::nanoseconds(12345000));
        EXPECT_EQ(read.flags, 0x10u);
        // The codec writes the members only; the gaps keep what the sample held.
        EXPECT_EQ(read.buffer.size(), written.buffer.size());
        // A copied buffer matches byte for byte. A converted one is compared by its members below,
        // as the gaps are not stored.
        if (!test.converted)
        {
            EXPECT_EQ(read.buffer, written.buffer);
        }
        expectPoint(pointOf(read.buffer), point);
        EXPECT_EQ(read.locks, 0);
    }

    // Stored data shorter than the description: the codec's error, the
    // sample's buffer released.
    const Bytes payload = mediaSample(4, {1, 2, 3}, 0, 0, empty_tail);
    VexoCoreMediaSampleDeserializer deserializer;
    deserializer.setStreamType(legacyType("0", "0"));
    TestReadSample read;
    BufferInputStream in(payload.data(), payload.size());
    // Three stored bytes cannot fill the seven that the description asks for.
    EXPECT_THROW(deserializer.deserialize(read, in), std::runtime_error);
    EXPECT_EQ(read.buffer_writes, 0);
    // An error in the codec must not leave the sample's buffer locked.
    EXPECT_EQ(read.locks, 0);
}

// Builds a variant: format version 1, the byte order, eight bytes of flags and the value, so ten
// bytes come before the value. The flags are put into the given order here, but the value is not:
// big-endian cases have to pass it through swappedBytes.
Bytes variantOf(uint8_t order, uint64_t flags, const Bytes& value)
{
    ByteBuilder bytes;
    bytes.u8(1).u8(order);
    uint64_t stored_flags = flags;
    if (order == big_endian_order)
    {
        // Reading the host's own bytes as big-endian reverses them on a little-endian host. Flags
        // 512 (0x200) are then stored as 00 00 00 00 00 00 02 00.
        stored_flags = get_value<uint64_t>(&flags, big_endian_order);
    }
    return bytes.put(stored_flags).raw(value);
}

// T sets the stored width, so callers name it where the literal's own type would differ:
// valueBytes<int16_t>(-300) gives two bytes, while a plain -300 would give an int's.
template <typename T>
Bytes valueBytes(T value)
{
    return ByteBuilder().put(value);
}

// Reverses the host order: 0x1234 is 34 12 on a little-endian host and becomes 12 34.
template <typename T>
Bytes swappedBytes(T value)
{
    Bytes bytes = valueBytes(value);
    return Bytes(bytes.rbegin(), bytes.rend());
}

// Gives the 64 bits under which the sample information carries a value. A float fills the low four
// bytes on a little-endian host and the rest stays zero: 1.5f gives 0x3FC00000. T must not be
// larger than eight bytes.
template <typename T>
uint64_t pattern(T value)
{
    uint64_t bits = 0;
    // A copy of the bytes, because a cast would convert the number, turning 1.5 into 1.
    std::memcpy(&bits, &value, sizeof(value));
    return bits;
}

TEST(Vexo2MediaSampleTest, Variants)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        uint64_t value;
        DataType type;
    };
    // One flag bit selects the type. Signed values are sign-extended to 64 bits and unsigned ones
    // are filled with zeros, so the byte 0xFE becomes 2^64 - 2 as int8 but 254 as uint8. A boolean
    // is reported as uint8. Bytes behind the value are ignored.
    const Case cases[] = {
        {"boolean", variantOf(1, 2, {1}), 1, DataType::uint8},
        {"signed 8-bit", variantOf(1, 4, {0xFE}), static_cast<uint64_t>(-2), DataType::int8},
        {"unsigned 8-bit", variantOf(1, 8, {0xFE}), 0xFE, DataType::uint8},
        {"signed 16-bit", variantOf(1, 16, valueBytes<int16_t>(-300)), static_cast<uint64_t>(-300),
         DataType::int16},
        {"unsigned 16-bit", variantOf(1, 32, valueBytes<uint16_t>(60000)), 60000, DataType::uint16},
        {"signed 32-bit", variantOf(1, 64, valueBytes<int32_t>(-70000)),
         static_cast<uint64_t>(-70000), DataType::int32},
        {"unsigned 32-bit", variantOf(1, 128, valueBytes<uint32_t>(4000000000u)), 4000000000u,
         DataType::uint32},
        {"32-bit float", variantOf(1, 256, valueBytes(1.5f)), pattern(1.5f), DataType::float32},
        {"64-bit float", variantOf(1, 512, valueBytes(-2.25)), pattern(-2.25), DataType::float64},
        {"signed 64-bit", variantOf(1, 2048, valueBytes<int64_t>(-5)), static_cast<uint64_t>(-5),
         DataType::int64},
        {"unsigned 64-bit", variantOf(1, 4096, valueBytes<uint64_t>(1ull << 63)), 1ull << 63,
         DataType::uint64},
        {"64-bit float, big-endian", variantOf(2, 512, swappedBytes(3.75)), pattern(3.75),
         DataType::float64},
        {"signed 32-bit, big-endian", variantOf(2, 64, swappedBytes<int32_t>(-2)),
         static_cast<uint64_t>(-2), DataType::int32},
        {"unsigned 16-bit, big-endian", variantOf(2, 32, swappedBytes<uint16_t>(0x1234)), 0x1234,
         DataType::uint16},
        {"bytes after the value", ByteBuilder().raw(variantOf(1, 8, {7})).u32(0xFFFFFFFF), 7,
         DataType::uint8},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The value comes first and the type second, the reverse of their order in Info.
        const auto [value, type] = deserialize_vexo2_variant(test.bytes.data(), test.bytes.size());
        EXPECT_EQ(value, test.value);
        EXPECT_EQ(type, test.type);
    }
}

TEST(Vexo2MediaSampleTest, VariantFailures)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // String and array bits are checked before the type, so they win even when combined with the
    // valid bit 8. The type bits must match as a whole: 8 | 16 is no type, though each bit alone
    // is one. The big-endian string is recognized only if the flags are swapped before they are
    // tested.
    const Case cases[] = {
        {"empty", {}, "invalid sample info data"},
        {"format version 2",
         {2, 1, 8, 0, 0, 0, 0, 0, 0, 0, 1},
         "unsupported sample info data format"},
        {"ends after the format version", {1}, "invalid sample info data"},
        {"flags cut short", {1, 1, 8, 0, 0, 0, 0, 0, 0}, "invalid sample info data"},
        {"a string", variantOf(1, 0x400 | 8, {1}), "variant strings are not supported"},
        {"an array", variantOf(1, 0x10000000 | 8, {1}), "variant arrays are not supported"},
        {"a big-endian string", variantOf(2, 0x400, {}), "variant strings are not supported"},
        {"an unknown type", variantOf(1, 1, {1}), "unsupported variant type"},
        {"two types at once", variantOf(1, 8 | 16, {1, 2}), "unsupported variant type"},
        {"value missing", variantOf(1, 8, {}), "invalid sample info data"},
        {"value cut short", variantOf(1, 512, {1, 2, 3, 4}), "invalid sample info data"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        try
        {
            // The result does not matter here, just the exception and its text.
            deserialize_vexo2_variant(test.bytes.data(), test.bytes.size());
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), test.message);
        }
    }
}

TEST(Vexo2MediaSampleTest, InformationListDropsWhatItCannotConvert)
{
    const Bytes good = variantOf(1, 64, valueBytes<int32_t>(-9));
    // A string variant of flags alone, ten bytes; it is refused for its type, so no text is
    // needed.
    const Bytes string = variantOf(1, 0x400, {});
    const Bytes other = variantOf(2, 256, swappedBytes(0.5f));
    // Four items with the indexes 0, 1, 2 and 7. Item 1 is a string and item 2 has size 0, so
    // neither can be converted. The stored sizes let the reader step over them and still find item
    // 7.
    const Bytes list = ByteBuilder()
                           .u32(4)
                           .u32(0)
                           .u32(static_cast<uint32_t>(good.size()))
                           .raw(good)
                           .u32(1)
                           .u32(static_cast<uint32_t>(string.size()))
                           .raw(string)
                           .u32(2)
                           .u32(0)
                           .u32(7)
                           .u32(static_cast<uint32_t>(other.size()))
                           .raw(other);
    const Bytes payload = mediaSample(4, {}, 0, 0, ByteBuilder().raw(list).u8(0));
    TestReadSample sample;
    BufferInputStream stream(payload.data(), payload.size());
    VexoCoreMediaSampleDeserializer().deserialize(sample, stream);
    // An item that cannot be converted is dropped without an error, although the same bytes make
    // deserialize_vexo2_variant throw. The order of the others is kept. The key depends on the
    // stored index and not on the position in the list: the last item is named after 7, not 3.
    EXPECT_EQ(sample.info,
              (std::vector<Info>{
                  {1851393682u, DataType::int32, static_cast<uint64_t>(-9)},
                  {createSampleInfoHashKey("vexo2_index_7"), DataType::float32, pattern(0.5f)}}));
    // The dropped items and the marker byte have been consumed as well.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TEST(Vexo2MediaSampleTest, IndexedDataSamples)
{
    struct Case
    {
        const char* name;
        Bytes payload;
        uint32_t sub_stream_id;
        int buffer_writes;
        Bytes buffer;
        size_t bytes_left;
    };
    // The size includes the four bytes of the substream id: size 7 means an id and 3 bytes of
    // data, size 5 an id and 1 byte. At size 0 there is no id, so the 99 behind the header stays
    // unread. No information list or marker follows the data at any version used here: version 7
    // has to succeed with nothing behind it.
    const Case cases[] = {
        {"size 0: no substream id, no buffer",
         ByteBuilder().u8(1).u32(0).u64(4).u32(8).u32(99),
         0xFFFFFFFF,
         0,
         {},
         4},
        {"size 4: a substream id and an empty buffer",
         ByteBuilder().u8(1).u32(4).u64(4).u32(8).u32(99),
         99,
         1,
         {},
         0},
        {"size 7",
         ByteBuilder().u8(7).u32(7).u64(4).u32(8).u32(5).u8(1).u8(2).u8(3),
         5,
         1,
         {1, 2, 3},
         0},
        {"bytes after the data stay",
         ByteBuilder().u8(0).u32(5).u64(4).u32(8).u32(6).u8(1).u32(0),
         6,
         1,
         {1},
         4},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        IndexedDataMediaSampleDeserializer deserializer;
        // This type would convert the payload of a media sample. Indexed data ignores it and is
        // copied, or the 3 bytes of the third case would be too short for the point.
        deserializer.setStreamType(legacyType("0", "0"));
        TestReadSample sample;
        BufferInputStream stream(test.payload.data(), test.payload.size());
        deserializer.deserialize(sample, stream);
        EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(4000));
        EXPECT_EQ(sample.flags, 8u);
        // 0xFFFFFFFF in the first case is the value of a sample whose id was never set.
        EXPECT_EQ(sample.sub_stream_id, test.sub_stream_id);
        // Size 4 still asks for a buffer of zero bytes, while an empty media sample does not ask
        // for one at all.
        EXPECT_EQ(sample.buffer_writes, test.buffer_writes);
        EXPECT_EQ(sample.buffer, test.buffer);
        EXPECT_EQ(sample.locks, 0);
        EXPECT_EQ(stream.getBytesLeft(), test.bytes_left);
    }
}

// Sizes the data cannot hold are refused before anything is allocated,
// with the stream where it was and the sample untouched.
TEST(Vexo2MediaSampleTest, SizesBeyondTheData)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<SampleDeserializer> deserializer;
        Bytes payload;
        // True where the failure can be seen before anything is consumed. It is false for the bad
        // information item, whose size is reached after the header has been read.
        bool rewinds;
    };
    auto media = [] { return std::make_shared<VexoCoreMediaSampleDeserializer>(); };
    auto codec_media = []
    {
        // With a description the data takes the way through the codec, which must refuse the same
        // size.
        auto deserializer = std::make_shared<VexoCoreMediaSampleDeserializer>();
        deserializer->setStreamType(legacyType("0", "0"));
        return deserializer;
    };
    auto indexed = [] { return std::make_shared<IndexedDataMediaSampleDeserializer>(); };
    // A complete 17-byte header that claims 2^32 - 1 bytes of data.
    const Bytes header_4g = ByteBuilder().u8(4).u32(0xFFFFFFFF).u64(1).u32(0);
    // For version 4 the smallest tail counts as part of the sample: in the case without its tail
    // the data byte is there, but just 4 of the 5 tail bytes are, and the stream still must not
    // move. Indexed sizes 1 to 3 cannot hold the substream id; taking 4 from them unsigned would
    // wrap, 1 - 4 giving 0xFFFFFFFD. Size 9 has 8 bytes behind its header.
    const Case cases[] = {
        {"media sample of 4 GiB", media(), ByteBuilder().raw(header_4g).u8(1).u8(2), true},
        {"media sample of 4 GiB with a description", codec_media(),
         ByteBuilder().raw(header_4g).u8(1), true},
        {"media sample one byte short", media(),
         ByteBuilder().u8(2).u32(3).u64(1).u32(0).u8(1).u8(2), true},
        {"media sample without its tail", media(),
         ByteBuilder().u8(4).u32(1).u64(1).u32(0).u8(1).u32(0), true},
        {"media sample header cut short", media(), ByteBuilder().u8(4).u32(0).u64(1), true},
        {"information item beyond the data", media(),
         ByteBuilder().u8(4).u32(0).u64(1).u32(0).u32(1).u32(3).u32(0x7FFFFFFF).u8(1), false},
        {"indexed size 1", indexed(), ByteBuilder().u8(1).u32(1).u64(1).u32(0).u32(9).u32(9), true},
        {"indexed size 2", indexed(), ByteBuilder().u8(1).u32(2).u64(1).u32(0).u32(9).u32(9), true},
        {"indexed size 3", indexed(), ByteBuilder().u8(1).u32(3).u64(1).u32(0).u32(9).u32(9), true},
        {"indexed size beyond the data", indexed(),
         ByteBuilder().u8(1).u32(9).u64(1).u32(0).u32(9).u32(9), true},
        {"indexed size of 4 GiB", indexed(),
         ByteBuilder().u8(1).u32(0xFFFFFFFF).u64(1).u32(0).u32(9), true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TestReadSample sample;
        BufferInputStream stream(test.payload.data(), test.payload.size());
        try
        {
            test.deserializer->deserialize(sample, stream);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "not enough data");
        }
        // Holds for the bad information item too, because its sample has no data.
        EXPECT_EQ(sample.buffer_writes, 0);
        if (test.rewinds)
        {
            EXPECT_EQ(stream.getBytesLeft(), test.payload.size());
            // The values of a sample that nothing was set on: no setter may run before the sizes
            // have been checked.
            EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(-1));
            EXPECT_EQ(sample.flags, 0xFFFFFFFFu);
            EXPECT_EQ(sample.sub_stream_id, 0xFFFFFFFFu);
        }
    }

    // Without look-ahead or size the indexed sizes 1 to 3 still fail, and a
    // stored size beyond the data never takes more memory than arrives.
    for (uint32_t size : {1u, 2u, 3u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(size);
        // Eight bytes follow the header, enough for an id, so sizes 1 to 3 must fail because of
        // the size itself and not because the stream ends.
        const Bytes payload = ByteBuilder().u8(1).u32(size).u64(1).u32(0).u32(9).u32(9);
        TestReadSample sample;
        PlainInputStream stream(payload);
        // The type alone is checked, since the error may come from the deserializer or from the
        // stream, each with its own text.
        EXPECT_THROW(IndexedDataMediaSampleDeserializer().deserialize(sample, stream),
                     std::runtime_error);
        // The sample is not asked for a buffer of the claimed size; the data has to arrive first.
        EXPECT_EQ(sample.buffer_writes, 0);
    }
    // The same rule for a media sample: 4 GiB are claimed and one byte arrives.
    const Bytes payload = ByteBuilder().raw(header_4g).u8(1);
    TestReadSample sample;
    PlainInputStream stream(payload);
    EXPECT_THROW(VexoCoreMediaSampleDeserializer().deserialize(sample, stream), std::runtime_error);
    EXPECT_EQ(sample.buffer_writes, 0);
}

} // namespace
