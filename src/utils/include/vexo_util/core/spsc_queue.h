// First-in, first-out queue between one producer and one consumer, without
// locks and without atomic read-modify-write operations: for a queue that a
// single thread fills and a single thread empties (it may be the same one).
//
//   vexo_util::spsc_queue<cItem> oQueue;
//   oQueue.Push(std::move(oItem));          // one pusher at a time
//   while (oQueue.Pop(oItem)) { ... }       // one popper at a time
//
// A linked list of nodes that hold one item each and a flag whether it is
// there. The pusher fills its newest node again once the popper has taken
// that node's item, and links a new node behind it only while the item is
// still there; the popper moves on to the next node once its own is empty.
// So a queue that is emptied as fast as it is filled keeps to one node. The
// pusher takes the nodes the popper has left behind back for new items, so
// once warm the queue allocates nothing. Nodes are freed with the queue.
//
// Pushes of one queue must be serialised by the caller, and so must pops; a
// push may run concurrently with a pop. Construction and destruction are not
// thread-safe.
#ifndef VEXO_UTIL_CORE_SPSC_QUEUE_H
#define VEXO_UTIL_CORE_SPSC_QUEUE_H

#include <vexo_util/core/types.h>

#include <atomic>
#include <utility>

namespace vexo_util
{

template <typename T>
class spsc_queue
{
public:
    spsc_queue()
    {
        cNode* pFirst = new cNode();
        m_pWrite = pFirst;
        m_pSpare = pFirst;
        m_pSpareEnd = pFirst;
        m_pRead.store(pFirst, std::memory_order_relaxed);
    }

    ~spsc_queue()
    {
        // Every node is on the one chain, the spare ones first.
        cNode* pNode = m_pSpare;
        while (pNode != nullptr)
        {
            cNode* pNext = pNode->m_pNext.load(std::memory_order_relaxed);
            delete pNode;
            pNode = pNext;
        }
    }

    spsc_queue(const spsc_queue&) = delete;
    spsc_queue& operator=(const spsc_queue&) = delete;

    /// Queues @p oValue, moved in. A failing heap allocation, or a move that
    /// throws, leaves the queue as it was.
    tVoid Push(T&& oValue)
    {
        PushFilled([&oValue](T& oNodeItem) { oNodeItem = std::move(oValue); });
    }

    /**
     * Queues the item that @p fnFill writes into the node's item in place;
     * it finds a value-initialised or a moved-from item there. A failing
     * heap allocation or an exception of @p fnFill leaves the queue as it
     * was.
     */
    template <typename FILL>
    tVoid PushFilled(FILL&& fnFill)
    {
        PushFilledIf([&fnFill](T& oNodeItem) {
            fnFill(oNodeItem);
            return true;
        });
    }

    /**
     * As PushFilled, for a source that may have no item: @p fnFill returns
     * whether it wrote one, and on false nothing is queued and the node,
     * which must hold what it held before, is kept for the next push. True
     * when an item was queued.
     */
    template <typename FILL>
    tBool PushFilledIf(FILL&& fnFill)
    {
        cNode* pWrite = m_pWrite;
        // Taken: the popper is done with the item that was there.
        if (__builtin_expect(!pWrite->m_bFull.load(std::memory_order_acquire), 1))
        {
            if (!fnFill(pWrite->m_oData))
            {
                return false;
            }
            // Publishes the item to the popper.
            pWrite->m_bFull.store(true, std::memory_order_release);
            return true;
        }
        return PushBehind(pWrite, fnFill);
    }

    /// The oldest item, left in place, or null when there is none; for the
    /// popper only, valid until its next pop.
    const T* Front() const
    {
        const cNode* pRead = m_pRead.load(std::memory_order_relaxed);
        if (pRead->m_bFull.load(std::memory_order_acquire))
        {
            return &pRead->m_oData;
        }
        const cNode* pNext = pRead->m_pNext.load(std::memory_order_acquire);
        if (pNext == nullptr)
        {
            return nullptr;
        }
        // See ReadNode.
        return pRead->m_bFull.load(std::memory_order_acquire) ? &pRead->m_oData : &pNext->m_oData;
    }

    /// Whether the queue looked empty. Any thread may ask: nodes live as long
    /// as the queue, so the answer is stale at worst while another thread
    /// pops; to the popper itself it is exact.
    tBool LooksEmpty() const
    {
        const cNode* pRead = m_pRead.load(std::memory_order_acquire);
        return !pRead->m_bFull.load(std::memory_order_acquire) &&
               pRead->m_pNext.load(std::memory_order_acquire) == nullptr;
    }

