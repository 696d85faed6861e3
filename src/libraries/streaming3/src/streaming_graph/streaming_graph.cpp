/*
 * Runs a graph of streaming sources, sinks, connections and at most one filter graph through the
 * states constructed, initialized and running. SetState walks one level at a time, and each level
 * calls one of Init, StartStreaming, StopStreaming or Shutdown, which step the objects in a fixed
 * order along the data flow. On the way up the first failure stops the walk and is rolled back; on
 * the way down failures are logged or ignored and the walk goes on. Adding or removing objects
 * first takes the graph down to constructed, while adding a connection demands that state from the
 * caller.
 */
#include <vexostreaming3/streaming_graph.h>

#include "../graph/connection_lookup.h"
#include "streaming_graph_private.h"
#include "../private/filter_graph_connections/filter_graph_connection.h"

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_util/std/log.h>

#include <list>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_cast;
using dava::ant::dava_object_ptr_cast;
using dava::ant::iobject_ptr;
using dava::ant::object_enum;
using dava::ant::object_ptr;
using detail::caught;
using detail::passed_on;
using detail::streaming_graph_source;

namespace
{

typedef IStreamingGraph::tStreamingState tStreamingState;

/// A service's failure as the graph reports it: its code, "<full name>:
/// <description>", its place.
tResult service_failure(const tResult& nResult, const INamedGraphObject& oService)
{
    // Results may come without a description; the null is replaced below because it would
    // otherwise go into a %s.
    const tChar* strDescription = nResult.GetDescription();
    const vexo_util::cString strMessage =
        vexo_util::cString::Format("%s: %s", get_named_graph_object_full_name(oService).GetPtr(),
                                   strDescription != nullptr ? strDescription : "");
    return tResult(nResult, strMessage.GetPtr(), nResult.GetLine(), nResult.GetFile(),
                   nResult.GetFunction());
}

/// The graph's objects of the kind @p lstObjects keeps, in order.
template <typename LIST>
tResult objects_of(const IGraph& oGraph, LIST& lstObjects)
{
    return oGraph.GetNamedGraphObjects(lstObjects);
}

/// Every service of kind @p T whose state passes @p fnWhen to @p eState;
/// with @p bReport each failure stops the walk and is reported with the
/// service's name, else failures are ignored.
template <typename T, typename WHEN>
tResult step_services(const IGraph& oGraph, IStreamingService::tStreamingState eState, WHEN fnWhen,
                      bool bReport, const tChar* strFunction)
{
    // The list holds just the graph's objects that offer T, so one walk can serve sources and
    // another sinks. A failed listing is returned even without bReport.
    object_enum<T, INamedGraphObject> lstServices;
    const tResult nListed = objects_of(oGraph, lstServices);
    if (nListed.IsFailed())
    {
        return passed_on(nListed, __LINE__, strFunction);
    }
    for (const auto& pService : lstServices)
    {
        // Services that do not pass are left alone, which lets the caller spare those that are
        // already in or beyond the wanted state.
        if (!fnWhen(pService->GetState()))
        {
            continue;
        }
        const tResult nResult = pService->SetState(eState);
        if (nResult.IsFailed() && bReport)
        {
            return service_failure(nResult, *pService.Get());
        }
    }
    return ERR_NOERROR;
}

tVoid log_warning(const vexo_util::cString& strMessage)
{
    vexo_util::log::add_entry(vexo_util::log::Warning, strMessage.GetPtr(), streaming_graph_source);
}

} // namespace

cStreamingGraph::cStreamingGraph() = default;

// Takes down the state first, then the services, then whatever is still connected, and the filter
// graph last. Exceptions are logged and held back, since one that leaves a destructor ends the
// program.
cStreamingGraph::~cStreamingGraph()
{
    try
    {
        // Released while it streams: the services and the filter graph are
        // taken down in order, so no runner triggers what goes next.
        if (m_eState > State_Constructed)
        {
            tStreamingState eReached = m_eState;
            SetStateImpl(m_eState, State_Constructed, eReached);
            m_eState = State_Constructed;
        }
        DestructAllObjects();
        DisconnectRemaining();
        // Objects that outlive the graph keep no pointer to it.
        object_enum<INamedGraphObject> lstObjects;
        GetNamedGraphObjects(lstObjects);
        for (const auto& pObject : lstObjects)
        {
            pObject->SetParent(nullptr);
        }
        m_pFilterGraph.Reset();
    }
    catch (...)
    {
        detail::log_failure(caught(streaming_graph_source, __LINE__, "~cStreamingGraph"),
                            streaming_graph_source);
    }
}

