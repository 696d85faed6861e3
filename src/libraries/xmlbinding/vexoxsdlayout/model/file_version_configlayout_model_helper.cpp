#include <vexoxmlbinding/vexoxsdlayout/model/file_version_configlayout_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::File_version_configlayout cFileVersionConfiglayoutModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::File_version_configlayout(1u, 0u);
}

} // namespace model
} // namespace vexo
