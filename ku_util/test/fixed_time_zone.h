// Test base that puts the process into a fixed time zone without daylight
// saving ("XYZ-3", three hours east of UTC; needs no zone files), so that
// local-time results do not depend on the machine.
#ifndef KU_UTIL_TEST_FIXED_TIME_ZONE_H
#define KU_UTIL_TEST_FIXED_TIME_ZONE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

class FixedTimeZoneTest : public ::testing::Test
{
public:
    static constexpr long long offset_microseconds = 3LL * 3600 * 1000000;

protected:
    static void SetUpTestSuite()
    {
        setenv("TZ", "XYZ-3", 1);
        tzset();
    }
};

#endif // KU_UTIL_TEST_FIXED_TIME_ZONE_H
