// The sample copy serializers: payload bytes per sample, the trailing
// information block and substream id, the time units, and the checks of
// sizes read from damaged payloads.
#include <vexo_file/registries.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/vexo3/sample_info.h>

#include "serializer_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{

using namespace serializer_test;
using vexo_file::BufferInputStream;
using vexo_file::DataType;
using namespace std::chrono_literals;

// Picks the class pair under test: time stamps stored in microseconds or in nanoseconds. Many
// tests loop over both forms, because apart from the unit and the written substream id they must
// behave alike.
enum class Form
{
    us,
    ns
};

const char* formName(Form form)
{
    return form == Form::us ? "microseconds" : "nanoseconds";
}

// Makes a new serializer for each call and does not call setStreamType() first, so the expected
// payloads depend on the sample alone.
std::string serialize(Form form, const vexo_file::WriteSample& sample)
{
    StringOutputStream out;
    if (form == Form::us)
    {
        vexo_file::vexo3::SampleCopySerializer().serialize(sample, out);
    }
    else
    {
        vexo_file::vexo3::SampleCopySerializerNs().serialize(sample, out);
    }
    return out.bytes;
}

// Fills the caller's sample and stream in place. After an exception the caller can still look at
// both, which the damage tests rely on to see how far reading came.
void deserialize(Form form, vexo_file::ReadSample& sample, vexo_file::InputStream& in)
{
    if (form == Form::us)
    {
        vexo_file::vexo3::SampleCopyDeserializer().deserialize(sample, in);
    }
    else
    {
        vexo_file::vexo3::SampleCopyDeserializerNs().deserialize(sample, in);
    }
}

// The head of a payload: time stamp, flags, buffer size.
Bytes head(int64_t time_stamp, uint32_t flags, uint64_t size)
{
    // The parts take 8, 4 and 8 bytes, 20 in all. The positions 20 and 22 expected in the damage
    // tests are counted from this size.
    Bytes bytes;
    bytes.add(time_stamp).add(flags).add(size);
    return bytes;
}

// Without the last argument the sample has no information items, and bit 8 must then be absent
// from the written flags.
PlainWriteSample plainSample(std::chrono::nanoseconds time_stamp, uint32_t flags, uint32_t sub_stream_id,
                             std::string data, std::vector<Info> info = {})
{
    PlainWriteSample sample;
    sample.time_stamp = time_stamp;
    sample.flags = flags;
    sample.sub_stream_id = sub_stream_id;
    sample.data = std::move(data);
    sample.info = std::move(info);
    return sample;
}

// Each item is a key, a type and a value. Values are given as raw 64-bit patterns whatever the
// type, so the same numbers reappear in the records of twoItemBlock().
const std::vector<Info> two_items = {{0x11223344, DataType::uint8, 0xAB}, {7, DataType::float64, 0x4000000000000000}};

// The block that two_items must give: layout version 1, the length of the data, then the records.
// A record takes 16 bytes, so two of them make the length 32. The arguments of record() are
// version, value size, type code, key and value; uint8 has size 1 and code 4, float64 has size 8
// and code 10.
Bytes twoItemBlock()
{
    Bytes bytes;
    bytes.add(uint8_t{1}).add(uint32_t{32});
    bytes.record(1, 1, 4, 0x11223344, 0xAB).record(1, 8, 10, 7, 0x4000000000000000);
    return bytes;
}

struct WriteCase
{
    const char* name;
    Form form;
    PlainWriteSample sample;
    // The complete payload, so that a surplus or missing byte at the end fails as well.
    std::string expected;
};

