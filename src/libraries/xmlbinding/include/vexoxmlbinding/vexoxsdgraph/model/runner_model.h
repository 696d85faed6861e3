// The model of a runner of a filter or streaming service.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRunnerModel : public virtual IModel, public ant::cPropertyStatics<IRunnerModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IRunnerModel>& GetPropertyTable();
    /// "runner".
    static std::string GetMetaTypeStatic();

protected:
    ~IRunnerModel() = default;
};

/// Object name: its name, or "Unnamed_Runner" when that is empty or no
/// element is bound.
class cRunnerModel final
    : public ant::cNamedElementModel<IRunnerModel, vexo::xsd::graph::Runner>
{
public:
    cRunnerModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H
