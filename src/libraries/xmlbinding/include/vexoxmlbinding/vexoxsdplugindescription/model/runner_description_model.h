// The model of one runner of a graph object. Bound, it makes the element's
// trigger_hint present and holds it as the single child "trigger_hint".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Runner_description element: plain values by getter and setter pairs, and the
// trigger hint as a shared model of its own. Replacing that child model and editing the document
// are separate things, since SetTriggerHint swaps only the model held here. Rebound receives the
// old and the new element when the binding changes.
class cRunnerDescriptionModel final
    : public ant::cBoundElementModel<IRunnerDescriptionModel,
                                     vexo::xsd::plugindescription::Runner_description>
{
public:
    cRunnerDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cRunnerDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ITriggerHintModel> GetTriggerHint() const override;
    tVoid SetTriggerHint(const std::shared_ptr<ITriggerHintModel>& pTriggerHint) override;
    tInt32 GetActivationType() const override;
    // Takes a plain tInt32, not an enumeration type, so the compiler accepts any integer and gives
    // no help with the permitted values.
    tVoid SetActivationType(const tInt32& nActivationType) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;
    std::string GetHelpLink() const override;
    // Passing the empty text still creates help_link. GetHelpLink then reads the same as before,
    // but the document has changed.
    tVoid SetHelpLink(const std::string& strHelpLink) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Runner_description* pOld,
                  vexo::xsd::plugindescription::Runner_description* pNew) override;

    class cRunnerDescriptionModelPrivate;
    // The private class is incomplete in this header, which is why the destructor is declared
    // above without a body.
    vexo_util::d_ptr<cRunnerDescriptionModel, cRunnerDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_H