// Covers which flag bits the serializers own. Bit 8 announces the information block and bit 9 the
// substream id; both are set from what is really written and never taken over from the sample.
TEST(SampleCopySerializerTest, WritesThePayloadByteForByte)
{
    // Division truncates toward zero: 1999 ns gives 1 and -1500 ns gives -1, not -2. In the row
    // with all parts, the flags 0x2 become 0x302, since 0x100 and 0x200 are added. The order is
    // then buffer, information block, substream id. The microsecond form has no place for the id
    // and leaves bit 9 clear even for substream 7.
    const WriteCase cases[] = {
        {"empty buffer, time stamp divided toward zero", Form::us, plainSample(1999ns, 0, 0, ""), head(1, 0, 0)},
        {"negative time stamp divided toward zero", Form::us, plainSample(-1500ns, 0, 0, "x"),
         head(-1, 0, 1).text("x")},
        {"nanoseconds unchanged", Form::ns, plainSample(-1500ns, 5, 0, "abc"), head(-1500, 5, 3).text("abc")},
        {"own bit 8 without information is cleared", Form::us, plainSample(3000ns, 0x100 | 0x1, 0, "ab"),
         head(3, 0x1, 2).text("ab")},
        {"own bit 9 is never written (microseconds)", Form::us, plainSample(0ns, 0x200, 0, ""), head(0, 0, 0)},
        {"own bit 9 is never written (nanoseconds, substream 0)", Form::ns, plainSample(0ns, 0x200 | 0x4, 0, ""),
         head(0, 0x4, 0)},
        {"substream id 0 adds nothing", Form::ns, plainSample(9ns, 0, 0, "q"), head(9, 0, 1).text("q")},
        {"substream id ends the nanosecond payload", Form::ns, plainSample(9ns, 0, 7, "q"),
         head(9, 0x200, 1).text("q").add(uint32_t{7})},
        {"microseconds drop the substream id", Form::us, plainSample(9000ns, 0, 7, "q"), head(9, 0, 1).text("q")},
        {"buffer, information block, substream id", Form::ns, plainSample(5ns, 0x2, 0x01020304, "zz", two_items),
         head(5, 0x302, 2).text("zz").text(twoItemBlock()).add(uint32_t{0x01020304})},
        {"information block in microseconds", Form::us, plainSample(5000ns, 0, 3, "", two_items),
         head(5, 0x100, 0).text(twoItemBlock())},
    };
    for (const WriteCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(serialize(test.form, test.sample), test.expected);
        // The buffer is opened for reading once and closed again, for an empty buffer too.
        EXPECT_EQ(test.sample.reads, 1);
        EXPECT_EQ(test.sample.open_reads, 0);
    }
}

// Inputs for samples that offer their information as one raw block besides the single items.
struct RawWriteCase
{
    const char* name;
    // No block and a block with empty data are different inputs that must lead to the same
    // payload.
    std::optional<RawInfo> raw_info;
    std::vector<Info> items;
    std::string expected;
};

TEST(SampleCopySerializerTest, RawViewDecidesAboutTheInformationBlock)
{
    // The raw block is written without looking inside: version 2 with three bytes is accepted,
    // although three bytes are no whole record. Once a sample has the raw view, its items are not
    // used, not even when the raw block is empty or absent.
    const RawWriteCase cases[] = {
        {"raw block written as it comes", RawInfo{"xyz", 2}, {}, head(0, 0x100, 1).text("d").add(uint8_t{2}).add(uint32_t{3}).text("xyz")},
        {"raw block wins over the items", RawInfo{std::string(16, '\x01'), 1}, two_items,
         head(0, 0x100, 1).text("d").add(uint8_t{1}).add(uint32_t{16}).text(std::string(16, '\x01'))},
        {"empty raw block: no information", RawInfo{"", 1}, two_items, head(0, 0, 1).text("d")},
        {"no raw block: no information, whatever the items", std::nullopt, two_items, head(0, 0, 1).text("d")},
    };
    for (const RawWriteCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        RawWriteSample sample;
        sample.data = "d";
        // Bit 8 is set in each sample, so the rows without a block also prove that the serializer
        // clears it.
        sample.flags = 0x100;
        sample.raw_info = test.raw_info;
        sample.info = test.items;
        EXPECT_EQ(serialize(Form::ns, sample), test.expected);
    }
}

