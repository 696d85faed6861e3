// Decoders and codecs: element access by index and name in both
// representations, dynamic elements resolved from the buffer, constants,
// and samples that are truncated or carry absurd sizes.
#include "codec_support.h"
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::importText;
using ddl_test::layoutOf;
using ddl_test::RecordingLogger;
using ddl_test::st;
using ku_util::result::SUCCESS;
using ku_util::variant::Variant;

// The tests loop over this to hold both representations to the same expectations.
const DataRepresentation both[] = {deserialized, serialized};

const char* nameOf(DataRepresentation representation)
{
    return representation == deserialized ? "deserialized" : "serialized";
}

/// n (tUInt32), v (tUInt16, n copies), t (tUInt8); alignment 4.
std::shared_ptr<const StructLayout> countedLayout(const std::string& count_type = "tUInt32",
                                                  const std::string& array_type = "tUInt16")
{
    // The byte positions given for v and t do not decide where they end up: v is sized by the
    // buffer, so it and what follows are placed behind n. tEmpty is defined so that array_type can
    // name a struct without elements.
    return layoutOf(ddlText(st("tEmpty", "") +
                            st("tS",
                               el("n", count_type, 0, "alignment=\"4\"") +
                                   el("v", array_type, 8, "arraysize=\"n\" alignment=\"2\"") +
                                   el("t", "tUInt8", 8),
                               "alignment=\"4\"")),
                    "tS");
}

// An element's full name, such as "v[0]", with its bit offset in the representation of the decoder
// it was read from.
struct Position
{
    std::string name;
    uint64_t bit_offset;
};

// Lists static and dynamic elements alike in index order, so one comparison checks count, names
// and placement together.
std::vector<Position> positions(const Decoder& decoder)
{
    std::vector<Position> result;
    for (size_t index = 0; index < decoder.getElementCount(); ++index)
    {
        const StructLayoutElement* element = decoder.getLayoutElement(index);
        result.push_back({element->name, decoder.getRepresentation() == deserialized
                                             ? element->deserialized.bit_offset
                                             : element->serialized.bit_offset});
    }
    return result;
}

// Needed for comparing vectors of Position. It and the output operator share the namespace of
// Position, where argument-dependent lookup from inside std and gtest finds them.
bool operator==(const Position& lhs, const Position& rhs)
{
    return lhs.name == rhs.name && lhs.bit_offset == rhs.bit_offset;
}

// Lets a failed comparison print "v[0]@32" in place of raw bytes.
std::ostream& operator<<(std::ostream& stream, const Position& position)
{
    return stream << position.name << "@" << position.bit_offset;
}

TEST(DDLDecoder, DynamicArraysSizedByTheBuffer)
{
    std::shared_ptr<const StructLayout> layout = countedLayout();
    struct Case
    {
        uint32_t count;
        std::vector<Position> elements;
        size_t deserialized_size;
        size_t serialized_size;
    };
    // With count 3, n takes bits 0 to 31, the copies start at 32, 48 and 64, and t at 80. That
    // ends at byte 11, which the struct alignment of 4 rounds up to 12 when deserialized. With
    // count 0, t moves up to 32 and the sizes are 8 and 5.
    const Case cases[] = {
        {3,
         {{"n", 0}, {"v[0]", 32}, {"v[1]", 48}, {"v[2]", 64}, {"t", 80}},
         12,
         11},
        {0, {{"n", 0}, {"t", 32}}, 8, 5},
        {1, {{"n", 0}, {"v[0]", 32}, {"t", 48}}, 8, 7},
    };
    for (const Case& test_case : cases)
    {
        for (const DataRepresentation representation : both)
        {
            SCOPED_TRACE(std::to_string(test_case.count) + " " + nameOf(representation));
            uint8_t buffer[16] = {};
            // Puts the count where n lies in both representations; n is declared little endian, so
            // on a little endian host the same bytes serve both.
            std::memcpy(buffer, &test_case.count, 4);
            const Decoder decoder(layout, buffer, sizeof(buffer), representation);
            EXPECT_EQ(decoder.isValid(), SUCCESS);
            EXPECT_EQ(decoder.getElementCount(), test_case.elements.size());
            EXPECT_EQ(positions(decoder), test_case.elements);
            EXPECT_EQ(decoder.getBufferSize(deserialized), test_case.deserialized_size);
            EXPECT_EQ(decoder.getBufferSize(serialized), test_case.serialized_size);
            // Only n precedes the dynamic part, so the static size stays 4 whatever the count is.
            EXPECT_EQ(decoder.getStaticBufferSize(deserialized), 4u);
        }
    }
}

