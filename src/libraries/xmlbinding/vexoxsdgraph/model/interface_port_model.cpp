/*
 * Models an interface port on top of the shared element model, which is given its validation
 * place, type name and source file here. The one behaviour added is in the JSON export, where the
 * direction is derived from the list the port stands in.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>

#include "list_member_json.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IInterfacePortModel>& IInterfacePortModel::GetPropertyTable()
{
    return ant::NameProperties<IInterfacePortModel>();
}

std::string IInterfacePortModel::GetMetaTypeStatic()
{
    return "interface_port";
}

cInterfacePortModel::cInterfacePortModel(tVoid* pElement, IModel* pParent,
                                         const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationLast, pElement, pParent, pRepository, "InterfacePort",
                              __FILE__)
{
}

// The port's own element does not settle its direction, so the export goes through the list-aware
// helper: below a parent named "input_interface_ports" it gives "input".
std::string cInterfacePortModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                           std::vector<IModel*>& vecVisited)
{
    return graph_detail::SerializeWithListMembers(*this, vecWhiteList, vecVisited,
                                                  &graph_detail::SetPortDirection);
}

} // namespace model
} // namespace vexo
