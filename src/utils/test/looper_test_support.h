// What the looper tests share: a loop body that counts its calls and can be
// held inside a call, a one-shot event, a wait for a state that another
// thread sets, and a watchdog that turns a call that never returns into a
// failed test program instead of an endless run.
#ifndef VEXO_UTIL_TEST_LOOPER_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_LOOPER_TEST_SUPPORT_H

#include <vexo_util/std/looper.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace vexo_looper_test
{

// Far beyond any wait that should succeed, even on a loaded machine.
constexpr std::chrono::seconds s_oPatience(60);

/// Aborts the program when not released within the patience: used around
/// calls that must return.
class cWatchdog
{
public:
    explicit cWatchdog(const char* strWhat) : m_strWhat(strWhat)
    {
        m_oThread = std::thread([this] {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            if (!m_oReleased.wait_for(oLock, s_oPatience, [this] { return m_bReleased; }))
            {
                std::fprintf(stderr, "watchdog: %s does not return\n", m_strWhat);
                std::abort();
            }
        });
    }
    ~cWatchdog()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bReleased = true;
        }
        m_oReleased.notify_all();
        m_oThread.join();
    }
    cWatchdog(const cWatchdog&) = delete;
    cWatchdog& operator=(const cWatchdog&) = delete;

private:
    const char* m_strWhat;
    std::mutex m_oMutex;
    std::condition_variable m_oReleased;
    bool m_bReleased = false;
    std::thread m_oThread;
};

/// Set once; waits are bounded.
class cEvent
{
public:
    void Set()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bSet = true;
        }
        m_oChanged.notify_all();
    }
    /// Whether it was set in time.
    bool Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oPatience, [this] { return m_bSet; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    bool m_bSet = false;
};

/// A loop body: counts its calls; while held, a call stays inside until
/// released. An action, when set, ends every call (after the hold).
class cBodyProbe
{
public:
    void Call()
    {
        std::function<void()> fnAction;
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            ++m_nCalls;
            if (m_bHold)
            {
                m_bInside = true;
                m_oChanged.notify_all();
                m_oChanged.wait(oLock, [this] { return !m_bHold; });
                m_bInside = false;
            }
            fnAction = m_fnAction;
            m_oChanged.notify_all();
        }
        if (fnAction)
        {
            fnAction();
        }
    }

    int Calls()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nCalls;
    }
    /// Whether the calls reached @p nCalls in time.
    bool WaitCalls(int nCalls)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oPatience, [&] { return m_nCalls >= nCalls; });
    }

    /// From now on a call stays inside until Release.
    void Hold()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bHold = true;
    }
    /// Whether a call was held inside in time.
    bool WaitInside()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oPatience, [this] { return m_bInside; });
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bHold = false;
        }
        m_oChanged.notify_all();
    }
    bool Inside()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_bInside;
    }
    /// Run at the end of the calls that leave the hold after this, on the
    /// loop thread.
    void SetAction(std::function<void()> fnAction)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_fnAction = std::move(fnAction);
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    int m_nCalls = 0;
    bool m_bHold = false;
    bool m_bInside = false;
    std::function<void()> m_fnAction;
};

/// Whether the looper reached @p eState in time: for a change that a
/// thread makes before it blocks, which nothing else announces.
inline bool WaitState(const vexo_util::cLooper& oLooper, vexo_util::cLooper::tLoopState eState)
{
    const auto tmDeadline = std::chrono::steady_clock::now() + s_oPatience;
    while (oLooper.GetState() != eState)
    {
        if (std::chrono::steady_clock::now() > tmDeadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace vexo_looper_test

#endif // VEXO_UTIL_TEST_LOOPER_TEST_SUPPORT_H
