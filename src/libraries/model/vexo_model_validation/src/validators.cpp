/*
 * Gives three validators their names and keeps the system repository for the plug-in validator,
 * while a fourth validator supports no model and adds nothing to a protocol.
 */
#include <vexomodelvalidation/validators.h>

namespace vexo
{
namespace model
{
namespace validation
{

tBool cPendingValidator::Support(const IModel&)
{
    return false;
}

tResult cPendingValidator::Validate(IModel&, IValidationProtocolModel&)
{
    return ERR_NOERROR;
}

} // namespace validation

std::string ant::cConnectionValidator::GetName()
{
    return "ConnectionValidator";
}

std::string ant::cPlugindescriptionValidator::GetName()
{
    return "PlugindescriptionValidator";
}

std::string ant::cPluginValidator::GetName()
{
    return "PluginValidator";
}

tVoid ant::cPluginValidator::SetSystemRepository(const std::shared_ptr<IModelRepository>& pSystemRepository)
{
    m_pSystemRepository = pSystemRepository;
}

// The reference is to the member itself, so it shows a later SetSystemRepository() and must not
// outlive the validator.
const std::shared_ptr<IModelRepository>& ant::cPluginValidator::GetSystemRepository() const
{
    return m_pSystemRepository;
}

} // namespace model
} // namespace vexo
