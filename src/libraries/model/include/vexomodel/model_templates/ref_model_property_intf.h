// The mark of a reference property: a child element that points to a model
// elsewhere (possibly in another repository) without owning it. Model walks
// do not enter references, and the JSON export leaves out a reference to an
// element it has written already.
#ifndef VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_INTF_H
#define VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_INTF_H

#include <vexomodel/model_essentials/model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class IRefModelProperty
{
public:
    /// The referenced element, empty while the reference is not resolved.
    virtual std::shared_ptr<IModel> GetReferencedObject() = 0;

protected:
    ~IRefModelProperty() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_INTF_H
