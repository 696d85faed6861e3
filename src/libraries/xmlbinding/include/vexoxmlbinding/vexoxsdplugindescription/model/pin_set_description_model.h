// The model of the pins, binding objects and runners of a graph object.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cPinSetDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cBoundElementModel<
          IPinSetDescriptionModel, vexo::xsd::plugindescription::Pin_set_description>>
{
public:
    cPinSetDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPinSetDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IPinDescriptionModel>>
    GetPinDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingObjectDescriptionModel>>
    GetBindingObjectDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IRunnerDescriptionModel>>
    GetRunnerDescriptions() const override;
    tBool GetDynamicInputPins() const override;
    tVoid SetDynamicInputPins(const tBool& bDynamicInputPins) override;
    tBool GetDynamicOutputPins() const override;
    tVoid SetDynamicOutputPins(const tBool& bDynamicOutputPins) override;
    tBool GetDynamicInputBindingPins() const override;
    tVoid SetDynamicInputBindingPins(const tBool& bDynamicInputBindingPins) override;
    tBool GetDynamicOutputBindingPins() const override;
    tVoid SetDynamicOutputBindingPins(const tBool& bDynamicOutputBindingPins) override;
    tBool GetDynamicInputRunnerPins() const override;
    tVoid SetDynamicInputRunnerPins(const tBool& bDynamicInputRunnerPins) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Pin_set_description* pOld,
                  vexo::xsd::plugindescription::Pin_set_description* pNew) override;

    class cPinSetDescriptionModelPrivate;
    vexo_util::d_ptr<cPinSetDescriptionModel, cPinSetDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_H
