// Image format names from arbitrary bytes: parsing, the predicates, pixel
// sizes and channel masks never fail, and what they answer agrees with the
// channels the parser found. A name of seven characters is never a channel
// (names keep six).
#include <vexostreaming3/stream_image_format.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using vexo::streaming::ant::cStreamImageFormatParser;
using vexo::streaming::ant::tStreamImageFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // The name ends at the first zero byte, as a text does.
    const std::string strName(reinterpret_cast<const char*>(pData), szSize);
    tStreamImageFormat sFormat;
    sFormat.m_strFormatName = strName.c_str();

    const cStreamImageFormatParser oParser(sFormat.m_strFormatName);
    vexo::streaming::ant::stream_image_format_is_generic_greyscale(sFormat);
    vexo::streaming::ant::stream_image_format_is_generic_rgb(sFormat);
    vexo::streaming::ant::stream_image_format_is_yuv(sFormat);
    const bool bGeneric = vexo::streaming::ant::stream_image_format_is_generic(sFormat);
    const tUInt32 ui32Size =
        vexo::streaming::ant::stream_image_format_get_generic_pixel_size(sFormat);
    if (ui32Size != oParser.GetBitSize() || (bGeneric && (!oParser.IsValid() || ui32Size % 8 != 0)))
    {
        std::abort();
    }
    if (!oParser.IsValid())
    {
        if (ui32Size != 0 ||
            vexo::streaming::ant::stream_image_format_get_generic_mask("R", sFormat) != 0)
        {
            std::abort();
        }
        return 0;
    }
    if (oParser.GetSize() == 0 ||
        oParser.GetSize() > cStreamImageFormatParser::m_szMaxChannelPieces)
    {
        std::abort();
    }
    tUInt nSum = 0;
    for (tSize szPos = 0; szPos < oParser.GetSize(); ++szPos)
    {
        const auto& strChannel = oParser.GetChannelName(szPos);
        if (strChannel.GetLength() > cStreamImageFormatParser::m_szMaxChannelLength)
        {
            std::abort();
        }
        nSum += oParser.GetBitSizeOfPosOf(szPos);
        const tSize szFirst = oParser.GetPosOf(strChannel.GetPtr());
        if (szFirst > szPos)
        {
            std::abort();
        }
        const tUInt32 ui32Mask = vexo::streaming::ant::stream_image_format_get_generic_mask(
            strChannel.GetPtr(), sFormat);
        const tUInt nWidth = oParser.GetBitSizeOfPosOf(szFirst);
        if (nWidth == 0 && ui32Mask != 0)
        {
            std::abort();
        }
        if (static_cast<tUInt>(__builtin_popcount(ui32Mask)) > (nWidth < 32 ? nWidth : 32))
        {
            std::abort();
        }
    }
    if (nSum != oParser.GetBitSize() || oParser.GetBitSizeBefore("seven!!") != nSum)
    {
        std::abort();
    }
    return 0;
}
