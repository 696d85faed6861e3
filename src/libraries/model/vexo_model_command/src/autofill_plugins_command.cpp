#include <vexomodelcommand/autofill_plugins_command.h>

#include "not_built.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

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