TEST(SampleCopySerializerTest, TimeStampUnits)
{
    // One row gives the time stamp as written, the number stored by the microsecond form, and what
    // that form reads back. The nanosecond form must keep the first number throughout.
    struct Case
    {
        int64_t written_ns;
        int64_t stored_us;
        int64_t read_ns;
    };
    // The microsecond form loses the remainder: 1999 is stored as 1 and read as 1000. Values
    // between -999 and 999 become 0. The two extremes show that multiplying the truncated quotient
    // by 1000 again stays within 64 bits.
    const Case cases[] = {
        {1999, 1, 1000},
        {-1500, -1, -1000},
        {999, 0, 0},
        {-999, 0, 0},
        {1000, 1, 1000},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() / 1000,
         std::numeric_limits<int64_t>::max() / 1000 * 1000},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() / 1000,
         std::numeric_limits<int64_t>::min() / 1000 * 1000},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.written_ns);
        for (Form form : {Form::us, Form::ns})
        {
            SCOPED_TRACE(formName(form));
            const std::string bytes = serialize(form, plainSample(std::chrono::nanoseconds(test.written_ns), 0, 0, ""));
            EXPECT_EQ(bytes, head(form == Form::us ? test.stored_us : test.written_ns, 0, 0).str());
            BufferInputStream in(bytes.data(), bytes.size());
            PlainReadSample read;
            deserialize(form, read, in);
            EXPECT_EQ(read.time_stamp, std::chrono::nanoseconds(form == Form::us ? test.read_ns : test.written_ns));
        }
    }
}

struct ReadCase
{
    const char* name;
    std::string payload;
    // The number stored in the payload. The nanosecond form reads it as it is, and the microsecond
    // form multiplies it by 1000.
    int64_t time_stamp_ns_form;
    uint32_t flags;
    // Empty means that the sample was given no substream id, which differs from being given the id
    // 0.
    std::optional<uint32_t> sub_stream_id;
    std::string data;
    // Zero for an empty buffer, which must not be opened at all.
    int buffer_writes;
    std::vector<Info> info;
};

// Both forms read the same payloads, including a substream id, although the microsecond serializer
// does not write one.
TEST(SampleCopyDeserializerTest, FillsTheSample)
{
    // Bits 8 and 9 are removed from the flags handed to the sample, so 0x301 arrives as 0x1. An
    // information block with layout version 2 is stepped over by its length, and the substream id
    // 6 behind it is still found. In a version 1 block, 48 bytes are three records; those whose
    // own version is not 1 are skipped and the walk goes on.
    const ReadCase cases[] = {
        {"empty buffer is not touched", head(12, 0x3, 0), 12, 0x3, std::nullopt, "", 0, {}},
        {"buffer byte for byte", head(12, 0, 4).text(std::string("a\0b\xff", 4)), 12, 0, std::nullopt,
         std::string("a\0b\xff", 4), 1, {}},
        {"information and substream id", head(-4, 0x301, 1).text("z").text(twoItemBlock()).add(uint32_t{99}), -4,
         0x1, 99u, "z", 1, two_items},
        {"substream id 0 announced is still handed over", head(1, 0x200, 0).add(uint32_t{0}), 1, 0, 0u, "", 0, {}},
        {"layout version 2 is consumed and ignored",
         head(1, 0x300, 0).add(uint8_t{2}).add(uint32_t{5}).text("12345").add(uint32_t{6}), 1, 0, 6u, "", 0, {}},
        {"records of another version are skipped",
         head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{48}).record(1, 4, 8, 1, 10).record(2, 4, 8, 2, 20).record(0, 0, 0, 0, 0),
         1, 0, std::nullopt, "", 0, {{1, DataType::uint32, 10}}},
        {"a skipped record does not stop the walk",
         head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{48}).record(0, 0, 0, 0, 0).record(7, 1, 4, 2, 20).record(1, 2, 5, 3, 0xFFFF),
         1, 0, std::nullopt, "", 0, {{3, DataType::int16, 0xFFFF}}},
        {"a boolean reads as unsigned 8-bit", head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{16}).record(1, 1, 2, 5, 1), 1,
         0, std::nullopt, "", 0, {{5, DataType::uint8, 1}}},
        {"empty information block", head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{0}), 1, 0, std::nullopt, "", 0, {}},
    };
    for (const ReadCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (Form form : {Form::us, Form::ns})
        {
            SCOPED_TRACE(formName(form));
            BufferInputStream in(test.payload.data(), test.payload.size());
            PlainReadSample sample;
            deserialize(form, sample, in);
            // Skipped records and ignored blocks must be consumed as well, otherwise the next
            // reader would start in the middle of this payload.
            EXPECT_EQ(in.getBytesLeft(), 0u);
            const int64_t scale = form == Form::us ? 1000 : 1;
            EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(test.time_stamp_ns_form * scale));
            EXPECT_EQ(sample.flags, test.flags);
            EXPECT_EQ(sample.sub_stream_id, test.sub_stream_id);
            EXPECT_EQ(sample.data, test.data);
            EXPECT_EQ(sample.buffer_writes, test.buffer_writes);
            EXPECT_EQ(sample.open_writes, 0);
            EXPECT_EQ(sample.info, test.info);
        }
    }
}

