// The layout of one struct: its leaf elements, flattened in declaration
// order, with their positions in the serialized (bit-packed) and the
// deserialized (in-memory) representation of a sample buffer. Elements from
// the first dynamic array on are kept as templates that a decoder lays out
// for each buffer.
//
//     auto pLayout = std::make_shared<const cStructLayout>(poStruct);
//     if (pLayout->IsValid().IsOk()) { ... pLayout->GetStaticElements() ... }
//
// A layout is made once and never changes; it keeps nothing of the
// description, which may go once the layout exists.
#ifndef VEXO_DDL_CODEC_STRUCT_LAYOUT_H
#define VEXO_DDL_CODEC_STRUCT_LAYOUT_H

#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>

#include <vexo_util/core/variant.h>

#include <map>
#include <vector>

namespace vexo_ddl
{

using vexo_util::cVariant;
using vexo_util::tVariantType;

/// Of a fixed type, so that any value passed in is a defined one (read as
/// serialized unless it is deserialized).
enum tDataRepresentation : int
{
    /// Bit-packed, as samples are recorded and transmitted.
    serialized = 0,
    /// The in-memory form.
    deserialized = 1
};

/// A pair of bit counts, one per representation.
struct tOffsets
{
    tUInt64 nDeserialized;
    tUInt64 nSerialized;
};

/// The enumerators of one enum by name, their values as text variants.
typedef std::map<cString, cVariant> tCodecEnum;

/// What users see of one leaf element.
struct tStructElement
{
    /// The full name: element names joined by "."; each copy of an array of
    /// more than one copy followed by its index in brackets.
    cString strName;
    tVariantType eType;
    /// Null unless the element's type is an enum.
    const tCodecEnum* pEnum;
};

struct tBitPosition
{
    tUInt64 nBitOffset;
    tUInt64 nBitSize;
};

struct tStructLayoutElement : public tStructElement
{
    /// Whole bytes.
    tBitPosition sDeserialized;
    tBitPosition sSerialized;
    /// 1 little endian, 2 big endian.
    tInt nByteOrder;
    /// The value SetConstants writes, or null.
    const cVariant* pConstant;
};

/// The template of one element of the dynamic part.
struct tDynamicStructLayoutElement
{
    tDynamicStructLayoutElement() : nAlignment(1) {}
    /// An alignment entry.
    explicit tDynamicStructLayoutElement(tUInt64 nAlignmentBytes) : nAlignment(nAlignmentBytes) {}

    tBool IsAlignmentElement() const { return strName.IsEmpty(); }
    tBool IsDynamicArray() const { return strSizeElement.IsNotEmpty(); }

    /// Full name, with the index of a copy of a fixed array; empty for an
    /// alignment entry.
    cString strName;
    /// In bytes, before the first and after the last copy.
    tUInt64 nAlignment;
    /// Full name of the element that holds the array size; empty unless a
    /// dynamic array.
    cString strSizeElement;
    /// One copy, positions relative to the copy's start.
    std::vector<tStructLayoutElement> vecStaticElements;
    /// The dynamic part inside one copy.
    std::vector<tDynamicStructLayoutElement> vecDynamicElements;
};

class cStructLayout
{
public:
    /// Default limit of the flattened elements of a layout and of a decoder.
    static constexpr tSize s_nDefaultMaxElements = tSize(1) << 24;

    /// ERR_NOT_INITIALIZED from IsValid.
    cStructLayout();
    /**
     * Calculates the layout of @p poStruct. Nesting deeper than 100 structs
     * or a struct within itself gives ERR_INVALID_ARG; more than
     * @p nMaxElements flattened elements (also in a decoder's dynamic part)
     * gives ERR_OUT_OF_RANGE, found by EstimateLayout before any element is
     * made where the estimate already passes the limit. Time and memory are
     * linear in the elements.
     */
    explicit cStructLayout(const cDDLComplex* poStruct, tSize nMaxElements = s_nDefaultMaxElements);
    cStructLayout(const cStructLayout&) = delete;
    cStructLayout& operator=(const cStructLayout&) = delete;

    /// The outcome of the calculation. After a failure the sizes are 0 and
    /// the element lists hold what was computed before it.
    tResult IsValid() const { return m_oResult; }
    const std::vector<tStructLayoutElement>& GetStaticElements() const { return m_vecStaticElements; }
    const std::vector<tDynamicStructLayoutElement>& GetDynamicElements() const { return m_vecDynamicElements; }
    tBool HasDynamicElements() const { return !m_vecDynamicElements.empty(); }
    tBool HasEnums() const { return !m_mapEnums.empty(); }
    const tOffsets& GetStaticBufferBitSizes() const { return m_sStaticBufferBitSizes; }
    /// In bytes, rounded up; every value but deserialized means serialized.
    tSize GetStaticBufferSize(tDataRepresentation eRepresentation) const;
    tSize GetMaxElements() const { return m_nMaxElements; }

private:
    tResult Calculate(const cDDLComplex* poStruct);

    std::vector<tStructLayoutElement> m_vecStaticElements;
    std::vector<tDynamicStructLayoutElement> m_vecDynamicElements;
    std::map<cString, tCodecEnum> m_mapEnums;
    tOffsets m_sStaticBufferBitSizes;
    tResult m_oResult;
    tSize m_nMaxElements;
};

/// What the layout of a struct holds, found without laying it out.
struct tLayoutEstimate
{
    /// The leaf elements, each copy of an array counted and a dynamic array
    /// as one copy: the static elements of a layout without dynamic arrays,
    /// and never more than a layout counts against its limit. Sums stay at
    /// the top of 64 bits.
    tUInt64 nElements;
    /// The leaves' own deserialized bits, without padding: never more than
    /// the layout's deserialized size.
    tUInt64 nDeserializedBits;
    /// Whether an element, also of an inner struct, is a dynamic array.
    tBool bDynamic;
};

/**
 * Estimates the layout of @p poStruct in time and memory of the size of the
 * description, not of the layout: each struct is looked at once, however
 * often and in however large arrays it is used. So a layout too large to
 * make is refused before anything of it is allocated.
 * @retval ERR_POINTER for null
 * @retval ERR_INVALID_ARG "Unresolvable recursion in struct '%s'." for a
 *         struct that holds itself or nests deeper than 100 structs
 */
tResult EstimateLayout(const cDDLComplex* poStruct, tLayoutEstimate& sEstimate);

/**
 * The value type and deserialized size of a predefined data type, by name.
 * @retval ERR_NOT_SUPPORTED "Unsupported data type: %s"
 */
tResult GetType(const cString& strDataType, tVariantType& eType, tUInt64& nDeserializedBits);

} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_STRUCT_LAYOUT_H
