/*
 * Creates a graph editor element from its one required value, auto add components off; the three
 * optional switches stay absent.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Graph_editor_settings
cGraphEditorSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Graph_editor_settings(false);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
