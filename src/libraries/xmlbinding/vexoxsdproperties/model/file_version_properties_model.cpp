/*
 * Supplies the type-specific parts of the file version model for property files: its property
 * table, its type name and the names passed to the base constructor. The value handling itself
 * comes from cFileVersionModel.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/file_version_properties_model.h>

namespace vexo
{
namespace model
{

// The table comes from a shared template, instantiated for this interface.
const ant::cIndexedProperties<IFileVersionPropertiesModel>& IFileVersionPropertiesModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionPropertiesModel>();
}

std::string IFileVersionPropertiesModel::GetMetaTypeStatic()
{
    return "file_version_properties";
}

cFileVersionPropertiesModel::cFileVersionPropertiesModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionProperties", __FILE__)
{
}

} // namespace model
} // namespace vexo
