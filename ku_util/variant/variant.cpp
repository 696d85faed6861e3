/*
 * Holds one value whose type is known at run time: nothing, a number or bool, an array of those,
 * or a text. Variant forwards to an Implementation that stores a scalar in a small slot and an
 * array or text in a heap block, with a type tag telling how the bytes are read. Exact getters
 * demand the stored type, while As, the as-methods and the conversion operators go through
 * convertElement0 and convertNumber. Setters validate and allocate before they drop the old value,
 * so a failed one changes nothing.
 */
#include <ku_util/variant/variant.h>

#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <strings.h>
#include <type_traits>

namespace ku_util
{
namespace variant
{

// Bytes per element, indexed by the VariantType value. Text has no entry here, so blockSize() must
// treat VT_String before it looks into the table.
const size_t variant_type_sizes[12] = {0, 1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};

// The fields allow four states. Empty and scalar have no block and a count of 0; a scalar's bytes
// are in the slot. An array has a block and a count of at least 1. A text has a block and its
// length as count, which is 0 for an empty text. A null block therefore means "read the slot", and
// the setters must keep the fields in step.
class Variant::Implementation
{
public:
    Implementation() = default;
    // A deep copy: the slot is taken over whole, and a block is duplicated so that the two objects
    // free different memory. If the allocation throws, nothing has been acquired yet that would
    // need to be released.
    Implementation(const Implementation& other)
        : _type(other._type), _block(nullptr), _count(other._count)
    {
        std::memcpy(_slot, other._slot, sizeof(_slot));
        if (other._block != nullptr)
        {
            const size_t bytes = other.blockSize();
            _block = new unsigned char[bytes];
            std::memcpy(_block, other._block, bytes);
        }
    }
    Implementation& operator=(const Implementation&) = delete;
    ~Implementation() { delete[] _block; }

    VariantType type() const { return _type; }
    size_t count() const { return _count; }
    const unsigned char* block() const { return _block; }

    /// Bytes of the block: count elements, or a text with its terminator.
    size_t blockSize() const
    {
        // The text "ab" has count 2 and takes 3 bytes; three doubles take 3 * 8 = 24.
        return _type == VT_String ? _count + 1 : _count * variant_type_sizes[_type];
    }

    // The block pointer must become null again, both because the destructor deletes it and because
    // element() uses it to choose between block and slot. The old slot bytes stay, but nothing
    // reads them under the type VT_Empty.
    void clear()
    {
        delete[] _block;
        _block = nullptr;
        _count = 0;
        _type = VT_Empty;
    }

    // The slot is 8 bytes wide, so T may not be larger. The count stays 0 after clear(), which is
    // what marks the value as a scalar.
    template <typename T>
    void setScalar(T value)
    {
        clear();
        std::memcpy(_slot, &value, sizeof(T));
        _type = VariantTraits<T>::value;
    }

    template <typename T>
    void setArray(const T* values, size_t count)
    {
        // Every check and the allocation come before the old value goes.
        if (values == nullptr)
        {
            throw std::invalid_argument("array");
        }
        // Dividing the limit avoids the overflow that multiplying would cause. For a 4-byte type a
        // count above a quarter of the size_t range is refused, since count * 4 would wrap and
        // allocate too little. Zero is refused because a count of 0 means scalar.
        if (count == 0 || count > std::numeric_limits<size_t>::max() / sizeof(T))
        {
            throw std::invalid_argument("array_size");
        }
        // Because the copy is finished before clear() frees the old block, values may even point
        // into that block.
        unsigned char* block = new unsigned char[count * sizeof(T)];
        std::memcpy(block, values, count * sizeof(T));
        clear();
        _block = block;
        _count = count;
        _type = VariantTraits<T>::value;
    }