// A request for the present state does nothing, as neither loop of SetStateImpl runs. m_eState
// changes only at the end, so a service that asks for the state during the walk still sees the old
// one.
tResult cStreamingGraph::SetState(tStreamingState eState)
{
    if (eState > State_Running)
    {
        return tResult(
            ERR_INVALID_ARG,
            vexo_util::cString::Format("Invalid streaming state %d.", static_cast<int>(eState))
                .GetPtr(),
            __LINE__, streaming_graph_source, "SetState");
    }
    const tStreamingState eFrom = GetState();
    tStreamingState eReached = eFrom;
    const tResult nResult = SetStateImpl(eFrom, eState, eReached);
    // Undoes a failed climb. eReached is the level whose step failed, not the last good one, so
    // the half-done step is undone too: if StartStreaming fails on the way from constructed to
    // running, StopStreaming and Shutdown both run and the graph is constructed again.
    if (nResult.IsFailed() && eState > eFrom)
    {
        tStreamingState eBack = eReached;
        SetStateImpl(eReached, eFrom, eBack);
        m_eState = eFrom;
        return passed_on(nResult, __LINE__, "SetState");
    }
    m_eState = eState;
    return nResult;
}

IStreamingGraph::tStreamingState cStreamingGraph::GetState()
{
    return m_eState;
}

// Does the walk but leaves m_eState to the caller. Levels are counted up or down by one, so the
// state values must be consecutive; a level without a branch of its own just passes.
tResult cStreamingGraph::SetStateImpl(tStreamingState eFrom, tStreamingState eTo,
                                      tStreamingState& eReached) const
{
    tUInt8 ui8Level = eFrom;
    while (ui8Level < eTo)
    {
        // Set before the step is tried, so that after a failure the caller knows how far it has to
        // undo.
        eReached = static_cast<tStreamingState>(ui8Level + 1);
        tResult nResult;
        if (eReached == State_Initialized)
        {
            nResult = Init();
        }
        else if (eReached == State_Running)
        {
            nResult = StartStreaming();
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "SetStateImpl");
        }
        ui8Level = eReached;
    }
    while (ui8Level > eTo)
    {
        eReached = static_cast<tStreamingState>(ui8Level - 1);
        tResult nResult;
        if (eReached == State_Initialized)
        {
            nResult = StopStreaming();
        }
        else if (eReached == State_Constructed)
        {
            nResult = Shutdown();
        }
        // Going down never stops at a failure: it is logged and the next level follows. A descent
        // therefore returns ERR_NOERROR, and the graph can be relied on to arrive at eTo.
        detail::log_failure(nResult, streaming_graph_source);
        ui8Level = eReached;
    }
    return ERR_NOERROR;
}

// Needs a registered filter graph; Init and Shutdown both test m_pFilterGraph before they call.
// Exceptions from the filter graph become results, so they do not break off the walk.
tResult cStreamingGraph::SetFilterGraphState(IFilter::tFilterState eState) const
{
    try
    {
        const tResult nResult = m_pFilterGraph->SetState(eState);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "SetFilterGraphState");
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "SetFilterGraphState");
    }
    return ERR_NOERROR;
}

