// A kernel service for the tests of the kernel helpers: threads on
// std::thread, one-shot timers that fire when the test says so, and a
// record of every creation's arguments. Register it in the streaming
// tests' fake runtime, where the helpers look for it:
//
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     auto pKernel = make_object_ptr<cFakeKernel>();
//     oRuntime.AddObject(pKernel, "kernel");
//     ...
//     pKernel->ThreadCreations()[0].strName;
//     pKernel->FireTimers();      // every armed timer once, on a thread of its own
//     pKernel->FireTimers(2000);  // ... with that time (microseconds)
//
// As the kernel service does, it refuses a name that a living thread or
// timer has ("The name %s is already in use"), joins with a time-out in
// microseconds (ERR_TIMEOUT), refuses Join on the thread itself, detaches,
// and reports a throwing or failing runnable ("Thread '%s' exited
// abnormally.", "Timer '%s' threw."). Its threads answer IScheduling unless
// it was made without.
// Timers fire only when the test ticks them: one-shot ones (period 0) once,
// periodic ones at every tick until stopped. Signals and GetObjects are not
// served.
#ifndef VEXOSYSTEMSDK_TEST_SUPPORT_FAKE_KERNEL_H
#define VEXOSYSTEMSDK_TEST_SUPPORT_FAKE_KERNEL_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vexo_systemsdk_test
{

typedef vexo::services::ant::IKernel IKernel;
typedef IKernel::tSchedulingInfo tSchedulingInfo;

/// The arguments of one ThreadCreate.
struct tThreadCreation
{
    std::string strName;
    const IKernel::IKernelRunnable* pRunnable;
    const void* pvUserData;
    tSize szUserDataSize;
    tSchedulingInfo sScheduling;
    tUInt32 ui32Flags;
};

/// The arguments of one TimerCreate.
struct tTimerCreation
{
    std::string strName;
    tInt64 nPeriod;
    tInt64 nDelay;
    const IKernel::IKernelRunnable* pRunnable;
    const void* pvUserData;
    tSize szUserDataSize;
    IKernel::tTimerClock eClock;
    tSchedulingInfo sScheduling;
    tUInt32 ui32Flags;
};

namespace detail
{

/// What the kernel shares with its threads and timers: the names in use and
/// the reports of abnormal ends.
class cKernelShared
{
public:
    bool Take(const std::string& strName)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_setNames.insert(strName).second;
    }
    void Release(const std::string& strName)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_setNames.erase(strName);
    }
    void Report(const std::string& strReport)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecReports.push_back(strReport);
    }
    std::vector<std::string> Reports() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecReports;
    }

private:
    mutable std::mutex m_oMutex;
    std::set<std::string> m_setNames;
    std::vector<std::string> m_vecReports;
};

/// A name held while a thread or timer lives.
class cNameToken
{
public:
    cNameToken(std::shared_ptr<cKernelShared> pShared, std::string strName)
        : m_pShared(std::move(pShared)), m_strName(std::move(strName))
    {
    }
    ~cNameToken() { m_pShared->Release(m_strName); }
    cNameToken(const cNameToken&) = delete;
    cNameToken& operator=(const cNameToken&) = delete;

    const std::string& Name() const { return m_strName; }

private:
    std::shared_ptr<cKernelShared> m_pShared;
    std::string m_strName;
};

/// What a thread shares with its std::thread, which may outlive the object.
struct tThreadState
{
    tThreadState(std::shared_ptr<cKernelShared> pShared, const std::string& strName,
                 const vexo::dava::ant::iobject_ptr<IKernel::IKernelRunnable>& pRunnable,
                 const void* pvData, tSize szData, const tSchedulingInfo& sScheduling)
        : oName(pShared, strName), pShared(pShared), pRunnable(pRunnable), pvUserData(pvData),
          szUserDataSize(szData), sScheduling(sScheduling)
    {
    }

    cNameToken oName;
    std::shared_ptr<cKernelShared> pShared;
    vexo::dava::ant::object_ptr<IKernel::IKernelRunnable> pRunnable;
    const void* pvUserData;
    tSize szUserDataSize;

    std::mutex oMutex;
    std::condition_variable oEnded;
    bool bDone = false;
    std::thread::id oId;
    tSchedulingInfo sScheduling;
};

