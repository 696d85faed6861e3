// cInvalidLayoutSetDeleter removes the layout sets that no element claims
// (no target after linking). Only the set judged goes: another set of the
// same name, the one an element is linked to, stays.
#ifndef VEXOXMLBINDING_REFERENCES_INVALID_LAYOUT_SET_DELETER_H
#define VEXOXMLBINDING_REFERENCES_INVALID_LAYOUT_SET_DELETER_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class cInvalidLayoutSetDeleter final : public virtual IInvalidObjectDeleter
{
public:
    /// True for a layout set.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// False after removing a set without target from its list; true for
    /// any other model and a set in no list.
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

private:
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_INVALID_LAYOUT_SET_DELETER_H
