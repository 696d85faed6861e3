// What the session's graph building units share: the place their failures
// name, and the order key each kind of element is added with.
#ifndef VEXOCORE_SRC_SESSION_UNIT_H
#define VEXOCORE_SRC_SESSION_UNIT_H

#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

/// The unit named in the location of every failure.
constexpr const tChar* g_strSessionUnit = "src/plugins/vexo_core/session";

inline tResult add_session_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strSessionUnit, nLine, strFunction, "");
}

/// Filters and streaming services keep their init priority; everything
/// else is added with 0.
inline int init_priority(const model::IFilterModel& oElement)
{
    return oElement.GetInitPriority();
}

inline int init_priority(const model::IStreamingServiceModel& oElement)
{
    return oElement.GetInitPriority();
}

template <typename Model>
int init_priority(const Model&)
{
    return 0;
}

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_SESSION_UNIT_H