// A sample with a raw view gets the block as stored, together with its layout version. No record
// rules apply: 20 bytes are accepted here, while the item view refuses that length because it is
// not a multiple of 16.
TEST(SampleCopyDeserializerTest, RawViewTakesTheBlockUninterpreted)
{
    struct Case
    {
        const char* name;
        uint8_t version;
        std::string data;
    };
    const Case cases[] = {
        {"layout version 1", 1, Bytes().record(1, 4, 8, 1, 10)},
        {"older layout version", 0, "abc"},
        {"length that is no whole number of records", 1, std::string(20, '\x02')},
        {"empty", 1, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string payload =
            head(1, 0x100, 0).add(test.version).add(static_cast<uint32_t>(test.data.size())).text(test.data);
        BufferInputStream in(payload.data(), payload.size());
        RawReadSample sample;
        deserialize(Form::ns, sample, in);
        EXPECT_EQ(in.getBytesLeft(), 0u);
        // For the empty row this expects a raw block with no data, not a missing one.
        EXPECT_EQ(sample.raw_info, (RawInfo{test.data, test.version}));
        EXPECT_TRUE(sample.info.empty());
        // Bit 8 describes the payload and is not passed on to the sample.
        EXPECT_EQ(sample.flags, 0u);
    }
}

TEST(SampleCopySerializerTest, RoundTripKeepsEverything)
{
    std::vector<Info> every_type;
    // The type numbers 0 to 9 are the known ones; 10 is used further down as an unknown type. The
    // values fill all eight bytes even for narrow types, so a value cut to the size of its type
    // would be noticed.
    for (uint8_t type = 0; type <= 9; ++type)
    {
        every_type.push_back({100u + type, static_cast<DataType>(type), 0x0102030405060708ull + type});
    }
    for (Form form : {Form::us, Form::ns})
    {
        SCOPED_TRACE(formName(form));
        // The time stamp is a whole number of microseconds, 123456, so both forms can keep it. The
        // flags avoid bits 8 and 9, which would not survive.
        const PlainWriteSample written = plainSample(123456000ns, 0x80000001, 42, std::string(1000, 'x'), every_type);
        const std::string bytes = serialize(form, written);
        BufferInputStream in(bytes.data(), bytes.size());
        PlainReadSample read;
        deserialize(form, read, in);
        EXPECT_EQ(in.getBytesLeft(), 0u);
        EXPECT_EQ(read.time_stamp, written.time_stamp);
        EXPECT_EQ(read.flags, written.flags);
        // The one difference between the forms: the microsecond serializer has dropped the
        // substream id.
        EXPECT_EQ(read.sub_stream_id, form == Form::ns ? std::optional<uint32_t>(42) : std::nullopt);
        EXPECT_EQ(read.data, written.data);
        EXPECT_EQ(read.info, every_type);
    }
}

// Damaged sizes are refused before anything is allocated or filled.
struct DamageCase
{
    const char* name;
    std::string payload;
    const char* message;
    // Where the stream stands after the refusal. A part is consumed only after its sizes have been
    // checked, so this is the start of the refused part: 0 for the head, or 20 plus the buffer
    // size for the information block.
    size_t position_after;
    // Shows whether the failure came before or after the buffer was filled.
    int buffer_writes;
};

TEST(SampleCopyDeserializerTest, RefusesSizesBeyondTheData)
{
    // The buffer of two bytes is valid, so reading gets as far as byte 22 and fails on the length
    // of the information block.
    const std::string bad_length_block = head(1, 0x100, 2).text("ab").add(uint8_t{1}).add(uint32_t{0xFFFFFFFF}).text("tail");
    // The first check covers the head, the buffer and the announced fixed parts: 5 bytes for the
    // information head and 4 for the substream id. With 0x100 and a buffer of 3, four bytes behind
    // the buffer are one too few, and nothing is consumed. The largest size matters because adding
    // 20 to it in 64 bits would wrap to 19 and seem to fit. In the last row, 16 bytes of records
    // and the 4-byte id need 20, but 16 are left.
    const DamageCase cases[] = {
        {"head cut short", head(1, 0, 0).str().substr(0, 19), "not enough data", 0, 0},
        {"buffer size of 2^63", head(1, 0, uint64_t{1} << 63).text("abc"), "not enough data", 0, 0},
        {"largest buffer size", head(1, 0, std::numeric_limits<uint64_t>::max()).text("abc"), "not enough data", 0, 0},
        {"buffer one byte longer than the data", head(1, 0, 4).text("abc"), "not enough data", 0, 0},
        {"announced information head missing", head(1, 0x100, 3).text("abc").add(uint32_t{0}), "not enough data", 0, 0},
        {"announced substream id missing", head(1, 0x200, 3).text("abc").text("xyz"), "not enough data", 0, 0},
        {"information length beyond the data", bad_length_block, "not enough data", 22, 1},
        {"information length one byte too long",
         head(1, 0x100, 2).text("ab").add(uint8_t{1}).add(uint32_t{17}).record(1, 1, 4, 1, 1), "not enough data", 22, 1},
        {"information length no whole number of records",
         head(1, 0x100, 2).text("ab").add(uint8_t{1}).add(uint32_t{20}).record(1, 1, 4, 1, 1).text("1234"),
         "not enough data", 22, 1},
        {"information length eats the substream id",
         head(1, 0x300, 0).add(uint8_t{1}).add(uint32_t{16}).record(1, 1, 4, 1, 1), "not enough data", 20, 0},
    };
    for (const DamageCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (Form form : {Form::us, Form::ns})
        {
            SCOPED_TRACE(formName(form));
            BufferInputStream in(test.payload.data(), test.payload.size());
            PlainReadSample sample;
            try
            {
                deserialize(form, sample, in);
                ADD_FAILURE() << "no failure";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), test.message);
            }
            // The position has to be the same for both forms, as their payloads differ in the unit
            // of the time stamp and not in layout.
            EXPECT_EQ(consumed(in, test.payload.size()), test.position_after);
            EXPECT_EQ(sample.buffer_writes, test.buffer_writes);
            EXPECT_EQ(sample.open_writes, 0);
            EXPECT_TRUE(sample.info.empty());
            // Flags and time stamp stay unset even in the rows where the buffer was already
            // filled, so they must be handed over after the last size check.
            EXPECT_FALSE(sample.flags);
            EXPECT_FALSE(sample.time_stamp);
        }
    }
}

