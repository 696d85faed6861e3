/*
 * Gives graph elements the layout sets stored in the active package of a layout file, matched by
 * the element's object path. Link turns the path into a key, and Get finds the set in a table or
 * creates one in the package and points it to the element; graphs and streaming graphs also get an
 * additional model under the same key. Unlink renames the sets to the element's current key so
 * that a later Link finds them. The tables hold weak references, which keep no set alive, and are
 * refilled from the package on repository events.
 */
#include <vexoxmlbinding/references/layout_set_reference_creator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/notice_model.h>

#include <iostream>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// Repository events that refill the tables: updated, cleared, loaded.
const tInt32 g_nLayoutRefillEvents = IModelRepositoryEvent::EVENT_Updated |
                                     IModelRepositoryEvent::EVENT_Cleared |
                                     IModelRepositoryEvent::EVENT_Loaded;

/// The key of a notice's pointer set.
std::string PointerKey(const std::string& strKey)
{
    // A notice with the key "a/b" thus has its own set under "a/b" and its pointer set under
    // "a/b/pointer".
    return strKey + "/pointer";
}

/// A new element of @p oList named @p strName, or empty.
template <typename T>
std::shared_ptr<T> CreateNamedEntry(IEventObjectList<T>& oList, const std::string& strName)
{
    std::shared_ptr<T> pEntry;
    {
        // The new element is announced when the creation result goes.
        const std::shared_ptr<ICreationResult<T>> pCreated = oList.Create();
        pEntry = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (pEntry)
        {
            // The name has to be in place before pCreated goes, since a refill set off by the
            // announcement files the entry under GetName().
            pEntry->SetName(strName);
        }
    }
    return pEntry;
}

} // namespace

// The repository is held weakly, so the creator does not keep it alive. The sink's callback
// captures this, and as a member the sink goes together with the creator.
cLayoutSetReferenceCreator::cLayoutSetReferenceCreator(
    const std::shared_ptr<cLayoutModelRepository>& pLayoutRepository)
    : m_pRepository(pLayoutRepository), m_oPathPrefix(".*"), m_strActivePackage("default"),
      m_oRepositorySink(
          std::weak_ptr<IEventSource>(std::static_pointer_cast<IModelRepository>(pLayoutRepository)),
          g_nLayoutRefillEvents, [this](IModelRepositoryEvent*) { RecreatedLayoutSetMap(); })
{
    // A repository loaded before the creator was made reports no more load.
    RecreatedLayoutSetMap();
}

cLayoutSetReferenceCreator::~cLayoutSetReferenceCreator() = default;

tBool cLayoutSetReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && KindOf(*pModel) >= 0;
}

// Gives -1 for a model that holds no layout, 1 for a notice, 2 for a graph, 3 for a streaming
// graph and 0 for the remaining models with a layout. The answer depends on the object's class
// alone, so two objects of one class get the same kind.
tInt32 cLayoutSetReferenceCreator::KindOf(const IModel& oModel)
{
    return m_oKinds.Get(oModel,
                        [](const IModel& oTyped) -> tInt32
                        {
                            if (dynamic_cast<const IContainsLayoutModel*>(&oTyped) == nullptr)
                            {
                                return -1;
                            }
                            if (dynamic_cast<const INoticeModel*>(&oTyped) != nullptr)
                            {
                                return 1;
                            }
                            if (dynamic_cast<const IGraphModel*>(&oTyped) != nullptr)
                            {
                                return 2;
                            }
                            return dynamic_cast<const IStreamingGraphModel*>(&oTyped) != nullptr ? 3 : 0;
                        });
}

