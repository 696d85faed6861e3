// The model of a property file's file_version element; its name is the
// constant "FileVersionProperties".
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdproperties/properties.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileVersionPropertiesModel : public ant::IFileVersionModelOf<IFileVersionPropertiesModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    /// "file_version_properties".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileVersionPropertiesModel>& GetPropertyTable();

protected:
    ~IFileVersionPropertiesModel() = default;
};

class cFileVersionPropertiesModel final
    : public ant::cFileVersionModel<IFileVersionPropertiesModel, vexo::xsd::properties::File_version_properties>
{
public:
    cFileVersionPropertiesModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_FILE_VERSION_PROPERTIES_MODEL_H
