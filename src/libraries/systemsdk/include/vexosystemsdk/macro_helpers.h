// Macro access through the runtime's macro resolver object, looked up on
// every call; without one the process environment stands in.
#ifndef VEXOSYSTEMSDK_MACRO_HELPERS_H
#define VEXOSYSTEMSDK_MACRO_HELPERS_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// Without a resolver object only built-in names and environment variables
/// are known.
vexo_util::cString vexo_resolve_macros(const tChar* strText);

/// A macro the resolver object already holds keeps its value; without one
/// the environment variable is set, overwriting it. Nothing is reported.
tVoid vexo_register_macro(const tChar* strName, const tChar* strValue);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_MACRO_HELPERS_H
