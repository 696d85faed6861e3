// KU_UTILS_COMPAT::cString: the string of the older interfaces with a
// number-to-text conversion over every built-in number type, so callers need
// not pick the overload of vexo_util::cString::FromType themselves.
//
//     KU_UTILS_COMPAT::cString::FromType(std::numeric_limits<char>::min())  // "-128"
//     KU_UTILS_COMPAT::cString::FromType(FLT_MAX, "%e")                   // "3.402823e+38"
#ifndef VEXO_UTIL_CORE_STRING_COMPAT_H
#define VEXO_UTIL_CORE_STRING_COMPAT_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace KU_UTILS_COMPAT
{

class cString : public vexo_util::cString
{
public:
    using vexo_util::cString::cString;

    cString() = default;
    cString(const vexo_util::cString& strValue) : vexo_util::cString(strValue) {}

    /**
     * The text of @p oValue through vexo_util::cString::FromType, passing
     * @p strFormat on (null or empty: plain decimal for integers).
     * Characters, 8- and 16-bit integers, int and enumerations go through the
     * signed 32-bit conversion (a character converts as its number), unsigned
     * int through the unsigned one, 64-bit integers, float and double through
     * their own; bool gives "true" or "false".
     */
    template <typename T>
    static vexo_util::cString FromType(T oValue, const tChar* strFormat = nullptr)
    {
        static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value,
                      "FromType converts numbers and enumerations");
        if constexpr (std::is_enum<T>::value)
        {
            return vexo_util::cString::FromType(static_cast<tInt32>(oValue), strFormat);
        }
        else if constexpr (std::is_same<T, tBool>::value || std::is_floating_point<T>::value)
        {
            return vexo_util::cString::FromType(oValue, strFormat);
        }
        else if constexpr (sizeof(T) < sizeof(tInt32) || (sizeof(T) == sizeof(tInt32) && std::is_signed<T>::value))
        {
            return vexo_util::cString::FromType(static_cast<tInt32>(oValue), strFormat);
        }
        else if constexpr (sizeof(T) == sizeof(tUInt32))
        {
            return vexo_util::cString::FromType(static_cast<tUInt32>(oValue), strFormat);
        }
        else if constexpr (std::is_signed<T>::value)
        {
            return vexo_util::cString::FromType(static_cast<tInt64>(oValue), strFormat);
        }
        else
        {
            return vexo_util::cString::FromType(static_cast<tUInt64>(oValue), strFormat);
        }
    }
};

} // namespace KU_UTILS_COMPAT

#endif // VEXO_UTIL_CORE_STRING_COMPAT_H
