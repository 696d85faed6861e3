// The model of one end of a connection: the component (empty when absent)
// and the connector it names. Its name is derived, the component text
// followed directly by the connector text ("source1output"); setting the
// name stores nothing.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTOR_PATH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTOR_PATH_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IConnectorPathModel : public virtual IModel, public ant::cPropertyStatics<IConnectorPathModel>
{
public:
    virtual std::string GetConnector() const = 0;
    virtual tVoid SetConnector(const std::string& strConnector) = 0;
    /// Empty when the element has no "component".
    virtual std::string GetComponent() const = 0;
    /// Makes "component" present, also with the empty text.
    virtual tVoid SetComponent(const std::string& strComponent) = 0;
    /// Empty when the element has no "portbindingobject".
    virtual std::string GetPortbindingobject() const = 0;
    /// Makes "portbindingobject" present, also with the empty text.
    virtual tVoid SetPortbindingobject(const std::string& strPortbindingobject) = 0;
    /// The component followed by the connector, without a separator.
    virtual std::string GetName() const = 0;
    /// Stores nothing; marks the model dirty.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Connector", "Component", "Portbindingobject", "Name".
    static const ant::cIndexedProperties<IConnectorPathModel>& GetPropertyTable();
    /// "connector_path".
    static std::string GetMetaTypeStatic();

protected:
    ~IConnectorPathModel() = default;
};

/// Object name: its name, or "Unnamed_ConnectorPath" when that is empty or
/// no element is bound.
class cConnectorPathModel final
    : public ant::cBoundElementModel<IConnectorPathModel, vexo::xsd::graph::Connector_path>
{
public:
    cConnectorPathModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetConnector() const override;
    tVoid SetConnector(const std::string& strConnector) override;
    std::string GetComponent() const override;
    tVoid SetComponent(const std::string& strComponent) override;
    std::string GetPortbindingobject() const override;
    tVoid SetPortbindingobject(const std::string& strPortbindingobject) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTOR_PATH_MODEL_H
