// A graph: the container of named graph objects, which it finds by name and
// lists in its own order. The slot order (GetNamedGraphObject,
// GetNamedGraphObjects after IObject's three) is called across deliverables
// and must never change.
#ifndef VEXOSTREAMING3_GRAPH_INTF_H
#define VEXOSTREAMING3_GRAPH_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IGraph : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IGraph, "graph.ant.streaming.vexo.iid");

    /**
     * The object held under @p strName, its own name or an alias.
     * ERR_NOT_FOUND for an unknown name; ERR_NO_INTERFACE when @p pObject
     * is typed and the object lacks that interface.
     */
    virtual tResult
    GetNamedGraphObject(const tChar* strName,
                        dava::ant::iobject_ptr<dava::ant::IObject>& pObject) const = 0;
    /// Appends the objects in the graph's order; a typed @p lstObjects
    /// collects the objects of one kind.
    virtual tResult
    GetNamedGraphObjects(dava::ant::iobject_enum<INamedGraphObject>& lstObjects) const = 0;

protected:
    ~IGraph() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_GRAPH_INTF_H
