// What the two in-memory lists share: entries held as shared or as weak
// pointers (TEntry), handed out as shared pointers, walks that skip entries
// whose model has gone, and EVENT_ObjectChanged (through EmitChanges) after
// every change. The lists add how entries come in and are counted.
#ifndef VEXOMODEL_MODEL_TEMPLATES_ENTRY_EVENT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_ENTRY_EVENT_LIST_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/list_entries.h>
#include <vexomodel/model_templates/untyped_list_operations.h>

#include <memory>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

template <typename TEntry, typename I>
class cEntryEventList : public cUpdateableObject, public virtual cUntypedListOperations<I>
{
public:
    typedef typename IEventObjectList<I>::tPredicate tPredicate;
    typedef typename IEventObjectList<I>::tCallback tCallback;

    /// Empty: the list cannot make models.
    std::shared_ptr<ICreationResult<I>> Create() override
    {
        return nullptr;
    }

    /// Empty past the stored entries and for a reference whose model has
    /// gone.
    std::shared_ptr<I> Get(tUInt ui32Index) override
    {
        return ui32Index < m_vecEntries.size() ? Locked(m_vecEntries[ui32Index]) : nullptr;
    }

    /// Exchanges the first entries of the two models, with one event, when
    /// both are in the list at different places.
    tVoid Swap(const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond) override
    {
        if (SwapEntries(m_vecEntries, pFirst, pSecond))
        {
            this->EmitChanges();
        }
    }

    /// Removes every entry of @p pModel, as the predicate form does.
    tBool Remove(std::shared_ptr<I>& pModel) override
    {
        return this->RemoveEntriesOf(pModel);
    }

    /// Fires also when the list was empty; the entries go after the event.
    tVoid Clear() override
    {
        std::vector<TEntry> vecOld;
        vecOld.swap(m_vecEntries);
        this->EmitChanges();
    }

    /// Each callback gets a shared pointer of its own to a live entry.
    tResult ForEach(const tCallback& fnCallback) override
    {
        return ForEachEntry(m_vecEntries, fnCallback);
    }

    /// Keeps, in order, the live entries that @p fnPredicate refuses (gone
    /// references are dropped unasked); fires once when it accepted one.
    tBool Remove(const tPredicate& fnPredicate) override
    {
        if (!KeepRefused(m_vecEntries, fnPredicate))
        {
            return false;
        }
        this->EmitChanges();
        return true;
    }

protected:
    cEntryEventList() = default;
    ~cEntryEventList() override = default;

    /// Appends an entry for @p pModel and fires; an empty pointer is refused.
    std::shared_ptr<I> Append(const std::shared_ptr<I>& pModel)
    {
        if (!pModel)
        {
            return nullptr;
        }
        m_vecEntries.push_back(pModel);
        this->EmitChanges();
        return pModel;
    }

    std::vector<TEntry> m_vecEntries;
};

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_ENTRY_EVENT_LIST_H
