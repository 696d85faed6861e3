// Lock-free first-in, first-out queue through which samples, stream types and
// messages cross threads.
//
//   vexo_util::lock_free_queue<cItem> oQueue(0, true);
//   oQueue.Push(oItem);                  // from any number of threads
//   while (oQueue.Pop(&oItem) == ERR_NOERROR) { ... }   // one popper at a time
//   if (oQueue.TakePushed())                // or a batch: what is there now
//       while (oQueue.PopTaken([&](cItem& oNodeItem) { ... })) {}
//
// The items sit in the cells of array segments, a cell starting on a cache
// line of its own. A push claims the next cell with one compare-and-swap on
// the tail word, which holds the segment's address, a tag of the segment's
// round, the cell index and whether the queue grows, so one exchange names
// segment and cell at once and a growing queue's push reads no other word;
// it fills the cell's item in place and publishes it with one store to the
// cell's word, on the item's own line. A pusher that loses the exchange
// backs off, so under contention one pusher at a time claims several cells
// in a row while the word stays in its cache. A push that finds its segment
// full hangs the next one on (a spare one, or a new one) and moves the tail
// on; any pusher that comes by helps.
//
// The single popper reads the cells in order. A cell that is claimed but not
// yet published it waits for a little, then leaves it for later and goes on:
// a stalled pusher never holds it up. It looks at the cells it left before
// it pops anything else, so an item whose push returned before another push
// began still comes out first, and a push that has returned is seen by the
// next pop. A segment with a cell left behind is kept until that item is out.
//
// Nothing goes back to the heap while the queue lives. A growing queue makes
// a cell's item the first time a push claims the cell and keeps it there for
// later rounds, so pushes and pops touch no shared stack and no line beside
// the cell's; a queue of fixed reserve fills nodes of a lock-free free list
// instead, before it claims a cell, which bounds the items queued, and
// publishes the node's address in the cell. Passed segments come back as
// spares. When the popper finds the queue empty and the next cell without
// an item, it winds the segment back to its first cell, so a queue that runs
// dry now and then keeps reusing the items it has.
//
// Pushes may run concurrently with each other and with a pop. Pops of one
// queue must be serialised by the caller.
#ifndef VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
#define VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <new>
#include <type_traits>
#include <vector>

