/*
 * Checks numeric properties against the bounds of their description. Validate uses the type name
 * of the property as a key into the Checks table, which yields an instance of Check for the
 * matching C++ type, and that instance leaves the comparison to cOutOfBoundsChecker.
 */
#include <vexomodelvalidation/out_of_bounds_checker.h>
#include <vexomodelvalidation/property_range_validator.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

#include <unordered_map>

namespace vexo
{
namespace model
{
namespace lucky
{

namespace
{

// All instances of Check share this signature, which lets checks for different types stand in one
// table.
typedef tVoid (*tCheck)(IPropertyModel*, IPropertyDescriptionModel*, IValidationProtocolModel&);

template <typename T>
tVoid Check(IPropertyModel* pProperty, IPropertyDescriptionModel* pDescription, IValidationProtocolModel& oProtocol)
{
    cOutOfBoundsChecker<T>(pProperty, pDescription).RejectIfOutOfBounds(oProtocol);
}

// The table is built on the first call and then shared. It is read-only for callers, so iterators
// into it stay valid.
const std::unordered_map<std::string, tCheck>& Checks()
{
    // Keys must match the type name exactly, including case. Several names may lead to one check,
    // as "int", "tInt" and "tInt32" do. Mind that "float" is checked as tFloat32 but "tFloat" as
    // tFloat64.
    static const std::unordered_map<std::string, tCheck> s_mapChecks = {
        {"int", &Check<tInt32>},       {"tInt", &Check<tInt32>},       {"tInt32", &Check<tInt32>},
        {"tInt8", &Check<tInt8>},      {"tInt16", &Check<tInt16>},     {"tInt64", &Check<tInt64>},
        {"uint", &Check<tUInt32>},     {"tUInt", &Check<tUInt32>},     {"tUInt32", &Check<tUInt32>},
        {"tUInt8", &Check<tUInt8>},    {"tUInt16", &Check<tUInt16>},   {"tUInt64", &Check<tUInt64>},
        {"float", &Check<tFloat32>},   {"tFloat32", &Check<tFloat32>}, {"tFloat", &Check<tFloat64>},
        {"tFloat64", &Check<tFloat64>}, {"double", &Check<tFloat64>}};
    return s_mapChecks;
}

} // namespace

tBool cPropertyRangeValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IPropertyModel*>(&oModel) != nullptr;
}

tResult cPropertyRangeValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    IPropertyModel* pProperty = dynamic_cast<IPropertyModel*>(&oModel);
    if (pProperty == nullptr)
    {
        return ERR_NOERROR;
    }
    const auto itCheck = Checks().find(pProperty->GetType());
    // A type name without an entry has no numeric range to check and gives no finding.
    if (itCheck != Checks().end())
    {
        const std::shared_ptr<IPropertyDescriptionModel> pDescription = pProperty->GetPropertyDescription();
        // The local shared pointer keeps the description alive during the call. It may be null,
        // and the checker then receives a null pointer.
        itCheck->second(pProperty, pDescription.get(), oProtocol);
    }
    return ERR_NOERROR;
}

std::string cPropertyRangeValidator::GetName()
{
    return "PropertyRangeValidator";
}

} // namespace lucky
} // namespace model
} // namespace vexo
