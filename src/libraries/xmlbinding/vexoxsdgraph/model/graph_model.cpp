/*
 * Wraps a graph element in a model that shows its contents, from filters and ports to connections,
 * as lists of child models. Each list is created once in the constructor over a sequence inside
 * the element, and Rebound later points it at another element; the accessor functions at the top
 * serve both. Two containers are optional in the data and must be put in place before their lists
 * get a source. On top of this come searches for connections by their end paths, for components by
 * object name, and for nested graphs.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model_helper.h>
#include "graph_sequence.h"

#include <vexomodel/model_templates/subgraph_walk.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Graph tGraphElement;

/// The lists need the optional containers to work on.
tVoid EnsureContainers(tGraphElement* pElement)
{
    // Both the constructor and Rebound may pass null, which means that no element is bound.
    if (pElement == nullptr)
    {
        return;
    }
    // Only an absent container is set, so ports already in the data stay. An element with incoming
    // but no outgoing interface ports, for example, keeps its first container and gains an empty
    // second one.
    if (!pElement->getStreaming_interface_in_ports().present())
    {
        pElement->setStreaming_interface_in_ports(xsdgraph::Streaming_interface_in_ports());
    }
    // Tested apart from the incoming side, as either container can be missing by itself.
    if (!pElement->getStreaming_interface_out_ports().present())
    {
        pElement->setStreaming_interface_out_ports(xsdgraph::Streaming_interface_out_ports());
    }
}

// Pairs the element with the path to its filter sequence. A null element is allowed here, because
// it travels on as a pointer and only the lambda, which takes a reference, needs a real one. The
// accessor functions below are built the same way.
std::shared_ptr<ant::ICollection<xsdgraph::Filter>> FiltersOf(tGraphElement* pElement)
{
    // The reference in the lambda's return type is essential: if it were left to deduction, the
    // result would be a plain value and the list would not work on the element's own sequence.
    return graph_detail::CollectionOf<xsdgraph::Filter>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Filter>&
        { return oElement.getFilters().getFilter(); });
}

// Covers only the subgraph entries held directly by this element, not those nested further down.
std::shared_ptr<ant::ICollection<xsdgraph::Subgraph>> SubgraphsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Subgraph>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Subgraph>&
        { return oElement.getSubgraphs().getSubgraph(); });
}

// Input and output data ports share one element type, so a mix-up would still compile. The
// container named in the lambda is what sets the direction.
std::shared_ptr<ant::ICollection<xsdgraph::Data_port>> InputDataPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Data_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Data_port>&
        { return oElement.getInput_data_ports().getData_port(); });
}

// Differs from InputDataPortsOf only in the container it goes through.
std::shared_ptr<ant::ICollection<xsdgraph::Data_port>> OutputDataPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Data_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Data_port>&
        { return oElement.getOutput_data_ports().getData_port(); });
}

// The container is a fixed part of the element and needs no presence check, unlike those of the
// streaming interface ports at the end of this group.
std::shared_ptr<ant::ICollection<xsdgraph::Interface_port>>
InputInterfacePortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Interface_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Interface_port>&
        { return oElement.getInput_interface_ports().getInterface_port(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Interface_port>>
OutputInterfacePortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Interface_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Interface_port>&
        { return oElement.getOutput_interface_ports().getInterface_port(); });
}

// Runner ports follow the data ports: one type for both directions, told apart by container.
std::shared_ptr<ant::ICollection<xsdgraph::Runner_port>>
OutputRunnerPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Runner_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Runner_port>&
        { return oElement.getOutput_runner_ports().getRunner_port(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Runner_port>> InputRunnerPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Runner_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Runner_port>&
        { return oElement.getInput_runner_ports().getRunner_port(); });
}

// Here the direction shows in the name of the entry accessor as well, though the type is the
// common Streaming_port. Container and entry accessor must therefore be changed together.
std::shared_ptr<ant::ICollection<xsdgraph::Streaming_port>>
StreamingInPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_port>&
        { return oElement.getStreaming_in_ports().getStreaming_in_port(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Streaming_port>>
StreamingOutPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_port>&
        { return oElement.getStreaming_out_ports().getStreaming_out_port(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Sample_stream>> SampleStreamsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Sample_stream>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Sample_stream>&
        { return oElement.getSample_streams().getSample_stream(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Active_runner>> ActiveRunnersOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Active_runner>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Active_runner>&
        { return oElement.getActive_runners().getActive_runner(); });
}

// The spelling with "proxys" follows the accessors of the element and also appears in the list
// name.
std::shared_ptr<ant::ICollection<xsdgraph::Binding_proxy>> BindingProxysOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_proxy>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_proxy>&
        { return oElement.getBinding_proxys().getBinding_proxy(); });
}

// FindConnection searches the list that is built on this sequence.
std::shared_ptr<ant::ICollection<xsdgraph::Connection>> ConnectionsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Connection>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Connection>&
        { return oElement.getConnections().getConnection(); });
}

// May be used only after EnsureContainers has run on the element, since the arrow dereferences an
// optional container without a check. These ports are separate from the ones StreamingInPortsOf
// reaches, although both have the same type.
std::shared_ptr<ant::ICollection<xsdgraph::Streaming_port>>
StreamingInterfaceInPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_port>&
        { return oElement.getStreaming_interface_in_ports()->getStreaming_in_port(); });
}

// Has the same precondition as StreamingInterfaceInPortsOf, for the outgoing container.
std::shared_ptr<ant::ICollection<xsdgraph::Streaming_port>>
StreamingInterfaceOutPortsOf(tGraphElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Streaming_port>(
        pElement,
        [](tGraphElement& oElement) -> graph_detail::tSequence<xsdgraph::Streaming_port>&
        { return oElement.getStreaming_interface_out_ports()->getStreaming_out_port(); });
}

} // namespace

const ant::cIndexedProperties<IGraphModel>& IGraphModel::GetPropertyTable()
{
    typedef IGraphModel tModel;
    // Created on the first call and shared by all graph models from then on. The table holds just
    // the name; child lists are not part of it and are reached through their own getters.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphModel::GetMetaTypeStatic()
{
    return "graph";
}

// Keeps the lists out of the public class, so a new one does not change its layout. A new list
// needs an entry here, its creation in the constructor and a SetSource call in Rebound; without
// the last it would stay on the old element after a rebind.
class cGraphModel::cGraphModelPrivate : public vexo_util::d_ptr_impl<cGraphModel, cGraphModelPrivate>
{
public:
    // The first template argument is the data element the list works on, the second the model
    // interface it hands out.
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Filter, IFilterModel>> m_pFilters;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Subgraph, ISubgraphModel>> m_pSubgraphs;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Data_port, IDataPortModel>> m_pInputDataPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Data_port, IDataPortModel>> m_pOutputDataPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Interface_port, IInterfacePortModel>> m_pInputInterfacePorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Interface_port, IInterfacePortModel>> m_pOutputInterfacePorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Runner_port, IRunnerPortModel>> m_pOutputRunnerPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Runner_port, IRunnerPortModel>> m_pInputRunnerPorts;
    // Four lists have this very type: this one, the next, and the two for interface ports at the
    // end. Only the member name tells them apart, so an assignment to the wrong one would compile.
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>> m_pStreamingInPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>> m_pStreamingOutPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>> m_pSampleStreams;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Active_runner, IActiveRunnerModel>> m_pActiveRunners;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>> m_pBindingProxys;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Connection, IConnectionModel>> m_pConnections;
    // This list and the next draw on optional containers, unlike those above.
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>> m_pStreamingInterfaceInPorts;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>> m_pStreamingInterfaceOutPorts;
};

// The base class gets the element first and the lists are built afterwards from the pointer it
// returns. If that pointer is null, the lists are still created, so the getters have something to
// return before an element is bound.
cGraphModel::cGraphModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cGraphReferencesModel(pElement, pParent, pRepository, "Graph", __FILE__)
{
    // Must precede the lists, which are all stored through _d.
    _d = new cGraphModelPrivate();
    _d.Set_p(this);
    tGraphElement* pBound = Element();
    // Has to run before the accessors for the interface ports are used, because these dereference
    // the containers filled in here.
    EnsureContainers(pBound);
    // The arguments are the list name, the parent model, the source sequence, a function that
    // wraps an element in a cFilterModel and one that builds a blank filter. The lists below
    // repeat this scheme with their own types.
    _d->m_pFilters = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Filter, IFilterModel>>(
        "filters", this, FiltersOf(pBound), &ant::MakeElementModel<cFilterModel, xsdgraph::Filter>,
        &cFilterModelHelper::CreateEmptyDataObject);
    _d->m_pSubgraphs = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Subgraph, ISubgraphModel>>(
        "subgraphs", this, SubgraphsOf(pBound), &ant::MakeElementModel<cSubgraphModel, xsdgraph::Subgraph>,
        &cSubgraphModelHelper::CreateEmptyDataObject);
    // List name, accessor and member have to agree on the direction. Nothing else separates this
    // list from the output one, as wrapper and factory are the same for both.
    _d->m_pInputDataPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Data_port, IDataPortModel>>(
        "input_data_ports", this, InputDataPortsOf(pBound), &ant::MakeElementModel<cDataPortModel, xsdgraph::Data_port>,
        &cDataPortModelHelper::CreateEmptyDataObject);
    _d->m_pOutputDataPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Data_port, IDataPortModel>>(
        "output_data_ports", this, OutputDataPortsOf(pBound), &ant::MakeElementModel<cDataPortModel, xsdgraph::Data_port>,
        &cDataPortModelHelper::CreateEmptyDataObject);
    _d->m_pInputInterfacePorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Interface_port, IInterfacePortModel>>(
        "input_interface_ports", this, InputInterfacePortsOf(pBound), &ant::MakeElementModel<cInterfacePortModel, xsdgraph::Interface_port>,
        &cInterfacePortModelHelper::CreateEmptyDataObject);
    _d->m_pOutputInterfacePorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Interface_port, IInterfacePortModel>>(
        "output_interface_ports", this, OutputInterfacePortsOf(pBound), &ant::MakeElementModel<cInterfacePortModel, xsdgraph::Interface_port>,
        &cInterfacePortModelHelper::CreateEmptyDataObject);
    _d->m_pOutputRunnerPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Runner_port, IRunnerPortModel>>(
        "output_runner_ports", this, OutputRunnerPortsOf(pBound), &ant::MakeElementModel<cRunnerPortModel, xsdgraph::Runner_port>,
        &cRunnerPortModelHelper::CreateEmptyDataObject);
    _d->m_pInputRunnerPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Runner_port, IRunnerPortModel>>(
        "input_runner_ports", this, InputRunnerPortsOf(pBound), &ant::MakeElementModel<cRunnerPortModel, xsdgraph::Runner_port>,
        &cRunnerPortModelHelper::CreateEmptyDataObject);
    // The same model class and blank element serve four lists in this constructor, so a change to
    // the streaming port helper affects ports of the graph and of its interface alike.
    _d->m_pStreamingInPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>>(
        "streaming_in_ports", this, StreamingInPortsOf(pBound), &ant::MakeElementModel<cStreamingPortModel, xsdgraph::Streaming_port>,
        &cStreamingPortModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingOutPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>>(
        "streaming_out_ports", this, StreamingOutPortsOf(pBound), &ant::MakeElementModel<cStreamingPortModel, xsdgraph::Streaming_port>,
        &cStreamingPortModelHelper::CreateEmptyDataObject);
    _d->m_pSampleStreams = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Sample_stream, ISampleStreamModel>>(
        "sample_streams", this, SampleStreamsOf(pBound), &ant::MakeElementModel<cSampleStreamModel, xsdgraph::Sample_stream>,
        &cSampleStreamModelHelper::CreateEmptyDataObject);
    _d->m_pActiveRunners = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Active_runner, IActiveRunnerModel>>(
        "active_runners", this, ActiveRunnersOf(pBound), &ant::MakeElementModel<cActiveRunnerModel, xsdgraph::Active_runner>,
        &cActiveRunnerModelHelper::CreateEmptyDataObject);
    _d->m_pBindingProxys = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_proxy, IBindingProxyModel>>(
        "binding_proxys", this, BindingProxysOf(pBound), &ant::MakeElementModel<cBindingProxyModel, xsdgraph::Binding_proxy>,
        &cBindingProxyModelHelper::CreateEmptyDataObject);
    // A blank connection already carries two blank connector paths, so both of its ends exist from
    // the start.
    _d->m_pConnections = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Connection, IConnectionModel>>(
        "connections", this, ConnectionsOf(pBound), &ant::MakeElementModel<cConnectionModel, xsdgraph::Connection>,
        &cConnectionModelHelper::CreateEmptyDataObject);
    // Relies on the EnsureContainers call at the top of the constructor; the same holds for the
    // outgoing list below.
    _d->m_pStreamingInterfaceInPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>>(
        "streaming_interface_in_ports", this, StreamingInterfaceInPortsOf(pBound), &ant::MakeElementModel<cStreamingPortModel, xsdgraph::Streaming_port>,
        &cStreamingPortModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingInterfaceOutPorts = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Streaming_port, IStreamingPortModel>>(
        "streaming_interface_out_ports", this, StreamingInterfaceOutPortsOf(pBound), &ant::MakeElementModel<cStreamingPortModel, xsdgraph::Streaming_port>,
        &cStreamingPortModelHelper::CreateEmptyDataObject);
}

// Defaulted here and not in the header because cGraphModelPrivate is a complete type only in this
// unit.
cGraphModel::~cGraphModel() = default;

std::string cGraphModel::GetName() const
{
    // The accessor is passed as a member pointer, so the base class decides how to read and this
    // model has no null check of its own.
    return ReadText(&tGraphElement::getName);
}

tVoid cGraphModel::SetName(const std::string& strName)
{
    Write(&tGraphElement::setName, strName);
}

// Returns the list itself and not a copy of its entries. A caller may keep the pointer across a
// rebind, since Rebound exchanges only the source inside the list. The other list getters behave
// the same way.
std::shared_ptr<ant::IEventObjectList<IFilterModel>> cGraphModel::GetFilters() const
{
    return _d->m_pFilters;
}

std::shared_ptr<ant::IEventObjectList<ISubgraphModel>> cGraphModel::GetSubgraphs() const
{
    return _d->m_pSubgraphs;
}

std::shared_ptr<ant::IEventObjectList<IDataPortModel>> cGraphModel::GetInputDataPorts() const
{
    return _d->m_pInputDataPorts;
}

std::shared_ptr<ant::IEventObjectList<IDataPortModel>> cGraphModel::GetOutputDataPorts() const
{
    return _d->m_pOutputDataPorts;
}

std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> cGraphModel::GetInputInterfacePorts() const
{
    return _d->m_pInputInterfacePorts;
}

std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> cGraphModel::GetOutputInterfacePorts() const
{
    return _d->m_pOutputInterfacePorts;
}

std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> cGraphModel::GetOutputRunnerPorts() const
{
    return _d->m_pOutputRunnerPorts;
}

std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> cGraphModel::GetInputRunnerPorts() const
{
    return _d->m_pInputRunnerPorts;
}

std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> cGraphModel::GetStreamingInPorts() const
{
    return _d->m_pStreamingInPorts;
}

std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> cGraphModel::GetStreamingOutPorts() const
{
    return _d->m_pStreamingOutPorts;
}

std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> cGraphModel::GetSampleStreams() const
{
    return _d->m_pSampleStreams;
}

std::shared_ptr<ant::IEventObjectList<IActiveRunnerModel>> cGraphModel::GetActiveRunners() const
{
    return _d->m_pActiveRunners;
}

std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> cGraphModel::GetBindingProxys() const
{
    return _d->m_pBindingProxys;
}

std::shared_ptr<ant::IEventObjectList<IConnectionModel>> cGraphModel::GetConnections() const
{
    return _d->m_pConnections;
}

// The list exists even if the data came without the optional container, so callers need not treat
// that case apart from an empty list.
std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> cGraphModel::GetStreamingInterfaceInPorts() const
{
    return _d->m_pStreamingInterfaceInPorts;
}

std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> cGraphModel::GetStreamingInterfaceOutPorts() const
{
    return _d->m_pStreamingInterfaceOutPorts;
}

// Moves the existing lists to another element instead of creating new ones, so pointers handed out
// by the getters stay in use. It mirrors the constructor: first the containers, then one source
// for each list.
tVoid cGraphModel::Rebound(tGraphElement* pOld, tGraphElement* pNew)
{
    // With an unchanged element the lists already have the right sources, and setting them again
    // would be needless work.
    if (pOld != pNew)
    {
        // The new element may lack the optional containers even if the old one had them, so they
        // are checked again on each change of element. This must stay ahead of the two interface
        // port calls at the end.
        EnsureContainers(pNew);
        // If pNew is null, the accessor still returns a source, built on a null element. That is
        // how the lists are taken off an element that goes away.
        _d->m_pFilters->SetSource(FiltersOf(pNew));
        _d->m_pSubgraphs->SetSource(SubgraphsOf(pNew));
        _d->m_pInputDataPorts->SetSource(InputDataPortsOf(pNew));
        _d->m_pOutputDataPorts->SetSource(OutputDataPortsOf(pNew));
        _d->m_pInputInterfacePorts->SetSource(InputInterfacePortsOf(pNew));
        _d->m_pOutputInterfacePorts->SetSource(OutputInterfacePortsOf(pNew));
        _d->m_pOutputRunnerPorts->SetSource(OutputRunnerPortsOf(pNew));
        _d->m_pInputRunnerPorts->SetSource(InputRunnerPortsOf(pNew));
        _d->m_pStreamingInPorts->SetSource(StreamingInPortsOf(pNew));
        _d->m_pStreamingOutPorts->SetSource(StreamingOutPortsOf(pNew));
        _d->m_pSampleStreams->SetSource(SampleStreamsOf(pNew));
        _d->m_pActiveRunners->SetSource(ActiveRunnersOf(pNew));
        _d->m_pBindingProxys->SetSource(BindingProxysOf(pNew));
        _d->m_pConnections->SetSource(ConnectionsOf(pNew));
        // These two calls depend on EnsureContainers above; the others could run without it.
        _d->m_pStreamingInterfaceInPorts->SetSource(StreamingInterfaceInPortsOf(pNew));
        _d->m_pStreamingInterfaceOutPorts->SetSource(StreamingInterfaceOutPortsOf(pNew));
    }
}

// Hands the walk to the shared ForEachSubGraph template. The return value is fixed to ERR_NOERROR,
// so a caller who wants to learn something from the walk has to record it inside the callback.
tResult cGraphModel::FindAllSubGraphs(
    const std::function<tResult(const std::shared_ptr<IGraphModel>&)>& fnCallback)
{
    // The cast selects the interface type, so the template is instantiated for IGraphModel and not
    // for this class.
    ant::ForEachSubGraph(static_cast<IGraphModel&>(*this), fnCallback);
    return ERR_NOERROR;
}

// Looks through the connections for one end. A search by source compares the component of the
// source path, while a search by destination compares the full name, which is component plus
// connector. With an empty source and the destination "ab", a connection to component "a" and
// connector "b" matches; with the source "a", a connection that starts at component "a" does.
tResult cGraphModel::FindConnection(const std::string& strSource,
                                    const std::string& strDestination,
                                    std::shared_ptr<IConnectionModel>& pConnection)
{
    // With both texts empty there is nothing to compare, so the call is refused before a
    // connection is touched and pConnection stays as it was.
    if (strSource.empty() && strDestination.empty())
    {
        return tResult(ERR_INVALID_ARG, "A source or a destination is needed", __LINE__, __FILE__,
                       "FindConnection");
    }
    // The result of ForEach goes straight back to the caller, so the code returned by the lambda
    // matters beyond the loop.
    return _d->m_pConnections->ForEach(
        [&](std::shared_ptr<IConnectionModel>& pCandidate) -> tResult
        {
            // An empty source text is the switch to the destination side. The same test comes
            // again below, so path and comparison always belong to the same end.
            const std::shared_ptr<IConnectorPathModel> pPath =
                strSource.empty() ? pCandidate->GetDestinationConnectorPath()
                                  : pCandidate->GetSourceConnectorPath();
            // A connection without a path at this end cannot match; it is passed over and does not
            // count as an error.
            if (!pPath)
            {
                return ERR_NOERROR;
            }
            const tBool bMatch = strSource.empty() ? pPath->GetName() == strDestination
                                                   : pPath->GetComponent() == strSource;
            if (!bMatch)
            {
                return ERR_NOERROR;
            }
            // The only place where the output is written, so without a match the caller's pointer
            // keeps its former value.
            pConnection = pCandidate;
            // A hit is reported with a code other than ERR_NOERROR, which sets it apart from the
            // candidates that were passed over. Callers should therefore not take this code for a
            // failed search.
            return ERR_RESOURCE_IN_USE;
        });
}

// Looks two levels down: the outer loop visits the children of the graph, the inner one their
// children, whose object names are compared. Deeper models are not examined here. The result is
// ERR_NOERROR whether or not a match was found, so callers have to look at pResult, which should
// be null before the call.
tResult cGraphModel::FindComponent(const std::string& strName, std::shared_ptr<IModel>& pResult)
{
    ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            pChild->ForEachChild(
                [&](std::shared_ptr<IModel>& pModel) -> tResult
                {
                    // The comparison is exact and covers any kind of model at this level, not just
                    // filters.
                    if (pModel->GetObjectName() == strName)
                    {
                        // The callback goes on returning ERR_NOERROR after a match, so a later
                        // model with the same name replaces an earlier one. Of two models named
                        // "a", the one visited last is returned.
                        pResult = pModel;
                    }
                    return ERR_NOERROR;
                },
                false);
            return ERR_NOERROR;
        },
        false);
    return ERR_NOERROR;
}

} // namespace model
} // namespace vexo
