// Image formats: parsing format names into channels, the length limit,
// widths and names that are cut, the predicates, pixel sizes and masks, and
// the comparison of two formats.
#include <vexostreaming3/stream_image_format.h>

#include <vexo_util/core/byteorder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::streaming::ant::cStreamImageFormatParser;
using vexo::streaming::ant::stream_image_format_get_generic_mask;
using vexo::streaming::ant::stream_image_format_get_generic_pixel_size;
using vexo::streaming::ant::stream_image_format_is_generic;
using vexo::streaming::ant::stream_image_format_is_generic_greyscale;
using vexo::streaming::ant::stream_image_format_is_generic_rgb;
using vexo::streaming::ant::stream_image_format_is_yuv;
using vexo::streaming::ant::tStreamImageFormat;
using vexo::streaming::ant::tStreamImageFormatName;

// Only the name is set here; the other fields keep their defaults, which the comparison test at
// the end pins down: zero sizes and the platform's byte order.
tStreamImageFormat format(const char* strName)
{
    tStreamImageFormat sFormat;
    sFormat.m_strFormatName = strName;
    return sFormat;
}

// Writes each channel as name, colon, bits and a space, in parse order. Expected texts therefore
// end in a space, and a channel with an empty name shows as ":8 ".
std::string channels_of(const cStreamImageFormatParser& oParser)
{
    std::string strText;
    for (tSize szPos = 0; szPos < oParser.GetSize(); ++szPos)
    {
        strText += std::string(oParser.GetChannelName(szPos).GetPtr()) + ":" +
                   std::to_string(oParser.GetBitSizeOfPosOf(szPos)) + " ";
    }
    return strText;
}

struct tParse
{
    const char* strName;
    bool bValid;
    // The sum of the widths as the parser stored them, after any cut, and 0 where the name is
    // invalid.
    tUInt nBits;
    // Compared only when bValid is true. The "R:8 " in the row for "R(8)G(8" is therefore never
    // checked, and nothing here fixes which channels an invalid parser still lists.
    const char* strChannels;
};

TEST(StreamImageFormatParser, NamesAndTheirChannels)
{
    // The rows show where input is cut rather than refused. "R(300)" is valid with 44 bits,
    // because 300 - 256 = 44 is what remains in eight bits. "ABCDEFGH" keeps its first six
    // characters, and the six digits kept of "0000008" are all zero, so the width is 0. Duplicate
    // names stay separate channels and both count, so "A(8)A(4)" gives 12. Empty names and empty
    // widths are accepted, but a sign, a letter among the digits or a bracket out of place makes
    // the whole name invalid.
    const std::vector<tParse> vecCases = {
        {"R(8)G(8)B(8)", true, 24, "R:8 G:8 B:8 "},
        {"grey(16)", true, 16, "grey:16 "},
        {"A(1)B(2)", true, 3, "A:1 B:2 "},
        {"R(300)", true, 44, "R:44 "},
        {"ABCDEFGH(8)", true, 8, "ABCDEF:8 "},
        {"X(0000008)", true, 0, "X:0 "}, // a width keeps six digits
        {"(8)()", true, 8, ":8 :0 "},
        {"A(8)A(4)", true, 12, "A:8 A:4 "},
        {"", false, 0, ""},
        {"R(8)G(8", false, 0, "R:8 "},
        {"R(8x)", false, 0, ""},
        {"R((8)", false, 0, ""},
        {"R)8(", false, 0, ""},
        {"RGB", false, 0, ""},
        {"R(8)G", true, 8, "R:8 "}, // a trailing name without width is dropped
        {"R(-8)", false, 0, ""},
    };
    for (const tParse& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const cStreamImageFormatParser oParser(sCase.strName);
        EXPECT_EQ(oParser.IsValid(), sCase.bValid);
        EXPECT_EQ(oParser.GetBitSize(), sCase.nBits);
        if (sCase.bValid)
        {
            EXPECT_EQ(channels_of(oParser), sCase.strChannels);
        }
    }
}

