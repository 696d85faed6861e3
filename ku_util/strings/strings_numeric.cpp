#include <ku_util/strings/strings_numeric.h>

#include <ku_util/strings/detail/strings_numeric_detail.h>
#include <ku_util/strings/strings.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace ku_util
{
namespace strings
{

namespace detail
{

namespace
{

// The text of one limit in the type's own conversion.
template <typename T>
std::string limitText(T value)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return strings::format(defaultConversion<T>::specifier, static_cast<double>(value));
    }
    else if constexpr (std::is_signed<T>::value)
    {
        return strings::format("%lld", static_cast<long long>(value));
    }
    else
    {
        return strings::format("%llu", static_cast<unsigned long long>(value));
    }
}

} // namespace

#define KU_UTIL_LIMIT_TEXT(function, type, limit)                                                \
    template <>                                                                                  \
    const std::string& function<type>()                                                          \
    {                                                                                            \
        static const std::string text = limitText<type>(std::numeric_limits<type>::limit());     \
        return text;                                                                             \
    }

KU_UTIL_LIMIT_TEXT(numericMaxToString, int64_t, max)
KU_UTIL_LIMIT_TEXT(numericMaxToString, uint8_t, max)
KU_UTIL_LIMIT_TEXT(numericMaxToString, uint16_t, max)
KU_UTIL_LIMIT_TEXT(numericMaxToString, uint32_t, max)
KU_UTIL_LIMIT_TEXT(numericMaxToString, uint64_t, max)
KU_UTIL_LIMIT_TEXT(numericMinToString, int8_t, min)
KU_UTIL_LIMIT_TEXT(numericMinToString, int16_t, min)
KU_UTIL_LIMIT_TEXT(numericMinToString, int32_t, min)
KU_UTIL_LIMIT_TEXT(numericMinToString, int64_t, min)
KU_UTIL_LIMIT_TEXT(numericMinToString, float, min)
KU_UTIL_LIMIT_TEXT(numericMinToString, double, min)

#undef KU_UTIL_LIMIT_TEXT

bool isIntegral(const char* text, size_t length, const char** end)
{
    if (text == nullptr || length == 0)
    {
        if (end != nullptr)
        {
            *end = text;
        }
        return false;
    }
    size_t i = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9')
    {
        ++i;
    }
    const bool all_digits = i == length;
    if (end != nullptr)
    {
        *end = all_digits ? text + length - 1 : text + i;
    }
    return all_digits;
}

bool isFloatingPoint(const char* text, size_t length)
{
    const char* first_non_digit = nullptr;
    if (isIntegral(text, length, &first_non_digit))
    {
        return true;
    }
    if (length == 0 || text == nullptr || text[0] < '0' || text[0] > '9')
    {
        return false;
    }
    const char* rest = first_non_digit;
    if (*rest == '.' || *rest == ',')
    {
        ++rest;
    }
    return isIntegral(rest, length - static_cast<size_t>(rest - text));
}

} // namespace detail

namespace
{

const char* textOf(const std::string& text)
{
    return text.c_str();
}

// The common parse step of the 64-bit and floating-point conversions.
template <typename Parsed>
bool parseWhole(const char* text, Parsed (*parse)(const char*, char**, int), Parsed& parsed)
{
    return detail::StringToUnsigned<uint8_t>::stringToXX(text, parse, parsed);
}

bool parseWholeDouble(const char* text, double& parsed)
{
    if (text == nullptr || *text == '\0')
    {
        return false;
    }
    char* end = nullptr;
    parsed = std::strtod(text, &end);
    return end != nullptr && *end == '\0';
}

bool isOnlyZeros(const char* text, size_t length)
{
    // isFloatingPoint() already allowed at most one separator; a '.' does
    // not count, a ',' does.
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] != '0' && text[i] != '.')
        {
            return false;
        }
    }
    return true;
}

bool toBoolChecked(const char* text, size_t length, bool& value)
{
    if (detail::isFloatingPoint(text, length))
    {
        value = !isOnlyZeros(text, length);
        return true;
    }
    if (length == 4 && ::strncasecmp(text, "true", 4) == 0)
    {
        value = true;
        return true;
    }
    if (length == 5 && ::strncasecmp(text, "false", 5) == 0)
    {
        value = false;
        return true;
    }
    return false;
}

} // namespace

bool toInt8(const char* text, int8_t& value)
{
    return detail::StringToSigned<int8_t>(value).tryConvert(text);
}

bool toInt16(const char* text, int16_t& value)
{
    return detail::StringToSigned<int16_t>(value).tryConvert(text);
}

bool toInt32(const char* text, int32_t& value)
{
    return detail::StringToSigned<int32_t>(value).tryConvert(text);
}

bool toInt64(const char* text, int64_t& value)
{
    long long parsed = 0;
    if (!parseWhole(text, &detail::strtoll, parsed))
    {
        return false;
    }
    // The parser clamps an overflow to the limit, so a limit is only
    // accepted when the text spells it exactly.
    if (parsed == std::numeric_limits<int64_t>::max())
    {
        const char* digits = *text == '+' ? text + 1 : text;
        if (std::strcmp(digits, detail::numericMaxToString<int64_t>().c_str()) != 0)
        {
            return false;
        }
    }
    else if (parsed == std::numeric_limits<int64_t>::min())
    {
        if (std::strcmp(text, detail::numericMinToString<int64_t>().c_str()) != 0)
        {
            return false;
        }
    }
    value = parsed;
    return true;
}

