// The model of a subgraph of a filter graph: the graph it stands for, by
// name, and once resolved as the reference "referencedGraph".
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/deactivatable_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/described_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphModel;

class ISubgraphModel : public virtual IModel,
                       public IConnectableModel,
                       public IContainsPropertiesModel,
                       public IContainsLayoutModel,
                       public validation::IValidateableModel,
                       public ant::IDeactivatable,
                       public ant::cPropertyStatics<ISubgraphModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// Empty when the element has no "project".
    virtual std::string GetProject() const = 0;
    /// Makes "project" present, also for the empty text.
    virtual tVoid SetProject(const std::string& strProject) = 0;
    virtual std::string GetGraph() const = 0;
    /// Leaves "referencedGraph" as it is.
    virtual tVoid SetGraph(const std::string& strGraph) = 0;
    virtual tInt32 GetInitPriority() const = 0;
    virtual tVoid SetInitPriority(const tInt32& i32InitPriority) = 0;
    tBool GetDeactivated() const override = 0;
    tVoid SetDeactivated(const tBool& bDeactivated) override = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The graph that "graph" names, once linked; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<IGraphModel> GetReferencedGraph() const = 0;
    /// Links @p pGraph weakly as "referencedGraph"; empty unlinks.
    virtual tVoid SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph) = 0;

    /// "Name", "Project", "Graph", "InitPriority", "Deactivated".
    static const ant::cIndexedProperties<ISubgraphModel>& GetPropertyTable();
    /// "subgraph".
    static std::string GetMetaTypeStatic();

protected:
    ~ISubgraphModel() = default;
};

/// Object name: its name, or "Unnamed_Subgraph" when that is empty or no
/// element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "referencedGraph".
class cSubgraphModel final
    : public ant::cDescribedElementModel<
          ant::cElementReferencesModel<
              ant::cNamedElementModel<ISubgraphModel, vexo::xsd::graph::Subgraph>>,
          IGraphModel>
{
public:
    cSubgraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cSubgraphModel() override;

    std::string GetProject() const override;
    tVoid SetProject(const std::string& strProject) override;
    std::string GetGraph() const override;
    tVoid SetGraph(const std::string& strGraph) override;
    tInt32 GetInitPriority() const override;
    tVoid SetInitPriority(const tInt32& i32InitPriority) override;
    tBool GetDeactivated() const override;
    tVoid SetDeactivated(const tBool& bDeactivated) override;
    std::shared_ptr<IGraphModel> GetReferencedGraph() const override;
    tVoid SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H
