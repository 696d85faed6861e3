#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

const ant::cIndexedProperties<IPluginDirectoryModel>& IPluginDirectoryModel::GetPropertyTable()
{
    return ant::UrlProperties<IPluginDirectoryModel>();
}

std::string IPluginDirectoryModel::GetMetaTypeStatic()
{
    return "plugin_directory";
}

cPluginDirectoryModel::cPluginDirectoryModel(tVoid* pElement, IModel* pParent,
                                             const std::weak_ptr<IModelRepository>& pRepository)
    : cUrlNamedModel(pElement, pParent, pRepository, "PluginDirectory", __FILE__)
{
}

} // namespace cesettings
} // namespace model
} // namespace vexo
