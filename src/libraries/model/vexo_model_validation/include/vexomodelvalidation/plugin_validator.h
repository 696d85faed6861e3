// cPluginValidator: the plug-in that provides a used component (filter,
// service, active runner, sample stream, binding proxy, streaming service)
// is listed in the active system file among the release plug-ins
// ("PLUGIN_NOT_CONFIGURED", warning) and among the debug plug-ins
// ("DEBUG_PLUGIN_NOT_CONFIGURED", warning), by the used-by records of its
// plug-in description and of that one's other build type. With a system
// repository whose URL is empty (no system file loaded) it checks nothing.
// Every finding stands in the element's own protocol and in the given one.
#ifndef VEXOMODELVALIDATION_PLUGIN_VALIDATOR_H
#define VEXOMODELVALIDATION_PLUGIN_VALIDATOR_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cPluginValidator final : public virtual validation::IValidator
{
public:
    /// True for a plug-in, filter, service, active runner, sample stream,
    /// binding proxy, pin or streaming service.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR always; plug-ins, pins and undescribed components give
    /// nothing.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "PluginValidator".
    std::string GetName() override;

    /// The repository of the system files; set before registration.
    tVoid SetSystemRepository(const std::shared_ptr<IModelRepository>& pSystemRepository);
    const std::shared_ptr<IModelRepository>& GetSystemRepository() const;

private:
    std::shared_ptr<IModelRepository> m_pSystemRepository;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_PLUGIN_VALIDATOR_H
