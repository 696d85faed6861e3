// The system time of the clock service: the wall-clock time of the
// standard library's system clock in nanoseconds since 1970-01-01 00:00:00
// UTC. Not monotonic: it jumps when the operating system's time is set.
// Every clock of the service reads its time here.
#ifndef VEXOCLOCK_GET_TIME_H
#define VEXOCLOCK_GET_TIME_H

#include <vexobase/nanoseconds.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// Any thread; without lock.
base::flash::tNanoSeconds get_time();

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_GET_TIME_H
