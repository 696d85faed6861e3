// The entry through which a named child (a list or a property) stands among
// its owner's children: a shared pointer that owns nothing, since the
// owner's member pointer owns the child.
#ifndef VEXOMODEL_MODEL_TEMPLATES_NON_OWNING_ENTRY_H
#define VEXOMODEL_MODEL_TEMPLATES_NON_OWNING_ENTRY_H

#include <vexomodel/model_essentials/model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

/**
 * @p pChild in a shared pointer of its own whose deleter does nothing. It is
 * made from a plain IModel*, never from the child's own type: that way it
 * leaves the child's enable_shared_from_this alone, which then shares
 * ownership with the owner's member once std::make_shared returns.
 */
inline std::shared_ptr<IModel> NonOwningEntry(IModel* pChild)
{
    struct noop_deleter
    {
        tVoid operator()(IModel*) const {}
    };
    return std::shared_ptr<IModel>(pChild, noop_deleter());
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_NON_OWNING_ENTRY_H
