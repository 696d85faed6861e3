// cUpdateableElementModel: an element model that is an event source of its
// own (its interface derives from cUpdateableObject): every Dirty, which
// each setter and SetData end in, also fires EVENT_ObjectChanged to the
// sinks registered on the model.
#ifndef VEXOXMLBINDING_COMMON_UPDATEABLE_ELEMENT_MODEL_H
#define VEXOXMLBINDING_COMMON_UPDATEABLE_ELEMENT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement>
class cUpdateableElementModel : public cBoundElementModel<TInterface, TElement>
{
public:
    /// Drops the cached hash, then announces the change.
    tVoid Dirty() override
    {
        cBoundElementModel<TInterface, TElement>::Dirty();
        cUpdateableObject::EmitChanges();
    }

    tVoid EmitChanges() override { Dirty(); }

protected:
    using cBoundElementModel<TInterface, TElement>::cBoundElementModel;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_UPDATEABLE_ELEMENT_MODEL_H
