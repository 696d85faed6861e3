// Results of the session's operations: the failures they make and the
// failures of callees passed up, both with the session's unit as their place.
#ifndef VEXOCORE_SRC_SESSION_RESULTS_H
#define VEXOCORE_SRC_SESSION_RESULTS_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

// The unit named in the location of every failure.
constexpr const tChar* g_strSessionUnit = "src/plugins/vexo_core/session";

/// @p oResult with this place added.
inline tResult session_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strSessionUnit, nLine, strFunction, "");
}

/// A failure of this place.
inline tResult session_failure(tResult oCode, const std::string& strText, tInt32 nLine,
                               const tChar* strFunction)
{
    return tResult(oCode, strText.c_str(), nLine, g_strSessionUnit, strFunction);
}

/// The current exception as a result of this place.
inline tResult session_exception(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(g_strSessionUnit, nLine, strFunction);
}

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_SESSION_RESULTS_H
