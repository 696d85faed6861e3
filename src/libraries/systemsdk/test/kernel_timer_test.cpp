// kernel_timer over the fake kernel, whose timers fire on a thread of their
// own when the test fires them: what the kernel is asked for by both
// constructors, the bound arguments, the scheduling operations, and a timer
// stopped, replaced or destroyed from its own function, which keeps its
// function until the call returns.
#include <vexosystemsdk/kernel_timer.h>

#include "support/fake_kernel.h"

#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace vexo_systemsdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::kernel_timer;
using vexo_streaming_test::code;

class KernelTimerTest : public ::testing::Test
{
protected:
    KernelTimerTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
};

/// A member function for the bound form.
struct tCounter
{
    tVoid Add(int nStep) { nTotal += nStep; }
    std::atomic<int> nTotal{0};
};

TEST_F(KernelTimerTest, BothConstructorsAskTheKernelForOneTimerOnTheHelper)
{
    int nRuns = 0;
    kernel_timer oDefault("default", 100000, 0, [&] { ++nRuns; });
    const tSchedulingInfo sScheduling(IKernel::tSchedulingClass::RealTime, 5.0f, nullptr, 0);
    kernel_timer oClocked(IKernel::tTimerClock::Monotonic, sScheduling, "clocked", 2000, 300,
                          [&] { ++nRuns; });
    ASSERT_TRUE(oDefault.Stoppable());
    ASSERT_TRUE(oClocked.Stoppable());

    const std::vector<tTimerCreation> vecTimers = m_pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 2u);
    EXPECT_EQ(vecTimers[0].strName, "default");
    EXPECT_EQ(vecTimers[0].nPeriod, 100000);
    EXPECT_EQ(vecTimers[0].nDelay, 0);
    EXPECT_EQ(vecTimers[0].eClock, IKernel::tTimerClock::VEXO);
    EXPECT_EQ(vecTimers[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecTimers[0].sScheduling.fPriority, -1.0f);
    EXPECT_EQ(vecTimers[0].sScheduling.aProcessorAffinity[0], 0xFF);
    EXPECT_EQ(vecTimers[0].szUserDataSize, 0u);
    EXPECT_EQ(vecTimers[0].ui32Flags, static_cast<tUInt32>(IKernel::TIF_None));
    EXPECT_EQ(vecTimers[1].strName, "clocked");
    EXPECT_EQ(vecTimers[1].nPeriod, 2000);
    EXPECT_EQ(vecTimers[1].nDelay, 300);
    EXPECT_EQ(vecTimers[1].eClock, IKernel::tTimerClock::Monotonic);
    EXPECT_EQ(vecTimers[1].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::RealTime);
    EXPECT_EQ(vecTimers[1].sScheduling.fPriority, 5.0f);
    // One helper runnable serves every timer; the user data tells them apart.
    EXPECT_EQ(vecTimers[0].pRunnable, vecTimers[1].pRunnable);
    EXPECT_NE(vecTimers[0].pvUserData, vecTimers[1].pvUserData);

    EXPECT_EQ(m_pKernel->FireTimers(), 2);
    EXPECT_EQ(m_pKernel->FireTimers(), 2);
    EXPECT_EQ(nRuns, 4);
}

TEST_F(KernelTimerTest, FurtherArgumentsAreBoundToTheFunction)
{
    tCounter oCounter;
    int nSeen = 0;
    kernel_timer oMember("member", 10, 0, &tCounter::Add, &oCounter, 5);
    kernel_timer oFunction(
        "function", 10, 0, [](int& nTarget, int nValue) { nTarget += nValue; }, std::ref(nSeen), 3);
    ASSERT_TRUE(oMember.Stoppable());
    ASSERT_TRUE(oFunction.Stoppable());
    EXPECT_EQ(m_pKernel->FireTimers(), 2);
    EXPECT_EQ(m_pKernel->FireTimers(), 2);
    EXPECT_EQ(oCounter.nTotal.load(), 10);
    EXPECT_EQ(nSeen, 6);
}

TEST_F(KernelTimerTest, SchedulingNeedsARunningTimerThatOffersIt)
{
    kernel_timer oTimer("t", 10, 0, [] {});
    tSchedulingInfo sScheduling(IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
    // The fake kernel's timers offer no scheduling.
    EXPECT_EQ(code(oTimer.SetScheduling(sScheduling)), code(ERR_POINTER));
    EXPECT_EQ(code(oTimer.GetScheduling(sScheduling)), code(ERR_POINTER));
    ASSERT_EQ(code(oTimer.Stop()), 0);
    EXPECT_EQ(code(oTimer.SetScheduling(sScheduling)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oTimer.GetScheduling(sScheduling)), code(ERR_INVALID_STATE));
    kernel_timer oEmpty;
    EXPECT_EQ(code(oEmpty.GetScheduling(sScheduling)), code(ERR_INVALID_STATE));
}

TEST_F(KernelTimerTest, ATimerEndedFromItsOwnFunctionKeepsItUntilTheCallReturns)
{
    // The function reads its own captures after the handle let it go:
    // formerly a use after free.
    auto pCalls = std::make_shared<std::atomic<int>>(0);
    struct tCase
    {
        const char* strName;
        std::function<void(std::unique_ptr<kernel_timer>&)> fnEnd;
    };
    const tCase aCases[] = {
        {"destroyed", [](std::unique_ptr<kernel_timer>& pTimer) { pTimer.reset(); }},
        {"stopped and replaced",
         [](std::unique_ptr<kernel_timer>& pTimer)
         {
             EXPECT_EQ(code(pTimer->Stop()), 0);
             EXPECT_FALSE(pTimer->Stoppable());
             *pTimer = kernel_timer();
         }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::unique_ptr<kernel_timer> pTimer;
        std::unique_ptr<kernel_timer>* ppTimer = &pTimer;
        const auto fnEnd = sCase.fnEnd;
        pTimer.reset(new kernel_timer("self", 10, 0,
                                      [ppTimer, fnEnd, pCalls]
                                      {
                                          fnEnd(*ppTimer);
                                          ++*pCalls;
                                      }));
        ASSERT_TRUE(pTimer->Stoppable());
        const int nBefore = pCalls->load();
        EXPECT_EQ(m_pKernel->FireTimers(), 1);
        EXPECT_EQ(pCalls->load(), nBefore + 1);
        // The function went when the call returned; the timer fires no more.
        pTimer.reset();
        EXPECT_EQ(pCalls.use_count(), 1);
        EXPECT_EQ(m_pKernel->FireTimers(), 0);
    }
}

} // namespace
