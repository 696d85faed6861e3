// The static decoder and codec, and the element access that the full ones
// share with them.
#include <vexo_ddl/codec/codec.h>

#include "struct_converter.h"

namespace vexo_ddl
{

namespace
{

// Any value other than deserialized selects the serialized accessor. Both accessors are shared
// instances, so the decoder can tell its form by comparing the pointer.
const cElementAccessor* AccessorOf(tDataRepresentation eRepresentation)
{
    if (eRepresentation == deserialized)
    {
        return cDeserializedAccessor::GetInstance();
    }
    return cSerializedAccessor::GetInstance();
}

// One empty layout serves all decoders that have none of their own. It stands in for null, so
// m_pLayout can be used without a check.
const std::shared_ptr<const cStructLayout>& EmptyLayout()
{
    static const std::shared_ptr<const cStructLayout> s_pEmpty = std::make_shared<const cStructLayout>();
    return s_pEmpty;
}

const tBitPosition& PositionIn(const tStructLayoutElement& sElement, tDataRepresentation eRepresentation)
{
    return eRepresentation == deserialized ? sElement.sDeserialized : sElement.sSerialized;
}

} // namespace

cStaticDecoder::cStaticDecoder() : cStaticDecoder(EmptyLayout(), nullptr, 0, deserialized)
{
}

// A null layout is replaced by the empty one. The buffer is neither copied nor checked here: it
// must outlive the decoder, and IsValid tells whether it is large enough.
cStaticDecoder::cStaticDecoder(std::shared_ptr<const cStructLayout> pLayout,
                               const tVoid* pData,
                               tSize nDataSize,
                               tDataRepresentation eRepresentation)
    : m_pLayout(pLayout != nullptr ? std::move(pLayout) : EmptyLayout()), m_pData(pData), m_nDataSize(nDataSize),
      m_pAccessor(AccessorOf(eRepresentation))
{
}

// A failure of the layout is reported before the buffer is looked at, since a size taken from a
// broken layout means little. A buffer larger than needed passes.
tResult cStaticDecoder::CheckBuffer(tSize nNeeded) const
{
    const tResult oLayout = m_pLayout->IsValid();
    if (oLayout.IsFailed())
    {
        return oLayout;
    }
    return m_nDataSize < nNeeded ? tResult(ERR_INVALID_ARG) : tResult(ERR_NOERROR);
}

tResult cStaticDecoder::IsValid() const
{
    return CheckBuffer(GetStaticBufferSize(GetRepresentation()));
}

tSize cStaticDecoder::GetElementCount() const
{
    return m_pLayout->GetStaticElements().size();
}

const tStructLayoutElement* cStaticDecoder::GetLayoutElement(tSize nIndex) const
{
    const std::vector<tStructLayoutElement>& vecElements = m_pLayout->GetStaticElements();
    return nIndex < vecElements.size() ? &vecElements[nIndex] : nullptr;
}

// On a bad index pElement is set to null, not left as it was.
tResult cStaticDecoder::GetElement(tSize nIndex, const tStructElement*& pElement) const
{
    pElement = GetLayoutElement(nIndex);
    return pElement != nullptr ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_INDEX);
}

// No size is passed for pValue, so it must point to room for the C++ type of the element.
tResult cStaticDecoder::GetElementValue(tSize nIndex, tVoid* pValue) const
{
    const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
    if (pElement == nullptr)
    {
        return ERR_INVALID_INDEX;
    }
    // The in-memory form is the common one: no call through the accessor.
    if (m_pAccessor == cDeserializedAccessor::GetInstance())
    {
        return cDeserializedAccessor::CopyOut(*pElement, m_pData, m_nDataSize, pValue);
    }
    return m_pAccessor->GetValue(*pElement, m_pData, m_nDataSize, pValue);
}

tResult cStaticDecoder::GetElementValue(tSize nIndex, cVariant& oValue) const
{
    const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
    if (pElement == nullptr)
    {
        return ERR_INVALID_INDEX;
    }
    return m_pAccessor->GetValue(*pElement, m_pData, m_nDataSize, oValue);
}

