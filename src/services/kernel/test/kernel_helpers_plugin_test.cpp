// The system SDK's kernel helpers against the kernel plug-in itself, end to
// end: the plug-in is registered by its file, its kernel service runs at a
// run level after a reference clock, a named kernel_thread runs on one of
// its threads and is joined with and without a time-out, kernel time-outs
// on the framework clock fire as the stream time passes them, and periodic
// kernel timers on the monotonic clock run, report their scheduling and end
// from their own functions; a self-deleting loop that fails while the
// system shuts down has ended before the plug-in goes.
#include "support/kernel_test_support.h"

#include <vexosystemsdk/kernel_thread.h>
#include <vexosystemsdk/kernel_thread_loop.h>
#include <vexosystemsdk/kernel_timeout.h>
#include <vexosystemsdk/kernel_timer.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::IPluginInfo;
using vexo::system::kernel_thread;
using vexo::system::kernel_timeout;
using vexo::system::kernel_timer;
namespace devil = vexo::services::devil;

/// The names of the kernel's living threads and timers.
std::vector<std::string> kernel_object_names(devil::IKernel& oKernel)
{
    vexo::dava::ant::object_enum<IObject> lstObjects;
    EXPECT_EQ(oKernel.GetObjects(lstObjects), ERR_NOERROR);
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        const auto* pNamed =
            vexo::dava::ant::dava_cast<const devil::IKernel::INamedKernelObject*>(pObject.Get());
        std::string strName;
        if (pNamed != nullptr)
        {
            pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        }
        vecNames.push_back(strName);
    }
    return vecNames;
}

/// The plug-in registered by its file, its kernel service running at level 2
/// after a reference clock at level 1.
class KernelHelpersPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_oRuntime.AddObject(m_pClock, "reference_clock", 1), ERR_NOERROR);
        object_ptr<IPluginInfo> pPlugin;
        ASSERT_EQ(m_oRuntime.Runtime().RegisterPlugin(VEXO_KERNEL_PLUGIN, 1, pPlugin, 0),
                  ERR_NOERROR);
        object_ptr<IObject> pObject;
        ASSERT_EQ(m_oRuntime.Runtime().CreateInstance("kernel.service.vexo.cid", pObject, "kernel"),
                  ERR_NOERROR);
        ASSERT_EQ(m_oRuntime.AddObject(pObject, "kernel", 2), ERR_NOERROR);
        ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(2), ERR_NOERROR);
    }

    void TearDown() override { Lower(); }

    /// Down to level 1 (the kernel's threads and timers end), then 0.
    void Lower()
    {
        if (m_oRuntime.Runtime().GetRunLevel() > 1)
        {
            EXPECT_EQ(m_oRuntime.Runtime().ChangeRunLevel(1), ERR_NOERROR);
        }
        EXPECT_EQ(m_oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
    }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cFakeReferenceClock> m_pClock = make_object_ptr<cFakeReferenceClock>();
};

TEST_F(KernelHelpersPluginTest, ThreadsAndTimeOutsOfTheHelpersRunOnThePluginsKernel)
{
    auto& oRuntimeObject = m_oRuntime.Runtime();
    auto& pClock = m_pClock;
    {
        object_ptr<devil::IKernel> pKernel;
        ASSERT_EQ(oRuntimeObject.GetObject(pKernel), ERR_NOERROR);

        // A named thread: Join(0) times out while it waits, Join(-1) ends it.
        cGate oGate;
        std::atomic<bool> bOnItsThread{false};
        const std::thread::id oTestThread = std::this_thread::get_id();
        {
            kernel_thread oWorker("helpers.worker",
                                  [&]
                                  {
                                      bOnItsThread = std::this_thread::get_id() != oTestThread;
                                      oGate.Wait();
                                  });
            ASSERT_TRUE(oWorker.Joinable());
            const std::vector<std::string> vecNames = kernel_object_names(*pKernel);
            EXPECT_NE(std::find(vecNames.begin(), vecNames.end(), "helpers.worker"),
                      vecNames.end());
            const tResult oTimeout = oWorker.Join(0);
            EXPECT_EQ(oTimeout, ERR_TIMEOUT);
            EXPECT_TRUE(oWorker.Joinable());
            // The name is taken while the thread is joinable.
            kernel_thread oSameName("helpers.worker", [] {});
            EXPECT_FALSE(oSameName.Joinable());
            oGate.Open();
            EXPECT_EQ(oWorker.Join(-1), ERR_NOERROR);
            EXPECT_FALSE(oWorker.Joinable());
            EXPECT_TRUE(bOnItsThread.load());
        }

        // A time-out fires once when the stream time passes it.
        cJournal oJournal;
        {
            kernel_timeout oTimeout;
            ASSERT_EQ(oTimeout.Start("helpers.timeout", std::chrono::milliseconds(1),
                                     [&] { oJournal.Add("first"); }),
                      ERR_NOERROR);
            pClock->SetStreamTime(2000);
            ASSERT_TRUE(oJournal.WaitFor("first"));
            pClock->SetStreamTime(10000);
            EXPECT_EQ(oTimeout.Cancel(), ERR_NOERROR);
            EXPECT_EQ(oJournal.Take(), (std::vector<std::string>{"first"}));

            // Started again before it is due: only the second function runs.
            ASSERT_EQ(oTimeout.Start("helpers.timeout", std::chrono::milliseconds(1),
                                     [&] { oJournal.Add("replaced"); }),
                      ERR_NOERROR);
            ASSERT_EQ(oTimeout.Start("helpers.timeout", std::chrono::milliseconds(1),
                                     [&] { oJournal.Add("second"); }),
                      ERR_NOERROR);
            pClock->SetStreamTime(20000);
            ASSERT_TRUE(oJournal.WaitFor("second"));
            EXPECT_EQ(oTimeout.Cancel(), ERR_NOERROR);
            EXPECT_EQ(oJournal.Take(), (std::vector<std::string>{"second"}));
        }
    }
}

