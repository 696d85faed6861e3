/*
 * Builds a system version element that starts with 1 and 0, the same values as for a session.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::File_version_system cFileVersionSystemModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::File_version_system(1u, 0u);
}

} // namespace model
} // namespace vexo
