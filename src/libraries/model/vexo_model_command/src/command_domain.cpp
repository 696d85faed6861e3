/*
 * Maps each command domain enumerator to its spelled-out name for text output; a value that
 * matches no enumerator falls to the default branch and still yields a string, so callers need no
 * error handling.
 */
#include <vexomodelcommand/command_domain.h>

namespace vexo
{
namespace model
{
namespace command
{

std::string cCommandDomain::convert(CommandDomain eDomain)
{
    switch (eDomain)
    {
    case FILTERGRAPH_CONFIG:
        return "FILTERGRAPH_CONFIG";
    case STREAMINGGRAPH_CONFIG:
        return "STREAMINGGRAPH_CONFIG";
    case SYSTEM_CONFIG:
        return "SYSTEM_CONFIG";
    case PROJECT_CONFIG:
        return "PROJECT_CONFIG";
    case SESSION_CONFIG:
        return "SESSION_CONFIG";
    case PROPERTY_CONFIG:
        return "PROPERTY_CONFIG";
    case NONE:
        return "NONE";
    default:
        return "UNKOWN";
    }
}

} // namespace command
} // namespace model
} // namespace vexo
