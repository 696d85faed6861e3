// Number conversion and printf-style formatting of cStringUtil.
#include <vexo_util/core/string_util_number.h>

#include <vexo_util/core/result.h>

#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace vexo_util
{
namespace
{

constexpr tSize kInvalidPos = cStringUtil::InvalidPos;
constexpr tSize kWorkBufferSize = 512;
// Float texts up to this length are rewritten on the stack.
constexpr tSize kStackFloatText = 128;

tBool StartsWithNoCase(const tChar* strText, const tChar* strPrefix)
{
    return ::strncasecmp(strText, strPrefix, std::strlen(strPrefix)) == 0;
}

// Looks at the whole text, not just behind a number. The hexadecimal prefixes must be tested
// before this, since d and e are also hexadecimal digits.
tBool HasExponentLetter(const tChar* strText)
{
    return std::strpbrk(strText, "eEdD") != nullptr;
}

// Toward zero, saturating at the limits of T; not-a-number gives 0.
template <typename T>
T SaturateToInteger(tFloat64 fValue)
{
    if (std::isnan(fValue))
    {
        return 0;
    }
    // 2^digits is exact as a double and is one past the largest value.
    const tFloat64 fUpper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (fValue >= fUpper)
    {
        return std::numeric_limits<T>::max();
    }
    // For a signed T, -fUpper is exactly the smallest value, for example -2147483648 for 32 bits.
    // Casting a value outside the range of T would be undefined, so the limits are handled before
    // the cast.
    if (std::numeric_limits<T>::is_signed)
    {
        if (fValue <= -fUpper)
        {
            return std::numeric_limits<T>::min();
        }
    }
    else if (fValue <= -1.0)
    {
        // Values between -1 and 0 pass on to the cast, which truncates them to 0.
        return 0;
    }
    return static_cast<T>(fValue);
}

// Reads both the '.' and the ',' spelling of the text and keeps the reading
// that got further, so either decimal separator works in any C locale.
template <typename T, typename FN>
T ReadFloat(const tChar* strString, FN fnConvert)
{
    if (strString == nullptr || *strString == '\0')
    {
        return 0;
    }
    const tSize szLength = std::strlen(strString);
    // Holds both spellings one after the other, each with its terminator: a text of 127 characters
    // needs 2 * 128 = 256 bytes. Longer texts go to the heap, and a failed allocation reads as 0.
    tChar aStackBuffer[2 * kStackFloatText];
    std::unique_ptr<tChar[]> pHeapBuffer;
    tChar* pDotText = aStackBuffer;
    if (szLength >= kStackFloatText)
    {
        pHeapBuffer.reset(new (std::nothrow) tChar[2 * (szLength + 1)]);
        if (!pHeapBuffer)
        {
            return 0;
        }
        pDotText = pHeapBuffer.get();
    }
    tChar* pCommaText = pDotText + szLength + 1;
    for (tSize nIdx = 0; nIdx < szLength; ++nIdx)
    {
        tChar cChar = strString[nIdx];
        // strtod and strtof do not know d as an exponent letter, so "1.5d3" is read as "1.5E3",
        // which is 1500.
        if (cChar == 'd' || cChar == 'D')
        {
            cChar = 'E';
        }
        pDotText[nIdx] = (cChar == ',') ? '.' : cChar;
        pCommaText[nIdx] = (cChar == '.') ? ',' : cChar;
    }
    pDotText[szLength] = '\0';
    pCommaText[szLength] = '\0';

    tChar* pDotEnd = nullptr;
    tChar* pCommaEnd = nullptr;
    const T fDot = fnConvert(pDotText, &pDotEnd);
    const T fComma = fnConvert(pCommaText, &pCommaEnd);
    // In a locale with '.', "1,5" is read to its end in the dot spelling but stops after "1" in
    // the comma spelling, so 1.5 is returned. If both stop at the same place, as for "42", the
    // comma reading is taken. Text behind the number is ignored.
    return (pDotEnd - pDotText > pCommaEnd - pCommaText) ? fDot : fComma;
}

// The strict conversions of the standard library (std::stoll, std::stoull)
// without the std::string they take: same exceptions, same messages.
template <typename T, typename FN>
T StrictToInteger(const tChar* strString, FN fnConvert, const tChar* strName)
{
    const int nSavedErrno = errno;
    // The conversion sets errno on overflow but does not reset it on success, so a leftover ERANGE
    // would look like a failure.
    errno = 0;
    tChar* pEnd = nullptr;
    // Base 0 takes the base from the prefix: "010" is octal and gives 8. Text behind the digits is
    // ignored; pEnd still at the start means that no number was found.
    const T nValue = fnConvert(strString, &pEnd, 0);
    if (pEnd == strString)
    {
        errno = nSavedErrno;
        throw std::invalid_argument(strName);
    }
    if (errno == ERANGE)
    {
        throw std::out_of_range(strName);
    }
    errno = nSavedErrno;
    return nValue;
}

// Pairs each number type with its default printf format and with the type that Arg passes through
// the variadic call. A format handed in by a caller must fit the type that Arg returns.
template <typename T>
struct tFormatTraits;

template <>
struct tFormatTraits<tInt32>
{
    static const tChar* Default() { return "%d"; }
    static int Arg(tInt32 nValue) { return nValue; }
};

template <>
struct tFormatTraits<tUInt32>
{
    static const tChar* Default() { return "%u"; }
    static unsigned int Arg(tUInt32 nValue) { return nValue; }
};

template <>
struct tFormatTraits<tInt64>
{
    static const tChar* Default() { return "%lld"; }
    // long long is what "%lld" expects, whichever type of the same width tInt64 is on the
    // platform.
    static long long Arg(tInt64 nValue) { return nValue; }
};

template <>
struct tFormatTraits<tUInt64>
{
    static const tChar* Default() { return "%llu"; }
    static unsigned long long Arg(tUInt64 nValue) { return nValue; }
};

template <>
struct tFormatTraits<tFloat64>
{
    static const tChar* Default() { return "%lf"; }
    static double Arg(tFloat64 fValue) { return fValue; }
};

template <>
struct tFormatTraits<tFloat32>
{
    static const tChar* Default() { return "%f"; }
    // A float is promoted to double in a variadic call anyway, which is what "%f" reads.
    static double Arg(tFloat32 fValue) { return fValue; }
};

} // namespace

template <typename T>
const tChar* FromTypeT(T nValue, tChar* strBufferResult, tSize szBufferResult,
                       const tChar* strFormat)
{
    if (strBufferResult == nullptr)
    {
        return strBufferResult;
    }
    const tChar* strUsedFormat =
        (strFormat != nullptr && *strFormat != '\0') ? strFormat : tFormatTraits<T>::Default();
    // Formatting into a work buffer leaves strBufferResult untouched when Format fails, for
    // instance for a text of more than 510 characters. On success Copy cuts the text to
    // szBufferResult.
    tChar aWork[kWorkBufferSize] = {};
    if (cStringUtil::Format(aWork, kWorkBufferSize, strUsedFormat, tFormatTraits<T>::Arg(nValue))
            .IsOk())
    {
        cStringUtil::Copy(strBufferResult, aWork, kInvalidPos, szBufferResult);
    }
    return strBufferResult;
}

// The template body is in this source file, so these instantiations provide the code that other
// translation units link to. A further type needs a tFormatTraits specialization as well as a line
// here.
template const tChar* FromTypeT<tInt32>(tInt32, tChar*, tSize, const tChar*);
template const tChar* FromTypeT<tUInt32>(tUInt32, tChar*, tSize, const tChar*);
template const tChar* FromTypeT<tInt64>(tInt64, tChar*, tSize, const tChar*);
template const tChar* FromTypeT<tUInt64>(tUInt64, tChar*, tSize, const tChar*);
template const tChar* FromTypeT<tFloat64>(tFloat64, tChar*, tSize, const tChar*);
template const tChar* FromTypeT<tFloat32>(tFloat32, tChar*, tSize, const tChar*);

// Accepts decimal digits with white characters before or after them, and a sign at index 0. So "-5
// " passes, while "- 5", "1 2", " -5" and a sign alone do not. Reading stops at the terminator or
// after nLength characters, which lets IsFloat check parts of a text.
tBool cStringUtil::IsInteger(const tChar* strString, tSize nLength)
{
    if (strString == nullptr)
    {
        return false;
    }
    tBool bDigit = false;
    tBool bStarted = false; // a sign or a digit was read
    tBool bGap = false;     // a white character followed the sign or a digit
    for (tSize nIdx = 0; nIdx < nLength && strString[nIdx] != '\0'; ++nIdx)
    {
        const tChar cChar = strString[nIdx];
        if (IsWhiteChar(cChar))
        {
            // Leading white characters leave this false; after a sign or a digit it becomes true
            // and rules out further digits.
            bGap = bStarted;
        }
        else if (cChar == '-' || cChar == '+')
        {
            if (nIdx != 0)
            {
                return false;
            }
            bStarted = true;
        }
        else if (IsNumber(cChar))
        {
            if (bGap)
            {
                return false;
            }
            bDigit = true;
            bStarted = true;
        }
        else
        {
            return false;
        }
    }
    return bDigit;
}

tBool cStringUtil::IsFloat(const tChar* strString)
{
    if (strString == nullptr)
    {
        return false;
    }
    const tChar* pStart = strString;
    while (IsWhiteChar(*pStart))
    {
        ++pStart;
    }
    if (*pStart == '\0')
    {
        return false;
    }
    const tChar* pSeparator = std::strpbrk(pStart, ".,");
    // The search starts at the separator, if there is one. An exponent letter in front of it, as
    // in "1e5.2", stays in the integral part and is rejected there.
    const tChar* pExponent = std::strpbrk(pSeparator != nullptr ? pSeparator : pStart, "dDeE");
    // The exponent may have a sign but needs a digit, so "1e" fails and "1e-3" passes.
    if (pExponent != nullptr && !IsInteger(pExponent + 1, kInvalidPos))
    {
        return false;
    }
    if (pSeparator == nullptr)
    {
        return IsInteger(pStart, pExponent != nullptr ? static_cast<tSize>(pExponent - pStart)
                                                      : kInvalidPos);
    }

    const tChar* pFraction = pSeparator + 1;
    const tSize nFraction =
        pExponent != nullptr ? static_cast<tSize>(pExponent - pFraction) : kInvalidPos;
    // At least one digit is required behind the separator: "1." is not accepted.
    if (!IsInteger(pFraction, nFraction))
    {
        return false;
    }
    // IsInteger allows a leading sign, so "1.+5" has to be turned down here.
    for (tSize nIdx = 0; nIdx < nFraction && pFraction[nIdx] != '\0'; ++nIdx)
    {
        if (pFraction[nIdx] == '-' || pFraction[nIdx] == '+')
        {
            return false;
        }
    }

    const tSize nIntegral = static_cast<tSize>(pSeparator - pStart);
    // No integral part is needed, so ".5" is a number.
    if (nIntegral == 0)
    {
        return true;
    }
    // A sign alone is allowed in front of the separator, as in "-.5", although IsInteger would
    // reject it.
    if (nIntegral == 1)
    {
        return IsOneOf(*pStart, "-+0123456789");
    }
    return IsInteger(pStart, nIntegral);
}

tBool cStringUtil::IsNumeric(const tChar* strToCheck)
{
    return IsFloat(strToCheck) || IsInteger(strToCheck, kInvalidPos);
}

tVoid cStringUtil::ToType(const tChar* strString, tInt32& nValue)
{
    nValue = 0;
    if (strString == nullptr)
    {
        return;
    }
    // Hexadecimal goes first because its digits may include d or e: "0xde" would otherwise take
    // the floating-point path. White space before the prefix keeps it from being recognized here.
    if (StartsWithNoCase(strString, "0x") || StartsWithNoCase(strString, "-0x") ||
        StartsWithNoCase(strString, "+0x"))
    {
        tInt64 nHex = 0;
        HexToType(strString, nHex);
        nValue = static_cast<tInt32>(nHex);
    }
    else if (!HasExponentLetter(strString))
    {
        // Cut, not checked: overflow wraps by design.
        nValue = static_cast<tInt32>(std::strtol(strString, nullptr, 0));
    }
    else
    {
        tFloat64 fValue = 0;
        ToType(strString, fValue);
        // "1e3" gives 1000, and "1e10" stops at 2147483647 instead of wrapping.
        nValue = SaturateToInteger<tInt32>(fValue);
    }
}

tVoid cStringUtil::ToType(const tChar* strString, tUInt32& nValue)
{
    nValue = 0;
    if (strString == nullptr)
    {
        return;
    }
    if (StartsWithNoCase(strString, "0x") || StartsWithNoCase(strString, "+0x"))
    {
        tInt64 nHex = 0;
        HexToType(strString, nHex);
        nValue = static_cast<tUInt32>(nHex);
    }
    else if (!HasExponentLetter(strString))
    {
        // Base 0, as in the signed overload: a leading zero means octal.
        nValue = static_cast<tUInt32>(std::strtoul(strString, nullptr, 0));
    }
    else
    {
        tFloat64 fValue = 0;
        ToType(strString, fValue);
        nValue = SaturateToInteger<tUInt32>(fValue);
    }
}

// Unlike the 32-bit overloads, a plain integer text that holds no number throws
// std::invalid_argument, and one out of range throws std::out_of_range. nValue is 0 in both cases.
// Texts with an exponent letter do not throw but saturate.
tVoid cStringUtil::ToType(const tChar* strString, tInt64& nValue)
{
    nValue = 0;
    // An empty text gives 0 here; StrictToInteger would throw for it.
    if (strString == nullptr || *strString == '\0')
    {
        return;
    }
    if (StartsWithNoCase(strString, "0x") || StartsWithNoCase(strString, "-0x") ||
        StartsWithNoCase(strString, "+0x"))
    {
        HexToType(strString, nValue);
    }
    else if (!HasExponentLetter(strString))
    {
        nValue = StrictToInteger<long long>(strString, std::strtoll, "stoll");
    }
    else
    {
        tFloat64 fValue = 0;
        ToType(strString, fValue);
        nValue = SaturateToInteger<tInt64>(fValue);
    }
}

tVoid cStringUtil::ToType(const tChar* strString, tUInt64& nValue)
{
    nValue = 0;
    if (strString == nullptr || *strString == '\0')
    {
        return;
    }
    if (StartsWithNoCase(strString, "0x") || StartsWithNoCase(strString, "+0x"))
    {
        tInt64 nHex = 0;
        HexToType(strString, nHex);
        // The cast keeps the bits, so sixteen F digits, which HexToType reports as -1, become the
        // largest unsigned value.
        nValue = static_cast<tUInt64>(nHex);
    }
    else if (!HasExponentLetter(strString))
    {
        nValue = StrictToInteger<unsigned long long>(strString, std::strtoull, "stoull");
    }
    else
    {
        tFloat64 fValue = 0;
        ToType(strString, fValue);
        nValue = SaturateToInteger<tUInt64>(fValue);
    }
}

tVoid cStringUtil::ToType(const tChar* strString, tFloat64& fValue)
{
    fValue =
        ReadFloat<tFloat64>(strString, [](const tChar* s, tChar** e) { return std::strtod(s, e); });
}

tVoid cStringUtil::ToType(const tChar* strString, tFloat32& fValue)
{
    // strtof rounds once, straight to float, where a detour through double could round twice.
    fValue =
        ReadFloat<tFloat32>(strString, [](const tChar* s, tChar** e) { return std::strtof(s, e); });
}

// The listed words count as true in any letter case, and so does a number other than zero: "ON"
// and "2" are true, "0.0" is false. Other text is false, with no error reported.
tVoid cStringUtil::ToType(const tChar* strString, tBool& bValue)
{
    bValue = false;
    if (strString == nullptr)
    {
        return;
    }
    static const tChar* const aTrueTexts[] = {"true", "on", "tTrue", "yes"};
    for (const tChar* strTrue : aTrueTexts)
    {
        if (::strcasecmp(strString, strTrue) == 0)
        {
            bValue = true;
            return;
        }
    }
    if (IsNumeric(strString))
    {
        tFloat64 fValue = 0;
        ToType(strString, fValue);
        bValue = (fValue != 0.0);
    }
}

// The sign and the "0x" prefix are optional, so "ff" gives 255 and "-0x10" gives -16.
tVoid cStringUtil::HexToType(const tChar* strString, tInt64& nValue)
{
    nValue = 0;
    if (strString == nullptr || *strString == '\0')
    {
        return;
    }
    const tChar* pCur = strString;
    const tBool bNegative = (*pCur == '-');
    if (bNegative)
    {
        ++pCur;
    }
    if (*pCur == '+')
    {
        ++pCur;
    }
    if (*pCur == '0')
    {
        ++pCur;
    }
    if (*pCur == 'x' || *pCur == 'X')
    {
        ++pCur;
    }
    // Unsigned so that overflow wraps instead of being undefined.
    tUInt64 nResult = 0;
    for (; *pCur != '\0'; ++pCur)
    {
        const tChar cChar = *pCur;
        tUInt64 nDigit = 0;
        if (cChar >= '0' && cChar <= '9')
        {
            nDigit = static_cast<tUInt64>(cChar - '0');
        }
        else if (cChar >= 'a' && cChar <= 'f')
        {
            nDigit = static_cast<tUInt64>(cChar - 'a' + 10);
        }
        else if (cChar >= 'A' && cChar <= 'F')
        {
            nDigit = static_cast<tUInt64>(cChar - 'A' + 10);
        }
        else
        {
            // One foreign character, even a trailing blank, makes the whole result 0, since nValue
            // is not assigned until the end.
            return;
        }
        // "1F" becomes 1 and then 1 * 16 + 15 = 31. With more than 16 digits the leading ones are
        // shifted out and the lowest 64 bits remain.
        nResult = nResult * 16 + nDigit;
    }
    if (bNegative)
    {
        nResult = 0 - nResult;
    }
    nValue = static_cast<tInt64>(nResult);
}

const tChar* cStringUtil::FromType(tInt32 nValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(nValue, strBufferResult, szBufferResult, strFormat);
}

const tChar* cStringUtil::FromType(tUInt32 nValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(nValue, strBufferResult, szBufferResult, strFormat);
}

const tChar* cStringUtil::FromType(tInt64 nValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(nValue, strBufferResult, szBufferResult, strFormat);
}

const tChar* cStringUtil::FromType(tUInt64 nValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(nValue, strBufferResult, szBufferResult, strFormat);
}

const tChar* cStringUtil::FromType(tFloat64 fValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(fValue, strBufferResult, szBufferResult, strFormat);
}

const tChar* cStringUtil::FromType(tFloat32 fValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* strFormat)
{
    return FromTypeT(fValue, strBufferResult, szBufferResult, strFormat);
}

// The format is ignored; the parameter keeps the signature in line with the number overloads.
const tChar* cStringUtil::FromType(tBool bValue, tChar* strBufferResult, tSize szBufferResult,
                                   const tChar* /*strFormat*/)
{
    if (strBufferResult != nullptr)
    {
        Copy(strBufferResult, bValue ? "true" : "false", kInvalidPos, szBufferResult);
    }
    return strBufferResult;
}

// Returns ERR_NOERROR just when the whole text fitted. The variadic arguments must match strFormat
// as in printf.
tResult cStringUtil::Format(tChar* strBufferResult, tSize szBufferResult, const tChar* strFormat,
                            ...)
{
    // InvalidPos is refused because vsnprintf needs a real size; it does not mean an unknown size
    // here, as it does in Copy.
    if (strBufferResult == nullptr || strFormat == nullptr || szBufferResult == 0 ||
        szBufferResult == kInvalidPos)
    {
        return ERR_INVALID_ARG;
    }
    va_list oArgs;
    va_start(oArgs, strFormat);
    // vsnprintf is told of one byte less than the buffer has and counts the terminator within
    // that. In a buffer of 8 bytes, texts of up to 6 characters succeed.
    const int nWritten = std::vsnprintf(strBufferResult, szBufferResult - 1, strFormat, oArgs);
    va_end(oArgs);
    if (nWritten >= 0 && static_cast<tSize>(nWritten) < szBufferResult - 1)
    {
        return ERR_NOERROR;
    }
    // Also returned when vsnprintf reports an error by a negative value. After a text that was too
    // long, the buffer may hold its cut beginning.
    return ERR_MEMORY;
}

} // namespace vexo_util
