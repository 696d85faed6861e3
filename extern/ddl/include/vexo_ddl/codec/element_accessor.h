// Reading and writing the value of one layout element in a caller's buffer:
// whole bytes of the in-memory form, or bit fields of the bit-packed form
// through the utility library's bit serializer. Each accessor exists once
// and holds no state, so any thread may use it.
#ifndef VEXO_DDL_CODEC_ELEMENT_ACCESSOR_H
#define VEXO_DDL_CODEC_ELEMENT_ACCESSOR_H

#include <vexo_ddl/codec/struct_layout.h>

#include <cstring>

namespace vexo_ddl
{

class cElementAccessor
{
public:
    /// Writes the element's value to @p pValue, a value of the element's type.
    virtual tResult GetValue(const tStructLayoutElement& sElement,
                             const tVoid* pData,
                             tSize nDataSize,
                             tVoid* pValue) const = 0;
    /// Writes @p pValue, a value of the element's type, into the buffer.
    virtual tResult SetValue(const tStructLayoutElement& sElement,
                             tVoid* pData,
                             tSize nDataSize,
                             const tVoid* pValue) const = 0;
    virtual tDataRepresentation GetRepresentation() const = 0;

    /**
     * The value as a variant of the element's type; on failure the variant
     * keeps its value.
     * @retval ERR_NOT_SUPPORTED an element type without value type
     */
    tResult GetValue(const tStructLayoutElement& sElement,
                     const tVoid* pData,
                     tSize nDataSize,
                     cVariant& oValue) const;
    /// The variant converted to the element's type, then written.
    /// @retval ERR_NOT_SUPPORTED an element type without value type
    tResult SetValue(const tStructLayoutElement& sElement,
                     tVoid* pData,
                     tSize nDataSize,
                     const cVariant& oValue) const;

protected:
    constexpr cElementAccessor() = default;
    ~cElementAccessor() = default;

private:
    tBool HoldsValueOf(const tStructLayoutElement& sElement, tSize nValueSize) const;
};

/// The bit-packed form: fields at any bit, of any width up to their type's,
/// in the element's byte order.
class cSerializedAccessor : public cElementAccessor
{
public:
    static const cSerializedAccessor* GetInstance() { return &s_oInstance; }

    /// ERR_POINTER for a null buffer; ERR_INVALID_ARG for a field outside
    /// the buffer, of width 0, wider than its type, or a float or double of
    /// another width; ERR_NOT_SUPPORTED for an element type without value type.
    tResult GetValue(const tStructLayoutElement& sElement,
                     const tVoid* pData,
                     tSize nDataSize,
                     tVoid* pValue) const override;
    tResult SetValue(const tStructLayoutElement& sElement,
                     tVoid* pData,
                     tSize nDataSize,
                     const tVoid* pValue) const override;
    tDataRepresentation GetRepresentation() const override { return serialized; }
    using cElementAccessor::GetValue;
    using cElementAccessor::SetValue;

private:
    constexpr cSerializedAccessor() = default;
    ~cSerializedAccessor() = default;

    /// Constant-initialized: usable from any static initialisation.
    static const cSerializedAccessor s_oInstance;
};

/// The in-memory form: whole bytes in host byte order.
class cDeserializedAccessor : public cElementAccessor
{
public:
    static const cDeserializedAccessor* GetInstance() { return &s_oInstance; }

    /// ERR_INVALID_ARG for an element that reaches past the buffer.
    tResult GetValue(const tStructLayoutElement& sElement,
                     const tVoid* pData,
                     tSize nDataSize,
                     tVoid* pValue) const override;
    tResult SetValue(const tStructLayoutElement& sElement,
                     tVoid* pData,
                     tSize nDataSize,
                     const tVoid* pValue) const override;
    tDataRepresentation GetRepresentation() const override { return deserialized; }
    using cElementAccessor::GetValue;
    using cElementAccessor::SetValue;

    /// The element's bytes, when they lie within the buffer.
    static tBool Fits(const tStructLayoutElement& sElement, tSize nDataSize)
    {
        const tUInt64 nOffset = sElement.sDeserialized.nBitOffset / 8;
        return nOffset <= nDataSize && sElement.sDeserialized.nBitSize / 8 <= nDataSize - nOffset;
    }

    // What GetValue and SetValue do, for callers that know the accessor.
    static tResult CopyOut(const tStructLayoutElement& sElement, const tVoid* pData, tSize nDataSize, tVoid* pValue)
    {
        if (!Fits(sElement, nDataSize))
        {
            return ERR_INVALID_ARG;
        }
        const tUInt8* pBytes = static_cast<const tUInt8*>(pData) + sElement.sDeserialized.nBitOffset / 8;
        if (sElement.eType == vexo_util::VT_Bool && sElement.sDeserialized.nBitSize >= 8)
        {
            // Any byte other than 0 is true; copied as it is it would be no bool.
            *static_cast<tBool*>(pValue) = *pBytes != 0;
            return ERR_NOERROR;
        }
        std::memcpy(pValue, pBytes, sElement.sDeserialized.nBitSize / 8);
        return ERR_NOERROR;
    }

    static tResult CopyIn(const tStructLayoutElement& sElement, tVoid* pData, tSize nDataSize, const tVoid* pValue)
    {
        if (!Fits(sElement, nDataSize))
        {
            return ERR_INVALID_ARG;
        }
        std::memcpy(static_cast<tUInt8*>(pData) + sElement.sDeserialized.nBitOffset / 8, pValue,
                    sElement.sDeserialized.nBitSize / 8);
        return ERR_NOERROR;
    }

private:
    constexpr cDeserializedAccessor() = default;
    ~cDeserializedAccessor() = default;

    static const cDeserializedAccessor s_oInstance;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_ELEMENT_ACCESSOR_H
