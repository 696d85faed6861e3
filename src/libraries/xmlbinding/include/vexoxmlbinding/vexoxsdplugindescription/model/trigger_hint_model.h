// The model of how a runner expects to be triggered.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cTriggerHintModel final
    : public ant::cBoundElementModel<ITriggerHintModel, vexo::xsd::plugindescription::Trigger_hint>
{
public:
    cTriggerHintModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cTriggerHintModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetDataInput() const override;
    tVoid SetDataInput(const std::string& strDataInput) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Trigger_hint* pOld,
                  vexo::xsd::plugindescription::Trigger_hint* pNew) override;

    class cTriggerHintModelPrivate;
    vexo_util::d_ptr<cTriggerHintModel, cTriggerHintModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_H
