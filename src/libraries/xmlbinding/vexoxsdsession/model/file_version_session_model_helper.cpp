/*
 * Builds a version element that starts with the values 1 and 0, in that order.
 */
#include <vexoxmlbinding/vexoxsdsession/model/file_version_session_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::session::File_version_session cFileVersionSessionModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::session::File_version_session(1u, 0u);
}

} // namespace model
} // namespace vexo
