// The model of one active runner description; named by its class identifier.
// Bound, it makes the element's editor and interface lists present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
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

class cActiverunnerDescriptionModel final
    : public ant::cBoundElementModel<IActiverunnerDescriptionModel,
                                     vexo::xsd::plugindescription::Activerunner_description>
{
public:
    cActiverunnerDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cActiverunnerDescriptionModel() override;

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
    tVoid Rebound(vexo::xsd::plugindescription::Activerunner_description* pOld,
                  vexo::xsd::plugindescription::Activerunner_description* pNew) override;

    class cActiverunnerDescriptionModelPrivate;
    vexo_util::d_ptr<cActiverunnerDescriptionModel, cActiverunnerDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H
