// cStreaminggraphdockModel: the dock of a streaming graph, an in-memory
// model (never written to the graph file) over a record of its own. It
// refers to the docked filter graph ("graph") and, when it reaches a
// repository, lists the streaming ports of that graph and of every graph
// reached through its subgraphs: "streaming_in_ports", "streaming_out_ports",
// "streaming_interface_in_ports" and "streaming_interface_out_ports". The
// lists own no port; a port that its graph's list releases vanishes.
//
//   pDock->SetGraph(pActiveGraph);
//   pDock->UpdateStreamingPortLists();
//
// Its name is always "Filter Graph Dock"; it is a possible end of a
// connection and has the three references of a graph element.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMINGGRAPHDOCK_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMINGGRAPHDOCK_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/graph_records.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/record_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model.h>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamingGraphModel;

class IStreaminggraphdockModel : public virtual IModel,
                                 public IConnectableModel,
                                 public IContainsPropertiesModel,
                                 public IContainsLayoutModel,
                                 public validation::IValidateableModel,
                                 public ant::cPropertyStatics<IStreaminggraphdockModel>
{
public:
    typedef ant::IEventObjectList<IStreamingPortModel> tPortList;

    /// "Filter Graph Dock".
    virtual std::string GetName() const = 0;
    /// Ignores @p strName; only marks the model dirty.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// Nothing fills it yet: empty.
    virtual std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>>
    GetAvailableGraphs() const = 0;
    /// Makes the four lists when a repository is reachable through the
    /// parents; without one they stay empty. Always ERR_NOERROR.
    virtual tResult ConstructStreamingPortLists() = 0;
    /// The docked filter graph; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IGraphModel> GetGraph() const = 0;
    /// Docks @p pGraph (held weakly); the lists follow on
    /// UpdateStreamingPortLists.
    virtual tVoid SetGraph(const std::shared_ptr<IGraphModel>& pGraph) = 0;
    /// Refills every list from the docked graph.
    virtual tResult UpdateStreamingPortLists() = 0;
    /// Empty without a repository, as the three below.
    virtual std::shared_ptr<tPortList> GetStreamingInPorts() const = 0;
    virtual std::shared_ptr<tPortList> GetStreamingOutPorts() const = 0;
    virtual std::shared_ptr<tPortList> GetStreamingInterfaceInPorts() const = 0;
    virtual std::shared_ptr<tPortList> GetStreamingInterfaceOutPorts() const = 0;

    /// "Name" ("Filter Graph Dock"; writing it only marks the model dirty).
    static const ant::cIndexedProperties<IStreaminggraphdockModel>& GetPropertyTable();
    /// "streaminggraphdock".
    static std::string GetMetaTypeStatic();

protected:
    ~IStreaminggraphdockModel() = default;
};

/// Object name: "Filter Graph Dock", "Unnamed_Streaminggraphdock" without
/// data. SetData rebinds to another record without owning it; the record
/// made at construction stays owned by the model.
class cStreaminggraphdockModel final
    : public ant::cElementReferencesModel<
          ant::cRecordModel<IStreaminggraphdockModel, vexo::xsd::graph::Streaminggraphdock>>
{
public:
    /// Views @p pRecord, a Streaminggraphdock that someone else owns.
    cStreaminggraphdockModel(tVoid* pRecord, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository);
    /// Makes and owns a record of its own; @p strName is not used (the
    /// name is fixed) and the repository is left empty.
    cStreaminggraphdockModel(const std::string& strName, IModel* pParent);
    ~cStreaminggraphdockModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>> GetAvailableGraphs() const override;
    tResult ConstructStreamingPortLists() override;
    std::shared_ptr<IGraphModel> GetGraph() const override;
    tVoid SetGraph(const std::shared_ptr<IGraphModel>& pGraph) override;
    tResult UpdateStreamingPortLists() override;
    std::shared_ptr<tPortList> GetStreamingInPorts() const override;
    std::shared_ptr<tPortList> GetStreamingOutPorts() const override;
    std::shared_ptr<tPortList> GetStreamingInterfaceInPorts() const override;
    std::shared_ptr<tPortList> GetStreamingInterfaceOutPorts() const override;

private:
    tVoid CommonConstruction();

    class cStreaminggraphdockModelPrivate;
    vexo_util::d_ptr<cStreaminggraphdockModel, cStreaminggraphdockModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_STREAMINGGRAPHDOCK_MODEL_H
