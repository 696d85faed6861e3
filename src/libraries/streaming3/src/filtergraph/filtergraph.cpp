// What a filter graph holds and how objects and connections enter and
// leave it.
#include <vexostreaming3/filtergraph.h>

#include "../graph/connection_lookup.h"
#include "../graph/graph_failures.h"
#include "../private/filter_graph_connections/filter_graph_connection.h"
#include "filtergraph_private.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/pin_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>

#include <unordered_set>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_cast;
using dava::ant::iobject_ptr;
using dava::ant::object_enum;
using dava::ant::object_ptr;
using detail::caught;
using detail::passed_on;

cFilterGraph::cFilterGraph() : m_eState(tFilterState::State_Constructed), m_bNested(false)
{
    _d = new cFilterGraphPrivate();
    _d.Set_p(this);
}

// Goes down level by level first, which also takes the connections down, and only then shuts the
// objects themselves. An exception is logged here because one that left a destructor would end the
// process.
cFilterGraph::~cFilterGraph()
{
    try
    {
        SetState(tFilterState::State_Constructed);
        DestructAllObjects();
    }
    catch (...)
    {
        detail::log_failure(caught(detail::filtergraph_source, __LINE__, "~cFilterGraph"),
                            detail::filtergraph_source);
    }
}

IFilter::tFilterState cFilterGraph::GetState() const
{
    return m_eState;
}

// A parent that is a filter graph makes this one nested; null or another kind of parent makes it
// top-level. StepUp and StepDown depend on the flag: a nested graph moves only its filters and
// sub-graphs and leaves connections, runners, sources and sinks to the top-level graph.
tResult cFilterGraph::SetParent(const dava::ant::IObject* pParent)
{
    m_bNested = pParent != nullptr && dava_cast<const IFilterGraph*>(pParent) != nullptr;
    return named_graph_object<IFilterGraph>::SetParent(pParent);
}

tBool cFilterGraph::IsNested() const
{
    return m_bNested;
}

// Only stored here. StepUp compares it with each level it enters, so a change takes effect on a
// later rise and does not touch connections that exist already.
tVoid cFilterGraph::SetConnectionCreationState(tFilterState eState)
{
    _d->m_eConnectionCreationState = eState;
}

IFilter::tFilterState cFilterGraph::GetConnectionCreationState() const
{
    return _d->m_eConnectionCreationState;
}

tResult cFilterGraph::SetGraphObjectState(INamedGraphObject* pObject, tFilterState eState) const
{
    return set_graph_object_state(pObject, eState);
}

// Searches the sub-graphs of the object for this graph, with a stack in place of recursion. If A
// holds B and A is now to be added to B, the search starts at A, pushes B, finds that B is this
// graph and returns true. Adding a graph to itself is found on the first step.
tBool cFilterGraph::WouldContainItself(const iobject_ptr<INamedGraphObject>& pObject) const
{
    const IFilterGraph* pSelf = this;
    std::vector<object_ptr<IFilterGraph>> vecToVisit;
    std::unordered_set<const IFilterGraph*> setVisited;
    // Empty when the object is no filter graph. The stack then stays empty and the answer is
    // false.
    const object_ptr<IFilterGraph> pGraph(pObject);
    if (pGraph)
    {
        vecToVisit.push_back(pGraph);
    }
    while (!vecToVisit.empty())
    {
        const object_ptr<IFilterGraph> pVisit = vecToVisit.back();
        vecToVisit.pop_back();
        if (pVisit.Get() == pSelf)
        {
            return true;
        }
        // A graph reached by two paths is expanded once, which also ends the walk if the graphs
        // below form a loop.
        if (!setVisited.insert(pVisit.Get()).second)
        {
            continue;
        }
        object_enum<IFilterGraph, INamedGraphObject> lstSubGraphs;
        pVisit->GetNamedGraphObjects(lstSubGraphs);
        vecToVisit.insert(vecToVisit.end(), lstSubGraphs.begin(), lstSubGraphs.end());
    }
    return false;
}

