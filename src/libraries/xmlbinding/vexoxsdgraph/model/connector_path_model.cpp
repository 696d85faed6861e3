#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Connector_path tElement;

} // namespace

const ant::cIndexedProperties<IConnectorPathModel>& IConnectorPathModel::GetPropertyTable()
{
    typedef IConnectorPathModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetConnector, &tModel::SetConnector>("Connector")};
    return s_oProperties;
}

std::string IConnectorPathModel::GetMetaTypeStatic()
{
    return "connector_path";
}

cConnectorPathModel::cConnectorPathModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "ConnectorPath", __FILE__)
{

}

std::string cConnectorPathModel::GetConnector() const
{
    return ReadText(&tElement::getConnector);
}

tVoid cConnectorPathModel::SetConnector(const std::string& strConnector)
{
    Write(&tElement::setConnector, strConnector);
}

std::string cConnectorPathModel::GetComponent() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getComponent().present() ? std::string(pElement->getComponent().get()) : std::string();
}

tVoid cConnectorPathModel::SetComponent(const std::string& strComponent)
{
    if (Element() != nullptr)
    {
        Element()->setComponent(strComponent);
    }
    Dirty();
}

std::string cConnectorPathModel::GetPortbindingobject() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getPortbindingobject().present() ? std::string(pElement->getPortbindingobject().get()) : std::string();
}

tVoid cConnectorPathModel::SetPortbindingobject(const std::string& strPortbindingobject)
{
    if (Element() != nullptr)
    {
        Element()->setPortbindingobject(strPortbindingobject);
    }
    Dirty();
}

std::string cConnectorPathModel::GetName() const
{
    return ReadText(&tElement::getConnector);
}

} // namespace model
} // namespace vexo
