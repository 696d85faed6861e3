// Runs a test body in a child process, for tests that change process-wide
// state (the logging hook, the runtime pointer, the standard streams). The
// child reports its own failures; the parent fails when the child does.
#ifndef VEXOBASE_TEST_OWN_PROCESS_H
#define VEXOBASE_TEST_OWN_PROCESS_H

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
        fnBody();
        std::fflush(stdout);
        std::fflush(stderr);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int nStatus = 0;
    ASSERT_EQ(nChild, ::waitpid(nChild, &nStatus, 0));
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
        << "the child process failed (wait status " << nStatus << ")";
}

} // namespace vexo_test

#endif // VEXOBASE_TEST_OWN_PROCESS_H
