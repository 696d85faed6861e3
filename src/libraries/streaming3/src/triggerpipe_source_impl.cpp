#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexostreaming3/pin.h>

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

__thread tWalkRecord* t_pWalkRecord = nullptr;

namespace
{

base::ant::cRunnable s_oNothingToDoRunnable;

/// The records of all threads that walk, and the barrier that makes their
/// notes visible to a change.
class cWalkRecords
{
public:
    cWalkRecords()
        : m_bBarrier(syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0)
    {
    }

    tBool HasBarrier() const { return m_bBarrier; }

    /// Null where walks cannot note themselves; they count themselves in then.
    tWalkRecord* Join()
    {
        if (!m_bBarrier)
        {
            return nullptr;
        }
        tWalkRecord* pRecord = new (std::nothrow) tWalkRecord();
        if (pRecord != nullptr)
        {
            std::lock_guard<std::mutex> oLock(m_oRecordsLock);
            pRecord->pNext = m_pFirst;
            m_pFirst = pRecord;
        }
        return pRecord;
    }

    tVoid Leave(tWalkRecord* pRecord)
    {
        {
            std::lock_guard<std::mutex> oLock(m_oRecordsLock);
            for (tWalkRecord** ppRecord = &m_pFirst; *ppRecord != nullptr; ppRecord = &(*ppRecord)->pNext)
            {
                if (*ppRecord == pRecord)
                {
                    *ppRecord = pRecord->pNext;
                    break;
                }
            }
        }
        delete pRecord;
    }

    /// One walk of a list: the record it is noted in and its level there.
    struct tFoundWalk
    {
        const tWalkRecord* pRecord = nullptr;
        tSize nLevel = 0;
    };

    /// Whether a thread walks the list of @p pLock, and one such walk. For a
    /// change that has marked the list as changing (later walks step back):
    /// the barrier makes the notes of the walks that began before visible.
    tBool FindWalk(const cSubItemsLock* pLock, const tWalkRecord* pOwnRecord, tFoundWalk& sFound)
    {
        std::lock_guard<std::mutex> oLock(m_oRecordsLock);
        if (m_pFirst == nullptr)
        {
            return false;
        }
        // A lone thread sees its own notes anyway.
        if (m_pFirst != pOwnRecord || m_pFirst->pNext != nullptr)
        {
            syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
        }
        for (const tWalkRecord* pRecord = m_pFirst; pRecord != nullptr; pRecord = pRecord->pNext)
        {
            const tSize nDepth = std::min(pRecord->nDepth.load(std::memory_order_acquire), s_nWalkSlots);
            for (tSize nLevel = 0; nLevel < nDepth; ++nLevel)
            {
                if (pRecord->aWalked[nLevel].load(std::memory_order_relaxed) == pLock)
                {
                    sFound.pRecord = pRecord;
                    sFound.nLevel = nLevel;
                    return true;
                }
            }
        }
        return false;
    }

    /// Whether the walk @p sFound of the list of @p pLock is still inside.
    tBool IsInside(const tFoundWalk& sFound, const cSubItemsLock* pLock)
    {
        std::lock_guard<std::mutex> oLock(m_oRecordsLock);
        for (const tWalkRecord* pRecord = m_pFirst; pRecord != nullptr; pRecord = pRecord->pNext)
        {
            if (pRecord == sFound.pRecord)
            {
                return pRecord->nDepth.load(std::memory_order_acquire) > sFound.nLevel &&
                       pRecord->aWalked[sFound.nLevel].load(std::memory_order_relaxed) == pLock;
            }
        }
        // Its thread has ended.
        return false;
    }

private:
    const tBool m_bBarrier;
    std::mutex m_oRecordsLock;
    tWalkRecord* m_pFirst = nullptr;
};

// Nothing to destroy: threads may end after the static objects, and a
// plug-in that is unloaded leaves nothing behind.
static_assert(std::is_trivially_destructible<cWalkRecords>::value, "the records outlive the static objects");

cWalkRecords& walk_records()
{
    static cWalkRecords s_oRecords;
    return s_oRecords;
}

} // namespace

tBool has_process_barrier()
{
    return walk_records().HasBarrier();
}

tVoid process_barrier()
{
    syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
}

