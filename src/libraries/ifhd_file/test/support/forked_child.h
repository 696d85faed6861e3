// Failure injection for the container's tests: runs a function in a forked
// child, optionally under a file size limit with SIGXFSZ ignored (a write
// that crosses the limit is short, the next one fails with EFBIG), and hands
// the child's outcome to the parent through a pipe. Needs neither root nor
// mounts. The function must not use the test framework's assertions: the
// child's failures do not reach the parent's report; it returns a text
// instead.
#ifndef IFHD_FILE_TEST_SUPPORT_FORKED_CHILD_H
#define IFHD_FILE_TEST_SUPPORT_FORKED_CHILD_H

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ifhd_test
{

struct ChildOutcome
{
    /// The child ended through exit (not through a signal, not killed for
    /// taking too long).
    bool exited = false;
    int exit_code = -1;
    /// The signal that ended the child, 0 when none did.
    int signal = 0;
    bool timed_out = false;
    /// The body's text, or the text of the exception that ended it.
    std::string message;
    /// errno where the body's exception was caught, 0 when it returned.
    int error_number = 0;
};

/// The exit code of a child whose body threw.
constexpr int child_exception_exit_code = 1;

/// Sets the soft file size limit of the calling process (RLIM_INFINITY for
/// none); the hard limit stays, so a child may raise the limit again.
inline bool setFileSizeLimit(rlim_t limit)
{
    struct rlimit current;
    if (::getrlimit(RLIMIT_FSIZE, &current) != 0)
    {
        return false;
    }
    current.rlim_cur = limit;
    return ::setrlimit(RLIMIT_FSIZE, &current) == 0;
}

namespace detail
{

inline void writeFully(int pipe, const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    while (length > 0)
    {
        const ssize_t written = ::write(pipe, bytes, length);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

[[noreturn]] inline void runChild(int pipe, const std::function<void()>& prepare,
                                  const std::function<std::string()>& body)
{
    int exit_code = 0;
    int error_number = 0;
    std::string message;
    try
    {
        prepare();
        message = body();
    }
    catch (const std::exception& error)
    {
        error_number = errno;
        message = error.what();
        exit_code = child_exception_exit_code;
    }
    catch (...)
    {
        error_number = errno;
        message = "unknown exception";
        exit_code = child_exception_exit_code;
    }
    writeFully(pipe, &error_number, sizeof(error_number));
    writeFully(pipe, message.data(), message.size());
    ::close(pipe);
    // No exit handlers: they belong to the parent's test program.
    ::_exit(exit_code);
}

} // namespace detail

/// Runs @p prepare and then @p body in a forked child and waits for it, at
/// most @p timeout (then the child is killed and the outcome says so).
inline ChildOutcome runInChild(const std::function<void()>& prepare,
                               const std::function<std::string()>& body,
                               std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    ChildOutcome outcome;
    int pipes[2];
    if (::pipe(pipes) != 0)
    {
        outcome.message = "pipe failed";
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(pipes[0]);
        ::close(pipes[1]);
        outcome.message = "fork failed";
        return outcome;
    }
    if (child == 0)
    {
        ::close(pipes[0]);
        detail::runChild(pipes[1], prepare, body);
    }
    ::close(pipes[1]);

    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            outcome.timed_out = true;
            ::kill(child, SIGKILL);
            break;
        }
        struct pollfd waiting = {pipes[0], POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
        {
            continue;
        }
        if (ready <= 0)
        {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipes[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipes[0]);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status))
    {
        outcome.exited = !outcome.timed_out;
        outcome.exit_code = WEXITSTATUS(status);
    }
    else if (WIFSIGNALED(status))
    {
        outcome.signal = WTERMSIG(status);
    }
    if (received.size() >= sizeof(outcome.error_number))
    {
        std::memcpy(&outcome.error_number, received.data(), sizeof(outcome.error_number));
        outcome.message = received.substr(sizeof(outcome.error_number));
    }
    return outcome;
}

inline ChildOutcome runInChild(const std::function<std::string()>& body,
                               std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    return runInChild([] {}, body, timeout);
}

/// runInChild with the soft file size limit at @p limit bytes and SIGXFSZ
/// ignored in the child.
inline ChildOutcome
runWithFileSizeLimit(uint64_t limit, const std::function<std::string()>& body,
                     std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    return runInChild(
        [limit]
        {
            ::signal(SIGXFSZ, SIG_IGN);
            if (!setFileSizeLimit(static_cast<rlim_t>(limit)))
            {
                throw std::runtime_error("cannot set the file size limit");
            }
        },
        body, timeout);
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_FORKED_CHILD_H
