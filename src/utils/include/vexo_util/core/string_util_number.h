// Value-to-text conversion behind cStringUtil::FromType.
#ifndef VEXO_UTIL_CORE_STRING_UTIL_NUMBER_H
#define VEXO_UTIL_CORE_STRING_UTIL_NUMBER_H

#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/**
 * Formats @p nValue printf-style into @p strBufferResult (at most
 * @p szBufferResult - 1 characters arrive). A null or empty @p strFormat
 * selects the default format of the type. When the text does not fit the
 * internal work buffer the caller's buffer stays unchanged.
 * Instantiated for tInt32, tUInt32, tInt64, tUInt64, tFloat32 and tFloat64.
 * @return @p strBufferResult
 */
template <typename T>
const tChar* FromTypeT(T nValue, tChar* strBufferResult, tSize szBufferResult,
                       const tChar* strFormat);

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_STRING_UTIL_NUMBER_H
