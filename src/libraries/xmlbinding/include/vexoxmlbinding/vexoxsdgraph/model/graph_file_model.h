// cGraphFileModel: the root model of a graph file. Its children, in order:
// the single child "file_version" and the lists "graphs" and
// "streaming_graphs" over its filter graphs and streaming graphs.
//
// The session model that uses the file is held weakly and set without
// marking the model dirty. Bound to another Graph_file it rebinds its
// children to that element; unbound (SetData(nullptr)) its lists are empty
// and its file version unbound.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/file_version_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphFileModel : public virtual IModel, public ant::cPropertyStatics<IGraphFileModel>
{
public:
    virtual std::shared_ptr<IFileVersionGraphModel> GetFileVersion() const = 0;
    /// Replaces the child in the model tree; marks the model dirty.
    virtual tVoid SetFileVersion(const std::shared_ptr<IFileVersionGraphModel>& pFileVersion) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "graphs", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IGraphModel>> GetGraphs() const = 0;
    /// The list "streaming_graphs", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>>
    GetStreamingGraphs() const = 0;
    /// Holds the session's root weakly; neither dirties nor fires.
    virtual tVoid SetSessionModel(std::weak_ptr<IModel> pSession) = 0;
    virtual std::weak_ptr<IModel> GetSessionModel() const = 0;

    /// "Name".
    static const ant::cIndexedProperties<IGraphFileModel>& GetPropertyTable();
    /// "graph_file".
    static std::string GetMetaTypeStatic();

protected:
    ~IGraphFileModel() = default;
};

class cGraphFileModel final
    : public ant::cBoundElementModel<IGraphFileModel, vexo::xsd::graph::Graph_file>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::graph::Graph, IGraphModel> tGraphList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::graph::Streaming_graph,
                                           IStreamingGraphModel>
        tStreamingGraphList;

    cGraphFileModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cGraphFileModel() override;

    std::shared_ptr<IFileVersionGraphModel> GetFileVersion() const override;
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionGraphModel>& pFileVersion) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IGraphModel>> GetGraphs() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>>
    GetStreamingGraphs() const override;
    tVoid SetSessionModel(std::weak_ptr<IModel> pSession) override;
    std::weak_ptr<IModel> GetSessionModel() const override;

private:
    tVoid Rebound(vexo::xsd::graph::Graph_file* pOld, vexo::xsd::graph::Graph_file* pNew) override;

    class cGraphFileModelPrivate;
    vexo_util::d_ptr<cGraphFileModel, cGraphFileModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_H
