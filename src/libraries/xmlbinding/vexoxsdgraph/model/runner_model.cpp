/*
 * Models a runner as a described element. Its behaviour comes from the base class, which is told
 * the name of the description child, "runner_description", and where validation goes.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IRunnerModel>& IRunnerModel::GetPropertyTable()
{
    return ant::NameProperties<IRunnerModel>();
}

std::string IRunnerModel::GetMetaTypeStatic()
{
    return "runner";
}

cRunnerModel::cRunnerModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cDescribedElementModel("runner_description", eValidationLast, pElement, pParent, pRepository, "Runner",
                             __FILE__)
{
}

} // namespace model
} // namespace vexo