namespace vexo_util
{

/// Stores @p nNewValue at @p pAddress when it holds @p nExpectedValue.
/// A full (sequentially consistent) barrier whatever the outcome.
template <typename BasicType>
inline bool atomic_compare_exchange(volatile BasicType* pAddress,
                                    const BasicType& nNewValue,
                                    const BasicType& nExpectedValue)
{
    BasicType nExpected = nExpectedValue;
    return __atomic_compare_exchange_n(pAddress, &nExpected, nNewValue, false,
                                       __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

/// Full, sequentially consistent memory fence.
inline void memory_barrier()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

namespace detail
{

/// Tells the core that this is a spin loop.
inline void cpu_pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

/// Waits a little longer after each lost exchange, so that contending
/// threads stop taking the cache line from one another.
class exchange_backoff
{
public:
    void Pause()
    {
        for (tUInt32 nSpin = 0; nSpin < m_nSpins; ++nSpin)
        {
            cpu_pause();
        }
        if (m_nSpins < s_nMaxSpins)
        {
            m_nSpins *= 2;
        }
    }

private:
    static constexpr tUInt32 s_nMaxSpins = 1024;
    tUInt32 m_nSpins = 1;
};

} // namespace detail

/**
 * Whether popping an item of type @p T leaves the queue's item empty already
 * (its assignment takes the content over), so that it need not be reset by
 * assigning a value-initialised item. Item types that do so specialise this
 * as true where they are defined.
 */
template <typename T>
struct queue_item_emptied_by_pop : std::false_type
{
};

/// A pointer and a 16-bit tag in one word. The pointer is the low 48 bits,
/// which holds for user-space addresses on 64-bit Linux.
template <typename T>
class tagged_ptr
{
public:
    typedef tUInt64 tCompareAndSwapType;
    typedef tUInt16 tTag;

    static constexpr tCompareAndSwapType s_nPtrMask = 0x0000FFFFFFFFFFFFULL;
    // Bits 48 to 63 on a little-endian target.
    static constexpr tSize s_nTagIndex = 3;

    tagged_ptr()
    {
        m_oPtr.nValue = 0;
    }

    tagged_ptr(T* pPtr, tTag nTag)
    {
        m_oPtr.nValue = Compose(pPtr, nTag);
    }

    tagged_ptr(const tagged_ptr& oPtr)
    {
        m_oPtr.nValue = oPtr.Load();
    }

    // Stores are not ordered on their own; the exchange that links a word
    // into a shared structure publishes it.
    tagged_ptr& operator=(const tagged_ptr& oPtr)
    {
        Store(oPtr.Load());
        return *this;
    }

    void Set(T* pPtr, tTag nTag)
    {
        Store(Compose(pPtr, nTag));
    }

    void Set(const tagged_ptr& oPtr)
    {
        Store(oPtr.Load());
    }

    T* GetPtr() const
    {
        return reinterpret_cast<T*>(Load() & s_nPtrMask);
    }

    tTag GetTag() const
    {
        tCompressedPtr oWord;
        oWord.nValue = Load();
        return oWord.nTag[s_nTagIndex];
    }

    T* operator->() const
    {
        return GetPtr();
    }

    explicit operator bool() const
    {
        return GetPtr() != nullptr;
    }

    /// Equal only when the whole words, tags included, are equal.
    bool operator==(const tagged_ptr& oPtr) const
    {
        return Load() == oPtr.Load();
    }

    bool CompareAndSwap(const tagged_ptr& oOldVal, T* pNewPtr, tTag nTag)
    {
        return atomic_compare_exchange(&m_oPtr.nValue, Compose(pNewPtr, nTag), oOldVal.Load());
    }

    /// Exchanges with the old tag plus one (wrapping), so every successful
    /// exchange through this overload changes the word.
    bool CompareAndSwap(const tagged_ptr& oOldVal, T* pNewPtr)
    {
        return CompareAndSwap(oOldVal, pNewPtr, static_cast<tTag>(oOldVal.GetTag() + 1));
    }

private:
    union tCompressedPtr
    {
        tCompareAndSwapType nValue;
        tTag nTag[4];
    };

    static tCompareAndSwapType Compose(T* pPtr, tTag nTag)
    {
        tCompressedPtr oWord;
        oWord.nValue = reinterpret_cast<tCompareAndSwapType>(pPtr);
        oWord.nTag[s_nTagIndex] = nTag;
        return oWord.nValue;
    }

    // Whole-word accesses: other threads may exchange the word at any time.
    // The acquire load orders the reads of the node it points to after it.
    tCompareAndSwapType Load() const
    {
        return __atomic_load_n(&m_oPtr.nValue, __ATOMIC_ACQUIRE);
    }

    void Store(tCompareAndSwapType nValue)
    {
        __atomic_store_n(&m_oPtr.nValue, nValue, __ATOMIC_RELAXED);
    }

    tCompressedPtr m_oPtr;
};

/// Lock-free stack of spare nodes, chained through their own m_pNext.
template <typename NodeType, typename T>
class free_list
{
public:
    typedef tagged_ptr<NodeType> tTaggedNodePtr;

    free_list(tUInt nReserve, tBool bGrow) : m_pFree(), m_bGrow(bGrow)
    {
        try
        {
            for (tUInt nNode = 0; nNode < nReserve; ++nNode)
            {
                NodeType* pNode = new NodeType();
                pNode->m_pNext = m_pFree;
                m_pFree.Set(pNode, 0);
            }
        }
        catch (...)
        {
            DeleteAll();
            throw;
        }
    }

    ~free_list()
    {
        DeleteAll();
    }

    free_list(const free_list&) = delete;
    free_list& operator=(const free_list&) = delete;

    /// A spare node, a new one from the heap when growth is allowed, or null.
    NodeType* GetFreeNode()
    {
        tTaggedNodePtr pOldTos = m_pFree;
        if (!pOldTos)
        {
            return m_bGrow ? new NodeType() : nullptr;
        }
        detail::exchange_backoff oBackoff;
        for (;;)
        {
            if (!pOldTos)
            {
                return m_bGrow ? new NodeType() : nullptr;
            }
            // The top may be taken by another thread meanwhile; then this
            // read is stale and the tagged exchange below fails.
            NodeType* pNewTos = pOldTos->m_pNext.GetPtr();
            if (m_pFree.CompareAndSwap(pOldTos, pNewTos))
            {
                // The next node is likely to be taken next: fetch its line
                // while this one is being used (a hint only; it may be gone).
                if (pNewTos != nullptr)
                {
                    __builtin_prefetch(pNewTos, 1);
                }
                return pOldTos.GetPtr();
            }
            oBackoff.Pause();
            pOldTos = m_pFree;
        }
    }

    /// Releases what the node's item holds and stacks the node.
    void AddFreeNode(NodeType* pNode)
    {
        pNode->m_oData = T();
        AddFreeNodes(pNode, pNode);
    }

    /**
     * Stacks a chain of nodes in one exchange: @p pFirst to @p pLast, linked
     * through their m_pNext, items reset already. Only the last link is set
     * here.
     */
    void AddFreeNodes(NodeType* pFirst, NodeType* pLast)
    {
        for (;;)
        {
            tTaggedNodePtr pOld = m_pFree;
            // The link's tag moves on instead of starting again at 0: a
            // pusher that read this link while the node was the tail must not
            // find the same word again once the node is linked anew.
            pLast->m_pNext.Set(pOld.GetPtr(), static_cast<typename tTaggedNodePtr::tTag>(
                                                  pLast->m_pNext.GetTag() + 1));
            if (m_pFree.CompareAndSwap(pOld, pFirst))
            {
                return;
            }
        }
    }

private:
    void DeleteAll()
    {
        NodeType* pNode = m_pFree.GetPtr();
        while (pNode != nullptr)
        {
            NodeType* pNext = pNode->m_pNext.GetPtr();
            delete pNode;
            pNode = pNext;
        }
        m_pFree.Set(nullptr, 0);
    }

    tTaggedNodePtr m_pFree;
    tBool m_bGrow;
};



template <typename T>
class lock_free_queue
{
public:
    // The items of a fixed reserve, a line each: nodes side by side in
    // memory are filled by different pushers at once.
    struct alignas(64) cNode
    {
        tagged_ptr<cNode> m_pNext;
        T m_oData;
    };

    typedef tagged_ptr<cNode> tTaggedNodePtr;

    /// @p nReserve spare nodes are made up front (the dummy comes on top);
    /// @p bGrow lets a push take new room from the heap when none is spare.
    lock_free_queue(tUInt nReserve, tBool bGrow)
        : m_bGrow(bGrow), m_nTailFlags(bGrow ? 0 : s_nFixedReserve), m_oFree(nReserve, bGrow)
    {
        try
        {
            m_pDummy = new cNode();
            m_pDummyItem = &m_pDummy->m_oData;
            m_pHead = NewSegment();
            m_pLimit = m_pHead;
            m_nTail.store(TailWord(m_pHead, 0, 0), std::memory_order_relaxed);
            if (!bGrow)
            {
                // Room for the reserve and for the rounds around it.
                for (tUInt nSegment = 0; nSegment < nReserve / s_nCells + 2; ++nSegment)
                {
                    tSegment* pSpare = NewSegment();
                    m_oSpareSegments.AddFreeNodes(pSpare, pSpare);
                }
            }
        }
        catch (...)
        {
            DeleteSegments();
            delete m_pDummy;
            throw;
        }
    }

    virtual ~lock_free_queue()
    {
        T oItem = T();
        while (Pop(&oItem) == ERR_NOERROR)
        {
        }
        delete m_pDummy;
        DeleteSegments();
    }

    /// Queues a copy of @p oValue. ERR_MEMORY when no node is available; with
    /// growth allowed a failing heap allocation throws instead.
    tResult Push(const T& oValue)
    {
        return PushFilled([&oValue](T& oNodeItem) { oNodeItem = oValue; });
    }

    /**
     * Queues the item that @p fnFill writes into the queue's item in place,
     * which it finds value-initialised or emptied by a pop; so no item need
     * be built beforehand. Results as Push; an exception of @p fnFill
     * passes, with nothing queued.
     */
    template <typename FILL>
    tResult PushFilled(FILL&& fnFill)
    {
        // The tail word tells a growing queue: in that of a fixed reserve the
        // index reads as beyond the segment's end, as in a full segment's.
        tUInt64 nTail = m_nTail.load(std::memory_order_relaxed);
        if ((nTail >> s_nIndexShift) < s_nCells)
        {
            if (m_nTail.compare_exchange_weak(nTail, nTail + s_nOneCell, std::memory_order_acq_rel,
                                              std::memory_order_relaxed))
            {
                FillInPlace(SegmentOf(nTail)->m_aCells[nTail >> s_nIndexShift], fnFill);
                return ERR_NOERROR;
            }
            FillInPlace(ClaimContended(nTail, true), fnFill);
            return ERR_NOERROR;
        }
        if ((nTail & s_nFixedReserve) == 0)
        {
            FillInPlace(ClaimContended(nTail, false), fnFill);
            return ERR_NOERROR;
        }
        // A fixed reserve's item is filled in one of its nodes before a cell
        // is claimed, so that a full queue claims nothing.
        cNode* pNode = m_oFree.GetFreeNode();
        if (pNode == nullptr)
        {
            return ERR_MEMORY;
        }
        try
        {
            fnFill(pNode->m_oData);
            Claim().m_nState.store(reinterpret_cast<tUInt64>(pNode) | s_nPublished, std::memory_order_release);
        }
        catch (...)
        {
            m_oFree.AddFreeNode(pNode);
            throw;
        }
        return ERR_NOERROR;
    }

    /**
     * PushFilled's usual case alone, for a pusher that keeps it short: in a
     * growing queue whose claim wins at once, queues what @p fnFill (which
     * must not throw) writes and is true. Else false, with nothing claimed:
     * PushFilled then does the rest.
     */
    template <typename FILL>
    tBool TryPushFilled(FILL&& fnFill)
    {
        static_assert(noexcept(fnFill(std::declval<T&>())), "the fill of a TryPushFilled does not throw");
        // The index below the segment's end, and no fixed reserve's flag
        // above it: the whole word below the end's index.
        tUInt64 nTail = m_nTail.load(std::memory_order_relaxed);
        if (nTail >= (static_cast<tUInt64>(s_nCells) << s_nIndexShift) ||
            !m_nTail.compare_exchange_weak(nTail, nTail + s_nOneCell, std::memory_order_acq_rel,
                                           std::memory_order_relaxed))
        {
            return false;
        }
        FillInPlace(SegmentOf(nTail)->m_aCells[nTail >> s_nIndexShift], fnFill);
        return true;
    }

    /// Copies the oldest item to @p pValue. ERR_EMPTY when there is none
    /// (then @p pValue is not written), ERR_POINTER for a null destination.
    /// The queue keeps its copy of the item until the next successful pop.
    tResult Pop(T* pValue)
    {
        if (pValue == nullptr)
        {
            return ERR_POINTER;
        }
        auto fnCopy = [pValue](T& oNodeItem) { *pValue = oNodeItem; };
        if (!PopNext(true, fnCopy))
        {
            return ERR_EMPTY;
        }
        return ERR_NOERROR;
    }

    /**
     * For a popper that reads a batch: takes every item pushed so far, as a
     * pop does when it has popped all it had taken. False when there is
     * nothing to take and nothing taken before is left.
     */
    tBool TakePushed()
    {
        if (m_vecLeft.empty())
        {
            // The common case: no cell waits from before, so only the
            // cells up to the tail count.
            if (m_pLimit != m_pHead || m_nHead < m_nLimit)
            {
                return true;
            }
            ObserveTail();
            if (m_pLimit != m_pHead || m_nHead < m_nLimit)
            {
                return true;
            }
            WindBack();
            return false;
        }
        if (IsTaken())
        {
            return true;
        }
        Observe();
        if (IsTaken())
        {
            return true;
        }
        WindBack();
        return false;
    }

    /**
     * Pops the oldest item taken already (by TakePushed or a Pop), never
     * one pushed since. @p fnTake gets the queue's item and must not throw;
     * where popping empties items (queue_item_emptied_by_pop) it must move
     * the item out. False when none is left.
     */
    template <typename TAKE>
    tBool PopTaken(TAKE&& fnTake)
    {
        return PopTakenAtHead(fnTake) || PopNext(false, fnTake);
    }

    /**
     * PopTaken's common case alone: the next cell of the take lies in the
     * head segment, its item is published there and no cell waits from
     * before. False when that is not so (nothing popped): PopTaken then
     * knows what is left. For a popper that keeps its usual case short.
     */
    template <typename TAKE>
    tBool PopTakenAtHead(TAKE&& fnTake)
    {
        if (m_pLimit == m_pHead && m_nHead < m_nLimit && m_vecLeft.empty())
        {
            tCell& oCell = m_pHead->m_aCells[m_nHead];
            if (oCell.m_nState.load(std::memory_order_acquire) == s_nPublished)
            {
                // The limit lies in this segment, so a cell before it does.
                if (m_nHead + s_nFetchAhead < m_nLimit)
                {
                    FetchCell(m_nHead + s_nFetchAhead);
                }
                Deliver(oCell, s_nPublished, fnTake);
                ++m_nHead;
                return true;
            }
        }
        return false;
    }

    /**
     * A word of the queue's owner, for what its pushers read with every
     * push: it shares the line of the tail word, which a push reads anyway.
     * The queue itself never reads or writes it.
     */
    std::atomic<tUInt64>& OwnerWord() { return m_nOwnerWord; }
    const std::atomic<tUInt64>& OwnerWord() const { return m_nOwnerWord; }

    /// False when PopTaken would find nothing left; true promises no item
    /// (a cell left for later may still be at work, or a pop skipped the
    /// look at the tail that PopTaken then makes). Changes nothing.
    tBool HasTaken() const { return m_bLookOwed || IsTaken(); }

private:
    lock_free_queue(const lock_free_queue&) = delete;
    lock_free_queue& operator=(const lock_free_queue&) = delete;

    static constexpr tSize s_nCacheLine = 64;

    // Cell words: nothing made in the cell yet; the cell's own item
    // published; a fixed reserve's node published (its address with the low
    // bit set); the cell's item made and empty; given up by its pusher
    // (nothing queued, no item made).
    static constexpr tUInt64 s_nFresh = 0;
    static constexpr tUInt64 s_nPublished = 1;
    static constexpr tUInt64 s_nReady = 2;
    static constexpr tUInt64 s_nGivenUp = 4;

    /// A growing queue's items live in the cells they are pushed to; the
    /// item is made the first time a push claims the cell and stays for
    /// later rounds. Cells start on a line each, so pushers in a row fill
    /// different lines, and the popper finds word and item together.
    struct alignas(s_nCacheLine > alignof(T) ? s_nCacheLine : alignof(T)) tCell
    {
        T& Item()
        {
            return *std::launder(reinterpret_cast<T*>(m_aItem));
        }

        std::atomic<tUInt64> m_nState{s_nFresh};
        alignas(T) unsigned char m_aItem[sizeof(T)];
    };

    static constexpr tSize PowerOfTwoAtLeast(tSize nSize)
    {
        tSize nPower = 1;
        while (nPower < nSize)
        {
            nPower *= 2;
        }
        return nPower;
    }

    // A segment is a power of two in size and aligned to it: the tail word
    // keeps the low bits of its address for the round tag. Its header takes
    // the room of one cell.
    static constexpr tSize s_nCellsWanted = 64;
    static constexpr tSize s_nSegmentSize =
        PowerOfTwoAtLeast(sizeof(tCell) * s_nCellsWanted > 4096 ? sizeof(tCell) * s_nCellsWanted : 4096);
    static constexpr tSize s_nCells = s_nSegmentSize / sizeof(tCell) - 1;
    static constexpr tUInt64 s_nRoundMask = s_nSegmentSize - 1;
    static constexpr tUInt64 s_nSegmentMask = 0x0000FFFFFFFFFFFFULL & ~s_nRoundMask;
    // The cell index in bits 48 to 62; a full segment's index stays at
    // s_nCells until the tail moves on.
    static constexpr tUInt32 s_nIndexShift = 48;
    static constexpr tUInt64 s_nOneCell = 1ULL << s_nIndexShift;
    // Set in the tail word of a queue of fixed reserve, above the index.
    static constexpr tUInt64 s_nFixedReserve = 1ULL << 63;
    static constexpr tUInt64 s_nIndexMask = (s_nFixedReserve >> s_nIndexShift) - 1;
    static_assert(s_nCells < s_nIndexMask, "the cell index fits the tail word");
    // How many claims ahead a lagging popper fetches cells.
    static constexpr tSize s_nFetchAhead = 8;
    // Reads of a claimed cell before the popper leaves it for later.
    static constexpr tUInt32 s_nPatience = 64;

    struct alignas(s_nSegmentSize) tSegment
    {
        ~tSegment()
        {
            for (tCell& oCell : m_aCells)
            {
                const tUInt64 nWord = oCell.m_nState.load(std::memory_order_relaxed);
                if (nWord == s_nReady || nWord == s_nPublished)
                {
                    oCell.Item().~T();
                }
                else if ((nWord & s_nPublished) != 0)
                {
                    delete NodeOf(nWord);
                }
            }
        }

        // Link on the stack of spare segments.
        tagged_ptr<tSegment> m_pNext;
        // The next segment of the queue.
        std::atomic<tSegment*> m_pFollowing{nullptr};
        // Counts the segment's rounds: each reuse starts a new one.
        std::atomic<tUInt64> m_nRound{0};
        // Every segment the queue made, for its destruction.
        tSegment* m_pMadeBefore = nullptr;
        // The popper's: cells it left for later, and whether it has passed
        // the segment.
        tSize m_nLeft = 0;
        tBool m_bPassed = false;
        tCell m_aCells[s_nCells];
    };
    static_assert(sizeof(tSegment) == s_nSegmentSize, "a segment fills its alignment");

    /// A cell the popper left for later; taken while the popper's last look
    /// at the tail counts it, so that PopTaken, once it has found nothing
    /// left, does not hand out a push that finished only afterwards.
    struct tLeftCell
    {
        tSegment* pSegment;
        tCell* pCell;
        tBool bTaken;
    };

    tUInt64 TailWord(tSegment* pSegment, tUInt64 nRound, tSize nIndex) const
    {
        return reinterpret_cast<tUInt64>(pSegment) | (nRound & s_nRoundMask) |
               (static_cast<tUInt64>(nIndex) << s_nIndexShift) | m_nTailFlags;
    }

    static tSegment* SegmentOf(tUInt64 nTail)
    {
        return reinterpret_cast<tSegment*>(nTail & s_nSegmentMask);
    }

    static tSize IndexOf(tUInt64 nTail)
    {
        return static_cast<tSize>((nTail >> s_nIndexShift) & s_nIndexMask);
    }

    static tBool IsPublished(tUInt64 nWord)
    {
        return (nWord & s_nPublished) != 0;
    }

    static cNode* NodeOf(tUInt64 nWord)
    {
        return reinterpret_cast<cNode*>(nWord & ~s_nPublished);
    }

    tSegment* NewSegment()
    {
        tSegment* pSegment = new tSegment();
        pSegment->m_pMadeBefore = m_pMade.load(std::memory_order_relaxed);
        while (!m_pMade.compare_exchange_weak(pSegment->m_pMadeBefore, pSegment, std::memory_order_release,
                                              std::memory_order_relaxed))
        {
        }
        return pSegment;
    }

    /// Frees every segment with the items and nodes left in its cells.
    void DeleteSegments()
    {
        while (m_oSpareSegments.GetFreeNode() != nullptr)
        {
        }
        tSegment* pSegment = m_pMade.load(std::memory_order_acquire);
        while (pSegment != nullptr)
        {
            tSegment* pBefore = pSegment->m_pMadeBefore;
            delete pSegment;
            pSegment = pBefore;
        }
        m_pMade.store(nullptr, std::memory_order_relaxed);
    }

    /// Claims the next cell for a push of a fixed reserve (a growing queue's
    /// push claims inline), which then publishes it; no one else writes the
    /// cell until the popper has read it.
    tCell& Claim()
    {
        tUInt64 nTail = m_nTail.load(std::memory_order_relaxed);
        const tSize nIndex = IndexOf(nTail);
        if (nIndex >= s_nCells)
        {
            return ClaimContended(nTail, false);
        }
        if (!m_nTail.compare_exchange_weak(nTail, nTail + s_nOneCell, std::memory_order_acq_rel,
                                           std::memory_order_relaxed))
        {
            return ClaimContended(nTail, true);
        }
        return SegmentOf(nTail)->m_aCells[nIndex];
    }

    /// The claim from tail word @p nTail on, after a lost exchange
    /// (@p bLost) or at a segment's end: backs off after each lost
    /// exchange, hangs on the next segment.
    __attribute__((noinline)) tCell& ClaimContended(tUInt64 nTail, tBool bLost)
    {
        detail::exchange_backoff oBackoff;
        if (bLost)
        {
            oBackoff.Pause();
        }
        for (;;)
        {
            const tSize nIndex = IndexOf(nTail);
            if (nIndex < s_nCells)
            {
                if (m_nTail.compare_exchange_weak(nTail, nTail + s_nOneCell, std::memory_order_acq_rel,
                                                  std::memory_order_relaxed))
                {
                    return SegmentOf(nTail)->m_aCells[nIndex];
                }
                oBackoff.Pause();
                continue;
            }
            MoveTailOn(SegmentOf(nTail), nTail & s_nRoundMask);
            nTail = m_nTail.load(std::memory_order_relaxed);
        }
    }

    /**
     * Publishes the claimed cell's own item, made when the cell has none
     * yet, filled by @p fnFill. When that fails the cell is given up, so
     * that the popper passes it, and the exception passes on.
     */
    template <typename FILL>
    void FillInPlace(tCell& oCell, FILL& fnFill)
    {
        if (__builtin_expect(oCell.m_nState.load(std::memory_order_relaxed) != s_nReady, 0))
        {
            // An item that cannot throw is made here: no call, so the push
            // keeps nothing across one.
            if constexpr (std::is_nothrow_default_constructible<T>::value)
            {
                ::new (static_cast<void*>(oCell.m_aItem)) T();
            }
            else
            {
                MakeItem(oCell);
            }
        }
        if constexpr (noexcept(fnFill(oCell.Item())))
        {
            fnFill(oCell.Item());
        }
        else
        {
            try
            {
                fnFill(oCell.Item());
            }
            catch (...)
            {
                oCell.Item().~T();
                oCell.m_nState.store(s_nGivenUp, std::memory_order_release);
                throw;
            }
        }
        oCell.m_nState.store(s_nPublished, std::memory_order_release);
    }

    /// Makes the item of a claimed cell that has none yet; when that fails
    /// the cell is given up and the exception passes on. Out of line: a
    /// warm queue's pushes find their items made.
    __attribute__((noinline, cold)) void MakeItem(tCell& oCell)
    {
        try
        {
            ::new (static_cast<void*>(oCell.m_aItem)) T();
        }
        catch (...)
        {
            oCell.m_nState.store(s_nGivenUp, std::memory_order_release);
            throw;
        }
    }

    /// Hangs a segment behind the full one (unless one hangs there already)
    /// and moves the tail onto it, unless another pusher did so first.
    void MoveTailOn(tSegment* pFull, tUInt64 nRound)
    {
        for (;;)
        {
            tUInt64 nTail = m_nTail.load(std::memory_order_acquire);
            if (SegmentOf(nTail) != pFull || (nTail & s_nRoundMask) != nRound)
            {
                return;
            }
            tSegment* pNext = pFull->m_pFollowing.load(std::memory_order_acquire);
            if (pNext == nullptr)
            {
                tSegment* pSpare = m_oSpareSegments.GetFreeNode();
                if (pSpare == nullptr)
                {
                    pSpare = NewSegment();
                }
                if (!pFull->m_pFollowing.compare_exchange_strong(pNext, pSpare, std::memory_order_acq_rel,
                                                                  std::memory_order_acquire))
                {
                    m_oSpareSegments.AddFreeNodes(pSpare, pSpare);
                }
                continue;
            }
            // Fails when another pusher moved the tail on first.
            m_nTail.compare_exchange_weak(nTail,
                                          TailWord(pNext, pNext->m_nRound.load(std::memory_order_acquire), 0),
                                          std::memory_order_acq_rel, std::memory_order_relaxed);
        }
    }

    /// Whether the popper knows of a claimed cell it has not read yet.
    tBool IsTaken() const
    {
        if (m_pLimit != m_pHead || m_nHead < m_nLimit)
        {
            return true;
        }
        for (const tLeftCell& oLeft : m_vecLeft)
        {
            if (oLeft.bTaken)
            {
                return true;
            }
        }
        return false;
    }

    /// Learns how far the pushers have claimed cells; the cells left for
    /// later are the caller's business.
    void ObserveTail()
    {
        m_bLookOwed = false;
        const tUInt64 nTail = m_nTail.load(std::memory_order_acquire);
        m_pLimit = SegmentOf(nTail);
        const tSize nIndex = IndexOf(nTail);
        m_nLimit = static_cast<tUInt32>(nIndex < s_nCells ? nIndex : s_nCells);
    }

    /// Learns how far the pushers have claimed cells.
    void Observe()
    {
        ObserveTail();
        for (tLeftCell& oLeft : m_vecLeft)
        {
            oLeft.bTaken = true;
        }
    }

    template <typename TAKE>
    tBool PopNext(tBool bObserve, TAKE& fnTake)
    {
        for (;;)
        {
            if (m_pLimit == m_pHead && m_nHead == m_nLimit)
            {
                // No claimed cell known ahead.
                if (bObserve)
                {
                    // A published cell is claimed: no need to ask the tail,
                    // which the pushers are busy with.
                    if (m_nHead < s_nCells)
                    {
                        tCell& oCell = m_pHead->m_aCells[m_nHead];
                        const tUInt64 nSeen = oCell.m_nState.load(std::memory_order_acquire);
                        if (IsPublished(nSeen))
                        {
                            if (!m_vecLeft.empty() && PopLeft(fnTake, false))
                            {
                                return true;
                            }
                            Deliver(oCell, nSeen, fnTake);
                            m_nLimit = ++m_nHead;
                            m_bLookOwed = true;
                            return true;
                        }
                    }
                    Observe();
                }
                else if (m_bLookOwed)
                {
                    // A pop that found its item without a look at the tail
                    // takes now what that look would have taken.
                    Observe();
                }
                else if (m_vecLeft.empty())
                {
                    return false;
                }
                if (m_pLimit == m_pHead && m_nHead == m_nLimit)
                {
                    if (PopLeft(fnTake, !bObserve))
                    {
                        return true;
                    }
                    if (bObserve)
                    {
                        WindBack();
                    }
                    else
                    {
                        // What is still at work comes with the next take.
                        for (tLeftCell& oLeft : m_vecLeft)
                        {
                            oLeft.bTaken = false;
                        }
                    }
                    return false;
                }
            }
            if (m_nHead == s_nCells)
            {
                // Claimed cells lie beyond: the tail has left this segment.
                NextSegment();
                continue;
            }
            tCell& oCell = m_pHead->m_aCells[m_nHead];
            tUInt64 nSeen = oCell.m_nState.load(std::memory_order_acquire);
            for (tUInt32 nRead = 0; !IsPublished(nSeen) && nSeen != s_nGivenUp && nRead < s_nPatience; ++nRead)
            {
                detail::cpu_pause();
                nSeen = oCell.m_nState.load(std::memory_order_acquire);
            }
            if (nSeen == s_nGivenUp)
            {
                oCell.m_nState.store(s_nFresh, std::memory_order_relaxed);
                ++m_nHead;
                continue;
            }
            if (!IsPublished(nSeen))
            {
                // Its pusher is still at work: left for later, so that a
                // stalled pusher holds nothing up.
                m_vecLeft.push_back(tLeftCell{m_pHead, &oCell, true});
                ++m_pHead->m_nLeft;
                ++m_nHead;
                continue;
            }
            // A cell left before whose item is in now comes first: its push
            // may have returned before this one began.
            if (!m_vecLeft.empty() && PopLeft(fnTake, !bObserve))
            {
                return true;
            }
            FetchAhead();
            Deliver(oCell, nSeen, fnTake);
            ++m_nHead;
            return true;
        }
    }

    /// Pops the oldest item in a cell left for later whose push has
    /// finished (one taken, with @p bTakenOnly); passes those whose push
    /// gave up.
    template <typename TAKE>
    tBool PopLeft(TAKE& fnTake, tBool bTakenOnly)
    {
        for (tSize nLeft = 0; nLeft < m_vecLeft.size(); ++nLeft)
        {
            const tLeftCell oLeft = m_vecLeft[nLeft];
            if (bTakenOnly && !oLeft.bTaken)
            {
                continue;
            }
            const tUInt64 nSeen = oLeft.pCell->m_nState.load(std::memory_order_acquire);
            if (!IsPublished(nSeen) && nSeen != s_nGivenUp)
            {
                continue;
            }
            if (IsPublished(nSeen))
            {
                Deliver(*oLeft.pCell, nSeen, fnTake);
            }
            else
            {
                oLeft.pCell->m_nState.store(s_nFresh, std::memory_order_relaxed);
            }
            m_vecLeft.erase(m_vecLeft.begin() + static_cast<std::ptrdiff_t>(nLeft));
            if (--oLeft.pSegment->m_nLeft == 0 && oLeft.pSegment->m_bPassed)
            {
                Recycle(oLeft.pSegment);
            }
            if (IsPublished(nSeen))
            {
                return true;
            }
            --nLeft;
        }
        return false;
    }

    /// A popper that lags behind the pushers has the cells of the next items
    /// fetched while it works on this one.
    void FetchAhead()
    {
        const tSize nFar = m_nHead + s_nFetchAhead;
        if (nFar >= s_nCells || (m_pLimit == m_pHead && nFar >= m_nLimit))
        {
            return;
        }
        FetchCell(nFar);
    }

    /// Fetches the lines of cell @p nCell of the head segment.
    void FetchCell(tSize nCell) const
    {
        const char* pFar = reinterpret_cast<const char*>(&m_pHead->m_aCells[nCell]);
        for (tSize nLine = 0; nLine < sizeof(tCell); nLine += s_nCacheLine)
        {
            __builtin_prefetch(pFar + nLine);
        }
    }

    /**
     * Hands the item on. A cell's own item stays there, empty or, where
     * popping leaves a copy, with the copy until the next pop resets it; a
     * fixed reserve's node becomes the dummy, and the dummy before goes back
     * to the reserve.
     */
    template <typename TAKE>
    void Deliver(tCell& oCell, tUInt64 nSeen, TAKE& fnTake)
    {
        if (nSeen == s_nPublished)
        {
            T& oItem = oCell.Item();
            fnTake(oItem);
            if (!queue_item_emptied_by_pop<T>::value)
            {
                *m_pDummyItem = T();
                m_pDummyItem = &oItem;
            }
            oCell.m_nState.store(s_nReady, std::memory_order_relaxed);
            return;
        }
        cNode* pNode = NodeOf(nSeen);
        fnTake(pNode->m_oData);
        cNode* pRetired = m_pDummy;
        m_pDummy = pNode;
        oCell.m_nState.store(s_nFresh, std::memory_order_relaxed);
        m_oFree.AddFreeNode(pRetired);
    }

    /// Before the cells of @p pSegment are claimed again: a copy that the
    /// last pop left in one of them moves to the dummy node.
    void KeepPoppedCopyOutOf(tSegment* pSegment)
    {
        if (queue_item_emptied_by_pop<T>::value || !m_bGrow || m_pDummyItem == &m_pDummy->m_oData ||
            (reinterpret_cast<tUInt64>(m_pDummyItem) & ~s_nRoundMask) != reinterpret_cast<tUInt64>(pSegment))
        {
            return;
        }
        m_pDummy->m_oData = std::move(*m_pDummyItem);
        *m_pDummyItem = T();
        m_pDummyItem = &m_pDummy->m_oData;
    }

    /// Moves to the next segment; the one passed becomes a spare once the
    /// cells left there are read.
    void NextSegment()
    {
        tSegment* pPassed = m_pHead;
        m_pHead = pPassed->m_pFollowing.load(std::memory_order_acquire);
        m_nHead = 0;
        m_nHeadRound = m_pHead->m_nRound.load(std::memory_order_relaxed);
        if (pPassed->m_nLeft == 0)
        {
            Recycle(pPassed);
        }
        else
        {
            pPassed->m_bPassed = true;
        }
    }

    /// Every cell passed is fresh or holds an empty item: the segment is
    /// ready for its next round as it is.
    void Recycle(tSegment* pSegment)
    {
        KeepPoppedCopyOutOf(pSegment);
        pSegment->m_nRound.store(pSegment->m_nRound.load(std::memory_order_relaxed) + 1,
                                 std::memory_order_relaxed);
        pSegment->m_bPassed = false;
        pSegment->m_pFollowing.store(nullptr, std::memory_order_relaxed);
        m_oSpareSegments.AddFreeNodes(pSegment, pSegment);
    }

    /// On an empty queue whose next cell has no item made: starts the
    /// segment again at its first cell, unless a push claims the next cell
    /// first.
    void WindBack()
    {
        if (m_nHead == 0 || m_nHead >= s_nCells || m_pHead->m_nLeft != 0 ||
            m_pHead->m_aCells[m_nHead].m_nState.load(std::memory_order_relaxed) == s_nReady)
        {
            return;
        }
        KeepPoppedCopyOutOf(m_pHead);
        tUInt64 nExpected = TailWord(m_pHead, m_nHeadRound, m_nHead);
        const tUInt64 nRound = m_nHeadRound + 1;
        if (m_nTail.compare_exchange_strong(nExpected, TailWord(m_pHead, nRound, 0), std::memory_order_acq_rel,
                                            std::memory_order_relaxed))
        {
            m_pHead->m_nRound.store(nRound, std::memory_order_relaxed);
            m_nHead = 0;
            m_nLimit = 0;
            m_nHeadRound = nRound;
        }
    }

    // The pushers' word on a line of its own, but for the owner's word,
    // which pushers only read.
    alignas(s_nCacheLine) std::atomic<tUInt64> m_nTail{0};
    std::atomic<tUInt64> m_nOwnerWord{0};
    // Read-only after construction, and the free lists.
    alignas(s_nCacheLine) const tBool m_bGrow;
    // What every tail word carries beside segment, round and index.
    const tUInt64 m_nTailFlags;
    free_list<cNode, T> m_oFree;
    free_list<tSegment, tUInt8> m_oSpareSegments{0, false};
    std::atomic<tSegment*> m_pMade{nullptr};
    // The popper's own words; those that every take and pop reads share
    // one line.
    alignas(s_nCacheLine) tSegment* m_pHead = nullptr;
    // How far the popper knows the cells are claimed.
    tSegment* m_pLimit = nullptr;
    tUInt32 m_nHead = 0;
    tUInt32 m_nLimit = 0;
    std::vector<tLeftCell> m_vecLeft;
    // Where the copy left by the last pop of a growing queue lives.
    T* m_pDummyItem = nullptr;
    // Whether a pop delivered beyond m_nLimit without looking at the tail.
    tBool m_bLookOwed = false;
    // Read when the popper changes segment or winds back, and by the pops
    // of a fixed reserve.
    tUInt64 m_nHeadRound = 0;
    // The node of the item popped last (a fixed reserve's), or the place
    // where a growing queue keeps a popped copy whose cell is claimed anew.
    cNode* m_pDummy = nullptr;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
