// The element that a new cache information model starts from: empty plug-in
// name and checksum, no plug-in version.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cCacheInfoModelHelper
{
public:
    static vexo::xsd::plugindescription::Cache_info CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_HELPER_H
