#include <vexoxmlbinding/vexoxsdplugindescription/model/cache_info_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::plugindescription::Cache_info cCacheInfoModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::plugindescription::Cache_info("", "");
}

} // namespace model
} // namespace vexo
