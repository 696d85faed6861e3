#include <vexoxmlbinding/vexoxsdplugindescription/model/property_list_enumeration_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_list_enumeration tPropertyListEnumerationElement;
} // namespace

tPropertyListEnumerationElement cPropertyListEnumerationModelHelper::CreateEmptyDataObject()
{
    return tPropertyListEnumerationElement("", "");
}

} // namespace model
} // namespace vexo
