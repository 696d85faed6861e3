/*
 * Describes a binding proxy through the shared classed-object property table, while
 * cClassedObjectModel receives the bound element, the parent, the repository and the two names
 * that identify this type.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IBindingProxyModel>& IBindingProxyModel::GetPropertyTable()
{
    return ant::ClassedObjectProperties<IBindingProxyModel>();
}

std::string IBindingProxyModel::GetMetaTypeStatic()
{
    return "binding_proxy";
}

cBindingProxyModel::cBindingProxyModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedObjectModel(pElement, pParent, pRepository, "bindingproxy_description",
                          "BindingProxy", __FILE__)
{
}

} // namespace model
} // namespace vexo
