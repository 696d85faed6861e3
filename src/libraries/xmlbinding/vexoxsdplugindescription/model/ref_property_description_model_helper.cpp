#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Ref_property_description tElement;
} // namespace

tElement cRefPropertyDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("");
}

} // namespace model
} // namespace vexo
