// The graph editor settings a settings document gets when it has none:
// components not added automatically, no optional option.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cGraphEditorSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Graph_editor_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_EDITOR_SETTINGS_MODEL_HELPER_H
