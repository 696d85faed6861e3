/*
 * Reads and writes the value of one layout element in a buffer, in serialized or in-memory form.
 * WithValueType turns the element's runtime type into a C++ type, which the variant overloads of
 * the base class use to make a typed local value. They then call the raw overload of the concrete
 * accessor: the serialized one goes bit by bit position and byte order through cBitSerializer, the
 * in-memory one copies bytes. Each concrete accessor exists as one shared constant instance.
 */
#include <vexo_ddl/codec/element_accessor.h>

#include <vexo_util/core/bit_serializer.h>

#include <cstring>


namespace vexo_ddl
{

namespace
{

/// Calls @p fnAccess with a value of the C++ type of @p eType.
template <typename FUNCTION>
tResult WithValueType(tVariantType eType, FUNCTION&& fnAccess)
{
    // The argument carries the type; its value is zero. Types not listed give ERR_NOT_SUPPORTED
    // without calling fnAccess, so the buffer and the value stay as they were.
    switch (eType)
    {
    case vexo_util::VT_Bool:
        return fnAccess(tBool());
    case vexo_util::VT_Int8:
        return fnAccess(tInt8());
    case vexo_util::VT_UInt8:
        return fnAccess(tUInt8());
    case vexo_util::VT_Int16:
        return fnAccess(tInt16());
    case vexo_util::VT_UInt16:
        return fnAccess(tUInt16());
    case vexo_util::VT_Int32:
        return fnAccess(tInt32());
    case vexo_util::VT_UInt32:
        return fnAccess(tUInt32());
    case vexo_util::VT_Float32:
        return fnAccess(tFloat32());
    case vexo_util::VT_Float64:
        return fnAccess(tFloat64());
    case vexo_util::VT_Int64:
        return fnAccess(tInt64());
    case vexo_util::VT_UInt64:
        return fnAccess(tUInt64());
    default:
        return ERR_NOT_SUPPORTED;
    }
}

// T must be the type of the element, and pValue must point to a T, since the result is stored
// through a T pointer. The const_cast serves the serializer's constructor; just Read is called on
// it.
template <typename T>
tResult read_typed_bits(const tStructLayoutElement& sElement, const tVoid* pData, tSize nDataSize, tVoid* pValue)
{
    const vexo_util::cBitSerializer oBits(const_cast<tVoid*>(pData), nDataSize);
    return oBits.Read(sElement.sSerialized.nBitOffset, sElement.sSerialized.nBitSize, static_cast<T*>(pValue),
                      sElement.nByteOrder);
}

template <typename T>
tResult write_typed_bits(const tStructLayoutElement& sElement, tVoid* pData, tSize nDataSize, const tVoid* pValue)
{
    vexo_util::cBitSerializer oBits(pData, nDataSize);
    T value;
    // Copied bytewise, so pValue need not be aligned for T.
    std::memcpy(&value, pValue, sizeof(T));
    return oBits.Write(sElement.sSerialized.nBitOffset, sElement.sSerialized.nBitSize, value, sElement.nByteOrder);
}

} // namespace

// A tUInt32 takes 4 bytes and so matches an in-memory element of exactly 32 bits. Any other width
// is refused, as the copy would not agree with the typed local value in GetValue and SetValue.
// Serialized fields may be narrower than their type, such as 12 bits in a tUInt16.
tBool cElementAccessor::HoldsValueOf(const tStructLayoutElement& sElement, tSize nValueSize) const
{
    // The serializer checks field widths itself; in memory the element's
    // bytes are the value's.
    return GetRepresentation() != deserialized || sElement.sDeserialized.nBitSize == nValueSize * 8;
}

// oValue is assigned after a successful read alone, so a failure leaves it as it was.
tResult cElementAccessor::GetValue(const tStructLayoutElement& sElement,
                                   const tVoid* pData,
                                   tSize nDataSize,
                                   cVariant& oValue) const
{
    return WithValueType(sElement.eType,
                         [&](auto oType)
                         {
                             decltype(oType) value = oType;
                             if (!HoldsValueOf(sElement, sizeof(value)))
                             {
                                 // The type is spelled out because the lambda's return type is
                                 // deduced and must be the same at each return.
                                 return tResult(ERR_INVALID_ARG);
                             }
                             // Passing a pointer selects the raw overload, which the concrete
                             // accessor supplies.
                             const tResult oResult = GetValue(sElement, pData, nDataSize, &value);
                             if (oResult.IsOk())
                             {
                                 oValue = value;
                             }
                             return oResult;
                         });
}

tResult cElementAccessor::SetValue(const tStructLayoutElement& sElement,
                                   tVoid* pData,
                                   tSize nDataSize,
                                   const cVariant& oValue) const
{
    return WithValueType(sElement.eType,
                         [&](auto oType)
                         {
                             // The variant is converted to the element's type before anything is
                             // written, so the bytes stored have the width of that type whatever
                             // the variant held.
                             const decltype(oType) value = static_cast<decltype(oType)>(oValue);
                             if (!HoldsValueOf(sElement, sizeof(value)))
                             {
                                 return tResult(ERR_INVALID_ARG);
                             }
                             return SetValue(sElement, pData, nDataSize, &value);
                         });
}

const cSerializedAccessor cSerializedAccessor::s_oInstance{};

// The type decides how wide the target value is; the width in the buffer comes from the element's
// bit size.
tResult cSerializedAccessor::GetValue(const tStructLayoutElement& sElement,
                                      const tVoid* pData,
                                      tSize nDataSize,
                                      tVoid* pValue) const
{
    return WithValueType(sElement.eType,
                         [&](auto oType)
                         { return read_typed_bits<decltype(oType)>(sElement, pData, nDataSize, pValue); });
}

tResult cSerializedAccessor::SetValue(const tStructLayoutElement& sElement,
                                      tVoid* pData,
                                      tSize nDataSize,
                                      const tVoid* pValue) const
{
    return WithValueType(sElement.eType,
                         [&](auto oType)
                         { return write_typed_bits<decltype(oType)>(sElement, pData, nDataSize, pValue); });
}

// cStaticDecoder compares its accessor with this instance to take the direct way to CopyOut and
// CopyIn, so there must be no second one.
const cDeserializedAccessor cDeserializedAccessor::s_oInstance{};

// Uses the same CopyOut that the decoder calls directly, so both ways give the same result. No
// dispatch on the type is done at this point.
tResult cDeserializedAccessor::GetValue(const tStructLayoutElement& sElement,
                                        const tVoid* pData,
                                        tSize nDataSize,
                                        tVoid* pValue) const
{
    return CopyOut(sElement, pData, nDataSize, pValue);
}

// The counterpart for writing. pValue must supply as many bytes as the element takes in memory;
// the variant overload checks this beforehand, a direct caller has to see to it.
tResult cDeserializedAccessor::SetValue(const tStructLayoutElement& sElement,
                                        tVoid* pData,
                                        tSize nDataSize,
                                        const tVoid* pValue) const
{
    return CopyIn(sElement, pData, nDataSize, pValue);
}

} // namespace vexo_ddl
