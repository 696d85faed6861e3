#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Service_description tServiceDescriptionElement;
} // namespace

tServiceDescriptionElement cServiceDescriptionModelHelper::CreateEmptyDataObject()
{
    return tServiceDescriptionElement("", "", xsdpd::Versions(), xsdpd::Provided_interfaces(),
                                      xsdpd::Required_interfaces(),
                                      xsdpd::Required_optional_interfaces(), "",
                                      cPropertySetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
