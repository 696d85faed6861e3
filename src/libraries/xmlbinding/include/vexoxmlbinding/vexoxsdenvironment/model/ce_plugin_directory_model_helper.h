// The element that a new editor plug-in directory model starts from, with an empty url.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_CE_PLUGIN_DIRECTORY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_CE_PLUGIN_DIRECTORY_MODEL_HELPER_H

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

namespace vexo
{
namespace model
{
namespace environment
{

class cCePluginDirectoryModelHelper
{
public:
    static vexo::xsd::environment::Ce_plugin_directory CreateEmptyDataObject();
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_CE_PLUGIN_DIRECTORY_MODEL_HELPER_H
