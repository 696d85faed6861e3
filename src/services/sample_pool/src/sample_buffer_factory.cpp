/*
 * Hands out reference-counted sample buffers from a stock and takes them back when their last
 * reference goes. GetBuffer takes a stocked buffer or makes one, and sizes it if asked; Destroy
 * leads to TakeBackBuffer, which frees the memory and returns the object under its generation
 * number. Stocked buffers therefore hold no memory: the objects are pooled, while their memory
 * comes from the allocator service when they grow. The allocator reference is static, so buffers
 * of different factories share it. The constructor sets it if none is set; the end of the current
 * factory or the shutdown of the pool clears it.
 */
#include <vexosamplepool/sample_buffer_factory.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_util/core/memory_block.h>

#include <cstring>
#include <new>

namespace vexo
{
namespace system
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using services::ant::IMemoryAllocator;
using streaming::ant::ISampleBuffer;

namespace
{

// Adds one place to the trace of a failure. A refused Alloc under GetBuffer passes through here in
// Reserve, Resize and GetBuffer in turn.
tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

} // namespace

// s_pAllocator holds the reference and changes under s_oWriteMutex. s_pAllocatorUsed is the same
// object as a raw pointer, so that buffers can reach it without taking that mutex.
object_ptr<IMemoryAllocator> cSampleBufferFactory::s_pAllocator;
std::atomic<IMemoryAllocator*> cSampleBufferFactory::s_pAllocatorUsed{nullptr};
vexo_util::cRetireGuard cSampleBufferFactory::s_oReaders;
std::mutex cSampleBufferFactory::s_oWriteMutex;

template <typename USE>
tResult cSampleBufferFactory::WithAllocator(USE&& fnUse)
{
    // The reader is entered before the pointer is loaded. SetAllocator stores the new pointer
    // first and waits for readers afterwards, so an allocator seen here keeps its reference until
    // fnUse has returned.
    vexo_util::cRetireGuard::cReader oRead(s_oReaders);
    IMemoryAllocator* pAllocator = s_pAllocatorUsed.load();
    if (pAllocator == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "The sample pool has no memory allocator", __LINE__,
                       __FILE__, "WithAllocator");
    }
    return fnUse(*pAllocator);
}

tVoid cSampleBufferFactory::SetAllocator(const object_ptr<IMemoryAllocator>& i_pAllocator)
{
    object_ptr<IMemoryAllocator> pOld;
    {
        std::lock_guard<std::mutex> oLock(s_oWriteMutex);
        s_pAllocatorUsed.store(i_pAllocator.Get());
        // A reader of the old allocator may still be inside it.
        s_oReaders.WaitForReaders();
        pOld = s_pAllocator;
        s_pAllocator = i_pAllocator;
    }
    // The last reference may end the service: outside the lock.
    pOld.Reset();
}

cSampleBufferFactory::cSampleBuffer::cSampleBuffer(tUInt64 i_nGeneration)
    : m_pMemory(nullptr), m_nSize(0), m_nCapacity(0), m_nGeneration(i_nGeneration)
{
}

cSampleBufferFactory::cSampleBuffer::~cSampleBuffer()
{
    Free();
}

tVoid cSampleBufferFactory::cSampleBuffer::Destroy() const
{
    TakeBackBuffer(const_cast<cSampleBuffer*>(this));
}

tResult cSampleBufferFactory::cSampleBuffer::Lock() const
{
    return dava::ant::cSharedLockedObject::Lock();
}

tResult cSampleBufferFactory::cSampleBuffer::Unlock() const
{
    return dava::ant::cSharedLockedObject::Unlock();
}

tResult cSampleBufferFactory::cSampleBuffer::LockShared() const
{
    return dava::ant::cSharedLockedObject::LockShared();
}

tResult cSampleBufferFactory::cSampleBuffer::UnlockShared() const
{
    return dava::ant::cSharedLockedObject::UnlockShared();
}

tResult cSampleBufferFactory::cSampleBuffer::Write(const base::ant::IRawMemory& i_oBufferWrite)
{
    const tSize nSize = i_oBufferWrite.GetSize();
    const tVoid* pSource = i_oBufferWrite.Get();
    if (nSize != 0 && pSource == nullptr)
    {
        return ERR_POINTER;
    }
    // A source inside this buffer is no longer than the capacity, so Reserve returns at once and
    // pSource stays valid. It may still overlap the target, hence memmove below.
    const tResult oResult = Reserve(nSize);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "Write");
    }
    // The source may be this buffer's own bytes, or a part of them.
    if (nSize != 0 && pSource != m_pMemory)
    {
        std::memmove(m_pMemory, pSource, nSize);
    }
    m_nSize = nSize;
    return ERR_NOERROR;
}

tResult cSampleBufferFactory::cSampleBuffer::Read(base::ant::IRawMemory&& o_oBufferRead) const
{
    return o_oBufferRead.Set(m_pMemory, m_nSize);
}

tVoid* cSampleBufferFactory::cSampleBuffer::GetPtr()
{
    return m_pMemory;
}

const tVoid* cSampleBufferFactory::cSampleBuffer::GetPtr() const
{
    return m_pMemory;
}

tSize cSampleBufferFactory::cSampleBuffer::GetSize() const
{
    return m_nSize;
}

tSize cSampleBufferFactory::cSampleBuffer::GetCapacity() const
{
    return m_nCapacity;
}

