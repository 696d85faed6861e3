// IActiverunnerDescriptionModel: the model of an active runner description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IActiverunnerDescriptionModel : public IComponentModelStatics<IActiverunnerDescriptionModel>
{
public:
    /// "Name".
    /// "activerunner_description".
    static std::string GetMetaTypeStatic();

protected:
    ~IActiverunnerDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_INTF_H
