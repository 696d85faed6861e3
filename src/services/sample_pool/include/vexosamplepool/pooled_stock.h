// The stock of one kind of pooled object (samples, buffers) with its used
// and cached counts, and the return of an object whose last reference went.
// One stock per kind is current at a time: returns go there, but only for
// objects of its own generation (made by it); any other object is deleted,
// so that a stock that has gone is never touched.
//
//     pooled_stock<cItem> m_oStock;             // member of the factory
//     m_oStock.Publish();                       // returns come here now
//     cItem* pItem = m_oStock.Take();           // null when the stock is empty
//     pooled_stock<cItem>::Return(pItem, nGeneration);  // any thread
//
// Taking and returning are lock-free; Retire (and the destructor) waits for
// returns in flight before it deletes what the stock holds.
#ifndef VEXOSAMPLEPOOL_POOLED_STOCK_H
#define VEXOSAMPLEPOOL_POOLED_STOCK_H

#include <vexo_util/core/lock_free_stack.h>
#include <vexo_util/core/retire_guard.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <mutex>

namespace vexo
{
namespace system
{
namespace ant
{

/// A number never handed out before in this deliverable; never 0.
inline tUInt64 next_factory_generation()
{
    static std::atomic<tUInt64> s_nLast{0};
    return s_nLast.fetch_add(1) + 1;
}

template <typename T>
class pooled_stock
{
public:
    pooled_stock()
        : m_oFreeStack(0, true), m_nUsedCount(0), m_nCachedCount(0), m_nGeneration(next_factory_generation())
    {
    }

    ~pooled_stock() { Retire(); }

    pooled_stock(const pooled_stock&) = delete;
    pooled_stock& operator=(const pooled_stock&) = delete;

    /// The generation its objects are made with.
    tUInt64 Generation() const { return m_nGeneration; }

    /// Makes this the stock that returns go to.
    tVoid Publish()
    {
        std::lock_guard<std::mutex> oLock(s_oWriteMutex);
        s_pInstance.store(this);
    }

    tBool IsCurrent() const { return s_pInstance.load() == this; }

    /// No return reaches the stock from here on; deletes what it holds.
    tVoid Retire()
    {
        {
            std::lock_guard<std::mutex> oLock(s_oWriteMutex);
            if (s_pInstance.load() == this)
            {
                s_pInstance.store(nullptr);
            }
            // A return in flight may still be pushing onto this stock.
            s_oReaders.WaitForReaders();
        }
        T* pObject = nullptr;
        while (m_oFreeStack.Pop(pObject).IsOk())
        {
            delete pObject;
        }
    }

    /// An object of the stock, or null when it is empty.
    T* Take()
    {
        T* pObject = nullptr;
        if (m_oFreeStack.Pop(pObject).IsFailed())
        {
            return nullptr;
        }
        m_nCachedCount.fetch_sub(1);
        return pObject;
    }

    /// Puts an object (never handed out) into the stock; false when there is
    /// no memory for it.
    tBool Add(T* i_pObject)
    {
        if (m_oFreeStack.Push(i_pObject).IsFailed())
        {
            return false;
        }
        m_nCachedCount.fetch_add(1);
        return true;
    }

    tVoid CountHandOut() { m_nUsedCount.fetch_add(1); }

    tVoid GetUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const
    {
        o_nUsed = m_nUsedCount.load();
        o_nCached = m_nCachedCount.load();
    }

    /// The return of @p i_pObject of @p i_nGeneration: into the current
    /// stock when it made the object, else (or without room) deleted.
    static tVoid Return(T* i_pObject, tUInt64 i_nGeneration)
    {
        tBool bStocked = false;
        {
            vexo_util::cRetireGuard::cReader oRead(s_oReaders);
            pooled_stock* pStock = s_pInstance.load();
            if (pStock != nullptr && pStock->m_nGeneration == i_nGeneration)
            {
                bStocked = pStock->m_oFreeStack.Push(i_pObject).IsOk();
                pStock->m_nUsedCount.fetch_sub(1);
                if (bStocked)
                {
                    pStock->m_nCachedCount.fetch_add(1);
                }
            }
        }
        if (!bStocked)
        {
            delete i_pObject;
        }
    }

private:
    vexo_util::lock_free_stack<T*> m_oFreeStack;
    std::atomic<tUInt32> m_nUsedCount;
    std::atomic<tUInt32> m_nCachedCount;
    const tUInt64 m_nGeneration;

    /// The stock returning objects go to, read under s_oReaders.
    static std::atomic<pooled_stock*> s_pInstance;
    static vexo_util::cRetireGuard s_oReaders;
    /// Serialises the writers of s_pInstance.
    static std::mutex s_oWriteMutex;
};

template <typename T>
std::atomic<pooled_stock<T>*> pooled_stock<T>::s_pInstance{nullptr};
template <typename T>
vexo_util::cRetireGuard pooled_stock<T>::s_oReaders;
template <typename T>
std::mutex pooled_stock<T>::s_oWriteMutex;

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_POOLED_STOCK_H
