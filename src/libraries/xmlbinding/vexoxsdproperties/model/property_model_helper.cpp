/*
 * Builds the blank property element from three empty texts; the optional link is not supplied
 * here.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::properties::Property cPropertyModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::properties::Property("", "", "");
}

} // namespace model
} // namespace vexo