TEST(DDLDecoder, CopiesOfADynamicStructArrayFollowWithoutPadding)
{
    // An item is 5 bytes of content with alignment 4, so padding between copies would show up as a
    // gap after items[0].b.
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tItem", el("u", "tUInt32", 0, "alignment=\"4\"") + el("b", "tUInt8", 4),
                   "alignment=\"4\"") +
                st("tS",
                   el("count", "tUInt8", 0) +
                       el("items", "tItem", 1, "arraysize=\"count\" alignment=\"4\""),
                   "alignment=\"4\"")),
        "tS");
    uint8_t buffer[16] = {2};
    const Decoder decoder(layout, buffer, sizeof(buffer), deserialized);
    ASSERT_EQ(decoder.isValid(), SUCCESS);
    // The first item is aligned from byte 1 to byte 4, but the second starts at bit 72, right
    // after items[0].b, and not at 96. The content ends at byte 14 and the struct alignment makes
    // it 16; serialized it is 1 + 2 * 5 = 11 bytes.
    EXPECT_EQ(positions(decoder), (std::vector<Position>{{"count", 0},
                                                         {"items[0].u", 32},
                                                         {"items[0].b", 64},
                                                         {"items[1].u", 72},
                                                         {"items[1].b", 104}}));
    EXPECT_EQ(decoder.getBufferSize(deserialized), 16u);
    EXPECT_EQ(decoder.getBufferSize(serialized), 11u);
}

TEST(DDLDecoder, ValuesOfEveryTypeInBothRepresentations)
{
    const std::string elements =
        el("b", "tBool", 0) + el("i8", "tInt8", 1) + el("u8", "tUInt8", 2) +
        el("i16", "tInt16", 3, "byteorder=\"BE\"") + el("u16", "tUInt16", 5) +
        el("i32", "tInt32", 7, "byteorder=\"BE\"") + el("u32", "tUInt32", 11) +
        el("i64", "tInt64", 15, "byteorder=\"BE\"") + el("u64", "tUInt64", 23) +
        el("f32", "tFloat32", 31, "byteorder=\"BE\"") + el("f64", "tFloat64", 35) +
        el("narrow", "tInt16", 43, "bitpos=\"2\" numbits=\"12\" byteorder=\"BE\"") +
        el("unarrow", "tUInt16", 45, "bitpos=\"2\" numbits=\"12\"");
    std::shared_ptr<const StructLayout> layout = layoutOf(ddlText(st("tS", elements)), "tS");
    ASSERT_EQ(layout->isValid(), SUCCESS);
    // Values are chosen to expose sign and width mistakes: 4000000000 does not fit a signed 32-bit
    // number, 1 << 63 sets only the top bit, and -2048 and 4095 are the limits of signed and
    // unsigned 12-bit fields.
    const std::vector<Variant> values = {
        Variant(true),          Variant(int8_t(-5)),       Variant(uint8_t(200)),
        Variant(int16_t(-300)), Variant(uint16_t(60000)),  Variant(int32_t(-70000)),
        Variant(4000000000u),   Variant(int64_t(-5497558138880)), Variant(uint64_t(1) << 63),
        Variant(1.5f),          Variant(-2.25),            Variant(int16_t(-2048)),
        Variant(uint16_t(4095))};
    for (const DataRepresentation representation : both)
    {
        SCOPED_TRACE(nameOf(representation));
        // Sized exactly to the layout, so the last field also tests the upper bound.
        std::vector<uint8_t> buffer(layout->getStaticBufferSize(representation));
        Codec codec(layout, buffer.data(), buffer.size(), representation);
        ASSERT_EQ(codec.isValid(), SUCCESS);
        ASSERT_EQ(codec.getElementCount(), values.size());
        // All elements are written before any is read back, so a write that spills into a
        // neighbour is noticed.
        for (size_t index = 0; index < values.size(); ++index)
        {
            SCOPED_TRACE(index);
            ASSERT_EQ(codec.setElementValue(index, values[index]), SUCCESS);
        }
        for (size_t index = 0; index < values.size(); ++index)
        {
            SCOPED_TRACE(index);
            Variant read;
            ASSERT_EQ(codec.getElementValue(index, read), SUCCESS);
            // The type is checked apart from the value, so a number of equal value but another
            // width does not pass.
            EXPECT_EQ(read.getType(), values[index].getType());
            EXPECT_EQ(read, values[index]);
        }
        // Raw reads give the native type.
        int16_t narrow = 0;
        // Index 11 is the 12-bit field "narrow". Its bits 0x800 have the sign bit set and must
        // widen to 0xF800, which is -2048.
        ASSERT_EQ(codec.getElementValue(11, &narrow), SUCCESS);
        EXPECT_EQ(narrow, -2048);
        EXPECT_EQ(access_element::get_value(codec, "f64"), Variant(-2.25));
    }

    // The serialized bytes: big endian where asked, fields packed at their
    // bit positions.
    std::vector<uint8_t> bytes(layout->getStaticBufferSize(serialized));
    Codec codec(layout, bytes.data(), bytes.size(), serialized);
    // Index 3 is big endian at bytes 3 and 4, index 4 little endian at bytes 5 and 6. The same
    // number in both shows the two orders side by side.
    ASSERT_EQ(codec.setElementValue(3, Variant(int16_t(0x1234))), SUCCESS);
    ASSERT_EQ(codec.setElementValue(4, Variant(uint16_t(0x1234))), SUCCESS);
    ASSERT_EQ(codec.setElementValue(12, Variant(uint16_t(0xABC))), SUCCESS);
    EXPECT_EQ(bytes[3], 0x12);
    EXPECT_EQ(bytes[4], 0x34);
    EXPECT_EQ(bytes[5], 0x34);
    EXPECT_EQ(bytes[6], 0x12);
    // 0xABC shifted left by bit position 2 is 0x2AF0, so byte 45 holds 0xF0 and byte 46 holds
    // 0x2A.
    EXPECT_EQ(bytes[45], 0xBC << 2 & 0xFF);
    EXPECT_EQ(bytes[46], (0xABC >> 6) & 0xFF);
}

