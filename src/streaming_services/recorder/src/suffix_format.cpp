/*
 * Builds the numbered part of a file name from a printf-like format that must hold exactly one
 * integer conversion. Parse splits the format into a literal prefix, the conversion and a literal
 * postfix, and refuses anything else. CheckSuffixFormat stops there, while FormatSuffix goes on to
 * print the number through FormatNumber and joins the three parts. The caller's text never reaches
 * snprintf as a whole, only the conversion that Parse has rebuilt piece by piece.
 */
#include <vexorecorder/suffix_format.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace vexo
{
namespace recorder
{

namespace
{

// A width or precision beyond this cannot give a usable file name; it is
// refused before it could ask for a huge buffer.
constexpr tUInt32 nMaxFieldSize = 255;

struct tParsedFormat
{
    std::string strPrefix;
    std::string strConversion; // "%" flags width precision, without the type
    tChar cType = 0;
    std::string strPostfix;
};

// The caller passes its own name, so the result names the function that was asked and not this
// helper.
tResult InvalidFormat(const vexo_util::cString& strFormat, const tChar* strFunction)
{
    return tResult(
        ERR_INVALID_ARG,
        vexo_util::cString::Format("Invalid filename suffix format '%s'", strFormat.GetPtr())
            .GetPtr(),
        __LINE__, __FILE__, strFunction);
}

// Reads the digits at @p nPos; false when their value exceeds the bound.
bool ReadField(const tChar* strText, size_t& nPos, std::string& strOut)
{
    tUInt32 nValue = 0;
    while (strText[nPos] >= '0' && strText[nPos] <= '9')
    {
        // Cannot overflow: the value is at most 255 before this step, so at most 2559 after it.
        nValue = nValue * 10 + static_cast<tUInt32>(strText[nPos] - '0');
        if (nValue > nMaxFieldSize)
        {
            return false;
        }
        strOut += strText[nPos++];
    }
    return true;
}

bool Parse(const tChar* strText, tParsedFormat& oParsed)
{
    tUInt32 nConversions = 0;
    size_t nPos = 0;
    while (strText[nPos] != '\0')
    {
        // Literals go to the prefix until the conversion is met, then to the postfix. "_%03d%%x"
        // gives prefix "_", conversion "%03", type 'd' and postfix "%x", so 7 becomes "_007%x".
        std::string& strLiteral = nConversions == 0 ? oParsed.strPrefix : oParsed.strPostfix;
        if (strText[nPos] != '%')
        {
            strLiteral += strText[nPos++];
            continue;
        }
        // Reading one ahead stays inside the text, as the terminator follows a last '%'. Such a
        // lone '%' counts as a conversion and is refused below for its lack of a type.
        if (strText[nPos + 1] == '%')
        {
            strLiteral += '%';
            nPos += 2;
            continue;
        }
        if (++nConversions > 1)
        {
            return false;
        }
        oParsed.strConversion = "%";
        ++nPos;
        // The test for the terminator must come first, because strchr also finds '\0' in its list.
        while (strText[nPos] != '\0' && std::strchr("-+ #0", strText[nPos]) != nullptr)
        {
            oParsed.strConversion += strText[nPos++];
        }
        if (!ReadField(strText, nPos, oParsed.strConversion))
        {
            return false;
        }
        if (strText[nPos] == '.')
        {
            oParsed.strConversion += strText[nPos++];
            if (!ReadField(strText, nPos, oParsed.strConversion))
            {
                return false;
            }
        }
        if (strText[nPos] == '\0' || std::strchr("diuoxX", strText[nPos]) == nullptr)
        {
            return false;
        }
        oParsed.cType = strText[nPos++];
    }
    return nConversions == 1;
}

std::string FormatNumber(const tParsedFormat& oParsed, tUInt64 nNumber)
{
    // The argument's type must match the "ll" conversion, so a signed type is used only for a
    // number that long long can hold.
    const bool bSigned = (oParsed.cType == 'd' || oParsed.cType == 'i') &&
                         nNumber <= static_cast<tUInt64>(std::numeric_limits<long long>::max());
    const bool bSignedType = oParsed.cType == 'd' || oParsed.cType == 'i';
    // A number beyond the signed range is shown as it is, not wrapped.
    const tChar cType = bSignedType && !bSigned ? 'u' : oParsed.cType;
    const std::string strSpec = oParsed.strConversion + "ll" + cType;
    // Big enough: the field sizes are bounded, and so are the digits.
    char aBuffer[2 * nMaxFieldSize + 32];
    const int nLength = bSigned ? std::snprintf(aBuffer, sizeof(aBuffer), strSpec.c_str(),
                                                static_cast<long long>(nNumber))
                                : std::snprintf(aBuffer, sizeof(aBuffer), strSpec.c_str(),
                                                static_cast<unsigned long long>(nNumber));
    return nLength < 0 ? std::string() : std::string(aBuffer, static_cast<size_t>(nLength));
}

} // namespace

tResult CheckSuffixFormat(const vexo_util::cString& strFormat)
{
    tParsedFormat oParsed;
    if (!Parse(strFormat.GetPtr(), oParsed))
    {
        return InvalidFormat(strFormat, "CheckSuffixFormat");
    }
    return ERR_NOERROR;
}

// On a refused format strResult stays untouched.
tResult FormatSuffix(const vexo_util::cString& strFormat, tUInt64 nNumber,
                     vexo_util::cString& strResult)
{
    tParsedFormat oParsed;
    if (!Parse(strFormat.GetPtr(), oParsed))
    {
        return InvalidFormat(strFormat, "FormatSuffix");
    }
    const std::string strText =
        oParsed.strPrefix + FormatNumber(oParsed, nNumber) + oParsed.strPostfix;
    strResult = strText.c_str();
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
