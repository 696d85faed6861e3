// Runs a test body in a child process: the launcher changes process-wide
// state (the runtime pointer, the logging hook, the environment). The child
// reports its own failures; the parent fails when the child does or hangs.
#ifndef VEXOSYSTEMSDK_TEST_OWN_PROCESS_H
#define VEXOSYSTEMSDK_TEST_OWN_PROCESS_H

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vexo_test
{

template <typename Body>
void run_in_own_process(Body&& fnBody)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t nChild = ::fork();
    ASSERT_NE(-1, nChild);
    if (nChild == 0)
    {
        // A system that never quits ends the child instead of the test run.
        ::alarm(60);
        fnBody();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int nStatus = 0;
    ASSERT_EQ(nChild, ::waitpid(nChild, &nStatus, 0));
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
        << "the child process failed (wait status " << nStatus << ")";
}

} // namespace vexo_test

#endif // VEXOSYSTEMSDK_TEST_OWN_PROCESS_H
