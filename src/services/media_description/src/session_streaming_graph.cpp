/*
 * Looks up a streaming graph in the runtime and hands it out through the caller's pointer, turning
 * failures, thrown or returned, into a tResult.
 */
#include "session_streaming_graph.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace services
{
namespace ant
{
namespace session_stand_in
{

tResult get_session_streaming_graph(dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph)
{
    try
    {
        if (_runtime == nullptr)
        {
            return tResult(ERR_NOT_INITIALIZED, "No runtime to find the session in", __LINE__, __FILE__,
                           "get_session_streaming_graph");
        }
        // The lookup fills a local pointer first, so pGraph is left as it was when the runtime
        // finds nothing.
        dava::ant::object_ptr<streaming::ant::IStreamingGraph> pFound;
        const tResult oFound = _runtime->GetObject(pFound);
        if (oFound.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oFound, __FILE__, __LINE__, "get_session_streaming_graph", "");
        }
        return pGraph.Reset(pFound);
    }
    catch (...)
    {
        // Exceptions end here, so callers such as FindSampleStreams need only test the result.
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "get_session_streaming_graph");
    }
}

} // namespace session_stand_in
} // namespace ant
} // namespace services
} // namespace vexo
