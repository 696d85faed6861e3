// cPlugindescriptionValidator: every component of a graph or system file
// (filters, pins, runners, services, active runners, sample streams, binding
// proxies, streaming services) is linked to its description
// ("DESCRIPTION_MISSING", error), and every plug-in of a system file to its
// plug-in description ("PLUGIN_DESCRIPTION_MISSING", error) whose counterpart
// of the other build type is known ("PLUGIN_DESCRIPTION_BUILD_TYPE_MISSING",
// warning). Deactivated components and the pins of deactivated components
// are not checked; an undescribed pin passes when its component's pin set
// declares dynamic pins of its direction. Every finding stands in the
// element's own protocol and in the given one.
#ifndef VEXOMODELVALIDATION_PLUGINDESCRIPTION_VALIDATOR_H
#define VEXOMODELVALIDATION_PLUGINDESCRIPTION_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cPlugindescriptionValidator final : public virtual validation::IValidator
{
public:
    /// True for a plug-in, filter, active runner, sample stream, binding
    /// proxy, pin or streaming service (not for runners and services).
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR always; runners and services are checked too when handed
    /// over directly.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "PlugindescriptionValidator".
    std::string GetName() override;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_PLUGINDESCRIPTION_VALIDATOR_H