tResult cLayoutSetReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    const tInt32 nKind = pModel ? KindOf(*pModel) : -1;
    if (nKind < 0)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IContainsLayoutModel> pElement =
        std::dynamic_pointer_cast<IContainsLayoutModel>(pModel);
    const std::string strKey = KeyOf(pModel);
    // An element that already has a set keeps it without a lookup. A notice takes both of its sets
    // from the table each time, so they have to be filed under its current key.
    if (nKind == 1 || !pElement->GetLayoutProperties())
    {
        pElement->SetLayoutProperties(Get(strKey, pElement).lock());
    }
    if (nKind == 1)
    {
        std::dynamic_pointer_cast<INoticeModel>(pModel)->SetPointLayout(
            Get(PointerKey(strKey), pElement).lock());
    }
    else if (nKind == 2)
    {
        std::dynamic_pointer_cast<IGraphModel>(pModel)->SetAdditionals(GetAdditionalGraph(strKey).lock());
    }
    else if (nKind == 3)
    {
        std::dynamic_pointer_cast<IStreamingGraphModel>(pModel)->SetAdditionals(
            GetAdditionalGraph(strKey).lock());
    }
    return ERR_NOERROR;
}

tResult cLayoutSetReferenceCreator::Unlink(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IContainsLayoutModel> pElement =
        std::dynamic_pointer_cast<IContainsLayoutModel>(pModel);
    if (!pElement)
    {
        std::cout << "Try to Unlink a model that not inherit from IBasePropertyModel" << std::endl;
        return ERR_NOERROR;
    }
    // The key comes from the path at the time of this call, while the set still carries the name
    // it was filed under.
    const std::string strKey = KeyOf(pModel);
    if (const std::shared_ptr<ILayoutSetModel> pSet = pElement->GetLayoutProperties())
    {
        Rekey(pSet, strKey);
    }
    if (const auto pNotice = std::dynamic_pointer_cast<INoticeModel>(pModel))
    {
        // The pointer set is re-keyed as well, or the next link would make
        // an empty one in its place.
        if (const std::shared_ptr<ILayoutSetModel> pPointer = pNotice->GetPointLayout())
        {
            Rekey(pPointer, PointerKey(strKey));
        }
    }
    return ERR_NOERROR;
}

tResult cLayoutSetReferenceCreator::AddPredefine(const tPredefine& fnPredefine)
{
    m_vecPredefines.push_back(fnPredefine);
    return ERR_NOERROR;
}

std::weak_ptr<ILayoutSetModel> cLayoutSetReferenceCreator::Get(
    const std::string& strKey, const std::shared_ptr<IContainsLayoutModel>& pElement)
{
    std::weak_ptr<ILayoutSetModel>& pEntry = m_mapLayoutSets[strKey];
    std::shared_ptr<ILayoutSetModel> pSet = pEntry.lock();
    // An expired entry and a key that was new to the table both give an empty pointer here and
    // lead to a new set.
    if (!pSet)
    {
        const std::shared_ptr<ILayoutPackageModel> pPackage = GetActivePackage().lock();
        if (pPackage)
        {
            pSet = CreateNamedEntry(*pPackage->GetLayoutSets(), strKey);
            if (pSet)
            {
                // The package's refill may have replaced the table's entries.
                m_mapLayoutSets[strKey] = pSet;
                // The callbacks run for new sets, not for ones found in the table, so they do not
                // overwrite stored layout values. The target model is set after them.
                PreinitLayoutSets(pElement, pSet);
            }
        }
    }
    if (pSet)
    {
        // Done for a found set as well, because cInvalidLayoutSetDeleter removes sets without a
        // target.
        pSet->SetTargetModel(pElement);
    }
    return pSet;
}

std::weak_ptr<IGraphAdditionalModel> cLayoutSetReferenceCreator::GetAdditionalGraph(const std::string& strKey)
{
    std::shared_ptr<IGraphAdditionalModel> pAdditional = m_mapGraphAdditionals[strKey].lock();
    if (!pAdditional)
    {
        const std::shared_ptr<ILayoutPackageModel> pPackage = GetActivePackage().lock();
        if (pPackage)
        {
            pAdditional = CreateNamedEntry(*pPackage->GetGraphAdditionals(), strKey);
            if (pAdditional)
            {
                m_mapGraphAdditionals[strKey] = pAdditional;
            }
        }
    }
    return pAdditional;
}

