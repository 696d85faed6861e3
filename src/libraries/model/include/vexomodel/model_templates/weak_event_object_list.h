// cWeakEventObjectList: a list of weak references to models that live
// elsewhere. It never keeps an entry alive; walks skip entries whose model
// has gone, and such entries are forgotten when the list is counted, when a
// model is added and when the predicate form of Remove runs. Adding passes
// over the list only when a model may have died since the last pass (a
// cBaseModel has died, cBaseModel::CountDestroyed, or the list holds a
// model that is no cBaseModel, or was changed past Add), so filling a list
// is linear. Like cEventObjectList it fires EVENT_ObjectChanged after every
// change and cannot create models; a list refilled after Clear reuses the
// storage it had. Always the base part of a named reference list
// (cRefModelPropertyList).
#ifndef VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/entry_event_list.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cWeakEventObjectList : public detail::cEntryEventList<std::weak_ptr<I>, I>
{
public:
    typedef std::function<tResult(std::weak_ptr<I>&)> tWeakCallback;

    cWeakEventObjectList() = default;

    /// Forgets the entries whose model has gone; fires nothing. One pass
    /// that moves nothing while every model lives.
    tResult CleanWeakPointer()
    {
        const tUInt64 nDestroyed = ant::cBaseModel::CountDestroyed();
        this->m_vecEntries.erase(std::remove_if(this->m_vecEntries.begin(), this->m_vecEntries.end(),
                                                [](const std::weak_ptr<I>& pEntry) { return pEntry.expired(); }),
                                 this->m_vecEntries.end());
        // Dropping entries makes none uncounted: recount only when some were.
        if (m_nUncounted != 0)
        {
            m_nUncounted = 0;
            for (const std::weak_ptr<I>& pEntry : this->m_vecEntries)
            {
                m_nUncounted += IsCounted(pEntry.lock()) ? 0 : 1;
            }
        }
        m_nCleanAt = nDestroyed;
        m_nCleanSize = this->m_vecEntries.size();
        return ERR_NOERROR;
    }

    /// Forgets the expired entries, then refers to @p pModel; an empty
    /// pointer is refused.
    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        if (!pModel)
        {
            return nullptr;
        }
        if (MayHoldGone())
        {
            CleanWeakPointer();
        }
        const std::size_t nBefore = this->m_vecEntries.size();
        const std::shared_ptr<I> pAdded = this->Append(pModel);
        // A sink of the event may have changed the list: then the next Add
        // passes over it.
        if (m_nCleanSize == nBefore && this->m_vecEntries.size() == nBefore + 1)
        {
            m_nCleanSize = nBefore + 1;
            m_nUncounted += IsCounted(pModel) ? 0 : 1;
        }
        return pAdded;
    }

    /// Fires also when the list was empty. Dropping weak references runs no
    /// model's code, so the entries can go before the event, in place: the
    /// storage stays for the entries added next.
    tVoid Clear() override
    {
        this->m_vecEntries.clear();
        m_nUncounted = 0;
        m_nCleanAt = ant::cBaseModel::CountDestroyed();
        m_nCleanSize = 0;
        this->EmitChanges();
    }

    /// The live entries, after forgetting the others.
    tUInt Count() override
    {
        CleanWeakPointer();
        return static_cast<tUInt>(this->m_vecEntries.size());
    }

    /// The live entries in order; expired ones stay stored.
    using detail::cEntryEventList<std::weak_ptr<I>, I>::ForEach;

    /// Every stored entry, expired ones included.
    tResult ForEach(const tWeakCallback& fnCallback)
    {
        for (std::size_t n = 0; n < this->m_vecEntries.size(); ++n)
        {
            std::weak_ptr<I> pEntry = this->m_vecEntries[n];
            const tResult oResult = fnCallback(pEntry);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }

private:
    /// Whether a stored entry may have expired since the last pass: a
    /// cBaseModel has died since, an entry is no cBaseModel (its death
    /// goes uncounted), or entries came or went past Add and Clear.
    tBool MayHoldGone() const
    {
        return m_nUncounted != 0 || m_nCleanSize != this->m_vecEntries.size() ||
               m_nCleanAt != ant::cBaseModel::CountDestroyed();
    }

    static tBool IsCounted(const std::shared_ptr<I>& pModel)
    {
        return dynamic_cast<const ant::cBaseModel*>(pModel.get()) != nullptr;
    }

    /// Entries that are no cBaseModel, among those the last pass kept and
    /// those added since.
    std::size_t m_nUncounted = 0;
    /// cBaseModel::CountDestroyed at the last pass.
    tUInt64 m_nCleanAt = ant::cBaseModel::CountDestroyed();
    /// The entries after the last pass and the Adds since.
    std::size_t m_nCleanSize = 0;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
