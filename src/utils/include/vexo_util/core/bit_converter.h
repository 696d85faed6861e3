// Bit converters behind cBitSerializer: per value type they move a field of
// N bits starting at buffer bit S between a byte buffer and a typed value, in
// little-endian (1) or big-endian (2) byte order, through one 64-bit word.
//
// Bit b of the buffer is bit (b mod 8) of byte (b div 8). The converters do
// not check their arguments: callers guarantee 1 <= N <= 8 * sizeof(T), and a
// buffer that holds bits S to S+N-1 (cBitSerializer checks all of that).
// A field touches at most nine bytes; nothing outside them is read or written.
#ifndef VEXO_UTIL_CORE_BIT_CONVERTER_H
#define VEXO_UTIL_CORE_BIT_CONVERTER_H

#include <vexo_util/core/byteorder.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstring>
#include <type_traits>

namespace vexo_util
{
namespace bithelpers
{

/// Reorders the bytes of a big-endian field held in the lowest bytes of the
/// word, most significant byte first, into a number (or back). Does nothing
/// for N <= 8 or when @p nByteOrder is the host's.
tResult ConvertSignalEndianess(tUInt64* pWord, tInt nByteOrder, tSize nBitCount);

/// Prints the 64 bits, most significant first, in groups of eight, to
/// standard output (debugging aid).
tVoid PrintBits(tUInt64 ui64Word);

} // namespace bithelpers

namespace bitconverters
{
namespace detail
{

constexpr tInt nBigEndian = 2;

/// The unconditional part of ConvertSignalEndianess for big-endian fields.
tVoid ReverseFieldBytes(tUInt64* pWord, tSize nBitCount);

inline tBool HostIsLittleEndian()
{
    return __get_platform_byteorder() == 1;
}

/// The word holds the touched bytes with the first one least significant,
/// whatever the host order; this turns that into the word's memory image.
inline tUInt64 WordImage(tUInt64 ui64Word)
{
    return HostIsLittleEndian() ? ui64Word : __builtin_bswap64(ui64Word);
}

inline tUInt64 LowBits(tSize nCount)
{
    return nCount >= 64 ? ~tUInt64(0) : (tUInt64(1) << nCount) - 1;
}

inline tVoid ReorderBigEndianField(tUInt64* pWord, tSize nBitCount)
{
    // The word is numbered little endian on every host, so the host-order
    // shortcut of ConvertSignalEndianess applies on little-endian hosts only.
    if (HostIsLittleEndian())
    {
        bithelpers::ConvertSignalEndianess(pWord, nBigEndian, nBitCount);
    }
    else
    {
        ReverseFieldBytes(pWord, nBitCount);
    }
}

template <typename T>
tUInt64 ToBits(T value)
{
    if constexpr (std::is_same<T, tBool>::value)
    {
        return value ? 1 : 0;
    }
    else if constexpr (std::is_floating_point<T>::value)
    {
        typedef typename std::conditional<sizeof(T) == 4, tUInt32, tUInt64>::type tPattern;
        tPattern nPattern;
        std::memcpy(&nPattern, &value, sizeof(T));
        return nPattern;
    }
    else
    {
        return static_cast<typename std::make_unsigned<T>::type>(value);
    }
}

template <typename T>
T FromBits(tUInt64 ui64Bits)
{
    if constexpr (std::is_same<T, tBool>::value)
    {
        return (ui64Bits & 0xFF) != 0;
    }
    else if constexpr (std::is_floating_point<T>::value)
    {
        typedef typename std::conditional<sizeof(T) == 4, tUInt32, tUInt64>::type tPattern;
        const tPattern nPattern = static_cast<tPattern>(ui64Bits);
        T value;
        std::memcpy(&value, &nPattern, sizeof(T));
        return value;
    }
    else
    {
        return static_cast<T>(static_cast<typename std::make_unsigned<T>::type>(ui64Bits));
    }
}

} // namespace detail

/// The machinery common to all value types.
template <typename T>
class ConverterBase
{
public:
    static tResult ReadSignal(tUInt8* pBuffer,
                              tSize nStartBit,
                              tSize nBitCount,
                              T* pValue,
                              tInt nByteOrder)
    {
        tUInt64 ui64Word = 0;
        tUInt64 ui64NinthByte = 0;
        tSize nByteCount = 0;
        CopyBytesFromBuffer(pBuffer, &ui64Word, nStartBit, nBitCount, &ui64NinthByte, &nByteCount);

        const tSize nLead = nStartBit % 8;
        const tSize nTrail = (8 - (nStartBit + nBitCount) % 8) % 8;

        CutLeadingBits(&ui64Word, nBitCount + nLead);
        ui64Word >>= nLead;
        if (nByteCount > 8)
        {
            // Nine bytes are touched only when nLead >= 1.
            CutLeadingBits(&ui64NinthByte, 8 - nTrail);
            ui64Word |= ui64NinthByte << (64 - nLead);
        }

        if (nByteOrder == detail::nBigEndian)
        {
            if (nBitCount % 8 != 0)
            {
                // Right-align the leading group in byte 0 so that every
                // following group of eight fills one whole byte.
                const tSize nShift = (nLead + nTrail) % 8;
                ui64Word <<= nShift;
                ui64Word = (ui64Word & ~tUInt64(0xFF)) | ((ui64Word & 0xFF) >> nShift);
            }
            detail::ReorderBigEndianField(&ui64Word, nBitCount);
        }

        *pValue = detail::FromBits<T>(ui64Word);
        return ERR_NOERROR;
    }

