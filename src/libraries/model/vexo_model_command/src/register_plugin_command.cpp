#include <vexomodelcommand/register_plugin_command.h>

#include "not_built.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

cRegisterPlugin::cRegisterPlugin(const std::string& strClassId) : m_strClassId(strClassId) {}

cRegisterPlugin::~cRegisterPlugin() = default;

tVoid cRegisterPlugin::SetPluginDescriptionReferenceCreator(
    const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator)
{
    m_pPluginDescriptionCreator = pCreator;
}

tResult cRegisterPlugin::Redo()
{
    return detail::NotBuilt(GetName(), __FILE__, __LINE__);
}

std::string cRegisterPlugin::GetName()
{
    return "Autofill Plugins";
}

std::string cRegisterPlugin::GetDescription()
{
    return GetName() + " () " + GetObjectPath().ToString();
}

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

cAutofillPlugins::cAutofillPlugins(const std::shared_ptr<IModel>& pModel, tBool bDebug)
    : command::cModelCommand(pModel), m_bDebug(bDebug)
{
}

cAutofillPlugins::~cAutofillPlugins() = default;

tVoid cAutofillPlugins::SetReferenceManager(
    const std::shared_ptr<model::ant::cReferenceManager>& pReferenceManager)
{
    m_pReferenceManager = pReferenceManager;
}

tVoid cAutofillPlugins::SetPluginDescriptionReferenceCreator(
    const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator)
{
    m_pPluginDescriptionCreator = pCreator;
}

tResult cAutofillPlugins::Redo()
{
    return detail::NotBuilt(GetName(), __FILE__, __LINE__);
}

std::string cAutofillPlugins::GetName()
{
    return "Autofill Plugins";
}

std::string cAutofillPlugins::GetDescription()
{
    return GetName() + " () " + GetObjectPath().ToString();
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
