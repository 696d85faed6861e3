// The empty layout package: an empty name, no layout sets, no graph
// additionals, no hide_pin_names.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cLayoutPackageModelHelper
{
public:
    static vexo::xsd::layout::Layout_package CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_HELPER_H
