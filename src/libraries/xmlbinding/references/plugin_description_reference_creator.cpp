/*
 * Connects graph elements and system plug-in entries with their plug-in descriptions.
 * RecreatedPluginDescriptionMap reads the description repository into tables keyed by component
 * name, plus one keyed by absolute description URL, and repository events call it again. Link
 * looks up a model's class id in the table of its kind, sets the description, hands over the usage
 * token and, for filters and streaming services, links the pins. System entries are matched by URL
 * instead and recorded on the description as release or debug use. The tables and mode flags live
 * in cPrivate, and Link finds just what the last rebuild entered.
 */
#include "plugin_description_reference_creator_private.h"

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// Repository events that rebuild the tables: updated or reloaded, cleared, loaded.
const tInt32 g_nDescriptionRebuildEvents = IModelRepositoryEvent::EVENT_Updated |
                                           IModelRepositoryEvent::EVENT_Cleared |
                                           IModelRepositoryEvent::EVENT_Loaded;

/// The object name of the release plug-in list of a system file.
const char* const g_strReleasePluginList = "plugins";

/// The key of @p pDescription: its URL made absolute against the URL of the
/// repository that holds it; empty without such a repository.
std::string DescriptionKey(const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    const std::shared_ptr<IModelRepository> pRepository = pDescription->GetRepository().lock();
    if (!pRepository)
    {
        return std::string();
    }
    // The path object is a temporary, so its text goes into the returned string before the
    // statement ends. Link builds the key of a system entry with the same function, and the two
    // have to give the same text for a match.
    return cPathUtil::ConvertToAbsolutePath(vexo_util::cFilename(pDescription->GetUrl().c_str()),
                                            vexo_util::cFilename(pRepository->GetUrl().c_str()))
        .GetPtr();
}

/// Enters every component of @p pList under its name into @p mapTable.
template <typename T, typename TTable>
tVoid EnterByName(const std::shared_ptr<IEventObjectList<T>>& pList, TTable& mapTable)
{
    if (!pList)
    {
        return;
    }
    pList->ForEach(
        [&mapTable](std::shared_ptr<T>& pComponent) -> tResult
        {
            if (pComponent)
            {
                // The name serves as the class id that Link looks up. A name entered twice keeps
                // the later component, also when two plug-ins or two lists feed the same table.
                mapTable[pComponent->GetName()] = pComponent;
            }
            return ERR_NOERROR;
        });
}

/// Hands @p oElement the usage token of the plug-in description of
/// @p pDescription, which it returns.
template <typename TElement, typename TDescription>
std::shared_ptr<IPlugindescriptionModel>
HandUsageToken(TElement& oElement, const std::shared_ptr<TDescription>& pDescription)
{
    // The callers have checked @p pDescription. An empty result means that it belongs to no
    // plug-in description, and the element then gets no token.
    const std::shared_ptr<IPlugindescriptionModel> pPlugin = pDescription->GetPlugindescription();
    if (pPlugin)
    {
        oElement.HolderOwnShipOf(pPlugin->GetUsageDetection());
    }
    return pPlugin;
}

/// Gives each pin of @p oElement the pin description of its name and direction.
template <typename TElement>
tVoid LinkDescribedPins(TElement& oElement,
                        const std::shared_ptr<IGraphObjectDescriptionModel>& pDescription)
{
    const std::shared_ptr<IPinSetDescriptionModel> pPinSet = pDescription->GetPinSetDescription();
    if (!pPinSet || !pPinSet->GetPinDescriptions())
    {
        return;
    }
    const std::shared_ptr<IEventObjectList<IPinModel>> pInputs = oElement.GetInputPins();
    const std::shared_ptr<IEventObjectList<IPinModel>> pOutputs = oElement.GetOutputPins();
    pPinSet->GetPinDescriptions()->ForEach(
        [&](std::shared_ptr<IPinDescriptionModel>& pPinDescription) -> tResult
        {
            if (!pPinDescription)
            {
                return ERR_NOERROR;
            }
            const tInt32 nDirection = pPinDescription->GetDirection();
            // Direction 1 selects the inputs and 2 the outputs; another value selects no list, and
            // the description is skipped. A description "data" with direction 1 goes to the input
            // pin "data", while an output pin of the same name is left as it is.
            const std::shared_ptr<IEventObjectList<IPinModel>> pPins =
                nDirection == 1 ? pInputs : (nDirection == 2 ? pOutputs : nullptr);
            std::shared_ptr<IPinModel> pPin;
            if (pPins && cModelUtil::Find<IPinModel>(*pPins, pPin, pPinDescription->GetName()))
            {
                pPin->SetPinDescription(pPinDescription);
            }
            return ERR_NOERROR;
        });
}

