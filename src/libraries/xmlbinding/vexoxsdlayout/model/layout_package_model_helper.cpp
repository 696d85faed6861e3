#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Layout_package cLayoutPackageModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Layout_package("", vexo::xsd::layout::Layout_sets(),
                                             vexo::xsd::layout::Graph_additionals());
}

} // namespace model
} // namespace vexo
