/*
 * Runs a body over and over on a thread that the caller supplies and lets other threads switch it
 * between running, suspended and ended. GetCallable returns the function for that thread; it loops
 * in CallableHelper over a shared ImplBase, whose Run is the body. SetState changes the state
 * under m_oStateMutex and raises m_nChanges, which the loop compares after each Run without
 * locking. A caller that wants confirmation draws a ticket number and sleeps on m_oAcked until
 * that number is acknowledged or the loop thread is gone.
 */
#include <vexo_util/std/looper.h>

namespace vexo_util
{
namespace
{

typedef cLooper::tLoopState tLoopState;

/// Marks the loop thread gone however it leaves, a throwing body included,
/// so that nobody waits for it afterwards; a loop that has left is
/// Destroyed.
class cLeavingLoop
{
public:
    explicit cLeavingLoop(cLooper::ImplBase& oImpl) : m_oImpl(oImpl) {}
    ~cLeavingLoop()
    {
        {
            // The lock closes the gap in which a waiter has tested its condition but is not asleep
            // yet. It ends before notify_all, so a woken thread can take the mutex at once.
            std::lock_guard<std::mutex> oLock(m_oImpl.m_oStateMutex);
            m_oImpl.m_eLoopState = tLoopState::Destroyed;
            m_oImpl.m_bNoLoopThread = true;
        }
        m_oImpl.m_oAcked.notify_all();
    }
    cLeavingLoop(const cLeavingLoop&) = delete;
    cLeavingLoop& operator=(const cLeavingLoop&) = delete;

private:
    cLooper::ImplBase& m_oImpl;
};

} // namespace

cLooper::ImplBase::~ImplBase() = default;

cLooper::cLooper() noexcept = default;

cLooper::cLooper(cLooper&& oOther) noexcept : cLooper()
{
    Swap(oOther);
}

cLooper& cLooper::operator=(cLooper&& oOther) noexcept
{
    // The loop held so far is not ended here; it passes to oOther, whose destructor ends it.
    Swap(oOther);
    return *this;
}

cLooper::~cLooper()
{
    // Already Destroyed: success at once, else the same wait as SetState's.
    SetState(tLoopState::Destroyed, true);
    m_pImpl.reset();
}

std::function<tVoid()> cLooper::GetCallable() const
{
    // The callable captures a share of the implementation and not this, so it stays usable after
    // the looper has been moved or destroyed.
    std::shared_ptr<ImplBase> pImpl = m_pImpl;
    return [pImpl] { CallableHelper(pImpl); };
}

cLooper::tLoopState cLooper::GetState() const
{
    if (!m_pImpl)
    {
        return tLoopState::Destroyed;
    }
    std::lock_guard<std::mutex> oLock(m_pImpl->m_oStateMutex);
    return m_pImpl->m_eLoopState;
}

tResult cLooper::SetState(tLoopState eState, tBool bWaitForAck)
{
    if (!m_pImpl)
    {
        return tResult(ERR_NOT_INITIALIZED, "The looper has no loop", __LINE__, __FILE__,
                       "SetState");
    }
    ImplBase& oImpl = *m_pImpl;
    tLoopState eOld = tLoopState::Destroyed;
    tUInt64 nTicket = 0;
    tBool bWait = false;
    {
        std::lock_guard<std::mutex> oLock(oImpl.m_oStateMutex);
        if (oImpl.m_eLoopState == tLoopState::Destroyed)
        {
            if (eState == tLoopState::Destroyed)
            {
                return ERR_NOERROR;
            }
            return tResult(ERR_INVALID_STATE, "The loop has ended and does not run again",
                           __LINE__, __FILE__, "SetState");
        }
        eOld = oImpl.m_eLoopState;
        oImpl.m_eLoopState = eState;
        if (bWaitForAck)
        {
            // With 4 requests so far this ticket is 5, and the wait below ends once m_nAcksGiven
            // reaches 5. Drawing it under the same lock as the state change means that the
            // acknowledging pass has seen this state or a later one.
            nTicket = ++oImpl.m_nAcksAsked;
            // The loop thread acknowledges only at the top of a pass: it
            // would wait for itself.
            bWait = !oImpl.m_bNoLoopThread && oImpl.m_oLoopThread != std::this_thread::get_id();
        }
        oImpl.m_nChanges.store(oImpl.m_nChanges.load(std::memory_order_relaxed) + 1,
                               std::memory_order_release);
    }
    // Only a suspended loop sleeps on m_oWakeup; a running one notices the raised counter itself.
    if (eOld == tLoopState::Suspended)
    {
        oImpl.m_oWakeup.notify_one();
    }
    if (bWait)
    {
        std::unique_lock<std::mutex> oLock(oImpl.m_oStateMutex);
        oImpl.m_oAcked.wait(
            oLock, [&] { return oImpl.m_nAcksGiven >= nTicket || oImpl.m_bNoLoopThread; });
    }
    return ERR_NOERROR;
}

tVoid cLooper::Swap(cLooper& oOther) noexcept
{
    m_pImpl.swap(oOther.m_pImpl);
}

// Takes no lock, unlike SetState, so no other thread may be using the loop meanwhile. Levelling
// the counters marks all earlier requests as answered.
tVoid cLooper::ResetLoop(tLoopState eState)
{
    if (!m_pImpl)
    {
        return;
    }
    m_pImpl->m_eLoopState = eState;
    m_pImpl->m_nAcksGiven = m_pImpl->m_nAcksAsked;
}

tVoid cLooper::MarkThreadless()
{
    if (!m_pImpl)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> oLock(m_pImpl->m_oStateMutex);
        m_pImpl->m_bNoLoopThread = true;
    }
    m_pImpl->m_oAcked.notify_all();
}

