// The element that a new plug-in directory model starts from, with an empty url.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cPluginDirectoryModelHelper
{
public:
    static vexo::xsd::environment::Plugin_directory CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_HELPER_H
