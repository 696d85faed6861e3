#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_helper.h>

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
        xsdpd::File_version_plugindescription(1, 0), "", xsdpd::Cache_info("", ""),
        xsdpd::Versions(), xsdpd::Service_descriptions(), xsdpd::Filter_descriptions(),
        xsdpd::Activerunner_descriptions(), xsdpd::Samplestream_descriptions(),
        xsdpd::Bindingproxy_descriptions(), xsdpd::Streaming_sink_descriptions(),
        xsdpd::Streaming_source_descriptions());
}

} // namespace model
} // namespace vexo