TEST(DDLDecoder, BoolBytesOtherThanZeroAndOneReadAsTrue)
{
    std::shared_ptr<const StructLayout> layout =
        layoutOf(ddlText(st("tS", el("flag", "tBool", 0, "numbits=\"1\""))), "tS");
    // 0x5A has its lowest bit clear, so a conversion that merely copied that bit into the 1-bit
    // field would turn true into false.
    uint8_t deserialized_sample[1] = {0x5A};
    const Decoder decoder(layout, deserialized_sample, 1, deserialized);
    Variant value;
    ASSERT_EQ(decoder.getElementValue(0, value), SUCCESS);
    EXPECT_EQ(value, Variant(true));
    // Only bit 0, the flag's own, starts clear. The expected 0xFF shows that bit set and the other
    // seven kept.
    uint8_t serialized_sample[1] = {0xFE};
    Codec codec = decoder.makeCodecFor(serialized_sample, 1, serialized);
    ASSERT_EQ(serialization::transform(decoder, codec), SUCCESS);
    EXPECT_EQ(serialized_sample[0], 0xFF);
}

TEST(DDLDecoder, Addresses)
{
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tS", el("a", "tUInt16", 0) + el("flag", "tBool", 2, "bitpos=\"3\" numbits=\"1\""))),
        "tS");
    uint8_t buffer[4] = {};
    const Decoder in_serialized(layout, buffer, sizeof(buffer), serialized);
    // Element 0 fills whole bytes and has an address in the serialized buffer. The flag begins at
    // bit 3 of its byte, where no pointer can lead, so it gives nullptr.
    EXPECT_EQ(in_serialized.getElementAddress(0), buffer);
    EXPECT_EQ(in_serialized.getElementAddress(1), nullptr);
    const Decoder in_deserialized(layout, buffer, sizeof(buffer), deserialized);
    // Deserialized, the flag takes a full byte at offset 2 and becomes addressable.
    EXPECT_EQ(in_deserialized.getElementAddress(1), buffer + 2);
    EXPECT_EQ(in_deserialized.getElementAddress(2), nullptr);
    // Two bytes hold a completely but end before the flag, so only the first address exists.
    const Decoder too_small(layout, buffer, 2, deserialized);
    EXPECT_EQ(too_small.getElementAddress(0), buffer);
    EXPECT_EQ(too_small.getElementAddress(1), nullptr);
    Codec codec(layout, buffer, sizeof(buffer), deserialized);
    EXPECT_EQ(codec.getElementAddress(1), static_cast<void*>(buffer + 2));
}

