// Helpers on NUL-terminated character arrays: the lowest layer of the
// library's text handling. cString keeps no length of its own and does all
// of its character work through cStringUtil. None of these functions
// allocates or keeps state; all may be called from any thread.
#ifndef VEXO_UTIL_CORE_STRING_UTIL_H
#define VEXO_UTIL_CORE_STRING_UTIL_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{
class cResult;

// Declared here so this header need not include the string type.
struct growinheap_out_of_range;
template <tSize _SIZE, typename _OUT_OF_RANGE_POLICY>
class stack_string_base;
template <typename _STORAGE>
class string_base;
typedef string_base<stack_string_base<64ul, growinheap_out_of_range> > cString;
} // namespace vexo_util

typedef vexo_util::cResult tResult;

typedef tUInt64 tHashKey;
typedef tUInt32 tHashKey32;

namespace vexo_util
{

class cStringUtil
{
public:
    /// As a position: not found; as a count: no limit.
    static constexpr tSize InvalidPos = static_cast<tSize>(-1);

    /// Characters before the terminator; InvalidPos for a null pointer.
    static tSize GetLength(const tChar* pcStr);

    /// Compares up to @p nLength characters of both texts from @p nPos.
    /// Only the sign of the result is meaningful.
    static tInt Compare(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength);
    static tInt Compare(const tChar* str1, const tChar* str2, tSize nLength = InvalidPos);
    static tInt CompareNoCase(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength);
    static tInt CompareNoCase(const tChar* str1, const tChar* str2, tSize nLength = InvalidPos);
    static tBool IsEqual(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength);
    static tBool IsEqual(const tChar* str1, const tChar* str2, tSize nLength = InvalidPos);
    static tBool IsEqualNoCase(const tChar* str1, const tChar* str2, tSize nPos, tSize nLength);
    static tBool IsEqualNoCase(const tChar* str1, const tChar* str2, tSize nLength = InvalidPos);

    /// The NUL character is in no list.
    static tBool IsOneOf(tChar cValue, const tChar* strTokenList)
    {
        if (strTokenList == nullptr || cValue == '\0')
        {
            return false;
        }
        for (const tChar* pToken = strTokenList; *pToken != '\0'; ++pToken)
        {
            if (*pToken == cValue)
            {
                return true;
            }
        }
        return false;
    }

