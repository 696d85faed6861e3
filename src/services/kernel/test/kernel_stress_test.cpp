// Eight threads create, stop and release kernel threads and timers on all
// three clocks, list them and send signals, while the main thread lowers
// and raises the kernel service and prunes its registry. Every call gives
// one of the results it may give, and in the end every thread and timer
// has ended and let go of its runnable. Meant for the sanitizers: it checks
// no timing, only that nothing races, leaks or hangs.
#include "support/kernel_test_support.h"

#include <vexokernel/kernel.h>

#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <random>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::IService;
using vexo::dava::ant::object_enum;
using vexo::services::ant::cKernel;

/// Runnables alive; the test ends when none is left.
class cLiveCount
{
public:
    void Up()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        ++m_nLive;
    }
    void Down()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        --m_nLive;
        m_oChanged.notify_all();
    }
    bool WaitForNone()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit, [this] { return m_nLive == 0; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    tSize m_nLive = 0;
};

/// Counts itself while alive; may stop or release its own timer, whose
/// handle it is given.
class cStressRunnable : public vexo::dava::catwo::object<IKernel::IKernelRunnable>
{
public:
    enum tEnd
    {
        Plain,
        StopsItself,
        ReleasesItself
    };

    cStressRunnable(cLiveCount& oLive, tEnd eEnd) : m_oLive(oLive), m_eEnd(eEnd) { m_oLive.Up(); }
    ~cStressRunnable() override { m_oLive.Down(); }

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        if (++m_nRuns == 2 && m_eEnd != Plain)
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            object_ptr<IKernel::ITimer> pTimer = std::move(m_pTimer);
            oLock.unlock();
            if (pTimer && m_eEnd == StopsItself)
            {
                EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
            }
            // Possibly the last handle of its own timer.
            pTimer.Reset();
        }
        return ERR_NOERROR;
    }

    /// A handle of its timer, which the runnable lets go at its second run.
    void Keep(const object_ptr<IKernel::ITimer>& pTimer)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_eEnd != Plain && m_nRuns < 2)
        {
            m_pTimer = pTimer;
        }
    }

    /// Lets go of a handle it still has (its timer ran too few times).
    void Drop()
    {
        object_ptr<IKernel::ITimer> pTimer;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            pTimer = std::move(m_pTimer);
        }
    }

private:
    cLiveCount& m_oLive;
    tEnd m_eEnd;
    std::atomic<tSize> m_nRuns{0};
    std::mutex m_oMutex;
    object_ptr<IKernel::ITimer> m_pTimer;
};

class cCountingHandler : public IKernel::ISignalHandler
{
public:
    virtual ~cCountingHandler() = default;
    tResult HandleKernelSignal(const iobject_ptr<IKernel::ISignal>&) override
    {
        ++m_nSignals;
        return ERR_NOERROR;
    }
    std::atomic<tSize> m_nSignals{0};
};

class cSignal : public vexo::dava::catwo::object<IKernel::ISignal>
{
public:
    tInt32 GetClass() const override { return 3; }
    tInt32 GetCode() const override { return 4; }
    tResult GetObject(iobject_ptr<IObject>&) override { return ERR_NOT_FOUND; }
};

bool one_of(const tResult& oResult, std::initializer_list<tInt32> lstCodes)
{
    return std::find(lstCodes.begin(), lstCodes.end(), oResult.GetErrorCode().value) !=
           lstCodes.end();
}

constexpr tInt32 s_nOk = 0;
constexpr tInt32 s_nInUse = ERR_RESOURCE_IN_USE.error_code;
constexpr tInt32 s_nNotInitialized = ERR_NOT_INITIALIZED.error_code;

