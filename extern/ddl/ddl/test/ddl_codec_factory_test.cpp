// The codec factory and the transform between representations: building
// from a struct name and a DDL text, the texts of its failures, and
// conversions of samples there and back.
#include "codec_support.h"
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::st;
using ku_util::result::SUCCESS;
using ku_util::variant::Variant;

// Attribute texts place the elements in the serialized form: the number is the byte position,
// bitpos the bit within it. In tSample, flags starts at byte 2, bit 1, so it covers bits 17 to 24
// and pushes value to bit 25 and ratio to bit 57. In tList, tail is declared at byte 1 like items,
// because its real place depends on n and follows the last item.
const std::string sensor_text = ddlText(
    st("tSample",
       el("id", "tUInt16", 0, "byteorder=\"BE\" alignment=\"2\"") +
           el("flags", "tUInt8", 2, "bitpos=\"1\" numbits=\"8\"") +
           el("value", "tInt32", 3, "bitpos=\"1\" byteorder=\"BE\" alignment=\"4\" unit=\"Metre\"") +
           el("ratio", "tFloat64", 7, "bitpos=\"1\" alignment=\"8\""),
       "alignment=\"8\"") +
    st("tList", el("n", "tUInt8", 0) +
                    el("items", "tInt16", 1, "arraysize=\"n\" byteorder=\"BE\" alignment=\"2\"") +
                    el("tail", "tUInt8", 1)));

TEST(DDLCodecFactory, FromAStructNameAndADDLText)
{
    const CodecFactory factory("tSample", sensor_text.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    // 2 + 1, padded to 4, + 4, padded to 8, + 8.
    EXPECT_EQ(factory.getStaticBufferSize(deserialized), 16u);
    // Equal to the deserialized size only by coincidence: ratio starts at bit 57 and ends after
    // 121 bits, which round up to 16 bytes.
    EXPECT_EQ(factory.getStaticBufferSize(serialized), 16u);
    ASSERT_EQ(factory.getStaticElementCount(), 4u);
    const StructElement* element = nullptr;
    // The assertion has to stop the test on failure, since element would still be null when it is
    // dereferenced below.
    ASSERT_EQ(factory.getStaticElement(2, element), SUCCESS);
    EXPECT_EQ(element->name, "value");
    EXPECT_EQ(element->type, ku_util::variant::VT_Int32);
    // Index 4 is one past the last element. The call fails and leaves the output pointer alone, so
    // element still points at value afterwards.
    EXPECT_EQ(factory.getStaticElement(4, element), ERR_INVALID_INDEX);
    EXPECT_EQ(element->name, "value");

    uint8_t sample[16] = {};
    // No representation is passed here; the check below pins deserialized as the default.
    const Decoder decoder = factory.makeDecoderFor(sample, sizeof(sample));
    EXPECT_EQ(decoder.isValid(), SUCCESS);
    EXPECT_EQ(decoder.getRepresentation(), deserialized);
    EXPECT_EQ(decoder.getElementCount(), 4u);
}

TEST(DDLCodecFactory, Failures)
{
    // A default constructed factory has no layout, yet it can be queried: it reports its state as
    // an error and counts zero elements.
    const CodecFactory empty;
    EXPECT_EQ(empty.isValid(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(empty.getStaticElementCount(), 0u);

    const CodecFactory missing("tNowhere", sensor_text.c_str());
    EXPECT_EQ(missing.isValid(), ERR_NOT_FOUND);
    EXPECT_STREQ(missing.isValid().getDescription(),
                 "Unable to find definitions for struct tNowhere");
    EXPECT_EQ(missing.getStaticElementCount(), 0u);
    EXPECT_EQ(missing.getStaticBufferSize(deserialized), 0u);
    uint8_t byte = 0;
    // A decoder made by a failed factory reports ERR_NOT_INITIALIZED, not the factory's own
    // ERR_NOT_FOUND, so the cause has to be read from the factory.
    EXPECT_EQ(missing.makeDecoderFor(&byte, 1).isValid(), ERR_NOT_INITIALIZED);

    ddl_test::RecordingLogger logger;
    const CodecFactory not_xml("tSample", "this is no <xml");
    EXPECT_EQ(not_xml.isValid(), ERR_OPEN_FAILED);
    // The wording is not fixed here, just that there is some; below it must equal the text kept as
    // the last DDL error.
    EXPECT_NE(std::string(not_xml.isValid().getDescription()), "");
    EXPECT_EQ(DDLError::getLastDDLErrorCode(), ERR_OPEN_FAILED);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(), not_xml.isValid().getDescription());

    // The importer's detailed result is passed on.
    const CodecFactory bad_alignment(
        "tS", ddlText(st("tS", el("x", "tUInt8", 0), "alignment=\"3\"")).c_str());
    // The DDL text was a temporary that ended with the declaration above, so the code and
    // description read here must not depend on it.
    EXPECT_EQ(bad_alignment.isValid(), ERR_INVALID_ARG);
    EXPECT_STREQ(bad_alignment.isValid().getDescription(),
                 "The struct 'tS' has an invalid alignment of '3'");
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(),
                 "The struct 'tS' has an invalid alignment of '3'");

    // And so is the layout's.
    const CodecFactory cycle(
        "tA", ddlText(st("tA", el("b", "tB", 0)) + st("tB", el("a", "tA", 0))).c_str());
    // tA holds tB through b, and tB holds tA through a. The path 'b.a' in the message leads from
    // the outer struct to the element that closes the circle.
    EXPECT_EQ(cycle.isValid(), ERR_INVALID_ARG);
    EXPECT_STREQ(cycle.isValid().getDescription(),
                 "The struct 'tA' holds itself through the element 'b.a'.");

    // A null text and a null struct pointer are pointer errors, while a null struct name is
    // treated like a name that does not occur.
    EXPECT_EQ(CodecFactory("tS", nullptr).isValid(), ERR_POINTER);
    EXPECT_EQ(CodecFactory(nullptr, sensor_text.c_str()).isValid(), ERR_NOT_FOUND);
    // The cast selects the constructor that takes a struct rather than a text.
    EXPECT_EQ(CodecFactory(static_cast<const DDLComplex*>(nullptr)).isValid(), ERR_POINTER);
}

TEST(DDLCodecFactory, TextsThatLeavePlaceholdersAreRefused)
{
    // A single struct whose element names a type defined nowhere: the import
    // itself succeeds, but the element would point into the importer.
    const char* const fragment =
        "<struct name=\"tS\" version=\"1\"><element name=\"x\" type=\"tUndefined\" "
        "arraysize=\"1\" bytepos=\"0\" byteorder=\"LE\" alignment=\"1\"/></struct>";
    // One pointer serves all the imports in this test. It has to be null after each refused text
    // and is filled by the last, valid one.
    std::unique_ptr<DDLDescription> description;
    const Result result = getDDL(fragment, description);
    EXPECT_EQ(result, ERR_UNKNOWN);
    EXPECT_STREQ(result.getDescription(), "There are undefined types/structs in this description.");
    EXPECT_EQ(description, nullptr);
    EXPECT_EQ(DDLError::getLastDDLErrorCode(), ERR_UNKNOWN);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(),
                 "There are undefined types/structs in this description.");
    // The factory meets the same refusal when it imports the fragment, so no layout is built on an
    // unresolved type.
    EXPECT_EQ(CodecFactory("tS", fragment).isValid(), ERR_UNKNOWN);

    // A unit fragment with an unknown reference unit alike.
    EXPECT_EQ(getDDL("<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator>"
                     "<offset>0</offset><refUnit name=\"nowhere\" power=\"1\" prefix=\"kilo\"/>"
                     "</unit>",
                     description),
              ERR_UNKNOWN);
    EXPECT_EQ(description, nullptr);

    // A failing import leaves nothing behind (the sanitizer sees leaks).
    EXPECT_EQ(getDDL(ddlText(st("tS", el("x", "tLater", 0))).c_str(), description), ERR_UNKNOWN);
    EXPECT_EQ(description, nullptr);
    EXPECT_STREQ(DDLError::getLastDDLErrorDescription(),
                 "There are undefined types/structs in this description.");

    // A single struct with its types resolved is fine.
    ASSERT_EQ(getDDL("<struct name=\"tS\" version=\"1\"><element name=\"x\" type=\"tUInt8\" "
                     "arraysize=\"1\" bytepos=\"0\" byteorder=\"LE\" alignment=\"1\"/></struct>",
                     description),
              SUCCESS);
    ASSERT_NE(description, nullptr);
    EXPECT_NE(description->getStructByName("tS"), nullptr);
}

TEST(DDLCodecFactory, MovesKeepALayout)
{
    CodecFactory target;
    CodecFactory source("tSample", sensor_text.c_str());
    // Move assignment takes the layout away from source, which then counts zero elements.
    target = std::move(source);
    EXPECT_EQ(target.isValid(), SUCCESS);
    EXPECT_EQ(target.getStaticElementCount(), 4u);
    EXPECT_EQ(source.getStaticElementCount(), 0u);
    // Unlike the assignment above, constructing from an rvalue leaves target with its four
    // elements; both factories can be used afterwards.
    const CodecFactory moved(std::move(target));
    EXPECT_EQ(moved.getStaticElementCount(), 4u);
    EXPECT_EQ(target.getStaticElementCount(), 4u);
    // Decoders outlive their factory.
    uint8_t sample[16] = {};
    // Declared outside the inner scope, as is sample, so that the decoder and its buffer are still
    // there once the factory is destroyed.
    std::unique_ptr<Decoder> decoder;
    {
        const CodecFactory scoped("tSample", sensor_text.c_str());
        decoder.reset(new Decoder(scoped.makeDecoderFor(sample, sizeof(sample))));
    }
    EXPECT_EQ(decoder->isValid(), SUCCESS);
}

TEST(DDLTransform, ThereAndBackKeepsEveryValue)
{
    const CodecFactory factory("tSample", sensor_text.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    // The vector starts zeroed, which matters for the final comparison: byte 3 is padding between
    // flags and value, belongs to no element and must be equal in both buffers.
    std::vector<uint8_t> original(factory.getStaticBufferSize(deserialized));
    // The factory makes decoders; a codec over the same buffer writes it.
    Codec writer = factory.makeDecoderFor(original.data(), original.size())
                       .makeCodecFor(original.data(), original.size(), deserialized);
    // Each Variant carries the exact type of its element: 16 bits unsigned for id, 8 for flags, 32
    // signed for value and a double for ratio.
    ASSERT_EQ(writer.setElementValue(0, Variant(uint16_t(0xBEEF))), SUCCESS);
    ASSERT_EQ(writer.setElementValue(1, Variant(uint8_t(0xA5))), SUCCESS);
    ASSERT_EQ(writer.setElementValue(2, Variant(int32_t(-123456789))), SUCCESS);
    ASSERT_EQ(writer.setElementValue(3, Variant(3.0625)), SUCCESS);

    const Decoder decoder = factory.makeDecoderFor(original.data(), original.size(), deserialized);
    // The decoder can give the size for either representation, whichever one it reads itself.
    std::vector<uint8_t> packed(decoder.getBufferSize(serialized));
    Codec to_serialized = decoder.makeCodecFor(packed.data(), packed.size(), serialized);
    ASSERT_EQ(serialization::transform(decoder, to_serialized), SUCCESS);
    // id big endian at byte 0, flags from bit 17.
    EXPECT_EQ(packed[0], 0xBE);
    EXPECT_EQ(packed[1], 0xEF);
    // flags starts at bit 1, so its low seven bits fill the rest of byte 2: 0xA5 shifted left by
    // one is 0x14A, and its low byte is 0x4A. Bit 0 stays clear because it lies before the field.
    EXPECT_EQ(packed[2], 0xA5 << 1 & 0xFF);
    // The top bit of 0xA5 spills into bit 0 of byte 3. The other bits there belong to value, hence
    // the mask.
    EXPECT_EQ(packed[3] & 1, 1);

    const Decoder from_serialized = factory.makeDecoderFor(packed.data(), packed.size(), serialized);
    std::vector<uint8_t> restored(from_serialized.getBufferSize(deserialized));
    Codec to_deserialized = from_serialized.makeCodecFor(restored.data(), restored.size(),
                                                         deserialized);
    ASSERT_EQ(serialization::transform(from_serialized, to_deserialized), SUCCESS);
    // Compares whole buffers, so offsets and padding count as well as values.
    EXPECT_EQ(restored, original);
}

TEST(DDLTransform, NarrowFieldsKeepTheirValues)
{
    const std::string text = ddlText(st(
        "tBits", el("small", "tInt16", 0, "numbits=\"5\"") +
                     el("wide", "tUInt32", 0, "bitpos=\"5\" numbits=\"20\" byteorder=\"BE\"") +
                     el("flag", "tBool", 3, "bitpos=\"1\" numbits=\"1\"")));
    const CodecFactory factory("tBits", text.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    std::vector<uint8_t> packed(factory.getStaticBufferSize(serialized));
    // flag is the last field, at byte 3, bit 1, which makes 26 bits in all and so 4 bytes.
    ASSERT_EQ(packed.size(), 4u);
    // Every bit set: the fields hold -1, 0xFFFFF and true; bit 0 of byte 3
    // and the bits above bit 1 belong to no field.
    std::memset(packed.data(), 0xFF, packed.size());
    const Decoder decoder = factory.makeDecoderFor(packed.data(), packed.size(), serialized);
    std::vector<uint8_t> values(decoder.getBufferSize(deserialized));
    Codec codec = decoder.makeCodecFor(values.data(), values.size(), deserialized);
    ASSERT_EQ(serialization::transform(decoder, codec), SUCCESS);
    // Five set bits in a signed field are sign extended to -1 in the 16 bit value; the unsigned
    // wide keeps its 20 bits as 0xFFFFF. With all bits set, the byte order of wide makes no
    // difference to the result.
    EXPECT_EQ(access_element::get_value(codec, "small"), Variant(int16_t(-1)));
    EXPECT_EQ(access_element::get_value(codec, "wide"), Variant(uint32_t(0xFFFFF)));
    EXPECT_EQ(access_element::get_value(codec, "flag"), Variant(true));

    std::vector<uint8_t> repacked(packed.size());
    Codec back = codec.makeCodecFor(repacked.data(), repacked.size(), serialized);
    // codec was the target above and is now the source. The cast makes transform see it as a
    // Decoder.
    ASSERT_EQ(serialization::transform(static_cast<const Decoder&>(codec), back), SUCCESS);
    // repacked starts zeroed and just the fields are written. wide covers bits 5 to 24, so its
    // last bit is bit 0 of byte 3, and flag is bit 1: together 0x03. The six bits above stay clear
    // although they were set in packed.
    EXPECT_EQ(repacked, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x03}));
}

TEST(DDLTransform, DynamicArraysAreSizedByTheSample)
{
    const CodecFactory factory("tList", sensor_text.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    // n = 3, then 3 items aligned to 2, then tail.
    std::vector<uint8_t> sample = {3, 0, 1, 0, 2, 0, 3, 0, 9, 0, 0, 0};
    const Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size(), deserialized);
    ASSERT_EQ(decoder.isValid(), SUCCESS);
    // n, three items and tail.
    ASSERT_EQ(decoder.getElementCount(), 5u);
    // Sizes follow from n, not from the 12 bytes handed in: 1 + 1 padding + 6 + 1 is 9
    // deserialized. The serialized form has no padding and needs 8.
    ASSERT_EQ(decoder.getBufferSize(deserialized), 9u);
    ASSERT_EQ(decoder.getBufferSize(serialized), 8u);
    std::vector<uint8_t> packed(decoder.getBufferSize(serialized));
    Codec codec = decoder.makeCodecFor(packed.data(), packed.size(), serialized);
    // packed is still all zero, so its own n would give no items. The codec has to take the array
    // size from the decoder that made it.
    ASSERT_EQ(codec.getElementCount(), decoder.getElementCount());
    ASSERT_EQ(serialization::transform(decoder, codec), SUCCESS);
    EXPECT_EQ(packed, (std::vector<uint8_t>{3, 0, 1, 0, 2, 0, 3, 9}));

    // This decoder starts afresh from the factory and must find n = 3 in the packed bytes
    // themselves.
    const Decoder reread = factory.makeDecoderFor(packed.data(), packed.size(), serialized);
    ASSERT_EQ(reread.getElementCount(), 5u);
    std::vector<uint8_t> restored(reread.getBufferSize(deserialized));
    Codec back = reread.makeCodecFor(restored.data(), restored.size(), deserialized);
    ASSERT_EQ(serialization::transform(reread, back), SUCCESS);
    // The three spare bytes of sample are no part of the struct and are left out of the
    // comparison.
    EXPECT_EQ(restored, std::vector<uint8_t>(sample.begin(), sample.begin() + 9));
}

TEST(DDLTransform, ArrayCopiesConvertAsBlocks)
{
    const std::string text = ddlText(st(
        "tArrays", el("be", "tUInt16", 0, "arraysize=\"4\" byteorder=\"BE\" alignment=\"2\"") +
                       el("le", "tInt32", 8, "arraysize=\"3\" alignment=\"4\"") +
                       el("flags", "tBool", 20, "arraysize=\"2\"") +
                       el("odd", "tUInt16", 22, "arraysize=\"2\" bitpos=\"4\"")));
    const CodecFactory factory("tArrays", text.c_str());
    ASSERT_EQ(factory.isValid(), SUCCESS);
    // A second layout from the same text, since run lengths and the static codec below are reached
    // through a layout and not through the factory.
    std::shared_ptr<const StructLayout> layout = ddl_test::layoutOf(text, "tArrays");
    // Whole copies lying end to end form runs; bools and copies that start
    // inside a byte do not.
    std::vector<size_t> runs;
    for (size_t index = 0; index < layout->getStaticElements().size(); ++index)
    {
        runs.push_back(layout->getStaticRunLength(index));
    }
    // Each entry counts the copies left in the run from that index on, itself included: be gives
    // 4, 3, 2, 1 and le 3, 2, 1. A run ends with its array even though le begins right behind be.
    // flags and odd give zeros.
    EXPECT_EQ(runs, (std::vector<size_t>{4, 3, 2, 1, 3, 2, 1, 0, 0, 0, 0}));
    // There are 11 static elements, so index 11 is past the end and yields 0.
    EXPECT_EQ(layout->getStaticRunLength(11), 0u);

    std::vector<uint8_t> packed(factory.getStaticBufferSize(serialized));
    for (size_t index = 0; index < packed.size(); ++index)
    {
        // Neighbouring bytes differ, so a swapped or shifted copy shows. Bytes 2 and 3 are 0x0F
        // and 0x16, giving be[1] = 0x0F16; bytes 8 to 11 are 0x39, 0x40, 0x47, 0x4E, giving le[0]
        // = 0x4E474039 in little endian.
        packed[index] = static_cast<uint8_t>(index * 7 + 1);
    }
    const Decoder decoder = factory.makeDecoderFor(packed.data(), packed.size(), serialized);
    std::vector<uint8_t> values(decoder.getBufferSize(deserialized));
    Codec codec = decoder.makeCodecFor(values.data(), values.size(), deserialized);
    ASSERT_EQ(serialization::transform(decoder, codec), SUCCESS);
    EXPECT_EQ(access_element::get_value(codec, "be[1]"), Variant(uint16_t(0x0F16)));
    EXPECT_EQ(access_element::get_value(codec, "le[0]"), Variant(int32_t(0x4E474039)));
    // Byte 21 is 148, and a nonzero byte reads as true.
    EXPECT_EQ(access_element::get_value(codec, "flags[1]"), Variant(true));

    // What the element by element road gives.
    std::vector<uint8_t> expected(values.size());
    StaticCodec by_element(layout, expected.data(), expected.size(), deserialized);
    const StaticDecoder reader(layout, packed.data(), packed.size(), serialized);
    for (size_t index = 0; index < reader.getElementCount(); ++index)
    {
        // Raw storage for one element of whichever type: 8 bytes hold the widest one here, and
        // both calls use the same element type for the same index.
        uint64_t value = 0;
        ASSERT_EQ(reader.getElementValue(index, &value), SUCCESS);
        ASSERT_EQ(by_element.setElementValue(index, &value), SUCCESS);
    }
    EXPECT_EQ(values, expected);

    // A target too small for a block takes the copies one by one: those that
    // fit are written, the first that does not fails.
    std::vector<uint8_t> short_target(5, 0);
    Codec too_small = decoder.makeCodecFor(short_target.data(), short_target.size(), deserialized);
    EXPECT_EQ(serialization::transform(decoder, too_small), ERR_INVALID_ARG);
    EXPECT_EQ(std::vector<uint8_t>(short_target.begin(), short_target.begin() + 4),
              std::vector<uint8_t>(values.begin(), values.begin() + 4));
    // The copy that fails must not leave half a value behind.
    EXPECT_EQ(short_target[4], 0);
}

