#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model_helper.h>

#include <vexoxmlbinding/vexoxsdlayout/model/file_version_configlayout_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Layout_file cLayoutFileModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Layout_file(cFileVersionConfiglayoutModelHelper::CreateEmptyDataObject(),
                                          vexo::xsd::layout::Layout_packages());
}

} // namespace model
} // namespace vexo
