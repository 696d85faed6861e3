// The forked-child helpers that the container's failure tests stand on: the
// outcome of the child reaches the parent, the file size limit applies to the
// child only, and a hanging child is ended.
#include "support/failure_paths.h"
#include "support/forked_child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

using ifhd_test::ChildOutcome;

// Each row runs one body in a child of its own and compares the whole outcome: normal return, both
// kinds of exception, and death by a signal.
TEST(ForkedChild, ReportsHowTheChildEnded)
{
    struct Case
    {
        const char* name;
        std::function<std::string()> body;
        bool exited;
        // Compared only if the child exited, so the -1 in the row for the killed child is a mere
        // filler.
        int exit_code;
        int signal;
        std::string message;
        int error_number;
    };
    const Case cases[] = {
        {"returns", [] { return std::string("all fine"); }, true, 0, 0, "all fine", 0},
        {"returns nothing", [] { return std::string(); }, true, 0, 0, "", 0},
        {"throws",
         []() -> std::string
         {
             // Set in the child's own copy of errno, so the parent can learn the value only
             // through the outcome.
             errno = ENOSPC;
             throw std::runtime_error("write failed");
         },
         true, ifhd_test::child_exception_exit_code, 0, "write failed", ENOSPC},
        {"throws something else", []() -> std::string { throw 7; }, true,
         ifhd_test::child_exception_exit_code, 0, "unknown exception", 0},
        {"killed",
         []() -> std::string
         {
             ::raise(SIGKILL);
             // Not reached, since SIGKILL cannot be caught or ignored, but the lambda has to
             // return a string.
             return "unreachable";
         },
         false, -1, SIGKILL, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A forked child inherits errno, so a value left over from an earlier call could show up
        // in the rows that expect 0.
        errno = 0;
        const ChildOutcome outcome = ifhd_test::runInChild(c.body);
        EXPECT_EQ(outcome.exited, c.exited);
        EXPECT_FALSE(outcome.timed_out);
        if (c.exited)
        {
            EXPECT_EQ(outcome.exit_code, c.exit_code);
        }
        EXPECT_EQ(outcome.signal, c.signal);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.error_number, c.error_number);
    }
}

TEST(ForkedChild, EndsAChildThatHangs)
{
    const ChildOutcome outcome = ifhd_test::runInChild(
        []() -> std::string
        {
            // pause returns once a signal handler has run, so the loop keeps the child hanging
            // even then.
            for (;;)
            {
                ::pause();
            }
        },
        std::chrono::milliseconds(200));
    // The signal is the same as for a child that kills itself, and timed_out is what tells the two
    // apart.
    EXPECT_TRUE(outcome.timed_out);
    EXPECT_FALSE(outcome.exited);
    EXPECT_EQ(outcome.signal, SIGKILL);
}

TEST(ForkedChild, FileSizeLimitCutsWritesInTheChildOnly)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("limited");
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);

    const ChildOutcome outcome = ifhd_test::runWithFileSizeLimit(
        100,
        [&path]
        {
            const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // With a limit of 100, the first write of 150 bytes stores 100, and the second starts
            // at the limit and fails.
            const std::string bytes(150, 'x');
            const ssize_t first = ::write(file, bytes.data(), bytes.size());
            const ssize_t second = ::write(file, bytes.data(), bytes.size());
            // Saved at once, before the calls below can change errno.
            const int error = errno;
            // Raised again, the child writes on.
            const bool raised = ifhd_test::setFileSizeLimit(RLIM_INFINITY);
            const ssize_t third = ::write(file, bytes.data(), 50);
            ::close(file);
            // The child works on a copy of the parent's memory, so its results travel back as text
            // and are checked in the parent.
            return std::to_string(first) + " " + std::to_string(second) + " " +
                   std::to_string(error) + " " + std::to_string(raised) + " " +
                   std::to_string(third);
        });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_code, 0);
    // Short up to the limit, then EFBIG instead of a SIGXFSZ death.
    EXPECT_EQ(outcome.message, "100 -1 " + std::to_string(EFBIG) + " 1 50");
    // 100 bytes from the first write and 50 from the third.
    EXPECT_EQ(ifhd_test::ScratchFolder::read(path).size(), 150u);

    struct rlimit after;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_cur);
}

// Checks that the two failure paths really fail, and with the expected error. Neither relies on
// file permissions, which would not stop a test run as root.
TEST(FailurePaths, CannotBeCreatedOrWritten)
{
    ifhd_test::ScratchFolder folder;
    const std::string below = folder.pathUnderRegularFile();
    errno = 0;
    EXPECT_LT(::open(below.c_str(), O_WRONLY | O_CREAT, 0644), 0);
    EXPECT_EQ(errno, ENOTDIR);

    const int full = ::open(ifhd_test::full_device, O_WRONLY);
    // Opening the device has to succeed, as the failure is meant to come with the write.
    ASSERT_GE(full, 0);
    errno = 0;
    EXPECT_EQ(::write(full, "x", 1), -1);
    EXPECT_EQ(errno, ENOSPC);
    ::close(full);
}

} // namespace
