/*
 * Exposes one connector path element of the graph data as a model with text properties. Its
 * getters and setters hand pointers to the element's accessors to base class helpers, which do the
 * reading and writing. The name is the exception: it is put together from component and connector
 * on each read and cannot be set.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::graph::Connector_path tConnectorPathElement;
} // namespace

const ant::cIndexedProperties<IConnectorPathModel>& IConnectorPathModel::GetPropertyTable()
{
    typedef IConnectorPathModel tModel;
    // Built on the first call and then shared by all connector path models, so handing out a
    // reference is fine.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetConnector, &tModel::SetConnector>("Connector"),
        ant::TextProperty<tModel, &tModel::GetComponent, &tModel::SetComponent>("Component"),
        ant::TextProperty<tModel, &tModel::GetPortbindingobject, &tModel::SetPortbindingobject>(
            "Portbindingobject"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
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
    return ReadText(&tConnectorPathElement::getConnector);
}

tVoid cConnectorPathModel::SetConnector(const std::string& strConnector)
{
    Write(&tConnectorPathElement::setConnector, strConnector);
}

std::string cConnectorPathModel::GetComponent() const
{
    // The component may be absent in the data, hence the optional read where the connector uses a
    // plain one.
    return ReadOptional<std::string>(&tConnectorPathElement::getComponent);
}

tVoid cConnectorPathModel::SetComponent(const std::string& strComponent)
{
    Write<tConnectorPathElement::component_type>(&tConnectorPathElement::setComponent,
                                                 strComponent);
}

std::string cConnectorPathModel::GetPortbindingobject() const
{
    return ReadOptional<std::string>(&tConnectorPathElement::getPortbindingobject);
}

tVoid cConnectorPathModel::SetPortbindingobject(const std::string& strPortbindingobject)
{
    Write<tConnectorPathElement::portbindingobject_type>(
        &tConnectorPathElement::setPortbindingobject, strPortbindingobject);
}

std::string cConnectorPathModel::GetName() const
{
    // Joined without a separator: component "a" and connector "b" give "ab". FindConnection in
    // cGraphModel compares destinations with this text.
    return GetComponent() + GetConnector();
}

tVoid cConnectorPathModel::SetName(const std::string& /*strName*/)
{
    // The given name is dropped because nothing stores it; component and connector keep their
    // values.
    Dirty();
}

} // namespace model
} // namespace vexo
