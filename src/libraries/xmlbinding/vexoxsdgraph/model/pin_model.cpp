/*
 * Models a pin with two replaceable references, its base properties and its description, beside a
 * validation protocol. The constructor makes the references once. The accessors then read or swap
 * what they point to, and each setter marks the model dirty afterwards.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IPinModel>& IPinModel::GetPropertyTable()
{
    return ant::NameProperties<IPinModel>();
}

std::string IPinModel::GetMetaTypeStatic()
{
    return "pin";
}

cPinModel::cPinModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "Pin", __FILE__)
{
    // Reserved before the children are made: base properties, validation protocol and description,
    // in that order.
    ReserveChildren(0, 3);
    m_pBaseProperties = MakeReference<IPropertySetModel>("base_properties");
    MakeValidationProtocol();
    m_pDescription = MakeReference<IPinDescriptionModel>("pin_description");
}

// The reference object is made in the constructor, so it is dereferenced without a check.
std::shared_ptr<IPropertySetModel> cPinModel::GetBaseProperties() const
{
    return m_pBaseProperties->Get();
}

tVoid cPinModel::SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties)
{
    m_pBaseProperties->Set(pProperties);
    Dirty();
}

std::shared_ptr<IPinDescriptionModel> cPinModel::GetPinDescription() const
{
    return m_pDescription->Get();
}

tVoid cPinModel::SetPinDescription(const std::shared_ptr<IPinDescriptionModel>& pDescription)
{
    m_pDescription->Set(pDescription);
    Dirty();
}

} // namespace model
} // namespace vexo
