// cWeakEventObjectList: a list of weak references to models that live
// elsewhere. It never keeps an entry alive; walks skip entries whose model
// has gone, and such entries are forgotten only when the list is counted,
// when a model is added and when the predicate form of Remove runs (so
// filling a list of n costs n * n / 2 checks). Like cEventObjectList it
// fires EVENT_ObjectChanged after every change and cannot create models.
// Always the base part of a named reference list (cRefModelPropertyList).
#ifndef VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/list_entries.h>
#include <vexomodel/model_templates/untyped_list_operations.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cWeakEventObjectList : public cUpdateableObject, public virtual detail::cUntypedListOperations<I>
{
public:
    typedef typename IEventObjectList<I>::tPredicate tPredicate;
    typedef typename IEventObjectList<I>::tCallback tCallback;
    typedef std::function<tResult(std::weak_ptr<I>&)> tWeakCallback;

    cWeakEventObjectList() = default;

    /// Forgets the entries whose model has gone; fires nothing. One pass
    /// that moves nothing while every model lives.
    tResult CleanWeakPointer()
    {
        m_vecEntries.erase(std::remove_if(m_vecEntries.begin(), m_vecEntries.end(),
                                          [](const std::weak_ptr<I>& pEntry) { return pEntry.expired(); }),
                           m_vecEntries.end());
        return ERR_NOERROR;
    }

    /// Empty: the list cannot make models.
    std::shared_ptr<ICreationResult<I>> Create() override
    {
        return nullptr;
    }

    /// Forgets the expired entries, then refers to @p pModel; an empty
    /// pointer is refused.
    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        if (!pModel)
        {
            return nullptr;
        }
        CleanWeakPointer();
        m_vecEntries.push_back(pModel);
        this->EmitChanges();
        return pModel;
    }

    /// The live entries, after forgetting the others.
    tUInt Count() override
    {
        CleanWeakPointer();
        return static_cast<tUInt>(m_vecEntries.size());
    }

    /// Empty for an index past the stored entries and for an entry whose
    /// model has gone since the last clean-up.
    std::shared_ptr<I> Get(tUInt ui32Index) override
    {
        return ui32Index < m_vecEntries.size() ? m_vecEntries[ui32Index].lock() : nullptr;
    }

    /// Exchanges the first entries of the two live models, with one event,
    /// when both are in the list at different places.
    tVoid Swap(const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond) override
    {
        if (detail::SwapEntries(m_vecEntries, pFirst, pSecond))
        {
            this->EmitChanges();
        }
    }

    /// Removes every entry of @p pModel, as the predicate form does.
    tBool Remove(std::shared_ptr<I>& pModel) override
    {
        return this->RemoveEntriesOf(pModel);
    }

    /// Fires also when the list was empty.
    tVoid Clear() override
    {
        m_vecEntries.clear();
        this->EmitChanges();
    }

    /// The live entries in order; expired ones stay stored.
    tResult ForEach(const tCallback& fnCallback) override
    {
        return detail::ForEachEntry(m_vecEntries, fnCallback);
    }

    /// Every stored entry, expired ones included.
    tResult ForEach(const tWeakCallback& fnCallback)
    {
        for (std::size_t n = 0; n < m_vecEntries.size(); ++n)
        {
            std::weak_ptr<I> pEntry = m_vecEntries[n];
            const tResult oResult = fnCallback(pEntry);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }

    /// Drops the expired entries unasked and the live ones that
    /// @p fnPredicate accepts; fires once when the predicate removed one.
    tBool Remove(const tPredicate& fnPredicate) override
    {
        if (!detail::KeepRefused(m_vecEntries, fnPredicate))
        {
            return false;
        }
        this->EmitChanges();
        return true;
    }

private:
    std::vector<std::weak_ptr<I>> m_vecEntries;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
