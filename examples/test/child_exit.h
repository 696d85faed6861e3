// Waiting for a child program of a test to end, with a bound.
#ifndef EXAMPLES_TEST_CHILD_EXIT_H
#define EXAMPLES_TEST_CHILD_EXIT_H

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace host_test
{

/**
 * Waits up to two minutes for the child @p io_nPid to end and sets it to -1
 * once it has; its exit code, -1 when it did not end in time or ended by a
 * signal.
 */
inline int wait_for_exit(pid_t& io_nPid)
{
    int nStatus = 0;
    for (auto oEnd = std::chrono::steady_clock::now() + std::chrono::minutes(2);
         io_nPid > 0 && std::chrono::steady_clock::now() < oEnd;)
    {
        if (::waitpid(io_nPid, &nStatus, WNOHANG) == io_nPid)
        {
            io_nPid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return io_nPid < 0 && WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

} // namespace host_test

#endif
