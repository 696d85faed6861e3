// cKernelThreadLoop end to end over the kernel service of the vexo_kernel
// plug-in, which the test loads from the build's plug-ins with the test
// runtime: a suspended start, steps on a kernel thread, a failing step that
// ends the loop, and the tear-down.
#include <vexosystemsdk/kernel_thread_loop.h>

#include "gtest_test_bench.h"
#include "looper_test_support.h"

#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_dava/testing/test_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

using vexo::system::cKernelThreadLoop;
using vexo_looper_test::cBodyProbe;
using vexo_looper_test::cEvent;
typedef cKernelThreadLoop::tLoopState tLoopState;

class cCountingLoop : public cKernelThreadLoop
{
public:
    explicit cCountingLoop(std::shared_ptr<cEvent> pDeleted = nullptr) : m_pDeleted(std::move(pDeleted)) {}
    ~cCountingLoop() override
    {
        Release();
        if (m_pDeleted)
        {
            m_pDeleted->Set();
        }
    }

    cBodyProbe m_oProbe;
    std::atomic<int> m_nFailAt{0};

protected:
    tResult LoopFunc() override
    {
        m_oProbe.Call();
        return m_oProbe.Calls() == m_nFailAt.load() ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
    }

private:
    std::shared_ptr<cEvent> m_pDeleted;
};

TEST(KernelThreadLoopKernelTest, RunsOnAThreadOfTheKernelPlugin)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    vexo::dava::testing::ant::load_service("vexo_kernel.vexoplugin", "kernel.service.vexo.cid",
                                           "kernel", 1);
    ASSERT_EQ(oRuntime.Runtime().SetRunLevel(1, true), ERR_NOERROR);
    const cKernelThreadLoop::tSchedulingInfo sScheduling(
        vexo::services::ant::IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
    {
        cCountingLoop oLoop;
        ASSERT_EQ(oLoop.Create("loop.kernel", sScheduling, false, tLoopState::Suspended), ERR_NOERROR);
        EXPECT_EQ(oLoop.SetState(tLoopState::Suspended, true), ERR_NOERROR);
        EXPECT_EQ(oLoop.m_oProbe.Calls(), 0);
        EXPECT_EQ(oLoop.SetState(tLoopState::Running, false), ERR_NOERROR);
        EXPECT_TRUE(oLoop.m_oProbe.WaitCalls(3));
        EXPECT_EQ(oLoop.Release(), ERR_NOERROR);
        EXPECT_EQ(oLoop.GetState(), tLoopState::Destroyed);
    }
    {
        // A failing step ends the loop; its thread is joined here, before
        // the tear-down unloads the plug-in that runs it. (A self-destructing
        // loop detaches its thread, whose end nothing tells: that case runs
        // over the fake kernel only.)
        cCountingLoop oLoop;
        oLoop.m_nFailAt = 2;
        ASSERT_EQ(oLoop.Create("loop.kernel", sScheduling, false, tLoopState::Running), ERR_NOERROR);
        EXPECT_TRUE(oLoop.m_oProbe.WaitCalls(2));
        EXPECT_EQ(oLoop.Release(), ERR_NOERROR);
        EXPECT_EQ(oLoop.m_oProbe.Calls(), 2);
        EXPECT_EQ(oLoop.GetState(), tLoopState::Destroyed);
    }
    vexo::dava::testing::ant::clean_up();
}

} // namespace
