#include <ddl/codec/element_accessor.h>

#include "typed_access.h"

#include <ku_util/memory/memory.h>

#include <cstdint>
#include <cstring>

namespace ddl
{

using ku_util::variant::Variant;
using detail::dispatch;
using detail::load;

namespace
{

struct GetVariant
{
    const StructLayoutElement& element;
    const void* data;
    size_t data_size;
    Variant& value;
    const ElementAccessor& accessor;

    template <typename T>
    Result operator()() const
    {
        return get_typed_element_value<T>(element, data, data_size, value, accessor);
    }
};

struct SetVariant
{
    const StructLayoutElement& element;
    void* data;
    size_t data_size;
    const Variant& value;
    const ElementAccessor& accessor;

    template <typename T>
    Result operator()() const
    {
        return set_typed_element_value<T>(element, data, data_size, value, accessor);
    }
};

/// Whole bytes of the element inside the buffer: false when it reaches
/// beyond it.
bool bytesInside(const BitRange& range, size_t data_size, uint64_t& offset, uint64_t& count)
{
    offset = range.bit_offset / 8;
    count = range.bit_size / 8;
    return offset <= data_size && count <= data_size - offset;
}

} // namespace

Result ElementAccessor::getValue(const StructLayoutElement& element, const void* data,
                                 size_t data_size, Variant& value) const
{
    return dispatch(element.type, GetVariant{element, data, data_size, value, *this});
}

Result ElementAccessor::setValue(const StructLayoutElement& element, void* data, size_t data_size,
                                 const Variant& value) const
{
    return dispatch(element.type, SetVariant{element, data, data_size, value, *this});
}

const DeserializedAccessor& DeserializedAccessor::getInstance()
{
    static const DeserializedAccessor oInstance;
    return oInstance;
}

Result DeserializedAccessor::getValue(const StructLayoutElement& element, const void* data,
                                      size_t data_size, void* value) const
{
    uint64_t offset = 0;
    uint64_t count = 0;
    if (!bytesInside(element.deserialized, data_size, offset, count))
    {
        return Result(ERR_INVALID_ARG);
    }
    if (!ku_util::memory::copy(value, count, static_cast<const uint8_t*>(data) + offset, count))
    {
        return Result(ERR_POINTER);
    }
    return Result();
}

Result DeserializedAccessor::setValue(const StructLayoutElement& element, void* data,
                                      size_t data_size, const void* value) const
{
    uint64_t offset = 0;
    uint64_t count = 0;
    if (!bytesInside(element.deserialized, data_size, offset, count))
    {
        return Result(ERR_INVALID_ARG);
    }
    if (data == nullptr ||
        !ku_util::memory::copy(static_cast<uint8_t*>(data) + offset, count, value, count))
    {
        return Result(ERR_POINTER);
    }
    return Result();
}

const SerializedAccessor& SerializedAccessor::getInstance()
{
    static const SerializedAccessor oInstance;
    return oInstance;
}

Result SerializedAccessor::getValue(const StructLayoutElement& element, const void* data,
                                    size_t data_size, void* value) const
{
    return dispatch(element.type, detail::ReadBits{element, data, data_size, value});
}

Result SerializedAccessor::setValue(const StructLayoutElement& element, void* data,
                                    size_t data_size, const void* value) const
{
    return dispatch(element.type, detail::WriteBits{element, data, data_size, value});
}

const ElementAccessor& getAccessor(DataRepresentation representation)
{
    if (representation == deserialized)
    {
        return DeserializedAccessor::getInstance();
    }
    return SerializedAccessor::getInstance();
}

template <typename T>
Result get_typed_element_value(const StructLayoutElement& element, const void* data,
                               size_t data_size, Variant& value, const ElementAccessor& accessor)
{
    unsigned char raw[sizeof(T)] = {};
    const Result result = accessor.getValue(element, data, data_size, raw);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    value = load<T>(raw);
    return Result();
}

template <typename T>
Result set_typed_element_value(const StructLayoutElement& element, void* data, size_t data_size,
                               const Variant& value, const ElementAccessor& accessor)
{
    const T converted = static_cast<T>(value);
    return accessor.setValue(element, data, data_size, &converted);
}

#define DDL_INSTANTIATE_TYPED_ACCESS(T)                                                            \
    template Result get_typed_element_value<T>(const StructLayoutElement&, const void*, size_t,    \
                                               Variant&, const ElementAccessor&);                  \
    template Result set_typed_element_value<T>(const StructLayoutElement&, void*, size_t,          \
                                               const Variant&, const ElementAccessor&);            \
    template Result read_typed_bits<T>(const StructLayoutElement&, const void*, size_t, void*);    \
    template Result write_typed_bits<T>(const StructLayoutElement&, void*, size_t, const void*);

DDL_INSTANTIATE_TYPED_ACCESS(bool)
DDL_INSTANTIATE_TYPED_ACCESS(signed char)
DDL_INSTANTIATE_TYPED_ACCESS(unsigned char)
DDL_INSTANTIATE_TYPED_ACCESS(short)
DDL_INSTANTIATE_TYPED_ACCESS(unsigned short)
DDL_INSTANTIATE_TYPED_ACCESS(int)
DDL_INSTANTIATE_TYPED_ACCESS(unsigned int)
DDL_INSTANTIATE_TYPED_ACCESS(long)
DDL_INSTANTIATE_TYPED_ACCESS(unsigned long)
DDL_INSTANTIATE_TYPED_ACCESS(float)
DDL_INSTANTIATE_TYPED_ACCESS(double)
#undef DDL_INSTANTIATE_TYPED_ACCESS

} // namespace ddl
