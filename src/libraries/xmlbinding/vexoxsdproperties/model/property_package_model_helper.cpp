/*
 * Builds the blank package element with an empty name and an empty container for property sets.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::properties::Property_package cPropertyPackageModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::properties::Property_package("", vexo::xsd::properties::Property_sets());
}

} // namespace model
} // namespace vexo