// Gives the raw bytes in the buffer, with no conversion of byte order. An element that does not
// start on a byte boundary has no address and gives null, as does one that reaches past the end.
// At bit 32 with 16 bits, offset 4 and 2 bytes need a buffer of at least 6 bytes.
const tVoid* cStaticDecoder::GetElementAddress(tSize nIndex) const
{
    const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
    if (pElement == nullptr || m_pData == nullptr)
    {
        return nullptr;
    }
    const tBitPosition& sPosition = PositionIn(*pElement, GetRepresentation());
    if (sPosition.nBitOffset % 8 != 0)
    {
        return nullptr;
    }
    const tUInt64 nOffset = sPosition.nBitOffset / 8;
    const tUInt64 nBytes = detail::bits_to_bytes(sPosition.nBitSize);
    // The offset is compared first, so that the unsigned subtraction after it cannot wrap round.
    if (nOffset > m_nDataSize || nBytes > m_nDataSize - nOffset)
    {
        return nullptr;
    }
    return static_cast<const tUInt8*>(m_pData) + nOffset;
}

tSize cStaticDecoder::GetStaticBufferSize(tDataRepresentation eRepresentation) const
{
    return m_pLayout->GetStaticBufferSize(eRepresentation);
}

tDataRepresentation cStaticDecoder::GetRepresentation() const
{
    return m_pAccessor->GetRepresentation();
}

// The method is const because the decoder itself does not change, only the buffer. The const_cast
// takes back the const of m_pData, so the buffer must really be writable memory; the codec
// constructors ask for a non-const pointer for that reason.
tResult cStaticDecoder::SetValueAt(tSize nIndex, const tVoid* pValue) const
{
    const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
    if (pElement == nullptr)
    {
        return ERR_INVALID_INDEX;
    }
    if (m_pAccessor == cDeserializedAccessor::GetInstance())
    {
        return cDeserializedAccessor::CopyIn(*pElement, const_cast<tVoid*>(m_pData), m_nDataSize, pValue);
    }
    return m_pAccessor->SetValue(*pElement, const_cast<tVoid*>(m_pData), m_nDataSize, pValue);
}

tResult cStaticDecoder::SetValueAt(tSize nIndex, const cVariant& oValue) const
{
    const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
    if (pElement == nullptr)
    {
        return ERR_INVALID_INDEX;
    }
    return m_pAccessor->SetValue(*pElement, const_cast<tVoid*>(m_pData), m_nDataSize, oValue);
}

// Null in the same cases as GetElementAddress, so callers must check it before writing.
tVoid* cStaticDecoder::WritableAddress(tSize nIndex) const
{
    return const_cast<tVoid*>(GetElementAddress(nIndex));
}

// Stores the fixed value of each element that has one. Layouts without enums skip the walk. The
// first failure ends it, and constants written before that stay in the buffer.
tResult cStaticDecoder::WriteConstants() const
{
    if (!m_pLayout->HasEnums())
    {
        return ERR_NOERROR;
    }
    const tSize nCount = GetElementCount();
    for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
    {
        const tStructLayoutElement* pElement = GetLayoutElement(nIndex);
        if (pElement == nullptr || pElement->pConstant == nullptr)
        {
            continue;
        }
        const tResult oResult =
            m_pAccessor->SetValue(*pElement, const_cast<tVoid*>(m_pData), m_nDataSize, *pElement->pConstant);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

// Takes a non-const pointer, unlike the decoder, because the setters write through it.
cStaticCodec::cStaticCodec(std::shared_ptr<const cStructLayout> pLayout,
                           tVoid* pData,
                           tSize nDataSize,
                           tDataRepresentation eRepresentation)
    : codec_access(std::move(pLayout), pData, nDataSize, eRepresentation)
{
}

} // namespace vexo_ddl
