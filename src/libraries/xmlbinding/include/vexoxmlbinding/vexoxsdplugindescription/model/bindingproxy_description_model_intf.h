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

class IBindingproxyDescriptionModel : public IComponentModelStatics<IBindingproxyDescriptionModel>
{
public:
    /// "Name".
    /// "bindingproxy_description".
    static std::string GetMetaTypeStatic();

protected:
    ~IBindingproxyDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_INTF_H
