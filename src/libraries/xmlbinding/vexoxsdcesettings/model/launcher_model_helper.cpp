#include <vexoxmlbinding/vexoxsdcesettings/model/launcher_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Launcher cLauncherModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Launcher("", "", "");
}

} // namespace cesettings
} // namespace model
} // namespace vexo