// Taking the block uninterpreted does not lift the length check: three bytes cannot satisfy a
// length of 0x7FFFFFFF.
TEST(SampleCopyDeserializerTest, RawViewLengthIsCheckedToo)
{
    const std::string payload = head(1, 0x100, 0).add(uint8_t{3}).add(uint32_t{0x7FFFFFFF}).text("abc");
    BufferInputStream in(payload.data(), payload.size());
    RawReadSample sample;
    // The inner handler checks the text and throws again, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try
            {
                deserialize(Form::ns, sample, in);
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "not enough data");
                throw;
            }
        },
        std::runtime_error);
    // The head is consumed, but the version and length of the block are not.
    EXPECT_EQ(consumed(in, payload.size()), 20u);
    EXPECT_FALSE(sample.raw_info);
}

TEST(SampleCopyDeserializerTest, MicrosecondsThatOverflowNanosecondsAreRefused)
{
    // The first two values lie one step beyond what can still be multiplied by 1000 in 64 bits;
    // the last two are the extremes themselves.
    for (int64_t time_stamp : {std::numeric_limits<int64_t>::max() / 1000 + 1, std::numeric_limits<int64_t>::min() / 1000 - 1,
                               std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    {
        SCOPED_TRACE(time_stamp);
        const std::string payload = head(time_stamp, 0, 1).text("a");
        BufferInputStream in(payload.data(), payload.size());
        PlainReadSample sample;
        try
        {
            deserialize(Form::us, sample, in);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "time stamp out of range");
        }
        // The range check comes before anything is consumed and before the buffer is opened, so
        // the stream can still be read from its start.
        EXPECT_EQ(in.getBytesLeft(), payload.size());
        EXPECT_EQ(sample.buffer_writes, 0);

        // The nanosecond form takes any value.
        BufferInputStream in_ns(payload.data(), payload.size());
        // The same sample object is used again; the refused attempt has left nothing in it that
        // disturbs this one.
        deserialize(Form::ns, sample, in_ns);
        EXPECT_EQ(sample.time_stamp, std::chrono::nanoseconds(time_stamp));
    }
}

// An unknown type code in a valid record is an error, unlike an unknown record version, which is
// skipped.
TEST(SampleCopyDeserializerTest, UnknownTypeCodesFailTheLookup)
{
    for (uint8_t code : {0, 1, 11, 14, 255})
    {
        SCOPED_TRACE(static_cast<int>(code));
        const std::string payload = head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{32}).record(1, 1, 4, 1, 1).record(1, 1, code, 2, 2);
        BufferInputStream in(payload.data(), payload.size());
        PlainReadSample sample;
        EXPECT_THROW(deserialize(Form::ns, sample, in), std::out_of_range);
        // Items are handed over one by one during the walk. The first record has therefore already
        // reached the sample when the second one fails, and a caller must expect a partly filled
        // sample.
        EXPECT_EQ(sample.info, (std::vector<Info>{{1, DataType::uint8, 1}}));
    }
}

