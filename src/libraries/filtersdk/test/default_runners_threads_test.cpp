// The default runners under ThreadSanitizer: activated, deactivated and
// destroyed from two threads while their sub-items run, and deactivated
// from a sub-item.
#include <vexofiltersdk/default_thread_runner.h>
#include <vexofiltersdk/default_timer_runner.h>

#include "support/runner_probe.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::cDefaultThreadRunner;
using vexo::filter::ant::cDefaultTimerRunner;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo_filtersdk_test::cRunProbe;
using vexo_streaming_test::code;
using vexo_systemsdk_test::cFakeKernel;

// Puts the two default runners under contention: two threads switch one runner on and off, then
// drop its last references while its sub-item may be running. The fixture offers a fake kernel
// through the fake runtime and hangs a shared run probe under the runners it makes. As the outcome
// of a single racing call is open, the tests judge by what follows: the runner can be activated
// again and the probe's count goes on rising.
struct RunnerThreadsTest : public ::testing::Test
{
    // The runtime and the kernel are built by their member initialisers before this body runs, so
    // the kernel is in place before a test activates a runner.
    RunnerThreadsTest() { m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid"); }

    template <typename RUNNER>
    object_ptr<RUNNER> MakeRunner(const char* strName)
    {
        auto pRunner = make_object_ptr<RUNNER>(strName);
        pRunner->RegisterSubItem(m_pProbe->Item("sub"), ITriggerPipeSource::Normal);
        return pRunner;
    }

    /// Activate and Deactivate @p nRounds times on two threads at once.
    template <typename RUNNER>
    void Toggle(RUNNER& oRunner, int nRounds)
    {
        std::vector<std::thread> vecThreads;
        for (int nThread = 0; nThread < 2; ++nThread)
        {
            vecThreads.emplace_back(
                [&]
                {
                    for (int nRound = 0; nRound < nRounds; ++nRound)
                    {
                        // The results are ignored, because the other thread may have switched the
                        // runner already. Both threads end each round with Deactivate, so the
                        // runner is idle after the joins and the test's next Activate can succeed.
                        oRunner.Activate();
                        oRunner.Deactivate();
                    }
                });
        }
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }
    }

    /// Drops the two references to a runner on two threads at once.
    template <typename RUNNER>
    static void ReleaseOnTwoThreads(object_ptr<RUNNER> pRunner)
    {
        // The caller moves its reference in, so these two are all the test has. Whichever thread
        // resets second gives up the last of them.
        object_ptr<RUNNER> pSecond = pRunner;
        std::thread oFirst([&] { pRunner.Reset(); });
        std::thread oOther([&] { pSecond.Reset(); });
        oFirst.join();
        oOther.join();
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
    std::shared_ptr<cRunProbe> m_pProbe = std::make_shared<cRunProbe>();
};

TEST_F(RunnerThreadsTest, ThreadRunnerSwitchedAndDestroyedFromTwoThreads)
{
    auto pRunner = MakeRunner<cDefaultThreadRunner>("loop");
    Toggle(*pRunner, 30);
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // WaitForRuns takes a total, so the current count is added to ask for ten runs beyond those
    // left from Toggle.
    ASSERT_TRUE(m_pProbe->WaitForRuns(m_pProbe->Runs() + 10));
    ReleaseOnTwoThreads(std::move(pRunner));
}

TEST_F(RunnerThreadsTest, TimerRunnerSwitchedAndDestroyedWhileItTicks)
{
    auto pRunner = MakeRunner<cDefaultTimerRunner>("tick");
    std::atomic<bool> bDone{false};
    std::thread oTicker(
        [&]
        {
            // Fires with rising times 1, 2, 3 and so on without a pause, so ticks fall into the
            // switching as well as the release.
            for (tTimeStamp tmTime = 1; !bDone.load(); ++tmTime)
            {
                m_pKernel->FireTimers(tmTime);
            }
        });
    Toggle(*pRunner, 30);
    // The ticker may still hold the last timer, and with it its name.
    pRunner->SetName("tick2");
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(m_pProbe->Runs() + 10));
    ReleaseOnTwoThreads(std::move(pRunner));
    // Set after the release, so that the ticker is still firing while the runner is destroyed.
    bDone.store(true);
    oTicker.join();
}

TEST_F(RunnerThreadsTest, ThreadRunnerDeactivatedFromASubItem)
{
    auto pRunner = MakeRunner<cDefaultThreadRunner>("loop");
    cDefaultThreadRunner* const pRaw = pRunner.Get();
    std::atomic<int> nDeactivations{0};
    std::promise<void> oDone;
    m_pProbe->OnRun(
        [&]
        {
            // fetch_add returns the value before the addition, so only the first run deactivates.
            // The promise could not be set a second time anyway.
            if (nDeactivations.fetch_add(1) == 0)
            {
                pRaw->Deactivate();
                oDone.set_value();
            }
        });
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_EQ(oDone.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(pRunner->IsActivated());
    pRunner.Reset();
    // The counter rises with every run, not just with the deactivating one. A value of 1 thus
    // shows that the loop made no further pass.
    EXPECT_EQ(nDeactivations.load(), 1);
}

} // namespace
