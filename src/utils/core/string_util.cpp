// Comparison, search and editing helpers of cStringUtil, and cStringPiece.
#include <vexo_util/core/string_util.h>

#include <vexo_util/core/string.h>

#include "city_hash.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vexo_util
{
namespace
{

constexpr tSize kInvalidPos = cStringUtil::InvalidPos;

// Treated as the empty text wherever a caller hands in null.
const tChar* NotNull(const tChar* str)
{
    return str != nullptr ? str : "";
}

// One bit per byte value, so a search tests each character in constant time.
class cTokenSet
{
public:
    explicit cTokenSet(const tChar* strTokenList)
    {
        std::memset(m_aBits, 0, sizeof(m_aBits));
        for (const tChar* p = strTokenList; *p != '\0'; ++p)
        {
            // The cast to unsigned matters because a signed tChar above 127 would be negative and
            // index outside m_aBits. The upper two bits of the byte choose the word, the lower six
            // the bit: 'a' is 97, so it sets bit 33 of word 1.
            const tUInt8 nByte = static_cast<tUInt8>(*p);
            m_aBits[nByte >> 6] |= tUInt64(1) << (nByte & 63);
        }
    }

    // NUL is never set, so the terminator never matches.
    tBool Contains(tChar c) const
    {
        const tUInt8 nByte = static_cast<tUInt8>(c);
        return (m_aBits[nByte >> 6] >> (nByte & 63)) & 1;
    }

private:
    tUInt64 m_aBits[4];
};

typedef int (*tCompareAll)(const char*, const char*);
typedef int (*tCompareN)(const char*, const char*, size_t);

// Shared by Compare and CompareNoCase, which differ just in the two library functions they pass
// in. The result is negative, zero or positive as in strcmp, with null counting as the empty text.
// The checks for short texts come first, so that the subtractions of nPos further down cannot wrap
// below zero.
tInt CompareWith(const tChar* str1,
                 const tChar* str2,
                 tSize nPos,
                 tSize nLength,
                 tCompareAll fnCompare,
                 tCompareN fnCompareN)
{
    str1 = NotNull(str1);
    str2 = NotNull(str2);
    if (nPos == 0 && nLength == kInvalidPos)
    {
        return fnCompare(str1, str2);
    }
    const tSize nLen1 = std::strlen(str1);
    const tSize nLen2 = std::strlen(str2);
    // An empty range is equal as long as nPos lies within both texts or at their ends; otherwise
    // the result is -1, whichever text is the shorter one.
    if (nLength == 0)
    {
        return (nPos <= nLen1 && nPos <= nLen2) ? 0 : -1;
    }
    if (nLen1 == 0)
    {
        return nLen2 == 0 ? 0 : -1;
    }
    if (nLen2 == 0)
    {
        return 1;
    }
    // With nothing of str1 left at nPos, the total lengths decide instead of the characters.
    if (nLen1 < nPos)
    {
        return nLen1 == nLen2 ? 0 : (nLen1 < nLen2 ? -1 : 1);
    }
    if (nLen2 < nPos)
    {
        return 1;
    }
    const tSize nRest1 = nLen1 - nPos;
    const tSize nRest2 = nLen2 - nPos;
    // The larger rest is the limit, so the comparison can run into the terminator of the shorter
    // text, which then sorts first. With rests of 3 and 5 the limit is 5.
    if (nLength == kInvalidPos)
    {
        return fnCompareN(str1 + nPos, str2 + nPos, nRest1 > nRest2 ? nRest1 : nRest2);
    }
    // The range reaches past the end of at least one text: the part both have is compared first,
    // and the total lengths break a tie. For "abc" and "abcd" with nPos 1 and nLength 10 the rests
    // are 2 and 3, "bc" equals "bc", and 3 against 4 gives -1. The inner call gets a length that
    // fits both rests, so it goes no deeper.
    if (nLength > nRest1 || nLength > nRest2)
    {
        const tInt nResult = CompareWith(
            str1, str2, nPos, nRest1 < nRest2 ? nRest1 : nRest2, fnCompare, fnCompareN);
        if (nResult != 0)
        {
            return nResult;
        }
        return nLen1 == nLen2 ? 0 : (nLen1 > nLen2 ? 1 : -1);
    }
    return fnCompareN(str1 + nPos, str2 + nPos, nLength);
}

// Shared scan of FindFirstOfToken (bMatch true) and FindFirstNotOfToken.
tSize FindForward(const tChar* strString,
                  const tChar* strTokenList,
                  tSize nStartPos,
                  tSize nLength,
                  tBool bMatch)
{
    if (strString == nullptr || strTokenList == nullptr)
    {
        return kInvalidPos;
    }
    const tSize nLen = std::strlen(strString);
    // Cutting nLength to the text length also keeps nStartPos + nLength from overflowing below, as
    // both are then at most nLen.
    if (nLength == kInvalidPos || nLength > nLen)
    {
        nLength = nLen;
    }
    if (nStartPos == kInvalidPos)
    {
        nStartPos = 0;
    }
    else if (nStartPos > nLen)
    {
        return kInvalidPos;
    }
    const cTokenSet oTokens(strTokenList);
    // The range ends at the text end at the latest: with nLen 10, start 8 and length 5 the scan
    // covers positions 8 and 9. A start equal to nLen gives an empty range and so InvalidPos.
    const tSize nEnd = (nStartPos + nLength < nLen) ? nStartPos + nLength : nLen;
    for (tSize nPos = nStartPos; nPos < nEnd; ++nPos)
    {
        if (oTokens.Contains(strString[nPos]) == bMatch)
        {
            return nPos;
        }
    }
    return kInvalidPos;
}

} // namespace

// Null gives InvalidPos and not 0, so callers can tell it from an empty text.
tSize cStringUtil::GetLength(const tChar* pcStr)
{
    return pcStr == nullptr ? InvalidPos : std::strlen(pcStr);
}

tInt cStringUtil::Compare(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength)
{
    return CompareWith(str1, str2, nPos, nLength, &std::strcmp, &std::strncmp);
}

// The third argument here is a length, not a position; the comparison starts at 0.
tInt cStringUtil::Compare(const tChar* str1, const tChar* str2, tSize nLength)
{
    return Compare(str1, str2, 0, nLength);
}

tInt cStringUtil::CompareNoCase(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength)
{
    return CompareWith(str1, str2, nPos, nLength, &::strcasecmp, &::strncasecmp);
}

tInt cStringUtil::CompareNoCase(const tChar* str1, const tChar* str2, tSize nLength)
{
    return CompareNoCase(str1, str2, 0, nLength);
}

tBool cStringUtil::IsEqual(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength)
{
    return Compare(str1, str2, nPos, nLength) == 0;
}

tBool cStringUtil::IsEqual(const tChar* str1, const tChar* str2, tSize nLength)
{
    return Compare(str1, str2, 0, nLength) == 0;
}

tBool cStringUtil::IsEqualNoCase(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength)
{
    return CompareNoCase(str1, str2, nPos, nLength) == 0;
}

tBool cStringUtil::IsEqualNoCase(const tChar* str1, const tChar* str2, tSize nLength)
{
    return CompareNoCase(str1, str2, 0, nLength) == 0;
}

tSize cStringUtil::FindFirstOfToken(const tChar* strString,
                                    const tChar* strTokenList,
                                    tSize nStartPos,
                                    tSize nLength)
{
    return FindForward(strString, strTokenList, nStartPos, nLength, true);
}

tSize cStringUtil::FindFirstNotOfToken(const tChar* strString,
                                       const tChar* strTokenList,
                                       tSize nStartPos,
                                       tSize nLength)
{
    return FindForward(strString, strTokenList, nStartPos, nLength, false);
}

// Searches from nStartPos toward the front and returns a position counted from the front of the
// text. InvalidPos as the start means the end of the text.
tSize cStringUtil::RFindFirstOfToken(const tChar* strString,
                                     const tChar* strTokenList,
                                     tSize nStartPos,
                                     tSize nLength)
{
    if (strString == nullptr || strTokenList == nullptr)
    {
        return InvalidPos;
    }
    const tSize nLen = std::strlen(strString);
    if (nLength == InvalidPos || nLength > nLen)
    {
        nLength = nLen;
    }
    if (nStartPos == InvalidPos)
    {
        nStartPos = nLen;
    }
    else if (nStartPos > nLen)
    {
        return InvalidPos;
    }
    const cTokenSet oTokens(strTokenList);
    // The test avoids wrapping below zero. For a text of 10 characters searched from its end with
    // nLength 3, nLowest is 7, so characters 9, 8 and 7 are tested after the terminator.
    const tSize nLowest = nLength < nStartPos ? nStartPos - nLength : 0;
    for (tSize nPos = nStartPos;; --nPos)
    {
        // Position nLen holds the terminator, which is in no set.
        if (oTokens.Contains(strString[nPos]))
        {
            return nPos;
        }
        // The exit is tested before the decrement because nPos is unsigned: at 0 a further step
        // would wrap to a huge position.
        if (nPos == nLowest)
        {
            break;
        }
    }
    return InvalidPos;
}

// InvalidPos for nDestinationBufferSize means that the size is unknown and nothing is cut;
// InvalidPos for nCount means the whole source. With a known size other than 0 the result is
// terminated within the buffer.
tChar* cStringUtil::Copy(tChar* pstrDestination,
                         const tChar* pstrSource,
                         tSize nCount,
                         tSize nDestinationBufferSize)
{
    if (pstrDestination == nullptr || pstrSource == nullptr)
    {
        return pstrDestination;
    }
    // memmove throughout: the string type copies a text onto itself.
    if (nDestinationBufferSize == InvalidPos)
    {
        if (nCount == InvalidPos)
        {
            std::memmove(pstrDestination, pstrSource, std::strlen(pstrSource) + 1);
        }
        else
        {
            // strnlen reads at most nCount characters, so the source needs no terminator within
            // that range. The destination needs nCount + 1 bytes even for a shorter source,
            // because position nCount is written as well.
            const tSize nCopy = ::strnlen(pstrSource, nCount);
            std::memmove(pstrDestination, pstrSource, nCopy);
            pstrDestination[nCopy] = '\0';
            pstrDestination[nCount] = '\0';
        }
        return pstrDestination;
    }
    if (nDestinationBufferSize == 0)
    {
        return pstrDestination;
    }
    if (nCount == InvalidPos)
    {
        // strncpy semantics: the rest of the buffer is NUL-filled.
        const tSize nCopy = ::strnlen(pstrSource, nDestinationBufferSize);
        std::memmove(pstrDestination, pstrSource, nCopy);
        std::memset(pstrDestination + nCopy, 0, nDestinationBufferSize - nCopy);
        // Needed when the source fills the buffer: with size 4 and "abcdef", "abcd" is copied and
        // this write turns it into "abc".
        pstrDestination[nDestinationBufferSize - 1] = '\0';
        return pstrDestination;
    }
    if (nCount >= nDestinationBufferSize)
    {
        nCount = nDestinationBufferSize - 1;
    }
    const tSize nCopy = ::strnlen(pstrSource, nCount);
    std::memmove(pstrDestination, pstrSource, nCopy);
    pstrDestination[nCopy] = '\0';
    pstrDestination[nCount] = '\0';
    return pstrDestination;
}

tChar* cStringUtil::PushFront(tChar* strDest,
                              tSize szDestSize,
                              const tChar* strSource,
                              tSize nCount)
{
    if (strDest == nullptr || strSource == nullptr || szDestSize == 0)
    {
        return strDest;
    }
    const tSize nDestLen = ::strnlen(strDest, szDestSize);
    tSize nSourceLen = std::strlen(strSource);
    if (nCount < nSourceLen)
    {
        nSourceLen = nCount;
    }
    // Nothing has to be moved, so Copy does the cutting and terminating.
    if (nDestLen == 0)
    {
        return Copy(strDest, strSource, nSourceLen, szDestSize);
    }
    tSize nKeep = nDestLen;
    if (nDestLen + nSourceLen + 1 > szDestSize)
    {
        // Without room for the inserted characters and a terminator the
        // inserted characters alone are kept, cut to the buffer.
        if (nSourceLen + 1 >= nDestLen || szDestSize <= nSourceLen + 1)
        {
            return Copy(strDest, strSource, nSourceLen, szDestSize);
        }
        // The tail of the old text is dropped to make room. With a buffer of 6, "abcde" and the
        // source "xy", nKeep is 6 - 2 - 1 = 3 and the result is "xyabc".
        nKeep = szDestSize - nSourceLen - 1;
    }
    // The old text must move before the source is written over its first characters. The ranges
    // may overlap, hence memmove; strSource itself must not lie inside strDest.
    std::memmove(strDest + nSourceLen, strDest, nKeep);
    strDest[nSourceLen + nKeep] = '\0';
    std::memcpy(strDest, strSource, nSourceLen);
    return strDest;
}

tChar* cStringUtil::Delete(tChar* strString, tSize nPos, tSize nLength)
{
    if (strString == nullptr || strString[0] == '\0' || nLength == 0)
    {
        return strString;
    }
    const tSize nLen = std::strlen(strString);
    if (nPos == InvalidPos)
    {
        nPos = 0;
    }
    if (nPos >= nLen)
    {
        return strString;
    }
    // nLength is checked alone first, so the sum that follows cannot overflow. A range reaching
    // past the end just cuts the text at nPos.
    if (nLength == InvalidPos || nLength > nLen || nPos + nLength > nLen)
    {
        strString[nPos] = '\0';
        return strString;
    }
    // The extra byte carries the terminator along. For "abcdef" with nPos 1 and nLength 2, four
    // bytes move to position 1 and leave "adef".
    std::memmove(strString + nPos, strString + nPos + nLength, nLen - nPos - nLength + 1);
    return strString;
}

tChar* cStringUtil::Repeat(tChar* strDest, tSize szDestSize, tSize nCount, tChar cCharacter)
{
    if (strDest == nullptr || szDestSize == 0)
    {
        return strDest;
    }
    // One byte is held back for the terminator, so a larger count is cut without notice.
    if (nCount >= szDestSize)
    {
        nCount = szDestSize - 1;
    }
    std::memset(strDest, cCharacter, nCount);
    strDest[nCount] = '\0';
    return strDest;
}

tVoid cStringUtil::TrimFunc(tChar* strStringBuffer,
                            tSize nBufferLength,
                            tBool bLeft,
                            tBool bRight,
                            tBool bNumeric)
{
    if (strStringBuffer == nullptr || nBufferLength < 2)
    {
        return;
    }
    const tSize nLen = ::strnlen(strStringBuffer, nBufferLength);
    if (nLen < 2)
    {
        return;
    }
    tSize nStart = 0;
    if (bLeft)
    {
        while (nStart < nLen &&
               (IsWhiteChar(strStringBuffer[nStart]) || (bNumeric && strStringBuffer[nStart] == '0')))
        {
            ++nStart;
        }
        // Keep the zero in front of a decimal separator: "000.5" -> "0.5".
        if (bNumeric && nStart > 0 && nStart < nLen && strStringBuffer[nStart - 1] == '0' &&
            (strStringBuffer[nStart] == '.' || strStringBuffer[nStart] == ','))
        {
            --nStart;
        }
    }
    tSize nEnd = nLen;
    if (bRight)
    {
        // Stopping at nStart keeps the length from going negative when the left trim has already
        // consumed the whole text.
        while (nEnd > nStart && IsWhiteChar(strStringBuffer[nEnd - 1]))
        {
            --nEnd;
        }
    }
    if (nStart == 0 && nEnd == nLen)
    {
        return;
    }
    std::memmove(strStringBuffer, strStringBuffer + nStart, nEnd - nStart);
    strStringBuffer[nEnd - nStart] = '\0';
}

tHashKey cStringUtil::GetHash(const tChar* strToHash)
{
    strToHash = NotNull(strToHash);
    return detail::CityHash64(strToHash, std::strlen(strToHash));
}

tHashKey32 cStringUtil::GetHash32(const tChar* strToHash)
{
    strToHash = NotNull(strToHash);
    return detail::CityHash32(strToHash, std::strlen(strToHash));
}

// Hashes exactly nLength bytes, so the data may contain NUL and needs no terminator. For a length
// of zero pData is not used and may be null.
tHashKey32 cStringUtil::GetHash32(const tChar* pData, tSize nLength)
{
    return detail::CityHash32(nLength == 0 ? "" : pData, nLength);
}

// Returns the number of fields converted. EOF for a null argument is the same value vsscanf gives
// when the input ends before the first conversion. The variadic arguments must be pointers that
// match strFormat.
tInt cStringUtil::Scan(const tChar* strString, const tChar* strFormat, ...)
{
    if (strString == nullptr || strFormat == nullptr)
    {
        return EOF;
    }
    va_list args;
    va_start(args, strFormat);
    const tInt nResult = std::vsscanf(strString, strFormat, args);
    va_end(args);
    return nResult;
}

// Keeps the pointer without copying the text, so the text must outlive the piece. For null the
// length is InvalidPos cast to tInt, not 0.
cStringPiece::cStringPiece(const tChar* pStr)
    : ptr_(pStr), length_(static_cast<tInt>(cStringUtil::GetLength(pStr)))
{
}

// Refers to the buffer of str, so the piece must not be used after str is destroyed, as happens
// with a temporary.
cStringPiece::cStringPiece(const cString& str)
    : ptr_(str.GetPtr()), length_(static_cast<tInt>(str.GetLength()))
{
}

cStringPiece::cStringPiece(const cStringPiece& oOther)
    : ptr_(oOther.ptr_), length_(oOther.length_)
{
}

cStringPiece& cStringPiece::operator=(const cStringPiece& oOther)
{
    ptr_ = oOther.ptr_;
    length_ = oOther.length_;
    return *this;
}

cStringPiece::~cStringPiece()
{
}

} // namespace vexo_util