TEST(DDLDecoder, ABufferTooSmallIsInvalidButElementsInsideStillRead)
{
    // Both representations need 5 bytes, a at byte 0 and b at bytes 1 to 4, and the buffer is
    // announced as 4. Element b is therefore cut off by a single byte.
    std::shared_ptr<const StructLayout> layout =
        layoutOf(ddlText(st("tS", el("a", "tUInt8", 0) + el("b", "tUInt32", 1))), "tS");
    uint8_t buffer[5] = {7, 1, 2, 3, 4};
    for (const DataRepresentation representation : both)
    {
        SCOPED_TRACE(nameOf(representation));
        const StaticDecoder static_decoder(layout, buffer, 4, representation);
        const Decoder decoder(layout, buffer, 4, representation);
        EXPECT_EQ(static_decoder.isValid(), ERR_INVALID_ARG);
        EXPECT_EQ(decoder.isValid(), ERR_INVALID_ARG);
        uint8_t value = 0;
        EXPECT_EQ(decoder.getElementValue(0, &value), SUCCESS);
        EXPECT_EQ(value, 7);
        // The marker value must survive, which shows that a refused read leaves the output alone.
        uint32_t outside = 0xDEADBEEF;
        EXPECT_EQ(decoder.getElementValue(1, &outside), ERR_INVALID_ARG);
        EXPECT_EQ(outside, 0xDEADBEEFu);
        // A write outside the buffer touches nothing.
        Codec codec(layout, buffer, 4, representation);
        EXPECT_EQ(codec.setElementValue(1, Variant(uint32_t(9))), ERR_INVALID_ARG);
        // Bytes 1 to 3 lie inside the announced buffer, so a partial write of b would change them.
        EXPECT_EQ(buffer[1], 1);
        EXPECT_EQ(buffer[3], 3);
    }
}

TEST(DDLDecoder, IndexesPastTheEnd)
{
    std::shared_ptr<const StructLayout> layout = countedLayout();
    // A count of 1 gives the codec n, v[0] and t, while the static codec knows n alone. Index 1 is
    // therefore valid for one and past the end for the other.
    uint8_t buffer[16] = {1};
    Codec codec(layout, buffer, sizeof(buffer), deserialized);
    StaticCodec static_codec(layout, buffer, sizeof(buffer), deserialized);
    ASSERT_EQ(codec.getElementCount(), 3u);
    EXPECT_EQ(static_codec.getElementCount(), 1u);
    // The pointer starts out non-null so that the check below can tell that a failed getElement
    // resets it.
    const StructElement placeholder;
    const StructElement* element = &placeholder;
    EXPECT_EQ(codec.getElement(3, element), ERR_INVALID_INDEX);
    EXPECT_EQ(element, nullptr);
    EXPECT_EQ(static_codec.getElement(1, element), ERR_INVALID_INDEX);
    uint64_t value = 0;
    Variant variant;
    EXPECT_EQ(codec.getElementValue(3, &value), ERR_INVALID_INDEX);
    EXPECT_EQ(codec.getElementValue(3, variant), ERR_INVALID_INDEX);
    EXPECT_EQ(codec.setElementValue(3, &value), ERR_INVALID_INDEX);
    EXPECT_EQ(codec.setElementValue(3, variant), ERR_INVALID_INDEX);
    EXPECT_EQ(static_codec.setElementValue(1, &value), ERR_INVALID_INDEX);
    EXPECT_EQ(codec.getElementAddress(3), nullptr);
    EXPECT_EQ(codec.getLayoutElement(3), nullptr);
    // Dynamic elements are reached through the decoder, not the static one.
    ASSERT_EQ(codec.getElement(1, element), SUCCESS);
    EXPECT_EQ(element->name, "v[0]");

    size_t index = 0;
    // The lookup by name covers elements behind the dynamic array: t is index 2 here because of
    // the single copy of v.
    EXPECT_EQ(access_element::find_index(codec, "t", index), SUCCESS);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(access_element::find_index(codec, "nowhere", index), access_element::ERR_NOT_FOUND);
    EXPECT_TRUE(access_element::get_value(codec, "nowhere").isEmpty());
}

