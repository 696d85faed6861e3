// Lock-free last-in, first-out stack, the stock of pooled objects that any
// thread takes from and gives back to:
//
//   vexo_util::lock_free_stack<cItem*> oStock(0, true);
//   oStock.Push(pItem);                            // any thread
//   if (oStock.Pop(pItem) == ERR_NOERROR) { ... }  // any thread
//
// The head is a tagged word swapped by compare-and-swap; the tag grows with
// every swap, so a node popped and pushed again between a reader's load and
// its swap is not taken for the old head (ABA). Nodes come from the stack's
// own free list and go back there: they are never returned to the heap
// while the stack lives, so reading the link of a node that another thread
// has just popped is always reading valid memory.
//
// Push and Pop may run concurrently on any number of threads.
#ifndef VEXO_UTIL_CORE_LOCK_FREE_STACK_H
#define VEXO_UTIL_CORE_LOCK_FREE_STACK_H

#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <new>

namespace vexo_util
{

template <typename T>
class lock_free_stack
{
public:
    struct cNode
    {
        tagged_ptr<cNode> m_pNext;
        T m_oData;
    };

    typedef tagged_ptr<cNode> tTaggedNodePtr;

    /// @p nReserve spare nodes are made up front; @p bGrow lets a push take
    /// a new node from the heap when none is spare.
    lock_free_stack(tUInt32 nReserve, tBool bGrow) : m_pHead(), m_oFree(nReserve, bGrow) {}

    /// Pops what is left without touching the elements; the free list
    /// deletes every node.
    ~lock_free_stack()
    {
        for (cNode* pNode = m_pHead.GetPtr(); pNode != nullptr;)
        {
            cNode* pNext = pNode->m_pNext.GetPtr();
            m_oFree.AddFreeNode(pNode);
            pNode = pNext;
        }
        m_pHead.Set(nullptr, 0);
    }

    lock_free_stack(const lock_free_stack&) = delete;
    lock_free_stack& operator=(const lock_free_stack&) = delete;

    /// Stacks a copy of @p oValue. ERR_MEMORY when no node is spare and
    /// growing is not allowed, or the heap has none; nothing is stacked then.
    tResult Push(const T& oValue)
    {
        cNode* pNode = nullptr;
        try
        {
            pNode = m_oFree.GetFreeNode();
        }
        catch (const std::bad_alloc&)
        {
            return ERR_MEMORY;
        }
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
        for (;;)
        {
            tTaggedNodePtr pOld = m_pHead;
            pNode->m_pNext.Set(pOld.GetPtr(), pNode->m_pNext.GetTag());
            if (m_pHead.CompareAndSwap(pOld, pNode))
            {
                return ERR_NOERROR;
            }
        }
    }

    /// The top element into @p oValue; ERR_EMPTY (and @p oValue untouched)
    /// when the stack is empty.
    tResult Pop(T& oValue)
    {
        for (;;)
        {
            tTaggedNodePtr pOld = m_pHead;
            cNode* pTop = pOld.GetPtr();
            if (pTop == nullptr)
            {
                return ERR_EMPTY;
            }
            // Stale when another thread takes the top meanwhile; then the
            // tagged swap below fails.
            cNode* pNext = pTop->m_pNext.GetPtr();
            if (m_pHead.CompareAndSwap(pOld, pNext))
            {
                // The node is this thread's alone from here on.
                oValue = pTop->m_oData;
                m_oFree.AddFreeNode(pTop);
                return ERR_NOERROR;
            }
        }
    }

private:
    tTaggedNodePtr m_pHead;
    free_list<cNode, T> m_oFree;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_LOCK_FREE_STACK_H
