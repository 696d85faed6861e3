// cWatcherModelList<T>: a named list of references (cRefModelPropertyList)
// that fills itself from a watcher on one repository: every model of type T
// that the repository registers and the filter accepts is appended once,
// and each unregistration drops the entries of models that have gone. A
// model being unregistered still lives during the event, so its entry goes
// at the first pass after it has died. Changes of models are ignored.
//
//   auto pPorts = std::make_shared<cWatcherModelList<IStreamingPortModel>>(
//       "ports", this, pRepository, [](const std::shared_ptr<IStreamingPortModel>& pPort) { return ...; });
//
// The listed models are indexed by address, so adding one costs no pass over
// the list; the passes that drop gone entries run only when an element has
// died since the last one (cBaseModel::CountDestroyed) or when the list holds
// models that are no cBaseModel. Changes made to the list past AddModel and
// Clear are noticed by their events and rebuild the index.
#ifndef VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H

#include <vexomodel/model_templates/model_watcher.h>
#include <vexomodel/model_templates/ref_model_property_list.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace vexo
{
namespace model
{

// The typed AddModel hides the untyped one on purpose (see AddModel).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
template <typename T>
class cWatcherModelList : public cRefModelPropertyList<T>
{
public:
    typedef std::function<tBool(const std::shared_ptr<T>&)> tFilter;
    typedef typename ant::IEventObjectList<T>::tPredicate tPredicate;

    /// Enters the list among @p pParent's children; an empty @p fnFilter
    /// accepts every model.
    cWatcherModelList(const std::string& strName, ant::cBaseModel* pParent,
                      std::weak_ptr<IModelRepository> pRepository, const tFilter& fnFilter)
        : cRefModelPropertyList<T>(strName, pParent),
          m_oWatcher([this](const std::shared_ptr<T>& pModel, tBool bChanged, tBool bRemoved)
                     { OnWatched(pModel, bChanged, bRemoved); },
                     pRepository, ant::cModelPath()),
          m_fnFilter(fnFilter)
    {
    }

    /// Appends @p pModel unless it is listed already; entries of models that
    /// have gone are dropped on the way. (The untyped AddModel stays
    /// reachable through IModelEventObjectList.)
    tVoid AddModel(const std::shared_ptr<T>& pModel)
    {
        RemoveEmptyWeakPtr();
        if (!pModel)
        {
            return;
        }
        tListed* pListed = nullptr;
        const auto it = m_mapListed.find(pModel.get());
        if (it != m_mapListed.end())
        {
            if (IsListed(it->second))
            {
                return;
            }
            pListed = &it->second;
        }
        // Indexed before the event, so that a sink that adds it again finds
        // it; the event is the one the index expects.
        Index(pModel, pListed);
        ++m_nIndexedChanges;
        this->Append(pModel);
    }

    /// Drops the entries of models that have gone; announces nothing.
    tVoid RemoveEmptyWeakPtr()
    {
        const tUInt64 nDestroyed = ant::cBaseModel::CountDestroyed();
        if (m_nChanges != m_nIndexedChanges)
        {
            Reindex(nDestroyed);
            return;
        }
        if (m_nUncounted == 0 && nDestroyed == m_nCheckedAt)
        {
            return;
        }
        this->CleanWeakPointer();
        Prune();
        m_nCheckedAt = nDestroyed;
    }

    /// Counts every event of the list, so that changes made past AddModel
    /// and Clear show.
    tVoid EmitChanges() override
    {
        ++m_nChanges;
        cRefModelPropertyList<T>::EmitChanges();
    }

    /// The event of the empty list is one the index expects.
    tVoid Clear() override
    {
        ++m_nGeneration;
        m_nCurrent = 0;
        m_nUncounted = 0;
        m_nCheckedAt = ant::cBaseModel::CountDestroyed();
        m_nIndexedChanges = m_nChanges + 1;
        cRefModelPropertyList<T>::Clear();
    }

private:
    /// A model listed in one generation of the list (the generations
    /// between two Clear calls); a cBaseModel's death shows in
    /// CountDestroyed. Kept past Clear, so that a rebuild that lists the
    /// same models again allocates and casts nothing.
    struct tListed
    {
        std::weak_ptr<T> pEntry;
        tBool bCounted;
        tUInt64 nGeneration;
    };

    tVoid OnWatched(const std::shared_ptr<T>& pModel, tBool bChanged, tBool bRemoved)
    {
        if (bChanged)
        {
            return;
        }
        if (bRemoved)
        {
            RemoveEmptyWeakPtr();
        }
        else if (!m_fnFilter || m_fnFilter(pModel))
        {
            AddModel(pModel);
        }
    }

    tBool IsListed(const tListed& oListed) const
    {
        return oListed.nGeneration == m_nGeneration && !oListed.pEntry.expired();
    }

    /// Makes @p pModel listed in this generation; @p pListed is its entry
    /// of an earlier generation or of a gone model at the same address.
    tVoid Index(const std::shared_ptr<T>& pModel, tListed* pListed)
    {
        if (pListed == nullptr)
        {
            if (m_mapListed.size() > 2 * m_nCurrent + 64)
            {
                Prune();
            }
            pListed = &m_mapListed.emplace(pModel.get(), tListed{std::weak_ptr<T>(), true, 0}).first->second;
        }
        const tBool bSame = !pListed->pEntry.owner_before(pModel) && !pModel.owner_before(pListed->pEntry) &&
                            !pListed->pEntry.expired();
        if (pListed->nGeneration == m_nGeneration)
        {
            Uncount(*pListed);
        }
        if (!bSame)
        {
            pListed->pEntry = pModel;
            pListed->bCounted = dynamic_cast<ant::cBaseModel*>(pModel.get()) != nullptr;
        }
        pListed->nGeneration = m_nGeneration;
        ++m_nCurrent;
        m_nUncounted += pListed->bCounted ? 0 : 1;
    }

    tVoid Uncount(const tListed& oListed)
    {
        --m_nCurrent;
        m_nUncounted -= oListed.bCounted ? 0 : 1;
    }

    /// Forgets the entries of gone models and of earlier generations.
    tVoid Prune()
    {
        for (auto it = m_mapListed.begin(); it != m_mapListed.end();)
        {
            if (it->second.nGeneration != m_nGeneration || it->second.pEntry.expired())
            {
                if (it->second.nGeneration == m_nGeneration)
                {
                    Uncount(it->second);
                }
                it = m_mapListed.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    /// Drops the gone entries and rebuilds the index after changes that
    /// did not pass through AddModel or Clear.
    tVoid Reindex(tUInt64 nDestroyed)
    {
        this->CleanWeakPointer();
        m_mapListed.clear();
        ++m_nGeneration;
        m_nCurrent = 0;
        m_nUncounted = 0;
        m_nIndexedChanges = m_nChanges;
        m_nCheckedAt = nDestroyed;
        this->ForEach(typename ant::cWeakEventObjectList<T>::tWeakCallback(
            [this](std::weak_ptr<T>& pEntry) -> tResult
            {
                const std::shared_ptr<T> pModel = pEntry.lock();
                if (pModel)
                {
                    const auto it = m_mapListed.find(pModel.get());
                    Index(pModel, it != m_mapListed.end() ? &it->second : nullptr);
                }
                return ERR_NOERROR;
            }));
    }

    cModelWatcher<T> m_oWatcher;
    tFilter m_fnFilter;
    /// The listed models by address, valid while m_nChanges equals
    /// m_nIndexedChanges (every event of the list is one the index expects).
    std::unordered_map<T*, tListed> m_mapListed;
    tUInt64 m_nGeneration = 1;
    /// Entries of this generation, and those of them that are no
    /// cBaseModel: while there are any, every pass checks the whole list.
    std::size_t m_nCurrent = 0;
    std::size_t m_nUncounted = 0;
    tUInt64 m_nChanges = 0;
    tUInt64 m_nIndexedChanges = 0;
    /// CountDestroyed when the list last held no gone entry.
    tUInt64 m_nCheckedAt = ant::cBaseModel::CountDestroyed();
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H
