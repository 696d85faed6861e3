// The element that a new platform model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cPlatformModelHelper
{
public:
    static vexo::xsd::system::Platform CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_HELPER_H
