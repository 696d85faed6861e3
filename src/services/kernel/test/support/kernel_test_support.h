// Stand-ins of the kernel tests: a runtime installed as the process's
// _runtime, a reference clock that the test drives (time, stream-clock name,
// reset and update events), runnables that record their calls and do what
// the test asks, a gate, and a log capture.
//
//     kernel_test::cInstalledRuntime oRuntime;
//     auto pClock = kernel_test::make_object_ptr<kernel_test::cFakeReferenceClock>();
//     oRuntime.AddObject(pClock, "reference_clock");
//     auto pKernel = kernel_test::make_object_ptr<vexo::services::ant::cKernel>();
//
// Waits are bounded generously (kernel_test::s_oLimit) and fail the test
// instead of hanging.
#ifndef VEXOKERNEL_TEST_SUPPORT_KERNEL_TEST_SUPPORT_H
#define VEXOKERNEL_TEST_SUPPORT_KERNEL_TEST_SUPPORT_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace vexo_util
{

inline void PrintTo(const cResult& oResult, std::ostream* pStream)
{
    *pStream << oResult.GetErrorCode().value << " (" << oResult.GetErrorString() << ") "
             << oResult.GetDescription();
}

} // namespace vexo_util

namespace kernel_test
{

using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::IKernel;

/// How long any wait of a test may take before it fails.
constexpr std::chrono::seconds s_oLimit(60);

inline IKernel::tSchedulingInfo default_scheduling()
{
    return IKernel::tSchedulingInfo(IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
}

using vexo::dava::testing::cInstalledRuntime;

/**
 * A reference clock whose stream time and stream-clock name the test sets,
 * and which fires reset and update events to its sinks on the calling
 * thread. Main and stream time are the one set time.
 */
class cFakeReferenceClock
    : public vexo::dava::catwo::object<
          vexo::services::ant::IReferenceClock, vexo::services::flash::IReferenceClock,
          vexo::services::giant::IReferenceClock, vexo::dava::ant::IEventSource>
{
public:
    typedef vexo::services::ant::IReferenceClock tAnt;
    typedef vexo::services::flash::IReferenceClock tFlash;
    typedef vexo::services::giant::IReferenceClock tGiant;

    void SetStreamTime(tTimeStamp tmTime) { m_nTimeNs = tmTime * 1000; }
    void SetStreamTimeNs(tInt64 nTime) { m_nTimeNs = nTime; }
    void SetStreamClockName(const std::string& strName)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_strStreamClock = strName;
    }

    /// Fires one event with the times in microseconds to every sink.
    tResult Fire(tAnt::tReferenceClockEventId eId, tTimeStamp tmBefore, tTimeStamp tmAfter)
    {
        tFlash::tReferenceClockEvent sEvent;
        sEvent.pSource = nullptr;
        sEvent.nEventId = eId;
        sEvent.nOldTime = tmBefore;
        sEvent.nNewTime = tmAfter;
        sEvent.nOldTimeNs = tNanoSeconds(tmBefore * 1000);
        sEvent.nNewTimeNs = tNanoSeconds(tmAfter * 1000);
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        const std::vector<vexo::dava::ant::IEventSink*> vecSinks = m_vecSinks;
        for (vexo::dava::ant::IEventSink* pSink : vecSinks)
        {
            if (pSink->HandleEvent(*this, &sEvent) == ERR_CANCELED)
            {
                return ERR_CANCELED;
            }
        }
        return ERR_NOERROR;
    }

    /// A stream-clock switch: begin, the new time and name, end.
    tResult SwitchTo(const std::string& strName, tTimeStamp tmAfter)
    {
        const tTimeStamp tmBefore = GetStreamTime();
        const tResult oBegin = Fire(tAnt::RCE_ResetBegin, tmBefore, tmAfter);
        if (oBegin.IsFailed())
        {
            return oBegin;
        }
        SetStreamTime(tmAfter);
        SetStreamClockName(strName);
        return Fire(tAnt::RCE_ResetEnd, tmBefore, tmAfter);
    }

    /// A discrete clock's step: the new time, then the update event.
    tResult StepTo(tTimeStamp tmAfter)
    {
        const tTimeStamp tmBefore = GetStreamTime();
        SetStreamTime(tmAfter);
        return Fire(tAnt::RCE_Update, tmBefore, tmAfter);
    }

    tSize SinkCount() const
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        return m_vecSinks.size();
    }

