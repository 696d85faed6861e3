// The pool settings of the memory allocator service as its properties hold
// them: lists of numbers ("16,32,128,512,4096,65536") and their order.
//
//     tInt aSizes[42];
//     const tInt nSizes = vexo::services::ant::ParseList("16, 32;128/512", aSizes, 42);  // 4
//     vexo::services::ant::SortPoolInfo(aSizes, aCounts, nPools);
#ifndef VEXOMEMORY_POOL_SETTINGS_H
#define VEXOMEMORY_POOL_SETTINGS_H

#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * Reads up to @p i_nMaximum decimal numbers from @p i_strText into
 * @p o_pValues: blanks and tabs around a number are skipped, one ',', ';'
 * or '/' after it too; no digits read as 0, numbers beyond 2147483647 as
 * 2147483647. Any other character is never passed, so every further value
 * is 0. The count of values stored; 0 for a null or empty text.
 */
tInt ParseList(const tChar* i_strText, tInt* o_pValues, tInt i_nMaximum);

/// Sorts the first @p i_nCount pairs by ascending size, stably; each
/// element count moves with its size.
tVoid SortPoolInfo(tInt* io_pSizes, tInt* io_pElementCounts, tInt i_nCount);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEMORY_POOL_SETTINGS_H
