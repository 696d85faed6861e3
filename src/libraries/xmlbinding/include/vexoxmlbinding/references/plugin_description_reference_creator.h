// cPluginDescriptionReferenceCreator links the components of a loaded
// configuration (filters, streaming services, services, active runners,
// sample streams, binding proxies) and their pins to the component and pin
// descriptions named by their class identifiers, and the plug-in entries of
// a system file to the description files they name. Linking is one table
// lookup per element; the tables are rebuilt whenever the description
// repository is loaded, reloaded or cleared.
//
// The same class completes the system file from the descriptions: plug-in
// entries, platform dependencies with their libraries, and the services a
// class needs.
//
//   auto pCreator = std::make_shared<cPluginDescriptionReferenceCreator>(pDescriptions, pSystemRepository);
//   pCreator->AddClassId("my_filter.example.vexo.cid");
#ifndef VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>

#include <vexomodel.h>
#include <vexo_util/core/filename.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cPluginDescriptionReferenceCreator final : public IReferenceCreator
{
public:
    /// Over both repositories (held weakly); tables stay empty until the
    /// description repository first reports a load, reload or clear.
    cPluginDescriptionReferenceCreator(
        const std::shared_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>&
            pDescriptionRepository,
        const std::shared_ptr<IModelRepository>& pSystemRepository);
    ~cPluginDescriptionReferenceCreator();

    /// True for filters, services, active runners, sample streams, binding
    /// proxies, streaming services and plug-in entries.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Links one element to its description. ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Leaves every link in place. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    /// Rebuilds the tables from the description list. ERR_NOERROR.
    tResult RecreatedPluginDescriptionMap();

    /// Debug mode picks the debug plug-in list; add-to-system makes Link
    /// enter the plug-in of every linked component into the system file.
    tVoid SetMode(tBool bDebug, tBool bAddToSystem);
    std::weak_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>
    GetPluginDescriptionRepository() const;

    /// Enters the plug-in of @p strClassId into both plug-in lists, and its
    /// platform dependencies.
    /// @retval ERR_NOT_FOUND no description provides the class
    tResult AddClassId(const std::string& strClassId);
    /// Enters @p pDescription into @p pList unless it (or its other build
    /// type) is there; the build type of the list is chosen when paired.
    /// @retval ERR_POINTER no list or no description
    /// @retval ERR_INVALID_ARG the chosen description names no plug-in file
    tResult AddPlugin(const std::shared_ptr<IEventObjectList<IPluginModel>>& pList,
                      const std::shared_ptr<IPlugindescriptionModel>& pDescription,
                      tBool bDebugList);
    /// @retval ERR_POINTER no description describes the class
    tResult AddPlatformDependencies(const std::string& strClassId);
    /// @retval ERR_POINTER @p pDescription is empty
    tResult AddPlatformDependencies(const std::shared_ptr<IPlugindescriptionModel>& pDescription);
    /// Enters the services the class needs, dependencies first.
    tResult AddAllDependenciesForGivenElement(const std::string& strClassId);
    /// Enters a service for each class identifier not yet in the system file.
    tResult AddServicesToSystemConfig(const std::vector<std::string>& vecClassIds);
    /// Enters @p pDescription into the list the debug mode picks.
    tResult CheckSystemConfigForPlugin(const std::shared_ptr<IPlugindescriptionModel>& pDescription);
    /// @p strPath relative to "$(VEXO_SYSTEM_DIR)", with the macro in front.
    vexo_util::cFilename ConvertToPluginUrl(const vexo_util::cFilename& strPath) const;
    /// The component description of @p strClassId; @p pFound is unchanged
    /// when there is none. ERR_NOERROR.
    tResult FindElementByCID(const std::string& strClassId, std::shared_ptr<IDependencies>& pFound);

private:
    class cPrivate;
    std::unique_ptr<cPrivate> m_pPrivate;
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_H
