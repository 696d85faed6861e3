// cAddServiceCommand appends a service to the system file's service list.
// A missing object id is the label of the service's description, made unique
// in the list ("Clock", "Clock (2)", ...); a missing run level is the
// description's, else "system". The command manager's preparation step hands
// it the plug-in description reference creator before each execution.
//
//   auto pAdd = std::make_shared<cAddServiceCommand>(pSystem, "clock.service.vexo.cid", "", "");
//   pManager->ExecuteCommand(pAdd, pOptions, true);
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
    /**
     * Appends the service to the system at the stored path; success without
     * change when there is no system there.
     * @retval ERR_NOT_INITIALIZED a description is needed and no reference
     *         creator was set (nothing is appended then)
     * @retval ERR_NOT_FOUND the description repository has gone
     * @return the failed description lookup, annotated
     */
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
