// How often a receiver reports the same failure: a failure that recurs at
// every pass of a receive loop (no sender, a refused connection) would
// otherwise write one warning per pass. The first occurrence of a failure
// is reported at once; the same failure (same code and text) again within
// the period after its last report is only counted, and its next report,
// once the period has passed, carries the count. Flush hands out the
// counts that were not reported yet, at a stop.
//
//     cFailureThrottle oThrottle;                 // 5 s, steady clock
//     for (const auto& sReport : oThrottle.Note(nFailure))
//     {
//         report(sReport.nResult, sReport.nRepeats);
//     }
//     ...
//     for (const auto& sReport : oThrottle.Flush()) { ... }
//
// It keeps the last few distinct failures (s_nMaxFailures); a failure
// pushed out carries its count out with it. One thread at a time.
#ifndef VEXOIPCSDK_TRANSPORT_FAILURE_THROTTLE_H
#define VEXOIPCSDK_TRANSPORT_FAILURE_THROTTLE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

class cFailureThrottle
{
public:
    /// The time the period is measured in; any monotonic origin.
    typedef std::function<std::chrono::nanoseconds()> tClock;

    static constexpr std::chrono::seconds s_tmDefaultPeriod{5};
    static constexpr tSize s_nMaxFailures = 8;

    /// One report: the failure and how often it came unreported before.
    struct tReport
    {
        tResult nResult;
        tUInt64 nRepeats;
    };

    /// 5 s over the steady clock.
    cFailureThrottle();

    /// Replaces period and clock (an empty clock: the steady clock) and
    /// forgets every failure.
    tVoid Configure(std::chrono::nanoseconds tmPeriod, tClock fnClock);

    /// What to report now for @p nFailure: nothing, itself, or the held
    /// count of a failure it pushes out and itself.
    std::vector<tReport> Note(const tResult& nFailure);

    /// The failures with unreported repeats; afterwards none is known.
    std::vector<tReport> Flush();

    /// Forgets every failure and its count.
    tVoid Reset();

private:
    struct tFailure
    {
        std::string strKey;
        tResult nLast;
        /// Clock time of the last report.
        std::chrono::nanoseconds tmReported;
        tUInt64 nRepeats;
    };

    std::chrono::nanoseconds m_tmPeriod;
    tClock m_fnClock;
    /// Oldest report first.
    std::vector<tFailure> m_vecFailures;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_TRANSPORT_FAILURE_THROTTLE_H
