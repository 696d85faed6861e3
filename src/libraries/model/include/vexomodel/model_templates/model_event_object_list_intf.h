// The untyped interface of a model child list, through which code that only
// knows IModel (the JSON export, among others) creates, adds, finds, removes,
// reorders and visits the list's children. As an IModel its object name is
// the list's name and ForEachChild visits its elements in list order.
#ifndef VEXOMODEL_MODEL_TEMPLATES_MODEL_EVENT_OBJECT_LIST_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_MODEL_EVENT_OBJECT_LIST_INTF_H

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_templates/model_creation_result_intf.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class IModelEventObjectList : public virtual IModel
{
public:
    /// Empty for lists that cannot create.
    virtual std::shared_ptr<IModelCreationResult> CreateModel() = 0;
    /// The model now in the list, or empty.
    virtual std::shared_ptr<IModel> AddModel(const std::shared_ptr<IModel>& pModel) = 0;
    /// Empty when @p ui32Index is not below Count().
    virtual std::shared_ptr<IModel> GetModel(tUInt ui32Index) = 0;
    virtual tBool RemoveModel(std::shared_ptr<IModel>& pModel) = 0;
    virtual tVoid SwapModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond) = 0;
    virtual tBool RemoveModel(const std::function<tBool(const std::shared_ptr<IModel>&)>& fnPredicate) = 0;
    virtual tResult ForEachModel(const std::function<tResult(const std::shared_ptr<IModel>&)>& fnCallback) = 0;
    virtual tUInt Count() = 0;

protected:
    ~IModelEventObjectList() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_MODEL_EVENT_OBJECT_LIST_INTF_H
