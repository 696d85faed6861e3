#include <ku_util/strings/strings_convert.h>

namespace ku_util
{
namespace strings
{

std::string toString(int8_t value)
{
    return detail::signedNumericToString(value);
}
std::string toString(int16_t value)
{
    return detail::signedNumericToString(value);
}
std::string toString(int32_t value)
{
    return detail::signedNumericToString(value);
}
std::string toString(int64_t value)
{
    return detail::signedNumericToString(value);
}
std::string toString(uint8_t value)
{
    return detail::unsignedNumericToString(value);
}
std::string toString(uint16_t value)
{
    return detail::unsignedNumericToString(value);
}
std::string toString(uint32_t value)
{
    return detail::unsignedNumericToString(value);
}
std::string toString(uint64_t value)
{
    return detail::unsignedNumericToString(value);
}
std::string toString(float value)
{
    return detail::signedNumericToString(value);
}
std::string toString(double value)
{
    return detail::signedNumericToString(value);
}
std::string toString(bool value)
{
    return value ? "true" : "false";
}

namespace
{

template <typename T>
bool converts(const char* text)
{
    T scratch{};
    return ToNumericConverter::convert(text, scratch);
}

} // namespace

// Standard strings are tested up to their first zero character, as the
// conversions read them.
#define KU_UTIL_IS_TEST(name, type)                                                               \
    bool name(const char* text)                                                                   \
    {                                                                                             \
        return converts<type>(text);                                                              \
    }                                                                                             \
    bool name(const std::string& text)                                                            \
    {                                                                                             \
        return converts<type>(text.c_str());                                                      \
    }

KU_UTIL_IS_TEST(isInt8, int8_t)
KU_UTIL_IS_TEST(isInt16, int16_t)
KU_UTIL_IS_TEST(isInt32, int32_t)
KU_UTIL_IS_TEST(isInt64, int64_t)
KU_UTIL_IS_TEST(isUInt8, uint8_t)
KU_UTIL_IS_TEST(isUInt16, uint16_t)
KU_UTIL_IS_TEST(isUInt32, uint32_t)
KU_UTIL_IS_TEST(isUInt64, uint64_t)
KU_UTIL_IS_TEST(isFloat, float)
KU_UTIL_IS_TEST(isDouble, double)
KU_UTIL_IS_TEST(isBool, bool)

#undef KU_UTIL_IS_TEST

} // namespace strings
} // namespace ku_util
