// The untyped view of a child made by a child list: the caller fills the new
// model in through it, and releasing it publishes the child.
#ifndef VEXOMODEL_MODEL_TEMPLATES_MODEL_CREATION_RESULT_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_MODEL_CREATION_RESULT_INTF_H

#include <vexomodel/model_essentials/model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class IModelCreationResult
{
public:
    /// The new model.
    virtual std::shared_ptr<IModel> GetCreateModel() = 0;

protected:
    ~IModelCreationResult() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_MODEL_CREATION_RESULT_INTF_H
