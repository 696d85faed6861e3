#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model_helper.h>

#include "graph_sequence.h"

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;
typedef xsdgraph::Streaming_graph tElement;

/// The lists need the optional containers to work on.
tVoid EnsureContainers(tElement* pGraph)
{
    if (pGraph == nullptr)
    {
        return;
    }
    if (!pGraph->getStreaming_dock_runner_in_ports().present())
    {
        pGraph->setStreaming_dock_runner_in_ports(xsdgraph::Streaming_dock_runner_in_ports());
    }
}

std::shared_ptr<ant::ICollection<xsdgraph::Runner_proxy>> RunnerInPortsOf(tElement* pGraph)
{
    return graph_detail::CollectionOf<xsdgraph::Runner_proxy>(
        pGraph, [](tElement& oGraph) -> graph_detail::tSequence<xsdgraph::Runner_proxy>&
        { return oGraph.getStreaming_dock_runner_in_ports()->getRunner_proxy(); });
}

} // namespace

const ant::cIndexedProperties<IStreamingGraphModel>& IStreamingGraphModel::GetPropertyTable()
{
    typedef IStreamingGraphModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IStreamingGraphModel::GetMetaTypeStatic()
{
    return "streaming_graph";
}

class cStreamingGraphModel::cStreamingGraphModelPrivate
    : public vexo_util::d_ptr_impl<cStreamingGraphModel, cStreamingGraphModelPrivate>
{
public:
    std::shared_ptr<tRunnerProxyList> m_pStreamingDockRunnerInPorts;
};

cStreamingGraphModel::cStreamingGraphModel(tVoid* pElement, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "StreamingGraph", __FILE__)
{
    _d = new cStreamingGraphModelPrivate();
    _d.Set_p(this);
    tElement* pGraph = Element();
    EnsureContainers(pGraph);
    _d->m_pStreamingDockRunnerInPorts = std::make_shared<tRunnerProxyList>(
        "streaming_dock_runner_in_ports", this, RunnerInPortsOf(pGraph),
        &graph_detail::Make<cRunnerProxyModel, xsdgraph::Runner_proxy>,
        &cRunnerProxyModelHelper::CreateEmptyDataObject);
}

cStreamingGraphModel::~cStreamingGraphModel() = default;

std::string cStreamingGraphModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cStreamingGraphModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>>
cStreamingGraphModel::GetStreamingDockRunnerInPorts() const
{
    return _d->m_pStreamingDockRunnerInPorts;
}

tVoid cStreamingGraphModel::Rebound(tElement* pOld, tElement* pNew)
{
    if (pOld != pNew)
    {
        EnsureContainers(pNew);
        _d->m_pStreamingDockRunnerInPorts->SetSource(RunnerInPortsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
