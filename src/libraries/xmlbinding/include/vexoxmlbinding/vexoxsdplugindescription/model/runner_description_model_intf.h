// IRunnerDescriptionModel: the interface of the model of one runner of a graph object. Bound, it
// makes the element's trigger_hint present and holds it as the single child "trigger_hint".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ITriggerHintModel;

class IRunnerDescriptionModel : public virtual IModel,
                                public ant::cPropertyStatics<IRunnerDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The single child "trigger_hint".
    virtual std::shared_ptr<ITriggerHintModel> GetTriggerHint() const = 0;
    /// Holds @p pTriggerHint instead; the document is not touched.
    virtual tVoid SetTriggerHint(const std::shared_ptr<ITriggerHintModel>& pTriggerHint) = 0;

    virtual tInt32 GetActivationType() const = 0;
    virtual tVoid SetActivationType(const tInt32& nActivationType) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;
    /// The empty text while the element has no help_link; the setter creates it.
    virtual std::string GetHelpLink() const = 0;
    virtual tVoid SetHelpLink(const std::string& strHelpLink) = 0;

    /// "Name", "ActivationType" (meta default empty), "Description",
    /// "HelpLink".
    /// "runner_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IRunnerDescriptionModel>& GetPropertyTable();

protected:
    ~IRunnerDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_RUNNER_DESCRIPTION_MODEL_INTF_H
