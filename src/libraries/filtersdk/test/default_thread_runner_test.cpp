// The default thread runner over the fake kernel: its identity and
// property, the thread it asks for, cyclic and single runs with their
// times, the refusals, a Deactivate from a sub-item, a loop left behind by
// a timed-out Deactivate, and a runner released while it runs.
#include <vexofiltersdk/default_thread_runner.h>

#include "support/runner_probe.h"

#include "support/fake_kernel.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::cDefaultThreadRunner;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo_filtersdk_test::cRunProbe;
using vexo_streaming_test::code;
using vexo_streaming_test::trace_of;
using vexo_streaming_test::tStored;
using vexo_systemsdk_test::cFakeKernel;

// Checks the thread runner against a fake kernel that records the threads asked of it and a probe
// that records the count, thread and time of the runs. The fixture registers the kernel in the
// runtime and names a parent "graph"; MakeRunner hangs a runner under that parent and the probe
// under the runner. A typical test activates, waits for a total number of runs, deactivates and
// then reads the records. Others first refuse threads, add a clock, or hook into or block a run.
class cNamedParent : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::INamedGraphObject>
{
};

struct ThreadRunnerTest : public ::testing::Test
{
    ThreadRunnerTest()
    {
        m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid");
        m_pParent->SetName("graph");
    }

    object_ptr<cDefaultThreadRunner> MakeRunner(const char* strName = "loop")
    {
        auto pRunner = make_object_ptr<cDefaultThreadRunner>(strName);
        const vexo::streaming::ant::INamedGraphObject* pParent = m_pParent.Get();
        // The parent's name becomes part of the runner's full name: "graph" and "loop" give
        // "graph.loop", which is expected as the thread name and in the warnings.
        pRunner->SetParent(pParent);
        pRunner->RegisterSubItem(m_pProbe->Item("sub"), ITriggerPipeSource::Normal);
        return pRunner;
    }

    // Works through the properties object the runner hands out, so the change reaches the runner
    // itself. The tests call it before Activate.
    void SetCyclic(cDefaultThreadRunner& oRunner, bool bCyclic)
    {
        object_ptr<vexo::base::ant::IProperties> pProperties;
        oRunner.GetProperties(pProperties);
        pProperties->SetProperty(vexo::base::ant::property<tBool>("thread_is_cyclic", bCyclic));
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
    object_ptr<cNamedParent> m_pParent = make_object_ptr<cNamedParent>();
    std::shared_ptr<cRunProbe> m_pProbe = std::make_shared<cRunProbe>();
};

TEST_F(ThreadRunnerTest, IdentityInterfacesAndProperty)
{
    auto pRunner = make_object_ptr<cDefaultThreadRunner>();
    EXPECT_STREQ(pRunner->GetCID(), "default_thread_runner.streaming.vexo.cid");
    EXPECT_STREQ(pRunner->GetCLabel(), "Thread Runner");
    EXPECT_EQ(pRunner->GetActivationType(), vexo::base::ant::IRunnable::RUN_THREAD);
    EXPECT_FALSE(pRunner->IsActivated());
    const char* const aIIDs[] = {"class_info.ant.dava.vexo.iid",
                                 "runnable.ant.kernel.services.vexo.iid",
                                 "runnable.flash.base.vexo.iid",
                                 "runnable.ant.base.vexo.iid",
                                 "active_runner.ant.streaming.vexo.iid",
                                 "trigger_pipe_source.ant.streaming.vexo.iid",
                                 "namedgraphobject.ant.streaming.vexo.iid",
                                 "configuration.ant.base.vexo.iid",
                                 "object.ant.dava.vexo.iid"};
    // The lookups start from the INamedGraphObject base, so they also show that the other
    // interfaces can be reached from there.
    vexo::streaming::ant::INamedGraphObject& oRunner = *pRunner;
    for (const char* strIID : aIIDs)
    {
        void* pInterface = nullptr;
        EXPECT_EQ(code(oRunner.GetInterface(strIID, pInterface)), 0) << strIID;
    }
    void* pNone = nullptr;
    // The runner answers to the active_runner interface but not to the plain runner one.
    EXPECT_EQ(code(oRunner.GetInterface("runner.ant.streaming.vexo.iid", pNone)),
              code(ERR_NO_INTERFACE));

    object_ptr<const vexo::base::ant::IProperties> pProperties;
    pRunner->GetProperties(pProperties);
    // The stored type and value are compared as text. "true" means that a runner is cyclic unless
    // told otherwise, which the looping tests rely on.
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "thread_is_cyclic"),
              (tStored{"tBool", "true"}));
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "thread_is_cyclic/#__description"),
              (tStored{"cString",
                       "true: The vexo::streaming::IRunner::Run call is executed until the "
                       "IActiveRunner::Deactivate was called.\nfalse: The "
                       "vexo::streaming::IRunner::Run call is executed only once. If it returns "
                       "no further IRunner::Run call is submitted.Warning: If implementing an "
                       "vexo::streaming::IRunner with endless loop, make sure it will return if "
                       "an vexo::dava::SetRunLevel() with vexo::dava::IRuntime::RL_Application "
                       "is requested to leave RL_Running."}));
}