TEST(StreamImageFormatParser, OnlyTwentyThreeCharactersAreRead)
{
    const std::string str23 = "AAAAA(1)BBBBB(2)CCCC(3)";
    ASSERT_EQ(str23.size(), 23u);
    EXPECT_TRUE(cStreamImageFormatParser(str23.c_str()).IsValid());
    // One more letter than the text above, and still within the six that a channel name may have,
    // so only the total length can be the reason for the refusal.
    const std::string str24 = "AAAAAA(1)BBBBB(2)CCCC(3)";
    ASSERT_EQ(str24.size(), 24u);
    EXPECT_FALSE(cStreamImageFormatParser(str24.c_str()).IsValid());

    // A long text is kept whole, yet never valid.
    const std::string strLong = "R(8)G(8)B(8)A(8)X(8)Y(8)Z(8)";
    const tStreamImageFormatName strName(strLong.c_str());
    EXPECT_EQ(std::string(strName.GetPtr()), strLong);
    const cStreamImageFormatParser oParser(strName);
    EXPECT_FALSE(oParser.IsValid());
    EXPECT_EQ(oParser.GetBitSize(), 0u);
    // "R" is the first channel of this text, yet its mask is 0, because a name the parser refuses
    // has no channels to look up.
    EXPECT_EQ(stream_image_format_get_generic_mask("R", format(strLong.c_str())), 0u);
}

TEST(StreamImageFormatParser, PositionsAndWidthsBefore)
{
    // The second "G" makes the name ambiguous. The channels start at bits 0, 8, 16 and 24, and a
    // lookup by name returns the first match, position 1, so the four-bit channel is reachable
    // only by its position, 3.
    const cStreamImageFormatParser oParser("R(8)G(8)B(8)G(4)");
    EXPECT_EQ(oParser.GetPosOf("G"), 1u);
    EXPECT_EQ(oParser.GetPosOf("g"), tStreamImageFormatName::InvalidPos);
    EXPECT_EQ(oParser.GetPosOf(nullptr), tStreamImageFormatName::InvalidPos);
    EXPECT_EQ(oParser.GetBitSizeOfPosOf(3), 4u);
    EXPECT_EQ(oParser.GetBitSizeOfPosOf(4), 0u);
    EXPECT_EQ(oParser.GetBitSizeBefore("R"), 0u);
    EXPECT_EQ(oParser.GetBitSizeBefore("B"), 16u);
    // A name that is not found gives the sum of all widths, 8 + 8 + 8 + 4 = 28, and not 0. A
    // caller that needs to know whether the channel exists has to ask GetPosOf.
    EXPECT_EQ(oParser.GetBitSizeBefore("none"), 28u);

    // An invalid parser answers as if it had no channels: no position is found and the widths are
    // 0, even for the "R" that was opened but not closed.
    const cStreamImageFormatParser oInvalid("R(8");
    EXPECT_EQ(oInvalid.GetPosOf("R"), tStreamImageFormatName::InvalidPos);
    EXPECT_EQ(oInvalid.GetBitSizeOfPosOf(0), 0u);
    EXPECT_EQ(oInvalid.GetBitSizeBefore("R"), 0u);
}

struct tKinds
{
    const char* strName;
    bool bGrey;
    bool bRgb;
    bool bYuv;
    // Not the same as one of the three kinds being true: "R(8)G(8)" is generic without being grey,
    // RGB or YUV. "A(1)B(2)" is not generic, yet its pixel size is still reported as 3.
    bool bGeneric;
    tUInt32 ui32PixelSize;
};

TEST(StreamImageFormat, Predicates)
{
    // Letter case does not matter to the predicates, as "GREY(8)" and "y(4)u(2)v(2)" show, and
    // neither does the order of the channels, as "B(5)G(6)R(5)" shows. "R(8)X(8)X(8)" counts as
    // RGB, so that predicate does not insist on finding all three letters.
    const std::vector<tKinds> vecCases = {
        {"R(8)G(8)B(8)", false, true, false, true, 24},
        {"grey(16)", true, false, false, true, 16},
        {"GREY(8)", true, false, false, true, 8},
        {"A(1)B(2)", false, false, false, false, 3},
        {"Y(8)U(8)V(8)", false, false, true, true, 24},
        {"y(4)u(2)v(2)", false, false, true, true, 8},
        {"R(8)X(8)X(8)", false, true, false, true, 24},
        {"R(8)G(8)", false, false, false, true, 16},
        {"R(8)G(8)B(8", false, false, false, false, 0},
        {"B(5)G(6)R(5)", false, true, false, true, 16},
    };
    for (const tKinds& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tStreamImageFormat sFormat = format(sCase.strName);
        EXPECT_EQ(stream_image_format_is_generic_greyscale(sFormat), sCase.bGrey);
        EXPECT_EQ(stream_image_format_is_generic_rgb(sFormat), sCase.bRgb);
        EXPECT_EQ(stream_image_format_is_yuv(sFormat), sCase.bYuv);
        EXPECT_EQ(stream_image_format_is_generic(sFormat), sCase.bGeneric);
        EXPECT_EQ(stream_image_format_get_generic_pixel_size(sFormat), sCase.ui32PixelSize);
    }
}

