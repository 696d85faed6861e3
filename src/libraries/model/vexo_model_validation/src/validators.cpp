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

std::string ant::cUniqueNameValidator::GetName()
{
    return "UniqueNameValidator";
}

std::string ant::cConnectionValidator::GetName()
{
    return "ConnectionValidator";
}

std::string ant::cSubGraphValidator::GetName()
{
    return "SubGraphValidator";
}

std::string ant::cStreamingGraphValidator::GetName()
{
    return "StreamingGraphValidator";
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

std::string giant::cUniqueGraphItemValidator::GetName()
{
    return "UniqueGraphItemValidator";
}

std::string joker::cPropertyLinkValidator::GetName()
{
    return "PropertyLinkValidator";
}

std::string cNamingConflictValidator::GetName()
{
    return "NamingConflictValidator";
}

std::string lucky::cPropertyRangeValidator::GetName()
{
    return "PropertyRangeValidator";
}

} // namespace model
} // namespace vexo