namespace
{

/// Hands the thread's record back when the thread ends.
struct tWalkRecordOwner
{
    tWalkRecord* pRecord = nullptr;
    ~tWalkRecordOwner();
};

// Set once the thread has tried to get a record.
thread_local tBool t_bWalkRecordTried = false;
thread_local tWalkRecordOwner t_oWalkRecordOwner;

tWalkRecordOwner::~tWalkRecordOwner()
{
    if (pRecord != nullptr)
    {
        t_pWalkRecord = nullptr;
        walk_records().Leave(pRecord);
    }
}

/// The first walk of a thread; null when its walks count themselves in.
__attribute__((noinline)) tWalkRecord* join_walk_records()
{
    if (t_bWalkRecordTried)
    {
        return nullptr;
    }
    t_bWalkRecordTried = true;
    tWalkRecord* pRecord = walk_records().Join();
    t_oWalkRecordOwner.pRecord = pRecord;
    t_pWalkRecord = pRecord;
    return pRecord;
}

/// Whether the first @p nLevels levels of the thread's own @p oRecord hold
/// a walk of the list of @p pLock.
tBool walks_already(const tWalkRecord& oRecord, const cSubItemsLock* pLock, tSize nLevels)
{
    for (tSize nLevel = 0; nLevel < nLevels; ++nLevel)
    {
        if (oRecord.aWalked[nLevel].load(std::memory_order_relaxed) == pLock)
        {
            return true;
        }
    }
    return false;
}

/// Whether one of the first @p nLevels walks of the thread's own @p oRecord
/// is of a list that a change has marked: that change waits for this thread.
tBool encloses_change(const tWalkRecord& oRecord, tSize nLevels)
{
    for (tSize nLevel = 0; nLevel < nLevels; ++nLevel)
    {
        if (oRecord.aWalked[nLevel].load(std::memory_order_relaxed)->IsChanging())
        {
            return true;
        }
    }
    return false;
}

/**
 * One walk of a list, from its first entry to its end: noted in the
 * thread's record, or counted in on the list where there is no slot left.
 * The note comes first, then the look at the list's state: a change marks
 * the list first, then looks at the notes after the barrier, so one of the
 * two sees the other. A walk that meets a change steps back and waits for
 * it, unless it may go on past the mark (see cSubItemsLock): the thread
 * walks the list already, or, while the change is not modifying, one of its
 * outer walks is of a list that another change has marked.
 */
class cWalk
{
public:
    explicit cWalk(cSubItemsLock& oLock) : m_oLock(oLock)
    {
        tWalkRecord* pRecord = t_pWalkRecord;
        if (pRecord == nullptr)
        {
            pRecord = join_walk_records();
        }
        if (pRecord != nullptr)
        {
            const tSize nDepth = pRecord->nDepth.load(std::memory_order_relaxed);
            if (nDepth < s_nWalkSlots)
            {
                m_pRecord = pRecord;
                m_nDepth = nDepth;
                pRecord->aWalked[nDepth].store(&oLock, std::memory_order_relaxed);
                pRecord->nDepth.store(nDepth + 1, std::memory_order_release);
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (oLock.IsChanging())
                {
                    StepBack();
                }
                return;
            }
        }
        if (pRecord != nullptr)
        {
            // No slot left: counted in, past a mark where the outer walks ask for it.
            oLock.lock_shared_unless(
                [pRecord, &oLock]
                {
                    return walks_already(*pRecord, &oLock, s_nWalkSlots) ||
                           encloses_change(*pRecord, s_nWalkSlots);
                });
            return;
        }
        oLock.lock_shared();
    }

    ~cWalk()
    {
        if (m_pRecord != nullptr)
        {
            m_pRecord->nDepth.store(m_nDepth, std::memory_order_release);
        }
        else
        {
            m_oLock.unlock_shared();
        }
    }

