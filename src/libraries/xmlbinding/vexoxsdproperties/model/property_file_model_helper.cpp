/*
 * Builds the blank property file element from the default file version and an empty package
 * container, so a new document already has the version and package parts that the file model
 * accesses.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model_helper.h>

#include <vexoxmlbinding/vexoxsdproperties/model/file_version_properties_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::properties::Property_file cPropertyFileModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::properties::Property_file(
        cFileVersionPropertiesModelHelper::CreateEmptyDataObject(),
        vexo::xsd::properties::Property_packages());
}

} // namespace model
} // namespace vexo
