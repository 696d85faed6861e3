/*
 * Supplies the version record for a new environment file, which starts with the numbers 1 and 0.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/file_version_environment_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::File_version_environment
cFileVersionEnvironmentModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::File_version_environment(1u, 0u);
}

} // namespace environment
} // namespace model
} // namespace vexo
