// The state machine of filter graphs: level by level, with the connections
// made at the connection-creation state and the active runners started
// once everything but the sources runs.
#include <vexostreaming3/filtergraph.h>

#include "../graph/graph_failures.h"
#include "filtergraph_private.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_cast;
using dava::ant::object_enum;
using detail::caught;
using detail::filtergraph_source;
using detail::passed_on;

namespace
{

typedef IFilter::tFilterState tFilterState;
typedef IFilterGraphConnection::eCategory eCategory;

int as_number(tFilterState eState)
{
    return static_cast<int>(eState);
}

/// The states at which a top-level graph passes on its way up.
bool is_level_of_rise(tFilterState eState)
{
    // These are the values 2 to 4. State_Constructed lies outside because a rise starts above it:
    // StepUp is never called with it, so connections set for it would not be made.
    return eState >= tFilterState::State_Initialized && eState <= tFilterState::State_Running;
}

// Only a warning: the graph still goes up, with its connections left unmade.
tVoid warn_never_connecting(const cFilterGraph& oGraph)
{
    const vexo_util::cString strMessage = vexo_util::cString::Format(
        "Filter graph '%s' makes no connections: its connection-creation state %d is none of "
        "State_Initialized (2), State_Ready (3) and State_Running (4).",
        get_named_graph_object_full_name(oGraph).GetPtr(),
        as_number(oGraph.GetConnectionCreationState()));
    vexo_util::log::add_entry(vexo_util::log::Warning, strMessage.GetPtr(), filtergraph_source);
}

/// The connections of the graph tree, in the order of get_all_items.
tResult
collect_connections(const cFilterGraph& oGraph,
                    std::vector<dava::ant::object_ptr<IFilterGraphConnection>>& vecConnections)
{
    // The list is copied even when the collection failed; callers have to check the result before
    // using it.
    object_enum<IFilterGraphConnection, IFilterGraphConnection, std::vector> lstConnections;
    const tResult nResult = get_all_items<IFilterGraphConnection>(oGraph, lstConnections);
    vecConnections.assign(lstConnections.begin(), lstConnections.end());
    return nResult;
}

/// @p fnStep for every connection of the tree of @p eCategory that is not
/// connected, in order; the first failure is returned.
template <typename STEP>
tResult for_unconnected(const cFilterGraph& oGraph, eCategory eWanted, STEP fnStep,
                        const tChar* strFunction)
{
    try
    {
        // The connections are gathered before the first step, and the object pointers keep them
        // alive while the steps run.
        std::vector<dava::ant::object_ptr<IFilterGraphConnection>> vecConnections;
        tResult nResult = collect_connections(oGraph, vecConnections);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, strFunction);
        }
        for (const auto& pConnection : vecConnections)
        {
            // Skipping what is connected already makes a repeated call harmless and leaves earlier
            // connections alone.
            if (pConnection->GetCategory() != eWanted || pConnection->IsConnected())
            {
                continue;
            }
            nResult = fnStep(*pConnection.Get());
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __LINE__, strFunction);
            }
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, strFunction);
    }
    return ERR_NOERROR;
}

// Takes the name and the number in the same order as the short message in set_graph_object_state,
// so either text can be used with the same arguments.
const tChar* const s_strChangeTypeHint =
    "Error changing state of '%s' to %d. This might be due to the filter expecting connections "
    "to be already established during its call to Init(StageNormal). Before VEXO 3.8 "
    "connections had been established erroneously between StageFirst and StageNormal. This has "
    "been corrected to be done between StageNormal and StageReady as was correctly documented "
    "but implemented wrong. If you believe this to be the source for this error, you can change "
    "back to the old behaviour of the Session Manager by setting the "
    "VEXO_CONNECTION_CREATION_STATE environment variable to '2', or recompile the filter with "
    "VEXO 3.8.";

} // namespace

