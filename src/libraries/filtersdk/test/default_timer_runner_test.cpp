// The default timer runner over the fake kernel's hand-ticked timers: its
// identity and property, the timer it asks for, runs per tick with the
// timer's time, the refusals, the stop thread and what happens when it
// cannot start, a Deactivate from a sub-item, and a runner released while
// active.
#include <vexofiltersdk/default_timer_runner.h>

#include "support/runner_probe.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::cDefaultTimerRunner;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo_filtersdk_test::cRunProbe;
using vexo_streaming_test::code;
using vexo_streaming_test::trace_of;
using vexo_streaming_test::tStored;
using vexo_systemsdk_test::cFakeKernel;

// Puts a hand-driven kernel into a fake runtime, so a runner under test makes its timers and
// threads there and no tick happens until a test calls FireTimers. The probe stands in for the
// work behind the runner and keeps the times of its runs. Members go down in reverse order: probe,
// then kernel, then runtime.
struct TimerRunnerTest : public ::testing::Test
{
    // Default member initialisers run before this body, so the kernel exists when it is added. The
    // runner finds it under this class id; WithoutKernelTheRunnerStaysIdle shows what an absent
    // entry does to Activate.
    TimerRunnerTest() { m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid"); }

    // No period is passed, so the runner keeps its default of 100000 microseconds. The probe's
    // item is registered before the caller activates, so the first tick already reaches it.
    object_ptr<cDefaultTimerRunner> MakeRunner(const char* strName = "tick")
    {
        auto pRunner = make_object_ptr<cDefaultTimerRunner>(strName);
        pRunner->RegisterSubItem(m_pProbe->Item("sub"), ITriggerPipeSource::Normal);
        return pRunner;
    }

    // Counts every thread the kernel has recorded under exactly this name, ended ones included. An
    // unchanged count after another Deactivate therefore proves that no further stop thread was
    // made.
    std::size_t StopThreads(const std::string& strName) const
    {
        const auto vecThreads = m_pKernel->ThreadCreations();
        return std::count_if(vecThreads.begin(), vecThreads.end(),
                             [&](const vexo_systemsdk_test::tThreadCreation& sThread)
                             { return sThread.strName == strName; });
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
    std::shared_ptr<cRunProbe> m_pProbe = std::make_shared<cRunProbe>();
};

TEST_F(TimerRunnerTest, IdentityAndProperty)
{
    auto pRunner = make_object_ptr<cDefaultTimerRunner>();
    EXPECT_STREQ(pRunner->GetCID(), "default_timer_runner.streaming.vexo.cid");
    EXPECT_STREQ(pRunner->GetCLabel(), "Timer Runner");
    EXPECT_EQ(pRunner->GetActivationType(), vexo::base::ant::IRunnable::RUN_TIMER);
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    pRunner->GetProperties(pProperties);
    // Properties are compared as a type name plus the value as text, so a changed type fails here
    // even if the number is the same.
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "timer_period_micro_sec"),
              (tStored{"tInt64", "100000"}));
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "timer_period_micro_sec/#__description"),
              (tStored{"cString", "The property value defines the period in micro second for the timer."}));
    vexo::streaming::ant::INamedGraphObject& oRunner = *pRunner;
    for (const char* strIID : {"class_info.ant.dava.vexo.iid", "runnable.ant.kernel.services.vexo.iid",
                               "runnable.flash.base.vexo.iid", "runnable.ant.base.vexo.iid",
                               "active_runner.ant.streaming.vexo.iid",
                               "trigger_pipe_source.ant.streaming.vexo.iid",
                               "configuration.ant.base.vexo.iid"})
    {
        void* pInterface = nullptr;
        EXPECT_EQ(code(oRunner.GetInterface(strIID, pInterface)), 0) << strIID;
    }

    // The second constructor argument is the period in microseconds. It shows up in the property
    // first and, after Activate, in the timer request.
    auto pNamed = make_object_ptr<cDefaultTimerRunner>("fast", 1000);
    pNamed->GetProperties(pProperties);
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "timer_period_micro_sec"),
              (tStored{"tInt64", "1000"}));
    ASSERT_EQ(code(pNamed->Activate()), 0);
    const auto vecTimers = m_pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 1u);
    EXPECT_EQ(vecTimers[0].strName, "fast");
    EXPECT_EQ(vecTimers[0].nPeriod, 1000);
    // The delay equals the period, so the first tick is due one full period after activation and
    // not at once.
    EXPECT_EQ(vecTimers[0].nDelay, 1000);
    ASSERT_EQ(code(pNamed->Deactivate()), 0);
}

