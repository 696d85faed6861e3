#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Binding_proxy tElement;

} // namespace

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
    : cBoundElementModel(pElement, pParent, pRepository, "BindingProxy", __FILE__)
{

}

std::string cBindingProxyModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cBindingProxyModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cBindingProxyModel::GetClassId() const
{
    return ReadText(&tElement::getClass_id);
}

tVoid cBindingProxyModel::SetClassId(const std::string& strClassId)
{
    Write(&tElement::setClass_id, strClassId);
}

tBool cBindingProxyModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

} // namespace model
} // namespace vexo
