/*
 * Checks that a subgraph does not embed the graph it sits in and that the graph it names can be
 * found. Validate climbs from the subgraph through its list to the enclosing graph and reports
 * both problems as errors at the subgraph.
 */
#include <vexomodelvalidation/rejection_helper.h>
#include <vexomodelvalidation/subgraph_validator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

tBool cSubGraphValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const ISubgraphModel*>(&oModel) != nullptr ||
           dynamic_cast<const IFilterModel*>(&oModel) != nullptr;
}

tResult cSubGraphValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    ISubgraphModel* pSubgraph = dynamic_cast<ISubgraphModel*>(&oModel);
    // Support lets plain filters through as well; they leave here without a finding.
    if (pSubgraph == nullptr)
    {
        return ERR_NOERROR;
    }
    IModel* pList = oModel.GetParent();
    IGraphModel* pGraph = dynamic_cast<IGraphModel*>(pList != nullptr ? pList->GetParent() : nullptr);
    // A subgraph outside a filter graph cannot be judged, and this is the one case in which
    // Validate returns an error code.
    if (pGraph == nullptr)
    {
        return ERR_INVALID_STATE;
    }
    const std::string strSubgraph = pSubgraph->GetName();
    const std::string strEmbedded = pSubgraph->GetGraph();
    validation::cRejectionHelper oErrors(IValidationElementModel::RT_Error, oModel);
    // Compares names with the directly enclosing graph only: a subgraph in graph "A" that embeds
    // "A" is a loop. The method goes on afterwards, so one subgraph can get both errors.
    if (strEmbedded == pGraph->GetName())
    {
        oErrors.RejectInto(oProtocol, "SUBGRAPH_LOOP", "Subgraph loop detected for Subgraph '%s' in Graph '%s'.",
                           strSubgraph.c_str(), pGraph->GetName().c_str());
    }
    if (!pSubgraph->GetReferencedGraph())
    {
        oErrors.RejectInto(oProtocol, "SUBGRAPH_GRAPH_NOT_FOUND",
                           "Could not find referenced Graph '%s' for Subgraph '%s'.\n"
                           "Please add the related Session within the Session Editor.",
                           strEmbedded.c_str(), strSubgraph.c_str());
    }
    return ERR_NOERROR;
}

std::string cSubGraphValidator::GetName()
{
    return "SubGraphValidator";
}

} // namespace ant
} // namespace model
} // namespace vexo
