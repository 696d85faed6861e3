// Readers behind cSystem's memory figures, apart from their fixed sources so
// that they can be run on prepared files and reports.
#ifndef VEXO_UTIL_SYS_SYSTEM_PRIVATE_H
#define VEXO_UTIL_SYS_SYSTEM_PRIVATE_H

#include <vexo_util/core/types.h>

namespace vexo_util
{
namespace detail
{

/// MemTotal - MemFree - Cached - Buffers of a meminfo file, in bytes; 0 when
/// the file cannot be opened or the figures are inconsistent.
tUInt64 ReadMemInfoUsed(const tChar* strPath);

/// The kilobyte figure of the first line starting with @p strKey (such as
/// "VmRSS:") of a process status file, in bytes; -1024 as tUInt64 when there
/// is no such line or no such file.
tUInt64 ReadStatusFigure(const tChar* strPath, const tChar* strKey);

/**
 * Reads the allocator's XML report @p strReport (version "1").
 * @param nMappedBytes added to the total when the report has no mmap total
 * @return true when the report gave the three figures (and total >= free);
 *         false leaves them as they were
 */
tBool ReadMallocReport(const tChar* strReport, tUInt64 nMappedBytes, tUInt64& nMallocTotal,
                       tUInt64& nMallocFree, tUInt64& nMallocUsed);

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_SYS_SYSTEM_PRIVATE_H
