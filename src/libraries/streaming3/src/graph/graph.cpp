/*
 * Keeps the objects of a graph in two tables, one that finds them by name and one that lists them
 * in a chosen order, and resolves dotted names through nested graphs. Adding an object fills both
 * tables, while an alias enters just the name table, so the name table may be the larger one.
 * Removal first takes away the connections that touch the object, then its entries in the tables.
 * Exceptions are turned into results at the border of the methods that can meet them, and failures
 * passed up get the place added. Lists handed to callers are copied first, so no iterator is open
 * while foreign code runs.
 */
#include <vexostreaming3/graph.h>

#include <vexostreaming3/graph_connection_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace
{

typedef dava::ant::object_ptr<INamedGraphObject> tObjectPtr;

tResult annotated(const tResult& nResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(nResult, __FILE__, nLine, strFunction, "");
}

// Call it inside a catch block only: it reads the exception that is being handled.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

tResult no_name_given(tInt32 nLine, const tChar* strFunction)
{
    return tResult(ERR_POINTER, "no graph object name given", nLine, __FILE__, strFunction);
}

// Building a std::string from a null pointer is undefined, so a null text becomes an empty one.
std::string text_of(const vexo_util::cString& strText)
{
    return strText.GetPtr() ? strText.GetPtr() : "";
}

} // namespace

// Both tables hold references to their objects. An object has at least as many entries in
// m_mapNames as in m_mapObjects; GetAliasObjects relies on this when it compares the sizes.
class cGraph::cGraphPrivate : public vexo_util::d_ptr_impl<cGraph, cGraphPrivate>
{
public:
    /// Byte order of the names, as strcmp.
    std::map<vexo_util::cString, tObjectPtr> m_mapNames;
    /// Equal keys keep the order of adding: a multimap inserts behind them.
    std::multimap<int, tObjectPtr> m_mapObjects;

    // Returns a copy with references of its own, in ascending order number. A caller can run
    // through it while the tables change, and the objects stay alive meanwhile.
    std::vector<tObjectPtr> Objects() const
    {
        std::vector<tObjectPtr> vecObjects;
        vecObjects.reserve(m_mapObjects.size());
        for (const auto& oEntry : m_mapObjects)
        {
            vecObjects.push_back(oEntry.second);
        }
        return vecObjects;
    }
};

cGraph::cGraph()
{
    _d = new cGraphPrivate();
    _d.Set_p(this);
}

cGraph::~cGraph()
{
    // Emptied before the objects go, so that an object whose destruction
    // reaches back into the graph finds it empty.
    std::map<vexo_util::cString, tObjectPtr> mapNames;
    std::multimap<int, tObjectPtr> mapObjects;
    // The swapped tables are locals and release their objects at the end of this body, when _d
    // still exists. A call back into the graph therefore meets valid, empty tables.
    mapNames.swap(_d->m_mapNames);
    mapObjects.swap(_d->m_mapObjects);
}

// Succeeds if the name is free. Aliases share the table with the names of objects, so either kind
// blocks the other.
tResult cGraph::CheckName(const vexo_util::cString& strName) const
{
    try
    {
        if (_d->m_mapNames.find(strName) != _d->m_mapNames.end())
        {
            const std::string strMessage =
                "There is already a graph object with the name '" + text_of(strName) + "'.";
            return tResult(ERR_RESOURCE_IN_USE, strMessage.c_str(), __LINE__, __FILE__,
                           "CheckName");
        }
    }
    catch (...)
    {
        return caught(__LINE__, "CheckName");
    }
    return ERR_NOERROR;
}