/// A filter or streaming service: its description, the usage token and its pins.
template <typename TElement>
std::shared_ptr<IPlugindescriptionModel> LinkDescribedGraphObject(
    TElement& oElement, const std::shared_ptr<IGraphObjectDescriptionModel>& pDescription,
    tVoid (TElement::*fnSet)(const std::shared_ptr<IGraphObjectDescriptionModel>&))
{
    // Without a description the element stays as it was, including a description set earlier, and
    // the empty result keeps Link from calling CheckSystemConfigForPlugin.
    if (!pDescription)
    {
        return nullptr;
    }
    (oElement.*fnSet)(pDescription);
    const std::shared_ptr<IPlugindescriptionModel> pPlugin = HandUsageToken(oElement, pDescription);
    LinkDescribedPins(oElement, pDescription);
    return pPlugin;
}

/// An element that only gets its description and the usage token.
template <typename TElement, typename TDescription>
std::shared_ptr<IPlugindescriptionModel>
LinkDescribed(TElement& oElement, const std::shared_ptr<TDescription>& pDescription,
              tVoid (TElement::*fnSet)(const std::shared_ptr<TDescription>&))
{
    // The same steps as in LinkDescribedGraphObject, without the pins. The member pointer lets
    // element types with differently named setters share them.
    if (!pDescription)
    {
        return nullptr;
    }
    (oElement.*fnSet)(pDescription);
    return HandUsageToken(oElement, pDescription);
}

/// Records @p pEntry on @p pDescription as the entry of its list.
tVoid RecordPluginUse(const std::shared_ptr<IPlugindescriptionModel>& pDescription,
                      const std::shared_ptr<IPluginModel>& pEntry, tBool bReleaseList)
{
    // The two uses are recorded separately, so one description can be named by a release entry and
    // a debug entry at the same time.
    if (bReleaseList)
    {
        pDescription->SetUsedByPlugin(pEntry);
    }
    else
    {
        pDescription->SetUsedByDebugPlugin(pEntry);
    }
}

} // namespace

// Both repositories are held weakly, so the creator does not keep them alive. No table is filled
// here; that is left to the rebuild which the sink calls on the chosen events.
cPluginDescriptionReferenceCreator::cPrivate::cPrivate(
    const std::shared_ptr<tDescriptionRepository>& pDescriptionRepository,
    const std::shared_ptr<IModelRepository>& pSystemRepository,
    const std::function<tVoid(IModelRepositoryEvent*)>& fnRebuild)
    : m_pDescriptionRepository(pDescriptionRepository), m_pSystemRepository(pSystemRepository),
      m_oRepositorySink(std::weak_ptr<IEventSource>(
                            std::static_pointer_cast<IModelRepository>(pDescriptionRepository)),
                        g_nDescriptionRebuildEvents, fnRebuild)
{
}

std::shared_ptr<ISystemModel> cPluginDescriptionReferenceCreator::cPrivate::GetSystem() const
{
    // The result is empty when the repository is gone, has no model or holds something other than
    // a system.
    const std::shared_ptr<IModelRepository> pRepository = m_pSystemRepository.lock();
    return pRepository ? std::dynamic_pointer_cast<ISystemModel>(pRepository->GetModel()) : nullptr;
}

// The callback reaches the tables through m_pPrivate, so it can run once that pointer is set, not
// while cPrivate is still being built.
cPluginDescriptionReferenceCreator::cPluginDescriptionReferenceCreator(
    const std::shared_ptr<
        cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>&
        pDescriptionRepository,
    const std::shared_ptr<IModelRepository>& pSystemRepository)
    : m_pPrivate(new cPrivate(pDescriptionRepository, pSystemRepository,
                              [this](IModelRepositoryEvent*) { RecreatedPluginDescriptionMap(); }))
{
}

cPluginDescriptionReferenceCreator::~cPluginDescriptionReferenceCreator() = default;

tBool cPluginDescriptionReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      {
                                          // These are the types Link has a branch for; a new type
                                          // has to be entered in both places.
                                          return dynamic_cast<const IFilterModel*>(&oModel) ||
                                                 dynamic_cast<const IServiceModel*>(&oModel) ||
                                                 dynamic_cast<const IActiveRunnerModel*>(&oModel) ||
                                                 dynamic_cast<const ISampleStreamModel*>(&oModel) ||
                                                 dynamic_cast<const IBindingProxyModel*>(&oModel) ||
                                                 dynamic_cast<const IStreamingServiceModel*>(&oModel) ||
                                                 dynamic_cast<const IPluginModel*>(&oModel);
                                      });
}

