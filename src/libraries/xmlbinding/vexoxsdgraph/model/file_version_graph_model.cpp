/*
 * Binds the version element of a graph file to a model and leaves the property handling to the
 * common file version base; cGraphFileModel creates one in its constructor.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/file_version_graph_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFileVersionGraphModel>& IFileVersionGraphModel::GetPropertyTable()
{
    return ant::FileVersionProperties<IFileVersionGraphModel>();
}

std::string IFileVersionGraphModel::GetMetaTypeStatic()
{
    return "file_version_graph";
}

cFileVersionGraphModel::cFileVersionGraphModel(tVoid* pElement, IModel* pParent,
                                               const std::weak_ptr<IModelRepository>& pRepository)
    : cFileVersionModel(pElement, pParent, pRepository, "FileVersionGraph", __FILE__)
{
}

} // namespace model
} // namespace vexo
