/*
 * Connects model elements that carry properties with their property sets in the properties file,
 * and those sets with their descriptions. A set is found by the element's path below the root,
 * through a table of weak references that is refilled from the active package on repository
 * events. Link fetches or creates the set for the current path, whereas Unlink keeps the element's
 * set and moves it to the current path. Set names and table keys therefore have to change
 * together. The kind of an element decides both whether it is supported and where its description
 * comes from.
 */
#include <vexoxmlbinding/references/property_set_reference_creator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

#include <iterator>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// Repository events that refill the table: updated, cleared, loaded.
const tInt32 g_nRefillEvents = IModelRepositoryEvent::EVENT_Updated |
                               IModelRepositoryEvent::EVENT_Cleared |
                               IModelRepositoryEvent::EVENT_Loaded;

/// When @p pModel is a TElement: whether it has a component description,
/// and that description's property set description.
template <typename TElement, typename TDescription>
tBool DescribedBy(const std::shared_ptr<IModel>& pModel,
                  std::shared_ptr<TDescription> (TElement::*fnDescription)() const,
                  tBool& bHasDescription,
                  std::shared_ptr<IPropertySetDescriptionModel>& pSetDescription)
{
    // An element of another type returns false and leaves both output parameters as they were.
    const std::shared_ptr<TElement> pElement = std::dynamic_pointer_cast<TElement>(pModel);
    if (!pElement)
    {
        return false;
    }
    const std::shared_ptr<TDescription> pDescription = ((*pElement).*fnDescription)();
    bHasDescription = pDescription != nullptr;
    if (pDescription)
    {
        // A component may have a description without a property set description. bHasDescription
        // is then true while pSetDescription is empty, and callers have to expect that pair.
        pSetDescription = pDescription->GetPropertySetDescription();
    }
    return true;
}

} // namespace

// Both the repository pointer and the event source are held weakly, so the creator does not keep
// the repository alive. The sink's callback captures this and is tied to the creator's lifetime by
// being its member.
cPropertySetReferenceCreator::cPropertySetReferenceCreator(
    const std::shared_ptr<cPropertiesModelRepository>& pRepository, tBool bSystemMode)
    : m_pRepository(pRepository), m_oRootPath(".*"), m_strPackageName("default"),
      m_bSystemMode(bSystemMode),
      m_pGraphDescriptions(std::make_shared<iron::cGraphPropertySetDescriptionRepository>()),
      m_oRepositorySink(
          std::weak_ptr<IEventSource>(std::static_pointer_cast<IModelRepository>(pRepository)),
          g_nRefillEvents, [this](IModelRepositoryEvent*) { RecreatedPropertySetMap(); })
{
    // A repository loaded before the creator was made reports no more load.
    RecreatedPropertySetMap();
}

// System mode accepts services and nothing else; otherwise elements that carry properties are
// accepted unless they are services. A service is thus never taken in both modes, even though it
// may carry properties itself.
tBool cPropertySetReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    if (!pModel)
    {
        return false;
    }
    const tKinds sKinds = KindsOf(*pModel);
    if (m_bSystemMode)
    {
        return sKinds.bService;
    }
    return !sKinds.bService && sKinds.bCarriesProperties;
}

// Classifies an element by its dynamic type. The callback must not look at the element's state, so
// that the result holds for all objects of the same class.
cPropertySetReferenceCreator::tKinds cPropertySetReferenceCreator::KindsOf(const IModel& oModel)
{
    return m_oKinds.Get(oModel,
                        [](const IModel& oTyped)
                        {
                            tKinds sKinds;
                            sKinds.bService = dynamic_cast<const IServiceModel*>(&oTyped) != nullptr;
                            sKinds.bCarriesProperties =
                                dynamic_cast<const IContainsPropertiesModel*>(&oTyped) != nullptr;
                            // The positions in this array are the case numbers in
                            // FindSetDescription, so the two must be changed together. A binding
                            // proxy, for instance, sits at index 5 and is handled by case 5.
                            const tBool aIs[] = {
                                dynamic_cast<const IFilterModel*>(&oTyped) != nullptr,
                                sKinds.bService,
                                dynamic_cast<const IActiveRunnerModel*>(&oTyped) != nullptr,
                                dynamic_cast<const IStreamingServiceModel*>(&oTyped) != nullptr,
                                dynamic_cast<const ISampleStreamModel*>(&oTyped) != nullptr,
                                dynamic_cast<const IBindingProxyModel*>(&oTyped) != nullptr,
                                dynamic_cast<const ISubgraphModel*>(&oTyped) != nullptr};
                            for (tInt32 nKind = 0; nKind < static_cast<tInt32>(std::size(aIs)); ++nKind)
                            {
                                if (aIs[nKind])
                                {
                                    sKinds.nDescribedKind = nKind;
                                    // Stopping at the first hit gives the earlier position
                                    // priority when an element implements several of these
                                    // interfaces. Without a hit nDescribedKind keeps its initial
                                    // value.
                                    break;
                                }
                            }
                            return sKinds;
                        });
}

