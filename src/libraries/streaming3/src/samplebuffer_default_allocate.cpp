/*
 * Hands out sample buffers through two factories that are made on first use: one gives buffers
 * that hold their own copy of the bytes, the other gives buffers that only point to bytes held
 * elsewhere. An owning buffer can start with its bytes in the same block as the object and moves
 * to a separate cMemoryBlock once it must grow beyond them. Writes and size changes go through
 * Reserve(), so the valid size stays within the capacity. The data methods do not take the
 * buffer's lock themselves, so callers who share a buffer must hold it.
 */
#include <vexostreaming3/samplebuffer_default_allocate.h>

#include "private/single_block_object.h"

#include <cstring>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <atomic>
#include <mutex>
#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cMemoryBlock;

namespace
{

/**
 * One factory object per deliverable. It is made under the lock by the first
 * call that gets memory for it (a failed attempt leaves it to the next call);
 * from then on it is only read, which the flag publishes without the lock.
 */
struct tFactorySingleton
{
    // Written once, before bMade turns true; a reader that skips the mutex may touch it only after
    // it has seen the flag.
    object_ptr<ISampleBufferFactory> pFactory;
    std::atomic<tBool> bMade{false};
    std::mutex oMutex;
};

// Double-checked creation: the first load avoids the mutex once the factory exists, and the
// second, made under the mutex, stops a thread that waited there from making another one. The
// result is empty when the factory cannot be made.
template <typename FACTORY>
object_ptr<ISampleBufferFactory> get_or_make(tFactorySingleton& io_oSingleton)
{
    // The acquire pairs with the release store below, so a thread that sees true also sees the
    // finished pFactory.
    if (!io_oSingleton.bMade.load(std::memory_order_acquire))
    {
        std::lock_guard<std::mutex> oLock(io_oSingleton.oMutex);
        // Relaxed is enough because the mutex already orders this load after a store by an earlier
        // holder.
        if (!io_oSingleton.bMade.load(std::memory_order_relaxed))
        {
            object_ptr<ISampleBufferFactory> pFactory = make_object_ptr<FACTORY>();
            if (!pFactory)
            {
                return object_ptr<ISampleBufferFactory>();
            }
            io_oSingleton.pFactory = pFactory;
            // Must stay behind the assignment to pFactory; set earlier, the flag would let other
            // threads copy a pointer that is still being written.
            io_oSingleton.bMade.store(true, std::memory_order_release);
            return pFactory;
        }
    }
    return io_oSingleton.pFactory;
}

// Function-local, so that the objects exist for callers from static
// initialisers of other units too.
tFactorySingleton& default_factory()
{
    static tFactorySingleton s_pGlobalBufferFactoryDefault;
    return s_pGlobalBufferFactoryDefault;
}

tFactorySingleton& reference_factory()
{
    static tFactorySingleton pInstance;
    return pInstance;
}

/// Refuses memory that claims bytes but has none to give.
tBool is_null_with_size(const base::ant::IRawMemory& i_oMemory, tSize i_nSize)
{
    return i_nSize != 0 && i_oMemory.Get() == nullptr;
}

} // namespace

namespace detail
{

cSampleBufferDefaultNew::cSampleBufferDefaultNew(tSize i_szPreAllocateSize)
    : m_oBuffer(), m_nSize(0)
{
    // Without the memory the buffer stays empty; the factory reports that by
    // the size 0.
    cSampleBufferDefaultNew::Resize(i_szPreAllocateSize);
}

// Uses memory that lies in the object's own block, as GetBuffer() provides it. All i_szSize bytes
// count as valid at once, though the constructor does not initialise them. A null pointer goes
// with size 0 and makes GetPtr() and GetCapacity() turn to m_oBuffer.
cSampleBufferDefaultNew::cSampleBufferDefaultNew(tVoid* i_pInline, tSize i_szSize)
    : m_oBuffer(), m_pInline(i_pInline), m_nInlineCapacity(i_szSize), m_nSize(i_szSize)
{
}

cSampleBufferDefaultNew::~cSampleBufferDefaultNew() = default;

tResult cSampleBufferDefaultNew::Lock() const
{
    return dava::ant::cSharedLockedObject::Lock();
}

tResult cSampleBufferDefaultNew::Unlock() const
{
    return dava::ant::cSharedLockedObject::Unlock();
}

tResult cSampleBufferDefaultNew::LockShared() const
{
    return dava::ant::cSharedLockedObject::LockShared();
}

tResult cSampleBufferDefaultNew::UnlockShared() const
{
    return dava::ant::cSharedLockedObject::UnlockShared();
}

tResult cSampleBufferDefaultNew::Write(const base::ant::IRawMemory& i_oBufferWrite)
{
    try
    {
        const tSize nSize = i_oBufferWrite.GetSize();
        if (is_null_with_size(i_oBufferWrite, nSize))
        {
            return ERR_POINTER;
        }
        // Bytes taken from this buffer's own data fit its present capacity, so Reserve() returns
        // early for them and the source pointer stays valid. A larger write may replace the block,
        // which is why the target pointer is fetched only afterwards.
        tResult oResult = Reserve(nSize);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Write", "");
        }
        // A buffer written from its own bytes (a sample copied into itself)
        // already holds them; a part of them (a sample set from the tail of
        // its own data) overlaps, so the copy is a move.
        tVoid* pData = GetPtr();
        if (nSize != 0 && i_oBufferWrite.Get() != pData)
        {
            std::memmove(pData, i_oBufferWrite.Get(), nSize);
        }
        m_nSize = nSize;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Write");
    }
}

