// The empty layout document: file version 1.0 and no layout packages.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cLayoutFileModelHelper
{
public:
    static vexo::xsd::layout::Layout_file CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_HELPER_H
