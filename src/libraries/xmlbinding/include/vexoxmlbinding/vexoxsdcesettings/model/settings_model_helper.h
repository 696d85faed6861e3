// The document a cleared settings repository holds: file version 1.0, an
// empty name and last opened project, no plug-in directories, not touch
// compatible, no launchers, and no optional member.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_HELPER_H
