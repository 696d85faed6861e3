#include <vexoxmlbinding/vexoxsdplugindescription/model/filename_description_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::plugindescription::Filename_description
cFilenameDescriptionModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::plugindescription::Filename_description(false);
}

} // namespace model
} // namespace vexo
