// The model of one interface identifier a component provides or requires.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cInterfaceDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cBoundElementModel<
          IInterfaceDescriptionModel, vexo::xsd::plugindescription::Interface_description>>
{
public:
    cInterfaceDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cInterfaceDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetIid() const override;
    tVoid SetIid(const std::string& strIid) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Interface_description* pOld,
                  vexo::xsd::plugindescription::Interface_description* pNew) override;

    class cInterfaceDescriptionModelPrivate;
    vexo_util::d_ptr<cInterfaceDescriptionModel, cInterfaceDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_H
