// The model of one streaming graph of a graph file. Building it gives an
// element without "streaming_dock_runner_in_ports" an empty one, which a
// save then writes.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamingGraphModel : public virtual IModel,
                             public ant::cPropertyStatics<IStreamingGraphModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "streaming_dock_runner_in_ports", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>>
    GetStreamingDockRunnerInPorts() const = 0;

    /// "Name".
    static const ant::cIndexedProperties<IStreamingGraphModel>& GetPropertyTable();
    /// "streaming_graph".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreamingGraphModel() = default;
};

/// Bound to another element, the streaming graph rebinds its lists to that
/// element's sequences (mending its optional containers first); unbound,
/// its lists are empty.
class cStreamingGraphModel final
    : public ant::cBoundElementModel<IStreamingGraphModel, vexo::xsd::graph::Streaming_graph>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::graph::Runner_proxy, IRunnerProxyModel>
        tRunnerProxyList;

    cStreamingGraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cStreamingGraphModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IRunnerProxyModel>>
    GetStreamingDockRunnerInPorts() const override;

private:
    tVoid Rebound(vexo::xsd::graph::Streaming_graph* pOld,
                  vexo::xsd::graph::Streaming_graph* pNew) override;

    class cStreamingGraphModelPrivate;
    vexo_util::d_ptr<cStreamingGraphModel, cStreamingGraphModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMING_GRAPH_MODEL_H
