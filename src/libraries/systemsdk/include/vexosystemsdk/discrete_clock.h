// Clocks that show exactly the time they were last given and do not run by
// themselves, for a clock that steps with the data:
//
//     auto pClock = make_object_ptr<vexo::system::flash::cDiscreteClock>("samples");
//     pClock->SetTime(tNanoSeconds(10));   // update event 0 -> 10
//     pClock->SetTime(tNanoSeconds(3));    // back: reset-begin and reset-end 10 -> 3
//
// A step to the same time counts as forward. The time is atomic: readers on
// any thread see the old or the new time. Setters are not serialised with
// each other; the events go out on the setter's thread.
#ifndef VEXOSYSTEMSDK_DISCRETE_CLOCK_H
#define VEXOSYSTEMSDK_DISCRETE_CLOCK_H

#include <vexosystemsdk/base_clock.h>

#include <vexobase/nanoseconds.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace system
{
namespace ant
{

/// In microseconds.
class cDiscreteClock : public cBaseClock
{
public:
    explicit cDiscreteClock(const tChar* i_strName);
    ~cDiscreteClock() override;

    tTimeStamp GetTime() const override;
    /// Reset-begin event, the new time, reset-end event.
    tResult Reset(tTimeStamp i_nNewTime);
    /// A reset when @p i_nNewTime is earlier, else the new time and an
    /// update event.
    tResult SetTime(tTimeStamp i_nNewTime);

private:
    std::atomic<tInt64> m_nCurrentTime{0};
};

} // namespace ant

namespace flash
{

/// In nanoseconds; the microsecond forms take the time times 1000.
class cDiscreteClock : public cBaseClock
{
public:
    explicit cDiscreteClock(const tChar* i_strName);
    ~cDiscreteClock() override;

    tNanoSeconds GetTimeNs() const override;
    tResult Reset(tNanoSeconds i_nNewTime);
    tResult Reset(tTimeStamp i_nNewTime);
    tResult SetTime(tNanoSeconds i_nNewTime);
    tResult SetTime(tTimeStamp i_nNewTime);

private:
    std::atomic<tInt64> m_nCurrentTime{0};
};

} // namespace flash
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_DISCRETE_CLOCK_H
