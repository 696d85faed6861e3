/*
 * Builds the blank property set element with an empty name and an empty container for properties.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::properties::Property_set cPropertySetModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::properties::Property_set("", vexo::xsd::properties::Properties());
}

} // namespace model
} // namespace vexo
