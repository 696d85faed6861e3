#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_set_description tPropertySetDescriptionElement;
} // namespace

tPropertySetDescriptionElement cPropertySetDescriptionModelHelper::CreateEmptyDataObject()
{
    return tPropertySetDescriptionElement(xsdpd::Property_descriptions(),
                                          xsdpd::Ref_property_descriptions());
}

} // namespace model
} // namespace vexo
