#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Interface_description tElement;
} // namespace

tElement cInterfaceDescriptionModelHelper::CreateEmptyDataObject()
{
    return tElement("");
}

} // namespace model
} // namespace vexo
