/*
 * Groups commands so that the manager can treat them as one command. Execute and Redo walk
 * m_vecCommands in the order of Add and stop at the first failure, leaving the commands before it
 * executed. cModelTransaction adds a command here after it has run, so the list mostly serves as a
 * record.
 */
#include <vexomodel/model_command/commandmanager.h>

#include <vexomodel/model_essentials/modelutil.h>

#include "command_steps.h"

namespace vexo
{
namespace model
{
namespace command
{

cModelCommandList::cModelCommandList(cCommandManager* pManager)
    : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()),
      m_strName("CommandList" + ant::cModelUtil::GetUniqueName()), m_pManager(pManager)
{
}

tResult cModelCommandList::Execute()
{
    // The size is read again in each round and the command is held by its own pointer, so a
    // command added during the walk is run too.
    for (std::size_t n = 0; n < m_vecCommands.size(); ++n)
    {
        std::shared_ptr<ICommand> pCommand = m_vecCommands[n];
        detail::Prepare(m_pManager->GetCommandPreperatorList(), pCommand);
        const tResult oResult = detail::Guarded([&]() { return pCommand->Execute(); });
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cModelCommandList::Redo()
{
    for (std::size_t n = 0; n < m_vecCommands.size(); ++n)
    {
        const std::shared_ptr<ICommand> pCommand = m_vecCommands[n];
        tResult oResult = detail::Guarded([&]() { return pCommand->Redo(); });
        if (oResult.IsOk())
        {
            // Linking follows each command and not just the last, so the next one starts on a
            // linked model. A failed link ends the walk like a failed command.
            oResult = m_pManager->LinkAllModels();
        }
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

std::string cModelCommandList::GetName()
{
    return m_strName;
}

std::string cModelCommandList::GetDescription()
{
    std::string strDescription = "Command List: [";
    for (const std::shared_ptr<ICommand>& pCommand : m_vecCommands)
    {
        // Two commands described as A and B give "Command List: [A, B, ]"; an empty list gives
        // "Command List: []".
        strDescription += pCommand->GetDescription() + ", ";
    }
    return strDescription + "]";
}

tVoid cModelCommandList::SetCommandDomain(const std::string& strDomain)
{
    for (const std::shared_ptr<ICommand>& pCommand : m_vecCommands)
    {
        pCommand->SetCommandDomain(strDomain);
    }
    EmitChanges();
}

std::string cModelCommandList::GetCommandDomain()
{
    // The first command speaks for the whole list, as SetCommandDomain gives all of them the same
    // domain.
    return m_vecCommands.empty() ? std::string("UNKNOWN") : m_vecCommands.front()->GetCommandDomain();
}

std::shared_ptr<ICommand> cModelCommandList::Add(const std::shared_ptr<ICommand>& pCommand)
{
    m_vecCommands.push_back(pCommand);
    return pCommand;
}

const std::vector<std::shared_ptr<ICommand>>& cModelCommandList::GetCommands() const
{
    return m_vecCommands;
}

std::size_t cModelCommandList::CountCommands() const
{
    return m_vecCommands.size();
}

std::string cModelCommandList::GetObjectName()
{
    return GetName();
}

tVoid* cModelCommandList::GetData()
{
    return nullptr;
}

tVoid cModelCommandList::SetData(tVoid* /*pData*/) {}

} // namespace command
} // namespace model
} // namespace vexo
