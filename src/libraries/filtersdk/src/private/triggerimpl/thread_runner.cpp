/*
 * Runs a runner's subs on a kernel thread of its own, either once or in a loop. Activate prepares
 * an activation record, shares it with the thread's runnable and starts the thread; the runnable
 * leads to RunActivation, which borrows the runner for each pass and calls RunPass. Deactivate
 * sets the stop flag in that record and joins the thread. m_oControl keeps activation and
 * deactivation apart, while m_oMutex guards the stored thread and activation pointers.
 */
#include <vexofiltersdk/default_thread_runner.h>

#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/kernel_thread.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

#include <chrono>

namespace vexo
{
namespace filter
{
namespace ant
{

namespace
{

constexpr const tChar* g_strCyclicDescription =
    "true: The vexo::streaming::IRunner::Run call is executed until the "
    "IActiveRunner::Deactivate was called.\nfalse: The vexo::streaming::IRunner::Run call is "
    "executed only once. If it returns no further IRunner::Run call is submitted.Warning: If "
    "implementing an vexo::streaming::IRunner with endless loop, make sure it will return if an "
    "vexo::dava::SetRunLevel() with vexo::dava::IRuntime::RL_Application is requested to leave "
    "RL_Running.";

/// Joined for at most this long.
constexpr tInt64 g_nJoinTimeoutUs = 1000000;

} // namespace

cDefaultThreadRunner::cDefaultThreadRunner()
{
    m_bCyclic.SetDescription(g_strCyclicDescription);
    RegisterPropertyVariable("thread_is_cyclic", m_bCyclic);
    // Without a runtime or a clock object m_pClock stays empty, and Now falls back to the system
    // clock.
    if (_runtime != nullptr && _runtime->GetObject(m_pClock).IsFailed())
    {
        m_pClock.Reset();
    }
}

cDefaultThreadRunner::cDefaultThreadRunner(const tChar* strName) : cDefaultThreadRunner()
{
    SetName(strName);
}

cDefaultThreadRunner::~cDefaultThreadRunner()
{
    // A thread must not run on into a runner that is gone.
    if (IsActivated())
    {
        Deactivate();
    }
    UnregisterPropertyVariable(m_bCyclic);
}

tResult cDefaultThreadRunner::Activate()
{
    const std::lock_guard<std::mutex> oControl(m_oControl);
    if (m_bActivated.load())
    {
        return ERR_INVALID_STATE;
    }
    std::shared_ptr<tActivation> pActivation;
    dava::ant::object_ptr<services::devil::IKernel> pKernel;
    const tResult oPrepared = PrepareActivation(pActivation, pKernel);
    if (oPrepared.IsFailed())
    {
        return oPrepared;
    }
    // Copied once per activation, so a later change of thread_is_cyclic takes effect at the next
    // Activate.
    pActivation->bCyclic = m_bCyclic;
    // The lambda holds a share of the activation and no pointer to the runner, so the record stays
    // valid for a thread that outlives the runner. The time comes in microseconds: 5 becomes 5000
    // ns.
    const auto pRunnable =
        MakeRunnable([pActivation](tTimeStamp tmTime, const auto& fnLend)
                     { return RunActivation(tNanoSeconds(tmTime * 1000), *pActivation, fnLend); });

    // Both flags are set before the thread is created, since it may start at once and
    // RunActivation answers ERR_INVALID_STATE while m_bActivated is false.
    m_bActivated.store(true);
    pActivation->bStop.store(false);
    dava::ant::object_ptr<services::ant::IKernel::IThread> pThread;
    const tResult oCreated =
        pKernel->ThreadCreate(pThread, pActivation->strFullName.GetPtr(), pRunnable, nullptr, 0,
                              system::kernel_thread::default_scheduling(), 0);
    if (oCreated.IsFailed())
    {
        m_bActivated.store(false);
        pActivation->bStop.store(true);
        return oCreated;
    }
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    m_pThread = pThread;
    m_pActivation = pActivation;
    return ERR_NOERROR;
}

// Holds m_oControl over the join, so that no new thread can be started before the old one was
// joined or detached. A runner that is not activated gives ERR_INVALID_STATE.
tResult cDefaultThreadRunner::Deactivate()
{
    const std::lock_guard<std::mutex> oControl(m_oControl);
    if (!m_bActivated.load())
    {
        return ERR_INVALID_STATE;
    }
    dava::ant::object_ptr<services::ant::IKernel::IThread> pThread;
    std::shared_ptr<tActivation> pActivation;
    {
        // The pointers are taken out under m_oMutex and used after it is released, so that the
        // lock is not held during a join of up to one second.
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        pThread = m_pThread;
        m_pThread.Reset();
        pActivation = m_pActivation;
    }
    if (pThread)
    {
        pActivation->bStop.store(true);
        if (pThread->Join(g_nJoinTimeoutUs).IsFailed())
        {
            private_implementations::log_runner_message(
                20, "Unable to stop thread runner '%s', will continue anyway.",
                pActivation->strFullName.GetPtr());
            // A pass that is still running goes on in the detached thread, which finds bStop set
            // after that pass and leaves the loop.
            pThread->Detach();
        }
    }
    m_bActivated.store(false);
    return ERR_NOERROR;
}

base::ant::IRunnable::tActivationType cDefaultThreadRunner::GetActivationType() const
{
    return base::ant::IRunnable::RUN_THREAD;
}

// Works on the caller's thread with the current activation; if that one is cyclic, the call loops
// until bStop is set. The runner lends itself here, so the loan always succeeds.
tResult cDefaultThreadRunner::Run(tNanoSeconds tmTime, tActivationType, const tVoid*, tSize)
{
    const std::shared_ptr<tActivation> pActivation = CurrentActivation();
    if (!pActivation)
    {
        return ERR_INVALID_STATE;
    }
    return RunActivation(tmTime, *pActivation,
                         [this](const auto& fnUse)
                         {
                             fnUse(*this);
                             return true;
                         });
}

// fnLend calls its argument with the runner and returns false if the runner can no longer be had.
// The first loan only reads m_bActivated: a runner that is gone ends the run quietly with
// ERR_NOERROR, one that is not activated gives ERR_INVALID_STATE.
template <typename LEND>
tResult cDefaultThreadRunner::RunActivation(tNanoSeconds tmTime, tActivation& oActivation,
                                            const LEND& fnLend)
{
    bool bActivated = true;
    const bool bReached =
        fnLend([&](cDefaultThreadRunner& oRunner) { bActivated = oRunner.m_bActivated.load(); });
    if (!bReached)
    {
        return ERR_NOERROR;
    }
    if (!bActivated)
    {
        return ERR_INVALID_STATE;
    }
    // The single pass uses the time handed in, while each cyclic pass asks Now for a fresh one.
    if (!oActivation.bCyclic)
    {
        fnLend([&](cDefaultThreadRunner& oRunner) { oRunner.RunPass(tmTime, oActivation); });
        oActivation.bStop.store(true);
        return ERR_NOERROR;
    }
    // The runner is held for one pass at a time, so that it may go between
    // passes; its destructor then stops the loop.
    do
    {
        if (!fnLend([&](cDefaultThreadRunner& oRunner)
                    { oRunner.RunPass(oRunner.Now(), oActivation); }))
        {
            break;
        }
    } while (!oActivation.bStop.load());
    return ERR_NOERROR;
}

// ERR_CANCELED from the subs is a request to end the loop and is not reported as an error. Other
// failures go to the error checker and leave bStop as it is.
tVoid cDefaultThreadRunner::RunPass(tNanoSeconds tmTime, tActivation& oActivation)
{
    const tResult oResult = RunSubs(tmTime, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    if (oResult == ERR_CANCELED)
    {
        oActivation.bStop.store(true);
    }
    else if (oResult.IsFailed())
    {
        oActivation.oErrorChecker.Check(oResult);
    }
}

// Gives stream time if there is a clock, else the time since the system clock's epoch; the two
// need not share a zero point.
cDefaultThreadRunner::tNanoSeconds cDefaultThreadRunner::Now() const
{
    if (m_pClock)
    {
        return m_pClock->GetStreamTimeNs();
    }
    return tNanoSeconds(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

} // namespace ant
} // namespace filter
} // namespace vexo