    cWalk(const cWalk&) = delete;
    cWalk& operator=(const cWalk&) = delete;

private:
    /// A change has marked the list: its note goes until the change is done.
    __attribute__((noinline)) tVoid StepBack()
    {
        while (!MayEnter())
        {
            m_pRecord->nDepth.store(m_nDepth, std::memory_order_release);
            m_oLock.WaitForChangeUnless([this] { return encloses_change(*m_pRecord, m_nDepth); });
            m_pRecord->nDepth.store(m_nDepth + 1, std::memory_order_release);
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
    }

    /// With the walk noted: whether it may go on, read after the note (a
    /// change reads the notes after it marks the list or starts modifying).
    tBool MayEnter() const
    {
        if (!m_oLock.IsChanging() || walks_already(*m_pRecord, &m_oLock, m_nDepth))
        {
            return true;
        }
        return !m_oLock.IsModifying() && encloses_change(*m_pRecord, m_nDepth);
    }

    cSubItemsLock& m_oLock;
    tWalkRecord* m_pRecord = nullptr;
    tSize m_nDepth = 0;
};

} // namespace

void cSubItemsLock::lock()
{
    while ((m_nState.fetch_or(s_nChangeOwned, std::memory_order_acquire) & s_nChangeOwned) != 0)
    {
        WaitWhile([this] { return (m_nState.load(std::memory_order_relaxed) & s_nChangeOwned) != 0; });
    }
    for (;;)
    {
        tUInt32 nIdle = s_nChangeOwned;
        if (m_nState.compare_exchange_strong(nIdle, s_nChangeOwned | s_nChanging, std::memory_order_acq_rel,
                                             std::memory_order_relaxed))
        {
            break;
        }
        WaitWhile([this] { return m_nState.load(std::memory_order_relaxed) != s_nChangeOwned; });
    }
    // Marked: walks that begin now step back but for those that may go on
    // past the mark, so the walks found only become fewer. Once none is
    // left, the change says it is modifying and looks once more: a walk
    // that went on past the mark meanwhile sends it back to waiting.
    cWalkRecords& oRecords = walk_records();
    cWalkRecords::tFoundWalk sWalk;
    for (;;)
    {
        for (;;)
        {
            if (oRecords.FindWalk(this, t_pWalkRecord, sWalk))
            {
                WaitWhile([this, &oRecords, &sWalk] { return oRecords.IsInside(sWalk, this); });
            }
            else if (CountedRuns() != 0)
            {
                WaitWhile([this] { return CountedRuns() != 0; });
            }
            else
            {
                break;
            }
        }
        m_nState.fetch_or(s_nModifying, std::memory_order_acq_rel);
        if (!oRecords.FindWalk(this, t_pWalkRecord, sWalk) && CountedRuns() == 0)
        {
            return;
        }
        m_nState.fetch_and(~s_nModifying, std::memory_order_acq_rel);
    }
}

base::ant::IRunnable* cTriggerPipeSourceImpl::m_pNothingToDoRunnable = &s_oNothingToDoRunnable;

cTriggerItemPrioList::~cTriggerItemPrioList()
{
    std::unique_lock<cSubItemsLock> oLock(m_oLock);
    m_oEntries.clear();
    Changed();
}

const cTriggerItemPrioList* cTriggerItemPrioList::OlderPinList(const ITriggerPipeItem* pItem)
{
    const cTriggerPipeSourceImpl* pSource = nullptr;
    if (typeid(*pItem) == typeid(cInPin))
    {
        pSource = dynamic_cast<const cInPin*>(pItem);
    }
    else if (typeid(*pItem) == typeid(cOutPin))
    {
        pSource = dynamic_cast<const cOutPin*>(pItem);
    }
    return pSource != nullptr ? &pSource->m_oList : nullptr;
}

tVoid cTriggerItemPrioList::Changed()
{
    const tBool bOnlyOne = m_oEntries.size() == 1;
    m_pOnlyItem = bOnlyOne ? m_oEntries.front().pItem.Get() : nullptr;
    m_nOnlyNewerOrPin = bOnlyOne ? reinterpret_cast<std::uintptr_t>(m_oEntries.front().pNewerRunnable) : 0;
    if (bOnlyOne && m_nOnlyNewerOrPin == 0)
    {
        if (const cTriggerItemPrioList* pPinList = OlderPinList(m_pOnlyItem))
        {
            m_nOnlyNewerOrPin = reinterpret_cast<std::uintptr_t>(pPinList) | s_nPinTag;
        }
    }
    else if (bOnlyOne)
    {
        if (tVoid* pStream = direct_stream_target(m_pOnlyItem))
        {
            m_nOnlyNewerOrPin = reinterpret_cast<std::uintptr_t>(pStream) | s_nStreamTag;
        }
        else if (tVoid* pRunner = direct_runner_target(m_pOnlyItem))
        {
            m_nOnlyNewerOrPin = reinterpret_cast<std::uintptr_t>(pRunner) | s_nRunnerTag;
        }
    }
    m_nEntries.store(static_cast<tUInt32>(m_oEntries.size()), std::memory_order_release);
}

tVoid cTriggerItemPrioList::Insert(tTriggerItemPrioEntry&& sEntry)
{
    // Behind every entry that does not come after it.
    auto itPlace = std::upper_bound(m_oEntries.begin(), m_oEntries.end(), sEntry,
                                    cTriggerItemItemPrioCompare());
    m_oEntries.insert(itPlace, std::move(sEntry));
    Changed();
}

tVoid cTriggerItemPrioList::Push(ITriggerPipeSource::tPriority ui32Prio,
                                 const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    ITriggerPipeItem* pRawItem = pItem.Get();
    if (pRawItem == nullptr)
    {
        return;
    }
    tTriggerItemPrioEntry sEntry;
    sEntry.ui32Prio = ui32Prio;
    sEntry.pItem.Reset(pItem);
    tVoid* pvNewer = nullptr;
    if (pRawItem->GetInterface(dava::ant::get_iid<base::flash::IRunnable>(), pvNewer).IsOk())
    {
        sEntry.pNewerRunnable = static_cast<base::flash::IRunnable*>(pvNewer);
    }

    std::unique_lock<cSubItemsLock> oLock(m_oLock);
    for (const auto& sPresent : m_oEntries)
    {
        if (sPresent.pItem.Get() == pRawItem)
        {
            return;
        }
    }
    Insert(std::move(sEntry));
}

tResult cTriggerItemPrioList::Erase(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    // The released reference may end the item: do that outside the lock.
    dava::ant::object_ptr<ITriggerPipeItem> pRemoved;
    {
        std::unique_lock<cSubItemsLock> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                pRemoved = itEntry->pItem;
                m_oEntries.erase(itEntry);
                Changed();
                return ERR_NOERROR;
            }
        }
    }
    return ERR_NOT_FOUND;
}

