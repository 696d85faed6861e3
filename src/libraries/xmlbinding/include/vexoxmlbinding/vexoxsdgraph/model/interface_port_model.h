// The model of an interface port of a filter graph. The list that holds it tells
// whether it is an input or an output: its JSON text carries "Direction"
// ("input" when the list's name holds "input", else "output").
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

class IInterfacePortModel : public virtual IModel,
                            public IConnectableModel,
                            public IContainsPropertiesModel,
                            public IContainsLayoutModel,
                            public validation::IValidateableModel,
                            public ant::cPropertyStatics<IInterfacePortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;

    /// "Name".
    static const ant::cIndexedProperties<IInterfacePortModel>& GetPropertyTable();
    /// "interface_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IInterfacePortModel() = default;
};

/// Object name: its name, or "Unnamed_InterfacePort" when that is empty or no
/// element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol".
class cInterfacePortModel final
    : public ant::cElementReferencesModel<
          ant::cNamedElementModel<IInterfacePortModel, vexo::xsd::graph::Interface_port>>
{
public:
    cInterfacePortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    using ant::cBaseModel::Serialize;
    /// The generic text with "Direction" from the list that holds the port.
    std::string Serialize(const std::vector<std::string>& vecWhiteList,
                          std::vector<IModel*>& vecVisited) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H
