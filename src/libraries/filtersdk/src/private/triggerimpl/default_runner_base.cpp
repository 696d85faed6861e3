/*
 * Two small helpers for the runners: one gets a runner's full name from the graph object
 * functions, the other puts such a name into a message pattern and adds the result to the log.
 */
#include <vexofiltersdk/default_runner_base.h>

#include <vexo_util/std/log.h>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

vexo_util::cString runner_full_name(const streaming::ant::INamedGraphObject& oRunner)
{
    return streaming::ant::get_named_graph_object_full_name(oRunner);
}

tVoid log_runner_message(tUInt8 ui8Level, const tChar* strPattern, const tChar* strName)
{
    vexo_util::log::add_entry(ui8Level, vexo_util::cString::Format(strPattern, strName).GetPtr(),
                              "src/libraries/filtersdk/src/private/triggerimpl");
}

} // namespace private_implementations
} // namespace filter
} // namespace vexo
