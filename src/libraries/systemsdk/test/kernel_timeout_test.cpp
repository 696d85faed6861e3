// kernel_timeout and the kernel_timer beneath it over a fake kernel whose
// one-shot timers fire when the test fires them: what the kernel is asked
// for, one run per time-out, a restart cancelling the time-out before, an
// idle Cancel, and a missing kernel.
#include <vexosystemsdk/kernel_timeout.h>
#include <vexosystemsdk/kernel_timer.h>

#include "support/fake_kernel.h"

#include "support/fake_runtime.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace
{

using namespace vexo_systemsdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::kernel_timeout;
using vexo::system::kernel_timer;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;

// Fixture that puts a fake kernel into a fake runtime under the name "kernel" before the test body
// runs, so timers made in the body reach it. GoogleTest builds a new fixture for each test, so
// creations recorded by one test are not seen by the next.
class KernelTimeoutTest : public ::testing::Test
{
protected:
    KernelTimeoutTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
};

TEST_F(KernelTimeoutTest, ATimeOutIsAOneShotTimerOnTheFrameworkClockThatRunsOnce)
{
    // Atomic because the function runs on another thread, as the comparison with oRanOn below
    // confirms.
    std::atomic<int> nRuns{0};
    // Written by the timer's thread without a lock and read after FireTimers returns, so the test
    // relies on the function having finished by then.
    std::thread::id oRanOn;
    kernel_timeout oTimeout;
    ASSERT_EQ(code(oTimeout.Start("stop", std::chrono::milliseconds(250),
                                  [&]
                                  {
                                      oRanOn = std::this_thread::get_id();
                                      ++nRuns;
                                  })),
              0);
    const std::vector<tTimerCreation> vecTimers = m_pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 1u);
    EXPECT_EQ(vecTimers[0].strName, "stop");
    // A period of 0 is what makes the timer one-shot; the time-out itself travels as the delay.
    EXPECT_EQ(vecTimers[0].nPeriod, 0);
    // The kernel counts in microseconds: 250 ms * 1000 = 250000.
    EXPECT_EQ(vecTimers[0].nDelay, 250000);
    EXPECT_EQ(vecTimers[0].eClock, IKernel::tTimerClock::VEXO);
    EXPECT_EQ(vecTimers[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecTimers[0].sScheduling.fPriority, -1.0f);
    EXPECT_TRUE(std::all_of(std::begin(vecTimers[0].sScheduling.aProcessorAffinity),
                            std::end(vecTimers[0].sScheduling.aProcessorAffinity),
                            [](tUInt8 nByte) { return nByte == 0xFF; }));
    EXPECT_EQ(vecTimers[0].ui32Flags, 0u);
    EXPECT_EQ(vecTimers[0].szUserDataSize, 0u);
    // The pointer is set although the size is 0, so it serves as a handle for the helper and not
    // as a sized block.
    EXPECT_NE(vecTimers[0].pvUserData, nullptr);
    ASSERT_NE(vecTimers[0].pRunnable, nullptr);

    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_EQ(nRuns.load(), 1);
    EXPECT_NE(oRanOn, std::this_thread::get_id());
    // FireTimers returns how many timers it fired. The one-shot timer was used up by the first
    // call, so the second finds none.
    EXPECT_EQ(m_pKernel->FireTimers(), 0);
    EXPECT_EQ(nRuns.load(), 1);
}

TEST_F(KernelTimeoutTest, StartingAgainCancelsTheTimeOutBefore)
{
    std::atomic<int> nFirst{0};
    std::atomic<int> nSecond{0};
    kernel_timeout oTimeout;
    ASSERT_EQ(code(oTimeout.Start("t", std::chrono::seconds(1), [&] { ++nFirst; })), 0);
    // The same name is free again: the first timer is gone.
    ASSERT_EQ(code(oTimeout.Start("t", std::chrono::seconds(1), [&] { ++nSecond; })), 0);
    // TimerCreations is a log of requests and keeps the cancelled timer, hence 2 here while just 1
    // timer is left to fire.
    EXPECT_EQ(m_pKernel->TimerCreations().size(), 2u);
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_EQ(nFirst.load(), 0);
    EXPECT_EQ(nSecond.load(), 1);
}

TEST_F(KernelTimeoutTest, CancelStopsAPendingTimeOutAndIsHarmlessWhenIdle)
{
    kernel_timeout oIdle;
    // An idle time-out answers Cancel with success, unlike kernel_timer::Stop, which gives
    // ERR_INVALID_STATE on an empty handle.
    EXPECT_EQ(code(oIdle.Cancel()), 0);

    std::atomic<int> nRuns{0};
    kernel_timeout oTimeout;
    ASSERT_EQ(code(oTimeout.Start("t", std::chrono::seconds(1), [&] { ++nRuns; })), 0);
    EXPECT_EQ(code(oTimeout.Cancel()), 0);
    // The first Cancel left the time-out idle, so repeating it succeeds too.
    EXPECT_EQ(code(oTimeout.Cancel()), 0);
    EXPECT_EQ(m_pKernel->FireTimers(), 0);
    EXPECT_EQ(nRuns.load(), 0);

    // The destructor cancels as well.
    {
        // The inner scope ends with the timer still pending, so the 0 fired timers below can come
        // from nothing but the destructor.
        kernel_timeout oScoped;
        ASSERT_EQ(code(oScoped.Start("scoped", std::chrono::seconds(1), [&] { ++nRuns; })), 0);
    }
    EXPECT_EQ(m_pKernel->FireTimers(), 0);
    EXPECT_EQ(nRuns.load(), 0);
}

TEST_F(KernelTimeoutTest, ATimeOutThatTheKernelRefusesIsReportedUnexpected)
{
    // A living timer holds the name.
    kernel_timer oHolder("busy", 0, 1000, [] {});
    // Without a running holder the name would be free, and the refusal expected below would not
    // come about.
    ASSERT_TRUE(oHolder.Stoppable());
    kernel_timeout oTimeout;
    const tResult oResult = oTimeout.Start("busy", std::chrono::seconds(1), [] {});
    EXPECT_EQ(code(oResult), code(ERR_UNEXPECTED));
    EXPECT_EQ(first_message(oResult), "Unable to create the kernel timer 'busy'");
    // A refused Start leaves the time-out idle, so there is nothing to stop and Cancel succeeds.
    EXPECT_EQ(code(oTimeout.Cancel()), 0);
}

// Uses no fixture, because the fixture's constructor would register a kernel.
TEST(KernelTimeoutNoKernelTest, WithoutKernelNoTimeOutIsArmed)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    kernel_timeout oTimeout;
    EXPECT_EQ(code(oTimeout.Start("t", std::chrono::seconds(1), [] {})), code(ERR_UNEXPECTED));
    kernel_timer oTimer("t", 0, 1000, [] {});
    // A constructor returns no result, so a failed creation shows in Stoppable being false.
    EXPECT_FALSE(oTimer.Stoppable());
    EXPECT_EQ(code(oTimer.Stop()), code(ERR_INVALID_STATE));
}

