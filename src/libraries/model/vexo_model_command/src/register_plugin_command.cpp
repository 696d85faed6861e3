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

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
