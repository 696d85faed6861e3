// The plug-in point of validation and the mark of the models it reports on.
// A validator knows one kind of rule and adds one validation element per
// issue to the protocol it is handed. A validateable model carries its own
// protocol, the issues found on it, through a reference property
// ("validation_protocol") that holds it only weakly: the protocol lives as
// long as the validation manager's list of created protocols keeps it.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_VALIDATION_INTF_H
#define VEXOMODEL_MODEL_ESSENTIALS_VALIDATION_INTF_H

#include <vexomodel/model/model/validationprotocol_model.h>
#include <vexomodel/model_essentials/model_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace validation
{

class IValidator
{
public:
    /// Whether this validator examines models of this kind.
    virtual tBool Support(const IModel& oModel) = 0;
    /// Adds one element to @p oProtocol per issue found on @p oModel.
    virtual tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) = 0;
    virtual std::string GetName() = 0;

protected:
    ~IValidator() = default;
};

class IValidateableModel : public virtual IModel
{
public:
    /// The attached protocol; empty when none is attached or it has gone.
    virtual std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const = 0;
    /// Attaches @p pProtocol weakly; an empty pointer detaches.
    virtual tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) = 0;

protected:
    ~IValidateableModel() = default;
};

} // namespace validation
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_VALIDATION_INTF_H
