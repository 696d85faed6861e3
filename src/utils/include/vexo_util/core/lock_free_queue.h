// Lock-free first-in, first-out queue through which samples, stream types and
// messages cross threads.
//
//   vexo_util::lock_free_queue<cItem> oQueue(0, true);
//   oQueue.Push(oItem);                  // from any number of threads
//   while (oQueue.Pop(&oItem) == ERR_NOERROR) { ... }   // one popper at a time
//   if (oQueue.TakePushed())                // or a batch: what is there now
//       while (oQueue.PopTaken([&](cItem& oNodeItem) { ... })) {}
//
// Each item sits in a node of its own; the nodes hang in the slots of array
// segments. A push claims the next slot with one compare-and-swap on the tail
// word, which holds the segment's address, a tag of the segment's round and
// the slot index, so one exchange names segment and slot at once; it fills
// the node and publishes it in the slot with one store. A pusher that loses
// the exchange backs off, so under contention one pusher at a time claims
// several slots in a row while the word stays in its cache. A push that
// finds its segment full hangs the next one on (a spare one, or a new one)
// and moves the tail on; any pusher that comes by helps.
//
// The single popper reads the slots in order. A slot that is claimed but not
// yet published it waits for a little, then leaves it for later and goes on:
// a stalled pusher never holds it up. It looks at the slots it left before
// it pops anything else, so an item whose push returned before another push
// began still comes out first, and a push that has returned is seen by the
// next pop. A segment with a slot left behind is kept until that item is out.
//
// Nothing goes back to the heap while the queue lives. In a growing queue the
// popper puts the node of the item it popped before (the dummy) into the slot
// it has just read, so every slot keeps a node for the next round and pushes
// meet no shared stack of spare nodes; a queue of fixed reserve keeps its
// nodes on a lock-free free list instead, which bounds the items queued.
// Passed segments come back as spares. When the popper finds the queue empty
// and the next slot without a node, it winds the segment back to its first
// slot, so a queue that runs dry now and then keeps reusing the nodes it has.
//
// Pushes may run concurrently with each other and with a pop. Pops of one
// queue must be serialised by the caller.
#ifndef VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
#define VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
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
 * Whether popping an item of type @p T leaves the node's item empty already
 * (its assignment takes the content over), so that a retired node need not
 * be reset by assigning a value-initialised item. Item types that do so
 * specialise this as true where they are defined.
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
    // A line each: nodes side by side in memory are filled by different
    // pushers at once.
    struct alignas(64) cNode
    {
        tagged_ptr<cNode> m_pNext;
        T m_oData;
    };

    typedef tagged_ptr<cNode> tTaggedNodePtr;

    /// @p nReserve spare nodes are made up front (the dummy comes on top);
    /// @p bGrow lets a push take a new node from the heap when none is spare.
    lock_free_queue(tUInt nReserve, tBool bGrow) : m_bGrow(bGrow), m_oFree(nReserve, bGrow)
    {
        try
        {
            m_pDummy = new cNode();
            m_pHead = NewSegment();
            m_pLimit = m_pHead;
            m_nTail.store(TailWord(m_pHead, 0, 0), std::memory_order_relaxed);
            if (!bGrow)
            {
                // Room for the reserve and for the rounds around it.
                for (tUInt nSegment = 0; nSegment < nReserve / s_nSlots + 2; ++nSegment)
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
     * Queues the item that @p fnFill writes into the node's item in place,
     * which it finds value-initialised or emptied by a pop; so no item need
     * be built beforehand. Results as Push; an exception of @p fnFill
     * passes, with nothing queued.
     */
    template <typename FILL>
    tResult PushFilled(FILL&& fnFill)
    {
        // A fixed reserve is taken from before a slot is claimed, so that a
        // full queue claims nothing.
        cNode* pNode = nullptr;
        if (!m_bGrow)
        {
            pNode = m_oFree.GetFreeNode();
            if (pNode == nullptr)
            {
                return ERR_MEMORY;
            }
            try
            {
                fnFill(pNode->m_oData);
            }
            catch (...)
            {
                m_oFree.AddFreeNode(pNode);
                throw;
            }
        }
        detail::exchange_backoff oBackoff;
        tUInt64 nTail = m_nTail.load(std::memory_order_relaxed);
        for (;;)
        {
            tSegment* pSegment = SegmentOf(nTail);
            const tSize nIndex = IndexOf(nTail);
            if (nIndex < s_nSlots)
            {
                if (!m_nTail.compare_exchange_weak(nTail, nTail + s_nOneSlot, std::memory_order_acq_rel,
                                                   std::memory_order_relaxed))
                {
                    oBackoff.Pause();
                    continue;
                }
                Publish(pSegment->Slot(nIndex), pNode, fnFill);
                return ERR_NOERROR;
            }
            try
            {
                MoveTailOn(pSegment, nTail & s_nRoundMask);
            }
            catch (...)
            {
                if (pNode != nullptr)
                {
                    m_oFree.AddFreeNode(pNode);
                }
                throw;
            }
            nTail = m_nTail.load(std::memory_order_relaxed);
        }
    }

    /// Copies the oldest item to @p pValue. ERR_EMPTY when there is none
    /// (then @p pValue is not written), ERR_POINTER for a null destination.
    /// The node keeps its copy of the item until the next successful pop.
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
     * one pushed since. @p fnTake gets the node's item and must not throw;
     * where popping empties items (queue_item_emptied_by_pop) it must move
     * the item out. False when none is left.
     */
    template <typename TAKE>
    tBool PopTaken(TAKE&& fnTake)
    {
        return PopNext(false, fnTake);
    }

    /// False when PopTaken would find nothing left; true promises no item
    /// (a slot left for later may still be at work). Changes nothing.
    tBool HasTaken() const { return IsTaken(); }

private:
    lock_free_queue(const lock_free_queue&) = delete;
    lock_free_queue& operator=(const lock_free_queue&) = delete;

    static constexpr tSize s_nCacheLine = 64;
    // A segment is one page: the tail word keeps the low 12 bits of its
    // address for the round tag.
    static constexpr tSize s_nSegmentSize = 4096;
    static constexpr tSize s_nSlotsPerLine = s_nCacheLine / sizeof(tUInt64);
    static constexpr tSize s_nLines = s_nSegmentSize / s_nCacheLine - 1;
    static constexpr tSize s_nSlots = s_nLines * s_nSlotsPerLine;
    static constexpr tUInt64 s_nRoundMask = s_nSegmentSize - 1;
    static constexpr tUInt64 s_nSegmentMask = 0x0000FFFFFFFFFFFFULL & ~s_nRoundMask;
    // The slot index in the top 16 bits; a full segment's index stays at
    // s_nSlots until the tail moves on.
    static constexpr tUInt32 s_nIndexShift = 48;
    static constexpr tUInt64 s_nOneSlot = 1ULL << s_nIndexShift;
    // Slot words: a node the slot keeps for the next push, the same with
    // the low bit set (a published item), empty, or given up by its pusher
    // (nothing queued there).
    static constexpr tUInt64 s_nPublishedBit = 1;
    static constexpr tUInt64 s_nEmpty = 2;
    static constexpr tUInt64 s_nGivenUp = 4;
    static constexpr tUInt64 s_nMarkBits = 7;
    // How many claims ahead a lagging popper fetches slots.
    static constexpr tSize s_nFetchAhead = 8;
    // Reads of a claimed slot before the popper leaves it for later.
    static constexpr tUInt32 s_nPatience = 64;

    struct alignas(s_nSegmentSize) tSegment
    {
        tSegment()
        {
            for (std::atomic<tUInt64>& nSlot : m_aSlots)
            {
                nSlot.store(s_nEmpty, std::memory_order_relaxed);
            }
        }

        /// The slot of the @p nIndex-th claim: claims in a row fall on
        /// different cache lines, so pushers in a row do not share one.
        std::atomic<tUInt64>& Slot(tSize nIndex)
        {
            return m_aSlots[(nIndex % s_nLines) * s_nSlotsPerLine + nIndex / s_nLines];
        }

        // Link on the stack of spare segments.
        tagged_ptr<tSegment> m_pNext;
        // The next segment of the queue.
        std::atomic<tSegment*> m_pFollowing{nullptr};
        // Counts the segment's rounds: each reuse starts a new one.
        std::atomic<tUInt64> m_nRound{0};
        // Every segment the queue made, for its destruction.
        tSegment* m_pMadeBefore = nullptr;
        // The popper's: slots it left for later, and whether it has passed
        // the segment.
        tSize m_nLeft = 0;
        tBool m_bPassed = false;
        alignas(s_nCacheLine) std::atomic<tUInt64> m_aSlots[s_nSlots];
    };
    static_assert(sizeof(tSegment) == s_nSegmentSize, "a segment is one page");

    /// A slot the popper left for later; taken while the popper's last look
    /// at the tail counts it, so that PopTaken, once it has found nothing
    /// left, does not hand out a push that finished only afterwards.
    struct tLeftSlot
    {
        tSegment* pSegment;
        std::atomic<tUInt64>* pSlot;
        tBool bTaken;
    };

    static tUInt64 TailWord(tSegment* pSegment, tUInt64 nRound, tSize nIndex)
    {
        return reinterpret_cast<tUInt64>(pSegment) | (nRound & s_nRoundMask) |
               (static_cast<tUInt64>(nIndex) << s_nIndexShift);
    }

    static tSegment* SegmentOf(tUInt64 nTail)
    {
        return reinterpret_cast<tSegment*>(nTail & s_nSegmentMask);
    }

    static tSize IndexOf(tUInt64 nTail)
    {
        return static_cast<tSize>(nTail >> s_nIndexShift);
    }

    static tBool IsNode(tUInt64 nSlot)
    {
        return (nSlot & s_nMarkBits) == 0;
    }

    static tBool IsPublished(tUInt64 nSlot)
    {
        return (nSlot & s_nMarkBits) == s_nPublishedBit;
    }

    static cNode* NodeOf(tUInt64 nSlot)
    {
        return reinterpret_cast<cNode*>(nSlot & ~s_nMarkBits);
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

    /// Frees every segment and the nodes left in their slots.
    void DeleteSegments()
    {
        while (m_oSpareSegments.GetFreeNode() != nullptr)
        {
        }
        tSegment* pSegment = m_pMade.load(std::memory_order_acquire);
        while (pSegment != nullptr)
        {
            for (std::atomic<tUInt64>& nSlot : pSegment->m_aSlots)
            {
                const tUInt64 nWord = nSlot.load(std::memory_order_relaxed);
                if (IsNode(nWord) || IsPublished(nWord))
                {
                    delete NodeOf(nWord);
                }
            }
            tSegment* pBefore = pSegment->m_pMadeBefore;
            delete pSegment;
            pSegment = pBefore;
        }
        m_pMade.store(nullptr, std::memory_order_relaxed);
    }

    /**
     * Publishes an item in the claimed slot, which no one else writes until
     * the popper has read it: @p pNode, filled already, or else the node the
     * slot keeps or a spare one, filled by @p fnFill. When that fails the
     * slot is given up, so that the popper passes it, and the exception
     * passes on.
     */
    template <typename FILL>
    void Publish(std::atomic<tUInt64>& nSlot, cNode* pNode, FILL& fnFill)
    {
        const tUInt64 nSeen = nSlot.load(std::memory_order_acquire);
        if (pNode == nullptr)
        {
            try
            {
                pNode = IsNode(nSeen) ? NodeOf(nSeen) : m_oFree.GetFreeNode();
                fnFill(pNode->m_oData);
            }
            catch (...)
            {
                nSlot.store(s_nGivenUp, std::memory_order_release);
                if (pNode != nullptr)
                {
                    m_oFree.AddFreeNode(pNode);
                }
                throw;
            }
        }
        else if (IsNode(nSeen))
        {
            // The item came in a node of its own: the slot's one is spare.
            m_oFree.AddFreeNode(NodeOf(nSeen));
        }
        nSlot.store(reinterpret_cast<tUInt64>(pNode) | s_nPublishedBit, std::memory_order_release);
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

    /// Whether the popper knows of a claimed slot it has not read yet.
    tBool IsTaken() const
    {
        if (m_pLimit != m_pHead || m_nHead < m_nLimit)
        {
            return true;
        }
        for (const tLeftSlot& oLeft : m_vecLeft)
        {
            if (oLeft.bTaken)
            {
                return true;
            }
        }
        return false;
    }

    /// Learns how far the pushers have claimed slots.
    void Observe()
    {
        const tUInt64 nTail = m_nTail.load(std::memory_order_acquire);
        m_pLimit = SegmentOf(nTail);
        const tSize nIndex = IndexOf(nTail);
        m_nLimit = nIndex < s_nSlots ? nIndex : s_nSlots;
        for (tLeftSlot& oLeft : m_vecLeft)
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
                // No claimed slot known ahead.
                if (bObserve)
                {
                    Observe();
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
                        for (tLeftSlot& oLeft : m_vecLeft)
                        {
                            oLeft.bTaken = false;
                        }
                    }
                    return false;
                }
            }
            if (m_nHead == s_nSlots)
            {
                // Claimed slots lie beyond: the tail has left this segment.
                NextSegment();
                continue;
            }
            std::atomic<tUInt64>& nSlot = m_pHead->Slot(m_nHead);
            tUInt64 nSeen = nSlot.load(std::memory_order_acquire);
            for (tUInt32 nRead = 0; !IsPublished(nSeen) && nSeen != s_nGivenUp && nRead < s_nPatience; ++nRead)
            {
                detail::cpu_pause();
                nSeen = nSlot.load(std::memory_order_acquire);
            }
            if (nSeen == s_nGivenUp)
            {
                ++m_nHead;
                continue;
            }
            if (!IsPublished(nSeen))
            {
                // Its pusher is still at work: left for later, so that a
                // stalled pusher holds nothing up.
                m_vecLeft.push_back(tLeftSlot{m_pHead, &nSlot, true});
                ++m_pHead->m_nLeft;
                ++m_nHead;
                continue;
            }
            // A slot left before whose item is in now comes first: its push
            // may have returned before this one began.
            if (PopLeft(fnTake, !bObserve))
            {
                return true;
            }
            FetchAhead();
            Deliver(nSlot, NodeOf(nSeen), fnTake);
            ++m_nHead;
            return true;
        }
    }

    /// Pops the oldest item in a slot left for later whose push has
    /// finished (one taken, with @p bTakenOnly); passes those whose push
    /// gave up.
    template <typename TAKE>
    tBool PopLeft(TAKE& fnTake, tBool bTakenOnly)
    {
        for (tSize nLeft = 0; nLeft < m_vecLeft.size(); ++nLeft)
        {
            const tLeftSlot oLeft = m_vecLeft[nLeft];
            if (bTakenOnly && !oLeft.bTaken)
            {
                continue;
            }
            const tUInt64 nSeen = oLeft.pSlot->load(std::memory_order_acquire);
            if (!IsPublished(nSeen) && nSeen != s_nGivenUp)
            {
                continue;
            }
            if (IsPublished(nSeen))
            {
                Deliver(*oLeft.pSlot, NodeOf(nSeen), fnTake);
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

    /// A popper that lags behind the pushers has the slots and nodes of the
    /// next items fetched while it works on this one: a slot some pops
    /// ahead, and the node of a published slot fetched so before.
    void FetchAhead()
    {
        const tSize nFar = m_nHead + s_nFetchAhead;
        if (nFar >= s_nSlots || (m_pLimit == m_pHead && nFar >= m_nLimit))
        {
            return;
        }
        __builtin_prefetch(&m_pHead->Slot(nFar));
        const tUInt64 nNear = m_pHead->Slot(m_nHead + s_nFetchAhead / 2).load(std::memory_order_relaxed);
        if (IsPublished(nNear))
        {
            __builtin_prefetch(NodeOf(nNear));
        }
    }

    /// Hands the item on; its node becomes the dummy, and the dummy before
    /// (its item released) stays in the slot for the next round, or goes
    /// back to the fixed reserve.
    template <typename TAKE>
    void Deliver(std::atomic<tUInt64>& nSlot, cNode* pNode, TAKE& fnTake)
    {
        fnTake(pNode->m_oData);
        cNode* pRetired = m_pDummy;
        m_pDummy = pNode;
        if (!m_bGrow)
        {
            nSlot.store(s_nEmpty, std::memory_order_relaxed);
            m_oFree.AddFreeNode(pRetired);
            return;
        }
        if (!queue_item_emptied_by_pop<T>::value)
        {
            pRetired->m_oData = T();
        }
        nSlot.store(reinterpret_cast<tUInt64>(pRetired), std::memory_order_relaxed);
    }

    /// Moves to the next segment; the one passed becomes a spare once the
    /// slots left there are read.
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

    void Recycle(tSegment* pSegment)
    {
        EmptySlots(pSegment, s_nSlots);
        pSegment->m_nRound.store(pSegment->m_nRound.load(std::memory_order_relaxed) + 1,
                                 std::memory_order_relaxed);
        pSegment->m_bPassed = false;
        pSegment->m_pFollowing.store(nullptr, std::memory_order_relaxed);
        m_oSpareSegments.AddFreeNodes(pSegment, pSegment);
    }

    /// Empties the first @p nUsed slots for the segment's next round; nodes
    /// stay where they are.
    static void EmptySlots(tSegment* pSegment, tSize nUsed)
    {
        for (tSize nIndex = 0; nIndex < nUsed; ++nIndex)
        {
            std::atomic<tUInt64>& nSlot = pSegment->Slot(nIndex);
            if (!IsNode(nSlot.load(std::memory_order_relaxed)))
            {
                nSlot.store(s_nEmpty, std::memory_order_relaxed);
            }
        }
    }

    /// On an empty queue whose next slot has no node: starts the segment
    /// again at its first slot, unless a push claims the next slot first.
    void WindBack()
    {
        if (m_nHead == 0 || m_nHead >= s_nSlots || m_pHead->m_nLeft != 0 ||
            IsNode(m_pHead->Slot(m_nHead).load(std::memory_order_relaxed)))
        {
            return;
        }
        // The slots before the head are read already; the next round needs
        // them empty, whether or not the tail follows.
        EmptySlots(m_pHead, m_nHead);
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

    // The pushers' word on a line of its own.
    alignas(s_nCacheLine) std::atomic<tUInt64> m_nTail{0};
    // Read-only after construction, and the free lists.
    alignas(s_nCacheLine) const tBool m_bGrow;
    free_list<cNode, T> m_oFree;
    free_list<tSegment, tUInt8> m_oSpareSegments{0, false};
    std::atomic<tSegment*> m_pMade{nullptr};
    // The popper's own words.
    alignas(s_nCacheLine) tSegment* m_pHead = nullptr;
    tSize m_nHead = 0;
    tUInt64 m_nHeadRound = 0;
    // How far the popper knows the slots are claimed.
    tSegment* m_pLimit = nullptr;
    tSize m_nLimit = 0;
    cNode* m_pDummy = nullptr;
    std::vector<tLeftSlot> m_vecLeft;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
