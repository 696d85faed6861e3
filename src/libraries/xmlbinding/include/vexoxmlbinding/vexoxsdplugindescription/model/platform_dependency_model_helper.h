// The empty element that Create appends to a list of PlatformDependency models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cPlatformDependencyModelHelper
{
public:
    static vexo::xsd::plugindescription::Platform_dependency CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLATFORM_DEPENDENCY_MODEL_HELPER_H
