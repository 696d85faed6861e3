/*
 * Builds the file version element from the fixed pair 1 and 0, which is what a newly created
 * property file carries as its version.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/file_version_properties_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::properties::File_version_properties cFileVersionPropertiesModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::properties::File_version_properties(1u, 0u);
}

} // namespace model
} // namespace vexo
