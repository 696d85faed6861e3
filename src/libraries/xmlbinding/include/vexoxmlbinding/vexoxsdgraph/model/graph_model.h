// The model of one filter graph of a graph file.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphModel : public virtual IModel, public ant::cPropertyStatics<IGraphModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IGraphModel>& GetPropertyTable();
    /// "graph".
    static std::string GetMetaTypeStatic();

protected:
    ~IGraphModel() = default;
};

class cGraphModel final : public ant::cBoundElementModel<IGraphModel, vexo::xsd::graph::Graph>
{
public:
    cGraphModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_MODEL_H
