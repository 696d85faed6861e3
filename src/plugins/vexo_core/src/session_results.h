// Results of the session's own operations: the failures they make and the
// exceptions they catch, with the session's unit as their place (failures of
// callees are passed up with detail::add_session_location).
#ifndef VEXOCORE_SRC_SESSION_RESULTS_H
#define VEXOCORE_SRC_SESSION_RESULTS_H

#include "session_unit.h"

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

/// A failure of this place.
inline tResult session_failure(tResult oCode, const std::string& strText, tInt32 nLine,
                               const tChar* strFunction)
{
    return tResult(oCode, strText.c_str(), nLine, detail::g_strSessionUnit, strFunction);
}

/// The current exception as a result of this place.
inline tResult session_exception(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(detail::g_strSessionUnit, nLine,
                                                           strFunction);
}

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_SESSION_RESULTS_H
