// The sub-item list every trigger-pipe source embeds: entries kept in run
// order (highest priority first, equal priorities in registration order)
// under one reader/writer lock that runs and listings take shared. A run of
// an empty list takes no lock: the entry count tells it there is nothing.
//
//     class cMySource : public object<ITriggerPipeSource>,
//                       public detail::cTriggerPipeSourceImpl { ... };
//     tResult RegisterSubItem(...) override
//     {
//         return cTriggerPipeSourceImpl::RegisterSubItem(pSubRun, ui32Prio);
//     }
#ifndef VEXOSTREAMING3_TRIGGERPIPE_SOURCE_IMPL_H
#define VEXOSTREAMING3_TRIGGERPIPE_SOURCE_IMPL_H

#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/**
 * The lock over a sub-item list: shared by the runs, exclusive for the rare
 * changes. A change waits for an earlier change to end and for the counted
 * runs (below) to leave; then it marks the list and waits for the walks
 * inside, while walks that begin meanwhile wait for it, so that walks which
 * follow each other without a gap cannot hold a change off. Two kinds of
 * walk go on past the mark: one nested in a walk of the same list on its own
 * thread (the change waits for the outer walk anyway), and one nested in a
 * walk of another list that a change has marked (that change waits for this
 * thread, so waiting here could close a circle of changes). Only once the
 * change has found the list empty after the last mark of all ("modifying")
 * does every walk wait. Waits yield, then sleep.
 *
 * A walk of the list's entries does not count itself in on the list: its
 * thread notes the list in a record of its own, which a change reads after
 * a barrier over all threads of the process, so that a walk takes no locked
 * instruction. Listings, and walks where that is not at hand, count
 * themselves in and out through lock_shared and unlock_shared.
 */
class cSubItemsLock
{
public:
    void lock_shared()
    {
        if ((m_nState.fetch_add(1, std::memory_order_acquire) & s_nChanging) != 0)
        {
            LockSharedAfterChange();
        }
    }

    void unlock_shared() { m_nState.fetch_sub(1, std::memory_order_release); }

    /// lock_shared for a run that may go on past a change's mark while
    /// @p fnMayPass says so (see the class): counted in then, unless the
    /// change is modifying already.
    template <typename MAY_PASS>
    void lock_shared_unless(MAY_PASS fnMayPass)
    {
        for (;;)
        {
            const tUInt32 nState = m_nState.fetch_add(1, std::memory_order_acquire);
            if ((nState & s_nChanging) == 0 || ((nState & s_nModifying) == 0 && fnMayPass()))
            {
                return;
            }
            m_nState.fetch_sub(1, std::memory_order_relaxed);
            WaitForChangeUnless(fnMayPass);
        }
    }

    /// Waits until no counted run and no walk is inside.
    void lock();

    void unlock()
    {
        m_nState.fetch_and(~(s_nChanging | s_nChangeOwned | s_nModifying), std::memory_order_release);
    }

    /// For a walk that has noted itself: whether it must step back.
    tBool IsChanging() const
    {
        return (m_nState.load(std::memory_order_acquire) & s_nChanging) != 0;
    }

    /// For a walk that has met a change: whether that change has found the
    /// list empty and nothing may go on past it.
    tBool IsModifying() const
    {
        return (m_nState.load(std::memory_order_acquire) & s_nModifying) != 0;
    }

    /// Until the change that holds the list now has ended, or, while it is
    /// not modifying, until @p fnMayPass says the walk may go on.
    template <typename MAY_PASS>
    void WaitForChangeUnless(MAY_PASS fnMayPass) const
    {
        WaitWhile(
            [this, &fnMayPass]
            {
                const tUInt32 nState = m_nState.load(std::memory_order_relaxed);
                return (nState & s_nChanging) != 0 && ((nState & s_nModifying) != 0 || !fnMayPass());
            });
    }

private:
    /// The entry of a run that met a change: out of line, it is rare.
    __attribute__((noinline)) void LockSharedAfterChange()
    {
        do
        {
            m_nState.fetch_sub(1, std::memory_order_relaxed);
            WaitWhile([this] { return (m_nState.load(std::memory_order_relaxed) & s_nChanging) != 0; });
        } while ((m_nState.fetch_add(1, std::memory_order_acquire) & s_nChanging) != 0);
    }

