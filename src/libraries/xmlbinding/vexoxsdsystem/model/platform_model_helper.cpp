/*
 * Builds a platform with an empty name and a libraries element that is present but has no entries.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::Platform cPlatformModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::Platform("", vexo::xsd::system::Libraries());
}

} // namespace model
} // namespace vexo
