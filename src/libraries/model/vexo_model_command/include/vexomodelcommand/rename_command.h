// cRenameCommand<T> renames the element found at its stored path and drops
// every resolved reference, so that the re-link after the command resolves
// the names afresh. The command manager's preparation step hands it the
// reference manager before each execution.
//
//   pManager->ExecuteCommand(std::make_shared<cRenameCommand<IGraphModel>>(pGraph, "main2"), pOptions, true);
#ifndef VEXOMODELCOMMAND_RENAME_COMMAND_H
#define VEXOMODELCOMMAND_RENAME_COMMAND_H

#include <vexo_dava/exceptions.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

template <typename T>
class cRenameCommand : public command::cModelCommand, public cUnlinkCommand
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected element
    cRenameCommand(const std::shared_ptr<T>& pElement, const std::string& strNewName)
        : command::cModelCommand(std::static_pointer_cast<IModel>(pElement)), m_strNewName(strNewName)
    {
    }
    ~cRenameCommand() override = default;

    /**
     * Sets the new name on the element found at the stored path, marks its
     * parent dirty and unlinks every reference. An element no longer found
     * changes nothing.
     * @return the failure of the unlinking, with this place added
     */
    tResult Redo() override
    {
        const std::shared_ptr<T> pElement = std::dynamic_pointer_cast<T>(GetObject());
        if (!pElement)
        {
            return ERR_NOERROR;
        }
        pElement->SetName(m_strNewName);
        if (IModel* pParent = pElement->GetParent())
        {
            pParent->Dirty();
        }
        VEXO_DAVA_RETURN_IF_FAILED(RegenerateAllLinks());
        return ERR_NOERROR;
    }
    /// "Rename".
    std::string GetName() override
    {
        return "Rename";
    }
    /// The name, " (", the new name, ") " and the object path.
    std::string GetDescription() override
    {
        return GetName() + " (" + m_strNewName + ") " + GetObjectPath().ToString();
    }

protected:
    std::string m_strNewName;
};

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_RENAME_COMMAND_H
