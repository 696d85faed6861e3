// The walk over everything below a graph object, which lists all objects of
// a session for the remote access.
#include <vexostreaming3/graph.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <algorithm>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace hollow
{
namespace
{

typedef dava::ant::iobject_enum<dava::ant::IObject> tObjects;

/// The graphs being walked, outermost first: a graph that holds itself,
/// directly or below, is listed but not walked again.
typedef std::vector<const ant::IGraph*> tPath;

// Declared ahead because this function and walk_graph call each other: a graph hands out its
// content, and an object in that content may be a graph again.
tVoid walk_children(ant::INamedGraphObject& oObject, tObjects& lstObjects, tPath& vecPath);

/// Appends, as objects, what @p fnList lists into an enumeration of
/// @p ELEMENT.
template <typename ELEMENT, typename LIST>
tVoid push_listed(LIST fnList, tObjects& lstObjects)
{
    dava::ant::object_enum<ELEMENT, ELEMENT, std::vector> lstListed;
    fnList(lstListed);
    for (const auto& pElement : lstListed)
    {
        lstObjects.PushObject(dava::ant::object_ptr<dava::ant::IObject>(pElement));
    }
}

// Lists each object of the graph directly followed by what lies below it, so the result is
// depth-first. A null pGraph, passed on for an object that is no graph, adds nothing.
tVoid walk_graph(ant::IGraph* pGraph, tObjects& lstObjects, tPath& vecPath)
{
    // Only the graphs on the current path count. If G holds A and A holds G, a walk from G lists
    // A, then G, and ends there.
    if (pGraph == nullptr || std::find(vecPath.begin(), vecPath.end(), pGraph) != vecPath.end())
    {
        return;
    }
    vecPath.push_back(pGraph);
    dava::ant::object_enum<ant::INamedGraphObject, ant::INamedGraphObject, std::vector> lstContent;
    pGraph->GetNamedGraphObjects(lstContent);
    for (const auto& pObject : lstContent)
    {
        lstObjects.PushObject(dava::ant::object_ptr<dava::ant::IObject>(pObject));
        walk_children(*pObject.Get(), lstObjects, vecPath);
    }
    // Taken off again so that a sibling branch holding the same graph still walks it; its content
    // is then listed once per branch.
    vecPath.pop_back();
}

// One object may have several of these interfaces, so all four are tried. The order is fixed:
// pins, binding objects, runners, then the content of a subgraph.
tVoid walk_children(ant::INamedGraphObject& oObject, tObjects& lstObjects, tPath& vecPath)
{
    get_data_binding_objects(dava::ant::dava_cast<ant::IDataBinding*>(&oObject), lstObjects);
    get_interface_binding_objects(dava::ant::dava_cast<ant::IInterfaceBinding*>(&oObject),
                                  lstObjects);
    get_runner_objects(dava::ant::dava_cast<ant::IRuntimeBehaviour*>(&oObject), lstObjects);
    walk_graph(dava::ant::dava_cast<ant::IGraph*>(&oObject), lstObjects, vecPath);
}

} // namespace

// The object itself is not listed, just what hangs below it.
tVoid get_child_objects(ant::INamedGraphObject& oObject, tObjects& lstObjects)
{
    tPath vecPath;
    walk_children(oObject, lstObjects, vecPath);
}

// Goes straight to the content, so pins, binding objects and runners of pGraph itself are left
// out, unlike in get_child_objects.
tVoid get_graph_objects(ant::IGraph* pGraph, tObjects& lstObjects)
{
    tPath vecPath;
    walk_graph(pGraph, lstObjects, vecPath);
}

tVoid get_data_binding_objects(ant::IDataBinding* pBinding, tObjects& lstObjects)
{
    if (pBinding != nullptr)
    {
        push_listed<ant::IPin>([pBinding](auto& lstPins) { pBinding->GetPins(lstPins); },
                               lstObjects);
    }
}

tVoid get_interface_binding_objects(ant::IInterfaceBinding* pBinding, tObjects& lstObjects)
{
    if (pBinding != nullptr)
    {
        push_listed<ant::IBindingObject>([pBinding](auto& lstBindingObjects)
                                         { pBinding->GetBindingObjects(lstBindingObjects); },
                                         lstObjects);
    }
}

tVoid get_runner_objects(ant::IRuntimeBehaviour* pBehaviour, tObjects& lstObjects)
{
    if (pBehaviour != nullptr)
    {
        push_listed<ant::IRunner>(
            [pBehaviour](auto& lstRunners) { pBehaviour->GetRunners(lstRunners); }, lstObjects);
    }
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
