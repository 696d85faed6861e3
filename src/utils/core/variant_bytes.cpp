// The byte form of cVariant and the equality of variants. The form comes
// from files and the network: every count is checked against the bytes left
// before anything is allocated or read.
#include <vexo_util/core/variant.h>

#include <vexo_util/core/memory.h>

#include <cstring>
#include <new>

namespace vexo_util
{

namespace
{

// One byte of version, one byte of byte order and eight bytes of type. CountSize is the 64-bit
// element count or text length that follows the header for arrays and strings.
constexpr tSize HeaderSize = 10;
constexpr tSize CountSize = 8;

// Stores 0x01020304 and looks at its bytes: 1 little endian, 2 big endian,
// 0 for anything else.
tUInt8 PlatformByteOrder()
{
    const tUInt32 nProbe = 0x01020304;
    tUInt8 aBytes[4];
    std::memcpy(aBytes, &nProbe, sizeof(aBytes));
    // A little endian machine stores the probe as 4, 3, 2, 1 and a big endian one as 1, 2, 3, 4;
    // positions 0 and 2 are enough to tell them apart.
    if (aBytes[0] == 4 && aBytes[2] == 2)
    {
        return 1;
    }
    if (aBytes[0] == 1 && aBytes[2] == 3)
    {
        return 2;
    }
    return 0;
}

const tUInt8 g_ui8PlatformByteOrder = PlatformByteOrder();

// A static reads as zero until its initialiser has run. Computing the order afresh in that case
// makes the answer independent of start-up order, so variants can be serialized from other static
// initialisers.
tUInt8 ByteOrder()
{
    // Static initialisation of other units may run before ours.
    return g_ui8PlatformByteOrder != 0 ? g_ui8PlatformByteOrder : PlatformByteOrder();
}

// Width of a scalar or of an array element in the byte form; 0 for types
// without a value.
tSize ValueSize(tUInt64 nType)
{
    // The type stays 64 bits wide, as it was read: cut to a byte, 256 plus a known type would pass
    // for that type, while here it falls to 0. Strings also give 0, so callers must treat
    // VT_String separately.
    switch (nType)
    {
    case VT_Bool:
    case VT_Int8:
    case VT_UInt8:
        return 1;
    case VT_Int16:
    case VT_UInt16:
        return 2;
    case VT_Int32:
    case VT_UInt32:
    case VT_Float32:
        return 4;
    case VT_Float64:
    case VT_Int64:
    case VT_UInt64:
        return 8;
    default:
        return 0;
    }
}

// Reverses @p nSize bytes in place (1 does nothing).
tVoid Reverse(tUInt8* pBytes, tSize nSize)
{
    // Each width goes through an integer of its own size, copied with memcpy, because the bytes
    // may belong to a float or a signed value that must not be accessed as another type. Widths
    // not listed stay unchanged.
    switch (nSize)
    {
    case 2:
    {
        tUInt16 nValue;
        std::memcpy(&nValue, pBytes, 2);
        SwapEndianess(&nValue);
        std::memcpy(pBytes, &nValue, 2);
        break;
    }
    case 4:
    {
        tUInt32 nValue;
        std::memcpy(&nValue, pBytes, 4);
        SwapEndianess(&nValue);
        std::memcpy(pBytes, &nValue, 4);
        break;
    }
    case 8:
    {
        tUInt64 nValue;
        std::memcpy(&nValue, pBytes, 8);
        SwapEndianess(&nValue);
        std::memcpy(pBytes, &nValue, 8);
        break;
    }
    default:
        break;
    }
}

// Walks forward through a buffer it does not own. The position must never pass the size; Read and
// ReadByte keep to that themselves, while Skip leaves it to the caller.
class cByteReader
{
public:
    cByteReader(const tUInt8* pBuffer, tSize nSize, tBool bSwap)
        : m_pBuffer(pBuffer), m_nSize(nSize), m_nPos(0), m_bSwap(bSwap)
    {
    }

    // Unsigned subtraction: a position beyond the size would wrap to a huge number and let every
    // later check pass.
    tSize Left() const { return m_nSize - m_nPos; }

    tSize Consumed() const { return m_nPos; }

    // Separate from the constructor because the writer's byte order is known only after the first
    // two bytes have been read.
    tVoid SetSwap(tBool bSwap) { m_bSwap = bSwap; }

    tBool ReadByte(tUInt8& nValue)
    {
        if (Left() < 1)
        {
            return false;
        }
        nValue = m_pBuffer[m_nPos++];
        return true;
    }

