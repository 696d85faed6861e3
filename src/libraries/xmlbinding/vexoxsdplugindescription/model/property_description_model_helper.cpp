#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_description tPropertyDescriptionElement;
} // namespace

tPropertyDescriptionElement cPropertyDescriptionModelHelper::CreateEmptyDataObject()
{
    return tPropertyDescriptionElement("", "", "");
}

} // namespace model
} // namespace vexo
