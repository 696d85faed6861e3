// The commands that enter plug-ins and services into the system file from the
// plug-in descriptions: register one class's plug-in, add a service, and
// autofill the plug-ins of every linked component. The command manager's
// preparation step hands them the plug-in description reference creator
// (and the autofill command the reference manager) before each execution.
//
// So far they only hold what they are given: their edits are not built yet,
// and Redo refuses with ERR_NOT_IMPL.
#ifndef VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H
#define VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H

#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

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

class cRegisterPlugin : public command::cModelCommand
{
public:
    explicit cRegisterPlugin(const std::string& strClassId);
    ~cRegisterPlugin() override;

    tVoid SetPluginDescriptionReferenceCreator(
        const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator);
    /// @retval ERR_NOT_IMPL the registration is not built yet
    tResult Redo() override;
    /// "Autofill Plugins".
    std::string GetName() override;
    /// The name, " () " and the (empty) object path.
    std::string GetDescription() override;

protected:
    std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator> m_pPluginDescriptionCreator;
    std::string m_strClassId;
};

class cAddServiceCommand : public command::cModelCommand
{
public:
    cAddServiceCommand(const std::shared_ptr<ISystemModel>& pSystem, const std::string& strClassId,
                       const std::string& strObjectId, const std::string& strRunLevel);
    ~cAddServiceCommand() override;

    tVoid SetPluginDescriptionReferenceCreator(
        const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator);
    /// @retval ERR_NOT_IMPL adding services is not built yet
    tResult Redo() override;
    /// "Add Services".
    std::string GetName() override;
    /// The name, " " and the object path.
    std::string GetDescription() override;

protected:
    std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator> m_pPluginDescriptionCreator;
    std::string m_strClassId;
    std::string m_strObjectId;
    std::string m_strRunLevel;
};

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

#endif // VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H
