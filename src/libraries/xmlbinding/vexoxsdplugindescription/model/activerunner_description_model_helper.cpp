#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Activerunner_description tElement;
} // namespace

tElement cActiverunnerDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("", "", xsdpd::Versions(), 0, "",
                    cPropertySetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
