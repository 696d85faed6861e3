// The element that a new launcher starts from: empty name, executable and
// working directory, no shortcut, no icon path.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cLauncherModelHelper
{
public:
    static vexo::xsd::cesettings::Launcher CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCHER_MODEL_HELPER_H