    /// Moves the oldest item to @p oValue; false when there is none (then
    /// @p oValue is not touched). The node keeps only the moved-from item.
    tBool Pop(T& oValue)
    {
        return PopIf([&oValue](T& oNodeItem) {
            oValue = std::move(oNodeItem);
            return true;
        });
    }

    /**
     * Hands the oldest item, in its node, to @p fnTake, which returns
     * whether it takes it: then the item leaves the queue, and what
     * @p fnTake did not move out stays in the node until a push reuses it.
     * False when there is no item or @p fnTake left it queued.
     */
    template <typename TAKE>
    tBool PopIf(TAKE&& fnTake)
    {
        cNode* pNode = ReadNode();
        if (pNode == nullptr || !fnTake(pNode->m_oData))
        {
            return false;
        }
        // Hands the node's item place back to the pusher.
        pNode->m_bFull.store(false, std::memory_order_release);
        return true;
    }

private:
    // On lines of its own, the flag and the link before the item: a push
    // and a pop of a small item touch the node's first line only, and the
    // nodes of the two threads do not share lines.
    struct alignas(64) cNode
    {
        std::atomic<cNode*> m_pNext{nullptr};
        std::atomic<tBool> m_bFull{false};
        T m_oData;
    };

    /// Out of line: a warm queue does not get here, and its pushes need
    /// nothing of it.
    __attribute__((noinline)) static cNode* NewNode() { return new cNode(); }

    /// PushFilledIf while @p pWrite, the newest node, still holds its item:
    /// the item goes into a node linked behind it.
    template <typename FILL>
    tBool PushBehind(cNode* pWrite, FILL& fnFill)
    {
        const tBool bSpare = HasSpareNode();
        cNode* pNode = bSpare ? m_pSpare : NewNode();
        tBool bFilled = false;
        try
        {
            bFilled = fnFill(pNode->m_oData);
        }
        catch (...)
        {
            if (!bSpare)
            {
                delete pNode;
            }
            throw;
        }
        if (!bFilled)
        {
            if (!bSpare)
            {
                // Spare from now on: the spare nodes are the pusher's alone.
                pNode->m_pNext.store(m_pSpare, std::memory_order_relaxed);
                m_pSpare = pNode;
            }
            return false;
        }
        if (bSpare)
        {
            m_pSpare = pNode->m_pNext.load(std::memory_order_relaxed);
        }
        pNode->m_pNext.store(nullptr, std::memory_order_relaxed);
        pNode->m_bFull.store(true, std::memory_order_relaxed);
        // Publishes the node, and so its item, to the popper; the pusher
        // leaves pWrite alone from here on.
        pWrite->m_pNext.store(pNode, std::memory_order_release);
        m_pWrite = pNode;
        return true;
    }

    /// Whether a node before the popper's is free for the next push; looks
    /// at the popper's progress only when the spare nodes seen so far are
    /// used.
    tBool HasSpareNode()
    {
        if (m_pSpare == m_pSpareEnd)
        {
            m_pSpareEnd = m_pRead.load(std::memory_order_acquire);
        }
        return m_pSpare != m_pSpareEnd;
    }

    /// The popper's node that holds the oldest item, or null when there is
    /// none; moves on from an emptied node that has one behind it.
    cNode* ReadNode()
    {
        cNode* pRead = m_pRead.load(std::memory_order_relaxed);
        if (pRead->m_bFull.load(std::memory_order_acquire))
        {
            // Never null: the caller need not ask.
            if (pRead == nullptr)
            {
                __builtin_unreachable();
            }
            return pRead;
        }
        cNode* pNext = pRead->m_pNext.load(std::memory_order_acquire);
        if (pNext == nullptr)
        {
            return nullptr;
        }
        // The pusher links a node only when it found this one's item still
        // there, and then never fills this one again: it may have been
        // filled after the first look, but not after this one.
        if (pRead->m_bFull.load(std::memory_order_acquire))
        {
            return pRead;
        }
        // Hands the emptied node back to the pusher; a linked node holds
        // its item until this popper takes it.
        m_pRead.store(pNext, std::memory_order_release);
        return pNext;
    }

    // On one line: a reader's flush and its reads mostly run one after the
    // other on one thread, and the nodes move between the threads anyway.
    // The popper's: the node it reads from.
    std::atomic<cNode*> m_pRead{nullptr};
    // The pusher's: the newest node, the oldest spare node and where the
    // spare nodes end as last seen (the popper's node at that time).
    cNode* m_pWrite = nullptr;
    cNode* m_pSpare = nullptr;
    cNode* m_pSpareEnd = nullptr;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_SPSC_QUEUE_H
