// IDeactivatable: the models whose element can be switched off. An element
// without its optional flag reads as active; setting the flag makes it
// present, also when false.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DEACTIVATABLE_INTF_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DEACTIVATABLE_INTF_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{
namespace ant
{

class IDeactivatable : public virtual IModel
{
public:
    /// The element's "deactivated"; false when it has none.
    virtual tBool GetDeactivated() const = 0;
    /// Writes "deactivated" (present from then on) and marks the model dirty.
    virtual tVoid SetDeactivated(const tBool& bDeactivated) = 0;

protected:
    ~IDeactivatable() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DEACTIVATABLE_INTF_H
