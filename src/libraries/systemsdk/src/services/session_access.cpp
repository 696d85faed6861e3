/*
 * Gives access to the current session and its graphs through the ISessionManager registered in the
 * runtime. Each call looks the manager and the session up anew, so nothing is cached between
 * calls. The two graph functions share session_graph, which fetches the session and then calls the
 * ISession getter passed to it.
 */
#include <vexosystemsdk/session_access.h>

#include <vexosystemsdk/session_manager_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// strFunction is the public function's name, so an error names the call the user made and not this
// helper.
tResult find_session_manager(dava::ant::object_ptr<ISessionManager>& pManager,
                             const tChar* strFunction)
{
    if (_runtime == nullptr)
    {
        // Tells a missing runtime from a missing manager, whose error comes from GetObject.
        return ERR_NOT_READY;
    }
    const tResult oResult = _runtime->GetObject(pManager);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, strFunction);
    }
    return ERR_NOERROR;
}

/// One of the current session's graphs through @p fnGet.
template <typename Graph>
tResult session_graph(dava::ant::iobject_ptr<Graph>& pGraph,
                      tResult (ISession::*fnGet)(dava::ant::iobject_ptr<Graph>&) const,
                      const tChar* strFunction)
{
    dava::ant::object_ptr<ISession> pSession;
    const tResult oResult = get_session(pSession);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, strFunction);
    }
    // With &ISession::GetCurrentFilterGraph this amounts to
    // pSession->GetCurrentFilterGraph(pGraph). The getter's result is returned without annotation,
    // and pSession holds the session during the call.
    return ((*pSession).*fnGet)(pGraph);
}

} // namespace

tResult get_session(dava::ant::iobject_ptr<ISession>& pSession)
{
    dava::ant::object_ptr<ISessionManager> pManager;
    const tResult oFound = find_session_manager(pManager, "get_session");
    if (oFound.IsFailed())
    {
        // Returned as it is, since find_session_manager has already annotated it.
        return oFound;
    }
    return pManager->GetCurrentSession(pSession);
}

tResult create_empty_session()
{
    dava::ant::object_ptr<ISessionManager> pManager;
    const tResult oFound = find_session_manager(pManager, "create_empty_session");
    if (oFound.IsFailed())
    {
        return oFound;
    }
    return pManager->CreateSession();
}

tResult get_session_filter_graph(dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph)
{
    return session_graph(pGraph, &ISession::GetCurrentFilterGraph, "get_session_filter_graph");
}

tResult get_session_streaming_graph(dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph)
{
    return session_graph(pGraph, &ISession::GetCurrentStreamingGraph,
                         "get_session_streaming_graph");
}

} // namespace ant
} // namespace services
} // namespace vexo
