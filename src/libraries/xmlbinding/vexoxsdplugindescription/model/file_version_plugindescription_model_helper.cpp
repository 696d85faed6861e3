#include <vexoxmlbinding/vexoxsdplugindescription/model/file_version_plugindescription_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::plugindescription::File_version_plugindescription
cFileVersionPlugindescriptionModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::plugindescription::File_version_plugindescription(1u, 0u);
}

} // namespace model
} // namespace vexo
