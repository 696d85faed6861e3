// The queue watchdog under ThreadSanitizer: items added on four threads and
// removed on one while the checks run on timer threads, and the counts it
// reports afterwards.
#include <vexorecorder/performance_watchdog.h>

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::recorder::cPerformanceWatchdog;
using vexo_systemsdk_test::cFakeKernel;

TEST(WatchdogThreadsTest, CountsStayExactWhileAddingRemovingAndChecking)
{
    constexpr int s_nPushers = 4;
    constexpr int s_nItemsPerPusher = 20000;
    constexpr int s_nLeftInQueue = 10;
    constexpr int s_nToRemove = s_nPushers * s_nItemsPerPusher - s_nLeftInQueue;

    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pKernel = make_object_ptr<cFakeKernel>();
    oRuntime.AddObject(pKernel, "kernel.service.vexo.cid");
    vexo_streaming_test::cLogCapture oLog;
    cPerformanceWatchdog oWatchdog;
    oWatchdog.Start("rec::performance_watchdog");

    // The queue that the watchdog follows: the processing thread takes out
    // only what was pushed.
    std::atomic<int> nPushed{0};
    std::atomic<bool> bRemoved{false};
    std::atomic<int> nChecks{0};

    std::vector<std::thread> vecPushers;
    for (int nPusher = 0; nPusher < s_nPushers; ++nPusher)
    {
        vecPushers.emplace_back(
            [&]
            {
                for (int nItem = 0; nItem < s_nItemsPerPusher; ++nItem)
                {
                    oWatchdog.QueueItemAdded();
                    nPushed.fetch_add(1, std::memory_order_release);
                }
            });
    }
    std::thread oProcessing(
        [&]
        {
            int nRemoved = 0;
            while (nRemoved < s_nToRemove)
            {
                if (nRemoved < nPushed.load(std::memory_order_acquire))
                {
                    oWatchdog.QueueItemRemoved();
                    ++nRemoved;
                }
            }
            bRemoved = true;
        });
    // Every tick runs the check on a new timer thread.
    std::thread oTicking(
        [&]
        {
            while (!bRemoved || nChecks < 2)
            {
                nChecks += pKernel->FireTimers();
            }
        });

    for (std::thread& oPusher : vecPushers)
    {
        oPusher.join();
    }
    oProcessing.join();
    oTicking.join();
    EXPECT_GE(nChecks.load(), 2);

    // The window after the threads is judged alone: first one that may still
    // report a catch-up, then one at an unchanged length. The first also
    // holds the removals after the threads' last check, over which the queue
    // grew by at most the items left in it: its many steps at an unchanged
    // length keep its mean growth below a warning's.
    for (int nWindow = 0; nWindow < 2; ++nWindow)
    {
        oLog.Clear();
        const int nPairs = nWindow == 0 ? 100 * s_nLeftInQueue : 3;
        for (int nItem = 0; nItem < nPairs; ++nItem)
        {
            oWatchdog.QueueItemAdded();
            oWatchdog.QueueItemRemoved();
        }
        ASSERT_EQ(pKernel->FireTimers(), 1);
    }
    EXPECT_EQ(oLog.Messages(40),
              std::vector<std::string>{"There are currently " + std::to_string(s_nLeftInQueue) +
                                       " item(s) in the file writing buffer."});
    EXPECT_TRUE(pKernel->Reports().empty());
}

} // namespace
