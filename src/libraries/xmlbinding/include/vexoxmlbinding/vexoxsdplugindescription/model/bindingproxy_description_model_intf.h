// IBindingproxyDescriptionModel: the model of a binding proxy description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Presents a binding proxy as a component model that can also carry a validation protocol.
// Deriving from IValidateableModel is what makes tComponentModelBase select the base with the
// protocol reference, so dropping it here changes the implementation too.
class IBindingproxyDescriptionModel : public validation::IValidateableModel,
                                     public IComponentModelStatics<IBindingproxyDescriptionModel>
{
public:
    // Restated as pure, so the concrete model has to inherit or supply an implementation of the
    // pair.
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;

    /// "Name", "Label", "Description", "HelpLink".
    /// "bindingproxy_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IBindingproxyDescriptionModel>& GetPropertyTable();

protected:
    // Protected, so a model cannot be deleted through this interface from outside.
    ~IBindingproxyDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_INTF_H
