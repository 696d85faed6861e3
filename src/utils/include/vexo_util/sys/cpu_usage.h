// CPU load of the machine and of this process between two samples.
//
//   cCPUUsage oUsage;
//   ...
//   double fTotal = 0, fProcess = 0;
//   oUsage.GetCurrent(fTotal, fProcess); // percent since construction
#ifndef VEXO_UTIL_SYS_CPU_USAGE_H
#define VEXO_UTIL_SYS_CPU_USAGE_H

#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Samples /proc/stat and times(); each GetCurrent reports the load since
/// the previous sample and takes a new one.
class cCPUUsage
{
public:
    /// Takes the first sample.
    cCPUUsage();
    virtual ~cCPUUsage();

    /// Takes a sample, replacing the last one.
    tVoid Init();

    /**
     * Load in percent since the previous sample, then takes a new one.
     * @param[out] fTotal   busy share of all processors; -1 when the machine
     *                      counters went backwards, not a number when no
     *                      clock tick passed
     * @param[out] fProcess CPU time of this process per elapsed time (above
     *                      100 with several processors busy); -1 when no
     *                      clock tick passed or the counters went backwards
     */
    tVoid GetCurrent(double& fTotal, double& fProcess);

private:
    // Counters of the first line of /proc/stat, in clock ticks.
    tUInt64 m_nUser;
    tUInt64 m_nNice;
    tUInt64 m_nSystem;
    tUInt64 m_nIdle;
    // Of times(), in clock ticks: the elapsed count and this process's times.
    tInt64 m_nElapsed;
    tInt64 m_nProcessSystem;
    tInt64 m_nProcessUser;
};

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_CPU_USAGE_H
