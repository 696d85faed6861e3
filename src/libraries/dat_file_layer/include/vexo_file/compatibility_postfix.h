// The postfix that class ids of the older format carry.
#ifndef VEXO_FILE_COMPATIBILITY_POSTFIX_H
#define VEXO_FILE_COMPATIBILITY_POSTFIX_H

#include <string>

namespace vexo_file
{

/// @p id cut at the first ".vexo2_support.serialization.vexo.cid"; an id
/// without it unchanged.
std::string strip_compatibility_postfix(const std::string& id);

} // namespace vexo_file

#endif // VEXO_FILE_COMPATIBILITY_POSTFIX_H
