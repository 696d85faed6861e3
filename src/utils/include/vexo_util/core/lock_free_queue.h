// Lock-free first-in, first-out queue through which samples, stream types and
// messages cross threads.
//
//   vexo_util::lock_free_queue<cItem> oQueue(0, true);
//   oQueue.Push(oItem);                  // from any number of threads
//   while (oQueue.Pop(&oItem) == ERR_NOERROR) { ... }   // one popper at a time
//
// A linked queue with one dummy node at the head. Links are 64-bit words that
// carry a node pointer and a 16-bit tag; every exchange bumps the tag, so an
// exchange fails when a word was changed and changed back in between (ABA).
// Nodes are never returned to the heap while the queue lives: they cycle
// through a lock-free stack of spare nodes, so reading the link of a node that
// another thread has just taken out is always reading valid memory.
//
// Pushes may run concurrently with each other and with a pop. Pops of one
// queue must be serialised by the caller: Pop copies the item out of a node
// before it wins the head exchange.
#ifndef VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
#define VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>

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
        for (;;)
        {
            tTaggedNodePtr pOldTos = m_pFree;
            if (!pOldTos)
            {
                return m_bGrow ? new NodeType() : nullptr;
            }
            // The top may be taken by another thread meanwhile; then this
            // read is stale and the tagged exchange below fails.
            NodeType* pNewTos = pOldTos->m_pNext.GetPtr();
            if (m_pFree.CompareAndSwap(pOldTos, pNewTos))
            {
                return pOldTos.GetPtr();
            }
        }
    }

    /// Releases what the node's item holds and stacks the node.
    void AddFreeNode(NodeType* pNode)
    {
        pNode->m_oData = T();
        for (;;)
        {
            tTaggedNodePtr pOld = m_pFree;
            // The link's tag moves on instead of starting again at 0: a
            // pusher that read this link while the node was the tail must not
            // find the same word again once the node is linked anew.
            pNode->m_pNext.Set(pOld.GetPtr(), static_cast<typename tTaggedNodePtr::tTag>(
                                                  pNode->m_pNext.GetTag() + 1));
            if (m_pFree.CompareAndSwap(pOld, pNode))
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
    lock_free_queue(tUInt nReserve, tBool bGrow) : m_pHead(), m_pTail(), m_oFree(nReserve, bGrow)
    {
        m_pHead.Set(new cNode(), 0);
        m_pTail = m_pHead;
    }

    virtual ~lock_free_queue()
    {
        T oItem = T();
        while (Pop(&oItem) == ERR_NOERROR)
        {
        }
        delete m_pHead.GetPtr();
    }

    /// Queues a copy of @p oValue. ERR_MEMORY when no node is available; with
    /// growth allowed a failing heap allocation throws instead.
    tResult Push(const T& oValue)
    {
        cNode* pNode = m_oFree.GetFreeNode();
        if (pNode == nullptr)
        {
            return ERR_MEMORY;
        }
        try
        {
            pNode->m_oData = oValue;
        }
        catch (...)
        {
            m_oFree.AddFreeNode(pNode);
            throw;
        }
        pNode->m_pNext.Set(nullptr, static_cast<typename tTaggedNodePtr::tTag>(pNode->m_pNext.GetTag() + 1));

        tTaggedNodePtr pTail;
        for (;;)
        {
            pTail = m_pTail;
            memory_barrier();
            tTaggedNodePtr pNext = pTail->m_pNext;
            if (!(pTail == m_pTail))
            {
                continue;
            }
            if (!pNext)
            {
                if (pTail->m_pNext.CompareAndSwap(pNext, pNode))
                {
                    break;
                }
            }
            else
            {
                // The tail lags behind a push that has linked but not yet
                // advanced it: help it along.
                m_pTail.CompareAndSwap(pTail, pNext.GetPtr());
            }
        }
        // Another thread may already have advanced the tail.
        m_pTail.CompareAndSwap(pTail, pNode);
        return ERR_NOERROR;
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
        tTaggedNodePtr pHead;
        for (;;)
        {
            pHead = m_pHead;
            memory_barrier();
            tTaggedNodePtr pTail = m_pTail;
            memory_barrier();
            cNode* pNext = pHead->m_pNext.GetPtr();
            if (!(pHead == m_pHead))
            {
                continue;
            }
            if (pHead.GetPtr() == pTail.GetPtr())
            {
                if (pNext == nullptr)
                {
                    return ERR_EMPTY;
                }
                m_pTail.CompareAndSwap(pTail, pNext);
                continue;
            }
            if (pNext == nullptr)
            {
                continue;
            }
            *pValue = pNext->m_oData;
            if (m_pHead.CompareAndSwap(pHead, pNext))
            {
                break;
            }
        }
        // The old dummy retires; the popped node is the dummy now.
        m_oFree.AddFreeNode(pHead.GetPtr());
        return ERR_NOERROR;
    }

private:
    lock_free_queue(const lock_free_queue&) = delete;
    lock_free_queue& operator=(const lock_free_queue&) = delete;

    tTaggedNodePtr m_pHead;
    tTaggedNodePtr m_pTail;
    free_list<cNode, T> m_oFree;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_LOCK_FREE_QUEUE_H