TEST(SampleInfoTest, TypeCodesAndValueSizes)
{
    using vexo_file::vexo3::HashedValueType;
    struct Case
    {
        DataType type;
        uint8_t code;
        uint8_t size;
    };
    // The columns are the data type, its stored code and the size of its value in bytes. The codes
    // do not follow the order of DataType, so they have to be looked up and cannot be computed
    // from it.
    const Case cases[] = {
        {DataType::uint8, 4, 1},   {DataType::int8, 3, 1},    {DataType::uint16, 6, 2},  {DataType::int16, 5, 2},
        {DataType::uint32, 8, 4},  {DataType::int32, 7, 4},   {DataType::uint64, 13, 8}, {DataType::int64, 12, 8},
        {DataType::float32, 9, 4}, {DataType::float64, 10, 8},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.type));
        // Every item is one record: version 1, size, code, padding 0, key, value.
        const std::string bytes = serialize(Form::ns, plainSample(0ns, 0, 0, "", {{0xA0B0C0D0, test.type, 0x1122334455667788}}));
        // The value field is eight bytes wide for each type, and the full pattern is written even
        // where the size says 1. The size column describes the value and does not shorten the
        // record.
        EXPECT_EQ(bytes, head(0, 0x100, 0).add(uint8_t{1}).add(uint32_t{16}).record(1, test.size, test.code, 0xA0B0C0D0,
                                                                                     0x1122334455667788).str());
        // The way back from the code must give the type that was written.
        EXPECT_EQ(vexo_file::vexo3::getDataType(static_cast<HashedValueType>(test.code)), test.type);
    }
    // Goes one way: a stored boolean is read as uint8, but a uint8 is written with its own code 4.
    EXPECT_EQ(vexo_file::vexo3::getDataType(HashedValueType::HVT_Bool), DataType::uint8);
    for (uint8_t code : {0, 1, 11, 14})
    {
        EXPECT_THROW(vexo_file::vexo3::getDataType(static_cast<HashedValueType>(code)), std::out_of_range) << int{code};
    }
    // The defaults of a fresh record: the version is already the current one, while size and type
    // have to be filled in before the record means anything.
    const vexo_file::vexo3::HashValueStorage record;
    EXPECT_EQ(record.version, 1);
    EXPECT_EQ(record.size, 0);
    EXPECT_EQ(record.type, HashedValueType::HVT_Invalid);
}

