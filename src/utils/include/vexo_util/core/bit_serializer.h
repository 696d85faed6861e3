// Typed values stored as bit fields of any position and width in a caller's
// byte buffer, in little-endian (byte order 1) or big-endian (2) order; any
// other byte-order number reads and writes little endian.
//
// Bit b of the buffer is bit (b mod 8) of byte (b div 8), bit 0 being the
// least significant. Little endian: bit i of the value is buffer bit S+i.
// Big endian: the field's bits in buffer order form a leading group of
// N mod 8 bits (the most significant part) followed by whole bytes, most
// significant first; within each group the lower buffer bit is the lower bit.
//
// Cheap enough to build on the stack for every single access: no allocation,
// at most nine bytes moved per call. Every call is checked against the
// buffer's size; a field that does not fit is refused before anything is
// touched. Writes rewrite whole bytes, so fields sharing a byte must not be
// written from two threads at once.
#ifndef VEXO_UTIL_CORE_BIT_SERIALIZER_H
#define VEXO_UTIL_CORE_BIT_SERIALIZER_H

#include <vexo_util/core/bit_converter.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace vexo_util
{
namespace detail
{

template <typename T>
struct is_bit_field_type
    : std::integral_constant<
          tBool,
          std::is_same<T, tBool>::value || std::is_same<T, tInt8>::value ||
              std::is_same<T, tUInt8>::value || std::is_same<T, tInt16>::value ||
              std::is_same<T, tUInt16>::value || std::is_same<T, tInt32>::value ||
              std::is_same<T, tUInt32>::value || std::is_same<T, tInt64>::value ||
              std::is_same<T, tUInt64>::value || std::is_same<T, tFloat32>::value ||
              std::is_same<T, tFloat64>::value>
{
};

} // namespace detail

class cBitSerializer
{
public:
    /// Without a buffer: every Read and Write gives ERR_POINTER.
    cBitSerializer() : m_pBuffer(nullptr), m_nBufferBytes(0), m_nBufferBits(0)
    {
    }

    /// Over @p nBufferBytes bytes at @p pBuffer, neither copied nor owned;
    /// the caller keeps them alive while the serializer is used.
    cBitSerializer(tVoid* pBuffer, tSize nBufferBytes) : cBitSerializer()
    {
        m_pBuffer = static_cast<tUInt8*>(pBuffer);
        m_nBufferBytes = nBufferBytes;
        m_nBufferBits = nBufferBytes * 8;
    }

    virtual ~cBitSerializer()
    {
    }

    /// Reads the field of @p nBitCount bits from @p nStartBit into
    /// @p pValue: signed types sign-extended from the field's top bit,
    /// tBool true for a non-zero field, floating-point types from exactly
    /// their width. On failure @p pValue keeps its value.
    template <typename T>
    tResult Read(tSize nStartBit, tSize nBitCount, T* pValue, tInt nByteOrder) const
    {
        static_assert(detail::is_bit_field_type<T>::value, "no bit field of this value type");
        const tResult nResult = CheckForInvalidArguments(nStartBit, nBitCount, sizeof(T));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        if (pValue == nullptr)
        {
            return ERR_POINTER;
        }
        return bitconverters::Converter<T>::Read(m_pBuffer, nStartBit, nBitCount, pValue, nByteOrder);
    }

    /// Stores the lowest @p nBitCount bits of @p value (higher bits are
    /// dropped); every bit outside the field keeps its value.
    template <typename T>
    tResult Write(tSize nStartBit, tSize nBitCount, T value, tInt nByteOrder)
    {
        static_assert(detail::is_bit_field_type<T>::value, "no bit field of this value type");
        const tResult nResult = CheckForInvalidArguments(nStartBit, nBitCount, sizeof(T));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        return bitconverters::Converter<T>::Write(m_pBuffer, nStartBit, nBitCount, value, nByteOrder);
    }

    /// ERR_POINTER without a buffer; ERR_INVALID_ARG for a start bit past
    /// the buffer, a width of 0, a field reaching past the buffer or wider
    /// than @p nTypeSize bytes.
    tResult CheckForInvalidArguments(tSize nStartBit, tSize nBitCount, tSize nTypeSize) const
    {
        if (m_pBuffer == nullptr)
        {
            return ERR_POINTER;
        }
        if (nStartBit >= m_nBufferBits)
        {
            return ERR_INVALID_ARG;
        }
        // Compared against the room left, so that no sum can wrap around.
        if (nBitCount == 0 || nBitCount > m_nBufferBits - nStartBit)
        {
            return ERR_INVALID_ARG;
        }
        if (nBitCount > 8 * nTypeSize)
        {
            return ERR_INVALID_ARG;
        }
        return ERR_NOERROR;
    }

private:
    tUInt8* m_pBuffer;
    // Only the size in bits is consulted; the byte count is kept as given.
    [[maybe_unused]] tSize m_nBufferBytes;
    tSize m_nBufferBits;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_BIT_SERIALIZER_H