tVoid cTriggerItemPrioList::ChangePriority(ITriggerPipeSource::tPriority ui32Prio,
                                           const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    if (pItem.Get() == nullptr)
    {
        return;
    }
    {
        std::unique_lock<cSubItemsLock> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                tTriggerItemPrioEntry sMoved = std::move(*itEntry);
                m_oEntries.erase(itEntry);
                sMoved.ui32Prio = ui32Prio;
                Insert(std::move(sMoved));
                return;
            }
        }
    }
    Push(ui32Prio, pItem);
}

tVoid cTriggerItemPrioList::GetItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstItems) const
{
    std::shared_lock<cSubItemsLock> oLock(m_oLock);
    for (const auto& sEntry : m_oEntries)
    {
        const dava::ant::object_ptr<const ITriggerPipeItem> pConst(sEntry.pItem);
        lstItems.PushObject(pConst);
    }
}

namespace
{

// A failing or throwing sub-item does not stop the walk. The item comes
// from @p fnItem, called only where it is needed.
template <typename ITEM>
inline tVoid run_item(const ITEM& fnItem, base::flash::IRunnable*, tTimeStamp tmTime,
                      base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                      tSize nUserDataSize) noexcept
{
    try
    {
        fnItem()->Run(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    }
    catch (...)
    {
    }
}

// A walk in nanoseconds or in whole microseconds: the newer Run, if the
// entry has one, else the older.
template <typename ITEM, typename TIME>
inline tVoid run_item(const ITEM& fnItem, base::flash::IRunnable* pNewerRunnable, TIME tmTime,
                      base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                      tSize nUserDataSize) noexcept
{
    try
    {
        if (pNewerRunnable != nullptr)
        {
            pNewerRunnable->Run(newer_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
        }
        else
        {
            fnItem()->Run(older_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
        }
    }
    catch (...)
    {
    }
}

template <typename TIME>
inline tVoid run_entry(const tTriggerItemPrioEntry& sEntry, TIME tmTime,
                       base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                       tSize nUserDataSize) noexcept
{
    run_item([&sEntry] { return sEntry.pItem.Get(); }, sEntry.pNewerRunnable, tmTime, ui32ActivationType,
             pvUserData, nUserDataSize);
}

/// Apart from the walk of a single entry, the end of most chains: the loop
/// keeps the run's arguments over each call, which a deep chain would
/// otherwise keep on the stack at every level.
template <typename TIME>
__attribute__((noinline)) tVoid run_entries(const tTriggerItemPrioEntry* pEntry,
                                            const tTriggerItemPrioEntry* pEnd, TIME tmTime,
                                            base::ant::IRunnable::tActivationType ui32ActivationType,
                                            const tVoid* pvUserData, tSize nUserDataSize) noexcept
{
    for (; pEntry != pEnd; ++pEntry)
    {
        run_entry(*pEntry, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    }
}

} // namespace

/// The walks of a list's entries.
struct cTriggerItemPrioListWalk
{
    /// Inside a walk: the only entry from the fields beside the count, more
    /// entries from the vector. Read only now: a change may have rewritten
    /// them before the walk was inside.
    template <typename TIME>
    static tVoid RunAll(const cTriggerItemPrioList& oList, TIME tmTime,
                        base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                        tSize nUserDataSize) noexcept
    {
        if (oList.m_nEntries.load(std::memory_order_relaxed) == 1)
        {
            base::flash::IRunnable* const pNewer = oList.OnlyNewerRunnable();
            if (pNewer == nullptr && oList.RunOnlyDirectly(tmTime, ui32ActivationType, pvUserData, nUserDataSize))
            {
                return;
            }
            ITriggerPipeItem* pOnlyItem = oList.m_pOnlyItem;
            run_item([pOnlyItem] { return pOnlyItem; }, pNewer, tmTime, ui32ActivationType,
                     pvUserData, nUserDataSize);
            return;
        }
        const tTriggerItemPrioEntry* pEntry = oList.m_oEntries.data();
        run_entries(pEntry, pEntry + oList.m_oEntries.size(), tmTime, ui32ActivationType, pvUserData,
                    nUserDataSize);
    }

    /// The walk of a thread without a record or a free slot, or one that met
    /// a change.
    template <typename TIME>
    __attribute__((noinline)) static tVoid WalkApart(const cTriggerItemPrioList& oList, TIME tmTime,
                                                     base::ant::IRunnable::tActivationType ui32ActivationType,
                                                     const tVoid* pvUserData, tSize nUserDataSize) noexcept
    {
        const cWalk oWalk(oList.m_oLock);
        RunAll(oList, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    }

    /// The walk as cWalk makes it, written out for the usual case, so that
    /// nothing of it but the record must be kept over the calls of the
    /// entries.
    template <typename TIME>
    static tVoid Walk(const cTriggerItemPrioList& oList, TIME tmTime,
                      base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                      tSize nUserDataSize) noexcept
    {
        tWalkRecord* pRecord = t_pWalkRecord;
        if (pRecord != nullptr)
        {
            const tSize nDepth = pRecord->nDepth.load(std::memory_order_relaxed);
            if (nDepth < s_nWalkSlots)
            {
                pRecord->aWalked[nDepth].store(&oList.m_oLock, std::memory_order_relaxed);
                pRecord->nDepth.store(nDepth + 1, std::memory_order_release);
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (!oList.m_oLock.IsChanging())
                {
                    RunAll(oList, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
                    // Walks nest: the record is back at this walk's depth.
                    pRecord->nDepth.store(pRecord->nDepth.load(std::memory_order_relaxed) - 1,
                                          std::memory_order_release);
                    return;
                }
                pRecord->nDepth.store(nDepth, std::memory_order_release);
            }
        }
        WalkApart(oList, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    }
};

tVoid cTriggerItemPrioList::RunEntryList(tTimeStamp tmTime,
                                         base::ant::IRunnable::tActivationType ui32ActivationType,
                                         const tVoid* pvUserData, tSize nUserDataSize) const
{
    const tTriggerItemPrioEntry* pEntry = m_oEntries.data();
    run_entries(pEntry, pEntry + m_oEntries.size(), tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

tVoid cTriggerItemPrioList::RunEntryList(base::flash::tNanoSeconds tmTime,
                                         base::ant::IRunnable::tActivationType ui32ActivationType,
                                         const tVoid* pvUserData, tSize nUserDataSize) const
{
    const tTriggerItemPrioEntry* pEntry = m_oEntries.data();
    run_entries(pEntry, pEntry + m_oEntries.size(), tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

tVoid cTriggerItemPrioList::RunEntryList(tWholeMicroSeconds tmTime,
                                         base::ant::IRunnable::tActivationType ui32ActivationType,
                                         const tVoid* pvUserData, tSize nUserDataSize) const
{
    const tTriggerItemPrioEntry* pEntry = m_oEntries.data();
    run_entries(pEntry, pEntry + m_oEntries.size(), tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

tVoid cTriggerItemPrioList::RunEntries(tTimeStamp tmTime,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid* pvUserData, tSize nUserDataSize) const
{
    cTriggerItemPrioListWalk::Walk(*this, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

tVoid cTriggerItemPrioList::RunEntries(base::flash::tNanoSeconds tmTime,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid* pvUserData, tSize nUserDataSize) const
{
    cTriggerItemPrioListWalk::Walk(*this, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

tVoid cTriggerItemPrioList::RunEntries(tWholeMicroSeconds tmTime,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid* pvUserData, tSize nUserDataSize) const
{
    cTriggerItemPrioListWalk::Walk(*this, tmTime, ui32ActivationType, pvUserData, nUserDataSize);
}

cTriggerPipeSourceImpl::cTriggerPipeSourceImpl() = default;

cTriggerPipeSourceImpl::~cTriggerPipeSourceImpl() = default;

tResult cTriggerPipeSourceImpl::RegisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    m_oList.Push(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::UnregisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun)
{
    m_oList.Erase(pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::ChangePriority(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    m_oList.ChangePriority(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::GetSubItems(
    dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const
{
    m_oList.GetItems(lstSubItems);
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
