// The element that a new plug-in directory starts from, with an empty url.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cPluginDirectoryModelHelper
{
public:
    static vexo::xsd::cesettings::Plugin_directory CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H
