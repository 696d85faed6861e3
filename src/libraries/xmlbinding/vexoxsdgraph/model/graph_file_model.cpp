/*
 * Presents a whole graph file as a model with a name, a version and lists of graphs and streaming
 * graphs. The constructor builds these children over parts of the bound file element, and Rebound
 * later moves the same children to another element, so both use the small accessor functions at
 * the top. The version is a single replaceable child and not a list entry, which is why it has its
 * own handling for models that were replaced.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

#include "graph_sequence.h"

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;
typedef xsdgraph::Graph_file tGraphFileElement;

// Accepts a null file and leaves that case to CollectionOf; the lambda sees only a real element.
std::shared_ptr<ant::ICollection<xsdgraph::Graph>> GraphsOf(tGraphFileElement* pFile)
{
    return graph_detail::CollectionOf<xsdgraph::Graph>(
        pFile,
        [](tGraphFileElement& oFile) -> graph_detail::tSequence<xsdgraph::Graph>&
        { return oFile.getGraphs().getGraph(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_graph>>
StreamingGraphsOf(tGraphFileElement* pFile)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_graph>(
        pFile,
        [](tGraphFileElement& oFile) -> graph_detail::tSequence<xsdgraph::Streaming_graph>&
        { return oFile.getStreaming_graphs().getStreaming_graph(); });
}

xsdgraph::File_version_graph* FileVersionOf(tGraphFileElement* pFile)
{
    // The address points into the file element, so it is valid no longer than that element.
    // Without a file the version model is given null.
    return pFile ? &pFile->getFile_version() : nullptr;
}

} // namespace

const ant::cIndexedProperties<IGraphFileModel>& IGraphFileModel::GetPropertyTable()
{
    typedef IGraphFileModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphFileModel::GetMetaTypeStatic()
{
    return "graph_file";
}

// Keeps the child models and the session out of the public class; the getters and Rebound reach
// them through _d.
class cGraphFileModel::cGraphFileModelPrivate
    : public vexo_util::d_ptr_impl<cGraphFileModel, cGraphFileModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionGraphModel>> m_pFileVersion;
    // Works with SetFileVersion, which replaces the version model through it, and with Rebound,
    // which unbinds what it holds.
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<tGraphList> m_pGraphs;
    std::shared_ptr<tStreamingGraphList> m_pStreamingGraphs;
    // A weak pointer, so the file does not keep its session alive; users must lock it and be ready
    // for null.
    std::weak_ptr<IModel> m_pSessionModel;
};

cGraphFileModel::cGraphFileModel(tVoid* pElement, IModel* pParent,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "GraphFile", __FILE__)
{
    // Must come first, as each child below is stored through _d.
    _d = new cGraphFileModelPrivate();
    _d.Set_p(this);
    tGraphFileElement* pFile = Element();
    // The version is a part of the file element, so its model is bound to that part directly and
    // gets this model as parent.
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionGraphModel>>(
        "file_version", this, std::make_shared<cFileVersionGraphModel>(FileVersionOf(pFile), this));
    // The list needs both functions: one wraps an existing graph element in a model, the other
    // supplies a blank element.
    _d->m_pGraphs = std::make_shared<tGraphList>("graphs", this, GraphsOf(pFile),
                                                 &ant::MakeElementModel<cGraphModel, xsdgraph::Graph>,
                                                 &cGraphModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingGraphs = std::make_shared<tStreamingGraphList>(
        "streaming_graphs", this, StreamingGraphsOf(pFile),
        &ant::MakeElementModel<cStreamingGraphModel, xsdgraph::Streaming_graph>,
        &cStreamingGraphModelHelper::CreateEmptyDataObject);
}

cGraphFileModel::~cGraphFileModel() = default;

std::shared_ptr<IFileVersionGraphModel> cGraphFileModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

tVoid cGraphFileModel::SetFileVersion(const std::shared_ptr<IFileVersionGraphModel>& pFileVersion)
{
    // The new model is passed together with the version slot of the current file element, which is
    // null if no element is bound.
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion, FileVersionOf(Element()));
    Dirty();
}

std::string cGraphFileModel::GetName() const
{
    return ReadText(&tGraphFileElement::getName);
}

tVoid cGraphFileModel::SetName(const std::string& strName)
{
    Write(&tGraphFileElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<IGraphModel>> cGraphFileModel::GetGraphs() const
{
    return _d->m_pGraphs;
}

std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>>
cGraphFileModel::GetStreamingGraphs() const
{
    return _d->m_pStreamingGraphs;
}

tVoid cGraphFileModel::SetSessionModel(std::weak_ptr<IModel> pSession)
{
    _d->m_pSessionModel = std::move(pSession);
}

std::weak_ptr<IModel> cGraphFileModel::GetSessionModel() const
{
    return _d->m_pSessionModel;
}

tVoid cGraphFileModel::Rebound(tGraphFileElement* pOld, tGraphFileElement* pNew)
{
    if (pOld != pNew)
    {
        // Called before the children move to the new element, so version models replaced earlier
        // are let go first.
        _d->m_oReleased.Unbind();
        // The version model itself stays and only its element changes; the lists below are treated
        // likewise through SetSource.
        ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
        _d->m_pGraphs->SetSource(GraphsOf(pNew));
        _d->m_pStreamingGraphs->SetSource(StreamingGraphsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
