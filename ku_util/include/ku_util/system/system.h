// Current user and host, the last system error, sleeps and monotonic clocks.
// Every function is safe to call from several threads.
#ifndef KU_UTIL_SYSTEM_SYSTEM_H
#define KU_UTIL_SYSTEM_SYSTEM_H

#include <cstdint>
#include <ctime>
#include <string>

namespace ku_util
{
namespace system
{

/// Login name of the process's real user; "" when it has no entry.
std::string getCurrentUserName();
/// "" when the host name cannot be read.
std::string getHostname();

/// The thread's errno.
int getLastSystemError();
void resetLastSystemError();
/// The system's text for the error code.
std::string formatSystemError(int code);

/// Sleeps on the monotonic clock, resumed after signals.
void sleepMilliseconds(uint32_t milliseconds);
void sleepMicroseconds(uint64_t microseconds);

/// Milliseconds of the monotonic clock; 0 when it cannot be read.
int64_t getCurrentMilliseconds();
/// Microseconds since the first call (which gives 0); -1 when the clock
/// cannot be read. Threads that make the first calls at once agree on the
/// reference time.
int64_t getCurrentMicroseconds();

class HighResSchedulingSupport
{
public:
    HighResSchedulingSupport();
    ~HighResSchedulingSupport();
    bool isSupported() const;
};

namespace detail
{
/// The relative time a sleep of that many microseconds waits.
timespec sleepDuration(uint64_t microseconds);
/// The microseconds a sleep of that many milliseconds waits.
uint64_t millisecondsToMicroseconds(uint32_t milliseconds);
} // namespace detail

} // namespace system
} // namespace ku_util

#endif // KU_UTIL_SYSTEM_SYSTEM_H