// GetScheduling and SetScheduling override only where the interfaces hold IScheduling.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
template <typename... INTERFACES>
class fake_thread : public vexo::dava::catwo::object<INTERFACES...>
{
public:
    explicit fake_thread(std::shared_ptr<tThreadState> pState) : m_pState(std::move(pState)) {}

    ~fake_thread() override
    {
        if (m_oThread.joinable())
        {
            if (IsCurrent())
            {
                m_oThread.detach();
            }
            else
            {
                m_oThread.join();
            }
        }
    }

    void Start()
    {
        std::shared_ptr<tThreadState> pState = m_pState;
        std::lock_guard<std::mutex> oLock(pState->oMutex);
        m_oThread = std::thread(
            [pState]
            {
                {
                    std::lock_guard<std::mutex> oStarted(pState->oMutex);
                    pState->oId = std::this_thread::get_id();
                }
                const std::string strAbnormal =
                    "Thread '" + pState->oName.Name() + "' exited abnormally.";
                try
                {
                    const tResult oResult = pState->pRunnable->Run(
                        0, vexo::base::ant::IRunnable::RUN_THREAD, pState->pvUserData,
                        pState->szUserDataSize);
                    if (oResult.IsFailed())
                    {
                        pState->pShared->Report(strAbnormal);
                    }
                }
                catch (...)
                {
                    pState->pShared->Report(strAbnormal);
                }
                {
                    std::lock_guard<std::mutex> oEnd(pState->oMutex);
                    pState->bDone = true;
                }
                pState->oEnded.notify_all();
            });
        pState->oId = m_oThread.get_id();
    }

    tResult Detach() override
    {
        if (!m_oThread.joinable())
        {
            return ERR_INVALID_STATE;
        }
        m_oThread.detach();
        return ERR_NOERROR;
    }

    tBool IsCurrent() const override
    {
        std::lock_guard<std::mutex> oLock(m_pState->oMutex);
        return m_pState->oId == std::this_thread::get_id();
    }

    tResult Join(tInt64 nTimeout) override
    {
        if (!m_oThread.joinable() || IsCurrent())
        {
            return ERR_INVALID_STATE;
        }
        if (nTimeout >= 0)
        {
            std::unique_lock<std::mutex> oLock(m_pState->oMutex);
            if (!m_pState->oEnded.wait_for(oLock, std::chrono::microseconds(nTimeout),
                                           [this] { return m_pState->bDone; }))
            {
                return tResult(ERR_TIMEOUT, "The thread did not end in time", __LINE__,
                               "fake_kernel.h", "Join");
            }
        }
        m_oThread.join();
        return ERR_NOERROR;
    }

    /// Of the threads with IScheduling.
    tResult GetScheduling(tSchedulingInfo& sScheduling) const
    {
        std::lock_guard<std::mutex> oLock(m_pState->oMutex);
        sScheduling = m_pState->sScheduling;
        return ERR_NOERROR;
    }
    tResult SetScheduling(const tSchedulingInfo& sScheduling)
    {
        std::lock_guard<std::mutex> oLock(m_pState->oMutex);
        m_pState->sScheduling = sScheduling;
        return ERR_NOERROR;
    }

private:
    std::shared_ptr<tThreadState> m_pState;
    std::thread m_oThread;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

typedef fake_thread<IKernel::IThread> cFakeThread;

class cFakeSchedulingThread : public fake_thread<IKernel::IScheduling, IKernel::IThread>
{
public:
    using fake_thread::fake_thread;
    tResult GetScheduling(tSchedulingInfo& sScheduling) const override
    {
        return fake_thread::GetScheduling(sScheduling);
    }
    tResult SetScheduling(const tSchedulingInfo& sScheduling) override
    {
        return fake_thread::SetScheduling(sScheduling);
    }
};

/// What a timer shares with the kernel, which fires it.
struct tTimerState
{
    tTimerState(std::shared_ptr<cKernelShared> pShared, const std::string& strName,
                const vexo::dava::ant::iobject_ptr<IKernel::IKernelRunnable>& pRunnable,
                const void* pvData, tSize szData, bool bIsPeriodic = false)
        : oName(pShared, strName), pShared(pShared), pRunnable(pRunnable), pvUserData(pvData),
          szUserDataSize(szData), bPeriodic(bIsPeriodic)
    {
    }

