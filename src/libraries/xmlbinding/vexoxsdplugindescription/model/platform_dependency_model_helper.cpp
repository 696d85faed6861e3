#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Platform_dependency tPlatformDependencyElement;
} // namespace

tPlatformDependencyElement cPlatformDependencyModelHelper::CreateEmptyDataObject()
{
    return tPlatformDependencyElement("", xsdpd::Libraries());
}

} // namespace model
} // namespace vexo
