/*
 * Specialises the file version model for environment files: the property table comes from the
 * shared ant::FileVersionProperties template, and the constructor hands element, parent and
 * repository to cFileVersionModel with its own type name.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/file_version_environment_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<IFileVersionEnvironmentModel>&
IFileVersionEnvironmentModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionEnvironmentModel>();
}

std::string IFileVersionEnvironmentModel::GetMetaTypeStatic()
{
    return "file_version_environment";
}

cFileVersionEnvironmentModel::cFileVersionEnvironmentModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionEnvironment", __FILE__)
{
}

} // namespace environment
} // namespace model
} // namespace vexo