    /// Runs the runnable with @p tmTime, unless stopped or, one-shot, fired
    /// before; on the calling thread. Whether it ran.
    bool Fire(tTimeStamp tmTime = 0)
    {
        std::lock_guard<std::mutex> oFiring(oFireMutex);
        {
            std::lock_guard<std::mutex> oLock(oMutex);
            if (bStopped || (bFired && !bPeriodic))
            {
                return false;
            }
            oFiringThread = std::this_thread::get_id();
        }
        try
        {
            pRunnable->Run(tmTime, vexo::base::ant::IRunnable::RUN_TIMER, pvUserData,
                           szUserDataSize);
        }
        catch (...)
        {
            pShared->Report("Timer '" + oName.Name() + "' threw.");
        }
        std::lock_guard<std::mutex> oLock(oMutex);
        bFired = true;
        oFiringThread = std::thread::id();
        return true;
    }

    /// Waits for a running Fire, unless called from it.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> oLock(oMutex);
            if (oFiringThread == std::this_thread::get_id())
            {
                bStopped = true;
                return;
            }
        }
        std::lock_guard<std::mutex> oFiring(oFireMutex);
        std::lock_guard<std::mutex> oLock(oMutex);
        bStopped = true;
    }

    bool Stopped()
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        return bStopped;
    }

    cNameToken oName;
    std::shared_ptr<cKernelShared> pShared;
    vexo::dava::ant::object_ptr<IKernel::IKernelRunnable> pRunnable;
    const void* pvUserData;
    tSize szUserDataSize;
    const bool bPeriodic;

    std::mutex oFireMutex;
    std::mutex oMutex;
    bool bStopped = false;
    bool bFired = false;
    std::thread::id oFiringThread;
};

class cFakeTimer : public vexo::dava::catwo::object<IKernel::ITimer>
{
public:
    explicit cFakeTimer(std::shared_ptr<tTimerState> pState) : m_pState(std::move(pState)) {}
    ~cFakeTimer() override { m_pState->Stop(); }

    tResult Stop() override
    {
        m_pState->Stop();
        return ERR_NOERROR;
    }

private:
    std::shared_ptr<tTimerState> m_pState;
};

} // namespace detail