tResult cSampleBufferFactory::cSampleBuffer::Reserve(tSize i_szSize)
{
    if (m_nCapacity >= i_szSize)
    {
        return ERR_NOERROR;
    }
    const tResult oResult = WithAllocator(
        [&](IMemoryAllocator& oAllocator)
        {
            tVoid* pMemory = nullptr;
            std::size_t szAllocated = 0;
            // Nothing is changed before Alloc has succeeded, so a refusal leaves memory, size and
            // capacity as they were.
            const tResult oAlloc = oAllocator.Alloc(i_szSize, pMemory, szAllocated);
            if (oAlloc.IsFailed())
            {
                return oAlloc;
            }
            if (m_pMemory != nullptr)
            {
                // Only the valid bytes move: a 32-byte block with size 4 that grows to 100 has 4
                // bytes copied.
                vexo_util::cMemoryBlock::MemCopy(pMemory, m_pMemory, m_nSize);
                oAllocator.Free(m_pMemory);
            }
            m_pMemory = pMemory;
            // The capacity is what the allocator reports, not what was asked for; a later Reserve
            // up to that figure needs no new block.
            m_nCapacity = szAllocated;
            return tResult(ERR_NOERROR);
        });
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "Reserve");
    }
    return ERR_NOERROR;
}

tResult cSampleBufferFactory::cSampleBuffer::Resize(tSize i_szSize)
{
    const tResult oResult = Reserve(i_szSize);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "Resize");
    }
    // Shrinking lowers the size and keeps the block. Bytes gained by growing are not set here.
    m_nSize = i_szSize;
    return ERR_NOERROR;
}

tVoid cSampleBufferFactory::cSampleBuffer::Free()
{
    if (m_pMemory != nullptr)
    {
        // Without an allocator the memory is left where it is: there is
        // nothing it could go back through.
        WithAllocator([this](IMemoryAllocator& oAllocator) { return oAllocator.Free(m_pMemory); });
    }
    m_pMemory = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}

cSampleBufferFactory::cSampleBufferFactory(tUInt64 i_nPreallocationCount)
{
    // Skipped while an allocator is set, so a factory made beside a living one uses the allocator
    // already there.
    if (s_pAllocatorUsed.load() == nullptr)
    {
        object_ptr<IMemoryAllocator> pAllocator;
        const tResult oLookup =
            _runtime != nullptr
                ? _runtime->GetObject(pAllocator)
                : tResult(ERR_NOT_INITIALIZED, "No runtime to find the memory allocator in",
                          __LINE__, __FILE__, "cSampleBufferFactory");
        if (oLookup.IsFailed())
        {
            throw annotated(oLookup, __LINE__, "cSampleBufferFactory");
        }
        SetAllocator(pAllocator);
    }
    for (tUInt64 nBuffer = 0; nBuffer < i_nPreallocationCount; ++nBuffer)
    {
        // Until Add succeeds the buffer belongs to this loop, which must delete it; after a failed
        // new that deletes null, which does nothing.
        cSampleBuffer* pBuffer = new (std::nothrow) cSampleBuffer(m_oStock.Generation());
        if (pBuffer == nullptr || !m_oStock.Add(pBuffer))
        {
            delete pBuffer;
            throw tResult(ERR_MEMORY, "No memory for the pre-allocated sample buffers", __LINE__,
                          __FILE__, "cSampleBufferFactory");
        }
    }
    // Published last, so a constructor that throws has not published its stock.
    m_oStock.Publish();
}

cSampleBufferFactory::~cSampleBufferFactory()
{
    // Asked before Retire, while the answer still tells whether a newer factory has taken over. If
    // one has, the shared allocator must stay for it.
    const tBool bCurrent = m_oStock.IsCurrent();
    m_oStock.Retire();
    if (bCurrent)
    {
        ClearMemoryManagerReferences();
    }
}

tResult cSampleBufferFactory::GetBuffer(iobject_ptr<ISampleBuffer>& o_pBuffer, tSize i_szPreAllocateSize)
{
    cSampleBuffer* pBuffer = m_oStock.Take();
    if (pBuffer == nullptr)
    {
        // The preallocation count is no limit: a buffer made here carries the same generation and
        // joins the stock when it comes back.
        pBuffer = new (std::nothrow) cSampleBuffer(m_oStock.Generation());
        if (pBuffer == nullptr)
        {
            return tResult(ERR_MEMORY, "No memory for a sample buffer", __LINE__, __FILE__, "GetBuffer");
        }
    }
    // Counted before the buffer can come back through a failing Resize.
    m_oStock.CountHandOut();
    object_ptr<ISampleBuffer> pHandedOut = dava::ant::wrap_pooled_object<ISampleBuffer>(pBuffer);
    if (!pHandedOut)
    {
        // Nothing holds it: the return a last reference would make.
        TakeBackBuffer(pBuffer);
        return tResult(ERR_MEMORY, "No memory for the reference count of a sample buffer", __LINE__,
                       __FILE__, "GetBuffer");
    }
    if (i_szPreAllocateSize != 0)
    {
        // On failure pHandedOut is the only reference; its end sends the buffer back to the stock,
        // and o_pBuffer is left untouched.
        const tResult oResult = pHandedOut->Resize(i_szPreAllocateSize);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "GetBuffer");
        }
    }
    return o_pBuffer.Reset(pHandedOut);
}

tResult cSampleBufferFactory::GetCacheUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const
{
    m_oStock.GetUsage(o_nUsed, o_nCached);
    return ERR_NOERROR;
}

tVoid cSampleBufferFactory::TakeBackBuffer(cSampleBuffer* i_pBuffer)
{
    // Free comes first: once Return has the buffer, another thread may already be taking it out
    // again.
    i_pBuffer->Free();
    pooled_stock<cSampleBuffer>::Return(i_pBuffer, i_pBuffer->m_nGeneration);
}

tVoid cSampleBufferFactory::ClearMemoryManagerReferences()
{
    SetAllocator(object_ptr<IMemoryAllocator>());
}

} // namespace ant
} // namespace system
} // namespace vexo