    void setText(const char* text)
    {
        if (text == nullptr)
        {
            throw std::invalid_argument("value");
        }
        // The terminator is copied along but not counted. As in setArray, the copy comes before
        // clear(), so a text obtained from this same object can be passed back in.
        const size_t length = std::strlen(text);
        unsigned char* block = new unsigned char[length + 1];
        std::memcpy(block, text, length + 1);
        clear();
        _block = block;
        _count = length;
        _type = VT_String;
    }

    /// Element index of an array, or the scalar.
    template <typename T>
    T element(size_t index) const
    {
        // Nothing is checked here: the caller must have matched T to the type and the index to the
        // count. For a scalar the index is ignored. The bytes are copied out because the block is
        // plain unsigned char storage with no T objects in it.
        T value;
        std::memcpy(&value, _block != nullptr ? _block + index * sizeof(T) : _slot, sizeof(T));
        return value;
    }

    // The order of the checks is visible to callers. A wrong type is reported first, then a scalar
    // is returned whatever the index, and just for arrays is the index compared with the count.
    template <typename T>
    T get(size_t index) const
    {
        if (_type != VariantTraits<T>::value)
        {
            throw std::runtime_error("Invalid type");
        }
        if (_count == 0)
        {
            return element<T>(0);
        }
        if (index < _count)
        {
            return element<T>(index);
        }
        throw std::out_of_range("array_index");
    }