class cFakeKernel
    : public vexo::dava::catwo::object<vexo::services::ant::IKernel, vexo::services::devil::IKernel>
{
public:
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    /// @p bScheduling: whether its threads answer IScheduling.
    explicit cFakeKernel(bool bScheduling = true) : m_bScheduling(bScheduling) {}

    /// ThreadCreate gives @p oResult from now on and starts nothing; a
    /// success serves again.
    void RefuseThreads(const tResult& oResult)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oThreadRefusal = oResult;
    }

    std::vector<tThreadCreation> ThreadCreations() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecThreads;
    }
    std::vector<tTimerCreation> TimerCreations() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTimers;
    }
    /// "Thread '<name>' exited abnormally." per thread whose runnable threw
    /// or failed, "Timer '<name>' threw." per timer whose runnable threw.
    std::vector<std::string> Reports() const { return m_pShared->Reports(); }

    /// Fires every armed timer that still lives, each on a thread of its
    /// own, one after the other, with @p tmTime; how many ran.
    int FireTimers(tTimeStamp tmTime = 0)
    {
        std::vector<std::shared_ptr<detail::tTimerState>> vecArmed;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            for (const auto& pWeak : m_vecTimerStates)
            {
                if (auto pState = pWeak.lock())
                {
                    vecArmed.push_back(pState);
                }
            }
        }
        int nFired = 0;
        for (const auto& pState : vecArmed)
        {
            bool bFired = false;
            std::thread oTimerThread([&] { bFired = pState->Fire(tmTime); });
            oTimerThread.join();
            nFired += bFired ? 1 : 0;
        }
        return nFired;
    }

    tResult ThreadCreate(iobject_ptr<IThread>& o_pThread, const tChar* i_strName,
                         const iobject_ptr<IKernelRunnable>& i_pRunnable, const tVoid* i_pvUserData,
                         tSize i_szUserDataSize, const tSchedulingInfo& i_sScheduling,
                         tUInt32 i_ui32Flags) override
    {
        const std::string strName = i_strName != nullptr ? i_strName : "";
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecThreads.push_back({strName, i_pRunnable.Get(), i_pvUserData, i_szUserDataSize,
                                    i_sScheduling, i_ui32Flags});
            if (m_oThreadRefusal.IsFailed())
            {
                return m_oThreadRefusal;
            }
        }
        if (i_pRunnable.Get() == nullptr)
        {
            return tResult(ERR_POINTER, "No runnable given", __LINE__, "fake_kernel.h",
                           "ThreadCreate");
        }
        if (!m_pShared->Take(strName))
        {
            return in_use(strName, "ThreadCreate");
        }
        auto pState = std::make_shared<detail::tThreadState>(m_pShared, strName, i_pRunnable,
                                                             i_pvUserData, i_szUserDataSize,
                                                             i_sScheduling);
        vexo::dava::ant::object_ptr<IThread> pThread;
        if (m_bScheduling)
        {
            auto pMade = vexo::dava::ant::make_object_ptr<detail::cFakeSchedulingThread>(pState);
            pMade->Start();
            pThread = pMade;
        }
        else
        {
            auto pMade = vexo::dava::ant::make_object_ptr<detail::cFakeThread>(pState);
            pMade->Start();
            pThread = pMade;
        }
        if ((i_ui32Flags & 1) != 0)
        {
            return pThread->Detach();
        }
        return o_pThread.Reset(pThread);
    }

    tResult TimerCreate(iobject_ptr<ITimer>& o_pTimer, const tChar* i_strName, tInt64 i_nPeriod,
                        tInt64 i_nDelay, const iobject_ptr<IKernelRunnable>& i_pRunnable,
                        const tVoid* i_pvUserData, tSize i_szUserDataSize, tTimerClock i_eClock,
                        const tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags) override
    {
        const std::string strName = i_strName != nullptr ? i_strName : "";
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecTimers.push_back({strName, i_nPeriod, i_nDelay, i_pRunnable.Get(), i_pvUserData,
                                   i_szUserDataSize, i_eClock, i_sScheduling, i_ui32Flags});
        }
        if (i_pRunnable.Get() == nullptr)
        {
            return tResult(ERR_POINTER, "No runnable given", __LINE__, "fake_kernel.h",
                           "TimerCreate");
        }
        if (!m_pShared->Take(strName))
        {
            return in_use(strName, "TimerCreate");
        }
        auto pState = std::make_shared<detail::tTimerState>(
            m_pShared, strName, i_pRunnable, i_pvUserData, i_szUserDataSize, i_nPeriod != 0);
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecTimerStates.push_back(pState);
        }
        return o_pTimer.Reset(
            vexo::dava::ant::object_ptr<ITimer>(vexo::dava::ant::make_object_ptr<detail::cFakeTimer>(pState)));
    }

    tResult SignalSend(const iobject_ptr<ISignal>&, tUInt32) override { return ERR_NOT_IMPL; }
    tResult SignalRegister(ISignalHandler&, tUInt32) override { return ERR_NOT_IMPL; }
    tResult SignalUnregister(ISignalHandler&) override { return ERR_NOT_IMPL; }
    tResult GetObjects(vexo::dava::ant::iobject_enum<vexo::dava::ant::IObject>&) override
    {
        return ERR_NOT_IMPL;
    }

private:
    static tResult in_use(const std::string& strName, const char* strFunction)
    {
        return tResult(ERR_RESOURCE_IN_USE,
                       vexo_util::cString::Format("The name %s is already in use", strName.c_str())
                           .GetPtr(),
                       __LINE__, "fake_kernel.h", strFunction);
    }

    const bool m_bScheduling;
    std::shared_ptr<detail::cKernelShared> m_pShared = std::make_shared<detail::cKernelShared>();
    mutable std::mutex m_oMutex;
    tResult m_oThreadRefusal;
    std::vector<tThreadCreation> m_vecThreads;
    std::vector<tTimerCreation> m_vecTimers;
    std::vector<std::weak_ptr<detail::tTimerState>> m_vecTimerStates;
};

} // namespace vexo_systemsdk_test

#endif // VEXOSYSTEMSDK_TEST_SUPPORT_FAKE_KERNEL_H
