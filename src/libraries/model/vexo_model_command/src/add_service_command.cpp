#include <vexomodelcommand/add_service_command.h>

#include <vexomodelcommand/command_domain.h>

#include <vexoxmlbinding/references/helper_model.h>
#include <vexoxmlbinding/references/plugin_description_reference_creator.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

#include "command_log.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

cAddServiceCommand::cAddServiceCommand(const std::shared_ptr<ISystemModel>& pSystem,
                                       const std::string& strClassId,
                                       const std::string& strObjectId,
                                       const std::string& strRunLevel)
    : command::cModelCommand(std::static_pointer_cast<IModel>(pSystem)), m_strClassId(strClassId),
      m_strObjectId(strObjectId), m_strRunLevel(strRunLevel)
{
}

cAddServiceCommand::~cAddServiceCommand() = default;

tVoid cAddServiceCommand::SetPluginDescriptionReferenceCreator(
    const std::shared_ptr<model::ant::cPluginDescriptionReferenceCreator>& pCreator)
{
    m_pPluginDescriptionCreator = pCreator;
}

tResult cAddServiceCommand::Redo()
{
    const auto pSystem = std::dynamic_pointer_cast<ISystemModel>(GetObject());
    if (!pSystem)
    {
        return ERR_NOERROR;
    }
    const tBool bNeedsDescription = m_strObjectId.empty() || m_strRunLevel.empty();
    if (bNeedsDescription && !m_pPluginDescriptionCreator)
    {
        return VEXOMODELCOMMAND_ERROR(
            ERR_NOT_INITIALIZED,
            format_string(
                "No plugin description reference creator to query the service description of '%s'",
                m_strClassId.c_str())
                .c_str());
    }
    const std::shared_ptr<model::ant::IEventObjectList<IServiceModel>> pServices =
        pSystem->GetServices();
    if (!pServices)
    {
        return ERR_NOERROR;
    }
    std::shared_ptr<IServiceDescriptionModel> pDescription;
    if (bNeedsDescription)
    {
        const auto pRepository =
            m_pPluginDescriptionCreator->GetPluginDescriptionRepository().lock();
        if (!pRepository)
        {
            return VEXOMODELCOMMAND_ERROR(
                ERR_NOT_FOUND,
                format_string("Unable to query service description of '%s'", m_strClassId.c_str())
                    .c_str());
        }
        const tResult oFound = pRepository->FindServiceByCID(m_strClassId, pDescription);
        if (oFound.IsFailed())
        {
            return VEXOMODELCOMMAND_ANNOTATE(
                oFound,
                format_string("Unable to find service description for '%s'", m_strClassId.c_str())
                    .c_str());
        }
    }

    // Chosen before the new service is in the list, so it never counts its
    // own empty identifier as taken.
    std::string strObjectId = m_strObjectId;
    if (strObjectId.empty() && pDescription)
    {
        strObjectId =
            model::ant::cHelperModel::FindFreeObjectId(pDescription->GetLabel(), pServices);
    }
    std::string strRunLevel = m_strRunLevel;
    if (strRunLevel.empty() && pDescription)
    {
        strRunLevel = pDescription->GetRunlevel();
    }
    if (strRunLevel.empty())
    {
        strRunLevel = "system";
    }

    // Published to the repository when the creation result goes.
    const auto pCreation = pServices->Create();
    const std::shared_ptr<IServiceModel> pService =
        pCreation ? pCreation->GetCreateObject() : nullptr;
    if (!pService)
    {
        return ERR_NOERROR;
    }
    pService->SetClassid(m_strClassId);
    pService->SetObjectid(strObjectId);
    pService->SetRunlevel(strRunLevel);
    return ERR_NOERROR;
}

std::string cAddServiceCommand::GetName()
{
    return "Add Services";
}

std::string cAddServiceCommand::GetDescription()
{
    return GetName() + " " + GetObjectPath().ToString();
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
