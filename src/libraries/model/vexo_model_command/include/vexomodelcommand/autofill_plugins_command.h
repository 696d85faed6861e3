// cAutofillPlugins enters the plug-in of every linked component into the
// system file. The command manager's preparation step hands it the plug-in
// description reference creator and the reference manager before each
// execution.
//
// So far it only holds what it is given: Redo refuses with ERR_NOT_IMPL.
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
    /// @retval ERR_NOT_IMPL the autofill is not built yet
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
