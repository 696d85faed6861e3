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

class ITriggerHintModel : public virtual IModel, public ant::cPropertyStatics<ITriggerHintModel>
{
public:
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetDataInput() const = 0;
    virtual tVoid SetDataInput(const std::string& strDataInput) = 0;

    /// "Name".
    /// "trigger_hint".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ITriggerHintModel>& GetPropertyTable();

protected:
    ~ITriggerHintModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_TRIGGER_HINT_MODEL_INTF_H
