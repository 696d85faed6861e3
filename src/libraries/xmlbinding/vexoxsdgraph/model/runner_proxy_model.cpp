/*
 * Models a runner proxy as a classed element. Unlike the runner, it uses the property table for
 * classed objects and passes no description name to its base.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IRunnerProxyModel>& IRunnerProxyModel::GetPropertyTable()
{
    return ant::ClassedObjectProperties<IRunnerProxyModel>();
}

std::string IRunnerProxyModel::GetMetaTypeStatic()
{
    return "runner_proxy";
}

cRunnerProxyModel::cRunnerProxyModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedElementModel(pElement, pParent, pRepository, "RunnerProxy", __FILE__)
{
}

} // namespace model
} // namespace vexo
