// cPropertyTypeReferenceCreator gives every property that is linked to a
// property description the description's type.
#ifndef VEXOXMLBINDING_REFERENCES_PROPERTY_TYPE_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_PROPERTY_TYPE_REFERENCE_CREATOR_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace lucky
{

class cPropertyTypeReferenceCreator final : public ant::IReferenceCreator
{
public:
    /// True for a property.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Copies the linked description's type into the property. ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Nothing. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

private:
    ant::cPerTypeCache<tBool> m_oSupported;
};

} // namespace lucky
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PROPERTY_TYPE_REFERENCE_CREATOR_H
