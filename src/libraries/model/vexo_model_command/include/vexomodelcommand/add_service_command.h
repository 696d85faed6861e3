// cAddServiceCommand adds a service to the system file, with defaults from
// its description. The command manager's preparation step hands it the
// plug-in description reference creator before each execution.
//
// So far it only holds what it is given: Redo refuses with ERR_NOT_IMPL.
#ifndef VEXOMODELCOMMAND_ADD_SERVICE_COMMAND_H
#define VEXOMODELCOMMAND_ADD_SERVICE_COMMAND_H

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
} // namespace ant

namespace ce
{
namespace ant
{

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

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_ADD_SERVICE_COMMAND_H
