// The editing commands on the mirrors of the remote property
// sub-repository: refreshing a set's remote values and copying a
// property's value in either direction. Each finds its mirror again by
// object path in the remote repository and runs its edit on it.
//
//   pCommandManager->Execute(std::make_shared<cLocalToRemotePropertyCommand>(
//       pProperty->GetRemoteProperty()));
#ifndef VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_COMMANDS_H
#define VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_COMMANDS_H

#include <vexoxmlbinding/vexoxsdproperties/model/remote_property_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/remote_propertyset_model_intf.h>

#include <vexomodel/model_command/command.h>
#include <vexomodel/model_essentials/eventsource.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace command
{

template <typename T>
class cDelegateCommand : public cModelCommand
{
public:
    typedef std::function<tResult(const std::shared_ptr<T>&)> tCommandFunction;

    /// @throw tResult as cModelCommand for a model without repository
    cDelegateCommand(const std::shared_ptr<T>& pModel, const std::string& strName,
                     const tCommandFunction& fnFunction)
        : cModelCommand(std::shared_ptr<IModel>(pModel)), m_strName(strName), m_pCommandFunction(fnFunction)
    {
    }

    /**
     * Runs the edit on the model at the object path, then announces the
     * model's changes, also after a failed edit.
     * @return success when the repository has gone; ERR_NOT_FOUND
     *         "Couldn't' find Object <path>"; ERR_INVALID_INTERFACE "Found
     *         model with a invalid interface <path>"; else the edit's result
     */
    tResult Redo() override
    {
        const std::shared_ptr<IModelRepository> pRepository = GetModelRepository().lock();
        if (!pRepository)
        {
            return ERR_NOERROR;
        }
        const std::string strPath = GetObjectPath().ToString();
        std::shared_ptr<IModel> pFound;
        tResult oFound;
        try
        {
            oFound = pRepository->FindObject(GetObjectPath(), pFound);
        }
        catch (...)
        {
            oFound = ERR_FAILED;
        }
        if (oFound.IsFailed() || !pFound)
        {
            const std::string strText = "Couldn't' find Object " + strPath;
            return tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, "Redo");
        }
        const std::shared_ptr<T> pTarget = std::dynamic_pointer_cast<T>(pFound);
        if (!pTarget)
        {
            const std::string strText = "Found model with a invalid interface " + strPath;
            return tResult(ERR_INVALID_INTERFACE, strText.c_str(), __LINE__, __FILE__, "Redo");
        }
        const tResult oResult = m_pCommandFunction ? m_pCommandFunction(pTarget) : tResult(ERR_NOERROR);
        const auto pUpdateable = std::dynamic_pointer_cast<ant::cUpdateableObject>(pFound);
        if (pUpdateable)
        {
            pUpdateable->EmitChanges();
        }
        return oResult;
    }

    std::string GetName() override { return m_strName; }
    /// The name, " ( ) " and the object path.
    std::string GetDescription() override { return m_strName + " ( ) " + GetObjectPath().ToString(); }

private:
    std::string m_strName;
    tCommandFunction m_pCommandFunction;
};

/// "UpdateRemotePropertySet": the set's Update with the flag given here.
class cUpdateRemotePropertySetCommand : public cDelegateCommand<IRemotePropertySetModel>
{
public:
    cUpdateRemotePropertySetCommand(const std::shared_ptr<IRemotePropertySetModel>& pRemotePropertySet,
                                    tBool bAddMissingProperties);
};

/// "RemoteToLocalProperty": the property's CopyRemoteToLocal.
class cRemoteToLocalPropertyCommand : public cDelegateCommand<IRemotePropertyModel>
{
public:
    explicit cRemoteToLocalPropertyCommand(const std::shared_ptr<IRemotePropertyModel>& pRemoteProperty);
};

/// "LocalToRemoteProperty": the property's CopyLocalToRemote.
class cLocalToRemotePropertyCommand : public cDelegateCommand<IRemotePropertyModel>
{
public:
    explicit cLocalToRemotePropertyCommand(const std::shared_ptr<IRemotePropertyModel>& pRemoteProperty);
};

} // namespace command
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROPERTY_REMOTE_PROPERTY_COMMANDS_H