tResult cPluginDescriptionReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    cPrivate& oPrivate = *m_pPrivate;
    std::shared_ptr<IPlugindescriptionModel> pPlugin;
    // The first cast that fits decides, so a model with several of these interfaces is linked for
    // the earliest one. An empty model fits no branch and passes through without effect.
    if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pModel))
    {
        pPlugin = LinkDescribedGraphObject<IFilterModel>(
            *pFilter, cPrivate::Lookup(oPrivate.m_mapGraphObjects, pFilter->GetClassId()),
            &IFilterModel::SetFilterDescription);
    }
    else if (const auto pService = std::dynamic_pointer_cast<IServiceModel>(pModel))
    {
        pPlugin = LinkDescribed<IServiceModel, IServiceDescriptionModel>(
            *pService, cPrivate::Lookup(oPrivate.m_mapServices, pService->GetClassid()),
            &IServiceModel::SetServiceDescription);
    }
    else if (const auto pRunner = std::dynamic_pointer_cast<IActiveRunnerModel>(pModel))
    {
        pPlugin = LinkDescribed<IActiveRunnerModel, IActiverunnerDescriptionModel>(
            *pRunner, cPrivate::Lookup(oPrivate.m_mapActiveRunners, pRunner->GetClassId()),
            &IActiveRunnerModel::SetActiverunnerDescription);
    }
    else if (const auto pStream = std::dynamic_pointer_cast<ISampleStreamModel>(pModel))
    {
        pPlugin = LinkDescribed<ISampleStreamModel, ISamplestreamDescriptionModel>(
            *pStream, cPrivate::Lookup(oPrivate.m_mapSampleStreams, pStream->GetClassId()),
            &ISampleStreamModel::SetSamplestreamDescription);
    }
    else if (const auto pProxy = std::dynamic_pointer_cast<IBindingProxyModel>(pModel))
    {
        pPlugin = LinkDescribed<IBindingProxyModel, IBindingproxyDescriptionModel>(
            *pProxy, cPrivate::Lookup(oPrivate.m_mapBindingProxies, pProxy->GetClassId()),
            &IBindingProxyModel::SetBindingproxyDescription);
    }
    else if (const auto pEntry = std::dynamic_pointer_cast<IPluginModel>(pModel))
    {
        IModel* pList = pEntry->GetParent();
        // An entry in a list of another name, or without a parent, counts as a debug entry.
        const tBool bReleaseList =
            pList != nullptr && pList->GetObjectName() == g_strReleasePluginList;
        // An entry that already has a description keeps it without a lookup by URL, but its use is
        // recorded again on that description.
        if (const std::shared_ptr<IPlugindescriptionModel> pLinked = pEntry->GetPlugindescription())
        {
            RecordPluginUse(pLinked, pEntry, bReleaseList);
        }
        else
        {
            // The base is the system directory here, while DescriptionKey starts from the URL of
            // the description's repository. An entry therefore matches when both lead to the same
            // absolute path.
            const std::string strKey =
                cPathUtil::ConvertToAbsolutePath(vexo_util::cFilename(pEntry->GetUrl().c_str()),
                                                 vexo_util::cFilename("$(VEXO_SYSTEM_DIR)"))
                    .GetPtr();
            if (const auto pFound = cPrivate::Lookup(oPrivate.m_mapPluginDescriptions, strKey))
            {
                pEntry->SetPlugindescription(pFound);
                RecordPluginUse(pFound, pEntry, bReleaseList);
            }
        }
    }
    else if (const auto pStreamingService =
                 std::dynamic_pointer_cast<IStreamingServiceModel>(pModel))
    {
        // Streaming services look in the same table as filters, since the rebuild enters streaming
        // sinks and sources there as well.
        pPlugin = LinkDescribedGraphObject<IStreamingServiceModel>(
            *pStreamingService,
            cPrivate::Lookup(oPrivate.m_mapGraphObjects, pStreamingService->GetClassId()),
            &IStreamingServiceModel::SetStreamingserviceDescription);
    }

    // pPlugin is set when an element's description was found and belongs to a plug-in description.
    // It stays empty in the branch for plug-in entries, which are part of the system configuration
    // already.
    if (pPlugin && oPrivate.m_bAddToSystem)
    {
        CheckSystemConfigForPlugin(pPlugin);
    }
    return ERR_NOERROR;
}

tResult cPluginDescriptionReferenceCreator::Unlink(const std::shared_ptr<IModel>&)
{
    // Nothing is taken back: the description and the usage token stay with the element.
    return ERR_NOERROR;
}

