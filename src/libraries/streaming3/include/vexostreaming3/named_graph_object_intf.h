// Everything that lives in a graph is a named graph object: it has a name,
// unique within its graph, and a parent, the object that holds it. The slot
// order (GetName, SetName, SetParent, GetParent after IObject's three) is
// called across deliverables and must never change.
#ifndef VEXOSTREAMING3_NAMED_GRAPH_OBJECT_INTF_H
#define VEXOSTREAMING3_NAMED_GRAPH_OBJECT_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class INamedGraphObject : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(INamedGraphObject, "namedgraphobject.ant.streaming.vexo.iid");

    /// Writes the object's name into @p o_strName.
    virtual tResult GetName(base::ant::IString&& o_strName) const = 0;
    virtual tResult SetName(const tChar* i_strName) = 0;
    /// The object that holds this one (its graph, or for a subgraph the
    /// enclosing filter graph). Not owned; null detaches.
    virtual tResult SetParent(const dava::ant::IObject* i_pParent) = 0;
    /// ERR_NOT_INITIALIZED while no parent is set.
    virtual tResult GetParent(const dava::ant::IObject*& o_pParent) const = 0;

protected:
    // Not virtual, no slot: objects are ended through Destroy only.
    ~INamedGraphObject() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_NAMED_GRAPH_OBJECT_INTF_H
