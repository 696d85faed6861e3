#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Binding_object_description tBindingObjectDescriptionElement;
} // namespace

tBindingObjectDescriptionElement cBindingObjectDescriptionModelHelper::CreateEmptyDataObject()
{
    return tBindingObjectDescriptionElement("", "", "", 0, "");
}

} // namespace model
} // namespace vexo