TEST(DDLDecoder, ValueTypesWithoutNativeTypeAreNotSupported)
{
    // Built by hand with sizes that fit the buffer, so the refusal can come only from the value
    // type and not from a range check.
    StructLayoutElement element;
    element.type = ku_util::variant::VT_String;
    element.deserialized.bit_size = 8;
    element.serialized.bit_size = 8;
    uint8_t buffer[8] = {};
    uint64_t value = 0;
    Variant variant;
    // Both accessors are reached through their common base; the casts give the braced list a
    // single element type.
    for (const ElementAccessor* accessor :
         {static_cast<const ElementAccessor*>(&DeserializedAccessor::getInstance()),
          static_cast<const ElementAccessor*>(&SerializedAccessor::getInstance())})
    {
        EXPECT_EQ(accessor->getValue(element, buffer, sizeof(buffer), variant), ERR_NOT_SUPPORTED);
        EXPECT_EQ(accessor->setValue(element, buffer, sizeof(buffer), Variant(1)),
                  ERR_NOT_SUPPORTED);
    }
    EXPECT_EQ(SerializedAccessor::getInstance().getValue(element, buffer, sizeof(buffer), &value),
              ERR_NOT_SUPPORTED);
    EXPECT_EQ(DeserializedAccessor::getInstance().getRepresentation(), deserialized);
    EXPECT_EQ(SerializedAccessor::getInstance().getRepresentation(), serialized);
}

TEST(DDLCodec, SetConstantsWritesEveryConstantAndNothingElse)
{
    // 513 is 0x0201, two different bytes, so a wrong byte order would read as 258.
    const std::string enums = "<enum name=\"eMode\" type=\"tUInt16\"><element name=\"ON\" "
                              "value=\"513\"/><element name=\"OFF\" value=\"2\"/></enum>";
    std::shared_ptr<const StructLayout> layout = layoutOf(
        ddlText(st("tS", el("a", "eMode", 0, "value=\"ON\" byteorder=\"BE\"") +
                             el("b", "tUInt8", 2) + el("c", "eMode", 3, "value=\"OFF\"") +
                             el("d", "eMode", 5)),
                enums),
        "tS");
    for (const DataRepresentation representation : both)
    {
        SCOPED_TRACE(nameOf(representation));
        // The 0xEE filling marks what setConstants must leave alone: b, which is no enum, and d,
        // which has an enum type but no constant value.
        std::vector<uint8_t> buffer(layout->getStaticBufferSize(representation), 0xEE);
        Codec codec(layout, buffer.data(), buffer.size(), representation);
        ASSERT_EQ(codec.setConstants(), SUCCESS);
        EXPECT_EQ(access_element::get_value(codec, "a"), Variant(uint16_t(513)));
        EXPECT_EQ(access_element::get_value(codec, "b"), Variant(uint8_t(0xEE)));
        EXPECT_EQ(access_element::get_value(codec, "c"), Variant(uint16_t(2)));
        EXPECT_EQ(access_element::get_value(codec, "d"), Variant(uint16_t(0xEEEE)));
        // Runs over the same layout and buffer; every element here is static, so the static codec
        // has the same constants to write.
        StaticCodec static_codec(layout, buffer.data(), buffer.size(), representation);
        EXPECT_EQ(static_codec.setConstants(), SUCCESS);
    }
    // Without enums there is nothing to write.
    std::shared_ptr<const StructLayout> plain =
        layoutOf(ddlText(st("tS", el("b", "tUInt8", 0))), "tS");
    uint8_t byte = 0xEE;
    Codec plain_codec(plain, &byte, 1, deserialized);
    EXPECT_EQ(plain_codec.setConstants(), SUCCESS);
    EXPECT_EQ(byte, 0xEE);
}

