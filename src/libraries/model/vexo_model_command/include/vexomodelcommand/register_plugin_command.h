// cRegisterPlugin makes the system file able to run one class: the standard
// services, the services the class needs and the plug-in that provides it.
// The command manager's preparation step hands it the plug-in description
// reference creator before each execution.
//
// So far it only holds what it is given: Redo refuses with ERR_NOT_IMPL.
#ifndef VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H
#define VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H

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

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H
