#include <vexomodelremoteconnect/property/remote_property_commands.h>

namespace vexo
{
namespace model
{
namespace command
{

cUpdateRemotePropertySetCommand::cUpdateRemotePropertySetCommand(
    const std::shared_ptr<IRemotePropertySetModel>& pRemotePropertySet, tBool bAddMissingProperties)
    : cDelegateCommand<IRemotePropertySetModel>(
          pRemotePropertySet, "UpdateRemotePropertySet",
          [bAddMissingProperties](const std::shared_ptr<IRemotePropertySetModel>& pSet) -> tResult
          {
              if (pSet)
              {
                  const tResult oResult = pSet->Update(bAddMissingProperties);
                  if (oResult.IsFailed())
                  {
                      return tResult(oResult.GetErrorCode().value, oResult.GetDescription(), __LINE__,
                                     __FILE__, "UpdateRemotePropertySet");
                  }
              }
              return ERR_NOERROR;
          })
{
}

cRemoteToLocalPropertyCommand::cRemoteToLocalPropertyCommand(
    const std::shared_ptr<IRemotePropertyModel>& pRemoteProperty)
    : cDelegateCommand<IRemotePropertyModel>(
          pRemoteProperty, "RemoteToLocalProperty",
          [](const std::shared_ptr<IRemotePropertyModel>& pProperty) { return pProperty->CopyRemoteToLocal(); })
{
}

cLocalToRemotePropertyCommand::cLocalToRemotePropertyCommand(
    const std::shared_ptr<IRemotePropertyModel>& pRemoteProperty)
    : cDelegateCommand<IRemotePropertyModel>(
          pRemoteProperty, "LocalToRemoteProperty",
          [](const std::shared_ptr<IRemotePropertyModel>& pProperty) { return pProperty->CopyLocalToRemote(); })
{
}

} // namespace command
} // namespace model
} // namespace vexo
