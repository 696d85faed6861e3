/*
 * Calls LoopFunc on a looper thread, one step for each call of Loop, until a step fails or the
 * state becomes Destroyed. Create starts the thread and holds back its first step until m_oLooper
 * is in place; Release ends and joins it. With self-destruction the object deletes itself after a
 * failed step, or in Create when the start fails, so it must come from new and must not be used
 * afterwards.
 */
#include <vexosystemsdk/kernel_thread_loop.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <mutex>

namespace vexo
{
namespace system
{

cKernelThreadLoop::cKernelThreadLoop() = default;

cKernelThreadLoop::~cKernelThreadLoop()
{
    Release();
}

tResult cKernelThreadLoop::Create(const tChar* strName, const tSchedulingInfo& sScheduling,
                                  tBool bSelfDestruct, tLoopState eInitialState)
{
    // Refused before the running loop is touched.
    if (eInitialState == tLoopState::Destroyed)
    {
        return tResult(ERR_INVALID_ARG, "Initial state must not be 'Destroyed'.", __LINE__,
                       __FILE__, __func__);
    }
    if (bSelfDestruct && eInitialState == tLoopState::Suspended)
    {
        return tResult(ERR_INVALID_ARG,
                       "You cannot use an initial state 'Suspended' and request self destruction.",
                       __LINE__, __FILE__, __func__);
    }
    // Ends a loop left from an earlier Create, so that its thread is gone before m_oLooper is
    // replaced.
    Release();
    m_bSelfDestruct = bSelfDestruct;
    {
        std::lock_guard<std::mutex> oLock(m_oPlacedMutex);
        // A second Create would otherwise find true from the first one, and the new thread would
        // not wait for the move into m_oLooper.
        m_bPlaced.store(false);
    }
    m_oLooper = kernel_thread_looper(strName, sScheduling, eInitialState, &cKernelThreadLoop::Loop,
                                     this);
    if (!m_oLooper.Joinable())
    {
        const tResult oFailure(ERR_UNEXPECTED,
                               vexo_util::cString::Format("The thread '%s' could not be started.",
                                                          strName != nullptr ? strName : "")
                                   .GetPtr(),
                               __LINE__, __FILE__, __func__);
        if (bSelfDestruct)
        {
            // oFailure is a local, so returning it after the delete touches no member.
            delete this;
        }
        return oFailure;
    }
    // The first step waits for this: it uses m_oLooper, which the move
    // above wrote. Told under the lock, since from here on the loop thread
    // may delete the object.
    std::lock_guard<std::mutex> oLock(m_oPlacedMutex);
    m_bPlaced.store(true);
    m_oPlaced.notify_all();
    return ERR_NOERROR;
}

tResult cKernelThreadLoop::Release()
{
    // No acknowledgement is requested, since Join does the waiting. Without a thread Join fails at
    // once, and that result is ignored.
    m_oLooper.SetState(tLoopState::Destroyed, false);
    m_oLooper.Join(-1);
    return ERR_NOERROR;
}

cKernelThreadLoop::tLoopState cKernelThreadLoop::GetState() const
{
    return m_oLooper.GetState();
}

tResult cKernelThreadLoop::SetState(tLoopState eState, tBool bWaitForAck)
{
    // The wait is dropped on the loop thread, which would otherwise wait for itself.
    return m_oLooper.SetState(eState, bWaitForAck && !m_oLooper.IsCurrentThread());
}

tVoid cKernelThreadLoop::Loop()
{
    // Later steps see the flag set and skip the mutex.
    if (!m_bPlaced.load())
    {
        std::unique_lock<std::mutex> oLock(m_oPlacedMutex);
        m_oPlaced.wait(oLock, [this] { return m_bPlaced.load(); });
    }
    const tResult oResult = LoopFunc();
    if (oResult.IsOk())
    {
        return;
    }
    // Nothing else reports the step's failure.
    vexo_util::log::add_entry(
        10,
        vexo_util::cString::Format("The loop step failed with %s (%d); the loop ends. %s",
                                   oResult.GetErrorString(),
                                   static_cast<tInt32>(oResult.GetErrorCode().value),
                                   oResult.GetDescription())
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    if (m_bSelfDestruct)
    {
        SelfDestruct();
    }
    else
    {
        m_oLooper.SetState(tLoopState::Destroyed, false);
    }
}

tVoid cKernelThreadLoop::SelfDestruct()
{
    // Once detached, the looper is not joinable, so Release in the destructor has nothing to wait
    // for.
    m_oLooper.Detach();
    m_oLooper.SetState(tLoopState::Destroyed, false);
    delete this;
}

} // namespace system
} // namespace vexo