// Enters the object under the name it has at this moment. The key is a copy, so a later change of
// the object's name does not move the entry. Objects with a lower nOrder are listed first: A with
// 5, B with 0 and C with 5 come out as B, A, C.
tResult cGraph::AddNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                                    int nOrder)
{
    try
    {
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        vexo_util::cString strName;
        tResult nResult = pObject->GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "AddNamedGraphObject");
        }
        if (strName.IsEmpty())
        {
            return tResult(ERR_INVALID_ARG, "No name set for graph object.", __LINE__, __FILE__,
                           "AddNamedGraphObject");
        }
        nResult = CheckName(strName);
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "AddNamedGraphObject");
        }
        const tObjectPtr pHeld(pObject);
        // CheckName found the name free, so this inserts, and the iterator is what the rollback
        // below erases.
        const auto itName = _d->m_mapNames.emplace(strName, pHeld).first;
        try
        {
            _d->m_mapObjects.emplace(nOrder, pHeld);
        }
        catch (...)
        {
            // A refused addition leaves both tables as they were.
            _d->m_mapNames.erase(itName);
            throw;
        }
    }
    catch (...)
    {
        return caught(__LINE__, "AddNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Enters the object in the name table alone. It can then be found by the alias, but
// GetNamedGraphObjects does not list it, and it need not belong to this graph.
tResult cGraph::AddAlias(const tChar* strAlias,
                         const dava::ant::iobject_ptr<INamedGraphObject>& pObject)
{
    try
    {
        if (strAlias == nullptr || *strAlias == '\0')
        {
            return tResult(ERR_INVALID_ARG, "No alias name set for graph object.", __LINE__,
                           __FILE__, "AddAlias");
        }
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        const vexo_util::cString strName(strAlias);
        const tResult nResult = CheckName(strName);
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "AddAlias");
        }
        _d->m_mapNames.emplace(strName, tObjectPtr(pObject));
    }
    catch (...)
    {
        return caught(__LINE__, "AddAlias");
    }
    return ERR_NOERROR;
}