    /// Blank, tab, carriage return and line feed only.
    static tBool IsWhiteChar(tChar c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    /// Latin letters, digits and '_'.
    static tBool IsSymbolChar(tChar c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    }

    static tBool IsNumber(tChar c)
    {
        return c >= '0' && c <= '9';
    }

    /// First position at or after @p nStartPos (within @p nLength characters)
    /// holding a character of the list, else InvalidPos.
    static tSize FindFirstOfToken(const tChar* strString,
                                  const tChar* strTokenList,
                                  tSize nStartPos = 0,
                                  tSize nLength = InvalidPos);
    /// Last such position at or before @p nStartPos (InvalidPos: the end).
    static tSize RFindFirstOfToken(const tChar* strString,
                                   const tChar* strTokenList,
                                   tSize nStartPos = InvalidPos,
                                   tSize nLength = InvalidPos);
    /// First position at or after @p nStartPos holding no character of the list.
    static tSize FindFirstNotOfToken(const tChar* strString,
                                     const tChar* strTokenList,
                                     tSize nStartPos = 0,
                                     tSize nLength = InvalidPos);

    /// Bounded copy with terminator; source and destination may overlap.
    /// @return @p pstrDestination
    static tChar* Copy(tChar* pstrDestination,
                       const tChar* pstrSource,
                       tSize nCount = InvalidPos,
                       tSize nDestinationBufferSize = InvalidPos);
    /// Inserts up to @p nCount characters of @p strSource in front of the text
    /// in @p strDest, a buffer of @p szDestSize bytes.
    static tChar* PushFront(tChar* strDest,
                            tSize szDestSize,
                            const tChar* strSource,
                            tSize nCount = InvalidPos);
    /// Removes @p nLength characters at @p nPos in place.
    static tChar* Delete(tChar* strString, tSize nPos, tSize nLength = InvalidPos);
    /// Fills @p strDest with @p nCount copies of @p cCharacter and terminates.
    static tChar* Repeat(tChar* strDest, tSize szDestSize, tSize nCount, tChar cCharacter);
    /// Trims white characters (with @p bNumeric also leading zeros) in place.
    static tVoid TrimFunc(tChar* strStringBuffer,
                          tSize nBufferLength,
                          tBool bLeft,
                          tBool bRight,
                          tBool bNumeric);

    /// CityHash64 (version 1.1) of the characters before the terminator.
    static tHashKey GetHash(const tChar* strToHash);
    /// CityHash32 (version 1.1) of the characters before the terminator.
    static tHashKey32 GetHash32(const tChar* strToHash);
    /// CityHash32 (version 1.1) of @p nLength bytes, zero bytes included.
    static tHashKey32 GetHash32(const tChar* pData, tSize nLength);

    /// sscanf: number of fields stored, or EOF.
    static tInt Scan(const tChar* strString, const tChar* strFormat, ...)
        __attribute__((format(scanf, 2, 3)));

    // number conversion and formatting

    /// The first @p nLength characters (all for InvalidPos) form an integer:
    /// optional white characters, a sign only as the very first character,
    /// digits without a gap, optional trailing white characters.
    static tBool IsInteger(const tChar* strString, tSize nLength = InvalidPos);
    /// A decimal number with optional fraction ('.' or ',') and exponent
    /// ('e', 'E', 'd', 'D').
    static tBool IsFloat(const tChar* strString);
    static tBool IsNumeric(const tChar* strToCheck);

    // Every ToType first sets the output to 0 (false). Integers are decimal,
    // octal (leading '0') or hexadecimal ("0x"); texts with an exponent letter
    // are read as floats and saturate. The 64-bit forms throw
    // std::invalid_argument when no digit can be read and std::out_of_range
    // when the value does not fit.
    static tVoid ToType(const tChar* strString, tInt32& nValue);
    static tVoid ToType(const tChar* strString, tUInt32& nValue);
    static tVoid ToType(const tChar* strString, tInt64& nValue);
    static tVoid ToType(const tChar* strString, tUInt64& nValue);
    /// '.' and ',' both work as decimal separator.
    static tVoid ToType(const tChar* strString, tFloat64& fValue);
    static tVoid ToType(const tChar* strString, tFloat32& fValue);
    /// "true", "on", "tTrue", "yes" (any case) or a non-zero number.
    static tVoid ToType(const tChar* strString, tBool& bValue);
    /// Optional '-', '+', '0' and 'x' prefix, then hexadecimal digits only;
    /// anything else gives 0.
    static tVoid HexToType(const tChar* strString, tInt64& nValue);

    /// Value to text in the caller's buffer (at most @p szBufferResult - 1
    /// characters); a null or empty format selects the type's default.
    /// @return @p strBufferResult
    static const tChar* FromType(tInt32 nValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    static const tChar* FromType(tUInt32 nValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    static const tChar* FromType(tInt64 nValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    static const tChar* FromType(tUInt64 nValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    static const tChar* FromType(tFloat64 fValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    static const tChar* FromType(tFloat32 fValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);
    /// "true" or "false"; the format is ignored.
    static const tChar* FromType(tBool bValue, tChar* strBufferResult, tSize szBufferResult,
                                 const tChar* strFormat = nullptr);

    /// printf-style formatting; a buffer of S bytes takes at most S - 2
    /// characters. ERR_INVALID_ARG for a null buffer or format or a size of
    /// 0 or InvalidPos, ERR_MEMORY when the text does not fit.
    static tResult Format(tChar* strBufferResult, tSize szBufferResult, const tChar* strFormat, ...);
};

/// The larger of two positions; InvalidPos counts as absent.
inline tSize pos_max(tSize a, tSize b)
{
    if (a == cStringUtil::InvalidPos)
    {
        return b;
    }
    if (b == cStringUtil::InvalidPos)
    {
        return a;
    }
    return a > b ? a : b;
}

/// Non-owning view on characters. The characters must outlive the piece; a
/// piece made from a cString becomes invalid when the string changes.
class cStringPiece
{
    // Never defined: the holder stays empty.
    class cStringPiecePrivate;

public:
    /// Length is the text's length cut to 32 bits: -1 for a null pointer.
    cStringPiece(const tChar* pStr);
    cStringPiece(const cString& str);
    cStringPiece(const cStringPiece& oOther);
    cStringPiece& operator=(const cStringPiece& oOther);
    ~cStringPiece();

    const tChar* GetPtr() const
    {
        return ptr_;
    }

    tInt GetSize() const
    {
        return length_;
    }

    tVoid Set(const tChar* buffer, tInt len)
    {
        ptr_ = buffer;
        length_ = len;
    }

private:
    d_ptr<cStringPiece, cStringPiecePrivate> _d;
    const tChar* ptr_;
    tInt length_;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_STRING_UTIL_H
