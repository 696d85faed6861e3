#include <vexoxmlbinding/vexoxsdplugindescription/model/file_version_plugindescription_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFileVersionPlugindescriptionModel>&
IFileVersionPlugindescriptionModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionPlugindescriptionModel>();
}

std::string IFileVersionPlugindescriptionModel::GetMetaTypeStatic()
{
    return "file_version_plugindescription";
}

cFileVersionPlugindescriptionModel::cFileVersionPlugindescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionPlugindescription", __FILE__)
{
}

} // namespace model
} // namespace vexo
