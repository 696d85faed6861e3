// Tests only: time sources in place of the ones the system SDK's clocks
// read, so that tests of the clocks set the time instead of waiting for it.
//
//     vexo::system::testing::cClockTimeOverride oTime(1000);
//     oTime.Set(5000);   // the timer gives 5000 us, the wall clock 5000 ns
//
// The timer (microseconds) drives the ant generation, the wall clock
// (nanoseconds since the epoch) the later ones. One override at a time; it
// is read on any thread.
#ifndef VEXOSYSTEMSDK_TESTING_CLOCK_TIME_SOURCE_H
#define VEXOSYSTEMSDK_TESTING_CLOCK_TIME_SOURCE_H

#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace system
{
namespace testing
{

typedef tInt64 (*tTimeSource)();

/// Null gives cHighResTimer back.
tVoid set_timer_source(tTimeSource i_fnSource);
/// Null gives std::chrono::system_clock back.
tVoid set_wall_clock_source(tTimeSource i_fnSource);

/// Both sources give the set value while this lives, each in its own unit.
class cClockTimeOverride
{
public:
    explicit cClockTimeOverride(tInt64 i_nTime = 0)
    {
        Value().store(i_nTime);
        set_timer_source(&Read);
        set_wall_clock_source(&Read);
    }
    ~cClockTimeOverride()
    {
        set_timer_source(nullptr);
        set_wall_clock_source(nullptr);
    }

    cClockTimeOverride(const cClockTimeOverride&) = delete;
    cClockTimeOverride& operator=(const cClockTimeOverride&) = delete;

    tVoid Set(tInt64 i_nTime) { Value().store(i_nTime); }
    tVoid Advance(tInt64 i_nDelta) { Value().fetch_add(i_nDelta); }
    tInt64 Get() const { return Value().load(); }

private:
    static std::atomic<tInt64>& Value()
    {
        static std::atomic<tInt64> nTime{0};
        return nTime;
    }
    static tInt64 Read() { return Value().load(); }
};

} // namespace testing
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_TESTING_CLOCK_TIME_SOURCE_H
