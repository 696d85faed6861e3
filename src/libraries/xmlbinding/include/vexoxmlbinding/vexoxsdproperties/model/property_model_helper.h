// The empty property: empty name, value and type, no link.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_HELPER_H

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

class cPropertyModelHelper
{
public:
    static vexo::xsd::properties::Property CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_HELPER_H