    tBool ReadUInt64(tUInt64& nValue) { return Read(&nValue, sizeof(nValue)); }

    /// @p nSize bytes into @p pValue, byte-reversed for a foreign writer.
    tBool Read(tVoid* pValue, tSize nSize)
    {
        // Comparing with the bytes left, not adding nSize to the position, keeps a huge size from
        // wrapping round the check. On failure neither the target nor the position changes.
        if (Left() < nSize)
        {
            return false;
        }
        std::memcpy(pValue, m_pBuffer + m_nPos, nSize);
        if (m_bSwap)
        {
            Reverse(static_cast<tUInt8*>(pValue), nSize);
        }
        m_nPos += nSize;
        return true;
    }

    const tUInt8* Current() const { return m_pBuffer + m_nPos; }

    // Does no check of its own, so compare nSize with Left() first.
    tVoid Skip(tSize nSize) { m_nPos += nSize; }

private:
    const tUInt8* m_pBuffer;
    tSize m_nSize;
    tSize m_nPos;
    tBool m_bSwap;
};

// Appends the raw bytes in this machine's order and moves the cursor. memcpy is needed because the
// target is often unaligned: the type starts at offset 2 and the payload at offset 10. There is no
// bounds check; Serialize has compared the total size before.
template <typename T>
tVoid WriteValue(tUInt8*& pOut, const T& oValue)
{
    std::memcpy(pOut, &oValue, sizeof(T));
    pOut += sizeof(T);
}

// Reads @p nCount elements (already checked to fit) into a new array.
template <typename T>
T* ReadElements(cByteReader& oReader, tSize nCount)
{
    // The nothrow form turns a failed allocation into null, which Deserialize reports as
    // ERR_MEMORY. The caller owns the array, and ReleaseArray later frees it with the matching
    // delete[].
    T* pElements = new (std::nothrow) T[nCount];
    if (pElements == nullptr)
    {
        return nullptr;
    }
    for (tSize nIdx = 0; nIdx < nCount; ++nIdx)
    {
        // Read element by element, not as one block, since a foreign byte order has to be reversed
        // within each element. The result needs no test because the count was checked against the
        // bytes left.
        oReader.Read(&pElements[nIdx], sizeof(T));
    }
    return pElements;
}

// Both arrays must hold at least nCount elements of type T; the caller has already compared types
// and counts.
template <typename T>
tBool ArraysEqual(const tVoid* pLHS, const tVoid* pRHS, tSize nCount)
{
    const T* pA = static_cast<const T*>(pLHS);
    const T* pB = static_cast<const T*>(pRHS);
    for (tSize nIdx = 0; nIdx < nCount; ++nIdx)
    {
        if (!compareNanSafe(pA[nIdx], pB[nIdx]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Works out the full size first, then writes header, count and payload. A tInt32 takes 10 + 4 = 14
// bytes, a three-character string 10 + 8 + 3 = 21, three tUInt16 elements 10 + 8 + 6 = 24. The
// numbers stay in this machine's order, which the second byte records for the reader.
tResult cVariant::Serialize(cVariant& oVariant, tVoid* pBuffer, tSize nBufferSize, tSize* pnSize)
{
    if (pBuffer == nullptr)
    {
        return ERR_POINTER;
    }

    const tUInt64 nType = oVariant.m_ui8Type;
    // GetArraySize gives 0 for an array that has a count but no storage, so nothing below reads
    // through its null pointer.
    const tSize nElementCount = oVariant.GetArraySize();
    tSize nNeeded = HeaderSize;
    if (oVariant.IsArray())
    {
        tSize nPayload = 0;
        // A product that wrapped round would give a small nNeeded, pass the buffer test below and
        // let the copy run past the end.
        if (__builtin_mul_overflow(nElementCount, ValueSize(nType & ~tUInt64(VT_Array)),
                                   &nPayload) ||
            __builtin_add_overflow(nNeeded, CountSize + nPayload, &nNeeded))
        {
            return ERR_MEMORY;
        }
    }
    else if (nType == VT_String)
    {
        if (__builtin_add_overflow(nNeeded, CountSize + oVariant.m_strValue.GetLength(), &nNeeded))
        {
            return ERR_MEMORY;
        }
    }
    else
    {
        nNeeded += ValueSize(nType);
    }

    // Set before the size test, so a caller can pass a buffer that is too small, get ERR_MEMORY
    // and learn the size to allocate. A null buffer returns earlier and leaves *pnSize alone.
    if (pnSize != nullptr)
    {
        *pnSize = nNeeded;
    }
    // Tested before the first write, so a buffer that is too small stays untouched. The writes
    // from here on rely on this single check and must add up to nNeeded.
    if (nNeeded > nBufferSize)
    {
        return ERR_MEMORY;
    }

    tUInt8* pOut = static_cast<tUInt8*>(pBuffer);
    *pOut++ = m_ui8Version;
    *pOut++ = ByteOrder();
    WriteValue(pOut, nType);

    const tValue& uValue = oVariant.m_uValue;
    if (oVariant.IsArray())
    {
        WriteValue(pOut, static_cast<tUInt64>(nElementCount));
        const tSize nElementSize = ValueSize(nType & ~tUInt64(VT_Array));
        // Booleans are written one by one as 0 or 1, so the form does not depend on how tBool is
        // stored.
        if (nElementCount > 0 && nType == (VT_Array | VT_Bool))
        {
            const tBool* pElements = static_cast<const tBool*>(uValue.pArray);
            for (tSize nIdx = 0; nIdx < nElementCount; ++nIdx)
            {
                *pOut++ = pElements[nIdx] ? 1 : 0;
            }
        }
        else if (nElementCount > 0)
        {
            // The elements go out as one block in native order; swapping is left to the reader.
            // The count test above keeps a null pArray away from memcpy.
            std::memcpy(pOut, uValue.pArray, nElementCount * nElementSize);
            pOut += nElementCount * nElementSize;
        }
    }
    else
    {
        switch (nType)
        {
        case VT_String:
        {
            const tSize nLength = oVariant.m_strValue.GetLength();
            // The length counts the characters without a terminating zero, and no zero is written
            // after them.
            WriteValue(pOut, static_cast<tUInt64>(nLength));
            std::memcpy(pOut, oVariant.m_strValue.GetPtr(), nLength);
            pOut += nLength;
            break;
        }
        case VT_Bool:
            *pOut++ = uValue.bValue ? 1 : 0;
            break;
        case VT_Int8:
            WriteValue(pOut, uValue.i8Value);
            break;
        case VT_UInt8:
            WriteValue(pOut, uValue.ui8Value);
            break;
        case VT_Int16:
            WriteValue(pOut, uValue.i16Value);
            break;
        case VT_UInt16:
            WriteValue(pOut, uValue.ui16Value);
            break;
        case VT_Int32:
            WriteValue(pOut, uValue.i32Value);
            break;
        case VT_UInt32:
            WriteValue(pOut, uValue.ui32Value);
            break;
        case VT_Float32:
            WriteValue(pOut, uValue.f32Value);
            break;
        case VT_Float64:
            WriteValue(pOut, uValue.f64Value);
            break;
        case VT_Int64:
            WriteValue(pOut, uValue.i64Value);
            break;
        case VT_UInt64:
            WriteValue(pOut, uValue.ui64Value);
            break;
        default:
            // Empty and null: the header alone.
            break;
        }
    }

    if (pnSize != nullptr)
    {
        *pnSize = static_cast<tSize>(pOut - static_cast<tUInt8*>(pBuffer));
    }
    return ERR_NOERROR;
}

// Reads one value from the start of the buffer; bytes after it are ignored, and *pnSize tells
// where the next value would begin. The target variant and *pnSize are changed only after all
// reads have succeeded, so an error return leaves both as they were.
tResult cVariant::Deserialize(cVariant& oVariant, tVoid* pBuffer, tSize nBufferSize, tSize* pnSize)
{
    if (pBuffer == nullptr)
    {
        return ERR_POINTER;
    }

    // Starts without swapping, as the version and the byte order are single bytes.
    cByteReader oReader(static_cast<const tUInt8*>(pBuffer), nBufferSize, false);
    tUInt8 ui8Version = 0;
    tUInt8 ui8ByteOrder = 0;
    if (!oReader.ReadByte(ui8Version) || !oReader.ReadByte(ui8ByteOrder))
    {
        return ERR_MEMORY;
    }
    // Every number that follows, the type included, is in the writer's order.
    oReader.SetSwap(ui8ByteOrder != ByteOrder());
    tUInt64 nType = 0;
    if (!oReader.ReadUInt64(nType))
    {
        return ERR_MEMORY;
    }

    if (nType == VT_String)
    {
        tUInt64 nLength = 0;
        if (!oReader.ReadUInt64(nLength))
        {
            return ERR_MEMORY;
        }
        // Must precede memchr and the copy, both of which trust nLength to lie inside the buffer.
        if (nLength > oReader.Left())
        {
            return ERR_MEMORY;
        }
        // The text ends at the first zero byte, as a C string would.
        const tVoid* pZero = std::memchr(oReader.Current(), '\0', nLength);
        // A stored length of 5 with bytes a, b, 0, c, d gives the text "ab".
        const tSize nTextLength =
            pZero != nullptr
                ? static_cast<tSize>(static_cast<const tUInt8*>(pZero) - oReader.Current())
                : nLength;
        cString strText;
        if (strText.SetBuffer(nTextLength) == cString::InvalidPos)
        {
            return ERR_MEMORY;
        }
        std::memcpy(strText.GetBuffer(), oReader.Current(), nTextLength);
        // The form carries no terminator, so it is added by hand after the copied bytes.
        strText.GetBuffer()[nTextLength] = '\0';
        // Moves past the stored length, not the shortened text; otherwise the consumed size would
        // end in the middle of the string.
        oReader.Skip(nLength);
        oVariant.Set(strText);
    }
    else if ((nType & VT_Array) == 0)
    {
        tValue uValue;
        uValue.ui64Value = 0;
        const tSize nSize = ValueSize(nType);
        // Size 0 covers empty, null and unknown types, which are refused here.
        if (nSize == 0)
        {
            return ERR_INVALID_ARG;
        }
        // Read as a byte and compared with zero, because the buffer may hold values other than 0
        // and 1, and copying those into a tBool would give it an invalid state.
        if (nType == VT_Bool)
        {
            tUInt8 ui8Value = 0;
            if (!oReader.ReadByte(ui8Value))
            {
                return ERR_MEMORY;
            }
            uValue.bValue = ui8Value != 0;
        }
        else if (!oReader.Read(&uValue, nSize))
        {
            return ERR_MEMORY;
        }
        // Has to come before the assignment, since SetScalar frees an old array and zeroes the
        // union.
        oVariant.SetScalar(static_cast<tVariantType>(nType));
        oVariant.m_uValue = uValue;
    }
    else
    {
        tUInt64 nCount = 0;
        if (!oReader.ReadUInt64(nCount))
        {
            return ERR_MEMORY;
        }
        // Only the array bit is removed. Any unknown higher bits remain, so ValueSize gives 0 and
        // the type is refused below.
        const tUInt64 nElementType = nType & ~tUInt64(VT_Array);
        const tSize nElementSize = ValueSize(nElementType);
        if (nCount == 0 || nElementSize == 0)
        {
            return ERR_INVALID_ARG;
        }
        // Before any allocation: an absurd count must not reserve memory.
        if (nCount > oReader.Left() / nElementSize)
        {
            // Dividing avoids the overflow a product could have: 2^61 elements of 8 bytes multiply
            // to 2^64, which wraps to 0, while 100 bytes left divided by 8 allow at most 12
            // elements.
            return ERR_MEMORY;
        }
        tVoid* pElements = nullptr;
        switch (nElementType)
        {
        case VT_Bool:
            // No variant holds boolean elements: checked, skipped, not stored.
            oReader.Skip(nCount);
            break;
        case VT_Int8:
            pElements = ReadElements<tInt8>(oReader, nCount);
            break;
        case VT_UInt8:
            pElements = ReadElements<tUInt8>(oReader, nCount);
            break;
        case VT_Int16:
            pElements = ReadElements<tInt16>(oReader, nCount);
            break;
        case VT_UInt16:
            pElements = ReadElements<tUInt16>(oReader, nCount);
            break;
        case VT_Int32:
            pElements = ReadElements<tInt32>(oReader, nCount);
            break;
        case VT_UInt32:
            pElements = ReadElements<tUInt32>(oReader, nCount);
            break;
        case VT_Int64:
            pElements = ReadElements<tInt64>(oReader, nCount);
            break;
        case VT_UInt64:
            pElements = ReadElements<tUInt64>(oReader, nCount);
            break;
        case VT_Float32:
            pElements = ReadElements<tFloat32>(oReader, nCount);
            break;
        case VT_Float64:
            pElements = ReadElements<tFloat64>(oReader, nCount);
            break;
        default:
            break;
        }
        if (nElementType != VT_Bool)
        {
            // The count is at least 1 and the type is known here, so null means that the
            // allocation failed.
            if (pElements == nullptr)
            {
                return ERR_MEMORY;
            }
            // Passes ownership of the new array to the variant, which frees its former one in the
            // same call.
            oVariant.AdoptArray(static_cast<tVariantType>(nElementType), pElements, nCount);
        }
    }

    if (pnSize != nullptr)
    {
        *pnSize = oReader.Consumed();
    }
    return ERR_NOERROR;
}

// Types must match exactly, with no conversion: a tInt32 of 5 differs from a tInt64 of 5. For
// types other than VT_String the text in m_strValue is ignored, so having called AsString on one
// side makes no difference.
tBool operator==(const cVariant& oLHS, const cVariant& oRHS)
{
    if (oLHS.m_ui8Type != oRHS.m_ui8Type)
    {
        return false;
    }
    const cVariant::tValue& uA = oLHS.m_uValue;
    const cVariant::tValue& uB = oRHS.m_uValue;
    switch (oLHS.m_ui8Type)
    {
    case VT_Empty:
    case VT_Null:
        return true;
    case VT_Bool:
        return compareNanSafe(uA.bValue, uB.bValue);
    case VT_Int8:
        return compareNanSafe(uA.i8Value, uB.i8Value);
    case VT_UInt8:
        return compareNanSafe(uA.ui8Value, uB.ui8Value);
    case VT_Int16:
        return compareNanSafe(uA.i16Value, uB.i16Value);
    case VT_UInt16:
        return compareNanSafe(uA.ui16Value, uB.ui16Value);
    case VT_Int32:
        return compareNanSafe(uA.i32Value, uB.i32Value);
    case VT_UInt32:
        return compareNanSafe(uA.ui32Value, uB.ui32Value);
    case VT_Int64:
        return compareNanSafe(uA.i64Value, uB.i64Value);
    case VT_UInt64:
        return compareNanSafe(uA.ui64Value, uB.ui64Value);
    case VT_Float32:
        return compareNanSafe(uA.f32Value, uB.f32Value);
    case VT_Float64:
        return compareNanSafe(uA.f64Value, uB.f64Value);
    case VT_String:
        return oLHS.m_strValue == oRHS.m_strValue;
    default:
        break;
    }
    // Scalars were settled by the switch above; a tag that is neither listed there nor an array
    // never equals anything, not even itself.
    if (!oLHS.IsArray())
    {
        return false;
    }
    // Arrays kept without elements count as empty ones.
    const tSize nCount = oLHS.GetArraySize();
    if (nCount != oRHS.GetArraySize())
    {
        return false;
    }
    // Returns before the pointers are used, as either of them may be null when there are no
    // elements.
    if (nCount == 0)
    {
        return true;
    }
    // The types are equal, so the element type of the left side holds for both arrays.
    switch (static_cast<tUInt8>(oLHS.m_ui8Type & ~VT_Array))
    {
    case VT_Bool:
        return ArraysEqual<tBool>(uA.pArray, uB.pArray, nCount);
    case VT_Int8:
        return ArraysEqual<tInt8>(uA.pArray, uB.pArray, nCount);
    case VT_UInt8:
        return ArraysEqual<tUInt8>(uA.pArray, uB.pArray, nCount);
    case VT_Int16:
        return ArraysEqual<tInt16>(uA.pArray, uB.pArray, nCount);
    case VT_UInt16:
        return ArraysEqual<tUInt16>(uA.pArray, uB.pArray, nCount);
    case VT_Int32:
        return ArraysEqual<tInt32>(uA.pArray, uB.pArray, nCount);
    case VT_UInt32:
        return ArraysEqual<tUInt32>(uA.pArray, uB.pArray, nCount);
    case VT_Int64:
        return ArraysEqual<tInt64>(uA.pArray, uB.pArray, nCount);
    case VT_UInt64:
        return ArraysEqual<tUInt64>(uA.pArray, uB.pArray, nCount);
    case VT_Float32:
        return ArraysEqual<tFloat32>(uA.pArray, uB.pArray, nCount);
    case VT_Float64:
        return ArraysEqual<tFloat64>(uA.pArray, uB.pArray, nCount);
    default:
        return false;
    }
}

tBool operator!=(const cVariant& oLHS, const cVariant& oRHS)
{
    return !(oLHS == oRHS);
}

} // namespace vexo_util

// Has C linkage and sits outside the namespace, so its symbol is the plain name and C code can
// call it.
extern "C" tBool isnan_wrap(tFloat32 fValue)
{
    return std::isnan(fValue);
}
