#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Graph_object_description tGraphObjectDescriptionElement;
} // namespace

tGraphObjectDescriptionElement cGraphObjectDescriptionModelHelper::CreateEmptyDataObject()
{
    return tGraphObjectDescriptionElement(
        "", "", xsdpd::Versions(), 0, "",
        cPropertySetDescriptionModelHelper::CreateEmptyDataObject(),
        cPinSetDescriptionModelHelper::CreateEmptyDataObject());
}

} // namespace model
} // namespace vexo