    tResult RegisterEventSink(vexo::dava::ant::IEventSink& oSink) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_vecSinks.push_back(&oSink);
        return ERR_NOERROR;
    }

    tResult UnregisterEventSink(vexo::dava::ant::IEventSink& oSink) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_vecSinks.erase(std::remove(m_vecSinks.begin(), m_vecSinks.end(), &oSink),
                         m_vecSinks.end());
        return ERR_NOERROR;
    }

    tTimeStamp GetTime() const override { return m_nTimeNs.load() / 1000; }
    tTimeStamp GetStreamTime() const override { return m_nTimeNs.load() / 1000; }
    tNanoSeconds GetTimeNs() const override { return tNanoSeconds(m_nTimeNs.load()); }
    tNanoSeconds GetStreamTimeNs() const override { return tNanoSeconds(m_nTimeNs.load()); }

    tResult GetStreamClock(vexo::base::ant::IString&& strName) const override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        return strName.Set(m_strStreamClock.c_str());
    }

    tResult RegisterClock(const iobject_ptr<tAnt::IClock>&) override { return ERR_NOT_IMPL; }
    tResult UnregisterClock(const iobject_ptr<tAnt::IClock>&) override { return ERR_NOT_IMPL; }
    tResult GetClocks(tAnt::IClockListCallback&) const override { return ERR_NOT_IMPL; }
    tResult GetClock(const tChar*, iobject_ptr<tAnt::IClock>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult SetMainClock(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetMainClock(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetStreamClock(const tChar*) override { return ERR_NOT_IMPL; }
    tResult RegisterSync2RefFactory(const iobject_ptr<tAnt::ISync2RefChannelFactory>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterSync2RefFactory(const iobject_ptr<tAnt::ISync2RefChannelFactory>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult ListSync2RefMethods(tAnt::ISync2RefListCallback&) override { return ERR_NOT_IMPL; }
    tResult GetSync2RefChannel(iobject_ptr<tAnt::ISync2RefChannel>&, const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetSync2RefChannel(iobject_ptr<tFlash::ISync2RefChannel>&, const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetSync2RefChannel(iobject_ptr<tGiant::ISync2RefChannel>&, const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }

private:
    std::atomic<tInt64> m_nTimeNs{0};
    // Recursive: a sink may leave while it is called.
    mutable std::recursive_mutex m_oMutex;
    std::vector<vexo::dava::ant::IEventSink*> m_vecSinks;
    std::string m_strStreamClock = "vexo_stream";
};

/// A one-way door: Wait blocks until Open (bounded by the test limit).
class cGate
{
public:
    void Open()
    {
        // Notified under the lock: a waiter may end the gate once woken.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = true;
        m_oChanged.notify_all();
    }

    bool Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit, [this] { return m_bOpen; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    bool m_bOpen = false;
};

/// Entries that the threads of a test write, in order.
class cJournal
{
public:
    void Add(const std::string& strEntry)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.push_back(strEntry);
        m_oChanged.notify_all();
    }

    std::vector<std::string> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }

    /// The entries so far; the journal is empty afterwards.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecEntries;
        vecEntries.swap(m_vecEntries);
        return vecEntries;
    }

    tSize Count(const std::string& strEntry) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return CountLocked(strEntry);
    }

    /// Whether @p strEntry stands @p nCount times within the test limit.
    bool WaitFor(const std::string& strEntry, tSize nCount = 1) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit,
                                   [&] { return CountLocked(strEntry) >= nCount; });
    }

private:
    tSize CountLocked(const std::string& strEntry) const
    {
        return static_cast<tSize>(std::count(m_vecEntries.begin(), m_vecEntries.end(), strEntry));
    }

    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<std::string> m_vecEntries;
};

/// One call of a test runnable.
struct tCall
{
    tInt64 nTime;
    /// Through the nanosecond interface.
    bool bNanoseconds;
    IRunnable::tActivationType eActivation;
    const tVoid* pvData;
    tSize szData;
    std::thread::id oThread;
};

/**
 * Records every call, then runs the test's action with the call's number
 * (0 for the first) and returns its result. The action is set before the
 * runnable is handed to the kernel.
 */
class cCallRecorder
{
public:
    std::function<tResult(tSize)> m_fnAction;

    tResult Record(tCall sCall)
    {
        tSize nNumber = 0;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            nNumber = m_vecCalls.size();
            m_vecCalls.push_back(sCall);
            m_oChanged.notify_all();
        }
        return m_fnAction ? m_fnAction(nNumber) : tResult(ERR_NOERROR);
    }

    tSize Count() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls.size();
    }

    std::vector<tCall> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

    /// Whether @p nCount calls came within the test limit.
    bool WaitForCount(tSize nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit,
                                   [this, nCount] { return m_vecCalls.size() >= nCount; });
    }

