// Scheduling of POSIX threads: the scheduling class, a priority relative to
// the class's range and the set of processors a thread may run on, applied
// to any thread by its native handle, and a thread that applies its own
// scheduling before it runs its function:
//
//   tSchedulingParameters oParameters(tSchedulingClass::RealTime, 0.5);
//   std::thread oThread;
//   cResult oResult = create_thread_with_scheduling_impl(oThread, oParameters, [] { Work(); });
//
// A priority of 0 is the lowest and 1 the highest of the class; a value
// outside 0 to 1 (or not a number) asks for the middle of the range. The
// functions keep no state and may be called from any thread.
#ifndef VEXO_UTIL_SYS_SCHEDULING_H
#define VEXO_UTIL_SYS_SCHEDULING_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <thread>
#include <vector>

namespace vexo_util
{

enum class tSchedulingClass : tInt32
{
    /// Ordinary time-sharing scheduling.
    Default = 0,
    /// Ordinary time-sharing scheduling.
    Normal = 1,
    /// First-in-first-out real-time scheduling.
    RealTime = 2
};

struct tSchedulingParameters
{
    /// Class Default, priority 0.5, every processor.
    tSchedulingParameters();
    /// Every processor.
    tSchedulingParameters(tSchedulingClass i_eClass, tFloat64 i_f64Priority);
    tSchedulingParameters(const tSchedulingParameters&) = default;
    tSchedulingParameters& operator=(const tSchedulingParameters&) = default;

    tSchedulingClass eClass;
    tFloat64 f64Priority;
    /// Entry i allows processor i; empty allows every processor.
    std::vector<bool> oAffinity;
};

/// The POSIX thread handle (pthread_t) as a number.
typedef tUInt64 tNativeThreadHandle;

/**
 * Policy SCHED_OTHER for Default and Normal, SCHED_FIFO for RealTime.
 * @retval ERR_NOT_SUPPORTED another class; the thread is not touched
 * @retval ERR_FAILED        the system refused the policy or priority
 */
tResult set_priority(tNativeThreadHandle i_nHandle, tSchedulingClass i_eClass,
                     tFloat64 i_f64Priority);
/**
 * Class RealTime for SCHED_FIFO, Normal for every other policy; priority
 * 0.5 where the policy has a single priority.
 * @retval ERR_UNEXPECTED the scheduling could not be read; outputs untouched
 */
tResult get_priority(tNativeThreadHandle i_nHandle, tSchedulingClass& o_eClass,
                     tFloat64& o_f64Priority);
/**
 * Allows the processors whose entries are true, among the online ones (at
 * most 1024); entries past them are ignored; empty allows all online ones.
 * @retval ERR_FAILED the system refused the set (no allowed processor)
 */
tResult set_cpu_affinity(tNativeThreadHandle i_nHandle, const std::vector<bool>& i_oAffinity);
/**
 * One entry per online processor (at most 1024): whether the thread may
 * run on it. The vector is cleared first.
 * @retval ERR_UNEXPECTED the set could not be read
 */
tResult get_cpu_affinity(tNativeThreadHandle i_nHandle, std::vector<bool>& o_oAffinity);
/// set_priority, then set_cpu_affinity; the first failure ends it.
tResult set_scheduling(tNativeThreadHandle i_nHandle, const tSchedulingParameters& i_oParameters);
/// get_priority, then get_cpu_affinity; the first failure ends it.
tResult get_scheduling(const tNativeThreadHandle& i_nHandle, tSchedulingParameters& o_oParameters);
/// The calling thread's handle.
tNativeThreadHandle get_native_handle_of_this_thread();
/**
 * Starts a thread that applies @p i_oParameters to itself and, only when
 * that succeeded, calls @p i_fnFunction. Returns once the scheduling is
 * applied: on success the running thread is moved into @p o_oThread; on
 * failure the new thread has ended and been joined, @p o_oThread is left
 * as it was and the failure of set_scheduling is returned.
 * @retval ERR_FAILED no thread could be started
 * @retval ERR_MEMORY no memory for it
 */
tResult create_thread_with_scheduling_impl(std::thread& o_oThread,
                                           const tSchedulingParameters& i_oParameters,
                                           std::function<tVoid()> i_fnFunction);

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_SCHEDULING_H
