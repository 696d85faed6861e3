// The command domains under which the command manager records commands, and
// the printf-style message helper of the editing commands and validators.
//
//   pManager->Clear({cCommandDomain::convert(cCommandDomain::SESSION_CONFIG)});
//   format_string("Plugin description not found for %s: %s", strPath.c_str(), strText.c_str());
#ifndef VEXOMODELCOMMAND_COMMAND_DOMAIN_H
#define VEXOMODELCOMMAND_COMMAND_DOMAIN_H

#include <vexo_util/core/string.h>

#include <string>
#include <type_traits>

namespace vexo
{
namespace model
{
namespace command
{

class cCommandDomain
{
public:
    /// Of a fixed type, so that any value passed in is a defined one.
    enum CommandDomain : int
    {
        FILTERGRAPH_CONFIG = 0,
        STREAMINGGRAPH_CONFIG = 1,
        SYSTEM_CONFIG = 2,
        PROJECT_CONFIG = 3,
        SESSION_CONFIG = 4,
        /// Has no text of its own.
        UNNAMED_CONFIG = 5,
        PROPERTY_CONFIG = 6,
        NONE = 7
    };

    /// The stored text of @p eDomain; "UNKOWN" for 5 and every value above 7.
    static std::string convert(CommandDomain eDomain);
};

} // namespace command

/// Whether a T may be handed to format_string: a character pointer (a
/// literal included) or a number. Objects of string types are refused, since
/// printf-style formatting cannot take them.
template <typename T>
struct is_format_argument
    : std::integral_constant<bool, std::is_arithmetic<T>::value ||
                                       std::is_same<std::decay_t<T>, const tChar*>::value ||
                                       std::is_same<std::decay_t<T>, tChar*>::value>
{
};

/// @p strFormat filled printf-style through cString::Format; the arguments
/// are character pointers and numbers only (pass c_str() of a std::string).
template <typename... ARGS>
std::string format_string(const std::string& strFormat, const ARGS&... oArgs)
{
    static_assert((... && is_format_argument<ARGS>::value),
                  "format_string takes only const char* and numbers as arguments");
    return vexo_util::cString::Format(strFormat.c_str(), oArgs...).GetPtr();
}

} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_COMMAND_DOMAIN_H