// Follows the data: out connections, sources, filter graph, in connections, sinks. Each step runs
// only if the ones before it succeeded, and nothing is undone here; SetState does that by running
// Shutdown.
tResult cStreamingGraph::Init() const
{
    tResult nResult = connect_all(*this, IFilterGraphConnection::static_out);
    if (nResult.IsOk())
    {
        nResult = connect_all(*this, IFilterGraphConnection::dynamic_out);
    }
    if (nResult.IsOk())
    {
        nResult = initialize<IStreamingSource>(*this);
    }
    if (nResult.IsOk())
    {
        // A graph without a filter graph is allowed, so its absence is logged as information and
        // the chain goes on.
        if (m_pFilterGraph)
        {
            nResult = SetFilterGraphState(IFilter::tFilterState::State_Ready);
        }
        else
        {
            vexo_util::log::add_entry(vexo_util::log::Info,
                                      "Streaming Graph initialized without Filter Graph inside.",
                                      streaming_graph_source);
        }
    }
    if (nResult.IsOk())
    {
        nResult = connect_all(*this, IFilterGraphConnection::static_in);
    }
    if (nResult.IsOk())
    {
        nResult = connect_all(*this, IFilterGraphConnection::dynamic_in);
    }
    if (nResult.IsOk())
    {
        nResult = initialize<IStreamingSink>(*this);
    }
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, "Init") : nResult;
}

// Starts from the receiving end: sinks, then the filter graph, then sources. If the sources ran
// first, their samples could arrive before anything behind them was running.
tResult cStreamingGraph::StartStreaming() const
{
    // Services that already run are passed over, so they are not started twice.
    const auto fnNotStreaming = [](IStreamingService::tStreamingState eState)
    { return eState <= IStreamingService::State_Initialized; };
    tResult nResult = step_services<IStreamingSink>(*this, IStreamingService::State_Running,
                                                    fnNotStreaming, true, "StartStreaming");
    if (nResult.IsFailed())
    {
        return nResult;
    }
    object_enum<IFilterGraph, INamedGraphObject> lstFilterGraphs;
    nResult = objects_of(*this, lstFilterGraphs);
    // The test of nResult in the loop condition does two jobs: it skips the loop if the listing
    // failed and stops it at the first filter graph that does not start.
    for (auto itGraph = lstFilterGraphs.begin(); nResult.IsOk() && itGraph != lstFilterGraphs.end();
         ++itGraph)
    {
        if ((*itGraph)->GetState() <= IFilter::tFilterState::State_Ready)
        {
            nResult = (*itGraph)->SetState(IFilter::tFilterState::State_Running);
        }
    }
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __LINE__, "StartStreaming");
    }
    return step_services<IStreamingSource>(*this, IStreamingService::State_Running, fnNotStreaming,
                                           true, "StartStreaming");
}

// The reverse of StartStreaming: sources stop first, so nothing new is fed in while the filter
// graph and the sinks go down. Failures are ignored to give the remaining objects their turn.
tResult cStreamingGraph::StopStreaming() const
{
    // Touches only what is beyond initialized. After a start that failed half-way, the services
    // that never ran are thus left as they are.
    const auto fnStreaming = [](IStreamingService::tStreamingState eState)
    { return eState > IStreamingService::State_Initialized; };
    step_services<IStreamingSource>(*this, IStreamingService::State_Initialized, fnStreaming, false,
                                    "StopStreaming");
    object_enum<IFilterGraph, INamedGraphObject> lstFilterGraphs;
    objects_of(*this, lstFilterGraphs);
    for (const auto& pFilterGraph : lstFilterGraphs)
    {
        if (pFilterGraph->GetState() > IFilter::tFilterState::State_Ready)
        {
            pFilterGraph->SetState(IFilter::tFilterState::State_Ready);
        }
    }
    step_services<IStreamingSink>(*this, IStreamingService::State_Initialized, fnStreaming, false,
                                  "StopStreaming");
    return ERR_NOERROR;
}

// Undoes Init from the sinks back to the sources. It is no exact mirror: Init sets up the sources
// after the out connections, and here they also come after them, so the connections are gone
// before their sources step down.
tResult cStreamingGraph::Shutdown() const
{
    // Every step is taken whatever the one before answered, so that nothing
    // stays connected or initialised.
    detail::cFirstFailure oFirst;
    oFirst.Add(shutdown<IStreamingSink>(*this));
    oFirst.Add(disconnect_all(*this, IFilterGraphConnection::dynamic_in));
    oFirst.Add(disconnect_all(*this, IFilterGraphConnection::static_in));
    if (m_pFilterGraph)
    {
        oFirst.Add(SetFilterGraphState(IFilter::tFilterState::State_Constructed));
    }
    oFirst.Add(disconnect_all(*this, IFilterGraphConnection::dynamic_out));
    oFirst.Add(disconnect_all(*this, IFilterGraphConnection::static_out));
    oFirst.Add(shutdown<IStreamingSource>(*this));
    // The first failure is returned although the later steps ran; SetStateImpl logs it and carries
    // on.
    return oFirst.Get().IsFailed() ? passed_on(oFirst.Get(), __LINE__, "Shutdown")
                                   : tResult(ERR_NOERROR);
}

