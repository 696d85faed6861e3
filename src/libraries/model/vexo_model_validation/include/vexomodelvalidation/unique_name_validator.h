// cUniqueNameValidator: the elements of one child list bear different
// names. Every element whose object name an earlier one already bore gets
// "NAME_NOT_UNIQUE" (fatal) in its own protocol and in the given one; the
// list gets one more such entry in the given protocol per repetition.
#ifndef VEXOMODELVALIDATION_UNIQUE_NAME_VALIDATOR_H
#define VEXOMODELVALIDATION_UNIQUE_NAME_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cUniqueNameValidator final : public virtual validation::IValidator
{
public:
    /// True for a child list of more than one element.
    tBool Support(const IModel& oModel) override;
    /// Checks the children of @p oModel, whatever it is. ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "UniqueNameValidator".
    std::string GetName() override;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_UNIQUE_NAME_VALIDATOR_H
