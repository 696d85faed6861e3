// Makes a new, unnamed, default-valued property from a property type name.
#ifndef VEXOBASE_PRIVATE_CREATE_TYPE_FOR_H
#define VEXOBASE_PRIVATE_CREATE_TYPE_FOR_H

#include <vexobase/properties_intf.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * A new property<T> for each of the seventeen property type names ("tBool"
 * to "tNanoSeconds", exact case); the caller owns it. Null for any other
 * name, the marker types "tree_node_property" and "attached_config"
 * included. Allocation failures throw.
 */
IProperty* create_type_for(const vexo_util::cString& i_strType);

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PRIVATE_CREATE_TYPE_FOR_H
