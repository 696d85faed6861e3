#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Pin_set_description tPinSetDescriptionElement;
} // namespace

tPinSetDescriptionElement cPinSetDescriptionModelHelper::CreateEmptyDataObject()
{
    return tPinSetDescriptionElement(xsdpd::Pin_descriptions(),
                                     xsdpd::Binding_object_descriptions(),
                                     xsdpd::Runner_descriptions(), false, false);
}

} // namespace model
} // namespace vexo
