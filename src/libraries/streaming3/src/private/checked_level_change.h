// The frame of SetLevel of the streaming library's level machines: a
// target above the last state is refused before any step, and the change's
// failure or exception comes back with "SetLevel" in its trace.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_CHECKED_LEVEL_CHANGE_H
#define VEXOSTREAMING3_SRC_PRIVATE_CHECKED_LEVEL_CHANGE_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace detail
{

/// ERR_INVALID_ARG "Invalid <strKind> state <n>" above @p eLast, else the
/// result of @p fnChange annotated.
template <typename LEVEL, typename CHANGE>
tResult checked_level_change(LEVEL eTarget, LEVEL eLast, const tChar* strKind, CHANGE fnChange)
{
    if (eTarget > eLast)
    {
        return tResult(ERR_INVALID_ARG,
                       vexo_util::cString::Format("Invalid %s state %u", strKind,
                                                  static_cast<unsigned>(eTarget))
                           .GetPtr(),
                       __LINE__, __FILE__, "SetLevel");
    }
    try
    {
        const tResult oResult = fnChange();
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "SetLevel", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetLevel");
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_CHECKED_LEVEL_CHANGE_H
