// ITriggerHintModel: the interface of the model of how a runner expects to be triggered.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ITriggerHintModel : public virtual IModel,
                          public validation::IValidateableModel,
                          public ant::cPropertyStatics<ITriggerHintModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual tBool GetDataTriggered() const = 0;
    virtual tVoid SetDataTriggered(const tBool& bDataTriggered) = 0;
    virtual tBool GetThreadTriggered() const = 0;
    virtual tVoid SetThreadTriggered(const tBool& bThreadTriggered) = 0;
    virtual tBool GetTimerTriggered() const = 0;
    virtual tVoid SetTimerTriggered(const tBool& bTimerTriggered) = 0;
    /// The input whose data triggers the runner, stored as given.
    virtual std::string GetDataInput() const = 0;
    virtual tVoid SetDataInput(const std::string& strDataInput) = 0;
    virtual tBool GetThreadCyclic() const = 0;
    virtual tVoid SetThreadCyclic(const tBool& bThreadCyclic) = 0;
    /// The timer period in microseconds, stored as given.
    virtual tInt32 GetTimerInterval() const = 0;
    virtual tVoid SetTimerInterval(const tInt32& nTimerInterval) = 0;
    /// The constant "TriggerHint".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "DataTriggered", "ThreadTriggered", "TimerTriggered" (meta defaults
    /// false), "DataInput", "ThreadCyclic", "TimerInterval" (meta defaults
    /// empty), "Name".
    /// "trigger_hint".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ITriggerHintModel>& GetPropertyTable();

protected:
    ~ITriggerHintModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_INTF_H
