// The typed steps of element access shared by the accessors and the
// transform: the native type of a value type, and bit fields read and
// written through the bit serializer.
#ifndef DDL_CODEC_TYPED_ACCESS_H
#define DDL_CODEC_TYPED_ACCESS_H

#include <ddl/codec/element_accessor.h>

#include <ku_util/memory/bit_serializer.h>

#include <cstring>

namespace ddl
{
namespace detail
{

/// A native value from memory. A bool is taken from its byte, so that bytes
/// other than 0 and 1 read as true instead of being an invalid bool.
template <typename T>
T load(const void* value)
{
    T result;
    std::memcpy(&result, value, sizeof(T));
    return result;
}

template <>
inline bool load<bool>(const void* value)
{
    unsigned char byte = 0;
    std::memcpy(&byte, value, 1);
    return byte != 0;
}

/// Calls body.template operator()<T>() with the native type of the value
/// type; ERR_NOT_SUPPORTED for any other.
template <typename Body>
Result dispatch(ku_util::variant::VariantType type, Body&& body)
{
    switch (type)
    {
    case ku_util::variant::VT_Bool:
        return body.template operator()<bool>();
    case ku_util::variant::VT_Int8:
        return body.template operator()<signed char>();
    case ku_util::variant::VT_UInt8:
        return body.template operator()<unsigned char>();
    case ku_util::variant::VT_Int16:
        return body.template operator()<short>();
    case ku_util::variant::VT_UInt16:
        return body.template operator()<unsigned short>();
    case ku_util::variant::VT_Int32:
        return body.template operator()<int>();
    case ku_util::variant::VT_UInt32:
        return body.template operator()<unsigned int>();
    case ku_util::variant::VT_Int64:
        return body.template operator()<long>();
    case ku_util::variant::VT_UInt64:
        return body.template operator()<unsigned long>();
    case ku_util::variant::VT_Float:
        return body.template operator()<float>();
    case ku_util::variant::VT_Double:
        return body.template operator()<double>();
    default:
        return Result(ERR_NOT_SUPPORTED);
    }
}

/// dispatch() bodies of the bit steps.
struct ReadBits
{
    const StructLayoutElement& element;
    const void* data;
    size_t data_size;
    void* value;

    template <typename T>
    Result operator()() const
    {
        return ddl::read_typed_bits<T>(element, data, data_size, value);
    }
};

struct WriteBits
{
    const StructLayoutElement& element;
    void* data;
    size_t data_size;
    const void* value;

    template <typename T>
    Result operator()() const
    {
        return ddl::write_typed_bits<T>(element, data, data_size, value);
    }
};

} // namespace detail

// The definitions of the typed bit steps of element_accessor.h, instantiated
// in element_accessor.cpp for the eleven native types.

template <typename T>
Result read_typed_bits(const StructLayoutElement& element, const void* data, size_t data_size,
                       void* value)
{
    // Reading leaves the buffer alone.
    const ku_util::memory::BitSerializer bits(const_cast<void*>(data), data_size);
    T read{};
    const Result result =
        bits.read(element.serialized.bit_offset, element.serialized.bit_size, &read,
                  static_cast<ku_util::memory::Endianess>(element.byte_order));
    if (ku_util::result::isOk(result))
    {
        std::memcpy(value, &read, sizeof(T));
    }
    return result;
}

template <typename T>
Result write_typed_bits(const StructLayoutElement& element, void* data, size_t data_size,
                        const void* value)
{
    ku_util::memory::BitSerializer bits(data, data_size);
    return bits.write(element.serialized.bit_offset, element.serialized.bit_size,
                      detail::load<T>(value),
                      static_cast<ku_util::memory::Endianess>(element.byte_order));
}

} // namespace ddl

#endif // DDL_CODEC_TYPED_ACCESS_H
