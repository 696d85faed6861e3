// cRegisterPlugin makes the system file able to run one class: the standard
// services, the services the class needs and the plug-in that provides it.
// The command manager's preparation step hands it the plug-in description
// reference creator before each execution.
//
//   pTransaction->Execute(std::make_shared<cRegisterPlugin>("default_sample_stream.streaming.vexo.cid"));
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
    /**
     * Through the reference creator, in this order: the reference clock and
     * kernel services, the services the class needs, the plug-in that
     * provides it. Their failures are not passed on; without a reference
     * creator nothing changes.
     * @return ERR_NOERROR
     */
    tResult Redo() override;
    /// "Autofill Plugins".
    std::string GetName() override;
    /// The name, " () " and the (empty) object path.
    std::string GetDescription() override;
    std::string GetClassId() const;

protected:
    std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator> m_pPluginDescriptionCreator;
    std::string m_strClassId;
};

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_REGISTER_PLUGIN_COMMAND_H