TEST_F(KernelHelpersPluginTest, TimersOfTheHelpersEndFromTheirOwnFunctions)
{
    {
        const devil::IKernel::tSchedulingInfo sDefault = kernel_thread::default_scheduling();
        cJournal oJournal;

        // A periodic timer with a bound argument; Stop from outside waits
        // for a running call.
        {
            kernel_timer oTimer(
                devil::IKernel::tTimerClock::Monotonic, sDefault, "helpers.tick", 1000, 0,
                [&oJournal](const char* strEntry) { oJournal.Add(strEntry); }, "tick");
            ASSERT_TRUE(oTimer.Stoppable());
            ASSERT_TRUE(oJournal.WaitFor("tick", 3));
            devil::IKernel::tSchedulingInfo sRead(devil::IKernel::tSchedulingClass::RealTime, 99.0f,
                                                  nullptr, 0);
            EXPECT_EQ(oTimer.GetScheduling(sRead), ERR_NOERROR);
            EXPECT_EQ(sRead.eSchedulingClass, devil::IKernel::tSchedulingClass::Normal);
            EXPECT_EQ(oTimer.Stop(), ERR_NOERROR);
            EXPECT_FALSE(oTimer.Stoppable());
            oJournal.Take();
        }

        // Destroyed, and stopped, from its own function: the function's
        // captures are read after the handle let it go. The functions wait
        // until their handles are in place.
        cGate oHandlesSet;
        auto pDestroyed = std::make_shared<std::string>("destroyed");
        std::unique_ptr<kernel_timer> pTimer;
        std::unique_ptr<kernel_timer>* ppTimer = &pTimer;
        pTimer.reset(new kernel_timer(devil::IKernel::tTimerClock::Monotonic, sDefault,
                                      "helpers.destroyed", 1000, 0,
                                      [ppTimer, pDestroyed, &oJournal, &oHandlesSet]
                                      {
                                          oHandlesSet.Wait();
                                          ppTimer->reset();
                                          oJournal.Add(*pDestroyed);
                                      }));
        auto pStopped = std::make_shared<std::string>("stopped");
        kernel_timer oStopped;
        kernel_timer* pStoppedTimer = &oStopped;
        oStopped = kernel_timer(devil::IKernel::tTimerClock::Monotonic, sDefault, "helpers.stopped",
                                1000, 0,
                                [pStoppedTimer, pStopped, &oJournal, &oHandlesSet]
                                {
                                    oHandlesSet.Wait();
                                    pStoppedTimer->Stop();
                                    oJournal.Add(*pStopped);
                                });
        ASSERT_TRUE(pTimer->Stoppable());
        ASSERT_TRUE(oStopped.Stoppable());
        oHandlesSet.Open();
        ASSERT_TRUE(oJournal.WaitFor("destroyed"));
        ASSERT_TRUE(oJournal.WaitFor("stopped"));
        EXPECT_FALSE(oStopped.Stoppable());

        // Once the kernel has ended its timers, each function ran once.
        Lower();
        EXPECT_EQ(oJournal.Count("destroyed"), 1u);
        EXPECT_EQ(oJournal.Count("stopped"), 1u);
    }
}