// Gives the element the property set of its current path and attaches the descriptions first, so
// that they are in place when the element receives the set. This can write to the properties file,
// because Get creates a missing set. Elements that carry no properties are left alone without an
// error.
tResult cPropertySetReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IContainsPropertiesModel> pCarrier =
        std::dynamic_pointer_cast<IContainsPropertiesModel>(pModel);
    if (!pCarrier)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IPropertySetModel> pSet = Get(KeyOf(pModel)).lock();
    if (pSet)
    {
        std::shared_ptr<IPropertySetDescriptionModel> pDescription;
        if (FindSetDescription(pModel, pDescription))
        {
            // The description is set even when it is empty, which removes an earlier one from the
            // set. When FindSetDescription returns false, the set keeps what it had.
            pSet->SetPropertySetDescription(pDescription);
            if (pDescription)
            {
                LinkPropertyDescriptionToProperty(pDescription, pSet);
            }
        }
    }
    // An empty pSet is passed on as well, so an element without an available package loses its
    // former base properties.
    pCarrier->SetBaseProperties(pSet);
    if (pSet)
    {
        pSet->SetTargetModel(pCarrier);
    }
    return ERR_NOERROR;
}

// Does not detach the set: it renames it to the element's current path and re-registers it there,
// so the property values follow an element that was renamed or moved.
tResult cPropertySetReferenceCreator::Unlink(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IContainsPropertiesModel> pCarrier =
        std::dynamic_pointer_cast<IContainsPropertiesModel>(pModel);
    if (!pCarrier)
    {
        return ERR_NOERROR;
    }
    const std::string strKey = KeyOf(pModel).ToString();
    const std::shared_ptr<IPropertySetModel> pSet = pCarrier->GetBaseProperties();
    if (pSet)
    {
        // The old entry goes only when it is this set's: two elements that
        // swap names keep each other's entry.
        const auto itOld = m_mapPropertySets.find(pSet->GetName());
        // Say X and Y swap the names A and B. Handling X erases A, renames its set to B and
        // overwrites entry B. When Y follows, its set is still named B, but entry B now belongs to
        // X's set and stays; Y's set is entered under A.
        if (itOld != m_mapPropertySets.end() && itOld->second.lock() == pSet)
        {
            m_mapPropertySets.erase(itOld);
        }
        // The new name may be set only after the lookup above, which needs the old one to find the
        // former entry.
        pSet->SetName(strKey);
        m_mapPropertySets[strKey] = pSet;
    }
    return ERR_NOERROR;
}

// Returns the set for the path, creating it in the active package if the table has no live entry.
// The result is empty when there is no active package or the list creates nothing. The caller gets
// a weak reference and has to lock it before use.
std::weak_ptr<IPropertySetModel> cPropertySetReferenceCreator::Get(const cModelPath& oKey)
{
    const std::string strKey = oKey.ToString();
    const auto itEntry = m_mapPropertySets.find(strKey);
    // An expired entry is treated like a missing one and is overwritten further down when the new
    // set is entered.
    if (itEntry != m_mapPropertySets.end() && !itEntry->second.expired())
    {
        return itEntry->second;
    }
    const std::shared_ptr<IPropertyPackageModel> pPackage = GetActivePackage().lock();
    if (!pPackage)
    {
        return std::weak_ptr<IPropertySetModel>();
    }
    std::shared_ptr<IPropertySetModel> pSet;
    {
        // The new set is announced when the creation result goes.
        const std::shared_ptr<ICreationResult<IPropertySetModel>> pCreated =
            pPackage->GetPropertySets()->Create();
        pSet = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (pSet)
        {
            // The name is set inside the block so that the set already carries its key when it is
            // announced; a refill of the table reads exactly this name.
            pSet->SetName(strKey);
        }
    }
    if (pSet)
    {
        m_mapPropertySets[strKey] = pSet;
    }
    return pSet;
}

