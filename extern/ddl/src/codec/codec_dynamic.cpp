// The full decoder and codec: the dynamic part of a layout laid out from
// the array sizes stored in one buffer.
#include <vexo_ddl/codec/codec.h>

#include "struct_converter.h"

#include <vexo_util/std/log.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

namespace vexo_ddl
{

namespace
{

/// Lays out the dynamic templates of a layout for one buffer, appending to
/// the decoder's dynamic elements, which the decoder already hands out.
class cDynamicLayouter
{
public:
    // vecElements is the very list the decoder reads, so each element appended here can be looked
    // up through oDecoder at once. Sizes are kept in bits, as the offsets are.
    cDynamicLayouter(const cDecoder& oDecoder,
                     std::vector<tStructLayoutElement>& vecElements,
                     tSize nStaticCount,
                     tSize nMaxElements,
                     tSize nDataSize)
        : m_oDecoder(oDecoder), m_vecElements(vecElements), m_nStaticCount(nStaticCount),
          m_nMaxElements(nMaxElements), m_nDataBits(static_cast<tUInt64>(nDataSize) * 8),
          m_eRepresentation(oDecoder.GetRepresentation()), m_nIndexed(0)
    {
    }

    // Lays out one template and moves sOffsets past it. Alignment applies to the in-memory offset
    // alone; the serialized form follows on without padding. A plain struct counts as one copy
    // without an index, an array as many copies as its size element says. On failure the elements
    // added so far stay in the list.
    tResult AddDynamicElements(const tDynamicStructLayoutElement& sTemplate, tOffsets& sOffsets,
                               const cString& strPrefix)
    {
        sOffsets.nDeserialized = detail::align_bit_offset(sOffsets.nDeserialized, 0, sTemplate.nAlignment);
        // An alignment element has no data: its whole effect is the in-memory offset moved one
        // line above.
        if (sTemplate.IsAlignmentElement())
        {
            return ERR_NOERROR;
        }
        const tBool bArray = sTemplate.IsDynamicArray();
        // The size element is looked up under the same prefix as the array. Inside "a[1]." a size
        // element "n" is read as "a[1].n", so each copy of an outer struct can have its own count.
        // It must have been laid out before the array, else the count is 0.
        const tUInt64 nCopies = bArray ? ReadArraySize(strPrefix + sTemplate.strSizeElement) : 1;
        Reserve(sTemplate, nCopies, sOffsets);
        for (tUInt64 nCopy = 0; nCopy < nCopies; ++nCopy)
        {
            const cString strSuffix = bArray ? IndexSuffix(nCopy) : cString();
            const tSize nBefore = m_vecElements.size();
            tResult oResult = AddStaticStructElements(sTemplate, strSuffix, sOffsets, strPrefix);
            if (oResult.IsOk())
            {
                oResult = AddDynamicStructElements(sTemplate, strSuffix, sOffsets, strPrefix);
            }
            if (oResult.IsFailed())
            {
                return oResult;
            }
            const tSize nAdded = m_vecElements.size() - nBefore;
            if (nAdded == 0)
            {
                // Every further copy would add nothing either: a count read
                // from the buffer must not make this loop run for ages.
                break;
            }
            // Checked once, after the first copy has shown that a copy adds elements. A huge count
            // then fails here and not after many copies have been built.
            if (nCopy == 0 && nCopies > 1 && !FurtherCopiesFit(nCopies - 1, sOffsets))
            {
                return detail::too_many_elements(strPrefix + sTemplate.strName, m_nMaxElements);
            }
        }
        // The end is aligned too, so that what follows in memory starts behind the padding. This
        // also runs for an array of zero copies.
        sOffsets.nDeserialized = detail::align_bit_offset(sOffsets.nDeserialized, 0, sTemplate.nAlignment);
        return ERR_NOERROR;
    }

private:
    // Index 7 gives "[7]". The largest 64-bit number has 20 digits, which with both brackets makes
    // 22 characters of the 24. The range given to to_chars stops one short to keep a place for the
    // closing bracket, and the length is passed on because to_chars writes no terminator.
    static cString IndexSuffix(tUInt64 nIndex)
    {
        tChar aText[24] = {'['};
        tChar* pEnd = std::to_chars(aText + 1, aText + sizeof(aText) - 1, nIndex).ptr;
        *pEnd = ']';
        return cString(aText, static_cast<tSize>(pEnd + 1 - aText));
    }

