// The kernel plug-in in a runtime, end to end: the plug-in is registered,
// the kernel service made by its class identifier and registered at a run
// level after a reference clock, the run level raised (the framework-clock
// scheduler runs), a 1 kHz monotonic timer drives an active runner whose
// runner runs on the timer's thread, and the level is lowered and the
// plug-in unloaded again.
#include "support/kernel_test_support.h"

#include <vexostreaming3/active_runner.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IService;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
namespace devil = vexo::services::devil;

/// Triggers its runner from the runnable of a kernel timer.
class cTimerRunner : public vexo::streaming::lucky::cActiveRunner
{
public:
    explicit cTimerRunner(const object_ptr<devil::IKernel>& pKernel) : m_pKernel(pKernel) {}

    tResult Activate() override
    {
        return m_pKernel->TimerCreate(m_pTimer, "timer_runner", 1000, 1000, as_runnable(m_pTrigger),
                                      nullptr, 0, IKernel::tTimerClock::Monotonic,
                                      default_scheduling(), IKernel::TIF_None);
    }

    tResult Deactivate() override
    {
        const tResult oResult = m_pTimer ? m_pTimer->Stop() : tResult(ERR_NOERROR);
        m_pTimer.Reset();
        return oResult;
    }

    bool IsActivated() const override { return static_cast<bool>(m_pTimer); }

    const cCallRecorder& TimerCalls() const { return *m_pTrigger; }

private:
    object_ptr<devil::IKernel> m_pKernel;
    object_ptr<IKernel::ITimer> m_pTimer;
    object_ptr<cTestRunnable> m_pTrigger = [this]
    {
        auto pRunnable = make_object_ptr<cTestRunnable>();
        pRunnable->m_fnAction = [this](tSize)
        {
            Trigger();
            return tResult(ERR_NOERROR);
        };
        return pRunnable;
    }();
};

TEST(KernelPluginTest, ATimerOfThePluginDrivesAnActiveRunnerThroughTheRunLevels)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto& oRuntimeObject = oRuntime.Runtime();
    auto pClock = make_object_ptr<cFakeReferenceClock>();
    ASSERT_EQ(oRuntime.AddObject(pClock, "reference_clock", 1), ERR_NOERROR);

    // The plug-in stays loaded down to level 1; the kernel lives at level 2.
    object_ptr<IPluginInfo> pPlugin;
    ASSERT_EQ(oRuntimeObject.RegisterPlugin(VEXO_KERNEL_PLUGIN, 1, pPlugin, 0), ERR_NOERROR);
    EXPECT_STREQ(pPlugin->GetPlugin()->GetLabel(), "VEXO Kernel Service Plugin");
    {
        object_ptr<IObject> pObject;
        ASSERT_EQ(oRuntimeObject.CreateInstance("kernel.service.vexo.cid", pObject, "kernel"),
                  ERR_NOERROR);
        ASSERT_EQ(oRuntime.AddObject(pObject, "kernel", 2), ERR_NOERROR);
        object_ptr<IService> pService(pObject);
        ASSERT_TRUE(pService);
        EXPECT_EQ(pService->GetState(), IService::Deinitialized);

        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(2), ERR_NOERROR);
        EXPECT_EQ(pService->GetState(), IService::Initialized);
        object_ptr<devil::IKernel> pKernel;
        ASSERT_EQ(oRuntimeObject.GetObject(pKernel), ERR_NOERROR);

        // The scheduler thread follows the clock: a timer on the VEXO clock
        // fires once the stream time has reached it.
        auto pVexoRunnable = make_object_ptr<cTestRunnable>();
        object_ptr<IKernel::ITimer> pVexoTimer;
        ASSERT_EQ(pKernel->TimerCreate(pVexoTimer, "stream_timer", 0, 1000,
                                       as_runnable(pVexoRunnable), nullptr, 0,
                                       IKernel::tTimerClock::VEXO, default_scheduling(), 0),
                  ERR_NOERROR);
        pClock->SetStreamTime(2000);
        ASSERT_TRUE(pVexoRunnable->WaitForCount(1));
        EXPECT_EQ(pVexoRunnable->Calls()[0].nTime, 2000);
        EXPECT_EQ(pVexoTimer->Stop(), ERR_NOERROR);

        // The active runner's runner runs on the kernel timer's thread.
        cTimerRunner oRunner(pKernel);
        std::mutex oMutex;
        std::vector<std::thread::id> vecRunnerThreads;
        const auto pRunner = make_object_ptr<vexo::streaming::flash::cRunner>(
            "filter_runner",
            [&](tNanoSeconds)
            {
                std::lock_guard<std::mutex> oLock(oMutex);
                vecRunnerThreads.push_back(std::this_thread::get_id());
                return tResult(ERR_NOERROR);
            });
        ASSERT_EQ(oRunner.RegisterSubItem(object_ptr<ITriggerPipeItem>(pRunner),
                                          ITriggerPipeSource::Normal),
                  ERR_NOERROR);
        ASSERT_EQ(oRunner.Activate(), ERR_NOERROR);
        ASSERT_TRUE(oRunner.TimerCalls().WaitForCount(10));
        ASSERT_EQ(oRunner.Deactivate(), ERR_NOERROR);
        const std::vector<tCall> vecTimerCalls = oRunner.TimerCalls().Calls();
        {
            std::lock_guard<std::mutex> oLock(oMutex);
            ASSERT_EQ(vecRunnerThreads.size(), vecTimerCalls.size());
            for (const std::thread::id& oThread : vecRunnerThreads)
            {
                EXPECT_EQ(oThread, vecTimerCalls[0].oThread);
            }
            EXPECT_NE(vecTimerCalls[0].oThread, std::this_thread::get_id());
        }
        for (const tCall& sCall : vecTimerCalls)
        {
            EXPECT_EQ(sCall.eActivation, IRunnable::RUN_TIMER);
        }
        EXPECT_EQ(oRunner.UnregisterSubItem(object_ptr<ITriggerPipeItem>(pRunner)), ERR_NOERROR);

        ASSERT_EQ(oRuntimeObject.ChangeRunLevel(1), ERR_NOERROR);
        EXPECT_EQ(pService->GetState(), IService::Deinitialized);
        object_ptr<IObject> pGone;
        EXPECT_EQ(oRuntimeObject.GetObject(pGone, "kernel"), ERR_NOT_FOUND);
    }
    EXPECT_TRUE(is_loaded(VEXO_KERNEL_PLUGIN));
    // Down to shutdown the runtime unloads its plug-ins.
    ASSERT_EQ(oRuntimeObject.ChangeRunLevel(0), ERR_NOERROR);
    EXPECT_FALSE(pPlugin->IsValid());
    pPlugin.Reset();
    EXPECT_FALSE(is_loaded(VEXO_KERNEL_PLUGIN));
}

} // namespace
} // namespace kernel_test