TEST(SampleCopySerializerTest, UnknownDataTypeFailsAfterTheLayoutVersion)
{
    // 10 is the first number behind the known data types, and it has no type code.
    const PlainWriteSample sample = plainSample(0ns, 0, 0, "", {{1, static_cast<DataType>(10), 0}});
    StringOutputStream out;
    EXPECT_THROW(vexo_file::vexo3::SampleCopySerializerNs().serialize(sample, out), std::out_of_range);
    // The head, with bit 8 already set, and the version byte are out before the lookup fails; the
    // length is not. The stream is then left with an unfinished payload that the caller cannot
    // use.
    EXPECT_EQ(out.bytes, head(0, 0x100, 0).add(uint8_t{1}).str());
}

// A stream that cannot tell its size: the sizes cannot be checked up front,
// but the information data is read in pieces, so a huge length costs only
// the bytes that arrive; the stream's own errors pass through unchanged.
TEST(SampleCopyDeserializerTest, UnsizedStreamsReadTheInformationInPieces)
{
    // The length 0xFFFFFFF0 is a multiple of 16, so the record check does not refuse it and
    // reading really starts. Just 100 bytes follow.
    const std::string payload = head(1, 0x100, 0).add(uint8_t{1}).add(uint32_t{0xFFFFFFF0}).text(std::string(100, '\0'));
    UnsizedInputStream in(payload);
    PlainReadSample sample;
    try
    {
        deserialize(Form::ns, sample, in);
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "stream ended");
    }
    // The largest single request must stay within 64 KiB, far below the announced 4 GiB, so memory
    // cannot grow in one step to the announced length.
    EXPECT_LE(in.largest_read, 64u * 1024u);
    // The records among the 100 bytes that did arrive are not handed over, as the block was never
    // complete.
    EXPECT_TRUE(sample.info.empty());

    // A valid payload must still be read in full without a known size, here in the microsecond
    // form: -3 becomes -3000 ns.
    const std::string good = head(-3, 0x301, 2).text("hi").text(twoItemBlock()).add(uint32_t{8});
    UnsizedInputStream good_in(good);
    PlainReadSample read;
    deserialize(Form::us, read, good_in);
    EXPECT_EQ(good_in.getPosition(), good.size());
    EXPECT_EQ(read.time_stamp, -3000ns);
    EXPECT_EQ(read.flags, 1u);
    EXPECT_EQ(read.sub_stream_id, 8u);
    EXPECT_EQ(read.data, "hi");
    EXPECT_EQ(read.info, two_items);
}

