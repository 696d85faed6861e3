// The model of one binding proxy description; named by its class identifier.
// Bound, it makes the element's editor and interface lists present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cBindingproxyDescriptionModel final
    : public ant::cBoundElementModel<IBindingproxyDescriptionModel,
                                     vexo::xsd::plugindescription::Bindingproxy_description>
{
public:
    cBindingproxyDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cBindingproxyDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetLabel() const override;
    tVoid SetLabel(const std::string& strLabel) override;
    std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const override;
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override;
    std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Bindingproxy_description* pOld,
                  vexo::xsd::plugindescription::Bindingproxy_description* pNew) override;

    class cBindingproxyDescriptionModelPrivate;
    vexo_util::d_ptr<cBindingproxyDescriptionModel, cBindingproxyDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H
