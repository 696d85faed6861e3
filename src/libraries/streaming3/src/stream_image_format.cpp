/*
 * Reads image format names such as "R(5)G(6)B(5)", in which each channel is a name followed by its
 * width in bits in parentheses. The parser turns a name into a list of channels once, and its
 * getters answer from that list. The free functions build on it for pixel size and channel masks,
 * while the greyscale, RGB and YUV tests merely search the upper-cased text and do not need the
 * name to parse. Channels count from the lowest bit, so the first one named starts at bit 0.
 */
#include <vexostreaming3/stream_image_format.h>

#include <vexo_util/core/byteorder.h>

#include <cctype>
#include <cstring>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

/// Positions a name type holds in place; the parser reads no further.
constexpr tSize g_szMaxNamePositions = 24;

std::string upper_case(const tStreamImageFormatName& strName)
{
    std::string strUpper(strName.GetPtr());
    for (char& cCharacter : strUpper)
    {
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char above 127 can have.
        cCharacter = static_cast<char>(std::toupper(static_cast<unsigned char>(cCharacter)));
    }
    return strUpper;
}

tSize count_of(const std::string& strText, char cCharacter)
{
    tSize szCount = 0;
    for (const char cEach : strText)
    {
        szCount += cEach == cCharacter ? 1 : 0;
    }
    return szCount;
}

// Counts parentheses without regard to their order or content: "R(8)G(8)B(8)" has three of each
// and passes, "GREY(8)" has one and does not.
tBool has_three_pieces(const std::string& strText)
{
    return count_of(strText, '(') >= 3 && count_of(strText, ')') >= 3;
}

} // namespace

// The byte order starts as that of the platform, not as 0. Code that compares with a default
// format to find out whether anything was set relies on this.
tStreamImageFormat::tStreamImageFormat()
    : m_ui32Width(0), m_ui32Height(0), m_szMaxByteSize(0),
      m_ui8DataEndianess(__get_platform_byteorder())
{
}

// Names are compared as they are written, so "r(8)" and "R(8)" differ here although the greyscale,
// RGB and YUV tests ignore case.
tBool operator==(const tStreamImageFormat& sFirst, const tStreamImageFormat& sSecond)
{
    return std::strcmp(sFirst.m_strFormatName.GetPtr(), sSecond.m_strFormatName.GetPtr()) == 0 &&
           sFirst.m_ui32Width == sSecond.m_ui32Width &&
           sFirst.m_ui32Height == sSecond.m_ui32Height &&
           sFirst.m_szMaxByteSize == sSecond.m_szMaxByteSize &&
           sFirst.m_ui8DataEndianess == sSecond.m_ui8DataEndianess;
}

tBool operator!=(const tStreamImageFormat& sFirst, const tStreamImageFormat& sSecond)
{
    return !(sFirst == sSecond);
}

cStreamImageFormatParser::cStreamImageFormatParser(const tStreamImageFormatName& strName)
    : m_bIsValid(false), m_szCurrentSize(0)
{
    Parse(strName);
}

// Walks the name once, switching between reading a channel name and reading its width. Old entries
// and flags are cleared first, so one parser can be used for several names. A syntax error returns
// at once with m_bIsValid still false, but the channels finished before it stay in the list:
// "R(8)G(x" leaves one.
tBool cStreamImageFormatParser::Parse(const tStreamImageFormatName& strName)
{
    for (tValue& sValue : m_aValues)
    {
        sValue = tValue();
    }
    m_bIsValid = false;
    m_szCurrentSize = 0;

    const tChar* const pName = strName.GetPtr();
    // 0: reading a channel name, 1: reading a width.
    tInt nState = 0;
    std::string strText;
    for (tSize szPos = 0;; ++szPos)
    {
        // Tested before the character is read, which keeps both array accesses in range. A name is
        // thus valid only if its terminator lies within the first 24 positions and it has fewer
        // than m_szMaxChannelPieces channels.
        if (szPos >= g_szMaxNamePositions || m_szCurrentSize >= m_szMaxChannelPieces)
        {
            return m_bIsValid;
        }
        const tChar cCharacter = pName[szPos];
        if (cCharacter == '\0')
        {
            // At the end no parenthesis may be open and at least one channel must be complete, so
            // an empty name, "GREY" and "R(8" are all invalid.
            m_bIsValid = nState == 0 && m_szCurrentSize > 0;
            return m_bIsValid;
        }
        if (cCharacter == ')')
        {
            if (nState != 1)
            {
                return m_bIsValid;
            }
            tUInt32 ui32Width = 0;
            for (const char cDigit : strText)
            {
                // Plain decimal: "12" gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12. Only digits get
                // here, since others were refused while the width was read. Empty parentheses give
                // a width of 0.
                ui32Width = ui32Width * 10 + static_cast<tUInt32>(cDigit - '0');
            }
            m_aValues[m_szCurrentSize].m_szBitSize = static_cast<tUInt8>(ui32Width & 0xFF);
            strText.clear();
            nState = 0;
            ++m_szCurrentSize;
        }
        else if (cCharacter == '(')
        {
            if (nState != 0)
            {
                return m_bIsValid;
            }
            m_aValues[m_szCurrentSize].m_strChannelName = strText.c_str();
            strText.clear();
            nState = 1;
        }
        else
        {
            if (nState == 1 && !std::isdigit(static_cast<unsigned char>(cCharacter)))
            {
                return m_bIsValid;
            }
            // Characters beyond the limit are dropped and do not make the name invalid.
            if (strText.size() < m_szMaxChannelLength)
            {
                strText.push_back(cCharacter);
            }
        }
    }
}

