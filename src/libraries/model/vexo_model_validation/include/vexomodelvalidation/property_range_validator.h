// cPropertyRangeValidator: a property of a number type holds a value of
// that type within the bounds of its description, and the description's
// bounds fit the type. The type name selects the type, exactly as written:
//
//   "int", "tInt", "tInt32"           signed 32-bit
//   "tInt8", "tInt16", "tInt64"       signed 8, 16, 64-bit
//   "uint", "tUInt", "tUInt32"        unsigned 32-bit
//   "tUInt8", "tUInt16", "tUInt64"    unsigned 8, 16, 64-bit
//   "float", "tFloat32"               32-bit floating point
//   "tFloat", "tFloat64", "double"    64-bit floating point
//
// Every other type is not checked. Findings are warnings (see
// cOutOfBoundsChecker).
#ifndef VEXOMODELVALIDATION_PROPERTY_RANGE_VALIDATOR_H
#define VEXOMODELVALIDATION_PROPERTY_RANGE_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace lucky
{

class cPropertyRangeValidator final : public virtual validation::IValidator
{
public:
    /// True for a property.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "PropertyRangeValidator".
    std::string GetName() override;
};

} // namespace lucky
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_PROPERTY_RANGE_VALIDATOR_H
