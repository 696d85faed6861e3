#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_helper.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/cache_info_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/file_version_plugindescription_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Plugindescription tPlugindescriptionElement;
} // namespace

tPlugindescriptionElement cPlugindescriptionModelHelper::CreateEmptyDataObject()
{
    return tPlugindescriptionElement(
        cFileVersionPlugindescriptionModelHelper::CreateEmptyDataObject(), "",
        cCacheInfoModelHelper::CreateEmptyDataObject(), xsdpd::Versions(),
        xsdpd::Service_descriptions(), xsdpd::Filter_descriptions(),
        xsdpd::Activerunner_descriptions(), xsdpd::Samplestream_descriptions(),
        xsdpd::Bindingproxy_descriptions(), xsdpd::Streaming_sink_descriptions(),
        xsdpd::Streaming_source_descriptions());
}

} // namespace model
} // namespace vexo
