#include <vexomodelcommand/add_service_command.h>

#include "not_built.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

cAddServiceCommand::cAddServiceCommand(const std::shared_ptr<ISystemModel>& pSystem,
                                       const std::string& strClassId, const std::string& strObjectId,
                                       const std::string& strRunLevel)
    : command::cModelCommand(std::static_pointer_cast<IModel>(pSystem)),
      m_strClassId(strClassId),
      m_strObjectId(strObjectId),
      m_strRunLevel(strRunLevel)
{
}

cAddServiceCommand::~cAddServiceCommand() = default;

tVoid cAddServiceCommand::SetPluginDescriptionReferenceCreator(
    const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator)
{
    m_pPluginDescriptionCreator = pCreator;
}

tResult cAddServiceCommand::Redo()
{
    return detail::NotBuilt(GetName(), __FILE__, __LINE__);
}

std::string cAddServiceCommand::GetName()
{
    return "Add Services";
}

std::string cAddServiceCommand::GetDescription()
{
    return GetName() + " " + GetObjectPath().ToString();
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
