#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model_helper.h>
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
tVoid EnsureContainers(tElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getBinding_proxys().present())
    {
        pElement->setBinding_proxys(xsdgraph::Binding_proxys());
    }
    if (!pElement->getStreaming_dock_interface_in_ports().present())
    {
        pElement->setStreaming_dock_interface_in_ports(xsdgraph::Streaming_dock_interface_in_ports());
    }
    if (!pElement->getStreaming_dock_interface_out_ports().present())
    {
        pElement->setStreaming_dock_interface_out_ports(xsdgraph::Streaming_dock_interface_out_ports());
    }
    if (!pElement->getStreaming_dock_runner_in_ports().present())
    {
        pElement->setStreaming_dock_runner_in_ports(xsdgraph::Streaming_dock_runner_in_ports());
    }
}

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_service>> StreamingSourcesOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_service>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_service>&
        { return oElement.getStreaming_sources().getStreaming_source(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>> StreamingDockInPortsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getStreaming_dock_in_ports().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>> StreamingDockOutPortsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getStreaming_dock_out_ports().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_service>> StreamingSinksOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_service>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_service>&
        { return oElement.getStreaming_sinks().getStreaming_sink(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>> SampleStreamsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getSample_streams().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Connection>> ConnectionsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Connection>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Connection>&
        { return oElement.getConnections().getConnection(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>> BindingProxysOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getBinding_proxys()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>> StreamingDockInterfaceInPortsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getStreaming_dock_interface_in_ports()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>> StreamingDockInterfaceOutPortsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getStreaming_dock_interface_out_ports()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Runner_proxy>> StreamingDockRunnerInPortsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Runner_proxy>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Runner_proxy>&
        { return oElement.getStreaming_dock_runner_in_ports()->getRunner_proxy(); });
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

class cStreamingGraphModel::cStreamingGraphModelPrivate : public vexo_util::d_ptr_impl<cStreamingGraphModel, cStreamingGraphModelPrivate>
{
public:
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_service, IStreamingServiceModel>> m_pStreamingSources;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>> m_pStreamingDockInPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>> m_pStreamingDockOutPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_service, IStreamingServiceModel>> m_pStreamingSinks;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>> m_pSampleStreams;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Connection, IConnectionModel>> m_pConnections;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>> m_pBindingProxys;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>> m_pStreamingDockInterfaceInPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>> m_pStreamingDockInterfaceOutPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Runner_proxy, IRunnerProxyModel>> m_pStreamingDockRunnerInPorts;
    std::shared_ptr<ant::cModelProperty<IStreaminggraphdockModel>> m_pStreaminggraphdock;
};

cStreamingGraphModel::cStreamingGraphModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cGraphReferencesModel(pElement, pParent, pRepository, "StreamingGraph", __FILE__)
{
    _d = new cStreamingGraphModelPrivate();
    _d.Set_p(this);
    tElement* pBound = Element();
    EnsureContainers(pBound);
    _d->m_pStreamingSources = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_service, IStreamingServiceModel>>(
        "streaming_sources", this, StreamingSourcesOf(pBound), &ant::MakeElementModel<cStreamingServiceModel, xsdgraph::Streaming_service>,
        &cStreamingServiceModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingDockInPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>>(
        "streaming_dock_in_ports", this, StreamingDockInPortsOf(pBound), &ant::MakeElementModel<cSampleStreamModel, xsdgraph::Sample_stream>,
        &cSampleStreamModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingDockOutPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>>(
        "streaming_dock_out_ports", this, StreamingDockOutPortsOf(pBound), &ant::MakeElementModel<cSampleStreamModel, xsdgraph::Sample_stream>,
        &cSampleStreamModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingSinks = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_service, IStreamingServiceModel>>(
        "streaming_sinks", this, StreamingSinksOf(pBound), &ant::MakeElementModel<cStreamingServiceModel, xsdgraph::Streaming_service>,
        &cStreamingServiceModelHelper::CreateEmptyDataObject);
    _d->m_pSampleStreams = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>>(
        "sample_streams", this, SampleStreamsOf(pBound), &ant::MakeElementModel<cSampleStreamModel, xsdgraph::Sample_stream>,
        &cSampleStreamModelHelper::CreateEmptyDataObject);
    _d->m_pConnections = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Connection, IConnectionModel>>(
        "connections", this, ConnectionsOf(pBound), &ant::MakeElementModel<cConnectionModel, xsdgraph::Connection>,
        &cConnectionModelHelper::CreateEmptyDataObject);
    _d->m_pBindingProxys = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>>(
        "binding_proxys", this, BindingProxysOf(pBound), &ant::MakeElementModel<cBindingProxyModel, xsdgraph::Binding_proxy>,
        &cBindingProxyModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingDockInterfaceInPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>>(
        "streaming_dock_interface_in_ports", this, StreamingDockInterfaceInPortsOf(pBound), &ant::MakeElementModel<cBindingProxyModel, xsdgraph::Binding_proxy>,
        &cBindingProxyModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingDockInterfaceOutPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>>(
        "streaming_dock_interface_out_ports", this, StreamingDockInterfaceOutPortsOf(pBound), &ant::MakeElementModel<cBindingProxyModel, xsdgraph::Binding_proxy>,
        &cBindingProxyModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingDockRunnerInPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Runner_proxy, IRunnerProxyModel>>(
        "streaming_dock_runner_in_ports", this, StreamingDockRunnerInPortsOf(pBound), &ant::MakeElementModel<cRunnerProxyModel, xsdgraph::Runner_proxy>,
        &cRunnerProxyModelHelper::CreateEmptyDataObject);
    _d->m_pStreaminggraphdock = std::make_shared<ant::cModelProperty<IStreaminggraphdockModel>>(
        "streaminggraphdock", this, std::make_shared<cStreaminggraphdockModel>(this));
}

std::shared_ptr<IStreaminggraphdockModel> cStreamingGraphModel::GetStreaminggraphdock() const
{
    return _d->m_pStreaminggraphdock->Get();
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

std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> cStreamingGraphModel::GetStreamingSources() const
{
    return _d->m_pStreamingSources;
}

std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> cStreamingGraphModel::GetStreamingDockInPorts() const
{
    return _d->m_pStreamingDockInPorts;
}

std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> cStreamingGraphModel::GetStreamingDockOutPorts() const
{
    return _d->m_pStreamingDockOutPorts;
}

std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> cStreamingGraphModel::GetStreamingSinks() const
{
    return _d->m_pStreamingSinks;
}

std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> cStreamingGraphModel::GetSampleStreams() const
{
    return _d->m_pSampleStreams;
}

std::shared_ptr<ant::IEventObjectList<IConnectionModel>> cStreamingGraphModel::GetConnections() const
{
    return _d->m_pConnections;
}

std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> cStreamingGraphModel::GetBindingProxys() const
{
    return _d->m_pBindingProxys;
}

std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> cStreamingGraphModel::GetStreamingDockInterfaceInPorts() const
{
    return _d->m_pStreamingDockInterfaceInPorts;
}

std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> cStreamingGraphModel::GetStreamingDockInterfaceOutPorts() const
{
    return _d->m_pStreamingDockInterfaceOutPorts;
}

std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>> cStreamingGraphModel::GetStreamingDockRunnerInPorts() const
{
    return _d->m_pStreamingDockRunnerInPorts;
}

tVoid cStreamingGraphModel::Rebound(tElement* pOld, tElement* pNew)
{
    if (pOld != pNew)
    {
        EnsureContainers(pNew);
        _d->m_pStreamingSources->SetSource(StreamingSourcesOf(pNew));
        _d->m_pStreamingDockInPorts->SetSource(StreamingDockInPortsOf(pNew));
        _d->m_pStreamingDockOutPorts->SetSource(StreamingDockOutPortsOf(pNew));
        _d->m_pStreamingSinks->SetSource(StreamingSinksOf(pNew));
        _d->m_pSampleStreams->SetSource(SampleStreamsOf(pNew));
        _d->m_pConnections->SetSource(ConnectionsOf(pNew));
        _d->m_pBindingProxys->SetSource(BindingProxysOf(pNew));
        _d->m_pStreamingDockInterfaceInPorts->SetSource(StreamingDockInterfaceInPortsOf(pNew));
        _d->m_pStreamingDockInterfaceOutPorts->SetSource(StreamingDockInterfaceOutPortsOf(pNew));
        _d->m_pStreamingDockRunnerInPorts->SetSource(StreamingDockRunnerInPortsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
