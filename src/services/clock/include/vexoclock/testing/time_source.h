// Tests only: a time source in place of the system clock for get_time, so
// that tests of the clocks set the time instead of waiting for it.
//
//     vexo::services::ant::testing::cTimeOverride oTime(1000);
//     oTime.Set(5000);   // get_time() now gives 5000 ns
//
// One override at a time; it is read on any thread.
#ifndef VEXOCLOCK_TESTING_TIME_SOURCE_H
#define VEXOCLOCK_TESTING_TIME_SOURCE_H

#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace services
{
namespace ant
{
namespace testing
{

/// Nanoseconds since the epoch.
typedef tInt64 (*tTimeSource)();

/// Null gives the system clock back.
tVoid set_time_source(tTimeSource i_fnSource);

/// get_time gives the set time while this lives.
class cTimeOverride
{
public:
    explicit cTimeOverride(tInt64 i_nTime = 0)
    {
        Value().store(i_nTime);
        set_time_source(&Read);
    }
    ~cTimeOverride() { set_time_source(nullptr); }

    cTimeOverride(const cTimeOverride&) = delete;
    cTimeOverride& operator=(const cTimeOverride&) = delete;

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
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_TESTING_TIME_SOURCE_H
