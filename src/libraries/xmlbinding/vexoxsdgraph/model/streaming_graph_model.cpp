#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model_helper.h>
#include "graph_sequence.h"

#include <vexomodel/model_essentials/model_to_json.h>
#include <vexomodel/model_essentials/modelutil.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Streaming_graph tStreamingGraphElement;

/// The lists need the optional containers to work on.
tVoid EnsureContainers(tStreamingGraphElement* pElement)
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

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_service>>
StreamingSourcesOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_service>(
        pElement,
        [](tStreamingGraphElement& oElement)
            -> graph_detail::tSequence<xsdgraph::Streaming_service>&
        { return oElement.getStreaming_sources().getStreaming_source(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>>
StreamingDockInPortsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getStreaming_dock_in_ports().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>>
StreamingDockOutPortsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getStreaming_dock_out_ports().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_service>>
StreamingSinksOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_service>(
        pElement,
        [](tStreamingGraphElement& oElement)
            -> graph_detail::tSequence<xsdgraph::Streaming_service>&
        { return oElement.getStreaming_sinks().getStreaming_sink(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>>
SampleStreamsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getSample_streams().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Connection>>
ConnectionsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Connection>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Connection>&
        { return oElement.getConnections().getConnection(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>>
BindingProxysOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getBinding_proxys()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>>
StreamingDockInterfaceInPortsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getStreaming_dock_interface_in_ports()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>>
StreamingDockInterfaceOutPortsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getStreaming_dock_interface_out_ports()->getBinding_proxy(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Runner_proxy>>
StreamingDockRunnerInPortsOf(tStreamingGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Runner_proxy>(
        pElement,
        [](tStreamingGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Runner_proxy>&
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
    tStreamingGraphElement* pBound = Element();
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
        "streaminggraphdock", this, std::make_shared<cStreaminggraphdockModel>("Streaminggraphdock", this));
}

namespace
{

/// Sets @p pComponent to every element of @p oList named @p strName.
template <typename T>
tResult SearchByName(ant::IEventObjectList<T>& oList, const std::string& strName,
                     std::shared_ptr<IModel>& pComponent)
{
    return oList.ForEach(
        [&](std::shared_ptr<T>& pElement) -> tResult
        {
            if (pElement->GetName() == strName)
            {
                pComponent = pElement;
            }
            return ERR_NOERROR;
        });
}

} // namespace

tVoid cStreamingGraphModel::SetStreaminggraphdock(
    const std::shared_ptr<IStreaminggraphdockModel>& pDock)
{
    _d->m_pStreaminggraphdock->Set(pDock);
    Dirty();
}

tResult cStreamingGraphModel::FindComponent(const std::string& strName,
                                            std::shared_ptr<IModel>& pComponent)
{
    const auto Search = [&](const auto& pList) -> tResult
    { return SearchByName(*pList, strName, pComponent); };
    tResult oResult = Search(_d->m_pStreamingDockInPorts);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pStreamingDockOutPorts);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pStreamingDockInterfaceInPorts);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pStreamingDockInterfaceOutPorts);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pStreamingSinks);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pStreamingSources);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pSampleStreams);
    oResult = oResult.IsFailed() ? oResult : Search(_d->m_pBindingProxys);
    return oResult;
}

tResult cStreamingGraphModel::FindConnection(const std::string& strSource,
                                             const std::string& strDestination,
                                             std::shared_ptr<IConnectionModel>& pConnection)
{
    if (strSource.empty() && strDestination.empty())
    {
        return tResult(ERR_INVALID_ARG, "Neither source nor destination given", __LINE__,
                       __FILE__, "FindConnection");
    }
    return _d->m_pConnections->ForEach(
        [&](std::shared_ptr<IConnectionModel>& pCandidate) -> tResult
        {
            tBool bMatch = false;
            if (!strSource.empty())
            {
                const auto pPath = pCandidate->GetSourceConnectorPath();
                bMatch = pPath && pPath->GetComponent() == strSource;
            }
            else
            {
                const auto pPath = pCandidate->GetDestinationConnectorPath();
                bMatch = pPath && pPath->GetName() == strDestination;
            }
            if (!bMatch)
            {
                return ERR_NOERROR;
            }
            pConnection = pCandidate;
            return ERR_RESOURCE_IN_USE;
        });
}

namespace
{

/// @p fnRun, with an exception turned into a failure.
tResult Guarded(const std::function<tResult()>& fnRun, const tChar* strFunction)
{
    try
    {
        return fnRun();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    catch (const std::exception& oError)
    {
        return tResult(ERR_UNEXPECTED, oError.what(), __LINE__, __FILE__, strFunction);
    }
    catch (...)
    {
        return tResult(ERR_UNEXPECTED, "Unknown exception", __LINE__, __FILE__, strFunction);
    }
}

/// The tree below @p oGraph to depth 2, each model after its children.
tResult WalkComponents(IStreamingGraphModel& oGraph,
                       const IStreamingGraphModel::tComponentCallback& fnCallback)
{
    return Guarded(
        [&]()
        {
            return ant::cModelUtil::TraversModelTree(
                oGraph, [&](IModel& oModel) { return fnCallback(&oModel); }, 2);
        },
        "TraversModelTree");
}

/// Every notice of @p oGraph's additionals; the first failure ends it.
tResult WalkNotices(IStreamingGraphModel& oGraph,
                    const std::function<tResult(INoticeModel&)>& fnCallback)
{
    const std::shared_ptr<IGraphAdditionalModel> pAdditionals = oGraph.GetAdditionals();
    const auto pNotices = pAdditionals ? pAdditionals->GetNotices() : nullptr;
    if (!pNotices)
    {
        return ERR_NOERROR;
    }
    return Guarded(
        [&]()
        {
            return pNotices->ForEach([&](std::shared_ptr<INoticeModel>& pNotice)
                                     { return fnCallback(*pNotice); });
        },
        "WalkNotices");
}

tBool IsSelected(IModel* pModel)
{
    const auto* pLayouted = dynamic_cast<IContainsLayoutModel*>(pModel);
    const std::shared_ptr<ILayoutSetModel> pLayout =
        pLayouted ? pLayouted->GetLayoutProperties() : nullptr;
    return pLayout && pLayout->GetSelected();
}

tBool IsSelectedNotice(INoticeModel& oNotice)
{
    const std::shared_ptr<ILayoutSetModel> pLayout = oNotice.GetLayoutProperties();
    return pLayout && pLayout->GetSelected();
}

} // namespace

tResult IStreamingGraphModel::TraversAllComponents(
    const std::shared_ptr<IStreamingGraphModel>& pGraph, const tComponentCallback& fnCallback)
{
    if (!pGraph)
    {
        return tResult(ERR_POINTER, "No streaming graph given", __LINE__, __FILE__,
                       "TraversAllComponents");
    }
    const tResult oResult = WalkComponents(*pGraph, fnCallback);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    WalkNotices(*pGraph, [&](INoticeModel& oNotice) { return fnCallback(&oNotice); });
    return ERR_NOERROR;
}

tResult IStreamingGraphModel::TraversAllSelectedComponents(
    const std::shared_ptr<IStreamingGraphModel>& pGraph, const tComponentCallback& fnCallback)
{
    if (!pGraph)
    {
        return tResult(ERR_POINTER, "No streaming graph given", __LINE__, __FILE__,
                       "TraversAllSelectedComponents");
    }
    const tResult oResult = WalkComponents(*pGraph,
                                           [&](IModel* pModel) -> tResult
                                           {
                                               if (IsSelected(pModel))
                                               {
                                                   fnCallback(pModel);
                                               }
                                               return ERR_NOERROR;
                                           });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return WalkNotices(*pGraph,
                       [&](INoticeModel& oNotice) -> tResult {
                           return IsSelectedNotice(oNotice) ? fnCallback(&oNotice)
                                                            : tResult(ERR_NOERROR);
                       });
}

std::string IStreamingGraphModel::SerializeAllSelectedComponentsAndConnections(
    const std::shared_ptr<IStreamingGraphModel>& pGraph)
{
    if (!pGraph)
    {
        return std::string();
    }
    typedef iron::cModelSerializationUtils tJson;
    std::string strText;
    TraversAllSelectedComponents(
        pGraph,
        [&](IModel* pModel) -> tResult
        {
            if (dynamic_cast<IStreamingGraphModel*>(pModel) != nullptr ||
                dynamic_cast<IConnectionModel*>(pModel) != nullptr)
            {
                return ERR_NOERROR;
            }
            auto* pSerializable = dynamic_cast<ISerializableModel*>(pModel);
            if (pSerializable == nullptr)
            {
                return ERR_NOERROR;
            }
            strText = tJson::InsertOrCreateWithObject(
                tJson::ModelToJsonHelper(*pSerializable, tJson::WHITE_LIST_COPY_PASTE),
                "components", strText);
            return ERR_NOERROR;
        });
    if (strText.empty())
    {
        return strText;
    }
    auto* pConnections = dynamic_cast<ant::IModelEventObjectList*>(pGraph->GetConnections().get());
    if (pConnections != nullptr)
    {
        const std::string strConnections =
            tJson::ListToJson(*pConnections, tJson::WHITE_LIST_COPY_PASTE);
        if (!strConnections.empty())
        {
            strText = tJson::InsertOrCreateWithArray(strConnections, "", strText);
        }
    }
    return strText;
}

std::shared_ptr<IStreaminggraphdockModel> cStreamingGraphModel::GetStreaminggraphdock() const
{
    return _d->m_pStreaminggraphdock->Get();
}

cStreamingGraphModel::~cStreamingGraphModel() = default;

std::string cStreamingGraphModel::GetName() const
{
    return ReadText(&tStreamingGraphElement::getName);
}

tVoid cStreamingGraphModel::SetName(const std::string& strName)
{
    Write(&tStreamingGraphElement::setName, strName);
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

tVoid cStreamingGraphModel::Rebound(tStreamingGraphElement* pOld, tStreamingGraphElement* pNew)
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
