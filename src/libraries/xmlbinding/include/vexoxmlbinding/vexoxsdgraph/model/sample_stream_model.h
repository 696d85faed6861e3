// The model of a sample stream (of a graph, or a dock port of a streaming
// graph). Besides the description of its class it refers to its live trace
// in a running system ("sample_stream_trace"), which the remote sample
// trace repository links; the graph file holds nothing of it.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/classed_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_trace_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISampleStreamModel : public virtual IModel,
                           public IConnectableModel,
                           public IContainsPropertiesModel,
                           public IContainsLayoutModel,
                           public validation::IValidateableModel,
                           public ant::IDeactivatable,
                           public ant::cPropertyStatics<ISampleStreamModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetClassId() const = 0;
    virtual tVoid SetClassId(const std::string& strClassId) = 0;
    tBool GetDeactivated() const override = 0;
    tVoid SetDeactivated(const tBool& bDeactivated) override = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The reference "samplestream_description"; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<ISamplestreamDescriptionModel> GetSamplestreamDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetSamplestreamDescription(
        const std::shared_ptr<ISamplestreamDescriptionModel>& pDescription) = 0;
    /// The reference "sample_stream_trace"; empty while unlinked or after
    /// the trace has gone.
    virtual std::shared_ptr<ISampleStreamTraceModel> GetSampleStreamTrace() const = 0;
    /// Links @p pTrace weakly (the trace list owns it) and marks the model
    /// dirty.
    virtual tVoid SetSampleStreamTrace(const std::shared_ptr<ISampleStreamTraceModel>& pTrace) = 0;
    /// Keeps the usage token of the linked plug-in description alive (an
    /// empty one releases it); the model is not marked dirty.
    virtual tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) = 0;

    /// "Name", "ClassId", "Deactivated".
    static const ant::cIndexedProperties<ISampleStreamModel>& GetPropertyTable();
    /// "sample_stream".
    static std::string GetMetaTypeStatic();

protected:
    ~ISampleStreamModel() = default;
};

/// Object name: its name, or "Unnamed_SampleStream" when that is empty or
/// no element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "samplestream_description", "sample_stream_trace".
class cSampleStreamModel final
    : public ant::cClassedObjectModel<ISampleStreamModel, vexo::xsd::graph::Sample_stream,
                                      ISamplestreamDescriptionModel>
{
public:
    cSampleStreamModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<ISamplestreamDescriptionModel> GetSamplestreamDescription() const override
    {
        return Description();
    }

    tVoid SetSamplestreamDescription(
        const std::shared_ptr<ISamplestreamDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }

    std::shared_ptr<ISampleStreamTraceModel> GetSampleStreamTrace() const override;
    tVoid SetSampleStreamTrace(const std::shared_ptr<ISampleStreamTraceModel>& pTrace) override;

private:
    std::shared_ptr<ant::cRefModelProperty<ISampleStreamTraceModel>> m_pTrace;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_H
