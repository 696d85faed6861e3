/*
 * Builds a new system from a fresh file version, the schema's default name and new sections; the
 * optional debug_plugins is not passed, and cSystemModel adds it when it binds the element.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/system_model_helper.h>

#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::System cSystemModelHelper::CreateEmptyDataObject()
{
    namespace xsdsystem = vexo::xsd::system;
    return xsdsystem::System(cFileVersionSystemModelHelper::CreateEmptyDataObject(),
                             xsdsystem::System::getNameDefaultValue(), "", xsdsystem::Environment(),
                             xsdsystem::Dependencies(), xsdsystem::Plugins(),
                             xsdsystem::Services());
}

} // namespace model
} // namespace vexo
