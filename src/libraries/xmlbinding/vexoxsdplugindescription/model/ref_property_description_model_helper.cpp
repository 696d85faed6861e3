#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Ref_property_description tRefPropertyDescriptionElement;
} // namespace

tRefPropertyDescriptionElement cRefPropertyDescriptionModelHelper::CreateEmptyDataObject()
{
    return tRefPropertyDescriptionElement("");
}

} // namespace model
} // namespace vexo
