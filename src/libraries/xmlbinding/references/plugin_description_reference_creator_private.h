// The state of cPluginDescriptionReferenceCreator, shared by its linking
// and its system-file completion.
#ifndef VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_PRIVATE_H
#define VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_PRIVATE_H

#include <vexoxmlbinding/references/plugin_description_reference_creator.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <map>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cPluginDescriptionReferenceCreator::cPrivate
{
public:
    typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tDescriptionRepository;

    cPrivate(const std::shared_ptr<tDescriptionRepository>& pDescriptionRepository,
             const std::shared_ptr<IModelRepository>& pSystemRepository,
             const std::function<tVoid(IModelRepositoryEvent*)>& fnRebuild);

    /// The root of the system repository as a system model, or empty.
    std::shared_ptr<ISystemModel> GetSystem() const;

    /// The live entry of @p strKey, or empty; an absent key is not entered.
    template <typename T>
    static std::shared_ptr<T> Lookup(const std::map<std::string, std::weak_ptr<T>>& mapTable,
                                     const std::string& strKey)
    {
        const auto itEntry = mapTable.find(strKey);
        return itEntry != mapTable.end() ? itEntry->second.lock() : nullptr;
    }

    std::weak_ptr<tDescriptionRepository> m_pDescriptionRepository;
    std::weak_ptr<IModelRepository> m_pSystemRepository;
    tBool m_bDebug = false;
    tBool m_bAddToSystem = false;
    std::map<std::string, std::weak_ptr<IGraphObjectDescriptionModel>> m_mapGraphObjects;
    std::map<std::string, std::weak_ptr<IServiceDescriptionModel>> m_mapServices;
    std::map<std::string, std::weak_ptr<IActiverunnerDescriptionModel>> m_mapActiveRunners;
    std::map<std::string, std::weak_ptr<ISamplestreamDescriptionModel>> m_mapSampleStreams;
    std::map<std::string, std::weak_ptr<IBindingproxyDescriptionModel>> m_mapBindingProxies;
    /// By the absolute path of the description's URL; never cleared.
    std::map<std::string, std::weak_ptr<IPlugindescriptionModel>> m_mapPluginDescriptions;
    cDelegateEventSink<IModelRepositoryEvent> m_oRepositorySink;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_REFERENCE_CREATOR_PRIVATE_H
