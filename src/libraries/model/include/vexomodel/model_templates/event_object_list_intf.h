// The typed interface of a model child list over the element-model
// interface I of its children. Implemented by the XML-backed lists (which
// mirror a sequence of the document) and by the event object lists (which
// hold models in memory and announce every change).
#ifndef VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_INTF_H

#include <vexomodel/model_templates/creation_result_intf.h>
#include <vexomodel/model_templates/model_event_object_list_intf.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class IEventObjectList : public IModelEventObjectList
{
public:
    typedef std::function<tBool(std::shared_ptr<I>&)> tPredicate;
    typedef std::function<tResult(std::shared_ptr<I>&)> tCallback;

    /// A new child with default content; empty for lists that cannot create.
    virtual std::shared_ptr<ICreationResult<I>> Create() = 0;
    /// The model now in the list (for XML-backed lists a new model over a
    /// copy of @p pModel's element), or empty.
    virtual std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) = 0;
    /// Empty when @p ui32Index is not below the number of entries.
    virtual std::shared_ptr<I> Get(tUInt ui32Index) = 0;
    virtual tBool Remove(std::shared_ptr<I>& pModel) = 0;
    virtual tVoid Clear() = 0;
    /// Exchanges two entries that are in the list; otherwise nothing.
    virtual tVoid Swap(const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond) = 0;
    /// Removes every entry that @p fnPredicate accepts; true when one went.
    virtual tBool Remove(const tPredicate& fnPredicate) = 0;
    /// Calls @p fnCallback per entry in list order; its first failure ends
    /// the walk and is returned unchanged. The callback must not change the
    /// list.
    virtual tResult ForEach(const tCallback& fnCallback) = 0;

protected:
    ~IEventObjectList() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_EVENT_OBJECT_LIST_INTF_H
