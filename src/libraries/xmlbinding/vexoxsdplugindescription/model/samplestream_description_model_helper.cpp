#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Samplestream_description tSamplestreamDescriptionElement;
} // namespace

tSamplestreamDescriptionElement cSamplestreamDescriptionModelHelper::CreateEmptyDataObject()
{
    return tSamplestreamDescriptionElement(
        "", "", xsdpd::Versions(), "", cPropertySetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
