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

tVoid walk_children(ant::INamedGraphObject& oObject, tObjects& lstObjects, tPath& vecPath);

tVoid walk_graph(ant::IGraph* pGraph, tObjects& lstObjects, tPath& vecPath)
{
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
    vecPath.pop_back();
}

tVoid walk_children(ant::INamedGraphObject& oObject, tObjects& lstObjects, tPath& vecPath)
{
    get_data_binding_objects(dava::ant::dava_cast<ant::IDataBinding*>(&oObject), lstObjects);
    get_interface_binding_objects(dava::ant::dava_cast<ant::IInterfaceBinding*>(&oObject), lstObjects);
    get_runner_objects(dava::ant::dava_cast<ant::IRuntimeBehaviour*>(&oObject), lstObjects);
    walk_graph(dava::ant::dava_cast<ant::IGraph*>(&oObject), lstObjects, vecPath);
}

} // namespace

tVoid get_child_objects(ant::INamedGraphObject& oObject, tObjects& lstObjects)
{
    tPath vecPath;
    walk_children(oObject, lstObjects, vecPath);
}

tVoid get_graph_objects(ant::IGraph* pGraph, tObjects& lstObjects)
{
    tPath vecPath;
    walk_graph(pGraph, lstObjects, vecPath);
}

tVoid get_data_binding_objects(ant::IDataBinding* pBinding, tObjects& lstObjects)
{
    if (pBinding == nullptr)
    {
        return;
    }
    dava::ant::object_enum<ant::IPin, ant::IPin, std::vector> lstPins;
    pBinding->GetPins(lstPins);
    for (const auto& pPin : lstPins)
    {
        lstObjects.PushObject(dava::ant::object_ptr<dava::ant::IObject>(pPin));
    }
}

tVoid get_interface_binding_objects(ant::IInterfaceBinding* pBinding, tObjects& lstObjects)
{
    if (pBinding == nullptr)
    {
        return;
    }
    dava::ant::object_enum<ant::IBindingObject, ant::IBindingObject, std::vector> lstBindingObjects;
    pBinding->GetBindingObjects(lstBindingObjects);
    for (const auto& pObject : lstBindingObjects)
    {
        lstObjects.PushObject(dava::ant::object_ptr<dava::ant::IObject>(pObject));
    }
}

tVoid get_runner_objects(ant::IRuntimeBehaviour* pBehaviour, tObjects& lstObjects)
{
    if (pBehaviour == nullptr)
    {
        return;
    }
    dava::ant::object_enum<ant::IRunner, ant::IRunner, std::vector> lstRunners;
    pBehaviour->GetRunners(lstRunners);
    for (const auto& pRunner : lstRunners)
    {
        lstObjects.PushObject(dava::ant::object_ptr<dava::ant::IObject>(pRunner));
    }
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
