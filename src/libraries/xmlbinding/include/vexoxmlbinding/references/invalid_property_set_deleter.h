// cInvalidPropertySetDeleter removes the property sets whose element is
// gone (or was never linked). Only the set judged goes: another set of the
// same name, the one an element is linked to, stays.
#ifndef VEXOXMLBINDING_REFERENCES_INVALID_PROPERTY_SET_DELETER_H
#define VEXOXMLBINDING_REFERENCES_INVALID_PROPERTY_SET_DELETER_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class cInvalidPropertySetDeleter final : public IInvalidObjectDeleter
{
public:
    /// True for a property set.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// False for a set without target, which is then taken out of its list.
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

private:
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_INVALID_PROPERTY_SET_DELETER_H
