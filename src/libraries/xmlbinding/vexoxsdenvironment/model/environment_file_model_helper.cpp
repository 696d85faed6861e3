/*
 * Builds the starting record for a new environment file: the version part comes from
 * cFileVersionEnvironmentModelHelper, and the collections start default-constructed.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model_helper.h>

#include <vexoxmlbinding/vexoxsdenvironment/model/file_version_environment_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Environment_file cEnvironmentFileModelHelper::CreateEmptyDataObject()
{
    namespace xsdenv = vexo::xsd::environment;
    // Five neighbouring arguments are plain strings, so a swapped pair still compiles; keep the
    // constructor's order.
    return xsdenv::Environment_file(cFileVersionEnvironmentModelHelper::CreateEmptyDataObject(), "",
                                    "", "", "", "", xsdenv::Includes(), xsdenv::Macros(),
                                    xsdenv::Plugin_directories(), xsdenv::Ce_plugin_directories(),
                                    xsdenv::Documentation());
}

} // namespace environment
} // namespace model
} // namespace vexo