tBool cStreamImageFormatParser::IsValid() const
{
    return m_bIsValid;
}

tUInt cStreamImageFormatParser::GetBitSize() const
{
    if (!m_bIsValid)
    {
        return 0;
    }
    tUInt nSum = 0;
    for (tSize szPos = 0; szPos < m_szCurrentSize; ++szPos)
    {
        nSum += m_aValues[szPos].m_szBitSize;
    }
    return nSum;
}

// The match is exact and case-sensitive, and the first of several channels with the same name
// wins.
tSize cStreamImageFormatParser::GetPosOf(const tChar* strChannel) const
{
    if (!m_bIsValid || strChannel == nullptr)
    {
        return tStreamImageFormatName::InvalidPos;
    }
    for (tSize szPos = 0; szPos < m_szCurrentSize; ++szPos)
    {
        if (std::strcmp(m_aValues[szPos].m_strChannelName.GetPtr(), strChannel) == 0)
        {
            return szPos;
        }
    }
    return tStreamImageFormatName::InvalidPos;
}

tUInt cStreamImageFormatParser::GetBitSizeOfPosOf(tSize szPos) const
{
    if (!m_bIsValid || szPos >= m_szCurrentSize)
    {
        return 0;
    }
    return m_aValues[szPos].m_szBitSize;
}

// Adds up the widths of the channels named earlier, which is the bit offset of strChannel: for
// "R(5)G(6)B(5)" that is 0 for R, 5 for G and 11 for B.
tUInt cStreamImageFormatParser::GetBitSizeBefore(const tChar* strChannel) const
{
    if (!m_bIsValid)
    {
        return 0;
    }
    const tSize szEnd = GetPosOf(strChannel);
    tUInt nSum = 0;
    for (tSize szPos = 0; szPos < m_szCurrentSize && szPos < szEnd; ++szPos)
    {
        nSum += m_aValues[szPos].m_szBitSize;
    }
    return nSum;
}

// Does not look at m_bIsValid, so after a failed parse it gives the number of channels read up to
// the error. Check IsValid first.
tSize cStreamImageFormatParser::GetSize() const
{
    return m_szCurrentSize;
}

const cStreamImageFormatParser::tValPiece&
cStreamImageFormatParser::GetChannelName(tSize szPos) const
{
    // A static object, because the method returns a reference that must outlive the call.
    // References to real entries change with the next Parse.
    static const tValPiece strEmpty;
    return szPos < m_szCurrentSize ? m_aValues[szPos].m_strChannelName : strEmpty;
}

tBool stream_image_format_is_generic_greyscale(const tStreamImageFormat& sFormat)
{
    return upper_case(sFormat.m_strFormatName).find("GREY(") != std::string::npos;
}

tBool stream_image_format_is_generic_rgb(const tStreamImageFormat& sFormat)
{
    const std::string strUpper = upper_case(sFormat.m_strFormatName);
    return strUpper.find("R(") != std::string::npos && has_three_pieces(strUpper);
}

tBool stream_image_format_is_yuv(const tStreamImageFormat& sFormat)
{
    const std::string strUpper = upper_case(sFormat.m_strFormatName);
    return strUpper.find('Y') != std::string::npos && strUpper.find('U') != std::string::npos &&
           strUpper.find('V') != std::string::npos && has_three_pieces(strUpper);
}

// The name must parse and fill whole bytes: "R(5)G(6)B(5)" has 16 bits and passes, "R(5)G(5)B(5)"
// has 15 and does not.
tBool stream_image_format_is_generic(const tStreamImageFormat& sFormat)
{
    const cStreamImageFormatParser oParser(sFormat.m_strFormatName);
    return oParser.IsValid() && oParser.GetBitSize() % 8 == 0;
}

// The size is in bits, not bytes, and 0 for a name that does not parse.
tUInt32 stream_image_format_get_generic_pixel_size(const tStreamImageFormat& sFormat)
{
    return cStreamImageFormatParser(sFormat.m_strFormatName).GetBitSize();
}

// Gives the bits a channel takes up in a pixel, or 0 if the name does not parse or lacks the
// channel. G in "R(5)G(6)B(5)" is 6 wide, so (1 << 6) - 1 = 0x3F, moved up by the 5 bits of R to
// 0x7E0.
tUInt32 stream_image_format_get_generic_mask(const tChar* strChannel,
                                             const tStreamImageFormat& sFormat)
{
    const cStreamImageFormatParser oParser(sFormat.m_strFormatName);
    const tSize szPos = oParser.GetPosOf(strChannel);
    if (szPos == tStreamImageFormatName::InvalidPos)
    {
        return 0;
    }
    const tUInt nWidth = oParser.GetBitSizeOfPosOf(szPos);
    // 32 bits and more are handled apart, as shifting a 32-bit value by 32 is undefined.
    const tUInt32 ui32Bits = nWidth >= 32 ? 0xFFFFFFFFu : ((tUInt32(1) << nWidth) - 1);
    // The remainder keeps the shift below 32 for wide pixels, so the mask is relative to the
    // 32-bit word the channel starts in: B in "R(16)G(16)B(16)" starts at bit 32 and gets 0xFFFF.
    return ui32Bits << (oParser.GetBitSizeBefore(strChannel) % 32);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
