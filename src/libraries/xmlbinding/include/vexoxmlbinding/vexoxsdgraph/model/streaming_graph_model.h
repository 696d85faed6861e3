// The model of a streaming graph, with its streaming services, dock ports,
// sample streams and connections as child lists. Building it gives an
// element without its optional lists empty ones, which a save then writes.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamingGraphModel : public virtual IModel,
                             public IContainsPropertiesModel,
                             public IContainsLayoutModel,
                             public validation::IValidateableModel,
                             public ant::cPropertyStatics<IStreamingGraphModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "streaming_sources", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> GetStreamingSources() const = 0;
    /// The list "streaming_dock_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetStreamingDockInPorts() const = 0;
    /// The list "streaming_dock_out_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetStreamingDockOutPorts() const = 0;
    /// The list "streaming_sinks", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> GetStreamingSinks() const = 0;
    /// The list "sample_streams", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetSampleStreams() const = 0;
    /// The list "connections", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IConnectionModel>> GetConnections() const = 0;
    /// The list "binding_proxys", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetBindingProxys() const = 0;
    /// The list "streaming_dock_interface_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetStreamingDockInterfaceInPorts() const = 0;
    /// The list "streaming_dock_interface_out_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetStreamingDockInterfaceOutPorts() const = 0;
    /// The list "streaming_dock_runner_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>> GetStreamingDockRunnerInPorts() const = 0;
    /// The single child "streaminggraphdock", made last.
    virtual std::shared_ptr<IStreaminggraphdockModel> GetStreaminggraphdock() const = 0;
    /// Replaces the dock in the model tree; marks the model dirty.
    virtual tVoid
    SetStreaminggraphdock(const std::shared_ptr<IStreaminggraphdockModel>& pDock) = 0;
    /**
     * The last component named @p strName, walking the dock in and out
     * ports, the dock interface in and out ports, the sinks, the sources,
     * the sample streams and the binding proxies; @p pComponent is left as
     * it was when none matches. Only a failing list walk is an error.
     */
    virtual tResult FindComponent(const std::string& strName,
                                  std::shared_ptr<IModel>& pComponent) = 0;
    /**
     * The first connection whose source component is @p strSource, or, for
     * an empty @p strSource, whose destination path name (component and
     * connector) is @p strDestination.
     * @retval ERR_RESOURCE_IN_USE found: @p pConnection is set
     * @retval ERR_NOERROR none: @p pConnection is left as it was
     * @retval ERR_INVALID_ARG both names are empty
     */
    virtual tResult FindConnection(const std::string& strSource, const std::string& strDestination,
                                   std::shared_ptr<IConnectionModel>& pConnection) = 0;

    /// The reference "additionals": the graph's additional layout data;
    /// empty while unlinked or after it has gone.
    virtual std::shared_ptr<IGraphAdditionalModel> GetAdditionals() const = 0;
    /// Links @p pAdditionals weakly and marks the model dirty.
    virtual tVoid SetAdditionals(const std::shared_ptr<IGraphAdditionalModel>& pAdditionals) = 0;

    typedef std::function<tResult(IModel*)> tComponentCallback;

    /**
     * Every list element, then its list, in list order; the dock and its
     * property; the graph itself; then the notices of its additionals
     * (their outcome is not passed on). References are not entered.
     * @retval ERR_POINTER @p pGraph is empty
     * @return the first failing callback of the tree walk
     */
    static tResult TraversAllComponents(const std::shared_ptr<IStreamingGraphModel>& pGraph,
                                        const tComponentCallback& fnCallback);
    /**
     * The same walk, passing only models whose layout set is selected; the
     * tree walk ignores what the callback answers, the notice walk ends at
     * its first failure and returns it.
     * @retval ERR_POINTER @p pGraph is empty
     */
    static tResult
    TraversAllSelectedComponents(const std::shared_ptr<IStreamingGraphModel>& pGraph,
                                 const tComponentCallback& fnCallback);
    /**
     * The copy text of the selection: "components" (the selected models
     * other than graphs and connections, in walk order) and "connections"
     * (every connection of the graph); empty when nothing is selected or
     * @p pGraph is empty.
     */
    static std::string
    SerializeAllSelectedComponentsAndConnections(const std::shared_ptr<IStreamingGraphModel>& pGraph);

    /// "Name".
    static const ant::cIndexedProperties<IStreamingGraphModel>& GetPropertyTable();
    /// "streaming_graph".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingGraphModel() = default;
};

/// Object name: its name, or "Unnamed_StreamingGraph" when that is empty or no
/// element is bound.
/// Bound to another element it rebinds its own children to that element's
/// members (mending its optional containers first); unbound, its lists are
/// empty and its single children unbound.
class cStreamingGraphModel final
    : public ant::cGraphReferencesModel<IStreamingGraphModel, vexo::xsd::graph::Streaming_graph>
{
public:
    cStreamingGraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cStreamingGraphModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> GetStreamingSources() const override;
    std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetStreamingDockInPorts() const override;
    std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetStreamingDockOutPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IStreamingServiceModel>> GetStreamingSinks() const override;
    std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> GetSampleStreams() const override;
    std::shared_ptr<ant::IEventObjectList<IConnectionModel>> GetConnections() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetBindingProxys() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetStreamingDockInterfaceInPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingProxyModel>> GetStreamingDockInterfaceOutPorts() const override;
    std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>> GetStreamingDockRunnerInPorts() const override;
    std::shared_ptr<IStreaminggraphdockModel> GetStreaminggraphdock() const override;
    tVoid SetStreaminggraphdock(const std::shared_ptr<IStreaminggraphdockModel>& pDock) override;
    tResult FindComponent(const std::string& strName, std::shared_ptr<IModel>& pComponent) override;
    tResult FindConnection(const std::string& strSource, const std::string& strDestination,
                           std::shared_ptr<IConnectionModel>& pConnection) override;

private:
    tVoid Rebound(vexo::xsd::graph::Streaming_graph* pOld, vexo::xsd::graph::Streaming_graph* pNew) override;

    class cStreamingGraphModelPrivate;
    vexo_util::d_ptr<cStreamingGraphModel, cStreamingGraphModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H
