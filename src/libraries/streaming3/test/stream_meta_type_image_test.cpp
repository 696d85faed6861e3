// The image meta type: its names and defaults, image formats written into
// and read from stream types, large maximum sizes, and the compatibility
// of an offered image type with an expected one.
#include <vexostreaming3/stream_meta_type_image.h>

#include "streamtype_test_support.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_util/core/byteorder.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using streamtype_test::cFakeStreamType;
using streamtype_test::config_of;
using streamtype_test::make_object_ptr;
using streamtype_test::object_ptr;
using streamtype_test::value_of;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::get_stream_type_image_format;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::set_property;
using vexo::streaming::ant::set_stream_type_image_format;
using vexo::streaming::ant::tStreamImageFormat;
using vexo::streaming::lucky::stream_meta_type_image;
using vexo_streaming_test::code;
using vexo_util::cString;

// A meta type that shares nothing with the image type. It serves both as an offered type that must
// be refused and as an expected type that has no image properties.
struct default_kind
{
    static constexpr const char* MetaTypeName = "vexo/default";
    // Adding nothing is the point: a stream type built from this kind has no image property to
    // read.
    static void SetProperties(const vexo::dava::ant::iobject_ptr<vexo::base::ant::IProperties>&) {}
};

object_ptr<IStreamType> image_type()
{
    return make_object_ptr<cStreamType>(stream_meta_type_image());
}

// A failed write is recorded as a test failure, but the type is still returned, so the calling
// test runs on.
object_ptr<IStreamType> image_type(const tStreamImageFormat& sFormat)
{
    object_ptr<IStreamType> pType = image_type();
    EXPECT_TRUE(set_stream_type_image_format(*pType, sFormat).IsOk());
    return pType;
}

// The byte order is left at the platform's default, so two formats made here can differ only in
// size. Tests that need another order set it themselves.
tStreamImageFormat rgb(tUInt32 ui32Width, tUInt32 ui32Height, tSize szMax)
{
    tStreamImageFormat sFormat;
    sFormat.m_strFormatName = "R(8)G(8)B(8)";
    sFormat.m_ui32Width = ui32Width;
    sFormat.m_ui32Height = ui32Height;
    sFormat.m_szMaxByteSize = szMax;
    return sFormat;
}

/// The description the compatibility check gave, empty on success.
std::string refusal(const IStreamType& oOffered, const IStreamType& oExpected)
{
    const tResult oResult = stream_meta_type_image::IsCompatible(oOffered, oExpected);
    if (oResult.IsOk())
    {
        return std::string();
    }
    // Every refusal must carry this one code, whatever its text. EXPECT is used because the ASSERT
    // macros of GoogleTest cannot stand in a function that returns a value.
    EXPECT_EQ(code(oResult), code(ERR_INVALID_TYPE));
    return vexo_streaming_test::first_message(oResult);
}

TEST(StreamMetaTypeImage, NamesAndDefaults)
{
    EXPECT_STREQ(stream_meta_type_image::MetaTypeName, "vexo/image");
    EXPECT_STREQ(stream_meta_type_image::FormatName, "format_name");
    EXPECT_STREQ(stream_meta_type_image::MaxByteSize, "max_byte_size");
    EXPECT_STREQ(stream_meta_type_image::PixelWidth, "pixel_width");
    EXPECT_STREQ(stream_meta_type_image::PixelHeight, "pixel_height");
    EXPECT_STREQ(stream_meta_type_image::DataEndianess, "data_endianess");

    const object_ptr<IStreamType> pType = image_type();
    EXPECT_TRUE(*pType == stream_meta_type_image());
    tStreamImageFormat sRead;
    // A value the type does not hold, so the comparison below fails unless reading overwrites the
    // field.
    sRead.m_ui32Width = 7;
    ASSERT_TRUE(get_stream_type_image_format(sRead, *pType).IsOk());
    EXPECT_TRUE(sRead == tStreamImageFormat());
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pType), "data_endianess", 0),
              __get_platform_byteorder());

    const object_ptr<IStreamType> pOther = make_object_ptr<cStreamType>(default_kind());
    EXPECT_FALSE(*pOther == stream_meta_type_image());
}

TEST(StreamMetaTypeImage, FormatsRoundTrip)
{
    tStreamImageFormat sFormat = rgb(640, 480, 921600);
    sFormat.m_ui8DataEndianess = 2;
    const object_ptr<IStreamType> pType = image_type(sFormat);
    tStreamImageFormat sRead;
    ASSERT_TRUE(get_stream_type_image_format(sRead, *pType).IsOk());
    EXPECT_TRUE(sRead == sFormat);
    // The raw properties are checked as well, since a round trip would also succeed if writing and
    // reading agreed on a wrong property name.
    EXPECT_EQ(value_of<cString>(*config_of(*pType), "format_name", ""), "R(8)G(8)B(8)");
    EXPECT_EQ(value_of<tUInt32>(*config_of(*pType), "pixel_width", 0), 640u);
}

