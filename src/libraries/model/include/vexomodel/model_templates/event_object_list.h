// cEventObjectList: a list of models held in memory by shared pointer (the
// list keeps its entries alive) that announces every change: each changing
// operation calls EmitChanges, which fires EVENT_ObjectChanged to the sinks
// registered with the list after the entries have changed. It cannot create
// models. Always the base part of a named list (cModelPropertyList), which
// adds the list's IModel identity.
#ifndef VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H

#include <vexomodel/model_templates/entry_event_list.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cEventObjectList : public detail::cEntryEventList<std::shared_ptr<I>, I>
{
public:
    cEventObjectList() = default;

    /// Appends @p pModel and returns it; an empty pointer is refused.
    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        return this->Append(pModel);
    }

    tUInt Count() override
    {
        return static_cast<tUInt>(this->m_vecEntries.size());
    }

    /**
     * Takes the last entry off into @p pModel.
     * @retval ERR_END_OF_FILE the list is empty; @p pModel is unchanged
     */
    tResult PopBack(std::shared_ptr<I>& pModel)
    {
        if (this->m_vecEntries.empty())
        {
            return ERR_END_OF_FILE;
        }
        pModel = this->m_vecEntries.back();
        this->m_vecEntries.pop_back();
        this->EmitChanges();
        return ERR_NOERROR;
    }
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_H