TEST(KernelStressTest, ThreadsTimersAndSignalsWhileTheServiceIsLoweredAndRaised)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    cLiveCount oLive;
    cCountingHandler oHandler;
    auto pKernel = make_object_ptr<cKernel>();
    ASSERT_EQ(pKernel->SignalRegister(oHandler, 0), ERR_NOERROR);
    ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);

    constexpr int nWorkers = 8;
    constexpr int nRounds = 40;
    std::atomic<int> nWorkersDone{0};
    std::mutex oRunnablesMutex;
    std::vector<object_ptr<cStressRunnable>> vecTimerRunnables;
    std::vector<std::thread> vecWorkers;
    for (int nWorker = 0; nWorker < nWorkers; ++nWorker)
    {
        vecWorkers.emplace_back(
            [&, nWorker]
            {
                std::mt19937 oRandom(static_cast<std::mt19937::result_type>(nWorker));
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    const std::string strOwn =
                        "w" + std::to_string(nWorker) + "." + std::to_string(nRound);
                    const auto eEnd = static_cast<cStressRunnable::tEnd>(oRandom() % 3);
                    const bool bKeep = oRandom() % 2 == 0;

                    // A thread, joined, detached or just released.
                    {
                        auto pRunnable =
                            make_object_ptr<cStressRunnable>(oLive, cStressRunnable::Plain);
                        object_ptr<IKernel::IThread> pThread;
                        const tUInt32 nFlags = oRandom() % 4 == 0 ? 1 : 0;
                        const tResult oResult = pKernel->ThreadCreate(
                            pThread, oRandom() % 5 == 0 ? "shared" : strOwn.c_str(),
                            as_runnable(pRunnable), nullptr, 0, default_scheduling(), nFlags);
                        EXPECT_TRUE(one_of(oResult, {s_nOk, s_nInUse})) << oResult.GetDescription();
                        if (pThread)
                        {
                            switch (oRandom() % 3)
                            {
                            case 0:
                                EXPECT_EQ(pThread->Join(-1), ERR_NOERROR);
                                break;
                            case 1:
                                EXPECT_TRUE(one_of(pThread->Detach(), {s_nOk}));
                                break;
                            default:
                                break;
                            }
                        }
                    }

                    // Timers on every clock; some stop or release themselves.
                    for (const IKernel::tTimerClock eClock :
                         {IKernel::tTimerClock::Monotonic, IKernel::tTimerClock::RealTime,
                          IKernel::tTimerClock::VEXO})
                    {
                        auto pRunnable = make_object_ptr<cStressRunnable>(oLive, eEnd);
                        object_ptr<IKernel::ITimer> pTimer;
                        const tResult oResult = pKernel->TimerCreate(
                            pTimer, (strOwn + ".timer").c_str(), 300, oRandom() % 2 == 0 ? 0 : 300,
                            as_runnable(pRunnable), nullptr, 0, eClock, default_scheduling(), 0);
                        EXPECT_TRUE(one_of(oResult, {s_nOk, s_nInUse, s_nNotInitialized}))
                            << oResult.GetDescription();
                        if (!pTimer)
                        {
                            continue;
                        }
                        pRunnable->Keep(pTimer);
                        if (bKeep)
                        {
                            EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
                            pRunnable->Drop();
                        }
                        std::lock_guard<std::mutex> oLock(oRunnablesMutex);
                        vecTimerRunnables.push_back(pRunnable);
                    }

                    object_enum<IObject> oObjects;
                    EXPECT_EQ(pKernel->GetObjects(oObjects), ERR_NOERROR);
                    EXPECT_EQ(pKernel->SignalSend(
                                  object_ptr<IKernel::ISignal>(make_object_ptr<cSignal>()),
                                  oRandom() % 2),
                              ERR_NOERROR);
                }
                ++nWorkersDone;
            });
    }

    // Lowered and raised while the workers run, and pruned after each change.
    int nChanges = 0;
    while (nWorkersDone < nWorkers || nChanges < 10)
    {
        ASSERT_EQ(pKernel->ServiceEvent(5, 2, 4, nullptr, 0), ERR_NOERROR);
        ASSERT_EQ(pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
        ASSERT_EQ(pKernel->ServiceEvent(5, 2, 8, nullptr, 0), ERR_NOERROR);
        ASSERT_EQ(pKernel->ServiceEvent(5, 2, 1, nullptr, 0), ERR_NOERROR);
        ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);
        ASSERT_EQ(pKernel->ServiceEvent(5, 2, 2, nullptr, 0), ERR_NOERROR);
        ++nChanges;
    }
    for (std::thread& oWorker : vecWorkers)
    {
        oWorker.join();
    }
    ASSERT_EQ(pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
    // Timers that did not run twice (their scheduler was stopped) are still
    // held by their runnables.
    for (const auto& pRunnable : vecTimerRunnables)
    {
        pRunnable->Drop();
    }
    vecTimerRunnables.clear();

    // Timers that released themselves or were released by their creators
    // have all let go of their runnables; threads ran to their end.
    EXPECT_TRUE(oLive.WaitForNone());
    EXPECT_EQ(pKernel->ServiceEvent(5, 1, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(pKernel->CountRegisteredObjects(), 0u);
    EXPECT_GE(oHandler.m_nSignals.load(), static_cast<tSize>(nWorkers * nRounds / 2));
    pKernel.Reset();
    EXPECT_EQ(oHandler.m_nSignals.load(), static_cast<tSize>(nWorkers * nRounds));
}

} // namespace
} // namespace kernel_test
