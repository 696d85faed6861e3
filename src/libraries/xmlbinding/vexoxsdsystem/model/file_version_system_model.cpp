/*
 * Gives the version element of a system document its own model type. Properties and element access
 * come from ant::FileVersionProperties and cFileVersionModel, as for the session version; the meta
 * type name and the label passed to the base are its own.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFileVersionSystemModel>& IFileVersionSystemModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionSystemModel>();
}

std::string IFileVersionSystemModel::GetMetaTypeStatic()
{
    return "file_version_system";
}

cFileVersionSystemModel::cFileVersionSystemModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionSystem", __FILE__)
{
}

} // namespace model
} // namespace vexo