// A failed rise is undone and m_eState stays as it was. A failed descent is not: the graph counts
// as being in the lower state and the failure is only reported. Asking for the current state runs
// no step and succeeds.
tResult cFilterGraph::SetState(tFilterState eState)
{
    if (eState == tFilterState::State_Shutdown)
    {
        return tResult(ERR_INVALID_STATE,
                       "A filter graph does not go to State_Shutdown; its objects do when they "
                       "leave it.",
                       __LINE__, filtergraph_source, "SetState");
    }
    if (eState > tFilterState::State_Running)
    {
        return tResult(
            ERR_INVALID_ARG,
            vexo_util::cString::Format("Invalid filter state %d.", as_number(eState)).GetPtr(),
            __LINE__, filtergraph_source, "SetState");
    }
    const tFilterState ePrevious = m_eState;
    tFilterState eReached = ePrevious;
    const tResult nResult = SetStateImpl(ePrevious, eState, eReached);
    if (nResult.IsFailed() && eState > ePrevious)
    {
        // Going back starts at the level that failed, since some objects may have reached it. On a
        // rise from 2 to 4 that fails at 4, eReached is 4 and the way back steps to 3 and then to
        // 2. The result of going back is dropped in favour of the original failure.
        tFilterState eBack = eReached;
        SetStateImpl(eReached, ePrevious, eBack);
        return passed_on(nResult, __LINE__, "SetState");
    }
    m_eState = eState;
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, "SetState") : nResult;
}

// Moves one level at a time, and at most one of the two loops runs. From 2 to 4 it calls StepUp
// with 3 and 4; from 4 to 2 it calls StepDown with 3 and 2. It does not set m_eState, which is
// left to SetState.
tResult cFilterGraph::SetStateImpl(tFilterState eFrom, tFilterState eTo,
                                   tFilterState& eReached) const
{
    tUInt8 ui8Level = static_cast<tUInt8>(eFrom);
    while (ui8Level < static_cast<tUInt8>(eTo))
    {
        // Set before the step is tried, so after a failure it names the level that was only partly
        // reached.
        eReached = static_cast<tFilterState>(ui8Level + 1);
        const tResult nResult = StepUp(eReached);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "SetStateImpl");
        }
        ui8Level = static_cast<tUInt8>(eReached);
    }
    // Every step down is taken: the first failure of a source or sink is
    // reported once the graph is down.
    detail::cFirstFailure oFirst;
    while (ui8Level > static_cast<tUInt8>(eTo))
    {
        eReached = static_cast<tFilterState>(ui8Level - 1);
        oFirst.Add(StepDown(eReached));
        ui8Level = static_cast<tUInt8>(eReached);
    }
    return oFirst.Get().IsFailed() ? passed_on(oFirst.Get(), __LINE__, "SetStateImpl")
                                   : tResult(ERR_NOERROR);
}

// Static connections come first, outputs before inputs, followed by the three dynamic categories.
// Any failure stops everything after it. StepDown disconnects the categories in exactly the
// opposite order, so a change here needs the same change there.
tResult cFilterGraph::MakeConnections() const
{
    tResult nResult = connect_all(*this, IFilterGraphConnection::static_out);
    if (nResult.IsOk())
    {
        nResult = connect_all(*this, IFilterGraphConnection::static_in);
    }
    for (const eCategory eDynamic :
         {IFilterGraphConnection::dynamic_in, IFilterGraphConnection::dynamic_out,
          IFilterGraphConnection::dynamic_runner})
    {
        if (nResult.IsOk())
        {
            // A dynamic category is requested as a whole before any connection of it is connected.
            nResult = request_all(*this, eDynamic);
        }
        if (nResult.IsOk())
        {
            nResult = connect_all(*this, eDynamic);
        }
    }
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, "MakeConnections") : nResult;
}

