/*
 * Stores an image format as properties of a stream type, reads it back, and decides whether an
 * offered image type satisfies an expected one. Default properties come from a default-constructed
 * format, and the compatibility check takes an expected format equal to that default to mean any
 * image. Writing and reading must therefore agree on property names, types and the encoding of the
 * maximum size, which is kept in a signed 32-bit property.
 */
#include <vexostreaming3/stream_meta_type_image.h>

#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <cstring>
#include <limits>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cString;

namespace
{

/// The 32 bits the property holds; 0 (not fixed) for a size beyond them.
tInt32 stored_max_size(tSize szMaxByteSize)
{
    if (szMaxByteSize > std::numeric_limits<tUInt32>::max())
    {
        return 0;
    }
    // Sizes from 2^31 on turn negative in the property: 3000000000 is stored as -1294967296.
    // read_max_size undoes this.
    return static_cast<tInt32>(static_cast<tUInt32>(szMaxByteSize));
}

tSize read_max_size(tInt32 i32Stored)
{
    // The step through tUInt32 matters: casting a negative tInt32 straight to a 64-bit tSize would
    // extend the sign and give a huge size.
    return static_cast<tSize>(static_cast<tUInt32>(i32Stored));
}

// The result of the call is not looked at; if it fails without writing anything, the name comes
// back empty and matches no real meta type name.
cString meta_type_name_of(const IStreamType& i_oType)
{
    cString strName;
    i_oType.GetMetaTypeName(base::ant::vexo_string<cString>(&strName));
    return strName;
}

// Gives the refusals of IsCompatible one error code and origin. The function name is fixed, so it
// suits that method alone, and the line is passed in so that it tells which check refused.
tResult incompatible(const cString& strMessage, tInt32 nLine)
{
    return tResult(ERR_INVALID_TYPE, strMessage.GetPtr(), nLine, __FILE__, "IsCompatible");
}

} // namespace

// Writes the defaults of tStreamImageFormat, so a type nobody has changed reads back as the
// default format. Does nothing for an empty pointer.
tVoid stream_meta_type_image::SetProperties(
    const dava::ant::iobject_ptr<base::ant::IProperties>& i_pProperties)
{
    base::ant::IProperties* pProperties = i_pProperties.Get();
    if (pProperties == nullptr)
    {
        return;
    }
    const tStreamImageFormat sDefault;
    base::ant::set_property<cString>(*pProperties, FormatName, sDefault.m_strFormatName.GetPtr());
    base::ant::set_property<tInt32>(*pProperties, MaxByteSize,
                                    stored_max_size(sDefault.m_szMaxByteSize));
    base::ant::set_property<tUInt32>(*pProperties, PixelWidth, sDefault.m_ui32Width);
    base::ant::set_property<tUInt32>(*pProperties, PixelHeight, sDefault.m_ui32Height);
    base::ant::set_property<tUInt32>(*pProperties, DataEndianess, sDefault.m_ui8DataEndianess);
}

// Writes the same five properties with the same types as SetProperties. It does not touch or check
// the meta type of io_oType.
tResult set_stream_type_image_format(IStreamType& io_oType, const tStreamImageFormat& i_sFormat)
{
    set_property<cString>(io_oType, stream_meta_type_image::FormatName,
                          i_sFormat.m_strFormatName.GetPtr());
    set_property<tInt32>(io_oType, stream_meta_type_image::MaxByteSize,
                         stored_max_size(i_sFormat.m_szMaxByteSize));
    set_property<tUInt32>(io_oType, stream_meta_type_image::PixelWidth, i_sFormat.m_ui32Width);
    set_property<tUInt32>(io_oType, stream_meta_type_image::PixelHeight, i_sFormat.m_ui32Height);
    set_property<tUInt32>(io_oType, stream_meta_type_image::DataEndianess,
                          i_sFormat.m_ui8DataEndianess);
    return ERR_NOERROR;
}

// Properties that are not there read as an empty name or 0 and are not reported, so success does
// not prove that i_oType is an image type. A missing endianess becomes the literal 0; the
// platform's byte order is not asked for.
tResult get_stream_type_image_format(tStreamImageFormat& o_sFormat, const IStreamType& i_oType)
{
    o_sFormat.m_strFormatName =
        get_property<cString>(i_oType, stream_meta_type_image::FormatName, cString("")).GetPtr();
    o_sFormat.m_szMaxByteSize =
        read_max_size(get_property<tInt32>(i_oType, stream_meta_type_image::MaxByteSize, 0));
    o_sFormat.m_ui32Width = get_property<tUInt32>(i_oType, stream_meta_type_image::PixelWidth, 0);
    o_sFormat.m_ui32Height = get_property<tUInt32>(i_oType, stream_meta_type_image::PixelHeight, 0);
    // The property has 32 bits and the member one byte, so just the low byte is taken.
    o_sFormat.m_ui8DataEndianess = static_cast<tUInt8>(
        get_property<tUInt32>(i_oType, stream_meta_type_image::DataEndianess, 0) & 0xFF);
    return ERR_NOERROR;
}

