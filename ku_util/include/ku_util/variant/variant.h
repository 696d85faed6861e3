// Tagged value: empty, one scalar of the eleven basic types, a text, or an
// array of one numeric type.
//
// The get-functions give exact-type access and throw std::runtime_error
// ("Invalid type") on a type mismatch and std::out_of_range ("array_index")
// past the end of an array; a scalar answers any index. The as-functions and
// the conversion operators convert whatever is stored (element 0 of an
// array). A throwing reset leaves the variant as it was.
#ifndef KU_UTIL_VARIANT_VARIANT_H
#define KU_UTIL_VARIANT_VARIANT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ku_util
{
namespace variant
{

enum VariantType
{
    VT_Empty = 0,
    VT_Bool = 1,
    VT_Int8 = 2,
    VT_UInt8 = 3,
    VT_Int16 = 4,
    VT_UInt16 = 5,
    VT_Int32 = 6,
    VT_UInt32 = 7,
    VT_Int64 = 8,
    VT_UInt64 = 9,
    VT_Float = 10,
    VT_Float32 = 10,
    VT_Double = 11,
    VT_Float64 = 11,
    VT_String = 12
};

/// Element sizes in bytes by type code 0 to 11.
extern const size_t variant_type_sizes[12];

template <typename T>
struct VariantTraits;
template <>
struct VariantTraits<bool>
{
    static constexpr VariantType value = VT_Bool;
};
template <>
struct VariantTraits<int8_t>
{
    static constexpr VariantType value = VT_Int8;
};
template <>
struct VariantTraits<uint8_t>
{
    static constexpr VariantType value = VT_UInt8;
};
template <>
struct VariantTraits<int16_t>
{
    static constexpr VariantType value = VT_Int16;
};
template <>
struct VariantTraits<uint16_t>
{
    static constexpr VariantType value = VT_UInt16;
};
template <>
struct VariantTraits<int32_t>
{
    static constexpr VariantType value = VT_Int32;
};
template <>
struct VariantTraits<uint32_t>
{
    static constexpr VariantType value = VT_UInt32;
};
template <>
struct VariantTraits<int64_t>
{
    static constexpr VariantType value = VT_Int64;
};
template <>
struct VariantTraits<uint64_t>
{
    static constexpr VariantType value = VT_UInt64;
};
template <>
struct VariantTraits<float>
{
    static constexpr VariantType value = VT_Float;
};
template <>
struct VariantTraits<double>
{
    static constexpr VariantType value = VT_Double;
};

class Variant
{
public:
    Variant();
    Variant(bool value);
    Variant(int8_t value);
    Variant(uint8_t value);
    Variant(int16_t value);
    Variant(uint16_t value);
    Variant(int32_t value);
    Variant(uint32_t value);
    Variant(int64_t value);
    Variant(uint64_t value);
    Variant(float value);
    Variant(double value);
    /// A copy of the text; throws std::invalid_argument ("value") for null.
    Variant(const char* value);
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant();

    VariantType getType() const;
    /// Elements of an array; 0 for a scalar, a text and an empty variant.
    size_t getArraySize() const;
    /// Not a text, and at least two elements.
    bool isArray() const;
    bool isEmpty() const;

    void reset();
    void reset(bool value);
    void reset(int8_t value);
    void reset(uint8_t value);
    void reset(int16_t value);
    void reset(uint16_t value);
    void reset(int32_t value);
    void reset(uint32_t value);
    void reset(int64_t value);
    void reset(uint64_t value);
    void reset(float value);
    void reset(double value);
    /// Throws std::invalid_argument ("value") for null.
    void reset(const char* value);
    /// A copy of count elements. Throws std::invalid_argument: "array" for
    /// null, "array_size" for a count of 0 or one whose byte size overflows.
    void reset(const bool* values, size_t count);
    void reset(const int8_t* values, size_t count);
    void reset(const uint8_t* values, size_t count);
    void reset(const int16_t* values, size_t count);
    void reset(const uint16_t* values, size_t count);
    void reset(const int32_t* values, size_t count);
    void reset(const uint32_t* values, size_t count);
    void reset(const int64_t* values, size_t count);
    void reset(const uint64_t* values, size_t count);
    void reset(const float* values, size_t count);
    void reset(const double* values, size_t count);

    Variant& operator=(bool value);
    Variant& operator=(int8_t value);
    Variant& operator=(uint8_t value);
    Variant& operator=(int16_t value);
    Variant& operator=(uint16_t value);
    Variant& operator=(int32_t value);
    Variant& operator=(uint32_t value);
    Variant& operator=(int64_t value);
    Variant& operator=(uint64_t value);
    Variant& operator=(float value);
    Variant& operator=(double value);
    Variant& operator=(const char* value);

    bool getBool(size_t index = 0) const;
    int8_t getInt8(size_t index = 0) const;
    uint8_t getUInt8(size_t index = 0) const;
    int16_t getInt16(size_t index = 0) const;
    uint16_t getUInt16(size_t index = 0) const;
    int32_t getInt32(size_t index = 0) const;
    uint32_t getUInt32(size_t index = 0) const;
    int64_t getInt64(size_t index = 0) const;
    uint64_t getUInt64(size_t index = 0) const;
    float getFloat(size_t index = 0) const;
    double getDouble(size_t index = 0) const;
    float getFloat32(size_t index = 0) const;
    double getFloat64(size_t index = 0) const;
    /// Valid until the variant changes or goes.
    const char* getString() const;

    bool asBool() const;
    int8_t asInt8() const;
    uint8_t asUInt8() const;
    int16_t asInt16() const;
    uint16_t asUInt16() const;
    int32_t asInt32() const;
    uint32_t asUInt32() const;
    int64_t asInt64() const;
    uint64_t asUInt64() const;
    float asFloat() const;
    double asDouble() const;
    /// "" when empty, "true"/"false", decimal integers, six decimals for
    /// floating values, the text itself; element 0 of an array.
    std::string asString() const;

    operator bool() const;
    operator int8_t() const;
    operator uint8_t() const;
    operator int16_t() const;
    operator uint16_t() const;
    operator int32_t() const;
    operator uint32_t() const;
    operator int64_t() const;
    operator uint64_t() const;
    operator float() const;
    operator double() const;
    operator std::string() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> _impl;

    friend bool operator==(const Variant& lhs, const Variant& rhs);
    template <typename T>
    friend T As(const Variant& value);
};

/// Same type, same array size and equal contents (a NaN is unequal to
/// itself; arrays compare their bytes).
bool operator==(const Variant& lhs, const Variant& rhs);
bool operator!=(const Variant& lhs, const Variant& rhs);

/// Converting access for the eleven types. Throws std::runtime_error
/// ("Variant is empty!") for an empty variant. A number converts by a plain
/// cast, except that a floating value outside an integer T's range saturates
/// to T's limits and NaN gives 0; a text converts as toNumeric<T> (0 when it
/// is no number of T). As<bool> is true for a number that is not 0 and for
/// the texts "true", "1", "on", "ttrue" and "yes" in any case.
template <typename T>
T As(const Variant& value);

template <>
bool As<bool>(const Variant& value);
template <>
int8_t As<int8_t>(const Variant& value);
template <>
uint8_t As<uint8_t>(const Variant& value);
template <>
int16_t As<int16_t>(const Variant& value);
template <>
uint16_t As<uint16_t>(const Variant& value);
template <>
int32_t As<int32_t>(const Variant& value);
template <>
uint32_t As<uint32_t>(const Variant& value);
template <>
int64_t As<int64_t>(const Variant& value);
template <>
uint64_t As<uint64_t>(const Variant& value);
template <>
float As<float>(const Variant& value);
template <>
double As<double>(const Variant& value);

} // namespace variant
} // namespace ku_util

#endif // KU_UTIL_VARIANT_VARIANT_H
