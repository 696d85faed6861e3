#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>

namespace vexo
{
namespace model
{

std::string IGraphObjectDescriptionModel::GetMetaTypeStatic()
{
    return "graph_object_description";
}

cGraphObjectDescriptionModel::cGraphObjectDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "GraphObjectDescription", __FILE__)
{
}

} // namespace model
} // namespace vexo
