// Conversion policies of the property types: stateless structures of static
// operations that convert another property value into a T (Convert), give
// and parse the text form of a T (ToString, FromString) and write and read
// its raw form (ToRaw, FromRaw). Each property value is bound to one policy
// at compile time.
//
// A source value is known only by its type name and its raw or text form.
// No conversion checks ranges: narrowing keeps the low bits. Text forms:
// "true"/"false", decimal integers, floating point in fixed point with six
// decimals (at most 63 characters), file lists joined with ";" and split at
// "," and ";".
#ifndef VEXOBASE_PROPERTYCONVERT_H
#define VEXOBASE_PROPERTYCONVERT_H

#include <vexobase/nanoseconds.h>
#include <vexobase/property_intf.h>
#include <vexobase/rawmemory_intf.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace vexo
{
namespace base
{
namespace ant
{
namespace detail
{

/// The ten numeric property types.
template <typename T>
struct is_property_number
    : std::integral_constant<
          bool, std::is_same<T, tInt8>::value || std::is_same<T, tUInt8>::value ||
                    std::is_same<T, tInt16>::value || std::is_same<T, tUInt16>::value ||
                    std::is_same<T, tInt32>::value || std::is_same<T, tUInt32>::value ||
                    std::is_same<T, tInt64>::value || std::is_same<T, tUInt64>::value ||
                    std::is_same<T, tFloat32>::value || std::is_same<T, tFloat64>::value>
{
};

/// Truncates toward zero into I, saturating at its limits; NaN gives 0.
template <typename I>
I saturate_float(tFloat64 fValue)
{
    if (std::isnan(fValue))
    {
        return 0;
    }
    // 2^(digits) is exact in double; the largest I is not.
    constexpr tFloat64 fUpper = static_cast<tFloat64>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (fValue >= fUpper)
    {
        return std::numeric_limits<I>::max();
    }
    if (std::is_unsigned<I>::value)
    {
        if (fValue <= -1.0)
        {
            return 0;
        }
    }
    else if (fValue <= static_cast<tFloat64>(std::numeric_limits<I>::min()))
    {
        return std::numeric_limits<I>::min();
    }
    return static_cast<I>(fValue);
}

/// The numeric cast of the conversions: two's complement between integers,
/// rounding to nearest into floating point, truncation through a saturated
/// 32-bit (64-bit for 64-bit targets) intermediate from floating point.
template <typename F, typename T>
T number_cast(F oValue)
{
    if constexpr (std::is_floating_point<F>::value && std::is_integral<T>::value)
    {
        typedef typename std::conditional<
            sizeof(T) == 8,
            typename std::conditional<std::is_signed<T>::value, tInt64, tUInt64>::type,
            typename std::conditional<std::is_signed<T>::value, tInt32, tUInt32>::type>::type
            intermediate_type;
        return static_cast<T>(saturate_float<intermediate_type>(static_cast<tFloat64>(oValue)));
    }
    else
    {
        return static_cast<T>(oValue);
    }
}

/// The type that cString::FromType formats a T as.
template <typename T>
struct text_format_type
{
    typedef T type;
};

template <>
struct text_format_type<tInt8>
{
    typedef tInt32 type;
};

template <>
struct text_format_type<tUInt8>
{
    typedef tInt32 type;
};

template <>
struct text_format_type<tInt16>
{
    typedef tInt32 type;
};

template <>
struct text_format_type<tUInt16>
{
    typedef tInt32 type;
};

/// The type that a number text is parsed as before it is cast to T.
template <typename T>
struct text_parse_type
{
    typedef typename std::conditional<
        std::is_floating_point<T>::value, tFloat64,
        typename std::conditional<std::is_signed<T>::value, tInt64, tUInt64>::type>::type type;
};

} // namespace detail

/// Policy of tBool and the ten numeric types.
struct cPropertyConvert
{
    static tResult Convert(const IPropertyValue& oProp, tBool& oValue);
    static tResult Convert(const IPropertyValue& oProp, tUInt64& oValue);
    static tResult Convert(const IPropertyValue& oProp, tInt64& oValue);
    static tResult Convert(const IPropertyValue& oProp, tUInt32& oValue);
    static tResult Convert(const IPropertyValue& oProp, tInt32& oValue);
    static tResult Convert(const IPropertyValue& oProp, tUInt16& oValue);
    static tResult Convert(const IPropertyValue& oProp, tInt16& oValue);
    static tResult Convert(const IPropertyValue& oProp, tUInt8& oValue);
    static tResult Convert(const IPropertyValue& oProp, tInt8& oValue);
    static tResult Convert(const IPropertyValue& oProp, tFloat32& oValue);
    static tResult Convert(const IPropertyValue& oProp, tFloat64& oValue);

    /// Always succeeds; see cString::ToType for bool.
    static tResult FromString(const vexo_util::cString& strValue, tBool& bValue);

    /// Passes on the integer parsers' exceptions ("stoll", "stoull") and
    /// leaves @p oValue unchanged then.
    template <typename T,
              typename = typename std::enable_if<detail::is_property_number<T>::value>::type>
    static tResult FromString(const vexo_util::cString& strValue, T& oValue)
    {
        typename detail::text_parse_type<T>::type oParsed = 0;
        strValue.ToType(oParsed);
        oValue = detail::number_cast<typename detail::text_parse_type<T>::type, T>(oParsed);
        return ERR_NOERROR;
    }

    /// Replaces the content of @p strValue; always succeeds.
    template <typename T, typename = typename std::enable_if<detail::is_property_number<T>::value ||
                                                             std::is_same<T, tBool>::value>::type>
    static tResult ToString(const T& oValue, vexo_util::cString& strValue)
    {
        strValue = vexo_util::cString::FromType(
            static_cast<typename detail::text_format_type<T>::type>(oValue));
        return ERR_NOERROR;
    }

    /// The result of @p oToMem's Set with the @p szSizeOfData bytes at @p pData.
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem);
    /// Copies the block when it has exactly @p szSizeOfData bytes, else
    /// ERR_MEMORY and @p pData unchanged.
    static tResult FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

/// Policy of cString. Raw form: the characters and one zero byte.
struct cPropertyStringConversion
{
    static tResult Convert(const IPropertyValue& oPropertyType, vexo_util::cString& oToValue);
    static tResult ToString(const vexo_util::cString& oValue, vexo_util::cString& strValue);
    static tResult FromString(const vexo_util::cString& strValue, vexo_util::cString& oValue);
    /// @p pData is the cString itself; the width is not used.
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem);
    /// Reads up to the first zero byte and never past the block's end.
    static tResult FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

/// Policy of cFilename and, through its base, cFilepath. Names are taken
/// as they are: no trimming, no separator change, no cleaning.
struct cFilenameConversion
{
    static tResult Convert(const IPropertyValue& oPropertyType, vexo_util::cFilename& oToValue);
    static tResult FromString(const vexo_util::cString& strValue, vexo_util::cFilename& oValue);
    static tResult ToString(const vexo_util::cFilename& oValue, vexo_util::cString& strValue);
    /// @p pData is the cFilename itself; the width is not used.
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem);
    static tResult FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

/// Policy of cFilenameList and cFilepathList. Lists have no raw form.
struct cFilenameListConversion
{
    static tResult Convert(const IPropertyValue& oPropertyType, vexo_util::cFilenameList& oToValue);
    static tResult FromString(const vexo_util::cString& strValue, vexo_util::cFilenameList& oValue);
    /// Appends to @p strValue.
    static tResult ToString(const vexo_util::cFilenameList& oValue, vexo_util::cString& strValue);
    static tResult Convert(const IPropertyValue& oPropertyType, vexo_util::cFilepathList& oToValue);
    static tResult FromString(const vexo_util::cString& strValue, vexo_util::cFilepathList& oValue);
    static tResult ToString(const vexo_util::cFilepathList& oValue, vexo_util::cString& strValue);
    /// Writes nothing.
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem);
    /// Reads nothing; the list stays unchanged.
    static tResult FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

} // namespace ant

namespace flash
{

/// Policy of tNanoSeconds: the count as a tInt64.
struct cPropertyNanoSecondsConversion
{
    static tResult Convert(const ant::IPropertyValue& oPropertyType, tNanoSeconds& oToValue);
    static tResult ToString(const tNanoSeconds& oValue, vexo_util::cString& strValue);
    /// Passes on the exceptions of the integer parser ("stoll").
    static tResult FromString(const vexo_util::cString& strValue, tNanoSeconds& oValue);
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, ant::IRawMemory& oToMem);
    static tResult FromRaw(const ant::IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

/// Policy of values held in a standard string; type name "cString".
struct cPropertyStdStringConversion
{
    static tResult Convert(const ant::IPropertyValue& oPropertyType, std::string& oToValue);
    static tResult ToString(const std::string& oValue, vexo_util::cString& strValue);
    static tResult FromString(const vexo_util::cString& strValue, std::string& oValue);
    /// @p pData is the standard string itself; the width is not used.
    static tResult ToRaw(const tVoid* pData, tSize szSizeOfData, ant::IRawMemory& oToMem);
    /// All bytes but the last (the terminating zero); zero bytes inside stay.
    static tResult FromRaw(const ant::IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData);
};

} // namespace flash
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTYCONVERT_H
