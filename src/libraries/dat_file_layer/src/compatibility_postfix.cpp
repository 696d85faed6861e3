/*
 * Cuts an id before a fixed postfix; an id without it stays whole.
 */
#include <vexo_file/compatibility_postfix.h>

namespace vexo_file
{

std::string strip_compatibility_postfix(const std::string& id)
{
    static const std::string postfix = ".vexo2_support.serialization.vexo.cid";
    return id.substr(0, id.find(postfix));
}

} // namespace vexo_file
