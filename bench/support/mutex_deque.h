// The plain baseline of the queue benchmarks: a std::deque behind a
// std::mutex, pushed to and popped from as the lock-free queue is:
//
//     bench_support::cMutexDeque<tItem> oQueue;
//     oQueue.Push(oItem);            // any thread
//     if (oQueue.Pop(&oItem)) { ... }
#ifndef VEXO_BENCH_SUPPORT_MUTEX_DEQUE_H
#define VEXO_BENCH_SUPPORT_MUTEX_DEQUE_H

#include <deque>
#include <mutex>

namespace bench_support
{

template <typename T>
class cMutexDeque
{
public:
    bool Push(const T& oItem)
    {
        std::lock_guard<std::mutex> oGuard(m_oLock);
        m_oItems.push_back(oItem);
        return true;
    }
    bool Pop(T* pItem)
    {
        std::lock_guard<std::mutex> oGuard(m_oLock);
        if (m_oItems.empty())
        {
            return false;
        }
        *pItem = m_oItems.front();
        m_oItems.pop_front();
        return true;
    }

private:
    std::mutex m_oLock;
    std::deque<T> m_oItems;
};

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_MUTEX_DEQUE_H
