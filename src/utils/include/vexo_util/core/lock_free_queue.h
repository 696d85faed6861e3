// Lock-free first-in, first-out queue through which samples, stream types and
// messages cross threads.
//
//   vexo_util::lock_free_queue<cItem> oQueue(0, true);
//   oQueue.Push(oItem);                  // from any number of threads
//   while (oQueue.Pop(&oItem) == ERR_NOERROR) { ... }   // one popper at a time
//   if (oQueue.TakePushed())                // or a batch: what is there now
//       while (oQueue.PopTaken([&](cItem& oNodeItem) { ... })) {}
//
// One node per item. A push links its node onto a stack of new items with
// one exchange; the popper takes the whole stack at once, turns it round into
// arrival order and pops from that chain of its own, so it meets the pushers
// once per batch instead of once per item. The node of the item popped last
// stays behind as the dummy until the next pop.
//
// Nodes are never returned to the heap while the queue lives: they cycle
// through lock-free stacks of spare nodes (free_list), whose links are 64-bit
// words carrying a node pointer and a 16-bit tag that every exchange bumps, so
// an exchange fails when a word was changed and changed back in between (ABA),
// and reading the link of a node that another thread has just taken out is
// always reading valid memory. There are several spare stacks; a pusher starts
// at the one its stack address picks, so pushers on different threads seldom
// meet there, and then looks at the others, the one filled last first. A
// growing queue gathers the nodes its pops retire and stacks them as one
// chain, the stacks in turn, and hands them back at once when a pop finds the
// queue empty.
//
// Pushes may run concurrently with each other and with a pop. Pops of one
// queue must be serialised by the caller.
#ifndef VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
#define VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <type_traits>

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

