// Element access by full name, over anything with getElementCount,
// getElement and getElementValue (decoders and codecs). The search is
// linear: callers that access by name often keep the index.
#ifndef DDL_CODEC_ACCESS_ELEMENT_H
#define DDL_CODEC_ACCESS_ELEMENT_H

#include <ddl/codec/struct_layout.h>
#include <ddl/ddl_codes.h>

#include <ku_util/variant/variant.h>

#include <cstddef>
#include <string>

namespace ddl
{
namespace access_element
{
namespace detail
{

template <typename T>
size_t getElementCount(const T& type)
{
    return type.getElementCount();
}

template <typename T>
Result getElement(const T& type, size_t index, const StructElement*& element)
{
    return type.getElement(index, element);
}

} // namespace detail

/// The index of the first element of that name; ERR_NOT_FOUND when none.
template <typename T>
Result find_index(const T& type, const std::string& name, size_t& index)
{
    const size_t count = detail::getElementCount(type);
    for (size_t current = 0; current < count; ++current)
    {
        const StructElement* element = nullptr;
        if (ku_util::result::isOk(detail::getElement(type, current, element)) &&
            element->name == name)
        {
            index = current;
            return Result();
        }
    }
    return ERR_NOT_FOUND;
}

/// The element's value; an empty Variant for an unknown name or a failed
/// read.
template <typename T>
ku_util::variant::Variant get_value(const T& type, const std::string& name)
{
    ku_util::variant::Variant value;
    size_t index = 0;
    if (ku_util::result::isOk(find_index(type, name, index)))
    {
        type.getElementValue(index, value);
    }
    return value;
}

} // namespace access_element
} // namespace ddl

#endif // DDL_CODEC_ACCESS_ELEMENT_H
