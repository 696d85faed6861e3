// cWeakEventObjectList: a list of weak references to models that live
// elsewhere. It never keeps an entry alive; walks skip entries whose model
// has gone, and such entries are forgotten only when the list is counted,
// when a model is added and when the predicate form of Remove runs. Like
// cEventObjectList it fires EVENT_ObjectChanged after every change and
// cannot create models. Always the base part of a named reference list
// (cRefModelPropertyList).
#ifndef VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/untyped_list_operations.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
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

    /// Forgets the entries whose model has gone; fires nothing.
    tResult CleanWeakPointer()
    {
        std::vector<std::weak_ptr<I>> vecLive;
        vecLive.reserve(m_vecEntries.size());
        for (const std::weak_ptr<I>& pEntry : m_vecEntries)
        {
            if (!pEntry.expired())
            {
                vecLive.push_back(pEntry);
            }
        }
        m_vecEntries.swap(vecLive);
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
        const std::size_t nFirst = Find(pFirst);
        const std::size_t nSecond = Find(pSecond);
        if (nFirst < m_vecEntries.size() && nSecond < m_vecEntries.size() && nFirst != nSecond)
        {
            std::swap(m_vecEntries[nFirst], m_vecEntries[nSecond]);
            this->EmitChanges();
        }
    }

    /// Removes every entry of @p pModel, as the predicate form does.
    tBool Remove(std::shared_ptr<I>& pModel) override
    {
        const std::shared_ptr<I> pTarget = pModel;
        return this->Remove(tPredicate([&pTarget](std::shared_ptr<I>& pEntry) -> tBool { return pEntry == pTarget; }));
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
        for (std::size_t n = 0; n < m_vecEntries.size(); ++n)
        {
            std::shared_ptr<I> pEntry = m_vecEntries[n].lock();
            if (!pEntry)
            {
                continue;
            }
            const tResult oResult = fnCallback(pEntry);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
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
        std::vector<std::weak_ptr<I>> vecKept;
        vecKept.reserve(m_vecEntries.size());
        tBool bRemoved = false;
        for (std::size_t n = 0; n < m_vecEntries.size(); ++n)
        {
            std::shared_ptr<I> pEntry = m_vecEntries[n].lock();
            if (!pEntry)
            {
                continue;
            }
            if (fnPredicate(pEntry))
            {
                bRemoved = true;
            }
            else
            {
                vecKept.push_back(m_vecEntries[n]);
            }
        }
        m_vecEntries.swap(vecKept);
        if (bRemoved)
        {
            this->EmitChanges();
        }
        return bRemoved;
    }

private:
    /// The first stored entry whose live model is @p pModel.
    std::size_t Find(const std::shared_ptr<I>& pModel) const
    {
        std::size_t n = 0;
        while (n < m_vecEntries.size() && (!pModel || m_vecEntries[n].lock() != pModel))
        {
            ++n;
        }
        return n;
    }

    std::vector<std::weak_ptr<I>> m_vecEntries;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