TEST(KernelRunnableTest, HandsTheTimeToItsCallbackAndAnswersBothRunnables)
{
    std::vector<tTimeStamp> vecTimes;
    auto pRunnable = make_object_ptr<vexo::filter::private_implementations::cKernelRunnable>(
        [&](tTimeStamp tmTime)
        {
            // The callback fails on purpose: getting ERR_NOT_READY back from Run shows that its
            // result is passed on and not replaced by success.
            vecTimes.push_back(tmTime);
            return tResult(ERR_NOT_READY);
        });
    EXPECT_EQ(code(pRunnable->Run(42, vexo::base::ant::IRunnable::RUN_TIMER, nullptr, 0)),
              code(ERR_NOT_READY));
    EXPECT_EQ(vecTimes, (std::vector<tTimeStamp>{42}));
    // Stays unspecified although the run above was made with RUN_TIMER.
    EXPECT_EQ(pRunnable->GetActivationType(), vexo::base::ant::IRunnable::RUN_UNSPECIFIED);
    for (const char* strIID : {"runnable.ant.kernel.services.vexo.iid", "runnable.ant.base.vexo.iid",
                               "object.ant.dava.vexo.iid"})
    {
        void* pInterface = nullptr;
        EXPECT_EQ(code(pRunnable->GetInterface(strIID, pInterface)), 0) << strIID;
    }
    void* pNone = nullptr;
    // Unlike the runner itself, this object does not answer to the flash runnable.
    EXPECT_EQ(code(pRunnable->GetInterface("runnable.flash.base.vexo.iid", pNone)),
              code(ERR_NO_INTERFACE));
}

