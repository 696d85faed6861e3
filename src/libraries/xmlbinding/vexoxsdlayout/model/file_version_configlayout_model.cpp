#include <vexoxmlbinding/vexoxsdlayout/model/file_version_configlayout_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFileVersionConfiglayoutModel>& IFileVersionConfiglayoutModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionConfiglayoutModel>();
}

std::string IFileVersionConfiglayoutModel::GetMetaTypeStatic()
{
    return "file_version_configlayout";
}

cFileVersionConfiglayoutModel::cFileVersionConfiglayoutModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionConfiglayout", __FILE__)
{
}

std::string cFileVersionConfiglayoutModel::GetName() const
{
    return "FileVersionConfigLayout";
}

} // namespace model
} // namespace vexo
