// Building blocks of the text-to-number conversions and the printf
// conversions the number-to-text side uses per type.
#ifndef KU_UTIL_STRINGS_DETAIL_STRINGS_NUMERIC_DETAIL_H
#define KU_UTIL_STRINGS_DETAIL_STRINGS_NUMERIC_DETAIL_H

#include <ku_util/strings/detail/strtoll.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace ku_util
{
namespace strings
{
namespace detail
{

/// Stores into the caller's variable only when the text converts.
template <typename T>
class StringToUnsigned
{
    static_assert(std::is_unsigned<T>::value && sizeof(T) <= sizeof(uint32_t),
                  "for the unsigned 8- to 32-bit types");

public:
    explicit StringToUnsigned(T& value) : _value(&value) {}

    /// Base-10 parse that must consume the whole, non-empty text.
    template <typename Parsed>
    static bool stringToXX(const char* text, Parsed (*parse)(const char*, char**, int),
                           Parsed& parsed)
    {
        if (text == nullptr || *text == '\0')
        {
            return false;
        }
        char* end = nullptr;
        parsed = parse(text, &end, 10);
        return end != nullptr && *end == '\0';
    }

    bool tryConvert(const char* text)
    {
        unsigned long long parsed = 0;
        if constexpr (sizeof(T) < sizeof(uint32_t))
        {
            unsigned long parsed_long = 0;
            if (!stringToXX(text, &std::strtoul, parsed_long))
            {
                return false;
            }
            parsed = parsed_long;
        }
        else if (!stringToXX(text, &detail::strtoull, parsed))
        {
            return false;
        }
        // A '-' makes the parser negate in unsigned arithmetic, which lands
        // above the range (except for "-0").
        if (parsed > std::numeric_limits<T>::max())
        {
            return false;
        }
        *_value = static_cast<T>(parsed);
        return true;
    }

private:
    T* _value;
};

template <typename T>
class StringToSigned
{
    static_assert(std::is_signed<T>::value && std::is_integral<T>::value &&
                      sizeof(T) <= sizeof(int32_t),
                  "for the signed 8- to 32-bit types");

public:
    explicit StringToSigned(T& value) : _value(&value) {}

    bool tryConvert(const char* text)
    {
        using Parser = StringToUnsigned<std::make_unsigned_t<T>>;
        long long parsed = 0;
        if constexpr (sizeof(T) < sizeof(int32_t))
        {
            long parsed_long = 0;
            if (!Parser::stringToXX(text, &std::strtol, parsed_long))
            {
                return false;
            }
            parsed = parsed_long;
        }
        else if (!Parser::stringToXX(text, &detail::strtoll, parsed))
        {
            return false;
        }
        if (parsed < 0 ? parsed < std::numeric_limits<T>::min()
                       : parsed > std::numeric_limits<T>::max())
        {
            return false;
        }
        *_value = static_cast<T>(parsed);
        return true;
    }

private:
    T* _value;
};

/// Texts of the limits, printed with defaultConversion<T>, made once on
/// first use (thread-safe) and kept until program exit: the minimum of the
/// signed integers, the smallest positive normal value of float and double,
/// the maximum of the unsigned integers (and of int64_t).
template <typename T>
const std::string& numericMaxToString();
template <typename T>
const std::string& numericMinToString();
template <>
const std::string& numericMaxToString<int64_t>();
template <>
const std::string& numericMaxToString<uint8_t>();
template <>
const std::string& numericMaxToString<uint16_t>();
template <>
const std::string& numericMaxToString<uint32_t>();
template <>
const std::string& numericMaxToString<uint64_t>();
template <>
const std::string& numericMinToString<int8_t>();
template <>
const std::string& numericMinToString<int16_t>();
template <>
const std::string& numericMinToString<int32_t>();
template <>
const std::string& numericMinToString<int64_t>();
template <>
const std::string& numericMinToString<float>();
template <>
const std::string& numericMinToString<double>();

/// The same texts; the pointer only selects the type and is not read.
template <typename T>
const std::string& numericMaxToString(const T*)
{
    return numericMaxToString<T>();
}
template <typename T>
const std::string& numericMinToString(const T*)
{
    return numericMinToString<T>();
}

/// True when length is not 0 and every character is '0'..'9'. end, when
/// given, receives the first non-digit, or the last character when all are
/// digits, or text for an empty text.
bool isIntegral(const char* text, size_t length, const char** end = nullptr);
/// Digits, optionally followed by one '.' or ',' and more digits.
bool isFloatingPoint(const char* text, size_t length);

template <typename T>
struct defaultConversion;
template <>
struct defaultConversion<int8_t>
{
    static constexpr const char* specifier = "%d";
};
template <>
struct defaultConversion<int16_t>
{
    static constexpr const char* specifier = "%hd";
};
template <>
struct defaultConversion<int32_t>
{
    static constexpr const char* specifier = "%d";
};
template <>
struct defaultConversion<int64_t>
{
    static constexpr const char* specifier = "%lld";
};
template <>
struct defaultConversion<uint8_t>
{
    static constexpr const char* specifier = "%u";
};
template <>
struct defaultConversion<uint16_t>
{
    static constexpr const char* specifier = "%u";
};
template <>
struct defaultConversion<uint32_t>
{
    static constexpr const char* specifier = "%u";
};
template <>
struct defaultConversion<uint64_t>
{
    static constexpr const char* specifier = "%llu";
};
template <>
struct defaultConversion<float>
{
    static constexpr const char* specifier = "%f";
};
template <>
struct defaultConversion<double>
{
    static constexpr const char* specifier = "%f";
};

} // namespace detail
} // namespace strings
} // namespace ku_util

#endif // KU_UTIL_STRINGS_DETAIL_STRINGS_NUMERIC_DETAIL_H
