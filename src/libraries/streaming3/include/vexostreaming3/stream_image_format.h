// The pixel format of an image stream. Its name spells out the channels of
// a pixel and their bit widths, lowest bits first:
//
//     tStreamImageFormat sFormat;
//     sFormat.m_strFormatName = "R(8)G(8)B(8)";
//     stream_image_format_get_generic_pixel_size(sFormat);     // 24
//     stream_image_format_get_generic_mask("G", sFormat);      // 0x0000FF00
//
// Grammar: pieces of a channel name and its width in parentheses, nothing
// between them, for example GREY(16). Names that are not valid give a total
// width of 0 and zero masks; nothing here reports an error.
#ifndef VEXOSTREAMING3_STREAM_IMAGE_FORMAT_H
#define VEXOSTREAMING3_STREAM_IMAGE_FORMAT_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// Up to 24 characters in place; a longer text is kept whole on the heap
/// (and never parses as valid).
typedef vexo_util::string_base<vexo_util::stack_string_base<24, vexo_util::growinheap_out_of_range>>
    tStreamImageFormatName;

struct tStreamImageFormat
{
    /// Empty name, no size, the host's byte order.
    tStreamImageFormat();

    tStreamImageFormatName m_strFormatName;
    tUInt32 m_ui32Width;
    tUInt32 m_ui32Height;
    /// The largest buffer of one image in bytes; 0: not fixed.
    tSize m_szMaxByteSize;
    /// 1 little endian, 2 big endian.
    tUInt8 m_ui8DataEndianess;
};

/// Exact names, sizes and byte order.
tBool operator==(const tStreamImageFormat& sFirst, const tStreamImageFormat& sSecond);
tBool operator!=(const tStreamImageFormat& sFirst, const tStreamImageFormat& sSecond);

class cStreamImageFormatParser
{
public:
    static constexpr tSize m_szMaxChannelLength = 6;
    static constexpr tSize m_szMaxChannelPieces = 20;

    typedef vexo_util::string_base<
        vexo_util::stack_string_base<m_szMaxChannelLength, vexo_util::growinheap_out_of_range>>
        tValPiece;

    struct tValue
    {
        tValPiece m_strChannelName;
        tUInt8 m_szBitSize = 0;
    };

    explicit cStreamImageFormatParser(const tStreamImageFormatName& strName);

    /**
     * Reads the channels of @p strName: names and widths keep their first
     * six characters, widths their low 8 bits. Only the first 24 positions
     * are read, so a valid name has at most 23 characters.
     */
    tBool Parse(const tStreamImageFormatName& strName);
    tBool IsValid() const;
    /// The sum of all widths; 0 when not valid.
    tUInt GetBitSize() const;
    /// The first channel of exactly this name; InvalidPos when none.
    tSize GetPosOf(const tChar* strChannel) const;
    /// 0 for a position behind the channels.
    tUInt GetBitSizeOfPosOf(tSize szPos) const;
    /// The widths before the first channel of this name; all of them when
    /// there is none.
    tUInt GetBitSizeBefore(const tChar* strChannel) const;
    /// Number of channels read.
    tSize GetSize() const;
    /// The name of the channel at @p szPos; empty behind the channels.
    const tValPiece& GetChannelName(tSize szPos) const;

private:
    tValue m_aValues[m_szMaxChannelPieces];
    tBool m_bIsValid;
    tSize m_szCurrentSize;
};

tBool stream_image_format_is_generic_greyscale(const tStreamImageFormat& sFormat);
/// "R(" and at least three channels' parentheses, in any case.
tBool stream_image_format_is_generic_rgb(const tStreamImageFormat& sFormat);
tBool stream_image_format_is_yuv(const tStreamImageFormat& sFormat);
/// Valid with a total width of whole bytes.
tBool stream_image_format_is_generic(const tStreamImageFormat& sFormat);
tUInt32 stream_image_format_get_generic_pixel_size(const tStreamImageFormat& sFormat);
/// The bits of @p strChannel within a pixel word read in little-endian
/// order; 0 for a channel that is not in the name.
tUInt32 stream_image_format_get_generic_mask(const tChar* strChannel,
                                             const tStreamImageFormat& sFormat);

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAM_IMAGE_FORMAT_H