    template <typename CONDITION>
    static void WaitWhile(CONDITION fnCondition)
    {
        for (tUInt32 nRound = 0; fnCondition(); ++nRound)
        {
            if (nRound < 64)
            {
                std::this_thread::yield();
            }
            else
            {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
    }

    /// The runs counted in.
    tUInt32 CountedRuns() const
    {
        return m_nState.load(std::memory_order_acquire) & ~(s_nChanging | s_nChangeOwned | s_nModifying);
    }

    static constexpr tUInt32 s_nChanging = 0x80000000u;
    // One change at a time: held from the start of lock to unlock. A bit of
    // the state rather than a mutex of its own keeps the lock one word, so
    // that what a run reads of a list and of its owner lies close together.
    static constexpr tUInt32 s_nChangeOwned = 0x40000000u;
    // The change has found the list empty after its last mark: no walk
    // goes on past it any more.
    static constexpr tUInt32 s_nModifying = 0x20000000u;
    // The runs inside, s_nChangeOwned while a change is under way,
    // s_nChanging while it holds the list and s_nModifying (above).
    std::atomic<tUInt32> m_nState{0};
};

/**
 * A trigger time in nanoseconds that is a whole number of microseconds,
 * kept as those microseconds: a walk with it runs the newer Run with the
 * nanoseconds and the older Run with the microseconds, as a walk with the
 * nanoseconds would, without converting back. Only for times whose
 * nanoseconds do not wrap (fits_whole_microseconds).
 */
struct tWholeMicroSeconds
{
    tTimeStamp nMicroSeconds;

    base::flash::tNanoSeconds NanoSeconds() const
    {
        return base::flash::tNanoSeconds(nMicroSeconds * 1000);
    }
};

/// The microseconds an older Run gets of a walk's time (nanoseconds
/// truncated toward zero).
inline tTimeStamp older_run_time(tTimeStamp tmTime)
{
    return tmTime;
}

inline tTimeStamp older_run_time(base::flash::tNanoSeconds tmTime)
{
    return base::flash::duration_cast<tTimeStamp>(tmTime);
}

inline tTimeStamp older_run_time(tWholeMicroSeconds tmTime)
{
    return tmTime.nMicroSeconds;
}

/// The nanoseconds a newer Run gets of a walk's time.
inline base::flash::tNanoSeconds newer_run_time(base::flash::tNanoSeconds tmTime)
{
    return tmTime;
}

inline base::flash::tNanoSeconds newer_run_time(tWholeMicroSeconds tmTime)
{
    return tmTime.NanoSeconds();
}

/// Whether @p tmTime in nanoseconds does not wrap: then its way back to
/// microseconds gives @p tmTime again.
inline tBool fits_whole_microseconds(tTimeStamp tmTime)
{
    // The product's overflow says it in fewer instructions than the range
    // [-INT64_MAX / 1000, INT64_MAX / 1000], which it matches exactly.
    tTimeStamp nNanoSeconds;
    return !__builtin_mul_overflow(tmTime, tTimeStamp(1000), &nNanoSeconds);
}

/// Whether process_barrier is at hand: a thread may then mark itself with a
/// plain store and a compiler fence, and another thread that marks itself
/// and then runs process_barrier sees the first one's mark, or the first
/// one sees its mark.
tBool has_process_barrier();

/// A full memory barrier on every thread of the process; only where
/// has_process_barrier answers true.
tVoid process_barrier();

/**
 * The library's streams and runners, run by a list whose only entry they
 * are without a call through their interface: @p pTarget is what
 * direct_stream_target or direct_runner_target gave for them. The same run
 * as their Run with these arguments; a failure or an exception stays inside.
 */
tVoid run_stream_directly(tVoid* pTarget, tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                          const tVoid* pvUserData, tSize nUserDataSize) noexcept;
tVoid run_stream_directly(tVoid* pTarget, base::flash::tNanoSeconds tmTime,
                          base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                          tSize nUserDataSize) noexcept;
tVoid run_runner_directly(tVoid* pTarget, tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                          const tVoid* pvUserData, tSize nUserDataSize) noexcept;
tVoid run_runner_directly(tVoid* pTarget, base::flash::tNanoSeconds tmTime,
                          base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                          tSize nUserDataSize) noexcept;
/// What a direct run of @p pItem takes, when it is exactly the library's
/// stream or runner class (never a class derived from them); else null.
tVoid* direct_stream_target(ITriggerPipeItem* pItem);
tVoid* direct_runner_target(ITriggerPipeItem* pItem);

/// One registered sub-item.
struct tTriggerItemPrioEntry
{
    ITriggerPipeSource::tPriority ui32Prio = ITriggerPipeSource::Normal;
    dava::ant::object_ptr<ITriggerPipeItem> pItem;
    /// Looked up once at registration, so that a run needs no query; valid
    /// while pItem holds the item. Null when the item lacks the interface.
    base::flash::IRunnable* pNewerRunnable = nullptr;
};

/// Higher priority first; equal priorities are equivalent.
struct cTriggerItemItemPrioCompare
{
    bool operator()(const tTriggerItemPrioEntry& i_oLHS, const tTriggerItemPrioEntry& i_oRHS) const
    {
        return static_cast<tUInt32>(i_oLHS.ui32Prio) > static_cast<tUInt32>(i_oRHS.ui32Prio);
    }
};

// Deeper walks count themselves in on their lists.
constexpr tSize s_nWalkSlots = 1024;

/// The lists one thread walks now, outermost first. Only that thread
/// writes it; changes read it.
struct tWalkRecord
{
    std::atomic<tSize> nDepth{0};
    std::atomic<const cSubItemsLock*> aWalked[s_nWalkSlots];
    tWalkRecord* pNext = nullptr;
};

/// The record of the calling thread; null until its first walk, and for
/// good where walks count themselves in.
extern __thread tWalkRecord* t_pWalkRecord;

class cTriggerItemPrioList
{
    friend struct cTriggerItemPrioListWalk;

public:
    cTriggerItemPrioList() = default;
    ~cTriggerItemPrioList();
    cTriggerItemPrioList(const cTriggerItemPrioList&) = delete;
    cTriggerItemPrioList& operator=(const cTriggerItemPrioList&) = delete;

    /// An item registered already keeps its place and priority; an empty
    /// pointer is not entered.
    tVoid Push(ITriggerPipeSource::tPriority ui32Prio,
               const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem);
    /// ERR_NOT_FOUND when the item is not registered.
    tResult Erase(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem);
    /// Moves @p pItem to @p ui32Prio (behind the entries of that priority)
    /// in one step, so a concurrent run sees it once, before or after; an
    /// item not listed is added.
    tVoid ChangePriority(ITriggerPipeSource::tPriority ui32Prio,
                         const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem);
    tVoid GetItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstItems) const;
    /// Runs every sub-item with its older Run; results are ignored.
    tVoid RunSubs(tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                  const tVoid* pvUserData, tSize nUserDataSize) const
    {
        // An empty list, the end of every chain, costs no call.
        if (m_nEntries.load(std::memory_order_acquire) != 0)
        {
            RunEntries(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        }
    }
    /// Runs the newer Run where an item has one, otherwise the older Run with
    /// the time in microseconds (truncated toward zero).
    tVoid RunSubs(base::flash::tNanoSeconds tmTime,
                  base::ant::IRunnable::tActivationType ui32ActivationType,
                  const tVoid* pvUserData, tSize nUserDataSize) const
    {
        if (m_nEntries.load(std::memory_order_acquire) != 0)
        {
            RunEntries(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        }
    }

    /**
     * The same walk inline, for a run that keeps its arguments over a call
     * of its own anyway (so the thread's record costs it no saved
     * registers): it reaches an only entry with one call. It notes itself in
     * the thread's record and then looks at the lock's state, as the walks
     * out of line do; the only entry is read once the walk is inside.
     */
    template <typename TIME, tBool INTO_PIN = true>
    __attribute__((always_inline)) tVoid
    RunSubsInline(TIME tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                  const tVoid* pvUserData, tSize nUserDataSize) const
    {
        if (m_nEntries.load(std::memory_order_acquire) == 0)
        {
            return;
        }
        tWalkRecord* pRecord = t_pWalkRecord;
        if (__builtin_expect(pRecord != nullptr, 1))
        {
            const tSize nDepth = pRecord->nDepth.load(std::memory_order_relaxed);
            if (__builtin_expect(nDepth < s_nWalkSlots, 1))
            {
                pRecord->aWalked[nDepth].store(&m_oLock, std::memory_order_relaxed);
                pRecord->nDepth.store(nDepth + 1, std::memory_order_release);
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (__builtin_expect(!m_oLock.IsChanging(), 1))
                {
                    if (__builtin_expect(m_nEntries.load(std::memory_order_relaxed) == 1, 1))
                    {
                        if (!INTO_PIN || !RunOnlyPin(tmTime, ui32ActivationType, pvUserData, nUserDataSize))
                        {
                            RunOnly(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
                        }
                    }
                    else
                    {
                        RunEntryList(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
                    }
                    // Walks nest: the record is back at this walk's depth.
                    pRecord->nDepth.store(pRecord->nDepth.load(std::memory_order_relaxed) - 1,
                                          std::memory_order_release);
                    return;
                }
                pRecord->nDepth.store(nDepth, std::memory_order_release);
            }
        }
        RunEntries(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    }

    /// For the owner: whether its run does nothing but walk this list with
    /// the time in microseconds (an older pin without a runnable of its
    /// own). Must not overlap a run.
    tVoid SetOwnerOnlyWalks(tBool bOnlyWalks) { m_oOwner.bOnlyWalks = bOnlyWalks; }

private:
    /// Marks m_nOnlyNewerOrPin as the list of an older pin, or as the
    /// target of a direct run of the library's stream or runner.
    static constexpr std::uintptr_t s_nPinTag = 1;
    static constexpr std::uintptr_t s_nStreamTag = 2;
    static constexpr std::uintptr_t s_nRunnerTag = 3;
    static constexpr std::uintptr_t s_nTagMask = 3;

    /// The newer runnable of the only entry, or null.
    base::flash::IRunnable* OnlyNewerRunnable() const
    {
        return (m_nOnlyNewerOrPin & s_nTagMask) != 0 ? nullptr
                                                      : reinterpret_cast<base::flash::IRunnable*>(m_nOnlyNewerOrPin);
    }

    /// The only entry when it is the library's stream or runner: its run,
    /// made directly. False for any other entry.
    template <typename TIME>
    __attribute__((always_inline)) tBool RunOnlyDirectly(TIME tmTime,
                                                         base::ant::IRunnable::tActivationType ui32ActivationType,
                                                         const tVoid* pvUserData, tSize nUserDataSize) const noexcept
    {
        const std::uintptr_t nTag = m_nOnlyNewerOrPin & s_nTagMask;
        tVoid* const pTarget = reinterpret_cast<tVoid*>(m_nOnlyNewerOrPin & ~s_nTagMask);
        if (nTag == s_nStreamTag)
        {
            run_stream_directly(pTarget, direct_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
            return true;
        }
        if (nTag == s_nRunnerTag)
        {
            run_runner_directly(pTarget, direct_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
            return true;
        }
        return false;
    }

    /// The time a direct run takes: whole microseconds as microseconds, so
    /// that the run needs no conversion back.
    static tTimeStamp direct_run_time(tTimeStamp tmTime) { return tmTime; }
    static tTimeStamp direct_run_time(tWholeMicroSeconds tmTime) { return tmTime.nMicroSeconds; }
    static base::flash::tNanoSeconds direct_run_time(base::flash::tNanoSeconds tmTime) { return tmTime; }

    /**
     * The only entry when it is an older pin whose run only walks its own
     * list: that walk, inline and in microseconds, as the pin's Run would
     * make it, without the call of the pin. False when the entry is
     * another item, or the pin has a runnable: then the entry's Run runs.
     */
    template <typename TIME>
    __attribute__((always_inline)) tBool RunOnlyPin(TIME tmTime,
                                                    base::ant::IRunnable::tActivationType ui32ActivationType,
                                                    const tVoid* pvUserData, tSize nUserDataSize) const noexcept
    {
        if (__builtin_expect((m_nOnlyNewerOrPin & s_nTagMask) != s_nPinTag, 0))
        {
            return false;
        }
        const cTriggerItemPrioList& oPinList =
            *reinterpret_cast<const cTriggerItemPrioList*>(m_nOnlyNewerOrPin & ~s_nPinTag);
        if (!oPinList.m_oOwner.bOnlyWalks)
        {
            return false;
        }
        oPinList.RunSubsInline<tTimeStamp, false>(older_run_time(tmTime), ui32ActivationType, pvUserData,
                                                  nUserDataSize);
        return true;
    }

    /// More than one entry, inside a noted walk.
    tVoid RunEntryList(tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                       const tVoid* pvUserData, tSize nUserDataSize) const;
    tVoid RunEntryList(base::flash::tNanoSeconds tmTime,
                       base::ant::IRunnable::tActivationType ui32ActivationType,
                       const tVoid* pvUserData, tSize nUserDataSize) const;
    tVoid RunEntryList(tWholeMicroSeconds tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                       const tVoid* pvUserData, tSize nUserDataSize) const;

    /// The only entry; a failing or throwing item does not end the walk.
    __attribute__((always_inline)) tVoid RunOnly(tTimeStamp tmTime,
                                                 base::ant::IRunnable::tActivationType ui32ActivationType,
                                                 const tVoid* pvUserData, tSize nUserDataSize) const noexcept
    {
        if (RunOnlyDirectly(tmTime, ui32ActivationType, pvUserData, nUserDataSize))
        {
            return;
        }
        try
        {
            m_pOnlyItem->Run(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        }
        catch (...)
        {
        }
    }
    /// A walk in nanoseconds or in whole microseconds: the newer Run, if
    /// the entry has one, else the older.
    template <typename TIME>
    __attribute__((always_inline)) tVoid RunOnly(TIME tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                                                 const tVoid* pvUserData, tSize nUserDataSize) const noexcept
    {
        try
        {
            if (base::flash::IRunnable* pNewer = OnlyNewerRunnable())
            {
                pNewer->Run(newer_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
            }
            else if (!RunOnlyDirectly(tmTime, ui32ActivationType, pvUserData, nUserDataSize))
            {
                m_pOnlyItem->Run(older_run_time(tmTime), ui32ActivationType, pvUserData, nUserDataSize);
            }
        }
        catch (...)
        {
        }
    }

    /// The sub-item list of @p pItem when it is an older pin of the
    /// library's own classes (whose Run walks it when they have no
    /// runnable), else null.
    static const cTriggerItemPrioList* OlderPinList(const ITriggerPipeItem* pItem);
    /// Enters @p sEntry behind the entries of its priority; under the lock.
    tVoid Insert(tTriggerItemPrioEntry&& sEntry);
    /// After every change of m_oEntries, under the lock.
    tVoid Changed();
    tVoid RunEntries(tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize) const;
    tVoid RunEntries(base::flash::tNanoSeconds tmTime,
                     base::ant::IRunnable::tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize) const;
    tVoid RunEntries(tWholeMicroSeconds tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize) const;

    // In run order; a run walks it without moving through tree nodes.
    std::vector<tTriggerItemPrioEntry> m_oEntries;
    // What a run reads sits together in the last 32 bytes: the lock's
    // state, the size of m_oEntries, the item of its only entry and that
    // entry's newer runnable (both null unless there is exactly one entry),
    // then the owner's run state. All but the owner's state change under the
    // lock; a walk of one entry reads nothing else.
    mutable cSubItemsLock m_oLock;
    std::atomic<tUInt32> m_nEntries{0};
    ITriggerPipeItem* m_pOnlyItem = nullptr;
    // The only entry's newer runnable, or with s_nPinTag the list of the
    // only entry, an older pin (which has no newer runnable), or with
    // s_nStreamTag or s_nRunnerTag the target of its direct run.
    std::uintptr_t m_nOnlyNewerOrPin = 0;

public:
    /// What the list's owner reads in every run of its own: kept here, on
    /// the line of the list's run state.
    struct tOwnerRunState
    {
        /// Whether the owner's run does nothing but walk this list with the
        /// time in microseconds (an older pin without a runnable of its own).
        tBool bOnlyWalks = false;
        /// Whether the owner runs this list only after an enable.
        tBool bRunsSubsConditionally = false;
        /// Whether the owner has runnables of its own to call first.
        tBool bHasRunnables = false;
        /// The owner's count of enables (compared, never ordered: it may wrap).
        std::atomic<tUInt32> nSubEnables{0};
    };
    tOwnerRunState m_oOwner;
};

/// Not an ITriggerPipeSource itself: its owners forward to it.
class cTriggerPipeSourceImpl
{
public:
    cTriggerPipeSourceImpl();
    virtual ~cTriggerPipeSourceImpl();
    cTriggerPipeSourceImpl(const cTriggerPipeSourceImpl&) = delete;
    cTriggerPipeSourceImpl& operator=(const cTriggerPipeSourceImpl&) = delete;

    /// ERR_POINTER for an empty pointer; otherwise ERR_NOERROR, also when the
    /// item is registered already.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            ITriggerPipeSource::tPriority ui32Prio);
    /// ERR_NOERROR, also for an item that is not registered.
    tResult UnregisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun);
    /// Re-enters the item behind all of its new priority; registers an item
    /// that is not registered. ERR_POINTER for an empty pointer.
    tResult ChangePriority(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                           ITriggerPipeSource::tPriority ui32Prio);
    tResult GetSubItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const;
    /// The walk inline: a run reaches an only entry with one call. The
    /// library's users are built with TLS descriptors too (GCC on x86-64),
    /// so the thread's record costs them no saved registers. An older pin
    /// as the only entry is run through its Run: the walk stays short for
    /// the items of every kind that embed it.
    tResult RunSubs(tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                    const tVoid* pvUserData, tSize nUserDataSize)
    {
        m_oList.RunSubsInline<tTimeStamp, false>(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        return ERR_NOERROR;
    }
    tResult RunSubs(base::flash::tNanoSeconds tmTime,
                    base::ant::IRunnable::tActivationType ui32ActivationType,
                    const tVoid* pvUserData, tSize nUserDataSize)
    {
        m_oList.RunSubsInline<base::flash::tNanoSeconds, false>(tmTime, ui32ActivationType, pvUserData,
                                                                nUserDataSize);
        return ERR_NOERROR;
    }

    /// The walk out of line, for a run that keeps nothing over a call of its
    /// own (a pin): the inline walk would give it a frame to save into.
    tResult RunSubsOutOfLine(tTimeStamp tmTime,
                             base::ant::IRunnable::tActivationType ui32ActivationType,
                             const tVoid* pvUserData, tSize nUserDataSize)
    {
        m_oList.RunSubs(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        return ERR_NOERROR;
    }

    /// The inline walk of cTriggerItemPrioList::RunSubsInline, which walks
    /// an older pin as the only entry in place: for the runs of streams,
    /// runners and ports, which pins follow.
    template <typename TIME>
    __attribute__((always_inline)) tResult
    RunSubsInline(TIME tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                  const tVoid* pvUserData, tSize nUserDataSize)
    {
        m_oList.RunSubsInline(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        return ERR_NOERROR;
    }

    /// The run state of the owner, on the line of the list's run state.
    cTriggerItemPrioList::tOwnerRunState& OwnerRunState() { return m_oList.m_oOwner; }
    const cTriggerItemPrioList::tOwnerRunState& OwnerRunState() const { return m_oList.m_oOwner; }

protected:
    /// The runnable of an item that has been given none.
    static base::ant::IRunnable* m_pNothingToDoRunnable;

    /// For an older pin: whether its run only walks the sub-items.
    tVoid SetRunsOnlySubItems(tBool bOnlySubItems) { m_oList.SetOwnerOnlyWalks(bOnlySubItems); }

private:
    // A list walks the list of an older pin below it in place.
    friend class cTriggerItemPrioList;

    cTriggerItemPrioList m_oList;
};

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TRIGGERPIPE_SOURCE_IMPL_H
