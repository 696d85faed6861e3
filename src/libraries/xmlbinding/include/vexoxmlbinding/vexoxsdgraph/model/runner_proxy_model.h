// The model of a runner proxy of a streaming graph's dock.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRunnerProxyModel : public virtual IModel, public ant::cPropertyStatics<IRunnerProxyModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetClassId() const = 0;
    virtual tVoid SetClassId(const std::string& strClassId) = 0;
    /// The element's "deactivated"; false when it has none.
    virtual tBool GetDeactivated() const = 0;
    /// Writes "deactivated" (present from then on) and marks the model dirty.
    virtual tVoid SetDeactivated(const tBool& bDeactivated) = 0;

    /// "Name", "ClassId", "Deactivated".
    static const ant::cIndexedProperties<IRunnerProxyModel>& GetPropertyTable();
    /// "runner_proxy".
    static std::string GetMetaTypeStatic();

protected:
    ~IRunnerProxyModel() = default;
};

/// Object name: its name, or "Unnamed_RunnerProxy" when that is empty or no
/// element is bound.
class cRunnerProxyModel final
    : public ant::cClassedElementModel<IRunnerProxyModel, vexo::xsd::graph::Runner_proxy>
{
public:
    cRunnerProxyModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_H
