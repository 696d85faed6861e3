#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Pin_description tPinDescriptionElement;
} // namespace

tPinDescriptionElement cPinDescriptionModelHelper::CreateEmptyDataObject()
{
    return tPinDescriptionElement("", cStreamtypeDescriptionModelHelper::CreateEmptyDataObject(), 0,
                                  "");
}

} // namespace model
} // namespace vexo
