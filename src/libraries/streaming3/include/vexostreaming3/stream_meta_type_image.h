// The image meta type "vexo/image": a stream type that carries a
// tStreamImageFormat in five configuration properties, and the rule by
// which an offered image type satisfies an expected one:
//
//     object_ptr<IStreamType> pType =
//         make_object_ptr<cStreamType>(lucky::stream_meta_type_image());
//     set_stream_type_image_format(*pType, sFormat);
//     flash::is_compatible(*pOffered, *pType);   // lucky::...::IsCompatible
//
// "max_byte_size" is a tInt32 property holding the size's 32 bits; it reads
// back zero-extended, and a size beyond 32 bits is stored as 0 (not fixed).
#ifndef VEXOSTREAMING3_STREAM_META_TYPE_IMAGE_H
#define VEXOSTREAMING3_STREAM_META_TYPE_IMAGE_H

#include <vexostreaming3/stream_image_format.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

struct stream_meta_type_image
{
    static constexpr const tChar* MetaTypeName = "vexo/image";
    static constexpr const tChar* FormatName = "format_name";
    static constexpr const tChar* MaxByteSize = "max_byte_size";
    static constexpr const tChar* PixelWidth = "pixel_width";
    static constexpr const tChar* PixelHeight = "pixel_height";
    static constexpr const tChar* DataEndianess = "data_endianess";

    /// The five properties with the values of a default format (the host's
    /// byte order), so a type made from the meta type expects no image.
    static tVoid SetProperties(const dava::ant::iobject_ptr<base::ant::IProperties>& i_pProperties);
};

/// Writes the five properties; failures of single writes are dropped.
tResult set_stream_type_image_format(IStreamType& io_oType, const tStreamImageFormat& i_sFormat);
/// Reads the five properties; missing ones read as "", 0 (byte order too).
tResult get_stream_type_image_format(tStreamImageFormat& o_sFormat, const IStreamType& i_oType);

/// Whether the meta type name of @p i_oType is "vexo/image".
tBool operator==(const IStreamType& i_oType, stream_meta_type_image);

} // namespace ant

namespace lucky
{

struct stream_meta_type_image : public ant::stream_meta_type_image
{
    /**
     * ERR_NOERROR when a stream of @p i_oOffered satisfies a reader that
     * expects @p i_oExpected; else ERR_INVALID_TYPE naming the first
     * difference (name, size in pixels, byte order, maximum size). An
     * expected default format accepts every "vexo/image" type.
     */
    static tResult IsCompatible(const ant::IStreamType& i_oOffered,
                                const ant::IStreamType& i_oExpected);
};

} // namespace lucky
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAM_META_TYPE_IMAGE_H
