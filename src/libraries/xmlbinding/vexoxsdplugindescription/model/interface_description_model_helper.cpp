#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Interface_description tInterfaceDescriptionElement;
} // namespace

tInterfaceDescriptionElement cInterfaceDescriptionModelHelper::CreateEmptyDataObject()
{
    return tInterfaceDescriptionElement("");
}

} // namespace model
} // namespace vexo
