// CityHash 1.1 (64- and 32-bit forms), behind cStringUtil::GetHash and
// GetHash32. Private to the library.
#ifndef VEXO_UTIL_SRC_CORE_CITY_HASH_H
#define VEXO_UTIL_SRC_CORE_CITY_HASH_H

#include <vexo_util/core/types.h>

namespace vexo_util
{
namespace detail
{

tUInt64 CityHash64(const tChar* pData, tSize nLength);
tUInt32 CityHash32(const tChar* pData, tSize nLength);

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_SRC_CORE_CITY_HASH_H
