// Test helpers for calls in flight: an object whose calls wait at a gate,
// and a wait until another thread sleeps (blocked on a lock or a join).
#ifndef RPC_TEST_GATED_OBJECT_H
#define RPC_TEST_GATED_OBJECT_H

#include <rpc/rpc_object_intf.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace rpc_test
{

constexpr std::chrono::seconds s_oGatePatience{60};

/// Answers its name; while the gate is closed every call waits inside.
class cGatedObject final : public rpc::IRPCObject
{
public:
    explicit cGatedObject(std::string strName) : m_strName(std::move(strName)) {}

    ku_util::result::Result HandleCall(const char*, std::size_t, rpc::IResponse& oResponse) override
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        ++m_nInside;
        m_oChanged.notify_all();
        m_oChanged.wait_for(oLock, s_oGatePatience, [this] { return m_bOpen; });
        --m_nInside;
        oResponse.Set(m_strName.data(), m_strName.size());
        if (m_fnOnLeave)
        {
            m_fnOnLeave();
        }
        return ku_util::result::SUCCESS;
    }

    /// Runs at the end of every call, while the call still holds the object.
    void OnLeave(std::function<void()> fnOnLeave) { m_fnOnLeave = std::move(fnOnLeave); }

    void Close()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = false;
    }
    void Open()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = true;
        m_oChanged.notify_all();
    }
    bool WaitInside(int nCalls)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oGatePatience, [&] { return m_nInside >= nCalls; });
    }

private:
    std::string m_strName;
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    bool m_bOpen = true;
    int m_nInside = 0;
    std::function<void()> m_fnOnLeave;
};

inline long this_thread_id()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

/// Waits until the thread of that id sleeps; false when it never does.
inline bool wait_until_blocked(long nThreadId)
{
    const auto oUntil = std::chrono::steady_clock::now() + s_oGatePatience;
    const std::string strStat = "/proc/self/task/" + std::to_string(nThreadId) + "/stat";
    while (std::chrono::steady_clock::now() < oUntil)
    {
        std::ifstream oFile(strStat);
        const std::string strText((std::istreambuf_iterator<char>(oFile)),
                                  std::istreambuf_iterator<char>());
        const std::size_t nEnd = strText.rfind(')');
        if (nEnd != std::string::npos && nEnd + 2 < strText.size() && strText[nEnd + 2] == 'S')
        {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

} // namespace rpc_test

#endif // RPC_TEST_GATED_OBJECT_H
