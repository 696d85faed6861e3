// System functions: user and host names, error texts, sleep durations and
// the monotonic clocks, also when many threads call at once.
#include <ku_util/system/system.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <pwd.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

namespace sys = ku_util::system;

/// Runs body on count threads released together.
template <typename Body>
void onThreadsAtOnce(size_t count, Body body)
{
    std::mutex mutex;
    std::condition_variable start;
    // Read and set under the mutex. A thread that gets here after notify_all finds it true and
    // does not wait, and a spurious wakeup goes back to waiting.
    bool go = false;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i)
    {
        // i is copied because the loop changes it. Everything else is captured by reference, which
        // holds because all threads are joined before this function returns.
        threads.emplace_back([&, i] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                start.wait(lock, [&] { return go; });
            }
            // Runs after the lock's scope has closed; otherwise the bodies would run one after
            // another and nothing would be concurrent.
            body(i);
        });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    start.notify_all();
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}

// Declared first, so that it makes the process's first calls.
TEST(SystemClock, ConcurrentFirstCallsAgreeOnTheReference)
{
    constexpr size_t threads = 8;
    // Starts at a negative value, so a slot that was never written fails the check for >= 0. Each
    // thread writes only its own element, so no lock is needed.
    std::vector<int64_t> first(threads, -2);
    std::vector<int64_t> later(threads, -2);
    onThreadsAtOnce(threads, [&](size_t i) {
        first[i] = sys::getCurrentMicroseconds();
        later[i] = sys::getCurrentMicroseconds();
    });
    bool some_zero = false;
    for (size_t i = 0; i < threads; ++i)
    {
        EXPECT_GE(first[i], 0);
        EXPECT_GE(later[i], first[i]);
        some_zero = some_zero || first[i] == 0;
    }
    // Time counts from the first call, so the thread that sets the reference reads 0. An earlier
    // call in the process could leave no zero here.
    EXPECT_TRUE(some_zero);
}

TEST(SystemClock, ClocksGrowAcrossASleep)
{
    const int64_t micro_before = sys::getCurrentMicroseconds();
    const int64_t milli_before = sys::getCurrentMilliseconds();
    EXPECT_GT(milli_before, 0);
    sys::sleepMicroseconds(2000);
    EXPECT_GE(sys::getCurrentMicroseconds() - micro_before, 2000);
    sys::sleepMilliseconds(2);
    // Both sleeps lie between the two millisecond readings: 2000 microseconds plus 2 milliseconds
    // make 4.
    EXPECT_GE(sys::getCurrentMilliseconds() - milli_before, 4);
}

TEST(SystemClock, SleepDurationsAreComputedIn64Bits)
{
    struct Case
    {
        uint32_t milliseconds;
        uint64_t microseconds;
        time_t seconds;
        long nanoseconds;
    };
    // 5000000 ms are 5000000000 microseconds, above the 32-bit maximum of 4294967295; a 32-bit
    // product would wrap to 705032704. The second row takes the largest input: 4294967 whole
    // seconds, with 295000 microseconds left as 295000000 nanoseconds.
    const Case cases[] = {
        {5000000, 5000000000ull, 5000, 0},
        {4294967295u, 4294967295000ull, 4294967, 295000000},
        {1, 1000, 0, 1000000},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(sys::detail::millisecondsToMicroseconds(c.milliseconds), c.microseconds);
        const timespec duration = sys::detail::sleepDuration(c.microseconds);
        EXPECT_EQ(duration.tv_sec, c.seconds);
        EXPECT_EQ(duration.tv_nsec, c.nanoseconds);
    }
    const timespec odd = sys::detail::sleepDuration(1500001);
    EXPECT_EQ(odd.tv_sec, 1);
    EXPECT_EQ(odd.tv_nsec, 500001000);
}

TEST(SystemUser, NamesMatchTheSystemsOnManyThreads)
{
    const passwd* entry = ::getpwuid(::getuid());
    // getpwuid may return a pointer to static storage that later calls overwrite, so the name is
    // copied before the threads start.
    const std::string expected = entry != nullptr ? entry->pw_name : "";
    char host[512] = {};
    // Passing one less than the size keeps the last zero of the array, since a truncated host name
    // need not be terminated.
    ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);

    std::atomic<int> wrong{0};
    onThreadsAtOnce(8, [&](size_t) {
        for (int i = 0; i < 100; ++i)
        {
            if (sys::getCurrentUserName() != expected || sys::getHostname() != host)
            {
                wrong.fetch_add(1);
            }
        }
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(sys::getCurrentUserName(), expected);
}

TEST(SystemError, LastErrorAndItsText)
{
    errno = ENOENT;
    EXPECT_EQ(sys::getLastSystemError(), ENOENT);
    sys::resetLastSystemError();
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(sys::formatSystemError(ENOENT), "No such file or directory");

    std::atomic<int> wrong{0};
    onThreadsAtOnce(8, [&](size_t i) {
        // Neighbouring threads ask for different codes, so a text buffer shared between threads
        // could show up as the other code's message.
        const int code = i % 2 == 0 ? EACCES : EEXIST;
        const std::string expected = i % 2 == 0 ? "Permission denied" : "File exists";
        for (int round = 0; round < 200; ++round)
        {
            if (sys::formatSystemError(code) != expected)
            {
                wrong.fetch_add(1);
            }
        }
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(sys::HighResSchedulingSupport().isSupported());
}

} // namespace
