// The element that a new plugin model starts from, with empty values.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_HELPER_H

#include <vexoxsdsystem/system.hxx>

namespace vexo
{
namespace model
{

class cPluginModelHelper
{
public:
    static vexo::xsd::system::Plugin CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLUGIN_MODEL_HELPER_H