bool toUInt8(const char* text, uint8_t& value)
{
    return detail::StringToUnsigned<uint8_t>(value).tryConvert(text);
}

bool toUInt16(const char* text, uint16_t& value)
{
    return detail::StringToUnsigned<uint16_t>(value).tryConvert(text);
}

bool toUInt32(const char* text, uint32_t& value)
{
    return detail::StringToUnsigned<uint32_t>(value).tryConvert(text);
}

bool toUInt64(const char* text, uint64_t& value)
{
    unsigned long long parsed = 0;
    if (!parseWhole(text, &detail::strtoull, parsed))
    {
        return false;
    }
    // strtoull() negates a '-' in unsigned arithmetic, also behind leading
    // white space, so a sign anywhere before the digits is refused.
    const char* sign = text;
    while (std::isspace(static_cast<unsigned char>(*sign)))
    {
        ++sign;
    }
    if (*sign == '-')
    {
        return false;
    }
    if (parsed == std::numeric_limits<uint64_t>::max())
    {
        const char* digits = *text == '+' ? text + 1 : text;
        if (std::strcmp(digits, detail::numericMaxToString<uint64_t>().c_str()) != 0)
        {
            return false;
        }
    }
    value = parsed;
    return true;
}

bool toDouble(const char* text, double& value)
{
    double parsed = 0.0;
    if (!parseWholeDouble(text, parsed) || !std::isfinite(parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

bool toFloat(const char* text, float& value)
{
    double parsed = 0.0;
    if (!toDouble(text, parsed) || parsed < -FLT_MAX || parsed > FLT_MAX)
    {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

bool toBool(const char* text, bool& value)
{
    if (text == nullptr || *text == '\0')
    {
        return false;
    }
    return toBoolChecked(text, std::strlen(text), value);
}

bool toBool(const std::string& text, bool& value)
{
    return toBoolChecked(text.c_str(), std::strlen(text.c_str()), value);
}

// Standard-string forms read up to the first zero character.
bool toInt8(const std::string& text, int8_t& value)
{
    return toInt8(textOf(text), value);
}
bool toInt16(const std::string& text, int16_t& value)
{
    return toInt16(textOf(text), value);
}
bool toInt32(const std::string& text, int32_t& value)
{
    return toInt32(textOf(text), value);
}
bool toInt64(const std::string& text, int64_t& value)
{
    return toInt64(textOf(text), value);
}
bool toUInt8(const std::string& text, uint8_t& value)
{
    return toUInt8(textOf(text), value);
}
bool toUInt16(const std::string& text, uint16_t& value)
{
    return toUInt16(textOf(text), value);
}
bool toUInt32(const std::string& text, uint32_t& value)
{
    return toUInt32(textOf(text), value);
}
bool toUInt64(const std::string& text, uint64_t& value)
{
    return toUInt64(textOf(text), value);
}
bool toFloat(const std::string& text, float& value)
{
    return toFloat(textOf(text), value);
}
bool toDouble(const std::string& text, double& value)
{
    return toDouble(textOf(text), value);
}

int8_t toInt8(const char* text)
{
    return toNumeric<int8_t>(text);
}
int16_t toInt16(const char* text)
{
    return toNumeric<int16_t>(text);
}
int32_t toInt32(const char* text)
{
    return toNumeric<int32_t>(text);
}
int64_t toInt64(const char* text)
{
    return toNumeric<int64_t>(text);
}
uint8_t toUInt8(const char* text)
{
    return toNumeric<uint8_t>(text);
}
uint16_t toUInt16(const char* text)
{
    return toNumeric<uint16_t>(text);
}
uint32_t toUInt32(const char* text)
{
    return toNumeric<uint32_t>(text);
}
uint64_t toUInt64(const char* text)
{
    return toNumeric<uint64_t>(text);
}
float toFloat(const char* text)
{
    return toNumeric<float>(text);
}
double toDouble(const char* text)
{
    return toNumeric<double>(text);
}
bool toBool(const char* text)
{
    return toNumeric<bool>(text);
}

int8_t toInt8(const std::string& text)
{
    return toNumeric<int8_t>(textOf(text));
}
int16_t toInt16(const std::string& text)
{
    return toNumeric<int16_t>(textOf(text));
}
int32_t toInt32(const std::string& text)
{
    return toNumeric<int32_t>(textOf(text));
}
int64_t toInt64(const std::string& text)
{
    return toNumeric<int64_t>(textOf(text));
}
uint8_t toUInt8(const std::string& text)
{
    return toNumeric<uint8_t>(textOf(text));
}
uint16_t toUInt16(const std::string& text)
{
    return toNumeric<uint16_t>(textOf(text));
}
uint32_t toUInt32(const std::string& text)
{
    return toNumeric<uint32_t>(textOf(text));
}
uint64_t toUInt64(const std::string& text)
{
    return toNumeric<uint64_t>(textOf(text));
}
float toFloat(const std::string& text)
{
    return toNumeric<float>(textOf(text));
}
double toDouble(const std::string& text)
{
    return toNumeric<double>(textOf(text));
}
bool toBool(const std::string& text)
{
    return toNumeric<bool>(textOf(text));
}

} // namespace strings
} // namespace ku_util
