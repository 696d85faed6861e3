// The empty property document: file version 1.0 and no property packages.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_HELPER_H

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

class cPropertyFileModelHelper
{
public:
    static vexo::xsd::properties::Property_file CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_HELPER_H
