// The processors a thread may be moved to, as the system answers: the online
// ones it lets a thread have. That can be more than the process's own set (a
// set narrowed with taskset can be widened again; a cpuset cannot), so tests
// of affinities compare against this, probed on a scratch thread.
#ifndef VEXO_UTIL_TEST_PERMITTED_PROCESSORS_H
#define VEXO_UTIL_TEST_PERMITTED_PROCESSORS_H

#include <sched.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace vexo_util_test
{

/// One entry per processor below @p nOnline.
inline std::vector<bool> permitted_processors(std::size_t nOnline)
{
    std::vector<bool> vecPermitted;
    std::thread oProbe(
        [&vecPermitted, nOnline]
        {
            cpu_set_t sSet;
            CPU_ZERO(&sSet);
            for (std::size_t n = 0; n < nOnline; ++n)
            {
                CPU_SET(n, &sSet);
            }
            sched_setaffinity(0, sizeof(sSet), &sSet);
            CPU_ZERO(&sSet);
            sched_getaffinity(0, sizeof(sSet), &sSet);
            for (std::size_t n = 0; n < nOnline; ++n)
            {
                vecPermitted.push_back(CPU_ISSET(n, &sSet) != 0);
            }
        });
    oProbe.join();
    return vecPermitted;
}

} // namespace vexo_util_test

#endif // VEXO_UTIL_TEST_PERMITTED_PROCESSORS_H