TEST_F(TimerRunnerTest, EveryTickRunsTheSubItemsOnceWithItsTime)
{
    vexo_streaming_test::cLogCapture oLog;
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    EXPECT_TRUE(pRunner->IsActivated());
    const auto vecTimers = m_pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 1u);
    EXPECT_EQ(vecTimers[0].strName, "tick");
    EXPECT_EQ(vecTimers[0].nPeriod, 100000);
    EXPECT_EQ(vecTimers[0].nDelay, 100000);
    EXPECT_EQ(vecTimers[0].eClock, vexo::services::ant::IKernel::tTimerClock::VEXO);
    // The remaining arguments of the timer request are pinned too, so a change to the clock, the
    // scheduling or the flags does not slip through.
    EXPECT_EQ(vecTimers[0].pvUserData, nullptr);
    EXPECT_EQ(vecTimers[0].ui32Flags, 0u);
    EXPECT_EQ(vecTimers[0].sScheduling.eSchedulingClass,
              vexo::services::ant::IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecTimers[0].sScheduling.fPriority, -1.0f);

    // FireTimers takes microseconds and returns how many timers ran, while the sub-item sees
    // nanoseconds: 100000 becomes 100000000.
    EXPECT_EQ(m_pKernel->FireTimers(100000), 1);
    EXPECT_EQ(m_pKernel->FireTimers(200000), 1);
    EXPECT_EQ(m_pProbe->Times(), (std::vector<std::int64_t>{100000000, 200000000}));

    // A second activation is refused and makes no second timer.
    EXPECT_EQ(code(pRunner->Activate()), code(ERR_INVALID_STATE));
    EXPECT_EQ(m_pKernel->TimerCreations().size(), 1u);

    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_FALSE(pRunner->IsActivated());
    // The timer is stopped from a thread of its own, named after the runner with "::stop"
    // appended.
    EXPECT_EQ(StopThreads("tick::stop"), 1u);
    EXPECT_TRUE(oLog.Contains(30, "Stopped timer runner 'tick'."));
    EXPECT_EQ(m_pKernel->FireTimers(300000), 0);
    // Deactivating an idle runner succeeds and does nothing: the thread count below stays at 1.
    EXPECT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_EQ(StopThreads("tick::stop"), 1u);
    // A direct Run is refused while the runner is inactive, so it must not reach the sub-item. The
    // run count further down relies on this.
    EXPECT_EQ(code(pRunner->Run(vexo::base::flash::tNanoSeconds(1),
                                vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0)),
              code(ERR_INVALID_STATE));

    ASSERT_EQ(code(pRunner->Activate()), 0);
    EXPECT_EQ(m_pKernel->TimerCreations().size(), 2u);
    EXPECT_EQ(m_pKernel->FireTimers(400000), 1);
    // Two ticks before the stop plus one after the restart make 3; the tick at 300000 and the
    // refused Run added nothing.
    EXPECT_EQ(m_pProbe->Runs(), 3u);
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
}

TEST_F(TimerRunnerTest, WithoutKernelTheRunnerStaysIdle)
{
    // This second runtime holds no kernel and takes the place of the fixture's, so the lookup in
    // Activate fails with ERR_NOT_FOUND.
    vexo_streaming_test::cFakeRuntime oEmpty;
    auto pRunner = make_object_ptr<cDefaultTimerRunner>("lonely");
    const tResult oResult = pRunner->Activate();
    EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
    EXPECT_EQ(trace_of(oResult).back(), "Activate");
    EXPECT_FALSE(pRunner->IsActivated());
}

TEST_F(TimerRunnerTest, AStopThreadThatCannotStartStopsTheTimerInline)
{
    vexo_streaming_test::cLogCapture oLog;
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // Set only after Activate, so the refusal hits the stop thread alone.
    m_pKernel->RefuseThreads(ERR_RESOURCE_IN_USE);
    // Deactivate still reports success, because it falls back to stopping the timer on the calling
    // thread.
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_TRUE(oLog.Contains(20, "Unable to start the stop thread of timer runner 'tick', stopping it here."));
    EXPECT_TRUE(oLog.Contains(30, "Stopped timer runner 'tick'."));
    EXPECT_EQ(m_pKernel->FireTimers(1), 0);
    EXPECT_FALSE(pRunner->IsActivated());
}

TEST_F(TimerRunnerTest, ADeactivateFromASubItemGivesUpWaitingAfterASecond)
{
    vexo_streaming_test::cLogCapture oLog;
    auto pRunner = MakeRunner();
    // The callback captures a raw pointer, so the probe, which the runner reaches through its
    // sub-item, does not hold a reference back to the runner. pRunner keeps the object alive
    // during the tick.
    cDefaultTimerRunner* const pRaw = pRunner.Get();
    // Starts as a failure, so a callback that is not run cannot pass for a successful Deactivate.
    tResult oInside = ERR_FAILED;
    m_pProbe->OnRun([&] { oInside = pRaw->Deactivate(); });
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // The sub-item runs inside this call and asks for the stop of the very timer that is executing
    // it. The stop cannot finish before the callback returns, so Deactivate waits, gives up with
    // the warning checked below and still returns success.
    EXPECT_EQ(m_pKernel->FireTimers(5), 1);
    EXPECT_EQ(code(oInside), 0);
    EXPECT_FALSE(pRunner->IsActivated());
    EXPECT_TRUE(oLog.Contains(20, "Unable to stop timer runner 'tick', will continue anyway."));
    // Once the sub-item has returned, the detached stop task ends.
    EXPECT_TRUE(oLog.WaitFor(30, "Stopped timer runner 'tick'."));
    EXPECT_EQ(m_pKernel->FireTimers(6), 0);
}

TEST_F(TimerRunnerTest, ARunnerReleasedWhileActiveStopsItsTimer)
{
    vexo_streaming_test::cLogCapture oLog;
    auto pRunner = MakeRunner();
    ASSERT_EQ(code(pRunner->Activate()), 0);
    EXPECT_EQ(m_pKernel->FireTimers(1), 1);
    // Drops the only reference, so the destructor has to stop the timer. Contains is enough below,
    // since the stop is complete when Reset returns.
    pRunner.Reset();
    EXPECT_TRUE(oLog.Contains(30, "Stopped timer runner 'tick'."));
    EXPECT_EQ(m_pKernel->FireTimers(2), 0);
    // Still the one run from before the release: a tick after it must not reach the probe, which
    // outlives the runner.
    EXPECT_EQ(m_pProbe->Runs(), 1u);
}

} // namespace
