// The empty property package: an empty name and no property sets.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_HELPER_H

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

class cPropertyPackageModelHelper
{
public:
    static vexo::xsd::properties::Property_package CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_HELPER_H