    static tResult WriteSignal(tUInt8* pBuffer,
                               tSize nStartBit,
                               tSize nBitCount,
                               T value,
                               tInt nByteOrder)
    {
        tUInt64 ui64Word = 0;
        tUInt64 ui64NinthByte = 0;
        tSize nByteCount = 0;
        CopyBytesFromBuffer(pBuffer, &ui64Word, nStartBit, nBitCount, &ui64NinthByte, &nByteCount);

        const tSize nLead = nStartBit % 8;
        const tSize nTrail = (8 - (nStartBit + nBitCount) % 8) % 8;

        tUInt64 ui64Keep = detail::LowBits(nLead);
        if (nBitCount + nLead < 64)
        {
            ui64Keep |= ~detail::LowBits(nBitCount + nLead);
        }
        ui64Word &= ui64Keep;

        tUInt64 ui64Value = detail::ToBits(value);
        CutLeadingBits(&ui64Value, nBitCount);
        tInt nShift = static_cast<tInt>(nLead);

        if (nByteOrder == detail::nBigEndian)
        {
            detail::ReorderBigEndianField(&ui64Value, nBitCount);
            // Move the leading group from the bottom to the top of byte 0,
            // where it sits in front of the whole bytes in buffer order.
            const tSize nGap = (8 - nBitCount % 8) % 8;
            ui64Value = (ui64Value & ~tUInt64(0xFF)) | ((ui64Value << nGap) & 0xFF);
            nShift -= static_cast<tInt>(nGap);
        }

        if (nByteCount > 8)
        {
            // Nine bytes imply nShift >= 1: lead + N > 64 while N plus the
            // gap never exceeds 64.
            ui64NinthByte &= (tUInt64(0xFF) << (8 - nTrail)) & 0xFF;
            ui64NinthByte |= ui64Value >> (64 - nShift);
        }

        ui64Word |= nShift >= 0 ? ui64Value << nShift : ui64Value >> -nShift;

        const tUInt64 ui64Image = detail::WordImage(ui64Word);
        const tSize nFirst = nStartBit / 8;
        cMemoryBlock::MemCopy(pBuffer + nFirst, &ui64Image, nByteCount > 8 ? 8 : nByteCount);
        if (nByteCount > 8)
        {
            const tUInt8 ui8Ninth = static_cast<tUInt8>(ui64NinthByte);
            cMemoryBlock::MemCopy(pBuffer + nFirst + 8, &ui8Ninth, 1);
        }
        return ERR_NOERROR;
    }