TEST(StreamMetaTypeImage, LargeMaximumSizesAreNeverCut)
{
    // The maximum size is unsigned in the format but stored in a signed 32-bit property, so a row
    // holds the size written, the size read back and the raw stored number.
    struct tSize64
    {
        tUInt64 ui64Written;
        tUInt64 ui64Read;
        tInt32 i32Stored;
    };
    // Sizes up to 0xFFFFFFFF survive because the stored bits are read back as unsigned: 3 << 30 is
    // 0xC0000000, stored as a negative number and read as 3221225472. A larger size is stored as
    // 0. Keeping the low 32 bits instead would turn (4 << 30) + 1 into a maximum of 1 byte.
    const tSize64 aCases[] = {
        {2147483647ull, 2147483647ull, 2147483647},
        {3ull << 30, 3ull << 30, static_cast<tInt32>(0xC0000000u)},
        {0xFFFFFFFFull, 0xFFFFFFFFull, -1},
        {(4ull << 30) + 1, 0, 0},
        {~0ull, 0, 0},
    };
    for (const tSize64& sCase : aCases)
    {
        SCOPED_TRACE(sCase.ui64Written);
        const object_ptr<IStreamType> pType = image_type(rgb(1, 1, sCase.ui64Written));
        EXPECT_EQ(value_of<tInt32>(*config_of(*pType), "max_byte_size", 12345), sCase.i32Stored);
        tStreamImageFormat sRead;
        ASSERT_TRUE(get_stream_type_image_format(sRead, *pType).IsOk());
        EXPECT_EQ(sRead.m_szMaxByteSize, sCase.ui64Read);
    }
}

TEST(StreamMetaTypeImage, TypesWithoutConfigurationReadAsZeros)
{
    const object_ptr<cFakeStreamType> pType = make_object_ptr<cFakeStreamType>();
    pType->m_oConfigResult = ERR_NOT_FOUND;
    // Filled with other values first, to show that a failed lookup clears the fields instead of
    // leaving them alone. The byte order also ends at 0, not at the platform's order.
    tStreamImageFormat sRead = rgb(1, 2, 3);
    ASSERT_TRUE(get_stream_type_image_format(sRead, *pType).IsOk());
    EXPECT_TRUE(sRead.m_strFormatName.IsEmpty());
    EXPECT_EQ(sRead.m_ui32Width, 0u);
    EXPECT_EQ(sRead.m_ui32Height, 0u);
    EXPECT_EQ(sRead.m_szMaxByteSize, 0u);
    EXPECT_EQ(sRead.m_ui8DataEndianess, 0u);
    // Writing a whole format reports success even when the type has no configuration, while
    // set_property passes the error on. A caller who must know that a value was stored cannot rely
    // on the first result.
    EXPECT_TRUE(set_stream_type_image_format(*pType, rgb(1, 2, 3)).IsOk());
    EXPECT_EQ(code(set_property<tUInt32>(*pType, "pixel_width", 4)), code(ERR_NOT_FOUND));

    // The same object now hands out its configuration, so the calls that follow must succeed and
    // their values must appear in m_pConfig.
    pType->m_oConfigResult = ERR_NOERROR;
    EXPECT_TRUE(set_property<tUInt32>(*pType, "pixel_width", 4).IsOk());
    EXPECT_TRUE(set_property<tInt32>(*pType, "max_byte_size", -4).IsOk());
    EXPECT_TRUE(set_property<cString>(*pType, "format_name", "A(8)").IsOk());
    EXPECT_EQ(value_of<tUInt32>(*pType->m_pConfig, "pixel_width", 0), 4u);
    EXPECT_EQ(value_of<tInt32>(*pType->m_pConfig, "max_byte_size", 0), -4);
}

TEST(StreamMetaTypeImage, AnExpectedDefaultFormatAcceptsEveryImageType)
{
    // A default format as the expectation sets no limits on the image, but the offered type must
    // still be an image type, as the last check shows.
    const object_ptr<IStreamType> pExpected = image_type(tStreamImageFormat());
    EXPECT_EQ(refusal(*image_type(rgb(640, 480, 0)), *pExpected), "");
    EXPECT_EQ(refusal(*image_type(), *image_type()), "");
    EXPECT_EQ(refusal(*make_object_ptr<cStreamType>(default_kind()), *pExpected),
              "Stream type image format is incompatible (expected meta type vexo/image, found "
              "vexo/default)");
}

