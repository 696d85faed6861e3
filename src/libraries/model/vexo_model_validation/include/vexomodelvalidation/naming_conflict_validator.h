// cNamingConflictValidator: a filter graph is not named like a component of
// a streaming graph of its own graph file. A conflict gives
// "NAME_NOT_ALLOWED" (error) in the given protocol, named after the graph.
#ifndef VEXOMODELVALIDATION_NAMING_CONFLICT_VALIDATOR_H
#define VEXOMODELVALIDATION_NAMING_CONFLICT_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{

class cNamingConflictValidator final : public virtual validation::IValidator
{
public:
    /// True for a filter graph.
    tBool Support(const IModel& oModel) override;
    /// Nothing for another model or a graph outside a graph file. ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "NamingConflictValidator".
    std::string GetName() override;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_NAMING_CONFLICT_VALIDATOR_H
