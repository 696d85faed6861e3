// The slots of the threads that create objects, and the factories that wait
// for the calls still running in them.
#include "class_readers.h"

#include <thread>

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

typedef cClassReaders::tSlot tSlot;

/// All slots ever made, newest first; they live until the process ends.
std::atomic<tSlot*> g_pFirstSlot{nullptr};

tSlot* claim_slot()
{
    for (tSlot* pSlot = g_pFirstSlot.load(std::memory_order_acquire); pSlot != nullptr;
         pSlot = pSlot->pNext)
    {
        tBool bInUse = false;
        if (pSlot->bInUse.compare_exchange_strong(bInUse, true, std::memory_order_acq_rel))
        {
            return pSlot;
        }
    }
    tSlot* pSlot = new tSlot();
    pSlot->bInUse.store(true, std::memory_order_relaxed);
    tSlot* pFirst = g_pFirstSlot.load(std::memory_order_relaxed);
    do
    {
        pSlot->pNext = pFirst;
    } while (!g_pFirstSlot.compare_exchange_weak(pFirst, pSlot, std::memory_order_release,
                                                 std::memory_order_relaxed));
    return pSlot;
}

// Plain thread-locals: they stay readable while the thread's other
// thread-local objects end, which may still create objects.
thread_local tSlot* t_pSlot = nullptr;
thread_local tBool t_bEnded = false;

/// Hands the thread's slot back when the thread ends.
struct tSlotOwner
{
    ~tSlotOwner()
    {
        tSlot* pSlot = t_pSlot;
        t_pSlot = nullptr;
        t_bEnded = true;
        if (pSlot != nullptr)
        {
            // A retired factory that waited for this thread waits no more.
            pSlot->ui64Idle.fetch_add(1, std::memory_order_seq_cst);
            pSlot->bInUse.store(false, std::memory_order_release);
        }
    }
};

} // namespace

cClassReaders::~cClassReaders() = default;

cClassReaders::tSlot* cClassReaders::ThisThread()
{
    tSlot* pSlot = t_pSlot;
    if (pSlot != nullptr || t_bEnded)
    {
        return pSlot;
    }
    static thread_local tSlotOwner t_oOwner;
    (void)t_oOwner;
    t_pSlot = claim_slot();
    return t_pSlot;
}

tVoid cClassReaders::EndCall(tSlot& io_sSlot)
{
    const tUInt32 nCalls = io_sSlot.nCalls.load(std::memory_order_relaxed) - 1;
    if (nCalls != 0)
    {
        io_sSlot.nCalls.store(nCalls, std::memory_order_release);
        return;
    }
    io_sSlot.ui64Idle.store(io_sSlot.ui64Idle.load(std::memory_order_relaxed) + 1,
                            std::memory_order_release);
    io_sSlot.nCalls.store(0, std::memory_order_seq_cst);
    // Retire publishes its factory before it looks at the slots: either it
    // sees this call ended, or this sees its factory.
    if (m_szRetired.load(std::memory_order_seq_cst) != 0)
    {
        ReleaseDone();
    }
}

tVoid cClassReaders::WaitForLookups()
{
    for (tSlot* pSlot = g_pFirstSlot.load(std::memory_order_acquire); pSlot != nullptr;
         pSlot = pSlot->pNext)
    {
        // Lookups are short and call nothing.
        while (pSlot->nLookup.load(std::memory_order_seq_cst) != 0)
        {
            std::this_thread::yield();
        }
    }
}

tVoid cClassReaders::Retire(object_ptr<const IClassFactory>& io_pFactory)
{
    if (!io_pFactory)
    {
        return;
    }
    tRetired sRetired;
    for (tSlot* pSlot = g_pFirstSlot.load(std::memory_order_acquire); pSlot != nullptr;
         pSlot = pSlot->pNext)
    {
        // The idle count first: a call that ends in between then counts as
        // ended.
        const tUInt64 ui64Idle = pSlot->ui64Idle.load(std::memory_order_seq_cst);
        if (pSlot->nCalls.load(std::memory_order_seq_cst) != 0)
        {
            sRetired.vecBusy.emplace_back(pSlot, ui64Idle);
        }
    }
    if (sRetired.vecBusy.empty())
    {
        io_pFactory.Reset();
        return;
    }
    sRetired.pFactory.Swap(io_pFactory);
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRetired.push_back(std::move(sRetired));
        m_szRetired.store(m_vecRetired.size(), std::memory_order_seq_cst);
    }
    ReleaseDone();
}

tBool cClassReaders::IsDone(const tRetired& i_sRetired)
{
    for (const auto& oBusy : i_sRetired.vecBusy)
    {
        if (oBusy.first->nCalls.load(std::memory_order_seq_cst) != 0 &&
            oBusy.first->ui64Idle.load(std::memory_order_seq_cst) == oBusy.second)
        {
            return false;
        }
    }
    return true;
}

tVoid cClassReaders::ReleaseDone()
{
    std::vector<object_ptr<const IClassFactory>> vecDone;
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        for (auto itRetired = m_vecRetired.begin(); itRetired != m_vecRetired.end();)
        {
            if (IsDone(*itRetired))
            {
                vecDone.push_back(std::move(itRetired->pFactory));
                itRetired = m_vecRetired.erase(itRetired);
            }
            else
            {
                ++itRetired;
            }
        }
        m_szRetired.store(m_vecRetired.size(), std::memory_order_seq_cst);
    }
    // Released outside the lock: a factory's end may call the runtime again.
}

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo
