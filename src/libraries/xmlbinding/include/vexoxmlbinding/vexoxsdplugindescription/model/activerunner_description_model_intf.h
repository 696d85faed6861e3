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

class IActiverunnerDescriptionModel : public validation::IValidateableModel,
                                     public IComponentModelStatics<IActiverunnerDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// A code of the component's kind, not interpreted here.
    virtual tInt32 GetCategory() const = 0;
    virtual tVoid SetCategory(const tInt32& nCategory) = 0;

    /// "Name", "Label", "Category" (meta default empty), "Description",
    /// "HelpLink".
    /// "activerunner_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IActiverunnerDescriptionModel>& GetPropertyTable();

protected:
    ~IActiverunnerDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_INTF_H
