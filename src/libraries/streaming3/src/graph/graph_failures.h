// What the graphs do with the failures of the objects they drive: pass them
// on with their place, turn what was thrown into a result, and log those
// that a descent does not stop for.
#ifndef VEXOSTREAMING3_SRC_GRAPH_GRAPH_FAILURES_H
#define VEXOSTREAMING3_SRC_GRAPH_GRAPH_FAILURES_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// @p nResult with the place added; a success stays a success.
inline tResult annotated(const tResult& nResult, const tChar* strSource, tInt32 nLine,
                         const tChar* strFunction, const tChar* strMessage = "")
{
    return dava::kiwi::detail::annotate_result(nResult, strSource, nLine, strFunction, strMessage);
}

/// In a catch block: what was thrown, as a result of this place.
inline tResult caught(const tChar* strSource, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(strSource, static_cast<tSize>(nLine),
                                                           strFunction);
}

/// Logs the full text of a failure as an error; nothing for a success.
inline tVoid log_failure(const tResult& nResult, const tChar* strSource)
{
    if (nResult.IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Error, vexo_util::to_string(nResult).GetPtr(),
                                  strSource);
    }
}

/// Keeps the first failure of a walk that does not stop at failures.
class cFirstFailure
{
public:
    tVoid Add(const tResult& nResult)
    {
        if (nResult.IsFailed() && m_nFirst.IsOk())
        {
            m_nFirst = nResult;
        }
    }

    const tResult& Get() const { return m_nFirst; }

private:
    tResult m_nFirst;
};

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_GRAPH_GRAPH_FAILURES_H