/// Steps until told to fail; made with self destruction, it then deletes
/// itself on its thread and tells which thread that was.
class cFailingLoop : public vexo::system::cKernelThreadLoop
{
public:
    cFailingLoop(std::atomic<bool>& bFail, std::atomic<long>& nThreadId, cGate& oDeleted)
        : m_bFail(bFail), m_nThreadId(nThreadId), m_oDeleted(oDeleted)
    {
    }
    ~cFailingLoop() override
    {
        m_nThreadId = ::syscall(SYS_gettid);
        m_oDeleted.Open();
    }

protected:
    tResult LoopFunc() override
    {
        if (!m_bFail.load())
        {
            std::this_thread::yield();
            return ERR_NOERROR;
        }
        return tResult(ERR_FAILED, "the device went away", __LINE__, __FILE__, "LoopFunc");
    }

private:
    std::atomic<bool>& m_bFail;
    std::atomic<long>& m_nThreadId;
    cGate& m_oDeleted;
};

/// A service above the kernel whose shutdown makes the loop's step fail and
/// waits until the loop has deleted itself, as an owner of such a loop does.
class cLoopOwner : public vexo::dava::catwo::object<vexo::system::ant::cVEXOService>
{
public:
    std::atomic<bool> m_bFail{false};
    std::atomic<long> m_nThreadId{0};
    cGate m_oDeleted;
    bool m_bDeleted = false;

protected:
    tResult ServiceShutdown() override
    {
        m_bFail = true;
        m_bDeleted = m_oDeleted.Wait();
        return cVEXOService::ServiceShutdown();
    }
};

/// Whether the thread still runs its own code: its task is gone, or it is
/// in the system's exit path (PF_EXITING), which it enters before a join
/// returns and may linger in for a while after.
bool thread_exists(long nThreadId)
{
    std::ifstream oStat("/proc/self/task/" + std::to_string(nThreadId) + "/stat");
    std::string strStat;
    if (!std::getline(oStat, strStat))
    {
        return false;
    }
    // After the name in parentheses: state, ppid, pgrp, session, tty, tpgid, flags.
    std::istringstream oFields(strStat.substr(strStat.rfind(')') + 1));
    std::string strField;
    unsigned long nFlags = 0;
    for (int nField = 0; nField < 7 && oFields >> strField; ++nField)
    {
        if (nField == 6)
        {
            nFlags = std::stoul(strField);
        }
    }
    constexpr unsigned long s_nExiting = 0x4;
    return (nFlags & s_nExiting) == 0;
}

// The thread of a loop that deleted itself still runs the kernel's code
// after its owner is gone; it must have ended before the plug-in is
// unloaded, or its last steps run in unmapped code.
TEST(KernelHelpersPluginUnloadTest, ASelfDeletingLoopThatFailsAtShutdownEndsBeforeThePluginGoes)
{
    constexpr int s_nRounds = 10;
    for (int nRound = 0; nRound < s_nRounds; ++nRound)
    {
        SCOPED_TRACE("round " + std::to_string(nRound));
        auto pOwner = make_object_ptr<cLoopOwner>();
        {
            cLogCapture oLog;
            cInstalledRuntime oRuntime;
            ASSERT_EQ(
                oRuntime.AddObject(make_object_ptr<cFakeReferenceClock>(), "reference_clock", 1),
                ERR_NOERROR);
            {
                object_ptr<IPluginInfo> pPlugin;
                ASSERT_EQ(oRuntime.Runtime().RegisterPlugin(VEXO_KERNEL_PLUGIN, 1, pPlugin, 0),
                          ERR_NOERROR);
                object_ptr<IObject> pKernel;
                ASSERT_EQ(
                    oRuntime.Runtime().CreateInstance("kernel.service.vexo.cid", pKernel, "kernel"),
                    ERR_NOERROR);
                ASSERT_EQ(oRuntime.AddObject(pKernel, "kernel", 2), ERR_NOERROR);
            }
            ASSERT_EQ(oRuntime.AddObject(pOwner, "loop_owner", 3), ERR_NOERROR);
            ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(3), ERR_NOERROR);

            cFailingLoop* pLoop =
                new cFailingLoop(pOwner->m_bFail, pOwner->m_nThreadId, pOwner->m_oDeleted);
            ASSERT_EQ(pLoop->Create("helpers.failing_loop", kernel_thread::default_scheduling(),
                                    true, vexo::system::cKernelThreadLoop::tLoopState::Running),
                      ERR_NOERROR);

            EXPECT_EQ(oRuntime.Runtime().ChangeRunLevel(1), ERR_NOERROR);
            EXPECT_TRUE(pOwner->m_bDeleted);
            // The kernel's shutdown waited for the thread.
            EXPECT_FALSE(thread_exists(pOwner->m_nThreadId.load()));
            EXPECT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
            EXPECT_TRUE(oLog.Contains(10, {"The loop step failed", "the device went away"}));
        }
        EXPECT_FALSE(is_loaded(VEXO_KERNEL_PLUGIN));
        EXPECT_FALSE(thread_exists(pOwner->m_nThreadId.load()));
    }
}

} // namespace
} // namespace kernel_test
