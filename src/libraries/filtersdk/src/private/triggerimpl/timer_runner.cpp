/*
 * Runs a runner's subs periodically from a kernel timer. Activate reads the period, creates the
 * timer and stores it together with an activation record that the timer's runnable shares; each
 * tick borrows the runner and goes to RunPass, as a direct Run does. Deactivate stops the timer
 * from a helper thread, so that the wait for it can be bounded. m_oControl keeps activation and
 * deactivation apart, and m_oMutex guards the stored pointers.
 */
#include <vexofiltersdk/default_timer_runner.h>

#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/kernel_thread.h>

#include <vexo_dava/exceptions.h>

#include <string>

namespace vexo
{
namespace filter
{
namespace ant
{

namespace
{

constexpr tInt64 g_nJoinTimeoutUs = 1000000;

} // namespace

cDefaultTimerRunner::cDefaultTimerRunner()
{
    m_nPeriod.SetDescription(
        "The property value defines the period in micro second for the timer.");
    RegisterPropertyVariable("timer_period_micro_sec", m_nPeriod);
}

cDefaultTimerRunner::cDefaultTimerRunner(const tChar* strName) : cDefaultTimerRunner()
{
    SetName(strName);
}

cDefaultTimerRunner::cDefaultTimerRunner(const tChar* strName, tInt64 nPeriodUs)
    : cDefaultTimerRunner(strName)
{
    dava::ant::object_ptr<base::ant::IProperties> pProperties;
    GetProperties(pProperties);
    if (pProperties)
    {
        pProperties->SetProperty(base::ant::property<tInt64>("timer_period_micro_sec", nPeriodUs));
    }
    // Also set directly, so that the period holds when GetProperties gave no object.
    m_nPeriod = nPeriodUs;
}

cDefaultTimerRunner::~cDefaultTimerRunner()
{
    // The timer must not fire on into a runner that is gone.
    if (IsActivated())
    {
        Deactivate();
    }
    UnregisterPropertyVariable(m_nPeriod);
}

tResult cDefaultTimerRunner::Activate()
{
    const std::lock_guard<std::mutex> oControl(m_oControl);
    // A second timer would replace the first, which could then not be stopped.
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
    // If the runner is gone when the timer fires, nothing is run and the tick counts as a success.
    // The tick time comes in microseconds, so 20 becomes 20000 ns.
    const auto pRunnable = MakeRunnable(
        [pActivation](tTimeStamp tmTime, const auto& fnLend) -> tResult
        {
            tResult oResult = ERR_NOERROR;
            fnLend(
                [&](cDefaultTimerRunner& oRunner) {
                    oResult =
                        oRunner.RunPass(tNanoSeconds(tmTime * 1000), *pActivation, nullptr, 0);
                });
            return oResult;
        });

    // Set before the timer exists, as a tick may come before TimerCreate returns and RunPass
    // refuses to work while the flag is false.
    m_bActivated.store(true);
    // Read once: a change of timer_period_micro_sec does not reach a running timer, only the next
    // activation.
    const tInt64 nPeriod = m_nPeriod;
    dava::ant::object_ptr<services::ant::IKernel::ITimer> pTimer;
    const tResult oCreated = pKernel->TimerCreate(
        pTimer, pActivation->strFullName.GetPtr(), nPeriod, nPeriod, pRunnable, nullptr, 0,
        services::ant::IKernel::tTimerClock::VEXO, system::kernel_thread::default_scheduling(), 0);
    if (oCreated.IsFailed())
    {
        m_bActivated.store(false);
        return oCreated;
    }
    const std::lock_guard<std::mutex> oLock(m_oMutex);
    m_pTimer = pTimer;
    m_pActivation = pActivation;
    return ERR_NOERROR;
}

// Deactivating a runner that is not activated succeeds and does nothing.
tResult cDefaultTimerRunner::Deactivate()
{
    const std::lock_guard<std::mutex> oControl(m_oControl);
    if (!m_bActivated.load())
    {
        return ERR_NOERROR;
    }
    dava::ant::object_ptr<services::ant::IKernel::ITimer> pTimer;
    std::shared_ptr<tActivation> pActivation;
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        pTimer = m_pTimer;
        m_pTimer.Reset();
        pActivation = m_pActivation;
    }
    if (pTimer)
    {
        const std::string strFullName = pActivation->strFullName.GetPtr();
        // The helper gets copies of the timer pointer and the name, since after a timeout it is
        // detached and may still need them when this function has returned.
        const auto fnStop = [pTimer, strFullName]
        {
            pTimer->Stop();
            private_implementations::log_runner_message(30, "Stopped timer runner '%s'.",
                                                        strFullName.c_str());
        };
        // Stop is called without a time limit, so it gets a thread of its own that can be joined
        // for at most one second.
        system::kernel_thread oStopper((strFullName + "::stop").c_str(), fnStop);
        if (!oStopper.Joinable())
        {
            // No thread to wait for: stopped here, without a bound.
            private_implementations::log_runner_message(
                20, "Unable to start the stop thread of timer runner '%s', stopping it here.",
                strFullName.c_str());
            fnStop();
        }
        else if (oStopper.Join(g_nJoinTimeoutUs) == ERR_TIMEOUT)
        {
            private_implementations::log_runner_message(
                20, "Unable to stop timer runner '%s', will continue anyway.", strFullName.c_str());
            oStopper.Detach();
        }
    }
    // From here on a late tick gets ERR_INVALID_STATE from RunPass.
    m_bActivated.store(false);
    return ERR_NOERROR;
}

base::ant::IRunnable::tActivationType cDefaultTimerRunner::GetActivationType() const
{
    return base::ant::IRunnable::RUN_TIMER;
}

tResult cDefaultTimerRunner::Run(tNanoSeconds tmTime, tActivationType, const tVoid* pvUserData,
                                 tSize szUserDataSize)
{
    const std::shared_ptr<tActivation> pActivation = CurrentActivation();
    if (!pActivation)
    {
        return ERR_INVALID_STATE;
    }
    return RunPass(tmTime, *pActivation, pvUserData, szUserDataSize);
}

// The result of RunSubs, success included, goes to the error checker and is not passed back to the
// caller.
tResult cDefaultTimerRunner::RunPass(tNanoSeconds tmTime, tActivation& oActivation,
                                     const tVoid* pvUserData, tSize szUserDataSize)
{
    if (!m_bActivated.load())
    {
        return ERR_INVALID_STATE;
    }
    oActivation.oErrorChecker.Check(
        RunSubs(tmTime, base::ant::IRunnable::RUN_TRIGGER, pvUserData, szUserDataSize));
    return ERR_NOERROR;
}

} // namespace ant
} // namespace filter
} // namespace vexo
