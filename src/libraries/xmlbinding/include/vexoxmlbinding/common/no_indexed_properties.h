// The property table of an element model without indexed properties:
// CountProperties() is 0, GetProperty answers ERR_NOT_FOUND and SetProperty
// ERR_EMPTY or ERR_NOT_FOUND, as for any index outside a table.
#ifndef VEXOXMLBINDING_COMMON_NO_INDEXED_PROPERTIES_H
#define VEXOXMLBINDING_COMMON_NO_INDEXED_PROPERTIES_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
const cIndexedProperties<I>& NoIndexedProperties()
{
    static const cIndexedProperties<I> s_oProperties{};
    return s_oProperties;
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_NO_INDEXED_PROPERTIES_H
