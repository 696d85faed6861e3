#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_description tElement;
} // namespace

tElement cPropertyDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("", "", "");
}

} // namespace model
} // namespace vexo
