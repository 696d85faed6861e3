// cWeakEventObjectList: a list of weak references to models that live
// elsewhere. It never keeps an entry alive; walks skip entries whose model
// has gone, and such entries are forgotten only when the list is counted,
// when a model is added and when the predicate form of Remove runs (so
// filling a list of n costs n * n / 2 checks). Like cEventObjectList it
// fires EVENT_ObjectChanged after every change and cannot create models; a
// list refilled after Clear reuses the storage it had. Always the base part
// of a named reference list (cRefModelPropertyList).
#ifndef VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H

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
        this->m_vecEntries.erase(std::remove_if(this->m_vecEntries.begin(), this->m_vecEntries.end(),
                                                [](const std::weak_ptr<I>& pEntry) { return pEntry.expired(); }),
                                 this->m_vecEntries.end());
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
        CleanWeakPointer();
        return this->Append(pModel);
    }

    /// Fires also when the list was empty. Dropping weak references runs no
    /// model's code, so the entries can go before the event, in place: the
    /// storage stays for the entries added next.
    tVoid Clear() override
    {
        this->m_vecEntries.clear();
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
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WEAK_EVENT_OBJECT_LIST_H
