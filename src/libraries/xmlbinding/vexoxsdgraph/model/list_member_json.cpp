/*
 * Completes the JSON of port models with members derived from the name of the parent list. The
 * generic export is printed, parsed again, changed by the given callback and printed once more, so
 * the export itself needs no knowledge of lists.
 */
#include "list_member_json.h"

namespace vexo
{
namespace model
{
namespace graph_detail
{

std::string SerializeWithListMembers(ant::cBaseModel& oModel,
                                     const std::vector<std::string>& vecWhiteList,
                                     std::vector<IModel*>& vecVisited,
                                     const tListMembers& fnMembers)
{
    return iron::cSerializationHelpers::ModelSerializationTryCatchReturn(
        [&]() -> std::string
        {
            // The qualified call switches off virtual dispatch. A plain Serialize would land in
            // the port's override, which calls this function again without end.
            const std::string strText = oModel.ant::cBaseModel::Serialize(vecWhiteList, vecVisited);
            IModel* pParent = oModel.GetParent();
            const std::string strList =
                pParent != nullptr ? pParent->GetObjectName() : std::string();
            nlohmann::json oDocument = iron::cSerializationHelpers::Parse(strText);
            // at() throws when the export has no object under the meta type, so no stray object is
            // created.
            fnMembers(oDocument.at(oModel.GetMetaType()), strList);
            return iron::cSerializationHelpers::Print(oDocument);
        });
}

tVoid SetPortDirection(nlohmann::json& oBody, const std::string& strList)
{
    oBody["Direction"] = Contains(strList, "input") ? "input" : "output";
}

// Without a parent the name is empty and gives "input" and "data", whereas SetPortDirection falls
// back to "output".
tVoid SetStreamingPortMembers(nlohmann::json& oBody, const std::string& strList)
{
    oBody["Direction"] = Contains(strList, "out") ? "output" : "input";
    oBody["PortType"] = Contains(strList, "interface") ? "interface" : "data";
}

} // namespace graph_detail
} // namespace model
} // namespace vexo