// Takes a graph in a higher state down to constructed and leaves it there, even if the object is
// then refused; the caller has to raise the state again.
tResult cStreamingGraph::AddNamedGraphObject(const iobject_ptr<INamedGraphObject>& pObject,
                                             int nOrder)
{
    if (!pObject.Get())
    {
        return ERR_POINTER;
    }
    try
    {
        // Remembered before SetParent overwrites it, so that a refused object can be given back to
        // the parent it had.
        const dava::ant::IObject* pFormerParent = nullptr;
        pObject->GetParent(pFormerParent);
        pObject->SetParent(static_cast<const IGraph*>(this));
        SetState(State_Constructed);
        const tResult nResult = EnterObject(pObject, nOrder);
        if (nResult.IsFailed())
        {
            // A refused object keeps no pointer to a graph that does not
            // hold it.
            pObject->SetParent(pFormerParent);
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Sorts objects by the interfaces they offer. A filter graph goes its own way, sources and sinks
// are brought to constructed before they enter, sample streams, binding proxies and graph
// connections enter as they are, and the rest are refused with ERR_NOT_SUPPORTED.
tResult cStreamingGraph::EnterObject(const iobject_ptr<INamedGraphObject>& pObject, int nOrder)
{
    IFilterGraph* pFilterGraph = dava_cast<IFilterGraph*>(pObject.Get());
    if (pFilterGraph != nullptr)
    {
        return EnterFilterGraph(pObject, *pFilterGraph, nOrder);
    }
    // Source and sink are asked for one by one and not through IStreamingService, so a service
    // that is neither does not count as a service here.
    IStreamingService* pService = dava_cast<IStreamingSource*>(pObject.Get());
    if (pService == nullptr)
    {
        pService = dava_cast<IStreamingSink*>(pObject.Get());
    }
    if (pService != nullptr)
    {
        const tResult nResult = pService->SetState(IStreamingService::State_Constructed);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    else if (dava_cast<ISampleStream*>(pObject.Get()) == nullptr &&
             dava_cast<IBindingProxy*>(pObject.Get()) == nullptr &&
             dava_cast<IGraphConnection*>(pObject.Get()) == nullptr)
    {
        // The name is wanted just for the message. If it cannot be read, that failure is returned
        // in place of ERR_NOT_SUPPORTED.
        vexo_util::cString strName;
        const tResult nResult =
            pObject->GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
        return tResult(
            ERR_NOT_SUPPORTED,
            vexo_util::cString::Format(
                "Graph Object '%s' is not supported within a Streaming Graph.", strName.GetPtr())
                .GetPtr(),
            __LINE__, streaming_graph_source, "AddNamedGraphObject");
    }
    return graph<IStreamingGraph>::AddNamedGraphObject(pObject, nOrder);
}

// Checks the name, docks the filter graph, enters it into the graph and keeps it in
// m_pFilterGraph, in that order. Each step needs the one before to have succeeded.
tResult cStreamingGraph::EnterFilterGraph(const iobject_ptr<INamedGraphObject>& pObject,
                                          IFilterGraph& oFilterGraph, int nOrder)
{
    // There is one m_pFilterGraph for Init and Shutdown to drive, so a second filter graph is
    // refused until the first has been removed.
    if (m_pFilterGraph)
    {
        return ERR_RESOURCE_IN_USE;
    }
    // The name first: a filter graph that cannot be entered is not docked.
    vexo_util::cString strName;
    tResult nResult = pObject->GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __LINE__, "AddNamedGraphObject");
    }
    if (strName.IsEmpty())
    {
        return tResult(ERR_INVALID_ARG, "No name set for graph object.", __LINE__,
                       streaming_graph_source, "AddNamedGraphObject");
    }
    nResult = CheckName(strName);
    if (nResult.IsOk())
    {
        nResult = RegisterFilterGraph(oFilterGraph);
    }
    if (nResult.IsOk())
    {
        nResult = graph<IStreamingGraph>::AddNamedGraphObject(pObject, nOrder);
    }
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __LINE__, "AddNamedGraphObject");
    }
    // Registered only once entered: only a filter graph of this graph is
    // driven by it.
    m_pFilterGraph = object_ptr<IFilterGraph>(pObject);
    return ERR_NOERROR;
}

