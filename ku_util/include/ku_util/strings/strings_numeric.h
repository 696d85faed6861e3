// Strict text-to-number conversions: the whole text must be a base-10 number
// (or, for toBool, a number, "true" or "false") within the type's range, or
// the conversion fails.
//
// The forms with a variable return false on failure and leave the variable
// alone. The value forms return 0 (false) on failure, so there a failure and
// a converted 0 look the same. Standard strings are read up to their first
// zero character. Nothing throws.
#ifndef KU_UTIL_STRINGS_STRINGS_NUMERIC_H
#define KU_UTIL_STRINGS_STRINGS_NUMERIC_H

#include <cstdint>
#include <string>

namespace ku_util
{
namespace strings
{

bool toInt8(const char* text, int8_t& value);
bool toInt8(const std::string& text, int8_t& value);
int8_t toInt8(const char* text);
int8_t toInt8(const std::string& text);

bool toInt16(const char* text, int16_t& value);
bool toInt16(const std::string& text, int16_t& value);
int16_t toInt16(const char* text);
int16_t toInt16(const std::string& text);

bool toInt32(const char* text, int32_t& value);
bool toInt32(const std::string& text, int32_t& value);
int32_t toInt32(const char* text);
int32_t toInt32(const std::string& text);

bool toInt64(const char* text, int64_t& value);
bool toInt64(const std::string& text, int64_t& value);
int64_t toInt64(const char* text);
int64_t toInt64(const std::string& text);

bool toUInt8(const char* text, uint8_t& value);
bool toUInt8(const std::string& text, uint8_t& value);
uint8_t toUInt8(const char* text);
uint8_t toUInt8(const std::string& text);

bool toUInt16(const char* text, uint16_t& value);
bool toUInt16(const std::string& text, uint16_t& value);
uint16_t toUInt16(const char* text);
uint16_t toUInt16(const std::string& text);

bool toUInt32(const char* text, uint32_t& value);
bool toUInt32(const std::string& text, uint32_t& value);
uint32_t toUInt32(const char* text);
uint32_t toUInt32(const std::string& text);

bool toUInt64(const char* text, uint64_t& value);
bool toUInt64(const std::string& text, uint64_t& value);
uint64_t toUInt64(const char* text);
uint64_t toUInt64(const std::string& text);

/// Finite values within -FLT_MAX..FLT_MAX, rounded to 32 bits.
bool toFloat(const char* text, float& value);
bool toFloat(const std::string& text, float& value);
float toFloat(const char* text);
float toFloat(const std::string& text);

/// Anything strtod() reads (exponents, hexadecimal forms) except infinities
/// and NaN.
bool toDouble(const char* text, double& value);
bool toDouble(const std::string& text, double& value);
double toDouble(const char* text);
double toDouble(const std::string& text);

/// Digits with at most one '.' or ',' and digits after it (false when every
/// digit is '0', where a ',' counts as non-zero), or "true"/"false" in any case.
bool toBool(const char* text, bool& value);
bool toBool(const std::string& text, bool& value);
bool toBool(const char* text);
bool toBool(const std::string& text);

/// The forms with a variable, selected by the variable's type.
struct ToNumericConverter
{
    static bool convert(const char* text, int8_t& value) { return toInt8(text, value); }
    static bool convert(const char* text, int16_t& value) { return toInt16(text, value); }
    static bool convert(const char* text, int32_t& value) { return toInt32(text, value); }
    static bool convert(const char* text, int64_t& value) { return toInt64(text, value); }
    static bool convert(const char* text, uint8_t& value) { return toUInt8(text, value); }
    static bool convert(const char* text, uint16_t& value) { return toUInt16(text, value); }
    static bool convert(const char* text, uint32_t& value) { return toUInt32(text, value); }
    static bool convert(const char* text, uint64_t& value) { return toUInt64(text, value); }
    static bool convert(const char* text, float& value) { return toFloat(text, value); }
    static bool convert(const char* text, double& value) { return toDouble(text, value); }
    static bool convert(const char* text, bool& value) { return toBool(text, value); }
};

/// The value of the text, or T() when it does not convert.
template <typename T>
T toNumeric(const char* text)
{
    T value{};
    ToNumericConverter::convert(text, value);
    return value;
}

} // namespace strings
} // namespace ku_util

#endif // KU_UTIL_STRINGS_STRINGS_NUMERIC_H
