// Clocks that are set now and then to an external time (a playback, a
// device) and run on by themselves in between, never going back: when the
// time source lags behind the last time handed out, the clock stands still
// until the source has caught up.
//
//     auto pClock = make_object_ptr<vexo::system::hollow::cInterpolatingClock>("device");
//     pClock->Reset(tNanoSeconds(5000000000));   // reset events, then runs from 5 s
//     pClock->SetTime(tNanoSeconds(7000000000)); // no event, never back
//     pClock->Pause(); ... pClock->Start();       // goes on from where it stood
//
// ant reads cHighResTimer in microseconds; hollow and lucky read the wall
// clock (std::chrono::system_clock) in nanoseconds. lucky runs at a speed
// factor: after Reset(10 s, 2.0) it reads 10 s and then runs twice as fast;
// SetTime and Start re-base the same way; at 1.0 it reads as hollow does.
//
// The clocks are read on any thread. Reset, SetTime, Start and Pause
// exclude the readings, so that a reading begun before a reset to an
// earlier time cannot hand out or keep a time of the former setting.
#ifndef VEXOSYSTEMSDK_INTERPOLATING_CLOCK_H
#define VEXOSYSTEMSDK_INTERPOLATING_CLOCK_H

#include <vexosystemsdk/base_clock.h>
#include <vexosystemsdk/detail/clock_interpolation.h>

#include <vexobase/nanoseconds.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace system
{
namespace ant
{

/// In microseconds.
class cInterpolatingClock : public cBaseClock
{
public:
    explicit cInterpolatingClock(const tChar* i_strName);
    ~cInterpolatingClock() override;

    tTimeStamp GetTime() const override;
    /// Sends the reset-begin and reset-end events with the time before and
    /// @p i_nNewTime; the time is @p i_nNewTime at once.
    tResult Reset(tTimeStamp i_nNewTime);
    /// Runs on from @p i_nNewTime once it has passed the last time handed
    /// out; no event.
    tResult SetTime(tTimeStamp i_nNewTime);
    tVoid Start();
    tVoid Pause();

private:
    detail::cClockInterpolation m_oInterpolation;
};

} // namespace ant

namespace hollow
{

/// In nanoseconds; the microsecond forms take the time times 1000.
class cInterpolatingClock : public flash::cBaseClock
{
public:
    explicit cInterpolatingClock(const tChar* i_strName);
    ~cInterpolatingClock() override;

    tNanoSeconds GetTimeNs() const override;
    tResult Reset(tNanoSeconds i_nNewTime);
    tResult Reset(tTimeStamp i_nNewTime);
    tResult SetTime(tNanoSeconds i_nNewTime);
    tResult SetTime(tTimeStamp i_nNewTime);
    tVoid Start();
    tVoid Pause();

private:
    detail::cClockInterpolation m_oInterpolation;
};

} // namespace hollow

namespace lucky
{

/// As hollow, with a speed factor (initially 1.0) that a reset sets.
class cInterpolatingClock : public flash::cBaseClock
{
public:
    explicit cInterpolatingClock(const tChar* i_strName);
    ~cInterpolatingClock() override;

    tNanoSeconds GetTimeNs() const override;
    tResult Reset(tNanoSeconds i_nNewTime, tFloat64 i_fSpeedFactor);
    tResult Reset(tTimeStamp i_nNewTime, tFloat64 i_fSpeedFactor);
    tResult SetTime(tNanoSeconds i_nNewTime);
    tResult SetTime(tTimeStamp i_nNewTime);
    tVoid Start();
    tVoid Pause();

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace lucky
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_INTERPOLATING_CLOCK_H