// Lowering the state first stops the streaming and takes the connections down while the object is
// still part of the graph. The graph stays constructed afterwards, as it does after adding.
tResult cStreamingGraph::RemoveNamedGraphObject(const iobject_ptr<INamedGraphObject>& pObject)
{
    try
    {
        SetState(State_Constructed);
        IFilterGraph* pFilterGraph = dava_cast<IFilterGraph*>(pObject.Get());
        // Another filter graph than the registered one was never docked by
        // this graph: the dock stays.
        if (pFilterGraph != nullptr && (!m_pFilterGraph || m_pFilterGraph.Get() == pFilterGraph))
        {
            detail::log_failure(UnregisterFilterGraph(pFilterGraph), streaming_graph_source);
            m_pFilterGraph.Reset();
        }
        const tResult nResult = cGraph::RemoveNamedGraphObject(pObject);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "RemoveNamedGraphObject");
        }
        // Shut down only once it is out of the graph. If the removal fails, the method has
        // returned by now and the service keeps its state.
        IStreamingService* pService = dava_cast<IStreamingService*>(pObject.Get());
        if (pService != nullptr)
        {
            pService->SetState(IStreamingService::State_Shutdown);
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "RemoveNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Removes the alias objects of the graph. pFilterGraph is just tested for null; what goes is
// decided by GetAliasObjects.
tResult cStreamingGraph::UnregisterFilterGraph(IFilterGraph* pFilterGraph)
{
    if (pFilterGraph == nullptr)
    {
        return ERR_NOERROR;
    }
    // Collected into a list of its own before the first removal, as removing objects changes the
    // set being walked.
    object_enum<INamedGraphObject, INamedGraphObject, std::vector> lstAliased;
    GetAliasObjects(lstAliased);
    for (const auto& pAliased : lstAliased)
    {
        // Calls back into the method that led here, but the graph is already constructed then, so
        // its SetState has nothing left to do. Results are dropped, so one failure does not keep
        // the other aliases in.
        RemoveNamedGraphObject(pAliased);
    }
    return ERR_NOERROR;
}

// Checks the names, finds both end objects, then creates the connection between them. A failure or
// an exception in these steps comes back as a result.
tResult cStreamingGraph::AddConnection(const tChar* strName, const tChar* strSource,
                                       const tChar* strSourceConnector, const tChar* strDestination,
                                       const tChar* strDestinationConnector, int nOrder, bool bSync)
{
    try
    {
        // Comes before the other steps because the names go into the %s of the warning and into
        // the lookup.
        const tResult nNames = detail::check_connection_names(
            {strName, strSource, strSourceConnector, strDestination, strDestinationConnector},
            streaming_graph_source, __LINE__);
        if (nNames.IsFailed())
        {
            return nNames;
        }
        // A request for a non-synchronous connection is not refused: it is logged, and the call
        // goes on to create a synchronous one. The warning appears even if the state check below
        // then refuses the call.
        if (!bSync)
        {
            log_warning(vexo_util::cString::Format(
                "Connection between %s.%s and %s.%s: non-synchronous streaming graph "
                "connections are not supported, will create a synchronous connection instead.",
                strSource, strSourceConnector, strDestination, strDestinationConnector));
        }
        // Unlike AddNamedGraphObject, which lowers the state by itself, this refuses, so a call at
        // the wrong time does not stop a running graph.
        if (m_eState != State_Constructed)
        {
            return tResult(ERR_INVALID_STATE,
                           "Streaming Graph must be in State_Constructed to add connections.",
                           __LINE__, streaming_graph_source, "AddConnection");
        }
        object_ptr<INamedGraphObject> pSource;
        object_ptr<INamedGraphObject> pDestination;
        tResult nResult = detail::find_connection_ends(*this, strName, strSource, strDestination,
                                                       pSource, pDestination);
        if (nResult.IsOk())
        {
            nResult = private_implementations::create_connection(
                *this, strName, strSource, strSourceConnector, strDestination,
                strDestinationConnector, pSource, pDestination, nOrder, true);
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddConnection");
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "AddConnection");
    }
    return ERR_NOERROR;
}

// Moves the graph's services to their final state but does not take them out of the graph. The
// destructor calls it after the state walk, so they are no longer streaming.
tVoid cStreamingGraph::DestructAllObjects()
{
    object_enum<IStreamingService, INamedGraphObject> lstServices;
    objects_of(*this, lstServices);
    for (const auto& pService : lstServices)
    {
        DestructObject(pService);
    }
}

// Takes the pointer by value, which keeps the service alive for the length of the call. An empty
// pointer is ignored.
tVoid cStreamingGraph::DestructObject(object_ptr<IStreamingService> pService)
{
    if (pService)
    {
        pService->SetState(IStreamingService::State_Shutdown);
    }
}

// The last sweep of the destructor. It takes connections of whatever category that still report
// being connected, in reverse list order, so later ones go before those they may build on.
// Failures are logged and the sweep continues.
tVoid cStreamingGraph::DisconnectRemaining()
{
    object_enum<IGraphConnection, INamedGraphObject, std::vector> lstConnections;
    objects_of(*this, lstConnections);
    for (auto itConnection = lstConnections.rbegin(); itConnection != lstConnections.rend();
         ++itConnection)
    {
        if ((*itConnection)->IsConnected())
        {
            detail::log_failure((*itConnection)->Disconnect(), streaming_graph_source);
        }
    }
}

// Connects those of one category and skips the ones already connected, so it can be run again
// after a partial success. It stops at the first failure; connections made before that stay until
// Shutdown disconnects them.
template <typename T>
tResult connect(IFilterGraphConnection::eCategory eCategory, T& lstConnections)
{
    for (const auto& pConnection : lstConnections)
    {
        if (pConnection->GetCategory() != eCategory || pConnection->IsConnected())
        {
            continue;
        }
        // Connect is tried only after Request was granted, and a refusal is handled like a failed
        // Connect.
        tResult nResult = pConnection->Request();
        if (nResult.IsOk())
        {
            nResult = pConnection->Connect();
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "connect");
        }
    }
    return ERR_NOERROR;
}

