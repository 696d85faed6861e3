/*
 * Reverses the byte order of values held in a 64-bit word and prints such a word as bits. Both
 * conversion entry points skip values of at most 8 bits and pass the rest to ReverseBytes, which
 * swaps 2, 4 or 8 bytes depending on the bit count.
 */
#include <vexo_util/core/bit_converter.h>

#include <vexo_util/sys/system.h>

#include <cstdio>

namespace vexo_util
{
namespace
{

tVoid ReverseBytes(tUInt64* pWord, tBool bAlignToTop, tSize nBitCount)
{
    if (nBitCount > 32)
    {
        // Aligning a value of 5 to 7 bytes to the top of the word puts its
        // most significant byte into byte 0 after the reversal.
        if (bAlignToTop && nBitCount < 64)
        {
            *pWord <<= ((64 - nBitCount) / 8) * 8;
        }
        cSystem::SwapEndian(pWord);
    }
    else if (nBitCount > 16)
    {
        // For 24 bits, 0x123456 is shifted by 8 to 0x12345600 and swapped to 0x00563412;
        // unshifted, it would end as 0x56341200.
        if (bAlignToTop)
        {
            *pWord <<= ((32 - nBitCount) / 8) * 8;
        }
        tUInt32 ui32Low = static_cast<tUInt32>(*pWord);
        cSystem::SwapEndian(&ui32Low);
        *pWord = (*pWord & 0xFFFFFFFF00000000ULL) | ui32Low;
    }
    else
    {
        // Only the low two bytes change; the upper 48 bits are kept.
        tUInt16 ui16Low = static_cast<tUInt16>(*pWord);
        cSystem::SwapEndian(&ui16Low);
        *pWord = (*pWord & ~tUInt64(0xFFFF)) | ui16Low;
    }
}

} // namespace

namespace bithelpers
{

tResult ConvertSignalEndianess(tUInt64* pWord, tInt nByteOrder, tSize nBitCount)
{
    if (nBitCount <= 8 || nByteOrder == __get_platform_byteorder())
    {
        return ERR_NOERROR;
    }
    ReverseBytes(pWord, nByteOrder == bitconverters::detail::nBigEndian, nBitCount);
    return ERR_NOERROR;
}

tVoid PrintBits(tUInt64 ui64Word)
{
    // 8 separators of 3 characters and 64 digits.
    tChar aText[8 * 3 + 64 + 1];
    tSize nPos = 0;
    for (tInt nBit = 63; nBit >= 0; --nBit)
    {
        // True for bits 63, 55 and so on down to 7, so a separator precedes each byte, including
        // the first.
        if (nBit % 8 == 7)
        {
            aText[nPos++] = ' ';
            aText[nPos++] = '|';
            aText[nPos++] = ' ';
        }
        aText[nPos++] = ((ui64Word >> nBit) & 1) != 0 ? '1' : '0';
    }
    aText[nPos] = '\0';
    std::printf("%s", aText);
}

} // namespace bithelpers

namespace bitconverters
{
namespace detail
{

tVoid ReverseFieldBytes(tUInt64* pWord, tSize nBitCount)
{
    if (nBitCount > 8)
    {
        ReverseBytes(pWord, true, nBitCount);
    }
}

} // namespace detail
} // namespace bitconverters
} // namespace vexo_util
