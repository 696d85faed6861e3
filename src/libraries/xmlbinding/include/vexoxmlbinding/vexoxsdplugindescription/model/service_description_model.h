// The model of one service description; named by the service's class
// identifier. Bound, it makes the element's editor_descriptions present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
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

class cServiceDescriptionModel final
    : public ant::cBoundElementModel<IServiceDescriptionModel,
                                     vexo::xsd::plugindescription::Service_description>
{
public:
    cServiceDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cServiceDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetLabel() const override;
    tVoid SetLabel(const std::string& strLabel) override;
    std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const override;
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override;
    std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Service_description* pOld,
                  vexo::xsd::plugindescription::Service_description* pNew) override;

    class cServiceDescriptionModelPrivate;
    vexo_util::d_ptr<cServiceDescriptionModel, cServiceDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H
