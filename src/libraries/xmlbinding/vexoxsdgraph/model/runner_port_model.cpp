/*
 * Models a runner port on the same base as the interface port, with the same name-only property
 * table. Its export likewise adds a direction taken from the parent list.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>

#include "list_member_json.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IRunnerPortModel>& IRunnerPortModel::GetPropertyTable()
{
    return ant::NameProperties<IRunnerPortModel>();
}

std::string IRunnerPortModel::GetMetaTypeStatic()
{
    return "runner_port";
}

cRunnerPortModel::cRunnerPortModel(tVoid* pElement, IModel* pParent,
                                   const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationLast, pElement, pParent, pRepository, "RunnerPort",
                              __FILE__)
{
}

// Below a parent named "input_runner_ports" the direction is "input". With any name lacking
// "input", or with no parent, it is "output".
std::string cRunnerPortModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                        std::vector<IModel*>& vecVisited)
{
    return graph_detail::SerializeWithListMembers(*this, vecWhiteList, vecVisited,
                                                  &graph_detail::SetPortDirection);
}

} // namespace model
} // namespace vexo