// The counterpart of connect: it skips what is not connected, so calling it for a graph that was
// never fully connected does no harm.
template <typename T>
tResult disconnect(IFilterGraphConnection::eCategory eCategory, T& lstConnections)
{
    for (const auto& pConnection : lstConnections)
    {
        if (pConnection->GetCategory() != eCategory || !pConnection->IsConnected())
        {
            continue;
        }
        const tResult nResult = pConnection->Disconnect();
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "disconnect");
        }
    }
    return ERR_NOERROR;
}

// The template bodies are in this source file, so code elsewhere can link only to the instances
// named here. Another list type needs its own pair of lines.
template tResult connect<tConnectionList>(IFilterGraphConnection::eCategory, tConnectionList&);
template tResult disconnect<tConnectionList>(IFilterGraphConnection::eCategory, tConnectionList&);

namespace
{

/// @p fnStep (connect or disconnect) over the graph's connections of
/// @p eCategory.
template <typename STEP>
tResult for_category(const cStreamingGraph& oGraph, IFilterGraphConnection::eCategory eCategory,
                     STEP fnStep, const tChar* strFunction)
{
    try
    {
        // The list is made anew on each call, so a connection that entered the graph while an
        // earlier category was handled is found as well.
        tConnectionList lstConnections;
        tResult nResult = objects_of(oGraph, lstConnections);
        if (nResult.IsOk())
        {
            nResult = fnStep(eCategory, lstConnections);
        }
        return nResult.IsFailed() ? passed_on(nResult, __LINE__, strFunction) : nResult;
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, strFunction);
    }
}

} // namespace

