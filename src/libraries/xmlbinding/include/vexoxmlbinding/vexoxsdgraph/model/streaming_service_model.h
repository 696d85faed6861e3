// The model of a streaming source or sink of a streaming graph, with its
// pins, runners and binding objects. Building it gives an element without
// "binding_servers" or "binding_clients" an empty one, which a save writes.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_component_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

class IStreamingServiceModel : public virtual IModel,
                              public IConnectableModel,
                              public IContainsPropertiesModel,
                              public IContainsLayoutModel,
                              public validation::IValidateableModel,
                              public ant::IDeactivatable,
                              public ant::cPropertyStatics<IStreamingServiceModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetClassId() const = 0;
    virtual tVoid SetClassId(const std::string& strClassId) = 0;
    /// The list "input_pins", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPinModel>> GetInputPins() const = 0;
    /// The list "output_pins", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPinModel>> GetOutputPins() const = 0;
    /// The list "runners", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerModel>> GetRunners() const = 0;
    virtual tInt32 GetInitPriority() const = 0;
    virtual tVoid SetInitPriority(const tInt32& i32InitPriority) = 0;
    tBool GetDeactivated() const override = 0;
    tVoid SetDeactivated(const tBool& bDeactivated) override = 0;
    /// The list "binding_servers", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>>
    GetBindingServers() const = 0;
    /// The list "binding_clients", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>>
    GetBindingClients() const = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The reference "streamingservice_description": the description of the service's class;
    /// empty while unlinked or after it has gone.
    virtual std::shared_ptr<IGraphObjectDescriptionModel> GetStreamingserviceDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid
    SetStreamingserviceDescription(const std::shared_ptr<IGraphObjectDescriptionModel>& pDescription) = 0;
    /// Keeps the usage token of the linked plug-in description alive (an
    /// empty one releases it); the model is not marked dirty.
    virtual tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) = 0;

    /// "Name", "ClassId", "InitPriority", "Deactivated".
    static const ant::cIndexedProperties<IStreamingServiceModel>& GetPropertyTable();
    /// "streaming_service".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingServiceModel() = default;
};

namespace ant
{
extern template class cGraphComponentModel<IStreamingServiceModel,
                                           vexo::xsd::graph::Streaming_service>;
} // namespace ant

/// Object name: its name, or "Unnamed_StreamingService" when that is empty
/// or no element is bound.
class cStreamingServiceModel final
    : public ant::cGraphComponentModel<IStreamingServiceModel, vexo::xsd::graph::Streaming_service>
{
public:
    cStreamingServiceModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IGraphObjectDescriptionModel> GetStreamingserviceDescription() const override
    {
        return Description();
    }

    tVoid SetStreamingserviceDescription(
        const std::shared_ptr<IGraphObjectDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }

    using ant::cBaseModel::Serialize;
    /// The generic text with "Type": "sink" when the name of the list that
    /// holds the service contains "streaming_sinks", else "source".
    std::string Serialize(const std::vector<std::string>& vecWhiteList,
                          std::vector<IModel*>& vecVisited) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H
