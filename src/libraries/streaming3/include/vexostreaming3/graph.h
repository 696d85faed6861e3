// The registry every graph stands on, and the template that answers IGraph
// with it:
//
//     class cMyGraph : public named_graph_object<graph<IStreamingGraph>> ...
//
//     AddNamedGraphObject(pStream, 0);          // under its own name
//     AddAlias("dock.video", pPort);            // a second name, not listed
//     get_named_graph_object_from_graph(*pGraph, "sub.filter", pObject);
//
// A graph holds its objects through counted references, under names that
// are unique and case-sensitive (own names and aliases share one name
// space), and lists them in ascending order of the key each was added with,
// equal keys in the order of adding. Removing an object removes the
// connections that touch it first. No lock: a graph is built and changed by
// one thread at a time.
#ifndef VEXOSTREAMING3_GRAPH_H
#define VEXOSTREAMING3_GRAPH_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/graph_connection.h>
#include <vexostreaming3/graph_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/**
 * The named-object registry of a graph: a name table (own names and
 * aliases, in byte order) and an object table (own objects only, in order
 * of their keys). A refused addition changes neither. Destroying the
 * registry releases its objects without calling anything on them.
 */
class cGraph
{
public:
    cGraph();
    virtual ~cGraph();

    cGraph(const cGraph&) = delete;
    cGraph& operator=(const cGraph&) = delete;

    /**
     * Adds @p pObject under its own name with the order key @p nOrder.
     * ERR_POINTER for an empty pointer; ERR_INVALID_ARG "No name set for
     * graph object." for an empty name; the failure of CheckName for a name
     * in use. The object's parent is left alone.
     */
    virtual tResult AddNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                                        int nOrder);
    /// Removes the connections that touch @p pObject, then the object
    /// (EraseObject); ERR_POINTER for an empty pointer.
    virtual tResult
    RemoveNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject);

    /// ERR_RESOURCE_IN_USE "There is already a graph object with the name
    /// '%s'." when a name or alias @p strName is taken.
    tResult CheckName(const vexo_util::cString& strName) const;
    /**
     * Enters @p strAlias as a further name of @p pObject: found by
     * GetNamedGraphObject, but neither listed nor parented by this graph.
     * ERR_INVALID_ARG "No alias name set for graph object." for an empty
     * alias, the failure of CheckName for a name in use.
     */
    tResult AddAlias(const tChar* strAlias,
                     const dava::ant::iobject_ptr<INamedGraphObject>& pObject);
    /// Appends, in name order, the objects of aliases whose object is not in
    /// the object table; one entered under two aliases comes twice.
    tResult GetAliasObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const;
    /**
     * The object of the name or alias @p strName. ERR_NOT_FOUND "There is no
     * graph object with the name '%s'." for an unknown name;
     * ERR_NO_INTERFACE when the typed @p pObject refuses the object.
     */
    tResult GetNamedGraphObject(const tChar* strName,
                                dava::ant::iobject_ptr<dava::ant::IObject>& pObject) const;
    /// Appends the object table in order; objects that @p lstObjects
    /// refuses are skipped.
    tResult GetNamedGraphObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const;
    /// Looks @p strName up and calls the virtual removal with the object.
    tResult RemoveNamedGraphObject(const tChar* strName);
    /**
     * Removes, in name order, every connection whose source or destination
     * is @p pObject; each is disconnected. A connection that cannot tell
     * its ends ends the walk with its failure.
     */
    tResult RemoveAllConnectionsFrom(const INamedGraphObject* pObject);

    /**
     * Takes @p pObject out of both tables: the first name entry (in name
     * order) that refers to it, and its object entry, whose removal resets
     * the parent. A connection is disconnected. ERR_NO_INTERFACE for an
     * object that is no INamedGraphObject (or an empty pointer). Used with
     * INamedGraphObject and IGraphConnection.
     */
    template <typename T>
    tResult EraseObject(const dava::ant::iobject_ptr<T>& pObject)
    {
        const dava::ant::object_ptr<INamedGraphObject> pNamed =
            dava::ant::dava_object_ptr_cast<INamedGraphObject>(pObject);
        if (!pNamed)
        {
            return ERR_NO_INTERFACE;
        }
        return EraseNamedObject(pNamed);
    }

    /// AddNamedGraphObject for an object of another interface; ERR_POINTER
    /// when it is empty or no INamedGraphObject.
    template <typename T>
    tResult AddObject(const dava::ant::iobject_ptr<T>& pObject, int nOrder)
    {
        const dava::ant::object_ptr<INamedGraphObject> pNamed =
            dava::ant::dava_object_ptr_cast<INamedGraphObject>(pObject);
        if (!pNamed)
        {
            return ERR_POINTER;
        }
        return AddNamedGraphObject(pNamed, nOrder);
    }

private:
    tResult EraseNamedObject(const dava::ant::object_ptr<INamedGraphObject>& pObject);

    class cGraphPrivate;
    vexo_util::d_ptr<cGraph, cGraphPrivate> _d;
};

/**
 * Answers IGraph with its cGraph base and makes itself the parent of every
 * object it adds. @p T is IStreamingGraph or the mixin stack of a filter
 * graph.
 */
template <typename T>
class graph : public cGraph, public dava::catwo::object<IGraph, T>
{
public:
    graph() = default;

    /// The parent is set only when the object was added; its result is not
    /// examined.
    tResult AddNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                                int nOrder) override
    {
        const tResult nResult = cGraph::AddNamedGraphObject(pObject, nOrder);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        pObject->SetParent(static_cast<const IGraph*>(this));
        return ERR_NOERROR;
    }

    tResult GetNamedGraphObject(const tChar* strName,
                                dava::ant::iobject_ptr<dava::ant::IObject>& pObject) const override
    {
        return cGraph::GetNamedGraphObject(strName, pObject);
    }

    tResult
    GetNamedGraphObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const override
    {
        return cGraph::GetNamedGraphObjects(lstObjects);
    }
};

/**
 * Resolves the dotted path @p strName through nested graphs: "sub.flt" is
 * flt in the graph sub of @p oGraph. An empty rest ("sub.") gives the graph
 * itself; a step that is no graph fails with ERR_INVALID_TYPE "Item %s is
 * not a graph in the name to find %s" (the step, the rest of the path).
 */
tResult get_named_graph_object_from_graph(IGraph& oGraph, const tChar* strName,
                                          dava::ant::iobject_ptr<dava::ant::IObject>& pObject);

} // namespace ant

namespace hollow
{

/**
 * Appends everything below @p oObject: its pins, binding objects and
 * runners, and for a graph every object it lists, each followed at once by
 * what is below it (depth first). @p oObject itself is not appended.
 * Failures of the objects asked are not reported.
 */
tVoid get_child_objects(ant::INamedGraphObject& oObject,
                        dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);
/// The objects @p pGraph lists, each followed by what is below it.
tVoid get_graph_objects(ant::IGraph* pGraph,
                        dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);
tVoid get_data_binding_objects(ant::IDataBinding* pBinding,
                               dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);
tVoid get_interface_binding_objects(ant::IInterfaceBinding* pBinding,
                                    dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);
tVoid get_runner_objects(ant::IRuntimeBehaviour* pBehaviour,
                         dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_GRAPH_H