TEST(StreamMetaTypeImage, AnExpectedTypeWithoutImagePropertiesComparesFields)
{
    // Byte order 0 is no default format.
    const object_ptr<IStreamType> pExpected = make_object_ptr<cStreamType>(default_kind());
    // The expected type reads as an empty name with byte order 0, so it is not taken for the
    // default that accepts everything, and the names are compared. The text has nothing after
    // "expected" because that name is empty. The refusal is about the name, so the meta type of
    // the expected side is not what is checked.
    EXPECT_EQ(refusal(*image_type(rgb(1, 1, 0)), *pExpected),
              "Stream type image format is incompatible (expected , found R(8)G(8)B(8))");
}

struct tCompat
{
    const char* strName;
    tStreamImageFormat sExpected;
    tStreamImageFormat sOffered;
    // Empty where the offer must be accepted, otherwise the complete text, so changing the wording
    // of a message breaks these rows.
    const char* strRefusal;
};

// The format is taken by value, so the caller's copy keeps its own order.
tStreamImageFormat with_order(tStreamImageFormat sFormat, tUInt8 ui8Order)
{
    sFormat.m_ui8DataEndianess = ui8Order;
    return sFormat;
}

tStreamImageFormat named(tStreamImageFormat sFormat, const char* strName)
{
    sFormat.m_strFormatName = strName;
    return sFormat;
}

TEST(StreamMetaTypeImage, TheFirstDifferenceDecides)
{
    // The name is compared before the size in pixels: the row that differs in both reports only
    // the name. An expected maximum of 0 accepts any offered one. Any other maximum refuses a
    // larger offer, and also an offer of 0, which means a dynamic size with no upper bound. The
    // last two rows use 3 << 29 = 1610612736 and 3 << 30 = 3221225472. The second is negative as a
    // signed 32-bit number, so a signed comparison would take it for the smaller one and accept
    // it.
    const tCompat aCases[] = {
        {"same", rgb(640, 480, 921600), rgb(640, 480, 921600), ""},
        {"size in pixels", rgb(640, 480, 921600), rgb(800, 600, 921600),
         "Stream type image format is incompatible (expected 640 x 480, found 800 x 600)"},
        {"height only", rgb(640, 480, 0), rgb(640, 481, 0),
         "Stream type image format is incompatible (expected 640 x 480, found 640 x 481)"},
        {"name before size", rgb(640, 480, 0), named(rgb(1, 1, 0), "GREY(8)"),
         "Stream type image format is incompatible (expected R(8)G(8)B(8), found GREY(8))"},
        {"byte order", with_order(rgb(2, 2, 0), 1), with_order(rgb(2, 2, 0), 2),
         "Stream type image format is incompatible (expected endianess 1, found 2)"},
        {"any offered size", rgb(2, 2, 0), rgb(2, 2, 5000000), ""},
        {"dynamic offered size", rgb(2, 2, 1000), rgb(2, 2, 0),
         "Stream type image format is incompatible (expected max size 1000, found 0 (dynamic "
         "size))"},
        {"larger offered size", rgb(2, 2, 1000), rgb(2, 2, 2000),
         "Stream type image format is incompatible (expected max size 1000, found 2000)"},
        {"smaller offered size", rgb(2, 2, 2000), rgb(2, 2, 1000), ""},
        {"sizes above 2 GiB", rgb(2, 2, 3ull << 30), rgb(2, 2, 3ull << 29), ""},
        {"sizes above 2 GiB refused", rgb(2, 2, 3ull << 29), rgb(2, 2, 3ull << 30),
         "Stream type image format is incompatible (expected max size 1610612736, found "
         "3221225472)"},
    };
    for (const tCompat& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The offered type goes first and the expected one second, the reverse of the order in the
        // table. Swapping them would turn the one-sided size rules around.
        EXPECT_EQ(refusal(*image_type(sCase.sOffered), *image_type(sCase.sExpected)),
                  sCase.strRefusal);
    }
}

TEST(StreamMetaTypeImage, TheMetaTypeObjectAppliesTheRule)
{
    // Goes through the general is_compatible instead of calling the image rule directly. The
    // maximum of 0 lets the offered 10 pass, so the second offer fails on its width of 1 alone.
    const object_ptr<IStreamType> pExpected = image_type(rgb(640, 480, 0));
    EXPECT_TRUE(
        vexo::streaming::flash::is_compatible(*image_type(rgb(640, 480, 10)), *pExpected).IsOk());
    EXPECT_EQ(code(vexo::streaming::flash::is_compatible(*image_type(rgb(1, 480, 10)), *pExpected)),
              code(ERR_INVALID_TYPE));
}

} // namespace
