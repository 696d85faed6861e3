// Marks of the CreateInstance calls that run without the registry lock, so
// that a class change neither races with their lookups nor releases a
// factory that one of them still calls. Every thread writes only its own
// slot: concurrent creations share no memory that they write.
#ifndef VEXO_DAVA_SRC_RUNTIME_CLASS_READERS_H
#define VEXO_DAVA_SRC_RUNTIME_CLASS_READERS_H

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

/**
 * The calling side: a thread marks its lookup (BeginLookup, EndLookup) and,
 * once it has found a factory, the call of that factory (BeginCall inside
 * the lookup, EndCall after the call). The changing side, under the
 * registry lock: WaitForLookups before the class registry changes, Retire
 * for a factory whose class has gone.
 */
class cClassReaders
{
public:
    /// One thread's marks. Slots are never freed; a thread's slot is reused
    /// by a later thread once it has ended.
    struct alignas(64) tSlot
    {
        /// 1 while the thread looks a class up.
        std::atomic<tUInt32> nLookup{0};
        /// Factory calls of the thread in progress (they nest).
        std::atomic<tUInt32> nCalls{0};
        /// Counts the times nCalls went back to 0.
        std::atomic<tUInt64> ui64Idle{0};
        std::atomic<tBool> bInUse{false};
        tSlot* pNext = nullptr;
    };

    cClassReaders() = default;
    cClassReaders(const cClassReaders&) = delete;
    cClassReaders& operator=(const cClassReaders&) = delete;
    /// Releases the factories still kept; no call may run any more.
    ~cClassReaders();

    /// The calling thread's slot; null while the thread ends.
    static tSlot* ThisThread();

    static tVoid BeginLookup(tSlot& io_sSlot)
    {
        io_sSlot.nLookup.store(1, std::memory_order_seq_cst);
    }
    static tVoid EndLookup(tSlot& io_sSlot)
    {
        io_sSlot.nLookup.store(0, std::memory_order_release);
    }
    /// Inside the lookup: EndLookup publishes it to the changing side.
    static tVoid BeginCall(tSlot& io_sSlot)
    {
        io_sSlot.nCalls.store(io_sSlot.nCalls.load(std::memory_order_relaxed) + 1,
                              std::memory_order_relaxed);
    }
    /// Ends a call; the last call of a thread releases the retired factories
    /// that waited only for it.
    tVoid EndCall(tSlot& io_sSlot);

    /// Ends the call of a slot (when there is one) as it goes out of scope.
    class cCall
    {
    public:
        cCall(cClassReaders& io_oReaders, tSlot* i_pSlot) : m_oReaders(io_oReaders), m_pSlot(i_pSlot)
        {
        }
        cCall(const cCall&) = delete;
        cCall& operator=(const cCall&) = delete;
        ~cCall()
        {
            if (m_pSlot != nullptr)
            {
                m_oReaders.EndCall(*m_pSlot);
            }
        }

    private:
        cClassReaders& m_oReaders;
        tSlot* m_pSlot;
    };

    /// Waits until no thread is inside a lookup.
    static tVoid WaitForLookups();

    /**
     * Takes over a factory whose class is no longer registered: releases it
     * at once when no thread calls a factory, else keeps it until the calls
     * in progress now have ended.
     */
    tVoid Retire(object_ptr<const IClassFactory>& io_pFactory);

private:
    struct tRetired
    {
        object_ptr<const IClassFactory> pFactory;
        /// The slots that were calling, with their idle count then.
        std::vector<std::pair<const tSlot*, tUInt64>> vecBusy;
    };

    static tBool IsDone(const tRetired& i_sRetired);
    tVoid ReleaseDone();

    std::mutex m_oMutex;
    std::vector<tRetired> m_vecRetired;
    std::atomic<tSize> m_szRetired{0};
};

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_SRC_RUNTIME_CLASS_READERS_H
