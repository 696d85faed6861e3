// cConnectionValidator: a connection of a filter graph or a streaming graph
// has both ends, feeds no target connector twice, joins kinds that may be
// joined, joins subgraph ports to connectors of their type, and has sound pin
// names and single output pins. Active runners joined to filter runners give
// warnings when the runner's trigger hint does not fit. Every finding stands
// in the connection's own protocol and in the given one. The ends of a
// graph's connections are indexed once per validation pass (and per call
// outside one), so a pass over a graph is linear in its connections.
#ifndef VEXOMODELVALIDATION_CONNECTION_VALIDATOR_H
#define VEXOMODELVALIDATION_CONNECTION_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cConnectionValidator final : public virtual validation::IValidator
{
public:
    /// True for a connection.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR always; the findings go to @p oProtocol.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "ConnectionValidator".
    std::string GetName() override;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_CONNECTION_VALIDATOR_H