// Brings the graph and what it holds up to one level, stopping at the first failure; SetState then
// takes the graph back down.
tResult cFilterGraph::StepUp(tFilterState eLevel) const
{
    // The top-level graph collects connections, runners, sources and sinks from the whole tree. A
    // nested graph that handled them as well would do the same work twice.
    if (m_bNested)
    {
        return set_state_of_filters_and_subgraphs(*this, eLevel, true);
    }
    // Each full rise passes State_Initialized once, so the warning appears once per rise and not
    // at every level.
    if (eLevel == tFilterState::State_Initialized &&
        !is_level_of_rise(GetConnectionCreationState()))
    {
        warn_never_connecting(*this);
    }
    tResult nResult;
    // Connections are made before the objects enter the level. With the default of State_Ready, a
    // filter finds them in place during its step from State_Initialized to State_Ready. If no
    // connection is due, nResult keeps its initial success and the steps below run.
    if (eLevel == GetConnectionCreationState())
    {
        nResult = MakeConnections();
    }
    // On the way to running the receiving side goes first: sinks, filters, active runners, and
    // sources last, so nothing is produced before there is something to take it.
    if (eLevel == tFilterState::State_Running)
    {
        if (nResult.IsOk())
        {
            nResult = set_state_of_all<IStreamingSink>(*this, eLevel, false);
        }
        if (nResult.IsOk())
        {
            nResult = set_state_of_filters_and_subgraphs(*this, eLevel, true);
        }
        if (nResult.IsOk())
        {
            nResult = activate_all_runners(*this);
        }
        if (nResult.IsOk())
        {
            nResult = set_state_of_all<IStreamingSource>(*this, eLevel, false);
        }
    }
    else
    {
        // Below State_Running the order is turned round: sources, then filters, then sinks.
        if (nResult.IsOk())
        {
            nResult = set_state_of_all<IStreamingSource>(*this, eLevel, false);
        }
        if (nResult.IsOk())
        {
            nResult = set_state_of_filters_and_subgraphs(*this, eLevel, true);
        }
        if (nResult.IsOk())
        {
            nResult = set_state_of_all<IStreamingSink>(*this, eLevel, false);
        }
    }
    return nResult;
}

// Takes the graph down by one level and carries on through failures, so that a single object
// cannot keep the rest up. What is returned is the first failure of a source or sink.
tResult cFilterGraph::StepDown(tFilterState eLevel) const
{
    if (m_bNested)
    {
        return set_state_of_filters_and_subgraphs(*this, eLevel, false);
    }
    detail::cFirstFailure oFirst;
    if (eLevel == tFilterState::State_Ready)
    {
        // Leaving State_Running: the runners stop whatever the sources say.
        oFirst.Add(set_state_of_all<IStreamingSource>(*this, eLevel, true, false));
        deactivate_all_runners(*this);
        // With false as last argument, failures of single filters are logged inside the call and
        // do not reach oFirst.
        set_state_of_filters_and_subgraphs(*this, eLevel, false);
        oFirst.Add(set_state_of_all<IStreamingSink>(*this, eLevel, true, false));
    }
    else
    {
        // The exact reverse of the order in StepUp for the lower levels, as the branch above
        // reverses the one for State_Running.
        oFirst.Add(set_state_of_all<IStreamingSink>(*this, eLevel, true, false));
        set_state_of_filters_and_subgraphs(*this, eLevel, false);
        oFirst.Add(set_state_of_all<IStreamingSource>(*this, eLevel, true, false));
    }
    // Reaching State_Initialized takes the connections down, whatever the
    // connection-creation state; so does reaching State_Constructed, for
    // those made at State_Initialized.
    if (eLevel == tFilterState::State_Initialized || eLevel == tFilterState::State_Constructed)
    {
        // The categories run backwards through the order of MakeConnections.
        for (const eCategory eConnected :
             {IFilterGraphConnection::dynamic_runner, IFilterGraphConnection::dynamic_out,
              IFilterGraphConnection::dynamic_in, IFilterGraphConnection::static_in,
              IFilterGraphConnection::static_out})
        {
            // Connections that are down already are skipped, so passing both levels on the way to
            // State_Constructed does no work twice.
            disconnect_all(*this, eConnected);
        }
    }
    return oFirst.Get();
}

// A streaming service has one step fewer than a filter. It stays in its State_Constructed while
// the filters go to State_Initialized, initialises when they become ready and runs when they run.
// Values without a case map to State_Shutdown.
IStreamingService::tStreamingState map_filter_state(const tFilterState& eState)
{
    switch (eState)
    {
    case tFilterState::State_Constructed:
    case tFilterState::State_Initialized:
        return IStreamingService::State_Constructed;
    case tFilterState::State_Ready:
        return IStreamingService::State_Initialized;
    case tFilterState::State_Running:
        return IStreamingService::State_Running;
    case tFilterState::State_Shutdown:
    default:
        return IStreamingService::State_Shutdown;
    }
}

