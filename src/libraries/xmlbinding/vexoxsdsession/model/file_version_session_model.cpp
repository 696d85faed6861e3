/*
 * Gives the version element of a session document its own model type. The property table and the
 * element access come from the shared file version code; this type adds its meta type name and the
 * label passed to the base.
 */
#include <vexoxmlbinding/vexoxsdsession/model/file_version_session_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFileVersionSessionModel>&
IFileVersionSessionModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionSessionModel>();
}

std::string IFileVersionSessionModel::GetMetaTypeStatic()
{
    return "file_version_session";
}

cFileVersionSessionModel::cFileVersionSessionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionSession", __FILE__)
{
}

} // namespace model
} // namespace vexo
