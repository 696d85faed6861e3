// The model of a connection of a filter or streaming graph, with its two
// connector paths as the single children "source_connector_path" and
// "destination_connector_path", and seven references in this order:
// "validation_protocol", "base_properties", "layout_properties", then the
// ends that the connection reference creator resolves, "source_component",
// "target_component", "source_connector" and "target_connector". An absent
// "deactivated" or "sync" reads false; setting one makes it present.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/deactivatable_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IConnectionModel : public virtual IModel,
                         public ant::IDeactivatable,
                         public IContainsPropertiesModel,
                         public IContainsLayoutModel,
                         public validation::IValidateableModel,
                         public ant::cPropertyStatics<IConnectionModel>
{
public:
    tBool GetDeactivated() const override = 0;
    tVoid SetDeactivated(const tBool& bDeactivated) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The single child "source_connector_path".
    virtual std::shared_ptr<IConnectorPathModel> GetSourceConnectorPath() const = 0;
    /// Holds @p pPath instead; the element's own path stays as it is.
    virtual tVoid SetSourceConnectorPath(const std::shared_ptr<IConnectorPathModel>& pPath) = 0;
    /// The single child "destination_connector_path".
    virtual std::shared_ptr<IConnectorPathModel> GetDestinationConnectorPath() const = 0;
    /// Holds @p pPath instead; the element's own path stays as it is.
    virtual tVoid
    SetDestinationConnectorPath(const std::shared_ptr<IConnectorPathModel>& pPath) = 0;
    virtual tInt32 GetPriority() const = 0;
    virtual tVoid SetPriority(const tInt32& i32Priority) = 0;
    /// The element's "sync"; false when it has none.
    virtual tBool GetSync() const = 0;
    /// Writes "sync" (present from then on) and marks the model dirty.
    virtual tVoid SetSync(const tBool& bSync) = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    /// The ends: empty while unlinked or after the end has gone. The
    /// setters link weakly and mark the model dirty.
    virtual std::shared_ptr<IConnectableModel> GetSourceComponent() const = 0;
    virtual tVoid SetSourceComponent(const std::shared_ptr<IConnectableModel>& pComponent) = 0;
    virtual std::shared_ptr<IConnectableModel> GetTargetComponent() const = 0;
    virtual tVoid SetTargetComponent(const std::shared_ptr<IConnectableModel>& pComponent) = 0;
    virtual std::shared_ptr<IConnectableModel> GetSourceConnector() const = 0;
    virtual tVoid SetSourceConnector(const std::shared_ptr<IConnectableModel>& pConnector) = 0;
    virtual std::shared_ptr<IConnectableModel> GetTargetConnector() const = 0;
    virtual tVoid SetTargetConnector(const std::shared_ptr<IConnectableModel>& pConnector) = 0;

    /// "Name", "Priority", "Deactivated", "Sync" (announced true).
    static const ant::cIndexedProperties<IConnectionModel>& GetPropertyTable();
    /// "connection".
    static std::string GetMetaTypeStatic();

protected:
    ~IConnectionModel() = default;
};

/// Object name: its name, or "Unnamed_Connection" when that is empty or no
/// element is bound. Bound to another element it rebinds its two paths to
/// that element's paths; unbound, the paths are unbound too.
class cConnectionModel final
    : public ant::cElementReferencesModel<
          ant::cBoundElementModel<IConnectionModel, vexo::xsd::graph::Connection>>
{
public:
    cConnectionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cConnectionModel() override;

    tBool GetDeactivated() const override;
    tVoid SetDeactivated(const tBool& bDeactivated) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IConnectorPathModel> GetSourceConnectorPath() const override;
    tVoid SetSourceConnectorPath(const std::shared_ptr<IConnectorPathModel>& pPath) override;
    std::shared_ptr<IConnectorPathModel> GetDestinationConnectorPath() const override;
    tVoid SetDestinationConnectorPath(const std::shared_ptr<IConnectorPathModel>& pPath) override;
    tInt32 GetPriority() const override;
    tVoid SetPriority(const tInt32& i32Priority) override;
    tBool GetSync() const override;
    tVoid SetSync(const tBool& bSync) override;
    std::shared_ptr<IConnectableModel> GetSourceComponent() const override;
    tVoid SetSourceComponent(const std::shared_ptr<IConnectableModel>& pComponent) override;
    std::shared_ptr<IConnectableModel> GetTargetComponent() const override;
    tVoid SetTargetComponent(const std::shared_ptr<IConnectableModel>& pComponent) override;
    std::shared_ptr<IConnectableModel> GetSourceConnector() const override;
    tVoid SetSourceConnector(const std::shared_ptr<IConnectableModel>& pConnector) override;
    std::shared_ptr<IConnectableModel> GetTargetConnector() const override;
    tVoid SetTargetConnector(const std::shared_ptr<IConnectableModel>& pConnector) override;

private:
    tVoid Rebound(vexo::xsd::graph::Connection* pOld, vexo::xsd::graph::Connection* pNew) override;

    class cConnectionModelPrivate;
    vexo_util::d_ptr<cConnectionModel, cConnectionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONNECTION_MODEL_H
