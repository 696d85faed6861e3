#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IBindingObjectModel>& IBindingObjectModel::GetPropertyTable()
{
    typedef IBindingObjectModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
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
