// IPinSetDescriptionModel: the interface of the model of the pins, binding objects and runners of a
// graph object.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPinDescriptionModel;
class IBindingObjectDescriptionModel;
class IRunnerDescriptionModel;

class IPinSetDescriptionModel : public virtual IModel,
                                public validation::IValidateableModel,
                                public ant::cPropertyStatics<IPinSetDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "pin_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPinDescriptionModel>>
    GetPinDescriptions() const = 0;
    /// The list "binding_object_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingObjectDescriptionModel>>
    GetBindingObjectDescriptions() const = 0;
    /// The list "runner_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerDescriptionModel>>
    GetRunnerDescriptions() const = 0;

    virtual tBool GetDynamicInputPins() const = 0;
    virtual tVoid SetDynamicInputPins(const tBool& bDynamicInputPins) = 0;
    virtual tBool GetDynamicOutputPins() const = 0;
    virtual tVoid SetDynamicOutputPins(const tBool& bDynamicOutputPins) = 0;
    /// False while the element has no dynamic_input_binding_pins; the setter creates it.
    virtual tBool GetDynamicInputBindingPins() const = 0;
    virtual tVoid SetDynamicInputBindingPins(const tBool& bDynamicInputBindingPins) = 0;
    /// False while the element has no dynamic_output_binding_pins; the setter creates it.
    virtual tBool GetDynamicOutputBindingPins() const = 0;
    virtual tVoid SetDynamicOutputBindingPins(const tBool& bDynamicOutputBindingPins) = 0;
    /// False while the element has no dynamic_input_runner_pins; the setter creates it.
    virtual tBool GetDynamicInputRunnerPins() const = 0;
    virtual tVoid SetDynamicInputRunnerPins(const tBool& bDynamicInputRunnerPins) = 0;

    /// "DynamicInputPins", "DynamicOutputPins", "DynamicInputBindingPins",
    /// "DynamicOutputBindingPins", "DynamicInputRunnerPins" (meta defaults
    /// false), "Name".
    /// "pin_set_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPinSetDescriptionModel>& GetPropertyTable();

protected:
    ~IPinSetDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_INTF_H