    /// Loads the touched bytes into the word (first byte least significant)
    /// and a ninth touched byte into @p pNinthByte; stores the byte count.
    static tResult CopyBytesFromBuffer(tUInt8* pBuffer,
                                       tUInt64* pWord,
                                       tSize nStartBit,
                                       tSize nBitCount,
                                       tUInt64* pNinthByte,
                                       tSize* pByteCount)
    {
        const tSize nFirst = nStartBit / 8;
        const tSize nByteCount = (nStartBit % 8 + nBitCount + 7) / 8;
        *pByteCount = nByteCount;

        // Copying into the memory image keeps the word's other bytes.
        tUInt64 ui64Image = detail::WordImage(*pWord);
        cMemoryBlock::MemCopy(&ui64Image, pBuffer + nFirst, nByteCount > 8 ? 8 : nByteCount);
        *pWord = detail::WordImage(ui64Image);

        if (nByteCount > 8)
        {
            tUInt8 ui8Ninth = 0;
            cMemoryBlock::MemCopy(&ui8Ninth, pBuffer + nFirst + 8, 1);
            *pNinthByte = ui8Ninth;
        }
        return ERR_NOERROR;
    }

    /// Keeps the lowest @p nBitsToKeep bits; 64 or more keep the whole word.
    static tResult CutLeadingBits(tUInt64* pWord, tSize nBitsToKeep)
    {
        if (nBitsToKeep < 64)
        {
            *pWord &= detail::LowBits(nBitsToKeep);
        }
        return ERR_NOERROR;
    }
};

/// Converter for T; bSigned is set for the signed integers and the
/// floating-point types, bFloat for the floating-point types only. This
/// primary template serves tBool and the unsigned integers.
template <typename T,
          tBool bSigned = std::is_signed<T>::value,
          tBool bFloat = std::is_floating_point<T>::value>
class Converter : public ConverterBase<T>
{
public:
    static tResult Read(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T* pValue, tInt nByteOrder)
    {
        return ConverterBase<T>::ReadSignal(pBuffer, nStartBit, nBitCount, pValue, nByteOrder);
    }

    static tResult Write(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T value, tInt nByteOrder)
    {
        return ConverterBase<T>::WriteSignal(pBuffer, nStartBit, nBitCount, value, nByteOrder);
    }
};

/// Signed integers: the field is sign-extended from bit N-1.
template <typename T>
class Converter<T, true, false> : public ConverterBase<T>
{
public:
    static tResult Read(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T* pValue, tInt nByteOrder)
    {
        const tResult nResult =
            ConverterBase<T>::ReadSignal(pBuffer, nStartBit, nBitCount, pValue, nByteOrder);
        if (nResult.IsOk() && nBitCount > 0 && nBitCount < 8 * sizeof(T))
        {
            // Done on unsigned bits: shifting a negative value left is
            // undefined before C++20.
            typedef typename std::make_unsigned<T>::type tUnsigned;
            const tUInt64 ui64Bits = static_cast<tUnsigned>(*pValue);
            const tUInt64 ui64Sign = tUInt64(1) << (nBitCount - 1);
            *pValue = static_cast<T>(static_cast<tUnsigned>((ui64Bits ^ ui64Sign) - ui64Sign));
        }
        return nResult;
    }

    static tResult Write(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T value, tInt nByteOrder)
    {
        return ConverterBase<T>::WriteSignal(pBuffer, nStartBit, nBitCount, value, nByteOrder);
    }
};

/// Floating-point types: only fields of exactly the type's width.
template <typename T>
class Converter<T, true, true> : public ConverterBase<T>
{
public:
    static tResult Read(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T* pValue, tInt nByteOrder)
    {
        if (nBitCount != 8 * sizeof(T))
        {
            return ERR_INVALID_ARG;
        }
        return ConverterBase<T>::ReadSignal(pBuffer, nStartBit, nBitCount, pValue, nByteOrder);
    }

    static tResult Write(tUInt8* pBuffer, tSize nStartBit, tSize nBitCount, T value, tInt nByteOrder)
    {
        if (nBitCount != 8 * sizeof(T))
        {
            return ERR_INVALID_ARG;
        }
        return ConverterBase<T>::WriteSignal(pBuffer, nStartBit, nBitCount, value, nByteOrder);
    }
};

} // namespace bitconverters
} // namespace vexo_util

#endif // VEXO_UTIL_CORE_BIT_CONVERTER_H
