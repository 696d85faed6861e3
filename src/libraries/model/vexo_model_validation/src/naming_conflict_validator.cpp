/*
 * Rejects a graph whose name is already borne by a component in one of the streaming graphs of the
 * same file. Support accepts graph models; Validate climbs from the graph over its parent to the
 * grandparent, which must be the graph file, and lets HasComponentNamed search there. A clash goes
 * into the protocol as an error entry, while the return code is ERR_NOERROR either way, so callers
 * must read the protocol for the outcome.
 */
#include <vexomodelvalidation/naming_conflict_validator.h>

#include <vexomodelcommand/command_domain.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

namespace vexo
{
namespace model
{

namespace
{

/// Whether a component of a streaming graph of @p oFile bears @p strName.
tBool HasComponentNamed(IGraphFileModel& oFile, const std::string& strName)
{
    const std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>> pStreamingGraphs =
        oFile.GetStreamingGraphs();
    // Without a list of streaming graphs there is nothing to clash with, so the name passes.
    if (!pStreamingGraphs)
    {
        return false;
    }
    // Carries the answer out of both nested lambdas: the results of ForEach and
    // TraversAllComponents are not looked at, so this flag alone decides.
    tBool bConflict = false;
    pStreamingGraphs->ForEach(
        [&](std::shared_ptr<IStreamingGraphModel>& pStreamingGraph) -> tResult
        {
            IStreamingGraphModel::TraversAllComponents(pStreamingGraph,
                                                       [&](IModel* pComponent) -> tResult
                                                       {
                                                           if (pComponent != nullptr &&
                                                               pComponent->GetObjectName() == strName)
                                                           {
                                                               bConflict = true;
                                                               return ERR_RESOURCE_IN_USE;
                                                           }
                                                           return ERR_NOERROR;
                                                       });
            return bConflict ? tResult(ERR_RESOURCE_IN_USE) : tResult(ERR_NOERROR);
        });
    return bConflict;
}

} // namespace

tBool cNamingConflictValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IGraphModel*>(&oModel) != nullptr;
}

tResult cNamingConflictValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    IGraphModel* pGraph = dynamic_cast<IGraphModel*>(&oModel);
    if (pGraph == nullptr || oModel.GetParent() == nullptr)
    {
        return ERR_NOERROR;
    }
    // The grandparent may be null or another kind of model; dynamic_cast then yields null and the
    // search is skipped.
    IGraphFileModel* pFile = dynamic_cast<IGraphFileModel*>(oModel.GetParent()->GetParent());
    const std::string strName = pGraph->GetName();
    if (pFile != nullptr && HasComponentNamed(*pFile, strName))
    {
        oProtocol.Reject(strName, IValidationElementModel::RT_Error, "NAME_NOT_ALLOWED",
                         format_string("The name '%s' is not allowed or conflicting with an already existing name.",
                                       strName.c_str()));
    }
    return ERR_NOERROR;
}

std::string cNamingConflictValidator::GetName()
{
    return "NamingConflictValidator";
}

} // namespace model
} // namespace vexo
