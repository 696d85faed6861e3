// The bounds check of one property value of a number type T: the value text,
// and the minimum and maximum texts of the property's description, read as
// T and compared (both bounds inclusive). Texts are read in decimal (floating
// types also in the C library's other forms); a text with anything after the
// number, a number T cannot hold, an infinity or not-a-number does not read.
// A bound that does not read is replaced by the type's own limit.
//
//   cOutOfBoundsChecker<tInt8> oChecker(pProperty, pDescription);
//   if (oChecker.RejectIfOutOfBounds(oProtocol)) { ... warnings added ... }
#ifndef VEXOMODELVALIDATION_OUT_OF_BOUNDS_CHECKER_H
#define VEXOMODELVALIDATION_OUT_OF_BOUNDS_CHECKER_H

#include <vexomodel.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyModel;
class IPropertyDescriptionModel;

namespace lucky
{

/// A text that does not read as the number type asked for.
class cConversionError : public std::runtime_error
{
public:
    cConversionError();
};

/// @p strText read as a T; throws cConversionError when it does not read.
/// Signed integers read as strtoll reads base 10, unsigned ones the same
/// without a minus sign, floating types as strtold reads.
template <typename T>
T try_conversion_from_string(const std::string& strText);

/// The decimal text of @p oValue as an output stream writes it by default
/// (8-bit integers as numbers, floating values with six digits).
template <typename T>
std::string to_bound_text(T oValue);

template <typename T>
class cOutOfBoundsChecker
{
public:
    /// Reads the bounds of @p pDescription (may be null) and the value of
    /// @p pProperty, and fetches the property's own protocol.
    cOutOfBoundsChecker(IPropertyModel* pProperty, IPropertyDescriptionModel* pDescription);

    /**
     * One warning per finding, in this order: "PROPERTY_MINIMUM_OUT_OF_BOUNDS",
     * "PROPERTY_MAXIMUM_OUT_OF_BOUNDS", "PROPERTY_VALUE_OUT_OF_BOUNDS"; each
     * named after the property's path, in the property's own protocol and
     * copied into @p oProtocol (in @p oProtocol alone without own protocol).
     * @return whether there was a finding
     */
    tBool RejectIfOutOfBounds(IValidationProtocolModel& oProtocol) const;

    T GetMinimum() const { return m_oMinimum; }
    T GetMaximum() const { return m_oMaximum; }

private:
    tVoid Reject(IValidationProtocolModel& oProtocol, const tChar* strCode, const std::string& strDescription) const;

    std::shared_ptr<IValidationProtocolModel> m_pProtocol;
    T m_oMinimum;
    T m_oMaximum;
    T m_oValue;
    std::string m_strValue;
    std::string m_strPath;
    std::string m_strType;
    tBool m_bValueOutOfBounds = false;
    tBool m_bMinimumInvalid = false;
    tBool m_bMaximumInvalid = false;
};

extern template class cOutOfBoundsChecker<tInt8>;
extern template class cOutOfBoundsChecker<tInt16>;
extern template class cOutOfBoundsChecker<tInt32>;
extern template class cOutOfBoundsChecker<tInt64>;
extern template class cOutOfBoundsChecker<tUInt8>;
extern template class cOutOfBoundsChecker<tUInt16>;
extern template class cOutOfBoundsChecker<tUInt32>;
extern template class cOutOfBoundsChecker<tUInt64>;
extern template class cOutOfBoundsChecker<tFloat32>;
extern template class cOutOfBoundsChecker<tFloat64>;

} // namespace lucky
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_OUT_OF_BOUNDS_CHECKER_H
