// The lock-free queue as the queue benchmarks drive it, beside the mutex
// deque baseline (mutex_deque.h): the same Push and Pop, and the batch pop a
// stream's flush makes of its writer queue.
//
//     bench_support::cLockFreeQueue<tItem> oQueue;
//     oQueue.Push(oItem);            // any thread
//     if (oQueue.Pop(&oItem)) { ... }
//     oQueue.PopBatch([](tItem& oItem) { ... });
#ifndef VEXO_BENCH_SUPPORT_LOCK_FREE_QUEUE_ADAPTER_H
#define VEXO_BENCH_SUPPORT_LOCK_FREE_QUEUE_ADAPTER_H

#include <vexo_util/core/lock_free_queue.h>

namespace bench_support
{

template <typename T>
class cLockFreeQueue
{
public:
    bool Push(const T& oItem)
    {
        return m_oQueue.Push(oItem) == ERR_NOERROR;
    }
    bool Pop(T* pItem)
    {
        return m_oQueue.Pop(pItem) == ERR_NOERROR;
    }
    // What is there now, in a batch; returns how many items were popped.
    template <typename VISIT>
    tUInt64 PopBatch(VISIT fnVisit)
    {
        tUInt64 nPopped = 0;
        if (m_oQueue.TakePushed())
        {
            while (m_oQueue.PopTaken(fnVisit))
            {
                ++nPopped;
            }
        }
        return nPopped;
    }

private:
    // As the system's users build it: no reserve, growth allowed.
    vexo_util::lock_free_queue<T> m_oQueue{0, true};
};

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_LOCK_FREE_QUEUE_ADAPTER_H
