// The model of a streaming port of a filter graph, through which the graph
// meets the streaming graph. The list that holds it tells its direction and
// kind: its JSON text carries "Direction" ("output" when the list's name
// holds "out", else "input") and "PortType" ("interface" when it holds
// "interface", else "data").
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H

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

class IStreamingPortModel : public virtual IModel,
                            public IConnectableModel,
                            public IContainsPropertiesModel,
                            public IContainsLayoutModel,
                            public validation::IValidateableModel,
                            public ant::cPropertyStatics<IStreamingPortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetPortname() const = 0;
    virtual tVoid SetPortname(const std::string& strPortname) = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;

    /// "Name", "Portname".
    static const ant::cIndexedProperties<IStreamingPortModel>& GetPropertyTable();
    /// "streaming_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingPortModel() = default;
};

/// Object name: its name, or "Unnamed_StreamingPort" when that is empty or
/// no element is bound. References: "validation_protocol",
/// "base_properties", "layout_properties".
class cStreamingPortModel final
    : public ant::cElementReferencesModel<
          ant::cNamedElementModel<IStreamingPortModel, vexo::xsd::graph::Streaming_port>>
{
public:
    cStreamingPortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetPortname() const override;
    tVoid SetPortname(const std::string& strPortname) override;

    using ant::cBaseModel::Serialize;
    /// The generic text with "Direction" and "PortType" from the list that
    /// holds the port.
    std::string Serialize(const std::vector<std::string>& vecWhiteList,
                          std::vector<IModel*>& vecVisited) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_PORT_MODEL_H
