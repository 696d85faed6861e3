#include <vexoxmlbinding/vexoxsdenvironment/model/ce_plugin_directory_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<ICePluginDirectoryModel>& ICePluginDirectoryModel::GetPropertyTable()
{
    return ant::UrlProperties<ICePluginDirectoryModel>();
}

std::string ICePluginDirectoryModel::GetMetaTypeStatic()
{
    return "ce_plugin_directory";
}

cCePluginDirectoryModel::cCePluginDirectoryModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cUrlNamedModel(pElement, pParent, pRepository, "CePluginDirectory", __FILE__)
{
}

} // namespace environment
} // namespace model
} // namespace vexo
