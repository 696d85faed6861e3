// The model of a filter graph, with its components, ports, sample
// streams and connections as child lists. Building it gives an element
// without the streaming interface port lists empty ones, which a save writes.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphModel : public virtual IModel,
                    public IContainsPropertiesModel,
                    public IContainsLayoutModel,
                    public validation::IValidateableModel,
                    public ant::cPropertyStatics<IGraphModel>
{
public:
    typedef std::function<tResult(IModel*)> tComponentCallback;

    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "filters", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IFilterModel>> GetFilters() const = 0;
    /// The list "subgraphs", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISubgraphModel>> GetSubgraphs() const = 0;
    /// The list "input_data_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IDataPortModel>> GetInputDataPorts() const = 0;
    /// The list "output_data_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IDataPortModel>> GetOutputDataPorts() const = 0;
    /// The list "input_interface_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> GetInputInterfacePorts() const = 0;
    /// The list "output_interface_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> GetOutputInterfacePorts() const = 0;
    /// The list "output_runner_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> GetOutputRunnerPorts() const = 0;
    /// The list "input_runner_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> GetInputRunnerPorts() const = 0;
    /// The list "streaming_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInPorts() const = 0;
    /// The list "streaming_out_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingOutPorts() const = 0;
    /// The list "sample_streams", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetSampleStreams() const = 0;
    /// The list "active_runners", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IActiveRunnerModel>> GetActiveRunners() const = 0;
    /// The list "binding_proxys", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetBindingProxys() const = 0;
    /// The list "connections", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IConnectionModel>> GetConnections() const = 0;
    /// The list "streaming_interface_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInterfaceInPorts() const = 0;
    /// The list "streaming_interface_out_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInterfaceOutPorts() const = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    /// The reference "additionals": the graph's additional layout data;
    /// empty while unlinked or after it has gone.
    virtual std::shared_ptr<IGraphAdditionalModel> GetAdditionals() const = 0;
    /// Links @p pAdditionals weakly and marks the model dirty.
    virtual tVoid SetAdditionals(const std::shared_ptr<IGraphAdditionalModel>& pAdditionals) = 0;
    /// The last model, among the children of the graph's lists, whose
    /// object name is @p strName; @p pResult stays as it is without one.
    /// Always succeeds.
    virtual tResult FindComponent(const std::string& strName, std::shared_ptr<IModel>& pResult) = 0;
    /**
     * Hands every graph that the subgraphs refer to, at any depth and in
     * list order, to @p fnCallback (depth first). A graph already on the
     * current path is neither handed out nor entered again, so graphs that
     * reach themselves end the walk; a graph reached over two paths comes
     * twice. The callback's results do not stop the walk.
     */
    virtual tResult FindAllSubGraphs(
        const std::function<tResult(const std::shared_ptr<IGraphModel>&)>& fnCallback) = 0;
    /**
     * The first connection, in list order, whose source path names the
     * component @p strSource; with an empty @p strSource, the first whose
     * destination path's name is @p strDestination.
     * @retval ERR_RESOURCE_IN_USE found: @p pConnection holds it
     * @retval ERR_NOERROR         none: @p pConnection stays as it is
     * @retval ERR_INVALID_ARG     both names empty
     */
    virtual tResult FindConnection(const std::string& strSource, const std::string& strDestination,
                                   std::shared_ptr<IConnectionModel>& pConnection) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IGraphModel>& GetPropertyTable();
    /// "graph".
    static std::string GetMetaTypeStatic();

    /**
     * Calls @p fnCallback post-order for the models of the graph's lists,
     * each list after its models, then for the graph, then for the notices
     * of its linked additional layout data.
     * @retval ERR_POINTER no graph or no callback
     * @return the failure of the callback that ended the tree walk; a
     *         failing notice ends the notice walk only
     */
    static tResult TraversAllComponents(const std::shared_ptr<IGraphModel>& pGraph,
                                        const tComponentCallback& fnCallback);
    /**
     * The same walk for the models whose linked layout set is selected
     * (lists never are), then the selected notices.
     * @retval ERR_POINTER no graph or no callback
     * @return the failure of the callback that ended a walk
     */
    static tResult TraversAllSelectedComponents(const std::shared_ptr<IGraphModel>& pGraph,
                                                const tComponentCallback& fnCallback);
    /**
     * The copy text of the selection: "components", the selected models in
     * walk order (connections and the graph left out), then "connections",
     * every connection of the graph; each as its export under the copy white
     * list. Empty when nothing is selected or without a graph.
     */
    static std::string
    SerializeAllSelectedComponentsAndConnections(const std::shared_ptr<IGraphModel>& pGraph);

protected:
    ~IGraphModel() = default;
};

/// Object name: its name, or "Unnamed_Graph" when that is empty or no
/// element is bound.
/// Bound to another element it rebinds its own children to that element's
/// members (mending its optional containers first); unbound, its lists are
/// empty and its single children unbound.
class cGraphModel final
    : public ant::cGraphReferencesModel<IGraphModel, vexo::xsd::graph::Graph>
{
public:
    cGraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cGraphModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tResult FindComponent(const std::string& strName, std::shared_ptr<IModel>& pResult) override;
    tResult FindAllSubGraphs(
        const std::function<tResult(const std::shared_ptr<IGraphModel>&)>& fnCallback) override;
    tResult FindConnection(const std::string& strSource, const std::string& strDestination,
                           std::shared_ptr<IConnectionModel>& pConnection) override;
    std::shared_ptr<ant::IEventObjectList<IFilterModel>> GetFilters() const override;
    std::shared_ptr<ant::IEventObjectList<ISubgraphModel>> GetSubgraphs() const override;
    std::shared_ptr<ant::IEventObjectList<IDataPortModel>> GetInputDataPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IDataPortModel>> GetOutputDataPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> GetInputInterfacePorts() const override;
    std::shared_ptr<ant::IEventObjectList<IInterfacePortModel>> GetOutputInterfacePorts() const override;
    std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> GetOutputRunnerPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IRunnerPortModel>> GetInputRunnerPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingOutPorts() const override;
    std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetSampleStreams() const override;
    std::shared_ptr<ant::IEventObjectList<IActiveRunnerModel>> GetActiveRunners() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetBindingProxys() const override;
    std::shared_ptr<ant::IEventObjectList<IConnectionModel>> GetConnections() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInterfaceInPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> GetStreamingInterfaceOutPorts() const override;

private:
    tVoid Rebound(vexo::xsd::graph::Graph* pOld, vexo::xsd::graph::Graph* pNew) override;

    class cGraphModelPrivate;
    vexo_util::d_ptr<cGraphModel, cGraphModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H
