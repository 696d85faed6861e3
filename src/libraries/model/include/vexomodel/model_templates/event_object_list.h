// cEventObjectList: a list of models held in memory by shared pointer (the
// list keeps its entries alive) that announces every change: each changing
// operation calls EmitChanges, which fires EVENT_ObjectChanged to the sinks
// registered with the list after the entries have changed. It cannot create
// models. Always the base part of a named list (cModelPropertyList), which
// adds the list's IModel identity.
#ifndef VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H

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

template <typename I>
class cEventObjectList : public cUpdateableObject, public virtual detail::cUntypedListOperations<I>
{
public:
    typedef typename IEventObjectList<I>::tPredicate tPredicate;
    typedef typename IEventObjectList<I>::tCallback tCallback;

    cEventObjectList() = default;

    /// Empty: the list cannot make models.
    std::shared_ptr<ICreationResult<I>> Create() override
    {
        return nullptr;
    }

    /// Appends @p pModel and returns it; an empty pointer is refused.
    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        if (!pModel)
        {
            return nullptr;
        }
        m_vecEntries.push_back(pModel);
        this->EmitChanges();
        return pModel;
    }

    tUInt Count() override
    {
        return static_cast<tUInt>(m_vecEntries.size());
    }

    std::shared_ptr<I> Get(tUInt ui32Index) override
    {
        return ui32Index < m_vecEntries.size() ? m_vecEntries[ui32Index] : nullptr;
    }

    /// Exchanges the first entries of the two models, with one event, when
    /// both are in the list at different places.
    tVoid Swap(const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond) override
    {
        if (detail::SwapEntries(m_vecEntries, pFirst, pSecond))
        {
            this->EmitChanges();
        }
    }

    /// Removes every entry of @p pModel.
    tBool Remove(std::shared_ptr<I>& pModel) override
    {
        return this->RemoveEntriesOf(pModel);
    }

    /// Fires also when the list was empty.
    tVoid Clear() override
    {
        std::vector<std::shared_ptr<I>> vecOld;
        vecOld.swap(m_vecEntries);
        this->EmitChanges();
    }

    /// Each callback gets a copy of the entry.
    tResult ForEach(const tCallback& fnCallback) override
    {
        return detail::ForEachEntry(m_vecEntries, fnCallback);
    }

    /// Keeps, in order, the entries that @p fnPredicate refuses; fires once
    /// when one went.
    tBool Remove(const tPredicate& fnPredicate) override
    {
        if (!detail::KeepRefused(m_vecEntries, fnPredicate))
        {
            return false;
        }
        this->EmitChanges();
        return true;
    }

    /**
     * Takes the last entry off into @p pModel.
     * @retval ERR_END_OF_FILE the list is empty; @p pModel is unchanged
     */
    tResult PopBack(std::shared_ptr<I>& pModel)
    {
        if (m_vecEntries.empty())
        {
            return ERR_END_OF_FILE;
        }
        pModel = m_vecEntries.back();
        m_vecEntries.pop_back();
        this->EmitChanges();
        return ERR_NOERROR;
    }

private:
    std::vector<std::shared_ptr<I>> m_vecEntries;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H
