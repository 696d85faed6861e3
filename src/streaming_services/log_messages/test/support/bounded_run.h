// Runs a test body on a thread of its own and waits for it a bounded time,
// so that a deadlock fails the program with a message instead of hanging it
// until the test driver's time-out:
//
//     run_bounded("logging reader", [&] { ... });
#ifndef VEXOLOGMESSAGES_TEST_SUPPORT_BOUNDED_RUN_H
#define VEXOLOGMESSAGES_TEST_SUPPORT_BOUNDED_RUN_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace vexo_log_messages_test
{

inline void run_bounded(const char* strWhat, const std::function<void()>& fnBody,
                        std::chrono::seconds oLimit = std::chrono::seconds(60))
{
    std::mutex oMutex;
    std::condition_variable oDone;
    bool bDone = false;
    std::thread oThread(
        [&]
        {
            fnBody();
            std::lock_guard<std::mutex> oLock(oMutex);
            bDone = true;
            oDone.notify_all();
        });
    std::unique_lock<std::mutex> oLock(oMutex);
    if (!oDone.wait_for(oLock, oLimit, [&] { return bDone; }))
    {
        // The body holds what it waits for: nothing left to join.
        std::fprintf(stderr, "%s: no end after %lld s, a deadlock\n", strWhat,
                     static_cast<long long>(oLimit.count()));
        std::abort();
    }
    oLock.unlock();
    oThread.join();
}

} // namespace vexo_log_messages_test

#endif // VEXOLOGMESSAGES_TEST_SUPPORT_BOUNDED_RUN_H
