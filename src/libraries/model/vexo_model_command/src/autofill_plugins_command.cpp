#include <vexomodelcommand/autofill_plugins_command.h>

#include <vexoxmlbinding/references/plugin_description_reference_creator.h>

#include "command_log.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

namespace
{

/// Sets the creator's modes and puts them back to (false, false) when it
/// goes, also when the linking throws.
class cAddToSystemMode final
{
public:
    cAddToSystemMode(model::ant::cPluginDescriptionReferenceCreator& oCreator, tBool bDebug)
        : m_oCreator(oCreator)
    {
        m_oCreator.SetMode(bDebug, true);
    }
    ~cAddToSystemMode() { m_oCreator.SetMode(false, false); }
    cAddToSystemMode(const cAddToSystemMode&) = delete;
    cAddToSystemMode& operator=(const cAddToSystemMode&) = delete;

private:
    model::ant::cPluginDescriptionReferenceCreator& m_oCreator;
};

} // namespace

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
    if (!m_pReferenceManager)
    {
        return VEXOMODELCOMMAND_ERROR(ERR_NOT_INITIALIZED,
                                      "No reference manager to fill in the plugins with");
    }
    if (!m_pPluginDescriptionCreator)
    {
        return VEXOMODELCOMMAND_ERROR(
            ERR_NOT_INITIALIZED,
            "No plugin description reference creator to fill in the plugins with");
    }
    const cAddToSystemMode oMode(*m_pPluginDescriptionCreator, m_bDebug);
    m_pReferenceManager->LinkAll(m_pPluginDescriptionCreator);
    return ERR_NOERROR;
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