// Init calls this once for each of the four categories, with the services and the filter graph
// brought up in between, so the order of categories is set there and not here.
tResult connect_all(const cStreamingGraph& oGraph, IFilterGraphConnection::eCategory eCategory)
{
    return for_category(oGraph, eCategory, connect<tConnectionList>, "connect_all");
}

tResult disconnect_all(const cStreamingGraph& oGraph, IFilterGraphConnection::eCategory eCategory)
{
    return for_category(oGraph, eCategory, disconnect<tConnectionList>, "disconnect_all");
}

// Sets all services of kind T to initialized without asking for their present state, and stops at
// the first failure. Unlike step_services it does not add the service's name to the error.
template <typename T>
tResult initialize(const cStreamingGraph& oGraph)
{
    try
    {
        object_enum<T, INamedGraphObject> lstServices;
        const tResult nListed = objects_of(oGraph, lstServices);
        if (nListed.IsFailed())
        {
            return passed_on(nListed, __LINE__, "initialize");
        }
        for (const auto& pService : lstServices)
        {
            const tResult nResult = pService->SetState(IStreamingService::State_Initialized);
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __LINE__, "initialize");
            }
        }
    }
    catch (...)
    {
        return caught(streaming_graph_source, __LINE__, "initialize");
    }
    return ERR_NOERROR;
}

// The predicate lets all services through, whatever their state, since after a failed Init some
// may be initialized and others not. Only a failed listing is returned; failures of single
// services are ignored.
template <typename T>
tResult shutdown(const cStreamingGraph& oGraph)
{
    return step_services<T>(
        oGraph, IStreamingService::State_Constructed,
        [](IStreamingService::tStreamingState) { return true; }, false, "shutdown");
}

// Needed for the same reason as the instances of connect and disconnect: a further kind of service
// has to be added here before other source files can use it.
template tResult initialize<IStreamingSource>(const cStreamingGraph&);
template tResult initialize<IStreamingSink>(const cStreamingGraph&);
template tResult shutdown<IStreamingSource>(const cStreamingGraph&);
template tResult shutdown<IStreamingSink>(const cStreamingGraph&);

// Finds the first object, in graph order, that fits the interface behind pObject, and returns
// ERR_NOT_FOUND if none does.
tResult get_streaming_graph_object(const IStreamingGraph& oGraph,
                                   iobject_ptr<dava::ant::IObject>& pObject)
{
    object_enum<INamedGraphObject> lstObjects;
    const tResult nListed = oGraph.GetNamedGraphObjects(lstObjects);
    if (nListed.IsFailed())
    {
        return passed_on(nListed, __LINE__, "get_streaming_graph_object");
    }
    for (const auto& pCandidate : lstObjects)
    {
        // The attempt to put the candidate into pObject is itself the test: Reset must succeed and
        // leave a non-null pointer. The second half matters because an answer of success alone
        // does not show that something was stored.
        if (pObject.Reset(object_ptr<dava::ant::IObject>(pCandidate)).IsOk() && pObject.Get())
        {
            return ERR_NOERROR;
        }
    }
    return ERR_NOT_FOUND;
}

// Offers all objects of the graph to lstObjects in order. The list is not cleared here, so what it
// already held is kept, and the answers of PushObject are not looked at, so an object the list
// does not take is passed over.
tResult get_streaming_graph_objects(const IStreamingGraph& oGraph,
                                    dava::ant::iobject_enum<dava::ant::IObject>& lstObjects)
{
    object_enum<INamedGraphObject> lstOwn;
    const tResult nListed = oGraph.GetNamedGraphObjects(lstOwn);
    if (nListed.IsFailed())
    {
        return passed_on(nListed, __LINE__, "get_streaming_graph_objects");
    }
    for (const auto& pObject : lstOwn)
    {
        lstObjects.PushObject(object_ptr<dava::ant::IObject>(pObject));
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
