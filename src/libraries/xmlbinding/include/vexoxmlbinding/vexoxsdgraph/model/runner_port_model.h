// The model of a runner port of a filter graph.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PORT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRunnerPortModel : public virtual IModel, public ant::cPropertyStatics<IRunnerPortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IRunnerPortModel>& GetPropertyTable();
    /// "runner_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IRunnerPortModel() = default;
};

/// Object name: its name, or "Unnamed_RunnerPort" when that is empty or no
/// element is bound.
class cRunnerPortModel final
    : public ant::cNamedElementModel<IRunnerPortModel, vexo::xsd::graph::Runner_port>
{
public:
    cRunnerPortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PORT_MODEL_H