std::weak_ptr<ILayoutPackageModel> cLayoutSetReferenceCreator::GetActivePackage()
{
    const std::shared_ptr<cLayoutModelRepository> pRepository = m_pRepository.lock();
    if (!pRepository)
    {
        return std::weak_ptr<ILayoutPackageModel>();
    }
    const std::shared_ptr<ILayoutFileModel> pFile =
        std::dynamic_pointer_cast<ILayoutFileModel>(pRepository->GetModel());
    if (!pFile || !pFile->GetLayoutPackages())
    {
        return std::weak_ptr<ILayoutPackageModel>();
    }
    std::shared_ptr<ILayoutPackageModel> pActive;
    if (cModelUtil::Find<ILayoutPackageModel>(*pFile->GetLayoutPackages(), pActive, m_strActivePackage))
    {
        return pActive;
    }
    // A missing package is created, so even a refill of the tables can add one to the file. The
    // weak result can be locked by the caller because the package list holds the new entry.
    return CreateNamedEntry(*pFile->GetLayoutPackages(), m_strActivePackage);
}

tResult cLayoutSetReferenceCreator::RecreatedLayoutSetMap()
{
    const std::shared_ptr<ILayoutPackageModel> pPackage = GetActivePackage().lock();
    if (!pPackage)
    {
        return ERR_NOERROR;
    }
    // The clearing comes after the package check, so without a package the tables keep their last
    // entries.
    m_mapLayoutSets.clear();
    const tResult oSets = pPackage->GetLayoutSets()->ForEach(
        [this](std::shared_ptr<ILayoutSetModel>& pSet) -> tResult
        {
            // Two sets of one name share a key, and the later one in the list wins.
            m_mapLayoutSets[pSet->GetName()] = pSet;
            return ERR_NOERROR;
        });
    if (oSets.IsFailed())
    {
        return oSets;
    }
    m_mapGraphAdditionals.clear();
    return pPackage->GetGraphAdditionals()->ForEach(
        [this](std::shared_ptr<IGraphAdditionalModel>& pAdditional) -> tResult
        {
            m_mapGraphAdditionals[pAdditional->GetName()] = pAdditional;
            return ERR_NOERROR;
        });
}

tResult cLayoutSetReferenceCreator::PreinitLayoutSets(const std::shared_ptr<IModel>& pElement,
                                                      const std::shared_ptr<ILayoutSetModel>& pLayoutSet)
{
    // The callbacks run in the order they were added, and the first failure ends the run. Get
    // hands the set out in that case too.
    for (const tPredefine& fnPredefine : m_vecPredefines)
    {
        const tResult oResult = fnPredefine(pElement, pLayoutSet);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

std::string cLayoutSetReferenceCreator::KeyOf(const std::shared_ptr<IModel>& pModel) const
{
    cModelPath oKey = cModelUtil::GetObjectPath(pModel);
    // Drops as many leading elements as the prefix has; with a prefix of one element, the key
    // starts at the second element of the path.
    oKey.RemoveFirstElements(m_oPathPrefix.CountPathElements());
    return oKey.ToString();
}

tVoid cLayoutSetReferenceCreator::Rekey(const std::shared_ptr<ILayoutSetModel>& pSet, const std::string& strKey)
{
    const auto itOld = m_mapLayoutSets.find(pSet->GetName());
    // The old entry goes only if it refers to this very set. If another set was filed under the
    // same name in the meantime, its entry stays. The check needs the old name and so has to come
    // before SetName.
    if (itOld != m_mapLayoutSets.end() && itOld->second.lock() == pSet)
    {
        m_mapLayoutSets.erase(itOld);
    }
    pSet->SetName(strKey);
    // An entry that already exists under the new key is replaced.
    m_mapLayoutSets[strKey] = pSet;
}

} // namespace ant
} // namespace model
} // namespace vexo