TEST(StreamImageFormat, Masks)
{
    // The first channel named takes the lowest bits, and the widths before a channel give its
    // shift. G has 8 bits before it, so its mask is 0xFF << 8 = 0xFF00.
    const tStreamImageFormat sRgb = format("R(8)G(8)B(8)");
    EXPECT_EQ(stream_image_format_get_generic_mask("R", sRgb), 0x000000FFu);
    EXPECT_EQ(stream_image_format_get_generic_mask("G", sRgb), 0x0000FF00u);
    EXPECT_EQ(stream_image_format_get_generic_mask("B", sRgb), 0x00FF0000u);
    EXPECT_EQ(stream_image_format_get_generic_mask("A", sRgb), 0u);
    EXPECT_EQ(stream_image_format_get_generic_mask("B", format("B(5)G(6)R(5)")), 0x001Fu);
    // 5 + 6 = 11 bits come before R, so its five ones, 0x1F, move up by 11 to 0xF800.
    EXPECT_EQ(stream_image_format_get_generic_mask("R", format("B(5)G(6)R(5)")), 0xF800u);
    // 32 bits before a channel start again at bit 0.
    EXPECT_EQ(stream_image_format_get_generic_mask("A", format("X(32)A(4)")), 0xFu);
    // A channel of 32 bits or more fills the mask. Such widths need their own case, because
    // shifting a 32-bit value by 32 or more is undefined in C++.
    EXPECT_EQ(stream_image_format_get_generic_mask("X", format("X(32)A(4)")), 0xFFFFFFFFu);
    EXPECT_EQ(stream_image_format_get_generic_mask("X", format("X(200)")), 0xFFFFFFFFu);
    EXPECT_EQ(stream_image_format_get_generic_mask("Z", format("X(0)Z(0)")), 0u);
}

TEST(StreamImageFormat, Comparison)
{
    const tStreamImageFormat sDefault;
    EXPECT_TRUE(sDefault.m_strFormatName.IsEmpty());
    EXPECT_EQ(sDefault.m_ui32Width, 0u);
    EXPECT_EQ(sDefault.m_ui32Height, 0u);
    EXPECT_EQ(sDefault.m_szMaxByteSize, 0u);
    // The default byte order is the platform's, not 0, so a format whose fields are all zero
    // differs from a default one.
    EXPECT_EQ(sDefault.m_ui8DataEndianess, __get_platform_byteorder());

    tStreamImageFormat sFirst = format("R(8)G(8)B(8)");
    sFirst.m_ui32Width = 640;
    sFirst.m_ui32Height = 480;
    sFirst.m_szMaxByteSize = 921600;
    tStreamImageFormat sSecond = sFirst;
    EXPECT_TRUE(sFirst == sSecond);
    EXPECT_FALSE(sFirst != sSecond);
    // Picks an order that differs from the current one on any platform: 1 becomes 2, and anything
    // else becomes 1.
    sSecond.m_ui8DataEndianess = sFirst.m_ui8DataEndianess == 1 ? 2 : 1;
    EXPECT_FALSE(sFirst == sSecond);
    EXPECT_TRUE(sFirst != sSecond);
    // Starting again from sFirst before each change leaves exactly one field different, so each
    // inequality is owed to that field alone.
    sSecond = sFirst;
    // Comparison is sensitive to case, unlike the predicates: "r" and "R" make two different
    // formats.
    sSecond.m_strFormatName = "r(8)G(8)B(8)";
    EXPECT_FALSE(sFirst == sSecond);
    sSecond = sFirst;
    sSecond.m_szMaxByteSize = 1;
    EXPECT_FALSE(sFirst == sSecond);

    // Long names compare whole, not by their first 24 characters.
    tStreamImageFormat sLongA = format("R(8)G(8)B(8)A(8)X(8)Y(8)Z(1)");
    // Both names have 28 characters and differ only in the 27th, the digit after "Z(".
    tStreamImageFormat sLongB = format("R(8)G(8)B(8)A(8)X(8)Y(8)Z(2)");
    EXPECT_FALSE(sLongA == sLongB);
}

} // namespace
