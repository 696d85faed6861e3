// The typed view of a child made by a child list's Create.
#ifndef VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_INTF_H

#include <vexomodel/model_templates/model_creation_result_intf.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class ICreationResult : public virtual IModelCreationResult
{
public:
    /// The new model as its own interface.
    virtual std::shared_ptr<I> GetCreateObject() = 0;

protected:
    ~ICreationResult() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_INTF_H
