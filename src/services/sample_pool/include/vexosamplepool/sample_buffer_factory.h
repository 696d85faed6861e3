// The pooled sample buffers of the sample pool: the factory stocks buffer
// objects, not memory. A buffer takes its memory from the memory allocator
// service (IMemoryAllocator) when it grows and gives it back as soon as it
// returns to the stock, which happens when its last reference goes:
//
//     object_ptr<ISampleBufferFactory> pFactory(make_object_ptr<cSampleBufferFactory>(256));
//     object_ptr<ISampleBuffer> pBuffer;
//     pFactory->GetBuffer(pBuffer, 100);   // capacity as the allocator reported it
//
// Hand-outs and returns run on any thread without a lock. A buffer that
// comes back after its factory has gone, or another factory has taken its
// place, is deleted; one whose memory allocator has gone keeps its memory
// rather than calling through nothing. The plug-in has one factory at a
// time.
#ifndef VEXOSAMPLEPOOL_SAMPLE_BUFFER_FACTORY_H
#define VEXOSAMPLEPOOL_SAMPLE_BUFFER_FACTORY_H

#include <vexosamplepool/pooled_stock.h>

#include <vexosystemsdk/cache_status_intf.h>
#include <vexosystemsdk/memory_allocator_intf.h>

#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/locked_object.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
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

class cSampleBufferFactory
    : public dava::catwo::object<streaming::ant::ISampleBufferFactory, ICacheStatus>
{
public:
    /// A buffer on memory of the memory allocator service; no lock of its
    /// own, like the streaming library's default buffer. It also answers
    /// ILockedObject, with its ISampleBuffer's base.
    class cSampleBuffer
        : public dava::catwo::object<dava::ant::cSharedLockedObject, dava::ant::ILockedObject,
                                     streaming::ant::ISampleBuffer>
    {
    public:
        /// Without memory; @p i_nGeneration names the factory it belongs to.
        explicit cSampleBuffer(tUInt64 i_nGeneration);
        /// Gives its memory back.
        ~cSampleBuffer() override;

        cSampleBuffer(const cSampleBuffer&) = delete;
        cSampleBuffer& operator=(const cSampleBuffer&) = delete;

        /// Back to the stock of its factory instead of ending.
        tVoid Destroy() const override;

        tResult Lock() const override;
        tResult Unlock() const override;
        tResult LockShared() const override;
        tResult UnlockShared() const override;

        /// ERR_POINTER for null data with a size; on failure the buffer is
        /// unchanged.
        tResult Write(const base::ant::IRawMemory& i_oBufferWrite) override;
        tResult Read(base::ant::IRawMemory&& o_oBufferRead) const override;
        tVoid* GetPtr() override;
        const tVoid* GetPtr() const override;
        tSize GetSize() const override;
        tSize GetCapacity() const override;
        /// A new block from the allocator when the capacity is too small;
        /// the valid bytes move over. On failure the buffer is unchanged.
        tResult Reserve(tSize i_szSize) override;
        /// Shrinking never frees or moves memory.
        tResult Resize(tSize i_szSize) override;

        /// Gives the memory back (results ignored) and clears the fields.
        tVoid Free();

    private:
        friend class cSampleBufferFactory;

        tVoid* m_pMemory;
        tUInt64 m_nSize;
        tUInt64 m_nCapacity;
        tUInt64 m_nGeneration;
    };

    /**
     * Stocks @p i_nPreallocationCount buffers without memory. The first
     * factory looks the memory allocator up in the runtime; the lookup's
     * failure (or ERR_MEMORY) is thrown as its result.
     */
    explicit cSampleBufferFactory(tUInt64 i_nPreallocationCount);
    /// Deletes the stock and, while it is the plug-in's factory, drops the
    /// memory allocator.
    ~cSampleBufferFactory() override;

    cSampleBufferFactory(const cSampleBufferFactory&) = delete;
    cSampleBufferFactory& operator=(const cSampleBufferFactory&) = delete;

    /// A buffer from the stock (a new one when it is empty) sized
    /// @p i_szPreAllocateSize; the allocator's failure is returned and the
    /// buffer goes back to the stock.
    tResult GetBuffer(dava::ant::iobject_ptr<streaming::ant::ISampleBuffer>& o_pBuffer,
                      tSize i_szPreAllocateSize) override;
    tResult GetCacheUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const override;

    /// The return of a buffer whose last reference went.
    static tVoid TakeBackBuffer(cSampleBuffer* i_pBuffer);
    /// Drops the plug-in's reference to the memory allocator.
    static tVoid ClearMemoryManagerReferences();

private:
    /// Runs @p fnUse on the memory allocator while no one can drop it;
    /// ERR_NOT_INITIALIZED without one.
    template <typename USE>
    static tResult WithAllocator(USE&& fnUse);
    static tVoid SetAllocator(const dava::ant::object_ptr<services::ant::IMemoryAllocator>& i_pAllocator);

    /// The stock, current in the plug-in from the construction on.
    pooled_stock<cSampleBuffer> m_oStock;

    /// The allocator every buffer uses; keeps the service alive.
    static dava::ant::object_ptr<services::ant::IMemoryAllocator> s_pAllocator;
    /// What buffers read of s_pAllocator, under s_oReaders.
    static std::atomic<services::ant::IMemoryAllocator*> s_pAllocatorUsed;
    static vexo_util::cRetireGuard s_oReaders;
    /// Serialises the writers of the two above.
    static std::mutex s_oWriteMutex;
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_SAMPLE_BUFFER_FACTORY_H
