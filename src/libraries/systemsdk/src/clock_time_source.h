// The time sources of the interpolating clocks, replaceable by tests.
#ifndef VEXOSYSTEMSDK_SRC_CLOCK_TIME_SOURCE_H
#define VEXOSYSTEMSDK_SRC_CLOCK_TIME_SOURCE_H

#include <vexo_util/core/types.h>

namespace vexo
{
namespace system
{
namespace detail
{

/// cHighResTimer::GetTime: microseconds.
tInt64 timer_now();
/// std::chrono::system_clock: nanoseconds since the epoch.
tInt64 wall_clock_now();

} // namespace detail
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_SRC_CLOCK_TIME_SOURCE_H
