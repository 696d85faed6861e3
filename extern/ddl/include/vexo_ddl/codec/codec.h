// Element-wise access to a sample buffer that a struct layout describes, in
// the serialized or the deserialized representation. The static decoder
// and codec see the static part of the layout only; the full decoder and
// codec also lay out the dynamic part from the array sizes in their buffer.
//
//     cDecoder oDecoder = oFactory.MakeDecoderFor(pData, nSize, deserialized);
//     if (oDecoder.IsValid().IsOk())
//     {
//         for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
//         {
//             cVariant oValue;
//             oDecoder.GetElementValue(n, oValue);
//         }
//     }
//
// A decoder or codec shares the layout and must not outlive its buffer;
// one of them is used by one thread at a time, the layout by any number.
#ifndef VEXO_DDL_CODEC_CODEC_H
#define VEXO_DDL_CODEC_CODEC_H

#include <vexo_ddl/codec/element_accessor.h>
#include <vexo_ddl/codec/struct_layout.h>

#include <memory>
#include <vector>

namespace vexo_ddl
{

class cCodec;

class cStaticDecoder
{
public:
    /// An empty layout, no buffer, size 0, deserialized.
    cStaticDecoder();
    /// Every representation but deserialized means serialized.
    cStaticDecoder(std::shared_ptr<const cStructLayout> pLayout,
                   const tVoid* pData,
                   tSize nDataSize,
                   tDataRepresentation eRepresentation = deserialized);
    cStaticDecoder(const cStaticDecoder&) = default;
    cStaticDecoder(cStaticDecoder&&) = default;
    cStaticDecoder& operator=(const cStaticDecoder&) = default;
    cStaticDecoder& operator=(cStaticDecoder&&) = default;
    virtual ~cStaticDecoder() = default;

    /// The layout's failure; ERR_INVALID_ARG for a buffer smaller than the
    /// static size of the decoder's representation.
    virtual tResult IsValid() const;
    virtual tSize GetElementCount() const;
    /// Null for an index at or beyond the count.
    virtual const tStructLayoutElement* GetLayoutElement(tSize nIndex) const;

    /// @retval ERR_INVALID_INDEX an index at or beyond the count; the out
    ///         pointer is then null
    tResult GetElement(tSize nIndex, const tStructElement*& pElement) const;
    /// @p pValue points to a value of the element's type.
    /// @retval ERR_INVALID_INDEX an index at or beyond the count
    tResult GetElementValue(tSize nIndex, tVoid* pValue) const;
    tResult GetElementValue(tSize nIndex, cVariant& oValue) const;
    /// Null outside the element list, for an element that does not start at
    /// a whole byte or that reaches past the buffer.
    const tVoid* GetElementAddress(tSize nIndex) const;
    tSize GetStaticBufferSize(tDataRepresentation eRepresentation = deserialized) const;
    tDataRepresentation GetRepresentation() const;

protected:
    // What both codecs write through; the buffer is then the caller's
    // writable one.
    tResult SetValueAt(tSize nIndex, const tVoid* pValue) const;
    tResult SetValueAt(tSize nIndex, const cVariant& oValue) const;
    tVoid* WritableAddress(tSize nIndex) const;
    tResult WriteConstants() const;
    /// The layout's failure, else ERR_INVALID_ARG when the buffer is
    /// smaller than @p nNeeded bytes.
    tResult CheckBuffer(tSize nNeeded) const;

    std::shared_ptr<const cStructLayout> m_pLayout;
    const tVoid* m_pData;
    tSize m_nDataSize;
    const cElementAccessor* m_pAccessor;
};

namespace detail
{

/// The writing half that both codecs add to their decoder.
template <typename DECODER>
class codec_access : public DECODER
{
public:
    using DECODER::DECODER;

    /// @retval ERR_INVALID_INDEX an index at or beyond the count
    tResult SetElementValue(tSize nIndex, const tVoid* pValue) { return this->SetValueAt(nIndex, pValue); }
    tResult SetElementValue(tSize nIndex, const cVariant& oValue) { return this->SetValueAt(nIndex, oValue); }
    using DECODER::GetElementAddress;
    tVoid* GetElementAddress(tSize nIndex) { return this->WritableAddress(nIndex); }
    /// Writes the constant of every element that has one; the first
    /// failure is returned.
    tResult SetConstants() { return this->WriteConstants(); }
};

} // namespace detail

class cStaticCodec : public detail::codec_access<cStaticDecoder>
{
public:
    cStaticCodec() = default;
    cStaticCodec(std::shared_ptr<const cStructLayout> pLayout,
                 tVoid* pData,
                 tSize nDataSize,
                 tDataRepresentation eRepresentation = deserialized);
};

class cDecoder : public cStaticDecoder
{
public:
    cDecoder();
    /// Lays out the dynamic part from the array sizes in the buffer. A
    /// failure is logged; the elements computed until then stay.
    cDecoder(std::shared_ptr<const cStructLayout> pLayout,
             const tVoid* pData,
             tSize nDataSize,
             tDataRepresentation eRepresentation = deserialized);
    /// The other decoder's layout, dynamic elements (shared) and buffer
    /// sizes over another buffer; nothing is computed from that buffer.
    cDecoder(const cDecoder& oOther, const tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation);
    cDecoder(const cDecoder&) = default;
    cDecoder(cDecoder&&) = default;
    cDecoder& operator=(const cDecoder&) = default;
    cDecoder& operator=(cDecoder&&) = default;

    /// As the static one, against GetBufferSize; also the failure of the
    /// dynamic part (ERR_OUT_OF_RANGE past the element limit).
    tResult IsValid() const override;
    tSize GetElementCount() const override;
    const tStructLayoutElement* GetLayoutElement(tSize nIndex) const override;

    /// The bytes this buffer's array sizes need; every representation but
    /// deserialized means serialized.
    tSize GetBufferSize(tDataRepresentation eRepresentation = deserialized) const;
    /// A codec over @p pData with this decoder's elements, to transcode a
    /// sample into the other representation.
    cCodec MakeCodecFor(tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation) const;

protected:
    tVoid CalculateDynamicPart();

    std::shared_ptr<const std::vector<tStructLayoutElement>> m_pDynamicElements;
    /// Bytes per representation.
    tOffsets m_sBufferSizes;
    tResult m_oDynamicResult;
};

class cCodec : public detail::codec_access<cDecoder>
{
public:
    cCodec() = default;
    cCodec(std::shared_ptr<const cStructLayout> pLayout,
           tVoid* pData,
           tSize nDataSize,
           tDataRepresentation eRepresentation = deserialized);
    cCodec(const cDecoder& oDecoder, tVoid* pData, tSize nDataSize, tDataRepresentation eRepresentation);
};

} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_CODEC_H