// Offers only the valid bytes, not the whole capacity.
tResult cSampleBufferDefaultNew::Read(base::ant::IRawMemory&& o_oBufferRead) const
{
    return o_oBufferRead.Set(GetPtr(), m_nSize);
}

tVoid* cSampleBufferDefaultNew::GetPtr()
{
    return m_pInline != nullptr ? m_pInline : m_oBuffer.GetPtr();
}

const tVoid* cSampleBufferDefaultNew::GetPtr() const
{
    return m_pInline != nullptr ? m_pInline : m_oBuffer.GetPtr();
}

tSize cSampleBufferDefaultNew::GetSize() const
{
    return m_nSize;
}

tSize cSampleBufferDefaultNew::GetCapacity() const
{
    return m_pInline != nullptr ? m_nInlineCapacity : m_oBuffer.GetSize();
}

// Raises the capacity to at least i_szSize and leaves the valid size alone. With 16 inline bytes,
// all valid, Reserve(10) does nothing, while Reserve(64) allocates 64 bytes, copies 16 and leaves
// the size at 16. Pointers taken from GetPtr() before such a move are stale.
tResult cSampleBufferDefaultNew::Reserve(tSize i_szSize)
{
    try
    {
        if (GetCapacity() >= i_szSize)
        {
            return ERR_NOERROR;
        }
        // A separate block, so that a failure leaves the buffer as it was;
        // only the valid bytes move over.
        cMemoryBlock oNewBuffer;
        tResult oResult = oNewBuffer.Alloc(i_szSize);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Reserve", "");
        }
        cMemoryBlock::MemCopy(oNewBuffer.GetPtr(), GetPtr(), m_nSize);
        // The swap leaves the former block in oNewBuffer, which gives it up at the end of the
        // scope. Clearing m_pInline is what makes GetPtr() choose the new block; the inline bytes
        // then lie unused.
        m_oBuffer.Swap(oNewBuffer);
        m_pInline = nullptr;
        m_nInlineCapacity = 0;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Reserve");
    }
}

// Changes the valid size only once Reserve() has secured the capacity. Shrinking keeps the memory,
// and bytes gained by growing are not initialised here.
tResult cSampleBufferDefaultNew::Resize(tSize i_szSize)
{
    try
    {
        tResult oResult = Reserve(i_szSize);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Resize", "");
        }
        m_nSize = i_szSize;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Resize");
    }
}

cSampleBufferFactoryDefaultNew::cSampleBufferFactoryDefaultNew() = default;

cSampleBufferFactoryDefaultNew::~cSampleBufferFactoryDefaultNew() = default;

// ERR_NOERROR does not promise the requested size: when the large block cannot be had, a second
// attempt with size 0 may still give an empty buffer, so a caller has to check GetSize().
// ERR_MEMORY means that not even the bare object could be made.
tResult cSampleBufferFactoryDefaultNew::GetBuffer(iobject_ptr<ISampleBuffer>& o_pBuffer,
                                                  tSize i_szPreAllocateSize)
{
    using tBlock = private_implementations::single_block_object<cSampleBufferDefaultNew>;
    // The buffer, its counter and its first memory in one block; without
    // memory for the bytes the buffer is made empty.
    object_ptr<cSampleBufferDefaultNew> pBuffer = tBlock::MakeWith(
        i_szPreAllocateSize,
        [i_szPreAllocateSize](tVoid* pPlace, tVoid* pTrailing)
        {
            return new (pPlace)
                cSampleBufferDefaultNew(i_szPreAllocateSize != 0 ? pTrailing : nullptr, i_szPreAllocateSize);
        });
    if (!pBuffer && i_szPreAllocateSize != 0)
    {
        pBuffer = tBlock::MakeWith(0,
                                   [](tVoid* pPlace, tVoid*)
                                   { return new (pPlace) cSampleBufferDefaultNew(nullptr, 0); });
    }
    if (!pBuffer)
    {
        return ERR_MEMORY;
    }
    pBuffer->m_bFromDefaultFactory = true;
    o_pBuffer.Reset(object_ptr<ISampleBuffer>(pBuffer));
    return ERR_NOERROR;
}

