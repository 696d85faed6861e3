#include "runlevel_changer_loop.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/runtime.h>

#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

namespace
{

const tChar* const g_strSynchronousDuringChange =
    "You cannot change the runlevel synchronously during an ongoing runlevel change.";

tResult loop_error(tResult i_oCode, const tChar* i_strText, tInt32 i_nLine, const tChar* i_strFunc)
{
    return tResult(i_oCode, i_strText, i_nLine, __FILE__, i_strFunc);
}

} // namespace

cChangeExecutor::cChangeExecutor(tInt8 i_nRunLevel, tChangeFunction i_fnChange)
    : nRunLevel(i_nRunLevel), fnChange(std::move(i_fnChange))
{
}

tVoid cChangeExecutor::ExecChange()
{
    tResult oResult;
    try
    {
        oResult = fnChange(nRunLevel);
    }
    catch (...)
    {
        oResult = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    oPromise.set_value(oResult);
}

tVoid cChangeExecutor::BreakWait()
{
    oPromise.set_value(loop_error(
        ERR_CANCELED,
        "Canceled runlevel change! Somebody has set the runlevel to shutdown already",
        __LINE__, __func__));
}

std::future<tResult> cChangeExecutor::GetFuture()
{
    return oPromise.get_future();
}

cRunlevelChangerLoop::cRunlevelChangerLoop()
    : m_oMainThread(std::this_thread::get_id()), m_bAccepting(false), m_bChanging(false)
{
}

tResult cRunlevelChangerLoop::ChangeRunLevel(tInt8 i_nRunLevel,
                                             tBool i_bSynchronous,
                                             const cChangeExecutor::tChangeFunction& i_fnChange)
{
    const tBool bMainThread = std::this_thread::get_id() == m_oMainThread;
    std::unique_lock<std::recursive_mutex> oStateLock(m_oStateMutex);
    if (!m_bAccepting)
    {
        if (!i_bSynchronous)
        {
            if (i_nRunLevel == 0)
            {
                // A shutdown asked for while the system starts up: the
                // next loop carries it out once its first change is over.
                m_fnPendingShutdown = i_fnChange;
                return ERR_NOERROR;
            }
            return loop_error(ERR_INVALID_STATE, "Runtime is not ready to queue a runlevel change.",
                              __LINE__, __func__);
        }
        if (!bMainThread)
        {
            return loop_error(ERR_INVALID_STATE,
                              "Runtime is not ready to hand off runlevel changes to the main "
                              "thread.",
                              __LINE__, __func__);
        }
        if (m_bChanging)
        {
            return loop_error(ERR_RESOURCE_IN_USE, g_strSynchronousDuringChange, __LINE__, __func__);
        }
        // Runs with the state lock held: requests from other threads wait
        // until the change has finished.
        // The change takes the registry lock; a thread that holds that lock
        // may ask for a change meanwhile, so the state lock is not held
        // while the change runs. m_bChanging keeps the decision.
        m_bChanging = true;
        oStateLock.unlock();
        tResult oResult;
        try
        {
            oResult = i_fnChange(i_nRunLevel);
        }
        catch (...)
        {
            oResult = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        oStateLock.lock();
        m_bChanging = false;
        if (i_nRunLevel == 0)
        {
            // Lowering cannot fail: a kept shutdown is done.
            m_fnPendingShutdown = nullptr;
        }
        return oResult;
    }

    if (i_bSynchronous && bMainThread)
    {
        // The main thread would wait for itself.
        return loop_error(ERR_RESOURCE_IN_USE, g_strSynchronousDuringChange, __LINE__, __func__);
    }

    std::future<tResult> oFuture;
    {
        const std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
        cChangeExecutor& oChange = m_lstChanges.emplace_back(i_nRunLevel, i_fnChange);
        if (i_bSynchronous)
        {
            oFuture = oChange.GetFuture();
        }
    }
    oStateLock.unlock();
    m_oQueueCondition.notify_all();
    if (!i_bSynchronous)
    {
        return ERR_NOERROR;
    }
    return oFuture.get();
}

tVoid cRunlevelChangerLoop::StartAcceptingQueuedChanges()
{
    const std::lock_guard<std::recursive_mutex> oStateLock(m_oStateMutex);
    m_bAccepting = true;
    if (m_fnPendingShutdown)
    {
        const std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
        m_lstChanges.emplace_back(0, std::move(m_fnPendingShutdown));
        m_fnPendingShutdown = nullptr;
    }
}

tVoid cRunlevelChangerLoop::StopAcceptingQueuedChanges()
{
    {
        const std::lock_guard<std::recursive_mutex> oStateLock(m_oStateMutex);
        m_bAccepting = false;
    }
    CancelRemainingChanges();
}

tVoid cRunlevelChangerLoop::CancelRemainingChanges()
{
    const std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
    while (!m_lstChanges.empty())
    {
        m_lstChanges.front().BreakWait();
        m_lstChanges.pop_front();
    }
}

tResult cRunlevelChangerLoop::ExecChangeLoop(const cRuntime& i_oRuntime)
{
    StartAcceptingQueuedChanges();
    {
        std::unique_lock<std::mutex> oQueueLock(m_oQueueMutex);
        while (i_oRuntime.GetRunLevel() != 0)
        {
            m_oQueueCondition.wait(oQueueLock, [this] { return !m_lstChanges.empty(); });
            // Only this thread drops changes while the loop runs, so the
            // element stays in place while the lock is released.
            cChangeExecutor& oChange = m_lstChanges.front();
            oQueueLock.unlock();
            oChange.ExecChange();
            oQueueLock.lock();
            m_lstChanges.pop_front();
        }
    }
    StopAcceptingQueuedChanges();
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo
