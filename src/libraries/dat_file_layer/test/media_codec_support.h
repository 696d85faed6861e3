// A small media description for the codec tests: "tPoint" has a gap before
// its big-endian 32-bit member in the host layout, so its serialized form
// (7 bytes) differs from its deserialized one.
#ifndef DAT_FILE_LAYER_TEST_MEDIA_CODEC_SUPPORT_H
#define DAT_FILE_LAYER_TEST_MEDIA_CODEC_SUPPORT_H

#include "media_test_items.h"

#include <ddl/codec/codec_factory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace media_test
{

// Builds and takes apart one small structure for the codec tests, in both its host layout and its
// packed form. The XML text feeds a codec factory, which writes a point's members into a host
// buffer by element index and reads them back the same way. The packed form is put together by
// hand instead of by the codec, so it can serve as an independent expectation. Element indexes 0,
// 1 and 2 follow the order of a, b and c in the XML and must change with it.
inline const std::string& pointDefinitions()
{
    static const std::string text =
        "<?xml version=\"1.0\"?>\n<vexo:ddl "
        "xmlns:vexo=\"vexo\"><header><language_version>4.00</language_version>"
        "<author>a</author><date_creation>20200101</date_creation><date_change>20200102</"
        "date_change>"
        "<description>d</description></header><units/><datatypes/><enums/><structs>"
        "<struct name=\"tPoint\" version=\"1\" alignment=\"4\">"
        "<element name=\"a\" type=\"tUInt8\" bytepos=\"0\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"1\"/>"
        "<element name=\"b\" type=\"tUInt32\" bytepos=\"1\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"4\"/>"
        "<element name=\"c\" type=\"tInt16\" bytepos=\"5\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"2\"/>"
        "</struct></structs><streams/></vexo:ddl>";
    return text;
}

struct Point
{
    uint8_t a;
    uint32_t b;
    int16_t c;
};

inline ddl::CodecFactory pointFactory()
{
    return ddl::CodecFactory("tPoint", pointDefinitions().c_str());
}

/// The point in the host layout the description gives.
inline Bytes hostPoint(const Point& point)
{
    const ddl::CodecFactory factory = pointFactory();
    // The size comes from the description, not from sizeof(Point), so the compiler's own layout of
    // Point plays no part. The bytes start as zero, and the codec works directly on them, so the
    // vector must not be resized while it is in use.
    Bytes bytes(factory.getStaticBufferSize(ddl::deserialized));
    ddl::Codec codec = factory.makeDecoderFor(bytes.data(), bytes.size())
                           .makeCodecFor(bytes.data(), bytes.size(), ddl::deserialized);
    EXPECT_TRUE(ku_util::result::isOk(codec.setElementValue(0, &point.a)));
    EXPECT_TRUE(ku_util::result::isOk(codec.setElementValue(1, &point.b)));
    EXPECT_TRUE(ku_util::result::isOk(codec.setElementValue(2, &point.c)));
    return bytes;
}

inline Point pointOf(const Bytes& host_bytes)
{
    const ddl::CodecFactory factory = pointFactory();
    const ddl::Decoder decoder = factory.makeDecoderFor(host_bytes.data(), host_bytes.size());
    EXPECT_TRUE(ku_util::result::isOk(decoder.isValid()));
    // Zeroed first, so a failed read below leaves a defined value to compare.
    Point point{};
    EXPECT_TRUE(ku_util::result::isOk(decoder.getElementValue(0, &point.a)));
    EXPECT_TRUE(ku_util::result::isOk(decoder.getElementValue(1, &point.b)));
    EXPECT_TRUE(ku_util::result::isOk(decoder.getElementValue(2, &point.c)));
    return point;
}

/// a, b big-endian, c little-endian, packed.
inline Bytes serializedPoint(const Point& point)
{
    // Shifting puts the high byte of b first on any host: 0x01020304 becomes 01 02 03 04.
    return ByteBuilder()
        .u8(point.a)
        .u8(static_cast<uint8_t>(point.b >> 24))
        .u8(static_cast<uint8_t>(point.b >> 16))
        .u8(static_cast<uint8_t>(point.b >> 8))
        .u8(static_cast<uint8_t>(point.b))
        .i16(point.c);
}

inline void expectPoint(const Point& actual, const Point& expected)
{
    EXPECT_EQ(actual.a, expected.a);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.c, expected.c);
}

} // namespace media_test

#endif // DAT_FILE_LAYER_TEST_MEDIA_CODEC_SUPPORT_H