// The type must match exactly, so classes derived from cSampleBufferDefaultNew are refused, and
// the static_cast is valid. The origin flag is tested before IsShared(), because GetBuffer(),
// which sets it, makes its buffers as a single_block_object.
tBool is_reusable_default_buffer(const ISampleBuffer& i_oBuffer)
{
    if (typeid(i_oBuffer) != typeid(cSampleBufferDefaultNew))
    {
        return false;
    }
    const cSampleBufferDefaultNew& oBuffer = static_cast<const cSampleBufferDefaultNew&>(i_oBuffer);
    return oBuffer.m_bFromDefaultFactory &&
           !private_implementations::single_block_object<cSampleBufferDefaultNew>::IsShared(oBuffer);
}

} // namespace detail

cReferenceSampleBuffer::cReferenceSampleBuffer()
    : m_pReference(nullptr), m_nReferenceSize(0), m_oLocker()
{
}

cReferenceSampleBuffer::~cReferenceSampleBuffer() = default;

tResult cReferenceSampleBuffer::Lock() const
{
    return m_oLocker.Lock();
}

tResult cReferenceSampleBuffer::Unlock() const
{
    return m_oLocker.Unlock();
}

tResult cReferenceSampleBuffer::LockShared() const
{
    return m_oLocker.LockShared();
}

tResult cReferenceSampleBuffer::UnlockShared() const
{
    return m_oLocker.UnlockShared();
}

// Stores the pointer and the size, not the bytes, so the memory must stay alive until the next
// Write() or the end of this buffer. On ERR_POINTER the former reference is kept.
tResult cReferenceSampleBuffer::Write(const base::ant::IRawMemory& i_oBufferWrite)
{
    const tSize nSize = i_oBufferWrite.GetSize();
    if (is_null_with_size(i_oBufferWrite, nSize))
    {
        return ERR_POINTER;
    }
    m_pReference = i_oBufferWrite.Get();
    m_nReferenceSize = nSize;
    return ERR_NOERROR;
}

tResult cReferenceSampleBuffer::Read(base::ant::IRawMemory&& o_oBufferRead) const
{
    return o_oBufferRead.Set(m_pReference, m_nReferenceSize);
}

// The referenced memory is read-only here, so writable access yields null even when there is data;
// reading goes through the const overload.
tVoid* cReferenceSampleBuffer::GetPtr()
{
    return nullptr;
}

const tVoid* cReferenceSampleBuffer::GetPtr() const
{
    return m_pReference;
}

tSize cReferenceSampleBuffer::GetSize() const
{
    return m_nReferenceSize;
}

tSize cReferenceSampleBuffer::GetCapacity() const
{
    return m_nReferenceSize;
}

// Nothing is allocated and GetCapacity() does not change, so success must not be taken as room to
// write.
tResult cReferenceSampleBuffer::Reserve(tSize)
{
    return ERR_NOERROR;
}

// The length belongs to the referenced memory, so only the size it already has is accepted.
tResult cReferenceSampleBuffer::Resize(tSize i_szSize)
{
    if (i_szSize != m_nReferenceSize)
    {
        return ERR_NOT_SUPPORTED;
    }
    return ERR_NOERROR;
}

cReferenceSampleBufferFactory::cReferenceSampleBufferFactory() = default;

cReferenceSampleBufferFactory::~cReferenceSampleBufferFactory() = default;

// The size is ignored; the buffer starts with a null reference and size 0 until Write() is called.
tResult cReferenceSampleBufferFactory::GetBuffer(iobject_ptr<ISampleBuffer>& o_pBuffer, tSize)
{
    object_ptr<ISampleBuffer> pBuffer = make_object_ptr<cReferenceSampleBuffer>();
    if (!pBuffer)
    {
        return ERR_MEMORY;
    }
    o_pBuffer.Reset(pBuffer);
    return ERR_NOERROR;
}

object_ptr<ISampleBufferFactory> cReferenceSampleBufferFactory::GetInstance()
{
    return get_or_make<cReferenceSampleBufferFactory>(reference_factory());
}

tResult get_default_buffer_factory(iobject_ptr<ISampleBufferFactory>& o_pFactory)
{
    object_ptr<ISampleBufferFactory> pFactory =
        get_or_make<detail::cSampleBufferFactoryDefaultNew>(default_factory());
    if (!pFactory)
    {
        return ERR_POINTER;
    }
    o_pFactory.Reset(pFactory);
    // An empty pointer after Reset() is reported apart from a factory that could not be made,
    // which gives ERR_POINTER above.
    if (o_pFactory.Get() == nullptr)
    {
        return ERR_INVALID_INTERFACE;
    }
    return ERR_NOERROR;
}

tResult get_reference_buffer_factory(iobject_ptr<ISampleBufferFactory>& o_pFactory)
{
    object_ptr<ISampleBufferFactory> pFactory = cReferenceSampleBufferFactory::GetInstance();
    if (!pFactory)
    {
        return ERR_MEMORY;
    }
    o_pFactory.Reset(pFactory);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
