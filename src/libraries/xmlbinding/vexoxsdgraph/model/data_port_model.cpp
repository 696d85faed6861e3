/*
 * Binds a data port element to a model and extends its serialized form through a helper shared
 * with other models.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>

#include "list_member_json.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IDataPortModel>& IDataPortModel::GetPropertyTable()
{
    return ant::NameProperties<IDataPortModel>();
}

std::string IDataPortModel::GetMetaTypeStatic()
{
    return "data_port";
}

cDataPortModel::cDataPortModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationLast, pElement, pParent, pRepository, "DataPort", __FILE__)
{
}

std::string cDataPortModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                      std::vector<IModel*>& vecVisited)
{
    // SetPortDirection goes along as a callback, so the helper itself needs no knowledge of ports.
    // The caller's list of visited models is passed on by reference, not copied.
    return graph_detail::SerializeWithListMembers(*this, vecWhiteList, vecVisited,
                                                  &graph_detail::SetPortDirection);
}

} // namespace model
} // namespace vexo