TEST_F(ThreadRunnerTest, ACyclicRunnerLoopsOnItsNamedThreadUntilDeactivated)
{
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    EXPECT_TRUE(pRunner->IsActivated());
    // Twenty runs from one activation can only come from a loop.
    ASSERT_TRUE(m_pProbe->WaitForRuns(20));
    // A second Activate is refused while the runner is active and leaves it running: the
    // Deactivate that follows still succeeds.
    EXPECT_EQ(code(pRunner->Activate()), code(ERR_INVALID_STATE));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_FALSE(pRunner->IsActivated());
    const std::size_t nRuns = m_pProbe->Runs();
    EXPECT_EQ(m_pProbe->Runs(), nRuns);

    const auto vecCreations = m_pKernel->ThreadCreations();
    ASSERT_EQ(vecCreations.size(), 1u);
    EXPECT_EQ(vecCreations[0].strName, "graph.loop");
    EXPECT_EQ(vecCreations[0].pvUserData, nullptr);
    EXPECT_EQ(vecCreations[0].szUserDataSize, 0u);
    EXPECT_EQ(vecCreations[0].ui32Flags, 0u);
    EXPECT_EQ(vecCreations[0].sScheduling.eSchedulingClass,
              vexo::services::ant::IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecCreations[0].sScheduling.fPriority, -1.0f);
    EXPECT_TRUE(std::all_of(std::begin(vecCreations[0].sScheduling.aProcessorAffinity),
                            std::end(vecCreations[0].sScheduling.aProcessorAffinity),
                            [](tUInt8 ui8Byte) { return ui8Byte == 0xFF; }));
    // Every run on the one kernel thread, with system-clock nanoseconds.
    const auto vecThreads = m_pProbe->Threads();
    EXPECT_TRUE(std::all_of(vecThreads.begin(), vecThreads.end(),
                            [&](std::thread::id oId) { return oId == vecThreads[0]; }));
    // The runs must not happen on the test's own thread inside Activate.
    EXPECT_NE(vecThreads[0], std::this_thread::get_id());
    const std::int64_t nNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    // nNow is read after the last run, so that run's time cannot lie beyond it. The lower limit is
    // 60000000000 ns, or 60 seconds, earlier, which would reveal a time in another unit or from
    // another epoch.
    EXPECT_LE(m_pProbe->Times().back(), nNow);
    EXPECT_GT(m_pProbe->Times().back(), nNow - 60000000000ll);

    EXPECT_EQ(code(pRunner->Deactivate()), code(ERR_INVALID_STATE));
    // Activated again: a new thread.
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // nRuns holds the total from the first activation, so five more runs must come from the
    // second.
    ASSERT_TRUE(m_pProbe->WaitForRuns(nRuns + 5));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_EQ(m_pKernel->ThreadCreations().size(), 2u);
}

TEST_F(ThreadRunnerTest, ASingleRunRunsTheSubItemsOnceWithTheThreadsTime)
{
    auto pRunner = MakeRunner();
    SetCyclic(*pRunner, false);
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(1));
    // The single run is over or ending, yet the runner counts as active until it is deactivated.
    EXPECT_TRUE(pRunner->IsActivated());
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    // The fake kernel starts its threads with time 0.
    EXPECT_EQ(m_pProbe->Times(), (std::vector<std::int64_t>{0}));
}

TEST_F(ThreadRunnerTest, WithAReferenceClockTheLoopRunsOnItsStreamTime)
{
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    // The clock is set to one fixed stream time, so a run that took the system time would show a
    // different value.
    pClock->SetStreamTime(vexo::base::flash::tNanoSeconds(123456789));
    m_oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(3));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    // Index 2 is the third run, which exists because WaitForRuns(3) has succeeded.
    EXPECT_EQ(m_pProbe->Times()[2], 123456789);
}

TEST_F(ThreadRunnerTest, WithoutKernelOrThreadTheRunnerStaysIdle)
{
    m_pKernel->RefuseThreads(tResult(ERR_RESOURCE_IN_USE, "no threads", 1, "k.cpp", "ThreadCreate"));
    auto pRunner = MakeRunner();
    // The kernel's own error reaches the caller of Activate, and the failed attempt leaves the
    // runner idle, so Deactivate is refused as well.
    EXPECT_EQ(code(pRunner->Activate()), code(ERR_RESOURCE_IN_USE));
    EXPECT_FALSE(pRunner->IsActivated());
    EXPECT_EQ(code(pRunner->Deactivate()), code(ERR_INVALID_STATE));

    // A second runtime without any objects, so the next Activate finds no kernel and fails with
    // ERR_NOT_FOUND.
    vexo_streaming_test::cFakeRuntime oEmpty;
    auto pLonely = make_object_ptr<cDefaultThreadRunner>("lonely");
    const tResult oResult = pLonely->Activate();
    EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
    EXPECT_EQ(trace_of(oResult).back(), "Activate");
    EXPECT_FALSE(pLonely->IsActivated());
    // A direct Run on a runner that is not active is refused.
    EXPECT_EQ(code(pLonely->Run(vexo::base::flash::tNanoSeconds(1),
                                vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0)),
              code(ERR_INVALID_STATE));
}