// Null is an error, but an object that is neither filter nor streaming service has no state and
// counts as success. Any failure comes back with the full name of the object and the number of the
// state asked for.
tResult set_graph_object_state(INamedGraphObject* pObject, tFilterState eState)
{
    if (pObject == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        IFilter* pFilter = dava_cast<IFilter*>(pObject);
        // Looked up only if the object is no filter, so an object that is both is driven as a
        // filter.
        IStreamingService* pService = pFilter ? nullptr : dava_cast<IStreamingService*>(pObject);
        if (pFilter == nullptr && pService == nullptr)
        {
            return ERR_NOERROR;
        }
        // Starting at the target means that if GetState throws, eBefore is not below eState and
        // the hint about ChangeType is not given.
        tFilterState eBefore = eState;
        tResult nResult;
        // The inner try turns an exception of the object into a result, so that the message with
        // its name is still added. The outer one covers the casts and the building of that
        // message.
        try
        {
            if (pFilter != nullptr)
            {
                eBefore = pFilter->GetState();
                nResult = pFilter->SetState(eState);
            }
            else
            {
                nResult = pService->SetState(map_filter_state(eState));
            }
        }
        catch (...)
        {
            nResult = caught(filtergraph_source, __LINE__, "set_graph_object_state");
        }
        if (nResult.IsOk())
        {
            return ERR_NOERROR;
        }
        // The long hint is chosen only for a filter rising to State_Initialized that failed with
        // ERR_INVALID_STATE and whose result text mentions ChangeType. Other failures get the
        // short message.
        const bool bChangeType =
            pFilter != nullptr && eBefore < eState && eState == tFilterState::State_Initialized &&
            nResult.GetErrorCode().value == tResult(ERR_INVALID_STATE).GetErrorCode().value &&
            std::string(vexo_util::to_string(nResult).GetPtr()).find("ChangeType") !=
                std::string::npos;
        const vexo_util::cString strMessage = vexo_util::cString::Format(
            bChangeType ? s_strChangeTypeHint : "Error changing state of '%s' to %d.",
            get_named_graph_object_full_name(*pObject).GetPtr(), as_number(eState));
        return passed_on(nResult, __LINE__, "set_graph_object_state", strMessage.GetPtr());
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "set_graph_object_state");
    }
}

// Touches only the direct children of the graph. A sub-graph gets its new state like a filter and,
// being nested, passes it on to its own children, so each graph of the tree handles its own level.
// Without bStopOnError failures are logged and the return value is success.
tResult set_state_of_filters_and_subgraphs(const cFilterGraph& oGraph, tFilterState eState,
                                           bool bStopOnError)
{
    try
    {
        object_enum<IFilter, INamedGraphObject, std::vector> lstFilters;
        const tResult nListed = oGraph.GetNamedGraphObjects(lstFilters);
        if (nListed.IsFailed())
        {
            return passed_on(nListed, __LINE__, "set_state_of_filters_and_subgraphs");
        }
        for (const auto& pFilter : lstFilters)
        {
            const tResult nResult = oGraph.SetGraphObjectState(pFilter.Get(), eState);
            if (nResult.IsFailed() && bStopOnError)
            {
                return passed_on(nResult, __LINE__, "set_state_of_filters_and_subgraphs");
            }
            detail::log_failure(nResult, filtergraph_source);
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "set_state_of_filters_and_subgraphs");
    }
    return ERR_NOERROR;
}

// Unlike the function for filters, this one covers all T of the graph tree in one call. With
// bStopOnError it ends at the first failure; without it, each failure is logged, the rest are
// still changed and the first failure is returned.
template <typename T>
tResult set_state_of_all(const cFilterGraph& oGraph, tFilterState eState, bool bReverse,
                         bool bStopOnError)
{
    try
    {
        object_enum<T, T, std::vector> lstItems;
        const tResult nListed = get_all_items<T>(oGraph, lstItems);
        if (nListed.IsFailed())
        {
            return passed_on(nListed, __LINE__, "set_state_of_all");
        }
        std::vector<dava::ant::object_ptr<T>> vecItems(lstItems.begin(), lstItems.end());
        if (bReverse)
        {
            // On the way down the items are visited last to first, undoing the order of the way
            // up.
            std::reverse(vecItems.begin(), vecItems.end());
        }
        detail::cFirstFailure oFirst;
        for (const auto& pItem : vecItems)
        {
            // Goes through the method of the graph, not straight to the item, so services get
            // their state mapped and failures get the item's name.
            const tResult nResult = oGraph.SetGraphObjectState(pItem.Get(), eState);
            if (nResult.IsFailed() && bStopOnError)
            {
                return passed_on(nResult, __LINE__, "set_state_of_all");
            }
            detail::log_failure(nResult, filtergraph_source);
            oFirst.Add(nResult);
        }
        return oFirst.Get().IsFailed() ? passed_on(oFirst.Get(), __LINE__, "set_state_of_all")
                                       : tResult(ERR_NOERROR);
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "set_state_of_all");
    }
}

