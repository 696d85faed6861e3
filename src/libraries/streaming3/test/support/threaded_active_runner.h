// An active runner of the library's base class with a thread of its own
// while it is activated: each Tick makes that thread trigger the sub-items
// once, WaitForTicks waits until it has. Activate and Deactivate go into
// the call journal ("ar.Activate"); Deactivate stops and joins the thread.
// The base class needs the reference clock in the runtime (cClockRuntime).
//
//     auto pRunner = make_object_ptr<cThreadedActiveRunner>("ar", pJournal);
//     ... the graph activates it ...
//     pRunner->Tick();
//     ASSERT_TRUE(pRunner->WaitForTicks());
#ifndef VEXOSTREAMING3_TEST_SUPPORT_THREADED_ACTIVE_RUNNER_H
#define VEXOSTREAMING3_TEST_SUPPORT_THREADED_ACTIVE_RUNNER_H

#include "call_journal.h"

#include <vexostreaming3/active_runner.h>

#include <vexobase/nanoseconds.h>

#include <vexo_util/core/result.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vexo_streaming_test
{

class cThreadedActiveRunner : public vexo::streaming::lucky::cActiveRunner
{
public:
    explicit cThreadedActiveRunner(const char* strName, tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        SetName(strName);
    }

    ~cThreadedActiveRunner() override { Stop(); }

    tResult Activate() override
    {
        journal_call(m_pJournal, *this, "Activate");
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (!m_oThread.joinable())
        {
            m_bStop = false;
            m_oThread = std::thread([this] { Loop(); });
        }
        return ERR_NOERROR;
    }

    tResult Deactivate() override
    {
        journal_call(m_pJournal, *this, "Deactivate");
        Stop();
        return ERR_NOERROR;
    }

    bool IsActivated() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oThread.joinable() && !m_bStop;
    }

    /// One more trigger on the runner's thread; false while not activated.
    bool Tick()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (!m_oThread.joinable() || m_bStop)
        {
            return false;
        }
        ++m_nAsked;
        m_oWake.notify_all();
        return true;
    }

    /// Whether every tick asked for has run, within a generous bound.
    bool WaitForTicks()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oDone.wait_for(oLock, std::chrono::seconds(30),
                                [this] { return m_nDone == m_nAsked; });
    }

    /// How often the thread triggered.
    std::uint64_t Triggers() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nDone;
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        for (;;)
        {
            m_oWake.wait(oLock, [this] { return m_bStop || m_nDone < m_nAsked; });
            if (m_bStop)
            {
                return;
            }
            const std::uint64_t nTick = m_nDone + 1;
            oLock.unlock();
            Trigger(vexo::base::flash::tNanoSeconds(static_cast<std::int64_t>(nTick) * 1000));
            oLock.lock();
            m_nDone = nTick;
            m_nAsked = std::max(m_nAsked, m_nDone);
            m_oDone.notify_all();
        }
    }

    void Stop()
    {
        std::thread oThread;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bStop = true;
            // Ticks that will not run count as done for those who wait.
            m_nAsked = m_nDone;
            oThread.swap(m_oThread);
            m_oWake.notify_all();
            m_oDone.notify_all();
        }
        if (oThread.joinable())
        {
            oThread.join();
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nAsked = m_nDone;
    }

    tCallJournal m_pJournal;
    mutable std::mutex m_oMutex;
    std::condition_variable m_oWake;
    std::condition_variable m_oDone;
    std::thread m_oThread;
    bool m_bStop = false;
    std::uint64_t m_nAsked = 0;
    std::uint64_t m_nDone = 0;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_THREADED_ACTIVE_RUNNER_H
