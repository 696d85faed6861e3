// The empty property set: an empty name and no properties.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_HELPER_H

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

class cPropertySetModelHelper
{
public:
    static vexo::xsd::properties::Property_set CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_HELPER_H
