// cAutofillPlugins enters the plug-in of every configured component into the
// system file's release or debug plug-in list: it links all models once with
// the plug-in description reference creator in its add-to-system mode. The
// model it is made for only names it in its description. The command
// manager's preparation step hands it the creator and the reference manager
// before each execution.
//
//   pManager->ExecuteCommand(std::make_shared<cAutofillPlugins>(pSystem, false), pOptions, true);
#ifndef VEXOMODELCOMMAND_AUTOFILL_PLUGINS_COMMAND_H
#define VEXOMODELCOMMAND_AUTOFILL_PLUGINS_COMMAND_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{
class cPluginDescriptionReferenceCreator;
class cReferenceManager;
} // namespace ant

namespace ce
{
namespace ant
{

class cAutofillPlugins : public command::cModelCommand
{
public:
    cAutofillPlugins(const std::shared_ptr<IModel>& pModel, tBool bDebug);
    ~cAutofillPlugins() override;

    tVoid SetReferenceManager(const std::shared_ptr<model::ant::cReferenceManager>& pReferenceManager);
    tVoid SetPluginDescriptionReferenceCreator(
        const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator);
    /**
     * Links everything with the creator set to (debug flag, add to system),
     * then sets it back to (false, false); the linking's result is dropped.
     * @retval ERR_NOT_INITIALIZED no reference manager or no creator was set
     *         (nothing changes then)
     */
    tResult Redo() override;
    /// "Autofill Plugins".
    std::string GetName() override;
    /// The name, " () " and the object path.
    std::string GetDescription() override;

protected:
    std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator> m_pPluginDescriptionCreator;
    std::shared_ptr<model::ant::cReferenceManager> m_pReferenceManager;
    tBool m_bDebug;
};

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_AUTOFILL_PLUGINS_COMMAND_H
