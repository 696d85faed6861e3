// The model of how a runner expects to be triggered.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Presents one Trigger_hint element of the document through ITriggerHintModel. The bound-element
// base ties the model to the element, and the validation layer around it is the only addition that
// the version model lacks. When the binding moves to another element, control comes back through
// Rebound; state of the model's own sits behind _d.
class cTriggerHintModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<ITriggerHintModel, vexo::xsd::plugindescription::Trigger_hint>>
{
public:
    // The untyped pointer has to address a Trigger_hint, as the compiler cannot check it. The
    // repository is passed weakly, so this argument does not keep it alive.
    cTriggerHintModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cTriggerHintModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tBool GetDataTriggered() const override;
    tVoid SetDataTriggered(const tBool& bDataTriggered) override;
    tBool GetThreadTriggered() const override;
    tVoid SetThreadTriggered(const tBool& bThreadTriggered) override;
    tBool GetTimerTriggered() const override;
    tVoid SetTimerTriggered(const tBool& bTimerTriggered) override;
    std::string GetDataInput() const override;
    tVoid SetDataInput(const std::string& strDataInput) override;
    tBool GetThreadCyclic() const override;
    tVoid SetThreadCyclic(const tBool& bThreadCyclic) override;
    // The signed type admits zero and negative periods as well.
    tInt32 GetTimerInterval() const override;
    tVoid SetTimerInterval(const tInt32& nTimerInterval) override;

private:
    // Private, so it is reached through the base class and not called on this type directly.
    tVoid Rebound(vexo::xsd::plugindescription::Trigger_hint* pOld,
                  vexo::xsd::plugindescription::Trigger_hint* pNew) override;

    // Only declared here, so its layout can change without touching this header.
    class cTriggerHintModelPrivate;
    vexo_util::d_ptr<cTriggerHintModel, cTriggerHintModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H