// The template is defined in this source file, so other units can link only against the types
// instantiated here. A further type needs its own line.
template tResult set_state_of_all<IStreamingSink>(const cFilterGraph&, tFilterState, bool, bool);
template tResult set_state_of_all<IStreamingSource>(const cFilterGraph&, tFilterState, bool, bool);

// Stops at the first failure and leaves the connections already made. When this happens on the
// rise from State_Initialized to State_Ready, SetState steps back to State_Initialized, and that
// step disconnects them.
tResult connect_all(const cFilterGraph& oGraph, eCategory eCategory)
{
    return for_unconnected(
        oGraph, eCategory,
        [](IFilterGraphConnection& oConnection) { return oConnection.Connect(); }, "connect_all");
}

tResult request_all(const cFilterGraph& oGraph, eCategory eCategory)
{
    return for_unconnected(
        oGraph, eCategory,
        [](IFilterGraphConnection& oConnection) { return oConnection.Request(); }, "request_all");
}

// Visits the connections last to first and skips other categories and those not connected. The
// walk over this category ends at the first Disconnect that fails.
tResult disconnect_all(const cFilterGraph& oGraph, eCategory eCategory)
{
    try
    {
        std::vector<dava::ant::object_ptr<IFilterGraphConnection>> vecConnections;
        tResult nResult = collect_connections(oGraph, vecConnections);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "disconnect_all");
        }
        for (auto itConnection = vecConnections.rbegin(); itConnection != vecConnections.rend();
             ++itConnection)
        {
            if ((*itConnection)->GetCategory() != eCategory || !(*itConnection)->IsConnected())
            {
                continue;
            }
            nResult = (*itConnection)->Disconnect();
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __LINE__, "disconnect_all");
            }
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "disconnect_all");
    }
    return ERR_NOERROR;
}

// A runner that fails ends the walk, and those before it stay active. They are stopped by the step
// back to State_Ready that SetState makes after a failed rise.
tResult activate_all_runners(const cFilterGraph& oGraph)
{
    try
    {
        object_enum<IActiveRunner, IActiveRunner, std::vector> lstRunners;
        tResult nResult = get_all_items<IActiveRunner>(oGraph, lstRunners);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "activate_all_runners");
        }
        for (const auto& pRunner : lstRunners)
        {
            nResult = pRunner->Activate();
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __LINE__, "activate_all_runners");
            }
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "activate_all_runners");
    }
    return ERR_NOERROR;
}

// Stops the runners in reverse order and returns success in every case; failures are only logged.
// After a rise that failed halfway it also calls Deactivate on runners that were not activated.
tResult deactivate_all_runners(const cFilterGraph& oGraph)
{
    // Declared outside the try, so runners collected before an exception are still deactivated
    // below.
    object_enum<IActiveRunner, IActiveRunner, std::vector> lstRunners;
    try
    {
        get_all_items<IActiveRunner>(oGraph, lstRunners);
    }
    catch (...)
    {
        detail::log_failure(caught(filtergraph_source, __LINE__, "deactivate_all_runners"),
                            filtergraph_source);
    }
    for (auto itRunner = lstRunners.rbegin(); itRunner != lstRunners.rend(); ++itRunner)
    {
        tResult nResult;
        // Each runner has its own try, so an exception from one does not leave the remaining ones
        // active.
        try
        {
            nResult = (*itRunner)->Deactivate();
        }
        catch (...)
        {
            nResult = caught(filtergraph_source, __LINE__, "deactivate_all_runners");
        }
        detail::log_failure(nResult, filtergraph_source);
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