tResult cPluginDescriptionReferenceCreator::RecreatedPluginDescriptionMap()
{
    cPrivate& oPrivate = *m_pPrivate;
    const std::shared_ptr<cPrivate::tDescriptionRepository> pRepository =
        oPrivate.m_pDescriptionRepository.lock();
    if (!pRepository)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IPlugindescriptionlistModel> pList =
        std::dynamic_pointer_cast<IPlugindescriptionlistModel>(pRepository->GetModel());
    // Without a list the component tables keep their last contents, because the clearing comes
    // after this check.
    if (!pList || !pList->GetPlugindescriptions())
    {
        return ERR_NOERROR;
    }
    oPrivate.m_mapGraphObjects.clear();
    oPrivate.m_mapServices.clear();
    oPrivate.m_mapActiveRunners.clear();
    oPrivate.m_mapSampleStreams.clear();
    oPrivate.m_mapBindingProxies.clear();

    const auto EnterPlugin =
        [&oPrivate](const std::shared_ptr<IPlugindescriptionModel>& pDescription)
    {
        // One without a repository has no base for its key and stays out.
        const std::string strKey = DescriptionKey(pDescription);
        if (!strKey.empty())
        {
            oPrivate.m_mapPluginDescriptions[strKey] = pDescription;
        }
    };
    pList->GetPlugindescriptions()->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pDescription) -> tResult
        {
            if (!pDescription)
            {
                return ERR_NOERROR;
            }
            EnterPlugin(pDescription);
            // The other build type is entered under its own URL, so that a system entry for either
            // build finds its description. Its components are not entered through this step, so
            // class ids lead to the components of the listed description.
            if (const std::shared_ptr<IPlugindescriptionModel> pOther =
                    pDescription->GetOtherBuildType())
            {
                EnterPlugin(pOther);
            }
            EnterByName(pDescription->GetFilterDescriptions(), oPrivate.m_mapGraphObjects);
            EnterByName(pDescription->GetServiceDescriptions(), oPrivate.m_mapServices);
            EnterByName(pDescription->GetActiverunnerDescriptions(), oPrivate.m_mapActiveRunners);
            EnterByName(pDescription->GetSamplestreamDescriptions(), oPrivate.m_mapSampleStreams);
            EnterByName(pDescription->GetBindingproxyDescriptions(), oPrivate.m_mapBindingProxies);
            // Sinks and sources go into the filter table, after the filters. If a filter and a
            // streaming source of one plug-in share a name, the source is the one that Link finds.
            EnterByName(pDescription->GetStreamingSinkDescriptions(), oPrivate.m_mapGraphObjects);
            EnterByName(pDescription->GetStreamingSourceDescriptions(), oPrivate.m_mapGraphObjects);
            return ERR_NOERROR;
        });
    // No model is touched by the rebuild; elements linked before keep their descriptions until
    // Link runs for them again.
    return ERR_NOERROR;
}

tVoid cPluginDescriptionReferenceCreator::SetMode(tBool bDebug, tBool bAddToSystem)
{
    m_pPrivate->m_bDebug = bDebug;
    // Link reads this flag at the time of its call, so a change does not reach elements that were
    // linked earlier.
    m_pPrivate->m_bAddToSystem = bAddToSystem;
}

std::weak_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>
cPluginDescriptionReferenceCreator::GetPluginDescriptionRepository() const
{
    return m_pPrivate->m_pDescriptionRepository;
}

tResult cPluginDescriptionReferenceCreator::FindElementByCID(const std::string& strClassId,
                                                             std::shared_ptr<IDependencies>& pFound)
{
    const cPrivate& oPrivate = *m_pPrivate;
    // The tables are searched one after the other until one has the id. An id that is both a
    // filter and a service name gives the filter, because the graph objects come first.
    std::shared_ptr<IDependencies> pElement =
        cPrivate::Lookup(oPrivate.m_mapGraphObjects, strClassId);
    if (!pElement)
    {
        pElement = cPrivate::Lookup(oPrivate.m_mapServices, strClassId);
    }
    if (!pElement)
    {
        pElement = cPrivate::Lookup(oPrivate.m_mapActiveRunners, strClassId);
    }
    if (!pElement)
    {
        pElement = cPrivate::Lookup(oPrivate.m_mapSampleStreams, strClassId);
    }
    if (!pElement)
    {
        pElement = cPrivate::Lookup(oPrivate.m_mapBindingProxies, strClassId);
    }
    if (pElement)
    {
        // On a miss @p pFound keeps the value it came with, and the result is ERR_NOERROR in both
        // cases. A caller that wants to tell a miss has to pass an empty pointer and test it
        // afterwards.
        pFound = pElement;
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