TEST(SampleCopySerializerTest, BufferAccessIsEndedWhenTheStreamFails)
{
    // The time stamp and the flags go through; the buffer size does not.
    for (Form form : {Form::us, Form::ns})
    {
        SCOPED_TRACE(formName(form));
        const PlainWriteSample written = plainSample(0ns, 0, 0, "abc");
        // Twelve bytes are the time stamp (8) and the flags (4), so the write of the buffer size
        // is the one that fails.
        FailingOutputStream out(12);
        try
        {
            // Calls the classes directly, because serialize() above brings its own output stream
            // that does not fail.
            if (form == Form::us)
            {
                vexo_file::vexo3::SampleCopySerializer().serialize(written, out);
            }
            else
            {
                vexo_file::vexo3::SampleCopySerializerNs().serialize(written, out);
            }
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "disk full");
        }
        // The buffer was already open when the head was being written, so the failure happens
        // during the access, and the access must be closed on the way out.
        EXPECT_EQ(written.reads, 1);
        EXPECT_EQ(written.open_reads, 0);
    }

    // The reading side: ten bytes are announced and three arrive. A stream that knows its size
    // would be refused before the buffer is opened, so an unsized one is needed to fail in the
    // middle of filling it.
    const std::string cut = head(1, 0, 10).text("abc");
    UnsizedInputStream in(cut);
    PlainReadSample read;
    EXPECT_THROW(deserialize(Form::ns, read, in), std::runtime_error);
    EXPECT_EQ(read.buffer_writes, 1);
    // The write access must be ended on failure too, or the sample's buffer would stay open.
    EXPECT_EQ(read.open_writes, 0);
}

TEST(SampleCopyFactoryTest, FactoriesAnswerTheClassIdsAndBuildThroughTheRegistries)
{
    using namespace vexo_file;
    // A serializer and its deserializer share one id, which is how a reader finds the class that
    // matches the stored payload.
    struct Case
    {
        std::shared_ptr<SampleSerializerFactory> serializer;
        std::shared_ptr<SampleDeserializerFactory> deserializer;
        const char* id;
    };
    const Case cases[] = {
        {std::make_shared<sample_serializer_factory<vexo3::SampleCopySerializer>>(),
         std::make_shared<sample_deserializer_factory<vexo3::SampleCopyDeserializer>>(),
         "sample_copy_serialization.serialization.vexo.cid"},
        {std::make_shared<sample_serializer_factory<vexo3::SampleCopySerializerNs>>(),
         std::make_shared<sample_deserializer_factory<vexo3::SampleCopyDeserializerNs>>(),
         "sample_copy_serialization_ns.serialization.vexo.cid"},
    };
    // Both pairs go into the same registries, so a clash between the two ids would let one form
    // hide the other.
    SampleSerializerFactories serializers;
    SampleDeserializerFactories deserializers;
    for (const Case& test : cases)
    {
        serializers.add(test.serializer);
        deserializers.add(test.deserializer);
    }
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        EXPECT_EQ(test.serializer->getId(), test.id);
        EXPECT_EQ(test.deserializer->getId(), test.id);
        const auto serializer = serializers.build(test.id);
        ASSERT_TRUE(serializer);
        EXPECT_EQ(serializer->getId(), test.id);
        // Each build gives a new object, which differs from the one still held here.
        EXPECT_NE(serializer, serializers.build(test.id));
        EXPECT_TRUE(deserializers.build(test.id));
    }
    // The two forms are told apart by their payloads.
    const PlainWriteSample written = plainSample(2500ns, 0, 5, "p");
    StringOutputStream us_out;
    serializers.build(cases[0].id)->serialize(written, us_out);
    EXPECT_EQ(us_out.bytes, head(2, 0, 1).text("p").str());
    StringOutputStream ns_out;
    serializers.build(cases[1].id)->serialize(written, ns_out);
    EXPECT_EQ(ns_out.bytes, head(2500, 0x200, 1).text("p").add(uint32_t{5}).str());
}

} // namespace
