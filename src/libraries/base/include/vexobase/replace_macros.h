// Macro expansion for any lookup. A macro is a dollar sign and the name in
// parentheses, $(NAME), or the name between two dollar signs, $NAME$; the
// pair matches as the ECMAScript expression
//
//     \$\(([^\)]*)\)|\$([^\$]*)\$
//
// does: leftmost match first, $(...) before $...$ at one position, no
// overlap, the name possibly empty ("$$" is a macro with an empty name; a
// literal dollar sign has no escape).
//
//     std::string strPath = replace_macros("$(ROOT)/bin", [&](const std::string& strName) {
//         auto it = oValues.find(strName);
//         return it == oValues.end() ? std::make_tuple(std::string(), false)
//                                    : std::make_tuple(it->second, true);
//     });
#ifndef VEXOBASE_REPLACE_MACROS_H
#define VEXOBASE_REPLACE_MACROS_H

#include <vexo_util/core/types.h>

#include <functional>
#include <regex>
#include <string>
#include <tuple>

namespace vexo
{
namespace base
{
namespace joker
{

/// Passes that may still change the text: macros nest at most this deep.
constexpr tSize g_nMacroPassLimit = 64;
/// Characters the expansion may add to the text it starts from.
constexpr tSize g_szMacroGrowthLimit = tSize(1) << 20;

/**
 * @p strText with every match of @p oRegex, left to right, replaced by
 * @p fnReplace of the match; a text without matches comes back unchanged.
 * The standard library's matcher recurses per character of a match, so
 * long matches need a deep stack.
 */
std::string regex_replace_with_callback(const std::string& strText, const std::regex& oRegex,
                                        std::function<std::string(const std::smatch&)> fnReplace);

/**
 * Replaces each macro whose name @p fnLookup reports as resolved by the
 * value it gives; the others stay as written. Passes repeat until one leaves
 * the text unchanged, so values are expanded to any depth.
 *
 * A macro that refers to itself (directly or over other names) would keep
 * the passes going: after g_nMacroPassLimit passes that changed the text, or
 * when a pass would make the text more than g_szMacroGrowthLimit characters
 * longer than @p strText, the expansion stops with the text of the last
 * complete pass and logs an error that names the looping macros.
 */
std::string
replace_macros(const std::string& strText,
               std::function<std::tuple<std::string, bool>(const std::string& strName)> fnLookup);

} // namespace joker
} // namespace base
} // namespace vexo

#endif // VEXOBASE_REPLACE_MACROS_H