    /// Room for the static elements of the copies that can fit into the
    /// buffer, so that the list is not copied while it grows.
    tVoid Reserve(const tDynamicStructLayoutElement& sTemplate, tUInt64 nCopies, const tOffsets& sOffsets)
    {
        const tSize nPerCopy = sTemplate.vecStaticElements.size();
        // A single copy gains nothing from reserving, and the early return also keeps nPerCopy
        // from being a zero divisor below.
        if (nCopies < 2 || nPerCopy == 0)
        {
            return;
        }
        tUInt64 nBitsPerCopy = 0;
        for (const tStructLayoutElement& sStatic : sTemplate.vecStaticElements)
        {
            nBitsPerCopy += (m_eRepresentation == deserialized ? sStatic.sDeserialized : sStatic.sSerialized).nBitSize;
        }
        const tUInt64 nPosition = m_eRepresentation == deserialized ? sOffsets.nDeserialized : sOffsets.nSerialized;
        // A position at or past the end leaves no room; without the test the unsigned difference
        // would wrap to a huge number.
        const tUInt64 nRoom = m_nDataBits > nPosition ? m_nDataBits - nPosition : 0;
        // Bounding by the buffer keeps a wild count from reserving huge memory. With 800 bits of
        // data, position 32 and two 16-bit elements per copy, 768 / 32 = 24 copies fit, so a count
        // of 1000 reserves at most 48 elements. The maximum with 1 avoids dividing by zero for
        // elements without width.
        const tUInt64 nFitting = std::min(nCopies, nRoom / std::max<tUInt64>(nBitsPerCopy, 1));
        const tSize nUsed = m_nStaticCount + m_vecElements.size();
        // The element limit covers static and dynamic elements together, so those already present
        // are taken off first.
        const tUInt64 nAllowed = m_nMaxElements > nUsed ? (m_nMaxElements - nUsed) / nPerCopy : 0;
        m_vecElements.reserve(m_vecElements.size() + static_cast<tSize>(std::min(nFitting, nAllowed) * nPerCopy));
    }

    /// Checked before the copies are laid out: each further copy adds at
    /// least one element and takes at least one bit of the buffer, where
    /// those that do not fit end the part anyway.
    tBool FurtherCopiesFit(tUInt64 nCopies, const tOffsets& sOffsets) const
    {
        // The count is capped by the bits left before it is held against the element limit, so a
        // count too large for the buffer is judged by what the buffer could hold.
        const tUInt64 nPosition = m_eRepresentation == deserialized ? sOffsets.nDeserialized : sOffsets.nSerialized;
        const tUInt64 nRoom = m_nDataBits > nPosition ? m_nDataBits - nPosition : 0;
        return detail::cElementBudget(m_nMaxElements, m_nStaticCount + m_vecElements.size())
            .Fits(std::min(nCopies, nRoom));
    }

