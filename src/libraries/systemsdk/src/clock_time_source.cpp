/*
 * Supplies the current time to the interpolating clocks, from an installed replacement function or
 * else from the real timer or system clock. The two replacements are independent atomic pointers,
 * looked up afresh on each call.
 */
#include "clock_time_source.h"

#include <vexosystemsdk/testing/clock_time_source.h>

#include <vexo_util/sys/high_res_timer.h>

#include <atomic>
#include <chrono>

namespace vexo
{
namespace system
{
namespace
{

std::atomic<testing::tTimeSource> g_fnTimerSource{nullptr};
std::atomic<testing::tTimeSource> g_fnWallClockSource{nullptr};

} // namespace

namespace detail
{

tInt64 timer_now()
{
    // Loaded once into a local, so a change to null between the test and the call cannot matter.
    // Acquire pairs with the setter's release: what was written before installing the function is
    // visible to it.
    const testing::tTimeSource fnSource = g_fnTimerSource.load(std::memory_order_acquire);
    return fnSource != nullptr ? fnSource() : vexo_util::cHighResTimer::GetTime();
}

tInt64 wall_clock_now()
{
    const testing::tTimeSource fnSource = g_fnWallClockSource.load(std::memory_order_acquire);
    if (fnSource != nullptr)
    {
        return fnSource();
    }
    // The tick of system_clock differs between platforms, hence the explicit cast.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace detail

namespace testing
{

tVoid set_timer_source(tTimeSource i_fnSource)
{
    g_fnTimerSource.store(i_fnSource, std::memory_order_release);
}

tVoid set_wall_clock_source(tTimeSource i_fnSource)
{
    g_fnWallClockSource.store(i_fnSource, std::memory_order_release);
}

} // namespace testing
} // namespace system
} // namespace vexo
