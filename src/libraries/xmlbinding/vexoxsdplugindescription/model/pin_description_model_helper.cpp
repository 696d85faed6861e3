#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Pin_description tElement;
} // namespace

tElement cPinDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("", cStreamtypeDescriptionModelHelper::CreateEmptyDataObject(), 0, "");
}

} // namespace model
} // namespace vexo