private:
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<tCall> m_vecCalls;
};

/// A runnable with the microsecond interface only.
class cTestRunnable : public vexo::dava::catwo::object<IKernel::IKernelRunnable>,
                      public cCallRecorder
{
public:
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize szData) override
    {
        return Record({tmTime, false, eActivation, pvData, szData, std::this_thread::get_id()});
    }
};

/// Opens a gate when it is destroyed: its thread or timer has let go of it.
class cEndingRunnable : public cTestRunnable
{
public:
    explicit cEndingRunnable(cGate& oGone) : m_oGone(oGone) {}
    ~cEndingRunnable() override { m_oGone.Open(); }

private:
    cGate& m_oGone;
};

/// A runnable that also answers the nanosecond interface.
class cTestRunnableNs
    : public vexo::dava::catwo::object<IKernel::IKernelRunnable, vexo::base::flash::IRunnable>,
      public cCallRecorder
{
public:
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize szData) override
    {
        return Record({tmTime, false, eActivation, pvData, szData, std::this_thread::get_id()});
    }

    tResult Run(tNanoSeconds tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize szData) override
    {
        return Record(
            {tmTime.nCount, true, eActivation, pvData, szData, std::this_thread::get_id()});
    }
};

/// The runnable view that the kernel's operations take.
template <typename T>
object_ptr<IKernel::IKernelRunnable> as_runnable(const object_ptr<T>& pRunnable)
{
    return object_ptr<IKernel::IKernelRunnable>(pRunnable);
}

/**
 * Lets time pass by counted runs: waits for @p nTicks runs of a 1 ms timer
 * on the monotonic clock of @p oKernel.
 */
inline void let_time_pass(IKernel& oKernel, tSize nTicks)
{
    auto pWitness = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::ITimer> pTimer;
    ASSERT_EQ(oKernel.TimerCreate(pTimer, "witness", 1000, 1000, as_runnable(pWitness), nullptr, 0,
                                  IKernel::tTimerClock::Monotonic, default_scheduling(),
                                  IKernel::TIF_None),
              ERR_NOERROR);
    EXPECT_TRUE(pWitness->WaitForCount(nTicks));
    EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
}

/// The log entries of the test program while it lives.
class cLogCapture
{
public:
    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecEntries.emplace_back(sEntry.nLogLevel,
                                          sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }

    ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }

    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    /// Whether one entry of @p nLevel holds every text of @p vecTexts.
    bool Contains(std::uint8_t nLevel, const std::vector<std::string>& vecTexts) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const auto& oEntry : m_vecEntries)
        {
            bool bAll = oEntry.first == nLevel;
            for (const std::string& strText : vecTexts)
            {
                bAll = bAll && oEntry.second.find(strText) != std::string::npos;
            }
            if (bAll)
            {
                return true;
            }
        }
        return false;
    }

private:
    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    std::vector<std::pair<std::uint8_t, std::string>> m_vecEntries;
};

/// Whether the shared object @p strFile is loaded in this process.
inline bool is_loaded(const char* strFile)
{
    void* pHandle = dlopen(strFile, RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle != nullptr)
    {
        dlclose(pHandle);
    }
    return pHandle != nullptr;
}

} // namespace kernel_test

#endif // VEXOKERNEL_TEST_SUPPORT_KERNEL_TEST_SUPPORT_H
