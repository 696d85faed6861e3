/*
 * Checks whether a property's text is a number of type T within the minimum and maximum of its
 * description. The constructor does the work: it starts from the limits of T, replaces them with
 * the described bounds, converts the value and keeps the outcome as flags and texts.
 * RejectIfOutOfBounds later turns these into warnings without parsing again. Conversion runs
 * through the read_number overload chosen by the kind of T, and each overload throws
 * cConversionError for text it cannot use.
 */
#include <vexomodelvalidation/out_of_bounds_checker.h>

#include <vexomodelcommand/command_domain.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <type_traits>

namespace vexo
{
namespace model
{
namespace lucky
{

namespace
{

template <typename T, typename TRead>
tBool test_upper_bound(TRead oRead)
{
    return oRead <= static_cast<TRead>(std::numeric_limits<T>::max());
}

template <typename T, typename TRead>
tBool test_lower_bound(TRead oRead)
{
    // Uses lowest() because min() of a floating-point type is its smallest positive normal value
    // and would shut out 0 and negatives.
    return oRead >= static_cast<TRead>(std::numeric_limits<T>::lowest());
}

template <typename T, typename TRead>
tBool test_if_integral(TRead /*oRead*/)
{
    return std::is_integral<T>::value == std::is_integral<TRead>::value;
}

template <typename T, typename TRead>
tBool value_fits_type(TRead oRead)
{
    // Compares in the wide read type, before the narrowing cast: "300" read for a signed 8-bit
    // type arrives as 300, exceeds 127 and fails.
    return test_upper_bound<T>(oRead) && test_lower_bound<T>(oRead) && test_if_integral<T>(oRead);
}

/// Whether the C library's parse stopped at @p pEnd after reading
/// everything of @p strText, without range error.
tBool read_whole(const std::string& strText, const tChar* pEnd)
{
    // Relies on errno having been cleared before the parse. Empty text leaves pEnd at the start
    // and fails; "5.5" read as an integer stops at the point and fails too.
    return errno != ERANGE && pEnd != strText.c_str() && pEnd == strText.c_str() + strText.size();
}

template <typename T>
std::enable_if_t<std::is_integral<T>::value && std::is_signed<T>::value, T> read_number(const std::string& strText)
{
    tChar* pEnd = nullptr;
    // strtoll does not clear errno on success, so an old ERANGE would make good text fail. For
    // 64-bit types errno is what reveals an overflow, as the clamped result would pass
    // value_fits_type.
    errno = 0;
    const long long nRead = std::strtoll(strText.c_str(), &pEnd, 10);
    if (!read_whole(strText, pEnd) || !value_fits_type<T>(nRead))
    {
        throw cConversionError();
    }
    return static_cast<T>(nRead);
}

template <typename T>
std::enable_if_t<std::is_integral<T>::value && std::is_unsigned<T>::value, T> read_number(const std::string& strText)
{
    // strtoull takes a minus sign and wraps the number around: only a
    // negative zero ("-0", "-00") is a value here, 0.
    std::size_t nFirst = 0;
    while (nFirst < strText.size() && std::isspace(static_cast<unsigned char>(strText[nFirst])) != 0)
    {
        ++nFirst;
    }
    const bool bNegative = nFirst < strText.size() && strText[nFirst] == '-';
    tChar* pEnd = nullptr;
    errno = 0;
    const unsigned long long nRead = std::strtoull(strText.c_str(), &pEnd, 10);
    // The sign test is needed beside the range test: "-18446744073709551615" wraps to 1, which
    // would fit even an 8-bit type.
    if (!read_whole(strText, pEnd) || !value_fits_type<T>(nRead) || (bNegative && nRead != 0))
    {
        throw cConversionError();
    }
    return static_cast<T>(nRead);
}

template <typename T>
std::enable_if_t<std::is_floating_point<T>::value, T> read_number(const std::string& strText)
{
    tChar* pEnd = nullptr;
    // Overflow returns an infinity, which isfinite turns away along with "inf" and "nan"; "1e39"
    // is finite but exceeds the 32-bit float maximum of about 3.4e38.
    const long double fRead = std::strtold(strText.c_str(), &pEnd);
    // Only an overflow makes the number unusable; an underflow rounds.
    if (pEnd == strText.c_str() || pEnd != strText.c_str() + strText.size() || !std::isfinite(fRead) ||
        !value_fits_type<T>(fRead))
    {
        throw cConversionError();
    }
    return static_cast<T>(fRead);
}

template <typename T>
tBool value_is_out_of_bounds(T oValue, T oMinimum, T oMaximum)
{
    // Both bounds are inclusive: with 0 to 10, the value 10 passes and 11 does not.
    return oValue < oMinimum || oValue > oMaximum;
}

} // namespace

cConversionError::cConversionError() : std::runtime_error("")
{
}

template <typename T>
T try_conversion_from_string(const std::string& strText)
{
    return read_number<T>(strText);
}

template <typename T>
std::string to_bound_text(T oValue)
{
    std::ostringstream oText;
    // Unary plus writes 8-bit integers as numbers, not as characters.
    oText << +oValue;
    return oText.str();
}

template <typename T>
cOutOfBoundsChecker<T>::cOutOfBoundsChecker(IPropertyModel* pProperty, IPropertyDescriptionModel* pDescription)
    : m_oMinimum(std::numeric_limits<T>::lowest()), m_oMaximum(std::numeric_limits<T>::max()), m_oValue()
{
    if (pDescription != nullptr)
    {
        const std::string strMinimum = pDescription->GetMinimumValue();
        if (!strMinimum.empty())
        {
            try
            {
                // A throw skips the assignment, so an unusable minimum leaves the type's limit in
                // force for the value check and the messages.
                m_oMinimum = try_conversion_from_string<T>(strMinimum);
            }
            catch (const cConversionError&)
            {
                m_bMinimumInvalid = true;
            }
        }
        const std::string strMaximum = pDescription->GetMaximumValue();
        if (!strMaximum.empty())
        {
            try
            {
                m_oMaximum = try_conversion_from_string<T>(strMaximum);
            }
            catch (const cConversionError&)
            {
                m_bMaximumInvalid = true;
            }
        }
    }
    if (pProperty == nullptr)
    {
        m_bValueOutOfBounds = true;
        return;
    }
    m_strValue = pProperty->GetValue();
    try
    {
        m_oValue = try_conversion_from_string<T>(m_strValue);
        // Needs both bounds settled above. Text that does not convert to T skips this comparison
        // and sets the same flag in the handler.
        m_bValueOutOfBounds = value_is_out_of_bounds(m_oValue, m_oMinimum, m_oMaximum);
    }
    catch (const cConversionError&)
    {
        m_bValueOutOfBounds = true;
    }
    m_strType = pProperty->GetType();
    m_strPath = ant::cModelUtil::GetObjectPath(*pProperty).ToString();
    m_pProtocol = validation::cValidationUtils::GetOrCreate(pProperty);
}

// Reports up to three warnings, one for each flag set. The result is true even when just a
// described bound is unusable and the value itself fits.
template <typename T>
tBool cOutOfBoundsChecker<T>::RejectIfOutOfBounds(IValidationProtocolModel& oProtocol) const
{
    const std::string strMinimum = to_bound_text(m_oMinimum);
    const std::string strMaximum = to_bound_text(m_oMaximum);
    if (m_bMinimumInvalid)
    {
        Reject(oProtocol, "PROPERTY_MINIMUM_OUT_OF_BOUNDS",
               format_string("The defined minimum of '%s' does not fit\nType '%s'\nMinimum: %s", m_strPath.c_str(),
                             m_strType.c_str(), strMinimum.c_str()));
    }
    if (m_bMaximumInvalid)
    {
        Reject(oProtocol, "PROPERTY_MAXIMUM_OUT_OF_BOUNDS",
               format_string("The defined maximum of '%s' does not fit\nType '%s'\nMaximum: %s", m_strPath.c_str(),
                             m_strType.c_str(), strMaximum.c_str()));
    }
    if (m_bValueOutOfBounds)
    {
        Reject(oProtocol, "PROPERTY_VALUE_OUT_OF_BOUNDS",
               format_string("The value '%s' of '%s' is out of bounds\nMinimum: %s\nMaximum %s", m_strValue.c_str(),
                             m_strPath.c_str(), strMinimum.c_str(), strMaximum.c_str()));
    }
    return m_bMinimumInvalid || m_bMaximumInvalid || m_bValueOutOfBounds;
}

template <typename T>
tVoid cOutOfBoundsChecker<T>::Reject(IValidationProtocolModel& oProtocol, const tChar* strCode,
                                     const std::string& strDescription) const
{
    if (m_pProtocol)
    {
        // Records the warning in the property's own protocol first, then passes what that call
        // returns on to the caller's protocol.
        oProtocol.Reject(m_pProtocol->Reject(m_strPath, IValidationElementModel::RT_Warning, strCode, strDescription));
        return;
    }
    oProtocol.Reject(m_strPath, IValidationElementModel::RT_Warning, strCode, strDescription);
}

// The template bodies live in this source file, so other translation units depend on the
// instantiations below; a further number type needs its own line.
#define VEXOMODELVALIDATION_NUMBER_TYPE(type)                                                                       \
    template type try_conversion_from_string<type>(const std::string&);                                            \
    template std::string to_bound_text<type>(type);                                                                \
    template class cOutOfBoundsChecker<type>

VEXOMODELVALIDATION_NUMBER_TYPE(tInt8);
VEXOMODELVALIDATION_NUMBER_TYPE(tInt16);
VEXOMODELVALIDATION_NUMBER_TYPE(tInt32);
VEXOMODELVALIDATION_NUMBER_TYPE(tInt64);
VEXOMODELVALIDATION_NUMBER_TYPE(tUInt8);
VEXOMODELVALIDATION_NUMBER_TYPE(tUInt16);
VEXOMODELVALIDATION_NUMBER_TYPE(tUInt32);
VEXOMODELVALIDATION_NUMBER_TYPE(tUInt64);
VEXOMODELVALIDATION_NUMBER_TYPE(tFloat32);
VEXOMODELVALIDATION_NUMBER_TYPE(tFloat64);

#undef VEXOMODELVALIDATION_NUMBER_TYPE

} // namespace lucky
} // namespace model
} // namespace vexo