    // Places the template's fixed elements for one copy. Their offsets are relative to the start
    // of the copy. With a base of 64, elements at bit 0 (8 bits) and bit 32 (32 bits) land at 64
    // and 96, and sOffsets ends at 128, where the nested parts go on.
    tResult AddStaticStructElements(const tDynamicStructLayoutElement& sTemplate,
                                    const cString& strSuffix,
                                    tOffsets& sOffsets,
                                    const cString& strPrefix)
    {
        // The base must be a copy: sOffsets moves with each element, while the relative offsets
        // count from the start of this copy.
        const tOffsets sBase = sOffsets;
        cString strCopyName = strPrefix;
        strCopyName += sTemplate.strName;
        strCopyName += strSuffix;
        for (const tStructLayoutElement& sStatic : sTemplate.vecStaticElements)
        {
            tStructLayoutElement sCopy;
            sCopy.eType = sStatic.eType;
            sCopy.pEnum = sStatic.pEnum;
            sCopy.nByteOrder = sStatic.nByteOrder;
            sCopy.pConstant = sStatic.pConstant;
            sCopy.sDeserialized.nBitSize = sStatic.sDeserialized.nBitSize;
            sCopy.sSerialized.nBitSize = sStatic.sSerialized.nBitSize;
            // Saturating sums keep an overflow from wrapping to a small offset, which could pass
            // the buffer check in AddDynamicStructElement.
            sCopy.sDeserialized.nBitOffset = detail::saturating_add(sStatic.sDeserialized.nBitOffset, sBase.nDeserialized);
            sCopy.sSerialized.nBitOffset = detail::saturating_add(sStatic.sSerialized.nBitOffset, sBase.nSerialized);
            sOffsets.nDeserialized = detail::saturating_add(sCopy.sDeserialized.nBitOffset, sCopy.sDeserialized.nBitSize);
            sOffsets.nSerialized = detail::saturating_add(sCopy.sSerialized.nBitOffset, sCopy.sSerialized.nBitSize);
            sCopy.strName = strCopyName;
            // An element without a name of its own is the array entry itself and is called "a[2]";
            // a named one becomes "a[2].x".
            if (sStatic.strName.IsNotEmpty())
            {
                sCopy.strName += ".";
                sCopy.strName += sStatic.strName;
            }
            const tResult oResult = AddDynamicStructElement(std::move(sCopy));
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }

    // Must run after the static elements of the same copy, because nested arrays find their sizes
    // among them.
    tResult AddDynamicStructElements(const tDynamicStructLayoutElement& sTemplate,
                                     const cString& strSuffix,
                                     tOffsets& sOffsets,
                                     const cString& strPrefix)
    {
        if (sTemplate.vecDynamicElements.empty())
        {
            return ERR_NOERROR;
        }
        // The nested prefix ends in a dot, such as "a[2]." for the third copy of "a", so that
        // names and size lookups inside just append to it.
        const cString strNestedPrefix = cString::Format("%s%s%s.", strPrefix.GetPtr(), sTemplate.strName.GetPtr(),
                                                        strSuffix.GetPtr());
        for (const tDynamicStructLayoutElement& sNested : sTemplate.vecDynamicElements)
        {
            const tResult oResult = AddDynamicElements(sNested, sOffsets, strNestedPrefix);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }

    // The single place where dynamic elements enter the list, so both limits hold for each of
    // them. Only the position in the decoder's own form is checked, as the buffer holds just that
    // form.
    tResult AddDynamicStructElement(tStructLayoutElement&& sElement)
    {
        const tBitPosition& sPosition =
            m_eRepresentation == deserialized ? sElement.sDeserialized : sElement.sSerialized;
        // The offset is tested first so that the subtraction cannot wrap. In a buffer of 10 bytes,
        // or 80 bits, an element at bit 72 fits with 8 bits and fails with 16.
        if (sPosition.nBitOffset > m_nDataBits || sPosition.nBitSize > m_nDataBits - sPosition.nBitOffset)
        {
            return tResult(ERR_INVALID_ARG,
                           cString::Format("The element '%s' lies beyond the end of the buffer of %llu bytes.",
                                           sElement.strName.GetPtr(),
                                           static_cast<unsigned long long>(m_nDataBits / 8))
                               .GetPtr(),
                           __LINE__, __FILE__, "AddDynamicStructElement");
        }
        if (m_nStaticCount + m_vecElements.size() >= m_nMaxElements)
        {
            return detail::too_many_elements(sElement.strName, m_nMaxElements);
        }
        m_vecElements.push_back(std::move(sElement));
        return ERR_NOERROR;
    }

    /// The value of the first element of the name as unsigned count; 0 when
    /// there is none or it cannot be read.
    tUInt64 ReadArraySize(const cString& strName)
    {
        // Indexed on demand: arrays of structs look a size up per copy.
        const tSize nCount = m_oDecoder.GetElementCount();
        // Continues where the last lookup stopped, so each element is indexed once, even though
        // the list grows between calls. The emplace keeps the first index when a name occurs
        // twice.
        for (; m_nIndexed < nCount; ++m_nIndexed)
        {
            m_mapNames.emplace(m_oDecoder.GetLayoutElement(m_nIndexed)->strName.GetPtr(), m_nIndexed);
        }
        const auto itName = m_mapNames.find(strName.GetPtr());
        if (itName == m_mapNames.end())
        {
            return 0;
        }
        cVariant oValue;
        // Reading through the decoder applies its form and the element's byte order.
        if (m_oDecoder.GetElementValue(itName->second, oValue).IsFailed())
        {
            return 0;
        }
        return oValue.GetUInt64();
    }

    // Held by reference while the decoder is still being constructed; the layouter is a local
    // object there and does not outlive the call.
    const cDecoder& m_oDecoder;
    std::vector<tStructLayoutElement>& m_vecElements;
    const tSize m_nStaticCount;
    const tSize m_nMaxElements;
    const tUInt64 m_nDataBits;
    const tDataRepresentation m_eRepresentation;
    // Maps names to indices, not to element pointers, because a growing vector moves its elements.
    std::unordered_map<std::string, tSize> m_mapNames;
    // Number of elements already entered in m_mapNames, counted over static and dynamic ones.
    tSize m_nIndexed;
};

} // namespace

cDecoder::cDecoder() : m_sBufferSizes{0, 0}
{
}

// The array sizes are read from the buffer now. They must be in place before the decoder is made,
// and a size changed later does not change the element list.
cDecoder::cDecoder(std::shared_ptr<const cStructLayout> pLayout,
                   const tVoid* pData,
                   tSize nDataSize,
                   tDataRepresentation eRepresentation)
    : cStaticDecoder(std::move(pLayout), pData, nDataSize, eRepresentation), m_sBufferSizes{0, 0}
{
    CalculateDynamicPart();
}

// Takes over the finished dynamic part without reading pData, so the new buffer may still be
// blank. The form may differ from that of oOther, since each element carries its position in both
// forms. The element list is shared, not copied.
cDecoder::cDecoder(const cDecoder& oOther, const tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation)
    : cStaticDecoder(oOther.m_pLayout, pData, nDataSize, eRepresentation),
      m_pDynamicElements(oOther.m_pDynamicElements), m_sBufferSizes(oOther.m_sBufferSizes),
      m_oDynamicResult(oOther.m_oDynamicResult)
{
}

tVoid cDecoder::CalculateDynamicPart()
{
    // The dynamic part starts where the static part ends, in both forms.
    tOffsets sBits = m_pLayout->GetStaticBufferBitSizes();
    if (m_pLayout->HasDynamicElements())
    {
        auto pElements = std::make_shared<std::vector<tStructLayoutElement>>();
        // Set before the layout starts, because the layouter looks up array sizes through this
        // decoder, also among the dynamic elements just added.
        m_pDynamicElements = pElements;
        cDynamicLayouter oLayouter(*this, *pElements, m_pLayout->GetStaticElements().size(),
                                   m_pLayout->GetMaxElements(), m_nDataSize);
        for (const tDynamicStructLayoutElement& sTemplate : m_pLayout->GetDynamicElements())
        {
            const tResult oResult = oLayouter.AddDynamicElements(sTemplate, sBits, cString());
            if (oResult.IsFailed())
            {
                // The first failure ends the layout. Elements placed so far remain reachable, the
                // sizes cover no more than was reached, and IsValid reports the stored result.
                m_oDynamicResult = oResult;
                vexo_util::log::add_entry(vexo_util::log::Error, oResult.GetDescription(),
                                          cString::Format("%s(%d)", __FILE__, __LINE__).GetPtr());
                break;
            }
        }
    }
    // Converted to bytes once at the end, since parts are joined by bits and may meet inside a
    // byte.
    m_sBufferSizes.nDeserialized = detail::bits_to_bytes(sBits.nDeserialized);
    m_sBufferSizes.nSerialized = detail::bits_to_bytes(sBits.nSerialized);
}

// The buffer size is compared last, because the sizes are complete only when the dynamic layout
// went through.
tResult cDecoder::IsValid() const
{
    const tResult oLayout = m_pLayout->IsValid();
    if (oLayout.IsFailed())
    {
        return oLayout;
    }
    if (m_oDynamicResult.IsFailed())
    {
        return m_oDynamicResult;
    }
    return CheckBuffer(GetBufferSize(GetRepresentation()));
}

tSize cDecoder::GetElementCount() const
{
    return cStaticDecoder::GetElementCount() + (m_pDynamicElements != nullptr ? m_pDynamicElements->size() : 0);
}

// Static elements come first, dynamic ones follow in layout order. With 5 static and 3 dynamic
// elements, index 6 is the second dynamic one and index 8 gives null.
const tStructLayoutElement* cDecoder::GetLayoutElement(tSize nIndex) const
{
    const tSize nStatic = cStaticDecoder::GetElementCount();
    if (nIndex < nStatic)
    {
        return cStaticDecoder::GetLayoutElement(nIndex);
    }
    if (m_pDynamicElements == nullptr || nIndex - nStatic >= m_pDynamicElements->size())
    {
        return nullptr;
    }
    return &(*m_pDynamicElements)[nIndex - nStatic];
}

// Both sizes are known whatever the form of the own buffer, so a target buffer for the other form
// can be sized before MakeCodecFor is called.
tSize cDecoder::GetBufferSize(tDataRepresentation eRepresentation) const
{
    return static_cast<tSize>(eRepresentation == deserialized ? m_sBufferSizes.nDeserialized
                                                              : m_sBufferSizes.nSerialized);
}

// The codec gets its array sizes from this decoder and not from pData, which suits a target buffer
// that is yet to be filled.
cCodec cDecoder::MakeCodecFor(tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation) const
{
    return cCodec(*this, pData, nDataSize, eRepresentation);
}

cCodec::cCodec(std::shared_ptr<const cStructLayout> pLayout,
               tVoid* pData,
               tSize nDataSize,
               tDataRepresentation eRepresentation)
    : codec_access(std::move(pLayout), pData, nDataSize, eRepresentation)
{
}

cCodec::cCodec(const cDecoder& oDecoder, tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation)
    : codec_access(oDecoder, pData, nDataSize, eRepresentation)
{
}

} // namespace vexo_ddl
