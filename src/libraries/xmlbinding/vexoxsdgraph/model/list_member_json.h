// The JSON text of a graph element model that its element alone does not
// fill: what list it stands in ("input_data_ports", "streaming_sinks")
// decides members such as "Direction" or "Type", which the generic export
// of the model is then given.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_LIST_MEMBER_JSON_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_LIST_MEMBER_JSON_H

#include <vexomodel.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace graph_detail
{

/// Sets the derived members into @p oBody, the model's object, from the
/// object name of the model's parent (empty without a parent).
typedef std::function<tVoid(nlohmann::json& oBody, const std::string& strList)> tListMembers;

/**
 * cBaseModel's own export of @p oModel, with the members of @p fnMembers set
 * into the object under its meta type; printed with an indent of 4.
 * @throw tResult what the export throws; ERR_UNEXPECTED "Something terrible
 *        happened!" for a JSON failure (text that is not valid UTF-8)
 */
std::string SerializeWithListMembers(ant::cBaseModel& oModel,
                                     const std::vector<std::string>& vecWhiteList,
                                     std::vector<IModel*>& vecVisited,
                                     const tListMembers& fnMembers);

/// True when @p strText holds @p strPart anywhere.
inline tBool Contains(const std::string& strText, const tChar* strPart)
{
    return strText.find(strPart) != std::string::npos;
}

/// "Direction" of a data, interface or runner port: "input" in a list whose
/// name holds "input", else "output".
tVoid SetPortDirection(nlohmann::json& oBody, const std::string& strList);

/// "Direction" of a streaming port ("output" in a list whose name holds
/// "out", else "input") and "PortType" ("interface" in a list whose name
/// holds "interface", else "data").
tVoid SetStreamingPortMembers(nlohmann::json& oBody, const std::string& strList);

} // namespace graph_detail
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_LIST_MEMBER_JSON_H