// The second operand is a mere tag whose type picks this overload; the comparison is by meta type
// name.
tBool operator==(const IStreamType& i_oType, stream_meta_type_image)
{
    return std::strcmp(meta_type_name_of(i_oType).GetPtr(), stream_meta_type_image::MetaTypeName) ==
           0;
}

} // namespace ant

namespace lucky
{

using vexo_util::cString;

// Checks from the general to the particular and stops at the first mismatch, whose message gives
// the expected and found values. The arguments are not interchangeable: just the expected side may
// leave things open.
tResult stream_meta_type_image::IsCompatible(const ant::IStreamType& i_oOffered,
                                             const ant::IStreamType& i_oExpected)
{
    ant::tStreamImageFormat sExpected;
    VEXO_DAVA_RETURN_IF_FAILED(ant::get_stream_type_image_format(sExpected, i_oExpected));
    ant::tStreamImageFormat sOffered;
    VEXO_DAVA_RETURN_IF_FAILED(ant::get_stream_type_image_format(sOffered, i_oOffered));

    // A default format expects nothing in particular, so here the meta type name alone decides,
    // and an image of whatever size or pixel format is accepted.
    if (sExpected == ant::tStreamImageFormat())
    {
        const cString strOffered = ant::meta_type_name_of(i_oOffered);
        if (std::strcmp(strOffered.GetPtr(), MetaTypeName) == 0)
        {
            return ERR_NOERROR;
        }
        return ant::incompatible(
            cString::Format(
                "Stream type image format is incompatible (expected meta type %s, found %s)",
                MetaTypeName, strOffered.GetPtr()),
            __LINE__);
    }
    if (std::strcmp(sExpected.m_strFormatName.GetPtr(), sOffered.m_strFormatName.GetPtr()) != 0)
    {
        return ant::incompatible(
            cString::Format("Stream type image format is incompatible (expected %s, found %s)",
                            sExpected.m_strFormatName.GetPtr(), sOffered.m_strFormatName.GetPtr()),
            __LINE__);
    }
    // Sizes must match exactly, and 0 does not stand for any size here: an expected format with a
    // name but 0 x 0 refuses 640 x 480.
    if (sExpected.m_ui32Height != sOffered.m_ui32Height ||
        sExpected.m_ui32Width != sOffered.m_ui32Width)
    {
        return ant::incompatible(
            cString::Format(
                "Stream type image format is incompatible (expected %u x %u, found %u x %u)",
                sExpected.m_ui32Width, sExpected.m_ui32Height, sOffered.m_ui32Width,
                sOffered.m_ui32Height),
            __LINE__);
    }
    if (sExpected.m_ui8DataEndianess != sOffered.m_ui8DataEndianess)
    {
        return ant::incompatible(
            cString::Format(
                "Stream type image format is incompatible (expected endianess %u, found %u)",
                static_cast<tUInt32>(sExpected.m_ui8DataEndianess),
                static_cast<tUInt32>(sOffered.m_ui8DataEndianess)),
            __LINE__);
    }
    // Narrowed for the %u in the messages, which needs a 32-bit argument. Nothing is lost, as both
    // sizes were read from a 32-bit property.
    const tUInt32 ui32Expected = static_cast<tUInt32>(sExpected.m_szMaxByteSize);
    const tUInt32 ui32Offered = static_cast<tUInt32>(sOffered.m_szMaxByteSize);
    // An expected size of 0 sets no limit and skips this check and the next. With a limit, an
    // offer of 0 has to be refused apart, since it means a dynamic size and would pass as smaller
    // than the limit.
    if (sExpected.m_szMaxByteSize != 0 && sOffered.m_szMaxByteSize == 0)
    {
        return ant::incompatible(
            cString::Format("Stream type image format is incompatible (expected max size %u, "
                            "found %u (dynamic size))",
                            ui32Expected, ui32Offered),
            __LINE__);
    }
    // The limit is an upper bound, not an exact size: if 1000 is expected, 800 and 1000 are
    // accepted and 1200 is refused.
    if (sExpected.m_szMaxByteSize != 0 && sExpected.m_szMaxByteSize < sOffered.m_szMaxByteSize)
    {
        return ant::incompatible(
            cString::Format(
                "Stream type image format is incompatible (expected max size %u, found %u)",
                ui32Expected, ui32Offered),
            __LINE__);
    }
    return ERR_NOERROR;
}

} // namespace lucky
} // namespace streaming
} // namespace vexo
