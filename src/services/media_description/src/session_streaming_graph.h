// The session's current streaming graph, for the signal providers. The
// system's session access is not part of this build yet: this stand-in has
// its signature and takes the first registered object of the runtime that
// is a streaming graph as the session's current one.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SRC_SESSION_STREAMING_GRAPH_H
#define VEXOMEDIADESCRIPTIONSERVICE_SRC_SESSION_STREAMING_GRAPH_H

#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace services
{
namespace ant
{
namespace session_stand_in
{

/// ERR_NOT_INITIALIZED without a runtime; the runtime's ERR_NOT_FOUND
/// without a graph.
tResult get_session_streaming_graph(dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph);

} // namespace session_stand_in
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SRC_SESSION_STREAMING_GRAPH_H
