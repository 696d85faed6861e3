// Numbers to decimal text, and tests whether a text is a valid number of a
// type. Each is-test is true exactly when the matching strict conversion of
// strings_numeric.h succeeds; nothing here fails or throws.
#ifndef KU_UTIL_STRINGS_STRINGS_CONVERT_H
#define KU_UTIL_STRINGS_STRINGS_CONVERT_H

#include <ku_util/strings/detail/strings_numeric_detail.h>
#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_numeric.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace ku_util
{
namespace strings
{

namespace detail
{

/// The argument as the printf conversion of T expects it.
template <typename T>
auto formatArgument(T value)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return static_cast<double>(value);
    }
    else if constexpr (sizeof(T) == 8)
    {
        using Wide = std::conditional_t<std::is_signed<T>::value, long long, unsigned long long>;
        return static_cast<Wide>(value);
    }
    else if constexpr (sizeof(T) < sizeof(int))
    {
        // Promoted on the way, as the short conversions expect.
        return value;
    }
    else
    {
        return static_cast<std::conditional_t<std::is_signed<T>::value, int, unsigned>>(value);
    }
}

/// The first buffer tried is as long as the type's minimum text plus one.
template <typename T>
std::string signedNumericToString(T value)
{
    return strings::format(numericMinToString(static_cast<const T*>(nullptr)).size() + 1,
                  defaultConversion<T>::specifier, formatArgument(value));
}

/// The first buffer tried is as long as the type's maximum text plus one.
template <typename T>
std::string unsignedNumericToString(T value)
{
    return strings::format(numericMaxToString(static_cast<const T*>(nullptr)).size() + 1,
                  defaultConversion<T>::specifier, formatArgument(value));
}

} // namespace detail

std::string toString(int8_t value);
std::string toString(int16_t value);
std::string toString(int32_t value);
std::string toString(int64_t value);
std::string toString(uint8_t value);
std::string toString(uint16_t value);
std::string toString(uint32_t value);
std::string toString(uint64_t value);
/// Six decimals ("%f").
std::string toString(float value);
std::string toString(double value);
/// "true" or "false".
std::string toString(bool value);

bool isInt8(const char* text);
bool isInt8(const std::string& text);
bool isInt16(const char* text);
bool isInt16(const std::string& text);
bool isInt32(const char* text);
bool isInt32(const std::string& text);
bool isInt64(const char* text);
bool isInt64(const std::string& text);
bool isUInt8(const char* text);
bool isUInt8(const std::string& text);
bool isUInt16(const char* text);
bool isUInt16(const std::string& text);
bool isUInt32(const char* text);
bool isUInt32(const std::string& text);
bool isUInt64(const char* text);
bool isUInt64(const std::string& text);
bool isFloat(const char* text);
bool isFloat(const std::string& text);
bool isDouble(const char* text);
bool isDouble(const std::string& text);
bool isBool(const char* text);
bool isBool(const std::string& text);

/// The is-test of value's type; value itself is not read.
struct IsNumericConvertible
{
    template <typename T>
    static bool check(const char* text, const T& value)
    {
        (void)value;
        T scratch{};
        return ToNumericConverter::convert(text, scratch);
    }
    template <typename T>
    static bool check(const std::string& text, const T& value)
    {
        return check(text.c_str(), value);
    }
};

} // namespace strings
} // namespace ku_util

#endif // KU_UTIL_STRINGS_STRINGS_CONVERT_H