tVoid cLooper::CallableHelper(const std::shared_ptr<ImplBase>& pImpl)
{
    if (!pImpl)
    {
        return;
    }
    ImplBase& oImpl = *pImpl;
    const cLeavingLoop oLeaving(oImpl);
    {
        std::lock_guard<std::mutex> oLock(oImpl.m_oStateMutex);
        oImpl.m_oLoopThread = std::this_thread::get_id();
    }
    for (;;)
    {
        tLoopState eSnapshot = tLoopState::Destroyed;
        tUInt64 nSeenChanges = 0;
        tBool bAcked = false;
        {
            std::lock_guard<std::mutex> oLock(oImpl.m_oStateMutex);
            // Counter and state are read under one lock and so belong together: a later change
            // alters the counter and ends the inner loop or the wait below.
            nSeenChanges = oImpl.m_nChanges.load(std::memory_order_relaxed);
            eSnapshot = oImpl.m_eLoopState;
            if (oImpl.m_nAcksGiven != oImpl.m_nAcksAsked)
            {
                // One pass can answer several tickets: with 3 given and 5 asked it jumps to 5 and
                // releases both waiters.
                oImpl.m_nAcksGiven = oImpl.m_nAcksAsked;
                bAcked = true;
            }
        }
        if (bAcked)
        {
            oImpl.m_oAcked.notify_all();
        }
        switch (eSnapshot)
        {
        case tLoopState::Running:
            // While nothing changes, the next pass needs no lock.
            do
            {
                oImpl.Run();
            } while (oImpl.m_nChanges.load(std::memory_order_acquire) == nSeenChanges);
            break;
        case tLoopState::Suspended:
        {
            std::unique_lock<std::mutex> oLock(oImpl.m_oStateMutex);
            // Testing the counter and not the state lets even a repeated Suspended start a new
            // pass, which acknowledges that request.
            oImpl.m_oWakeup.wait(oLock, [&] {
                return oImpl.m_nChanges.load(std::memory_order_relaxed) != nSeenChanges;
            });
            break;
        }
        case tLoopState::Destroyed:
        default:
            return;
        }
    }
}

} // namespace vexo_util
