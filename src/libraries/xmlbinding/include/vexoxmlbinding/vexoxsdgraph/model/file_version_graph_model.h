// The model of a graph file's file_version element; its name is the
// constant "FileVersionGraph".
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileVersionGraphModel : public ant::IFileVersionModelOf<IFileVersionGraphModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    static const ant::cIndexedProperties<IFileVersionGraphModel>& GetPropertyTable();
    /// "file_version_graph".
    static std::string GetMetaTypeStatic();

protected:
    ~IFileVersionGraphModel() = default;
};

class cFileVersionGraphModel final
    : public ant::cFileVersionModel<IFileVersionGraphModel, vexo::xsd::graph::File_version_graph>
{
public:
    cFileVersionGraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_H
