// The graph settings a new settings document starts with: not touch
// compatible.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cGraphSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Graph_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_GRAPH_SETTINGS_MODEL_HELPER_H
