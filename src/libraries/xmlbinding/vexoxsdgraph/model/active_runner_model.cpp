/*
 * Describes an active runner through the shared classed-object property table, while
 * cClassedObjectModel receives the bound element, the parent, the repository and the two names
 * that identify this type.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IActiveRunnerModel>& IActiveRunnerModel::GetPropertyTable()
{
    return ant::ClassedObjectProperties<IActiveRunnerModel>();
}

std::string IActiveRunnerModel::GetMetaTypeStatic()
{
    return "active_runner";
}

cActiveRunnerModel::cActiveRunnerModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedObjectModel(pElement, pParent, pRepository, "activerunner_description",
                          "ActiveRunner", __FILE__)
{
}

} // namespace model
} // namespace vexo
