// cSubGraphValidator: a subgraph of a filter graph embeds neither its own
// graph ("SUBGRAPH_LOOP", error) nor a graph that cannot be found
// ("SUBGRAPH_GRAPH_NOT_FOUND", error); both stand in the subgraph's own
// protocol and in the given one. Only direct self-embedding is seen.
#ifndef VEXOMODELVALIDATION_SUBGRAPH_VALIDATOR_H
#define VEXOMODELVALIDATION_SUBGRAPH_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cSubGraphValidator final : public virtual validation::IValidator
{
public:
    /// True for a subgraph and for a filter.
    tBool Support(const IModel& oModel) override;
    /**
     * ERR_NOERROR, without entries for anything but a subgraph.
     * @retval ERR_INVALID_STATE the subgraph lies outside a filter graph
     */
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "SubGraphValidator".
    std::string GetName() override;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_SUBGRAPH_VALIDATOR_H
