// The model of a subgraph of a filter graph: the graph it stands for, by name.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphModel;

class ISubgraphModel : public virtual IModel, public ant::cPropertyStatics<ISubgraphModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// Empty when the element has no "project".
    virtual std::string GetProject() const = 0;
    virtual tVoid SetProject(const std::string& strProject) = 0;
    virtual std::string GetGraph() const = 0;
    virtual tVoid SetGraph(const std::string& strGraph) = 0;
    virtual tInt32 GetInitPriority() const = 0;
    virtual tVoid SetInitPriority(tInt32 i32InitPriority) = 0;
    /// The element's "deactivated"; false when it has none.
    virtual tBool GetDeactivated() const = 0;
    /// The graph that "graph" names, once linked; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<IGraphModel> GetReferencedGraph() const = 0;
    /// Links @p pGraph weakly as the reference "graph"; empty unlinks.
    virtual tVoid SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph) = 0;

    /// "Name", "Graph".
    static const ant::cIndexedProperties<ISubgraphModel>& GetPropertyTable();
    /// "subgraph".
    static std::string GetMetaTypeStatic();

protected:
    ~ISubgraphModel() = default;
};

/// Object name: its name, or "Unnamed_Subgraph" when that is empty or no
/// element is bound.
class cSubgraphModel final : public ant::cBoundElementModel<ISubgraphModel, vexo::xsd::graph::Subgraph>
{
public:
    cSubgraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetProject() const override;
    tVoid SetProject(const std::string& strProject) override;
    std::string GetGraph() const override;
    tVoid SetGraph(const std::string& strGraph) override;
    tInt32 GetInitPriority() const override;
    tVoid SetInitPriority(tInt32 i32InitPriority) override;
    ~cSubgraphModel() override;
    tBool GetDeactivated() const override;
    std::shared_ptr<IGraphModel> GetReferencedGraph() const override;
    tVoid SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph) override;

private:
    class cSubgraphModelPrivate;
    vexo_util::d_ptr<cSubgraphModel, cSubgraphModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SUBGRAPH_MODEL_H