// Finds the package named m_strPackageName in the properties file and adds it if it is missing.
// Even a plain lookup can therefore change the file. The result is empty when the repository is
// gone or its root is not a property file.
std::weak_ptr<IPropertyPackageModel> cPropertySetReferenceCreator::GetActivePackage()
{
    const std::shared_ptr<cPropertiesModelRepository> pRepository = m_pRepository.lock();
    if (!pRepository)
    {
        return std::weak_ptr<IPropertyPackageModel>();
    }
    const std::shared_ptr<IPropertyFileModel> pFile =
        std::dynamic_pointer_cast<IPropertyFileModel>(pRepository->GetModel());
    if (!pFile)
    {
        return std::weak_ptr<IPropertyPackageModel>();
    }
    std::shared_ptr<IPropertyPackageModel> pActive;
    if (cModelUtil::Find<IPropertyPackageModel>(*pFile->GetPropertyPackages(), pActive,
                                                m_strPackageName))
    {
        return pActive;
    }
    {
        const std::shared_ptr<ICreationResult<IPropertyPackageModel>> pCreated =
            pFile->GetPropertyPackages()->Create();
        pActive = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (pActive)
        {
            pActive->SetName(m_strPackageName);
        }
    }
    return pActive;
}

// Rebuilds the table from the sets of the active package. If two sets share a name, the later one
// in the list takes the entry.
tVoid cPropertySetReferenceCreator::RecreatedPropertySetMap()
{
    const std::shared_ptr<IPropertyPackageModel> pPackage = GetActivePackage().lock();
    // Without a package the old table stays. Entries whose sets have gone do no harm there, since
    // Get checks for expiry.
    if (!pPackage)
    {
        return;
    }
    m_mapPropertySets.clear();
    pPackage->GetPropertySets()->ForEach(
        [this](std::shared_ptr<IPropertySetModel>& pSet) -> tResult
        {
            m_mapPropertySets[pSet->GetName()] = pSet;
            return ERR_NOERROR;
        });
}

// Pairs properties with descriptions by name. A property without a matching description keeps the
// link it had.
tVoid cPropertySetReferenceCreator::LinkPropertyDescriptionToProperty(
    const std::shared_ptr<IPropertySetDescriptionModel>& pDescription,
    const std::shared_ptr<IPropertySetModel>& pSet)
{
    pSet->GetProperties()->ForEach(
        [&pDescription](std::shared_ptr<IPropertyModel>& pProperty) -> tResult
        {
            std::shared_ptr<IPropertyDescriptionModel> pMatch;
            if (cModelUtil::Find<IPropertyDescriptionModel>(
                    *pDescription->GetPropertyDescriptions(), pMatch, pProperty->GetName()))
            {
                pProperty->SetPropertyDescription(pMatch);
            }
            return ERR_NOERROR;
        });
}

// Drops as many leading elements from the object path as m_oRootPath has, which makes the key
// independent of the root's name. Link and Unlink both build their keys here, so they agree on the
// name of a set.
cModelPath cPropertySetReferenceCreator::KeyOf(const std::shared_ptr<IModel>& pModel) const
{
    cModelPath oKey = cModelUtil::GetObjectPath(pModel);
    oKey.RemoveFirstElements(m_oRootPath.CountPathElements());
    return oKey;
}

// Returns whether the element has a component description, or for a subgraph a referenced graph.
// True does not promise a filled pDescription, because the component may describe no property set.
tBool cPropertySetReferenceCreator::FindSetDescription(
    const std::shared_ptr<IModel>& pModel,
    std::shared_ptr<IPropertySetDescriptionModel>& pDescription)
{
    if (!pModel)
    {
        return false;
    }
    // The first kind that the element is decides.
    tBool bHas = false;
    switch (KindsOf(*pModel).nDescribedKind)
    {
        case 0:
            DescribedBy(pModel, &IFilterModel::GetFilterDescription, bHas, pDescription);
            return bHas;
        case 1:
            DescribedBy(pModel, &IServiceModel::GetServiceDescription, bHas, pDescription);
            return bHas;
        case 2:
            DescribedBy(pModel, &IActiveRunnerModel::GetActiverunnerDescription, bHas, pDescription);
            return bHas;
        case 3:
            DescribedBy(pModel, &IStreamingServiceModel::GetStreamingserviceDescription, bHas,
                        pDescription);
            return bHas;
        case 4:
            DescribedBy(pModel, &ISampleStreamModel::GetSamplestreamDescription, bHas, pDescription);
            return bHas;
        case 5:
            DescribedBy(pModel, &IBindingProxyModel::GetBindingproxyDescription, bHas, pDescription);
            return bHas;
        case 6:
            break;
        default:
            return false;
    }
    const std::shared_ptr<ISubgraphModel> pSubgraph =
        std::dynamic_pointer_cast<ISubgraphModel>(pModel);
    // A subgraph has no plug-in description of its own; its set description is obtained from
    // m_pGraphDescriptions, and only once the referenced graph is resolved. Until then the answer
    // is false and Link leaves the set's description unchanged.
    if (pSubgraph && pSubgraph->GetReferencedGraph())
    {
        pDescription = m_pGraphDescriptions->GetOrCreateModel(*pSubgraph);
        return true;
    }
    return false;
}

} // namespace ant
} // namespace model
} // namespace vexo