/// A decoder that answers its elements itself.
class CountingDecoder : public Decoder
{
public:
    using Decoder::Decoder;
    // Counts the request and then gives the base class's answer, so a transform has the same
    // result as with a plain Decoder.
    const StructLayoutElement* getLayoutElement(size_t index) const override
    {
        ++calls;
        return Decoder::getLayoutElement(index);
    }
    // Mutable because the override is const and the test holds its decoder as const.
    mutable size_t calls = 0;
};

TEST(DDLTransform, SubclassesAreAskedForTheirElements)
{
    const CodecFactory factory("tSample", sensor_text.c_str());
    std::vector<uint8_t> sample(16, 0);
    // Uses an inherited constructor that takes an existing decoder together with the buffer, its
    // size and the representation.
    const CountingDecoder decoder(factory.makeDecoderFor(sample.data(), sample.size()),
                                  sample.data(), sample.size(), deserialized);
    std::vector<uint8_t> packed(decoder.getBufferSize(serialized));
    Codec codec = decoder.makeCodecFor(packed.data(), packed.size(), serialized);
    // With the source type spelled out as Decoder, the override must still be reached through the
    // base class. The extra parentheses keep the macro from splitting its arguments at the comma
    // between the template arguments.
    ASSERT_EQ((serialization::transform<Decoder, Codec>(decoder, codec)), SUCCESS);
    // One request for each of the four elements; a shortcut around the virtual call would give a
    // lower count.
    EXPECT_EQ(decoder.calls, 4u);
}

TEST(DDLTransform, TheFirstFailureIsReturned)
{
    const CodecFactory factory("tSample", sensor_text.c_str());
    // Equal bytes read the same in either byte order, so id is 0x1111 in both forms.
    std::vector<uint8_t> sample(16, 0x11);
    const Decoder decoder = factory.makeDecoderFor(sample.data(), sample.size(), deserialized);
    // Room for the first element only.
    std::vector<uint8_t> packed(3, 0);
    Codec codec = decoder.makeCodecFor(packed.data(), packed.size(), serialized);
    // id fills bytes 0 and 1. flags runs from bit 17 to bit 24, and that last bit lies in byte 3,
    // outside the three byte target. The elements before the failure stay written.
    EXPECT_EQ(serialization::transform(decoder, codec), ERR_INVALID_ARG);
    EXPECT_EQ(packed[0], 0x11);
    EXPECT_EQ(packed[1], 0x11);
}

} // namespace
