// The sample of the system status source: CPU load, memory figures and the
// wall-clock time, 96 bytes without gaps in the memory layout of the
// little-endian target, and the DDL document that describes it to readers
// of the stream ("md_struct" "tSystemStatus", deserialized).
#ifndef VEXOSYSTEMSTATUS_SYSTEM_STATUS_H
#define VEXOSYSTEMSTATUS_SYSTEM_STATUS_H

#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace system_status
{

struct tCpuStatus
{
    /// Load of all processors since the previous sample in percent, 0 to
    /// 100; -1 when the system's counters went backwards.
    tFloat64 fUsageTotal;
    /// CPU time of this process per elapsed time in percent of one
    /// processor (above 100 with several busy); -1 when no time elapsed or
    /// the counters went backwards.
    tFloat64 fUsageProcess;
};

/// All in bytes.
struct tMemoryStatus
{
    tUInt64 nPhysicalMemoryTotal;
    /// Without free memory, page cache and buffers.
    tUInt64 nPhysicalMemoryUsed;
    /// Resident set of this process.
    tUInt64 nPhysicalMemoryUsedByProcess;
    /// Main memory plus swap.
    tUInt64 nVirtualMemoryTotal;
    tUInt64 nVirtualMemoryUsed;
    /// Address space of this process.
    tUInt64 nVirtualMemoryUsedByProcess;
    /// What the process heap holds, free and in use.
    tUInt64 nMallocTotal;
    tUInt64 nMallocFree;
    tUInt64 nMallocUsed;
};

struct tSystemStatus
{
    tCpuStatus sCpuStatus;
    tMemoryStatus sMemoryStatus;
    /// When the sample was filled: nanoseconds since 1970-01-01 00:00:00 UTC.
    tUInt64 nSystemTime;
};

// The stream's readers decode the bytes by the DDL document's positions.
static_assert(sizeof(tCpuStatus) == 16, "tCpuStatus has gaps");
static_assert(sizeof(tMemoryStatus) == 72, "tMemoryStatus has gaps");
static_assert(sizeof(tSystemStatus) == 96, "tSystemStatus has gaps");
static_assert(offsetof(tSystemStatus, sCpuStatus) == 0, "");
static_assert(offsetof(tSystemStatus, sMemoryStatus) == 16, "");
static_assert(offsetof(tSystemStatus, nSystemTime) == 88, "");
static_assert(offsetof(tCpuStatus, fUsageProcess) == 8, "");
static_assert(offsetof(tMemoryStatus, nPhysicalMemoryUsed) == 8, "");
static_assert(offsetof(tMemoryStatus, nPhysicalMemoryUsedByProcess) == 16, "");
static_assert(offsetof(tMemoryStatus, nVirtualMemoryTotal) == 24, "");
static_assert(offsetof(tMemoryStatus, nVirtualMemoryUsed) == 32, "");
static_assert(offsetof(tMemoryStatus, nVirtualMemoryUsedByProcess) == 40, "");
static_assert(offsetof(tMemoryStatus, nMallocTotal) == 48, "");
static_assert(offsetof(tMemoryStatus, nMallocFree) == 56, "");
static_assert(offsetof(tMemoryStatus, nMallocUsed) == 64, "");

/// The struct that one sample buffer holds.
constexpr const tChar* g_strSystemStatusStruct = "tSystemStatus";

/// The DDL document (language 4.00) of tSystemStatus, tCpuStatus and
/// tMemoryStatus: every element little endian with alignment 1.
extern const tChar* const g_strSystemStatusDescription;

} // namespace system_status
} // namespace vexo

#endif // VEXOSYSTEMSTATUS_SYSTEM_STATUS_H
