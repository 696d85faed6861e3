// The model of a streaming source or sink of a streaming graph, with its
// pins, runners and binding objects. Building it gives an element without
// "binding_servers" or "binding_clients" an empty one, which a save writes.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamingServiceModel : public virtual IModel, public ant::cPropertyStatics<IStreamingServiceModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetClassId() const = 0;
    virtual tVoid SetClassId(const std::string& strClassId) = 0;
    virtual tInt32 GetInitPriority() const = 0;
    virtual tVoid SetInitPriority(tInt32 i32InitPriority) = 0;
    /// The element's "deactivated"; false when it has none.
    virtual tBool GetDeactivated() const = 0;
    /// The list "input_pins", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPinModel>> GetInputPins() const = 0;
    /// The list "output_pins", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPinModel>> GetOutputPins() const = 0;
    /// The list "runners", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerModel>> GetRunners() const = 0;
    /// The list "binding_servers", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> GetBindingServers() const = 0;
    /// The list "binding_clients", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> GetBindingClients() const = 0;

    /// "Name", "ClassId".
    static const ant::cIndexedProperties<IStreamingServiceModel>& GetPropertyTable();
    /// "streaming_service".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingServiceModel() = default;
};

/// Object name: its name, or "Unnamed_StreamingService" when that is empty or no
/// element is bound.
/// Bound to another element it rebinds its own children to that element's
/// members (mending its optional containers first); unbound, its lists are
/// empty and its single children unbound.
class cStreamingServiceModel final : public ant::cBoundElementModel<IStreamingServiceModel, vexo::xsd::graph::Streaming_service>
{
public:
    cStreamingServiceModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cStreamingServiceModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetClassId() const override;
    tVoid SetClassId(const std::string& strClassId) override;
    tInt32 GetInitPriority() const override;
    tVoid SetInitPriority(tInt32 i32InitPriority) override;
    tBool GetDeactivated() const override;
    std::shared_ptr<ant::IEventObjectList<IPinModel>> GetInputPins() const override;
    std::shared_ptr<ant::IEventObjectList<IPinModel>> GetOutputPins() const override;
    std::shared_ptr<ant::IEventObjectList<IRunnerModel>> GetRunners() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> GetBindingServers() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> GetBindingClients() const override;

private:
    tVoid Rebound(vexo::xsd::graph::Streaming_service* pOld, vexo::xsd::graph::Streaming_service* pNew) override;

    class cStreamingServiceModelPrivate;
    vexo_util::d_ptr<cStreamingServiceModel, cStreamingServiceModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_SERVICE_MODEL_H
