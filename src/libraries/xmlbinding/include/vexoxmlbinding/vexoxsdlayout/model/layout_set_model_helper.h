// The empty layout set: an empty name, the empty boundary, not selected,
// no connection layout (its model adds the default one).
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cLayoutSetModelHelper
{
public:
    static vexo::xsd::layout::Layout_set CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_HELPER_H
