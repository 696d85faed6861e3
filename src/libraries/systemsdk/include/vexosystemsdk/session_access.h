// How a component reaches the running session without knowing its objects:
// through the first registered object of the runtime that offers the
// session manager. Callable on any thread; nothing is locked here.
//
//     object_ptr<IStreamingGraph> pGraph;
//     if (get_session_streaming_graph(pGraph).IsOk()) { ... }
#ifndef VEXOSYSTEMSDK_SESSION_ACCESS_H
#define VEXOSYSTEMSDK_SESSION_ACCESS_H

#include <vexosystemsdk/session_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * The session manager's current session. ERR_NOT_READY without a runtime;
 * the runtime's failure, location added, without a session manager; else
 * the manager's answer (ERR_NOT_INITIALIZED before any session exists).
 */
tResult get_session(dava::ant::iobject_ptr<ISession>& pSession);
/// The session manager's CreateSession(); found as get_session finds it.
tResult create_empty_session();
/// The current session's filter graph; a failure of get_session with the
/// location added, ERR_POINTER while the graph is not built.
tResult get_session_filter_graph(dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph);
/// The current session's streaming graph, as get_session_filter_graph.
tResult
get_session_streaming_graph(dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_SESSION_ACCESS_H
