/*
 * Binds the file version section of the settings to the model tree; the property table and base
 * behaviour come from shared file version code, and this code adds the names.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/file_version_settings_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

const ant::cIndexedProperties<IFileVersionSettingsModel>&
IFileVersionSettingsModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionSettingsModel>();
}

std::string IFileVersionSettingsModel::GetMetaTypeStatic()
{
    return "file_version_settings";
}

cFileVersionSettingsModel::cFileVersionSettingsModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionSettings", __FILE__)
{
}

} // namespace cesettings
} // namespace model
} // namespace vexo