TEST_F(ThreadRunnerTest, ADeactivateFromASubItemEndsTheLoopAfterItsPass)
{
    // Declared before the runner, so it is still capturing when the runner is destroyed.
    vexo_streaming_test::cLogCapture oLog;
    auto pRunner = MakeRunner();
    cDefaultThreadRunner* const pRaw = pRunner.Get();
    std::promise<tResult> oInside;
    m_pProbe->OnRun(
        [&]
        {
            // Equality picks out one pass, as the promise accepts a single value.
            if (m_pProbe->Runs() == 3)
            {
                // This call comes from the loop's own thread, which cannot wait for its own end.
                // Deactivate therefore logs the warning checked below and still returns success,
                // with the runner idle.
                oInside.set_value(pRaw->Deactivate());
            }
        });
    ASSERT_EQ(code(pRunner->Activate()), 0);
    std::future<tResult> oResult = oInside.get_future();
    ASSERT_EQ(oResult.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(code(oResult.get()), 0);
    EXPECT_TRUE(oLog.Contains(20, "Unable to stop thread runner 'graph.loop', will continue anyway."));
    EXPECT_FALSE(pRunner->IsActivated());
    pRunner.Reset();
}

TEST_F(ThreadRunnerTest, ALoopLeftBehindIsNotRevivedByTheNextActivation)
{
    vexo_streaming_test::cLogCapture oLog;
    m_pProbe->BlockFirstRun();
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(1));
    // Remembered to tell the stuck thread's runs from those of its successor.
    const std::thread::id oOldThread = m_pProbe->Threads()[0];
    // The first thread is stuck in its pass: Deactivate gives up after a second.
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_TRUE(oLog.Contains(20, "Unable to stop thread runner 'graph.loop'"));

    // Its name is taken while it lives; renamed, the runner starts anew.
    EXPECT_EQ(code(pRunner->Activate()), code(ERR_RESOURCE_IN_USE));
    EXPECT_FALSE(pRunner->IsActivated());
    pRunner->SetName("loop2");
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // The stuck run is already counted, so a total of 5 means four passes on the new thread.
    ASSERT_TRUE(m_pProbe->WaitForRuns(5));
    // Released only now, while the runner is active again: this is the moment when the old loop
    // could mistake the new activation for its own and go on.
    m_pProbe->Release();
    const std::size_t nAtRelease = m_pProbe->Runs();
    // Two hundred further passes give the old thread ample chance to show up again.
    ASSERT_TRUE(m_pProbe->WaitForRuns(nAtRelease + 200));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    const auto vecThreads = m_pProbe->Threads();
    // The old thread appears once, for the pass in which it was blocked.
    EXPECT_EQ(std::count(vecThreads.begin(), vecThreads.end(), oOldThread), 1);
}

TEST_F(ThreadRunnerTest, ARunnerReleasedWhileActiveStopsItsThread)
{
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(10));
    // Drops the test's reference without a Deactivate, so stopping the thread is left to the
    // runner's destruction.
    pRunner.Reset();
    // The loop has ended, or ends after the pass it is in.
    const std::size_t nRuns = m_pProbe->Runs();
    // Shares the probe with the released runner and runs once, so it adds exactly one run to the
    // common count.
    auto pOther = MakeRunner("other");
    SetCyclic(*pOther, false);
    ASSERT_EQ(code(pOther->Activate()), 0);
    ASSERT_TRUE(m_pProbe->WaitForRuns(nRuns + 1));
    ASSERT_EQ(code(pOther->Deactivate()), 0);
    // Allows one run for the other runner and one for a pass that was still under way at the
    // release. With nRuns at 10 the limit is 12, which a loop that went on would soon exceed.
    EXPECT_LE(m_pProbe->Runs(), nRuns + 2);
}

} // namespace
