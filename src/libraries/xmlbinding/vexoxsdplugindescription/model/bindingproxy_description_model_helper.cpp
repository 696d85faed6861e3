#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Bindingproxy_description tBindingproxyDescriptionElement;
} // namespace

tBindingproxyDescriptionElement cBindingproxyDescriptionModelHelper::CreateEmptyDataObject()
{
    return tBindingproxyDescriptionElement(
        "", "", xsdpd::Versions(), "", cPropertySetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
