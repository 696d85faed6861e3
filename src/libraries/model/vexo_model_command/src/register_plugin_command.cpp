#include <vexomodelcommand/register_plugin_command.h>

#include <vexoxmlbinding/references/plugin_description_reference_creator.h>

#include <vector>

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
    if (!m_pPluginDescriptionCreator)
    {
        return ERR_NOERROR;
    }
    // What the class cannot be found for is left to the validators.
    m_pPluginDescriptionCreator->AddServicesToSystemConfig(
        std::vector<std::string>{"reference_clock.service.vexo.cid", "kernel.service.vexo.cid"});
    m_pPluginDescriptionCreator->AddAllDependenciesForGivenElement(m_strClassId);
    m_pPluginDescriptionCreator->AddClassId(m_strClassId);
    return ERR_NOERROR;
}

std::string cRegisterPlugin::GetName()
{
    return "Autofill Plugins";
}

std::string cRegisterPlugin::GetDescription()
{
    return GetName() + " () " + GetObjectPath().ToString();
}

std::string cRegisterPlugin::GetClassId() const
{
    return m_strClassId;
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
