// The file version of every new property document: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_HELPER_H

#include <vexoxsdproperties/properties.hxx>

namespace vexo
{
namespace model
{

class cFileVersionPropertiesModelHelper
{
public:
    static vexo::xsd::properties::File_version_properties CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_HELPER_H