// The three tests are independent, since one object may be a port of several kinds and then has to
// be registered as each. An object that is no port passes through with success. Failures carry the
// name of the calling method.
tResult cFilterGraph::RegisterPort(const iobject_ptr<INamedGraphObject>& pObject)
{
    if (dava_cast<IFilterGraphDataPort*>(pObject.Get()) != nullptr)
    {
        const tResult nResult = RegisterPin(object_ptr<IPin>(pObject));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    if (dava_cast<IFilterGraphInterfacePort*>(pObject.Get()) != nullptr)
    {
        const tResult nResult = RegisterBindingObject(object_ptr<IBindingObject>(pObject));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    if (dava_cast<IFilterGraphRunnerPort*>(pObject.Get()) != nullptr)
    {
        const tResult nResult = RegisterRunner(object_ptr<IRunner>(pObject));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    return ERR_NOERROR;
}

// Mirrors RegisterPort, but goes on whatever the single calls return, so one failing kind does not
// keep the others registered.
tVoid cFilterGraph::UnregisterPort(const iobject_ptr<INamedGraphObject>& pObject)
{
    if (dava_cast<IFilterGraphDataPort*>(pObject.Get()) != nullptr)
    {
        UnregisterPin(object_ptr<IPin>(pObject));
    }
    if (dava_cast<IFilterGraphInterfacePort*>(pObject.Get()) != nullptr)
    {
        UnregisterBindingObject(object_ptr<IBindingObject>(pObject));
    }
    if (dava_cast<IFilterGraphRunnerPort*>(pObject.Get()) != nullptr)
    {
        UnregisterRunner(object_ptr<IRunner>(pObject));
    }
}

// All checks come before the first change, so a refused name or a loop leaves the graph as it was.
// After them the object is registered as a port, listed, given its parent and brought to the state
// of the graph, in that order.
tResult cFilterGraph::AddNamedGraphObject(const iobject_ptr<INamedGraphObject>& pObject, int nOrder)
{
    if (!pObject.Get())
    {
        return ERR_POINTER;
    }
    try
    {
        vexo_util::cString strName;
        tResult nResult = pObject->GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
        if (strName.IsEmpty())
        {
            return tResult(ERR_INVALID_ARG, "No name set for graph object.", __LINE__,
                           detail::filtergraph_source, "AddNamedGraphObject");
        }
        nResult = CheckName(strName);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
        // State changes are handed down from graph to sub-graph, so a graph that contained itself
        // would never finish one.
        if (WouldContainItself(pObject))
        {
            return tResult(
                ERR_INVALID_ARG,
                vexo_util::cString::Format("Filter graph '%s' can not contain itself.",
                                           get_named_graph_object_full_name(*this).GetPtr())
                    .GetPtr(),
                __LINE__, detail::filtergraph_source, "AddNamedGraphObject");
        }
        // The object is listed only if its port registration succeeded; one check below then
        // covers both steps.
        nResult = RegisterPort(pObject);
        if (nResult.IsOk())
        {
            nResult = cGraph::AddNamedGraphObject(pObject, nOrder);
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
        // Has to come before the state change. A sub-graph learns from its parent that it is
        // nested, and without that it would make connections and start runners on its own.
        pObject->SetParent(static_cast<const IGraph*>(this));
        // Lets the new object catch up with the graph: a filter added to a running graph is itself
        // taken to State_Running.
        nResult = set_graph_object_state(pObject.Get(), m_eState);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddNamedGraphObject");
        }
    }
    catch (...)
    {
        return caught(detail::filtergraph_source, __LINE__, "AddNamedGraphObject");
    }
    return ERR_NOERROR;
}

// The object leaves the list first. If that fails, its port registrations, parent and state are
// left alone.
tResult cFilterGraph::RemoveNamedGraphObject(const iobject_ptr<INamedGraphObject>& pObject)
{
    try
    {
        const tResult nResult = cGraph::RemoveNamedGraphObject(pObject);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "RemoveNamedGraphObject");
        }
        // A port that left the graph is no longer one of its connectors.
        UnregisterPort(pObject);
        DestructObject(pObject);
    }
    catch (...)
    {
        return caught(detail::filtergraph_source, __LINE__, "RemoveNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Null is ignored. The result of the state change is not passed on, so a caller cannot tell from
// here whether the shutdown succeeded.
tVoid cFilterGraph::DestructObject(const iobject_ptr<INamedGraphObject>& pObject)
{
    if (!pObject.Get())
    {
        return;
    }
    pObject->SetParent(nullptr);
    SetGraphObjectState(pObject.Get(), tFilterState::State_Shutdown);
}

// Works on a list of its own. The objects are not removed from the graph here; they lose their
// parent and are sent to State_Shutdown.
tVoid cFilterGraph::DestructAllObjects()
{
    object_enum<INamedGraphObject, INamedGraphObject, std::vector> lstObjects;
    GetNamedGraphObjects(lstObjects);
    for (const auto& pObject : lstObjects)
    {
        DestructObject(pObject);
    }
}

// Checks the names, looks up both ends and creates the connection without connecting it: that
// happens when the graph rises to its connection-creation state. This is why connections are
// accepted only in State_Constructed, before any rise has begun.
tResult cFilterGraph::AddConnection(const tChar* strName, const tChar* strSource,
                                    const tChar* strSourceConnector, const tChar* strDestination,
                                    const tChar* strDestinationConnector, int nOrder, bool bSync)
{
    try
    {
        if (m_eState != tFilterState::State_Constructed)
        {
            return tResult(ERR_INVALID_STATE,
                           "Filtergraph must be in State_Constructed to add connections", __LINE__,
                           detail::filtergraph_source, "AddConnection");
        }
        tResult nResult = detail::check_connection_names(
            {strName, strSource, strSourceConnector, strDestination, strDestinationConnector},
            detail::filtergraph_source, __LINE__);
        object_ptr<INamedGraphObject> pSource;
        object_ptr<INamedGraphObject> pDestination;
        // With a bad name the lookup is skipped and the first failure is the one reported below.
        if (nResult.IsOk())
        {
            nResult = detail::find_connection_ends(*this, strName, strSource, strDestination,
                                                   pSource, pDestination);
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "AddConnection");
        }
        nResult = private_implementations::create_connection(
            *this, strName, strSource, strSourceConnector, strDestination, strDestinationConnector,
            pSource, pDestination, nOrder, bSync);
        if (nResult.IsFailed())
        {
            // The text about incompatible items is added to whatever failure the creation
            // returned, so the underlying result holds the actual cause.
            return passed_on(
                nResult, __LINE__, "AddConnection",
                vexo_util::cString::Format("The connection items '%s' and '%s' are not compatible.",
                                           strSource, strDestination)
                    .GetPtr());
        }
    }
    catch (...)
    {
        return caught(detail::filtergraph_source, __LINE__, "AddConnection");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