TEST(DDLDecoder, UnreadableSizesAreLoggedAndMakeTheDecoderInvalid)
{
    // buffer_size is what the decoder is told, and may be less than the 16 bytes that really stand
    // behind the pointer.
    struct Case
    {
        const char* name;
        std::shared_ptr<const StructLayout> layout;
        size_t buffer_size;
    };
    const Case cases[] = {
        // The size element lies outside the truncated sample.
        {"truncated sample", countedLayout(), 2},
        {"size element named nowhere",
         layoutOf(ddlText(st("tS", el("n", "tUInt8", 0) +
                                       el("v", "tUInt8", 1, "arraysize=\"nowhere\""))),
                  "tS"),
         16},
    };
    for (const Case& test_case : cases)
    {
        for (const DataRepresentation representation : both)
        {
            SCOPED_TRACE(std::string(test_case.name) + " " + nameOf(representation));
            RecordingLogger logger;
            uint8_t buffer[16] = {3};
            const Decoder decoder(test_case.layout, buffer, test_case.buffer_size, representation);
            EXPECT_EQ(decoder.isValid(), ERR_INVALID_ARG);
            Codec codec(test_case.layout, buffer, test_case.buffer_size, representation);
            EXPECT_EQ(codec.isValid(), ERR_INVALID_ARG);
            // Gets the whole 16-byte buffer and is still invalid: a codec made from a decoder
            // takes over its failed resolution and does not try again.
            const Codec shared = decoder.makeCodecFor(buffer, sizeof(buffer), representation);
            EXPECT_EQ(shared.isValid(), ERR_INVALID_ARG);
            // Two entries, one each for the decoder and the codec built from the layout;
            // makeCodecFor resolves nothing and so logs nothing.
            ASSERT_EQ(RecordingLogger::entries().size(), 2u);
            EXPECT_EQ(RecordingLogger::entries()[0].message, "Failed to calculate dynamic elements");
            EXPECT_EQ(RecordingLogger::entries()[0].log_level, 10);
            // Only the start of the source text is fixed, so edits that move the logging call
            // within its file do not break the test.
            EXPECT_EQ(RecordingLogger::entries()[0].source.find("codec/codec.cpp("), 0u);
        }
    }
}

TEST(DDLDecoder, CopiesThatAddNothingEndTheArray)
{
    // A huge count of an empty struct resolves at once.
    for (const char* count_type : {"tUInt32", "tUInt64", "tInt64"})
    {
        SCOPED_TRACE(count_type);
        std::shared_ptr<const StructLayout> layout = countedLayout(count_type, "tEmpty");
        ASSERT_EQ(layout->isValid(), SUCCESS);
        uint8_t buffer[16];
        // All bits set read as 4294967295 for tUInt32, the largest 64-bit number for tUInt64 and
        // -1 for tInt64. Each must resolve successfully, since a copy of tEmpty contributes no
        // element.
        std::memset(buffer, 0xFF, sizeof(buffer));
        const Decoder decoder(layout, buffer, sizeof(buffer), serialized);
        EXPECT_EQ(decoder.isValid(), SUCCESS);
        std::vector<std::string> names;
        for (size_t index = 0; index < decoder.getElementCount(); ++index)
        {
            names.push_back(decoder.getLayoutElement(index)->name);
        }
        // No entry for v appears, and t is still found after the array.
        EXPECT_EQ(names, (std::vector<std::string>{"n", "t"}));
    }
}

TEST(DDLDecoder, FloatingCounts)
{
    std::shared_ptr<const StructLayout> single = countedLayout("tFloat32", "tUInt8");
    std::shared_ptr<const StructLayout> wide = countedLayout("tFloat64", "tUInt8");
    struct Case
    {
        double count;
        Result expected;
        size_t elements;
    };
    // A count of 3 yields n, three copies and t, five elements. For the refused counts only the
    // static n remains. 1e20 is finite in both floating types but exceeds every 64-bit integer.
    const Case cases[] = {
        {3.0, SUCCESS, 5},
        {-1.0, ERR_INVALID_ARG, 1},
        {std::numeric_limits<double>::quiet_NaN(), ERR_INVALID_ARG, 1},
        {std::numeric_limits<double>::infinity(), ERR_INVALID_ARG, 1},
        {1e20, ERR_INVALID_ARG, 1},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.count);
        RecordingLogger logger;
        uint8_t buffer[24] = {};
        // Narrowing keeps NaN and infinity as they are, so one table serves both count types.
        const float single_count = static_cast<float>(test_case.count);
        std::memcpy(buffer, &single_count, sizeof(single_count));
        const Decoder from_single(single, buffer, sizeof(buffer), deserialized);
        EXPECT_EQ(from_single.isValid().getErrorCode(), test_case.expected.getErrorCode());
        EXPECT_EQ(from_single.getElementCount(), test_case.elements);
        // Overwrites the single precision count at the start of the buffer, so from_single must
        // have been checked before this point.
        std::memcpy(buffer, &test_case.count, sizeof(test_case.count));
        const Decoder from_double(wide, buffer, sizeof(buffer), deserialized);
        EXPECT_EQ(from_double.isValid().getErrorCode(), test_case.expected.getErrorCode());
    }
}