    // Meaningful for VT_String alone, where the block ends with a terminator. The pointer goes
    // stale with the next change of the value.
    const char* text() const { return reinterpret_cast<const char*>(_block); }

private:
    VariantType _type = VT_Empty;
    unsigned char* _block = nullptr;
    // Elements of an array, length of a text without its terminator, and 0 for a scalar.
    size_t _count = 0;
    alignas(8) unsigned char _slot[8] = {};
};

namespace
{

/// A plain cast, except that a floating value outside an integer target's
/// range saturates and NaN gives 0.
template <typename To, typename From>
To convertNumber(From value)
{
    // Compared with zero instead of passing through an integer, so that 0.5 counts as true.
    if constexpr (std::is_same<To, bool>::value)
    {
        return value != From(0);
    }
    else if constexpr (std::is_floating_point<From>::value && std::is_integral<To>::value)
    {
        // NaN has to go first: it fails both range comparisons below and would reach a cast that
        // is undefined for it.
        if (std::isnan(value))
        {
            return 0;
        }
        // The limit may round up when it is turned into From. The int64 maximum 2^63 - 1 becomes
        // 2^63 as a double, which no longer fits, so the comparison must include equality. With a
        // plain "greater than", exactly 2^63 would reach the cast, which is undefined there.
        if (value >= static_cast<From>(std::numeric_limits<To>::max()))
        {
            return std::numeric_limits<To>::max();
        }
        // For unsigned targets the lower limit is 0, so -1.0 gives 0. What passes both tests is
        // inside the range and is truncated toward zero, as -3.9 to -3 for int32.
        if (value <= static_cast<From>(std::numeric_limits<To>::min()))
        {
            return std::numeric_limits<To>::min();
        }
        return static_cast<To>(value);
    }
    else
    {
        // No clamping between integers: the int32 0x1FF becomes 0xFF as uint8.
        return static_cast<To>(value);
    }
}

// The whole text must equal one of the words, ignoring case. Surrounding blanks, other numbers
// such as "2" and the empty text give false.
bool isTrueWord(const char* text)
{
    static const char* const words[] = {"true", "1", "on", "tTrue", "yes"};
    for (const char* word : words)
    {
        if (::strcasecmp(text, word) == 0)
        {
            return true;
        }
    }
    return false;
}

// Two types are at work: the switch finds the stored one, T is the one wanted. Element 0 is read
// in either layout, so a scalar gives its value and an array its first element; {300, 400}
// converts to 300.
template <typename T, typename Implementation>
T convertElement0(const Implementation& impl)
{
    switch (impl.type())
    {
    case VT_Empty:
        throw std::runtime_error("Variant is empty!");
    case VT_Bool:
        return convertNumber<T>(impl.template element<bool>(0));
    case VT_Int8:
        return convertNumber<T>(impl.template element<int8_t>(0));
    case VT_UInt8:
        return convertNumber<T>(impl.template element<uint8_t>(0));
    case VT_Int16:
        return convertNumber<T>(impl.template element<int16_t>(0));
    case VT_UInt16:
        return convertNumber<T>(impl.template element<uint16_t>(0));
    case VT_Int32:
        return convertNumber<T>(impl.template element<int32_t>(0));
    case VT_UInt32:
        return convertNumber<T>(impl.template element<uint32_t>(0));
    case VT_Int64:
        return convertNumber<T>(impl.template element<int64_t>(0));
    case VT_UInt64:
        return convertNumber<T>(impl.template element<uint64_t>(0));
    case VT_Float:
        return convertNumber<T>(impl.template element<float>(0));
    case VT_Double:
        return convertNumber<T>(impl.template element<double>(0));
    case VT_String:
        if constexpr (std::is_same<T, bool>::value)
        {
            // A bool target does not parse a number from the text, so "Yes" is true and "2" is
            // false.
            return isTrueWord(impl.text());
        }
        else
        {
            return strings::toNumeric<T>(impl.text());
        }
    }
    // Reached when the tag matches none of the cases. A newly added type needs a case above, or
    // its conversions end here.
    throw std::runtime_error("unexpected type");
}

} // namespace

Variant::Variant() : _impl(new Implementation())
{
}

// Gives one element type its constructor, its scalar and array resets, its assignment, its
// conversion operator and its As specialization. The array reset takes a count of elements, not
// bytes. A further type needs more than a line in the list below: a VariantTraits value, an entry
// in the size table, a getter, and cases in convertElement0, asString and operator==.
#define KU_UTIL_VARIANT_SCALAR(type)                                                              \
    Variant::Variant(type value) : _impl(new Implementation())                                    \
    {                                                                                             \
        _impl->setScalar(value);                                                                  \
    }                                                                                             \
    void Variant::reset(type value)                                                               \
    {                                                                                             \
        _impl->setScalar(value);                                                                  \
    }                                                                                             \
    Variant& Variant::operator=(type value)                                                       \
    {                                                                                             \
        _impl->setScalar(value);                                                                  \
        return *this;                                                                             \
    }                                                                                             \
    void Variant::reset(const type* values, size_t count)                                         \
    {                                                                                             \
        _impl->setArray(values, count);                                                           \
    }                                                                                             \
    Variant::operator type() const                                                                \
    {                                                                                             \
        return As<type>(*this);                                                                   \
    }                                                                                             \
    template <>                                                                                   \
    type As<type>(const Variant& value)                                                           \
    {                                                                                             \
        return convertElement0<type>(*value._impl);                                               \
    }

KU_UTIL_VARIANT_SCALAR(bool)
KU_UTIL_VARIANT_SCALAR(int8_t)
KU_UTIL_VARIANT_SCALAR(uint8_t)
KU_UTIL_VARIANT_SCALAR(int16_t)
KU_UTIL_VARIANT_SCALAR(uint16_t)
KU_UTIL_VARIANT_SCALAR(int32_t)
KU_UTIL_VARIANT_SCALAR(uint32_t)
KU_UTIL_VARIANT_SCALAR(int64_t)
KU_UTIL_VARIANT_SCALAR(uint64_t)
KU_UTIL_VARIANT_SCALAR(float)
KU_UTIL_VARIANT_SCALAR(double)

#undef KU_UTIL_VARIANT_SCALAR

Variant::Variant(const char* value) : _impl(new Implementation())
{
    // A null text makes this throw from the constructor; _impl is already built by then and is
    // destroyed with the other members.
    _impl->setText(value);
}

Variant::Variant(const Variant& other) : _impl(new Implementation(*other._impl))
{
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other)
    {
        // The copy is complete before the old implementation is released, so a failed allocation
        // leaves this value as it was.
        _impl.reset(new Implementation(*other._impl));
    }
    return *this;
}

Variant::~Variant() = default;

VariantType Variant::getType() const
{
    return _impl->type();
}

size_t Variant::getArraySize() const
{
    // A text keeps its length in the count, which must not look like an array size.
    return _impl->type() == VT_String ? 0 : _impl->count();
}

bool Variant::isArray() const
{
    // At least two elements are needed. An array set with one element answers false here, though
    // getArraySize() gives 1 for it.
    return _impl->type() != VT_String && _impl->count() >= 2;
}

bool Variant::isEmpty() const
{
    return _impl->type() == VT_Empty;
}

void Variant::reset()
{
    _impl->clear();
}

void Variant::reset(const char* value)
{
    _impl->setText(value);
}

Variant& Variant::operator=(const char* value)
{
    _impl->setText(value);
    return *this;
}

// This getter and the typed ones after it convert nothing. A stored type other than the requested
// one throws runtime_error, and an index beyond an array throws out_of_range, while a scalar
// accepts whatever index is given.
bool Variant::getBool(size_t index) const
{
    return _impl->get<bool>(index);
}
int8_t Variant::getInt8(size_t index) const
{
    return _impl->get<int8_t>(index);
}
uint8_t Variant::getUInt8(size_t index) const
{
    return _impl->get<uint8_t>(index);
}
int16_t Variant::getInt16(size_t index) const
{
    return _impl->get<int16_t>(index);
}
uint16_t Variant::getUInt16(size_t index) const
{
    return _impl->get<uint16_t>(index);
}
int32_t Variant::getInt32(size_t index) const
{
    return _impl->get<int32_t>(index);
}
uint32_t Variant::getUInt32(size_t index) const
{
    return _impl->get<uint32_t>(index);
}
int64_t Variant::getInt64(size_t index) const
{
    return _impl->get<int64_t>(index);
}
uint64_t Variant::getUInt64(size_t index) const
{
    return _impl->get<uint64_t>(index);
}
float Variant::getFloat(size_t index) const
{
    return _impl->get<float>(index);
}
double Variant::getDouble(size_t index) const
{
    return _impl->get<double>(index);
}
float Variant::getFloat32(size_t index) const
{
    return getFloat(index);
}
double Variant::getFloat64(size_t index) const
{
    return getDouble(index);
}

// The pointer leads into the value's own block. It is valid until the value is reset, assigned or
// destroyed, so a caller that needs the text longer has to copy it.
const char* Variant::getString() const
{
    if (_impl->type() != VT_String)
    {
        throw std::runtime_error("Invalid type");
    }
    return _impl->text();
}

// The as-methods convert where the getters refuse: they take element 0, turn text into numbers,
// clamp floating values to integer ranges and throw on an empty value.
bool Variant::asBool() const
{
    return As<bool>(*this);
}
int8_t Variant::asInt8() const
{
    return As<int8_t>(*this);
}
uint8_t Variant::asUInt8() const
{
    return As<uint8_t>(*this);
}
int16_t Variant::asInt16() const
{
    return As<int16_t>(*this);
}
uint16_t Variant::asUInt16() const
{
    return As<uint16_t>(*this);
}
int32_t Variant::asInt32() const
{
    return As<int32_t>(*this);
}
uint32_t Variant::asUInt32() const
{
    return As<uint32_t>(*this);
}
int64_t Variant::asInt64() const
{
    return As<int64_t>(*this);
}
uint64_t Variant::asUInt64() const
{
    return As<uint64_t>(*this);
}
float Variant::asFloat() const
{
    return As<float>(*this);
}
double Variant::asDouble() const
{
    return As<double>(*this);
}

// Numbers are formatted by the overload for their stored type, so the result depends on the type
// as well as on the value: an int32 1 is "1", a double 1.5 is "1.500000". An array shows its first
// element alone.
std::string Variant::asString() const
{
    const Implementation& impl = *_impl;
    switch (impl.type())
    {
    case VT_Empty:
        // Empty gives an empty text instead of throwing, so the result alone cannot tell it from a
        // stored "".
        return std::string();
    case VT_Bool:
        return strings::toString(impl.element<bool>(0));
    case VT_Int8:
        return strings::toString(impl.element<int8_t>(0));
    case VT_UInt8:
        return strings::toString(impl.element<uint8_t>(0));
    case VT_Int16:
        return strings::toString(impl.element<int16_t>(0));
    case VT_UInt16:
        return strings::toString(impl.element<uint16_t>(0));
    case VT_Int32:
        return strings::toString(impl.element<int32_t>(0));
    case VT_UInt32:
        return strings::toString(impl.element<uint32_t>(0));
    case VT_Int64:
        return strings::toString(impl.element<int64_t>(0));
    case VT_UInt64:
        return strings::toString(impl.element<uint64_t>(0));
    case VT_Float:
        return strings::toString(impl.element<float>(0));
    case VT_Double:
        return strings::toString(impl.element<double>(0));
    case VT_String:
        return impl.text();
    }
    throw std::runtime_error("unexpected type");
}

Variant::operator std::string() const
{
    return asString();
}

// No conversion takes place, so an int32 1 and an int64 1 are unequal. After type and size agree,
// texts and arrays of two or more elements are compared by bytes, the rest by value.
bool operator==(const Variant& lhs, const Variant& rhs)
{
    const auto& a = *lhs._impl;
    const auto& b = *rhs._impl;
    // The size separates a scalar, which has 0, from an array of one element, which has 1.
    if (a.type() != b.type() || lhs.getArraySize() != rhs.getArraySize())
    {
        return false;
    }
    if (lhs.isArray() || a.type() == VT_String)
    {
        // The block sizes must match before memcmp, or it could read past the shorter block. For
        // texts this is the first look at the length, as getArraySize() is 0 for both: "ab" has 3
        // bytes, "abc" 4.
        return a.blockSize() == b.blockSize() &&
               std::memcmp(a.block(), b.block(), a.blockSize()) == 0;
    }
    // Scalars and one-element arrays are compared as numbers. For floating types this means that
    // NaN differs from itself and 0.0 equals -0.0, whereas in longer arrays the bit patterns
    // decide.
    switch (a.type())
    {
    case VT_Empty:
        return true;
    case VT_Bool:
        return a.element<bool>(0) == b.element<bool>(0);
    case VT_Int8:
        return a.element<int8_t>(0) == b.element<int8_t>(0);
    case VT_UInt8:
        return a.element<uint8_t>(0) == b.element<uint8_t>(0);
    case VT_Int16:
        return a.element<int16_t>(0) == b.element<int16_t>(0);
    case VT_UInt16:
        return a.element<uint16_t>(0) == b.element<uint16_t>(0);
    case VT_Int32:
        return a.element<int32_t>(0) == b.element<int32_t>(0);
    case VT_UInt32:
        return a.element<uint32_t>(0) == b.element<uint32_t>(0);
    case VT_Int64:
        return a.element<int64_t>(0) == b.element<int64_t>(0);
    case VT_UInt64:
        return a.element<uint64_t>(0) == b.element<uint64_t>(0);
    case VT_Float:
        return a.element<float>(0) == b.element<float>(0);
    case VT_Double:
        return a.element<double>(0) == b.element<double>(0);
    case VT_String:
        // Texts were settled by the byte comparison above, so this case just completes the switch.
        break;
    }
    return false;
}

bool operator!=(const Variant& lhs, const Variant& rhs)
{
    return !(lhs == rhs);
}

} // namespace variant
} // namespace ku_util
