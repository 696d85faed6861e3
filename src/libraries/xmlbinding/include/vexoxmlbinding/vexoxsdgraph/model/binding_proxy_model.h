// The model of a binding proxy of a filter or streaming graph (also the
// dock interface ports of a streaming graph).
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/classed_object_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IBindingProxyModel : public virtual IModel,
                           public IConnectableModel,
                           public IContainsPropertiesModel,
                           public IContainsLayoutModel,
                           public validation::IValidateableModel,
                           public ant::IDeactivatable,
                           public ant::cPropertyStatics<IBindingProxyModel>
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
    /// The reference "bindingproxy_description"; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<IBindingproxyDescriptionModel> GetBindingproxyDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetBindingproxyDescription(
        const std::shared_ptr<IBindingproxyDescriptionModel>& pDescription) = 0;
    /// Keeps the usage token of the linked plug-in description alive (an
    /// empty one releases it); the model is not marked dirty.
    virtual tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) = 0;

    /// "Name", "ClassId", "Deactivated".
    static const ant::cIndexedProperties<IBindingProxyModel>& GetPropertyTable();
    /// "binding_proxy".
    static std::string GetMetaTypeStatic();

protected:
    ~IBindingProxyModel() = default;
};

/// Object name: its name, or "Unnamed_BindingProxy" when that is empty or
/// no element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "bindingproxy_description".
class cBindingProxyModel final
    : public ant::cClassedObjectModel<IBindingProxyModel, vexo::xsd::graph::Binding_proxy,
                                      IBindingproxyDescriptionModel>
{
public:
    cBindingProxyModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IBindingproxyDescriptionModel> GetBindingproxyDescription() const override
    {
        return Description();
    }

    tVoid SetBindingproxyDescription(
        const std::shared_ptr<IBindingproxyDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_H
