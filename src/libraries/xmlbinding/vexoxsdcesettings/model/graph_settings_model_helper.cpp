/*
 * Creates a graph settings element with touch compatibility, its one constructor value, switched
 * off.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Graph_settings cGraphSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Graph_settings(false);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