TEST_F(KernelTimeoutTest, ATimerHandleStopsOnceAndMovesBySwapping)
{
    std::atomic<int> nA{0};
    std::atomic<int> nB{0};
    kernel_timer oEmpty;
    EXPECT_FALSE(oEmpty.Stoppable());
    EXPECT_EQ(code(oEmpty.Stop()), code(ERR_INVALID_STATE));

    kernel_timer oA("a", 0, 10, [&] { ++nA; });
    kernel_timer oB("b", 0, 10, [&] { ++nB; });
    ASSERT_TRUE(oA.Stoppable());
    // Before the move oA holds timer a and oB timer b; afterwards they are exchanged. Stopping oB
    // therefore ends a, and the one timer that still fires is b: nA stays 0 and nB becomes 1.
    oA = std::move(oB);
    // The target now runs b's timer; a's lives on in the source.
    EXPECT_TRUE(oA.Stoppable());
    EXPECT_TRUE(oB.Stoppable());
    EXPECT_EQ(code(oB.Stop()), 0);
    EXPECT_FALSE(oB.Stoppable());
    EXPECT_EQ(code(oB.Stop()), code(ERR_INVALID_STATE));
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_EQ(nA.load(), 0);
    EXPECT_EQ(nB.load(), 1);

    kernel_timer oMoved(std::move(oA));
    // Move construction swaps with a new, empty handle, so here the source does end up empty.
    EXPECT_FALSE(oA.Stoppable());
    EXPECT_TRUE(oMoved.Stoppable());
}

TEST_F(KernelTimeoutTest, AThrowingFunctionDoesNotEscapeTheTimerHelper)
{
    kernel_timeout oTimeout;
    ASSERT_EQ(code(oTimeout.Start("throwing", std::chrono::seconds(1),
                                  [] { throw std::runtime_error("broken"); })),
              0);
    // An exception that leaves a thread's function ends the process, so merely returning from here
    // shows that the helper caught it. The timer still counts as fired.
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_TRUE(m_pKernel->Reports().empty());
}

} // namespace
