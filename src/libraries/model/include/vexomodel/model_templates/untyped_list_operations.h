// The untyped operations of a child list (IModelEventObjectList), shared by
// every list template: each converts its arguments and calls the typed
// operation of IEventObjectList<I> through the table, so the derived
// lists' overrides apply to both views. Models of another interface are
// refused silently: an empty pointer, false, or no effect.
#ifndef VEXOMODEL_MODEL_TEMPLATES_UNTYPED_LIST_OPERATIONS_H
#define VEXOMODEL_MODEL_TEMPLATES_UNTYPED_LIST_OPERATIONS_H

#include <vexomodel/model_templates/event_object_list_intf.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

template <typename I>
class cUntypedListOperations : public virtual IEventObjectList<I>
{
public:
    typedef typename IEventObjectList<I>::tPredicate tPredicate;
    typedef typename IEventObjectList<I>::tCallback tCallback;

    std::shared_ptr<IModelCreationResult> CreateModel() override
    {
        return this->Create();
    }

    std::shared_ptr<IModel> AddModel(const std::shared_ptr<IModel>& pModel) override
    {
        const std::shared_ptr<I> pTyped = std::dynamic_pointer_cast<I>(pModel);
        if (!pTyped)
        {
            return nullptr;
        }
        return this->Add(pTyped);
    }

    std::shared_ptr<IModel> GetModel(tUInt ui32Index) override
    {
        return this->Get(ui32Index);
    }

    tBool RemoveModel(std::shared_ptr<IModel>& pModel) override
    {
        std::shared_ptr<I> pTyped = std::dynamic_pointer_cast<I>(pModel);
        if (!pTyped)
        {
            return false;
        }
        return this->Remove(pTyped);
    }

    tVoid SwapModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond) override
    {
        const std::shared_ptr<I> pTypedFirst = std::dynamic_pointer_cast<I>(pFirst);
        const std::shared_ptr<I> pTypedSecond = std::dynamic_pointer_cast<I>(pSecond);
        if (pTypedFirst && pTypedSecond)
        {
            this->Swap(pTypedFirst, pTypedSecond);
        }
    }

    tBool RemoveModel(const std::function<tBool(const std::shared_ptr<IModel>&)>& fnPredicate) override
    {
        return this->Remove(tPredicate([&](std::shared_ptr<I>& pEntry) -> tBool { return fnPredicate(pEntry); }));
    }

    tResult ForEachModel(const std::function<tResult(const std::shared_ptr<IModel>&)>& fnCallback) override
    {
        return this->ForEach(tCallback([&](std::shared_ptr<I>& pEntry) -> tResult { return fnCallback(pEntry); }));
    }

protected:
    ~cUntypedListOperations() = default;

    /// The predicate form of Remove for every entry of @p pModel.
    tBool RemoveEntriesOf(const std::shared_ptr<I>& pModel)
    {
        return this->Remove(tPredicate([&pModel](std::shared_ptr<I>& pEntry) -> tBool { return pEntry == pModel; }));
    }
};

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_UNTYPED_LIST_OPERATIONS_H
