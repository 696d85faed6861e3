/*
 * Describes a binding object through the shared name property table, while cDescribedElementModel
 * receives the description name, the eValidationLast setting, the bound element, the parent and
 * the repository.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IBindingObjectModel>& IBindingObjectModel::GetPropertyTable()
{
    return ant::NameProperties<IBindingObjectModel>();
}

std::string IBindingObjectModel::GetMetaTypeStatic()
{
    return "binding_object";
}

cBindingObjectModel::cBindingObjectModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cDescribedElementModel("binding_object_description", eValidationLast, pElement, pParent, pRepository, "BindingObject",
                             __FILE__)
{
}

} // namespace model
} // namespace vexo
