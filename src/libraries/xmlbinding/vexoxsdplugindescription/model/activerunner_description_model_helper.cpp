#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Activerunner_description tActiverunnerDescriptionElement;
} // namespace

tActiverunnerDescriptionElement cActiverunnerDescriptionModelHelper::CreateEmptyDataObject()
{
    return tActiverunnerDescriptionElement(
        "", "", xsdpd::Versions(), 0, "",
        cPropertySetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
