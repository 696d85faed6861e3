#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Platform_dependency tElement;
} // namespace

tElement cPlatformDependencyModelHelper::CreateEmptyDataObject()
{
    return tElement("", xsdpd::Libraries());
}

} // namespace model
} // namespace vexo