TEST(DDLDecoder, CountsBeyondTheCapFailBeforeTheArrayIsExpanded)
{
    std::shared_ptr<const StructLayout> layout = countedLayout("tUInt32", "tUInt8");
    RecordingLogger logger;
    uint8_t buffer[16];
    // Gives n the value 4294967295. The decoder must refuse it with one log entry and keep just n,
    // without creating copies.
    std::memset(buffer, 0xFF, sizeof(buffer));
    const Decoder decoder(layout, buffer, sizeof(buffer), serialized);
    EXPECT_EQ(decoder.isValid(), ERR_OUT_OF_RANGE);
    EXPECT_EQ(decoder.getElementCount(), 1u);
    EXPECT_EQ(RecordingLogger::entries().size(), 1u);

    // A count within the cap that the buffer cannot hold.
    buffer[3] = 0;
    const Decoder outside(layout, buffer, sizeof(buffer), serialized);
    EXPECT_EQ(outside.isValid(), ERR_INVALID_ARG);
    // 17 is one byte past the 16-byte buffer: the expansion ends at the first element outside it
    // and does not build the millions of copies asked for.
    EXPECT_EQ(outside.getBufferSize(serialized), 17u);
}

TEST(DDLDecoder, AlignmentZeroOfADynamicElementCountsAsOne)
{
    std::unique_ptr<DDLDescription> description = importText(ddlText(st(
        "tS", el("n", "tUInt8", 0) + el("v", "tUInt16", 1, "arraysize=\"n\" alignment=\"2\""))));
    // Set after the import, through a cast, and before layoutOf, since the layout takes its
    // alignments from the description when it is built.
    description->getStructByName("tS")->getElements()[1]->setAlignment(
        static_cast<DDLAlignment::AlignmentType>(0));
    std::shared_ptr<const StructLayout> layout = layoutOf(*description, "tS");
    uint8_t buffer[8] = {2};
    const Decoder decoder(layout, buffer, sizeof(buffer), deserialized);
    ASSERT_EQ(decoder.isValid(), SUCCESS);
    // v[0] starts at bit 8, directly behind n. The alignment of 2 from the document would have
    // moved it to bit 16.
    EXPECT_EQ(positions(decoder),
              (std::vector<Position>{{"n", 0}, {"v[0]", 8}, {"v[1]", 24}}));
}

TEST(DDLDecoder, CodecsMadeFromADecoderShareItsPositions)
{
    std::shared_ptr<const StructLayout> layout = countedLayout();
    uint8_t sample[16] = {2};
    const Decoder decoder(layout, sample, sizeof(sample), deserialized);
    ASSERT_EQ(decoder.isValid(), SUCCESS);
    // Two copies of v make 4 + 2 * 2 + 1 = 9 serialized bytes. The vector is zero-filled, so the
    // count stored in the target is 0 and contradicts the sample on purpose.
    std::vector<uint8_t> target(decoder.getBufferSize(serialized));
    ASSERT_EQ(target.size(), 9u);
    Codec codec = decoder.makeCodecFor(target.data(), target.size(), serialized);
    ASSERT_EQ(codec.isValid(), SUCCESS);
    EXPECT_EQ(codec.getElementCount(), decoder.getElementCount());
    EXPECT_EQ(codec.getBufferSize(serialized), decoder.getBufferSize(serialized));
    // The target's own (zero) count does not move anything.
    for (size_t index = 0; index < decoder.getElementCount(); ++index)
    {
        // The pointers themselves are compared: the codec refers to the decoder's resolved
        // elements and not to equal ones of its own.
        EXPECT_EQ(codec.getLayoutElement(index), decoder.getLayoutElement(index));
    }
    // A decoder built from another decoder shares the positions in the same way and reports 4
    // elements over the zeroed target.
    const Decoder other(decoder, target.data(), target.size(), serialized);
    EXPECT_EQ(other.getElementCount(), 4u);
    // Built from the layout, a codec resolves against the target's own count of 0 and finds only n
    // and t. To receive a converted sample, a codec therefore has to come from the decoder.
    const Codec from_layout(layout, target.data(), target.size(), serialized);
    EXPECT_EQ(from_layout.getElementCount(), 2u);
}

} // namespace
