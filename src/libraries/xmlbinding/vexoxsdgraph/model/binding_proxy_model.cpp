#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IBindingProxyModel>& IBindingProxyModel::GetPropertyTable()
{
    typedef IBindingProxyModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string IBindingProxyModel::GetMetaTypeStatic()
{
    return "binding_proxy";
}

cBindingProxyModel::cBindingProxyModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedElementModel(pElement, pParent, pRepository, "BindingProxy", __FILE__)
{
}

} // namespace model
} // namespace vexo