// Lists the objects that are known here through an alias but were not added to this graph. One
// with two aliases is pushed twice, and an alias for an object of this graph is skipped.
tResult cGraph::GetAliasObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const
{
    try
    {
        // Equal sizes mean that no alias exists, which saves building the set. Three objects and
        // one alias give 4 names against 3 objects, so the search goes on.
        if (_d->m_mapNames.size() == _d->m_mapObjects.size())
        {
            return ERR_NOERROR;
        }
        std::unordered_set<const INamedGraphObject*> setOwn;
        for (const auto& oEntry : _d->m_mapObjects)
        {
            setOwn.insert(oEntry.second.Get());
        }
        // Collected before the first push, because PushObject runs code of the caller, which could
        // change the tables and invalidate the iterator.
        std::vector<tObjectPtr> vecAliased;
        for (const auto& oEntry : _d->m_mapNames)
        {
            if (setOwn.count(oEntry.second.Get()) == 0)
            {
                vecAliased.push_back(oEntry.second);
            }
        }
        for (const tObjectPtr& pObject : vecAliased)
        {
            lstObjects.PushObject(pObject);
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetAliasObjects");
    }
    return ERR_NOERROR;
}

// Finds an object by its exact name or an alias, in this graph alone; a dot has no special meaning
// here. Paths are split by get_named_graph_object_from_graph.
tResult cGraph::GetNamedGraphObject(const tChar* strName,
                                    dava::ant::iobject_ptr<dava::ant::IObject>& pObject) const
{
    try
    {
        if (strName == nullptr)
        {
            return no_name_given(__LINE__, "GetNamedGraphObject");
        }
        const auto itName = _d->m_mapNames.find(vexo_util::cString(strName));
        if (itName == _d->m_mapNames.end())
        {
            const std::string strMessage =
                std::string("There is no graph object with the name '") + strName + "'.";
            return tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__,
                           "GetNamedGraphObject");
        }
        // Held here: the caller's old object may reach back into the graph
        // when the reset releases it.
        const dava::ant::object_ptr<dava::ant::IObject> pFound(itName->second);
        pObject.Reset(pFound);
        // The caller's pointer may be for a narrower interface than IObject, as tObjectPtr is in
        // RemoveNamedGraphObject. Null after the reset means that the object exists but lacks that
        // interface, which is reported differently from an unknown name.
        if (!pObject.Get())
        {
            return ERR_NO_INTERFACE;
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Lists in ascending nOrder, objects with equal numbers in the order of adding. Names known just
// as aliases are left out.
tResult cGraph::GetNamedGraphObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const
{
    try
    {
        for (const tObjectPtr& pObject : _d->Objects())
        {
            lstObjects.PushObject(pObject);
        }
    }
    catch (...)
    {
        return caught(__LINE__, "GetNamedGraphObjects");
    }
    return ERR_NOERROR;
}

// An alias works here too, since the lookup covers both. The reference in pObject keeps the object
// alive during the removal.
tResult cGraph::RemoveNamedGraphObject(const tChar* strName)
{
    try
    {
        tObjectPtr pObject;
        const tResult nResult = GetNamedGraphObject(strName, pObject);
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "RemoveNamedGraphObject");
        }
        // Virtual: a derived graph's rules of removal apply.
        const tResult nRemoved = RemoveNamedGraphObject(
            static_cast<const dava::ant::iobject_ptr<INamedGraphObject>&>(pObject));
        if (nRemoved.IsFailed())
        {
            return annotated(nRemoved, __LINE__, "RemoveNamedGraphObject");
        }
    }
    catch (...)
    {
        return caught(__LINE__, "RemoveNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Connections go first, while the object is still in the tables. If that step fails, the object
// stays, but connections already erased are not put back. An object that is not in the graph is no
// error.
tResult cGraph::RemoveNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject)
{
    try
    {
        if (!pObject.Get())
        {
            return ERR_POINTER;
        }
        // The argument may refer to a pointer that the removal itself clears, so a reference of
        // its own is taken.
        const tObjectPtr pHeld(pObject);
        tResult nResult = RemoveAllConnectionsFrom(pHeld.Get());
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "RemoveNamedGraphObject");
        }
        nResult = EraseNamedObject(pHeld);
        if (nResult.IsFailed())
        {
            return annotated(nResult, __LINE__, "RemoveNamedGraphObject");
        }
    }
    catch (...)
    {
        return caught(__LINE__, "RemoveNamedGraphObject");
    }
    return ERR_NOERROR;
}

// Erases the connections that have pObject as source or destination, compared by identity and not
// by name. It stops at the first failure; what was erased before stays erased.
tResult cGraph::RemoveAllConnectionsFrom(const INamedGraphObject* pObject)
{
    try
    {
        if (pObject == nullptr)
        {
            return ERR_POINTER;
        }
        // The connections in name order, one per name entry, taken before
        // any is erased.
        std::vector<dava::ant::object_ptr<IGraphConnection>> vecConnections;
        for (const auto& oEntry : _d->m_mapNames)
        {
            dava::ant::object_ptr<IGraphConnection> pConnection =
                dava::ant::dava_object_ptr_cast<IGraphConnection>(oEntry.second);
            if (pConnection)
            {
                vecConnections.push_back(pConnection);
            }
        }
        for (const auto& pConnection : vecConnections)
        {
            tObjectPtr pSource;
            tResult nResult = pConnection->GetSource(pSource);
            if (nResult.IsFailed())
            {
                return annotated(nResult, __LINE__, "RemoveAllConnectionsFrom");
            }
            // The destination is asked for only if the source does not match, so a connection from
            // an object to itself is erased through its source.
            tBool bTouches = pSource.Get() == pObject;
            if (!bTouches)
            {
                tObjectPtr pDestination;
                nResult = pConnection->GetDestination(pDestination);
                if (nResult.IsFailed())
                {
                    return annotated(nResult, __LINE__, "RemoveAllConnectionsFrom");
                }
                bTouches = pDestination.Get() == pObject;
            }
            if (bTouches)
            {
                nResult = EraseObject(pConnection);
                if (nResult.IsFailed())
                {
                    return annotated(nResult, __LINE__, "RemoveAllConnectionsFrom");
                }
            }
        }
    }
    catch (...)
    {
        return caught(__LINE__, "RemoveAllConnectionsFrom");
    }
    return ERR_NOERROR;
}

// Searches both tables by pointer, because the key can be an alias or a name the object no longer
// has. Finding nothing is a success.
tResult cGraph::EraseNamedObject(const dava::ant::object_ptr<INamedGraphObject>& pObject)
{
    try
    {
        // Held until the end: the tables may hold the last references.
        const tObjectPtr pHeld(pObject);
        const INamedGraphObject* const pIdentity = pHeld.Get();

        auto& mapNames = _d->m_mapNames;
        const auto itName = std::find_if(mapNames.begin(), mapNames.end(),
                                         [pIdentity](const auto& oEntry)
                                         { return oEntry.second.Get() == pIdentity; });
        if (itName != mapNames.end())
        {
            mapNames.erase(itName);
        }

        auto& mapObjects = _d->m_mapObjects;
        const auto itObject = std::find_if(mapObjects.begin(), mapObjects.end(),
                                           [pIdentity](const auto& oEntry)
                                           { return oEntry.second.Get() == pIdentity; });
        if (itObject != mapObjects.end())
        {
            mapObjects.erase(itObject);
            // Done only for an object found in the order table. One known here just by an alias
            // keeps its parent, since it was never added to this graph.
            pHeld->SetParent(nullptr);
        }

        // Comes after the tables are updated, so the graph no longer lists the connection by the
        // time Disconnect runs.
        const dava::ant::object_ptr<IGraphConnection> pConnection =
            dava::ant::dava_object_ptr_cast<IGraphConnection>(pHeld);
        if (pConnection)
        {
            pConnection->Disconnect();
        }
    }
    catch (...)
    {
        return caught(__LINE__, "EraseObject");
    }
    return ERR_NOERROR;
}

// Resolves a path with one step per dot. For "a.b", the first step finds "a" at 0 and needs it to
// be a graph, then nStep becomes 2 and "b" is looked up in it. Any failing step ends the search
// with its failure.
tResult get_named_graph_object_from_graph(IGraph& oGraph, const tChar* strName,
                                          dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    try
    {
        if (strName == nullptr)
        {
            return no_name_given(__LINE__, "get_named_graph_object_from_graph");
        }
        // A loop over the steps, not a recursion, and no copies of the
        // rest: a graph that holds itself under an alias cannot make a long
        // path exhaust the stack or the time.
        const std::string strPath(strName);
        dava::ant::object_ptr<IGraph> pHeldGraph;
        IGraph* pGraph = &oGraph;
        for (std::string::size_type nStep = 0;;)
        {
            const std::string::size_type nDot = strPath.find('.', nStep);
            const std::string strHead =
                strPath.substr(nStep, nDot == std::string::npos ? std::string::npos : nDot - nStep);
            tObjectPtr pFound;
            const tResult nResult = pGraph->GetNamedGraphObject(strHead.c_str(), pFound);
            if (nResult.IsFailed())
            {
                return annotated(nResult, __LINE__, "get_named_graph_object_from_graph");
            }
            // The last step: no dot is left, or the dot ends the path, so "a." gives the same
            // object as "a". What Reset returns is passed on to the caller.
            if (nDot == std::string::npos || nDot + 1 == strPath.size())
            {
                return pObject.Reset(dava::ant::object_ptr<dava::ant::IObject>(pFound));
            }
            dava::ant::object_ptr<IGraph> pSubGraph =
                dava::ant::dava_object_ptr_cast<IGraph>(pFound);
            // With "a.b.c" and a "b" that is no graph, the message names "b" as the item and "b.c"
            // as the rest still to find.
            if (!pSubGraph)
            {
                const std::string strMessage = "Item " + strHead +
                                               " is not a graph in the name to find " +
                                               strPath.substr(nStep);
                return tResult(ERR_INVALID_TYPE, strMessage.c_str(), __LINE__, __FILE__,
                               "get_named_graph_object_from_graph");
            }
            // pGraph is a plain pointer and pFound ends with this pass of the loop, so pHeldGraph
            // has to keep the subgraph alive for the next lookup.
            pHeldGraph = pSubGraph;
            pGraph = pHeldGraph.Get();
            nStep = nDot + 1;
        }
    }
    catch (...)
    {
        return caught(__LINE__, "get_named_graph_object_from_graph");
    }
}

} // namespace ant
} // namespace streaming
} // namespace vexo