/// Waits a little longer after each lost exchange, so that contending
/// threads stop taking the cache line from one another.
class exchange_backoff
{
public:
    void Pause()
    {
        for (tUInt32 nSpin = 0; nSpin < m_nSpins; ++nSpin)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#elif defined(__aarch64__)
            __asm__ __volatile__("yield");
#endif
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

/// A number below @p nCount that differs between threads and stays the same
/// within one: taken from the calling stack's address, which needs no
/// thread-local storage.
inline tSize stack_slot(tSize nCount)
{
    const tUInt64 nBlock = reinterpret_cast<tUInt64>(__builtin_frame_address(0)) >> 16;
    return static_cast<tSize>(((nBlock * 0x9E3779B97F4A7C15ULL) >> 40) % nCount);
}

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
    struct cNode
    {
        tagged_ptr<cNode> m_pNext;
        T m_oData;
    };

    typedef tagged_ptr<cNode> tTaggedNodePtr;

    /// @p nReserve spare nodes are made up front (the dummy comes on top);
    /// @p bGrow lets a push take a new node from the heap when none is spare.
    lock_free_queue(tUInt nReserve, tBool bGrow) : m_bGrow(bGrow)
    {
        for (tUInt nNode = 0; nNode < nReserve; ++nNode)
        {
            m_aSpare[0].oNodes.AddFreeNode(new cNode());
        }
        m_pDummy = new cNode();
    }

    virtual ~lock_free_queue()
    {
        T oItem = T();
        while (Pop(&oItem) == ERR_NOERROR)
        {
        }
        delete m_pDummy;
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
        cNode* pNode = TakeSpareNode();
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
            m_aSpare[0].oNodes.AddFreeNode(pNode);
            throw;
        }
        // A push reads nothing through the top it replaces, so a top that was
        // taken and came back in between does no harm.
        detail::exchange_backoff oBackoff;
        cNode* pTop = m_pNewest.load(std::memory_order_relaxed);
        for (;;)
        {
            pNode->m_pNext.Set(pTop, 0);
            if (m_pNewest.compare_exchange_weak(pTop, pNode, std::memory_order_release,
                                                std::memory_order_relaxed))
            {
                return ERR_NOERROR;
            }
            oBackoff.Pause();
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
        if (m_pOldest == nullptr)
        {
            // A plain read first: polling an empty queue takes no cache line
            // away from the pushers.
            if (m_pNewest.load(std::memory_order_relaxed) == nullptr)
            {
                ReleaseRetired();
                return ERR_EMPTY;
            }
            TakeNewItems();
        }
        cNode* pNode = m_pOldest;
        m_pOldest = pNode->m_pNext.GetPtr();
        *pValue = pNode->m_oData;
        // The old dummy retires; the popped node is the dummy now.
        Retire(m_pDummy);
        m_pDummy = pNode;
        return ERR_NOERROR;
    }

    /**
     * For a popper that reads a batch: takes every item pushed so far into
     * the popper's own chain, as a pop that finds its chain empty does.
     * False when there is nothing to take and nothing taken before is left.
     */
    tBool TakePushed()
    {
        if (m_pOldest != nullptr)
        {
            return true;
        }
        if (m_pNewest.load(std::memory_order_relaxed) == nullptr)
        {
            ReleaseRetired();
            return false;
        }
        TakeNewItems();
        return true;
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
        cNode* pNode = m_pOldest;
        if (pNode == nullptr)
        {
            ReleaseRetired();
            return false;
        }
        m_pOldest = pNode->m_pNext.GetPtr();
        fnTake(pNode->m_oData);
        Retire(m_pDummy);
        m_pDummy = pNode;
        return true;
    }

private:
    lock_free_queue(const lock_free_queue&) = delete;
    lock_free_queue& operator=(const lock_free_queue&) = delete;

    static constexpr tSize s_nCacheLine = 64;
    static constexpr tSize s_nSpareStacks = 8;
    // Retired nodes a growing queue gathers before it stacks them as one.
    static constexpr tUInt32 s_nRetiredBatch = 32;

    struct alignas(s_nCacheLine) tSpareStack
    {
        // Growth is the queue's: a push looks at every stack first.
        free_list<cNode, T> oNodes{0, false};
    };

    /// From the pusher's own spare stack, else from the others, the one
    /// filled last first and then those filled before it; a new node when
    /// all are empty and the queue may grow.
    cNode* TakeSpareNode()
    {
        const tSize nOwn = detail::stack_slot(s_nSpareStacks);
        cNode* pNode = m_aSpare[nOwn].oNodes.GetFreeNode();
        if (pNode != nullptr)
        {
            return pNode;
        }
        const tSize nFilledLast = m_nFilledLast.load(std::memory_order_relaxed);
        for (tSize nBack = 0; nBack < s_nSpareStacks; ++nBack)
        {
            const tSize nStack = (nFilledLast + s_nSpareStacks - nBack) % s_nSpareStacks;
            if (nStack == nOwn)
            {
                continue;
            }
            pNode = m_aSpare[nStack].oNodes.GetFreeNode();
            if (pNode != nullptr)
            {
                return pNode;
            }
        }
        return m_bGrow ? new cNode() : nullptr;
    }

    /// Takes every item pushed so far, newest first, and chains them up
    /// oldest first.
    void TakeNewItems()
    {
        cNode* pNewest = m_pNewest.exchange(nullptr, std::memory_order_acquire);
        cNode* pOldest = nullptr;
        while (pNewest != nullptr)
        {
            cNode* pOlder = pNewest->m_pNext.GetPtr();
            pNewest->m_pNext.Set(pOldest, 0);
            pOldest = pNewest;
            pNewest = pOlder;
        }
        m_pOldest = pOldest;
    }

    /// Releases what the node's item holds at once. A queue of fixed reserve
    /// stacks the node at once too (a pop makes room for the next push); a
    /// growing one chains it up first.
    void Retire(cNode* pNode)
    {
        if (!m_bGrow)
        {
            const tSize nStack = NextSpareStack();
            m_aSpare[nStack].oNodes.AddFreeNode(pNode);
            m_nFilledLast.store(nStack, std::memory_order_relaxed);
            return;
        }
        if (!queue_item_emptied_by_pop<T>::value)
        {
            pNode->m_oData = T();
        }
        pNode->m_pNext.Set(m_pRetiredFirst, 0);
        if (m_pRetiredFirst == nullptr)
        {
            m_pRetiredLast = pNode;
        }
        m_pRetiredFirst = pNode;
        if (++m_nRetired == s_nRetiredBatch)
        {
            ReleaseRetired();
        }
    }

    void ReleaseRetired()
    {
        if (m_pRetiredFirst != nullptr)
        {
            const tSize nStack = NextSpareStack();
            m_aSpare[nStack].oNodes.AddFreeNodes(m_pRetiredFirst, m_pRetiredLast);
            m_nFilledLast.store(nStack, std::memory_order_relaxed);
            m_pRetiredFirst = nullptr;
            m_pRetiredLast = nullptr;
            m_nRetired = 0;
        }
    }

    /// The spare stacks take the retired nodes in turn.
    tSize NextSpareStack()
    {
        m_nNextSpareStack = (m_nNextSpareStack + 1) % s_nSpareStacks;
        return m_nNextSpareStack;
    }

    // The pushers' top, the popper's own words and each spare stack on a
    // cache line of their own.
    alignas(s_nCacheLine) std::atomic<cNode*> m_pNewest{nullptr};
    // Where the popper stacked retired nodes last: a hint for the pushers,
    // written once per chain.
    alignas(s_nCacheLine) std::atomic<tSize> m_nFilledLast{0};
    alignas(s_nCacheLine) cNode* m_pOldest = nullptr;
    cNode* m_pDummy = nullptr;
    cNode* m_pRetiredFirst = nullptr;
    cNode* m_pRetiredLast = nullptr;
    tUInt32 m_nRetired = 0;
    tSize m_nNextSpareStack = 0;
    const tBool m_bGrow;
    tSpareStack m_aSpare[s_nSpareStacks];
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
