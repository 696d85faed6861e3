#include <vexostreaming3/sample.h>

#include "private/handed_back_blocks.h"
#include "private/single_block_object.h"

#include <vexostreaming3/samplebuffer_default_allocate.h>
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/sampleinfo_intf.h>
#include <vexostreaming3/samplelog_intf.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/memory.h>
#include <vexo_util/core/memory_block.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace ant
{

using base::flash::duration_cast;
using base::flash::tNanoSeconds;
using dava::ant::dava_cast;
using dava::ant::iobject_ptr;
using dava::ant::iobject_ptr_locked;
using dava::ant::iobject_ptr_shared_locked;
using dava::ant::IObject;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::ant::object_ptr_locked;
using dava::ant::object_ptr_shared_locked;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

// The source named in the results of this unit.
constexpr const tChar* s_strSource = "src/libraries/streaming3/src/sample";

constexpr const tChar* s_strSampleCID = "sample.streaming.vexo.cid";

/// Set on a sample whose buffer object is shared with the sample it was
/// copied from; never reported by GetFlags.
constexpr tUInt32 s_ui32SharedBufferMark = 0x200;

/// The failure of @p i_oResult with this unit's source and @p i_strFunction.
tResult annotate(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return annotate_result(i_oResult, s_strSource, i_nLine, i_strFunction, "");
}

/// A writer's bytes: refused when they are claimed but not there.
tBool is_null_with_size(const tVoid* i_pData, std::size_t i_szSize)
{
    return i_pData == nullptr && i_szSize != 0;
}

} // namespace

/**
 * Where a sample's data lives: in a block of its own (a sample made in place)
 * or in front of the sample in the sample's block (one made with new). A
 * header in front of the data tells which, so that its delete knows.
 */
struct tSampleDataHeader
{
    static constexpr tUInt64 s_nOwnBlock = 0x6f776e626c6f636bULL;
    static constexpr tUInt64 s_nInSampleBlock = 0x696e73616d706c65ULL;
    tUInt64 nKind;
    tUInt64 nReserved;
};

namespace detail
{

/**
 * A default buffer for small data in the block of a sample that
 * make_object_ptr made, so that such a sample and its bytes take one
 * allocation. It has a counter of its own and is handed on, shared and
 * released as a buffer of the default factory is; while it is held it keeps
 * a weak reference on the sample's block, which so outlives the sample for
 * a copy that still shares the buffer. A sample takes it for a write that
 * fits while nobody holds the previous one any more (a release on another
 * thread included); its other buffers come from the factory.
 */
class cEmbeddedSampleBuffer
{
public:
    /// The most bytes a buffer here holds in the block.
    static constexpr tSize s_nBytes = 128;

    explicit cEmbeddedSampleBuffer(dava::ant::detail::iobject_ptr_ref<unsigned long>& oBlock) noexcept
        : m_oBlock(oBlock)
    {
    }

    cEmbeddedSampleBuffer(const cEmbeddedSampleBuffer&) = delete;
    cEmbeddedSampleBuffer& operator=(const cEmbeddedSampleBuffer&) = delete;

    /// A new buffer of size and capacity @p i_szSize into @p o_pBuffer, as
    /// the default factory makes it; false when that does not fit or the
    /// previous buffer here is still held.
    tBool Take(object_ptr<ISampleBuffer>& o_pBuffer, tSize i_szSize)
    {
        if (i_szSize > s_nBytes || m_bInUse.load(std::memory_order_acquire))
        {
            return false;
        }
        cCounter* pCounter = new (static_cast<tVoid*>(m_aCounter)) cCounter(*this);
        cSampleBufferDefaultNew* pBuffer = new (static_cast<tVoid*>(m_aBuffer))
            cSampleBufferDefaultNew(i_szSize != 0 ? static_cast<tVoid*>(m_aBytes) : nullptr, i_szSize);
        m_bInUse.store(true, std::memory_order_relaxed);
        m_oBlock.IncreaseWeakCount();
        o_pBuffer = object_ptr<ISampleBuffer>(cFirstReference(*pCounter), static_cast<ISampleBuffer*>(pBuffer));
        return true;
    }

    /// Take with the buffer's bytes copied from @p i_pData at once: a new
    /// buffer that nobody else sees needs neither its lock nor its Write.
    tBool TakeFilled(object_ptr<ISampleBuffer>& o_pBuffer, const tVoid* i_pData, tSize i_szSize)
    {
        if (!Take(o_pBuffer, i_szSize))
        {
            return false;
        }
        if (i_szSize != 0)
        {
            std::memmove(m_aBytes, i_pData, i_szSize);
        }
        return true;
    }

    /**
     * Whether @p i_pSpare is the buffer here, held by nobody else and
     * still on the bytes here, for a write of @p i_szSize that fits: then
     * it has that size and capacity, as Take would make it, and the bytes
     * from @p i_pData (none when null). A reset sample keeps it aside so.
     */
    tBool Refit(const object_ptr<ISampleBuffer>& i_pSpare, const tVoid* i_pData, tSize i_szSize)
    {
        if (i_szSize > s_nBytes || !IsSoleBuffer(i_pSpare.Get()))
        {
            return false;
        }
        cSampleBufferDefaultNew& oBuffer = *Buffer();
        if (oBuffer.m_oBuffer.GetPtr() != nullptr)
        {
            return false;
        }
        oBuffer.m_pInline = i_szSize != 0 ? static_cast<tVoid*>(m_aBytes) : nullptr;
        oBuffer.m_nInlineCapacity = i_szSize;
        oBuffer.m_nSize = i_szSize;
        if (i_pData != nullptr && i_szSize != 0)
        {
            std::memmove(m_aBytes, i_pData, i_szSize);
        }
        return true;
    }

    /// Whether @p i_pBuffer is the buffer here and nobody but its one
    /// holder has it; only a snapshot.
    tBool IsSoleBuffer(const ISampleBuffer* i_pBuffer) const
    {
        // The buffer's address is taken only while it lives.
        return i_pBuffer != nullptr && m_bInUse.load(std::memory_order_acquire) &&
               i_pBuffer == static_cast<const ISampleBuffer*>(Buffer()) && Counter()->IsSole();
    }

private:
    /// The counter of the buffer here.
    class cCounter final : public dava::ant::detail::object_counts
    {
    public:
        explicit cCounter(cEmbeddedSampleBuffer& oSlot) noexcept : m_oSlot(oSlot) {}

        tBool IsSole() const noexcept { return UseCount() == 1; }

    private:
        ~cCounter() = default;

        tVoid DestroyObject() override { m_oSlot.Buffer()->~cSampleBufferDefaultNew(); }

        tVoid ReleaseCounter() override
        {
            cEmbeddedSampleBuffer& oSlot = m_oSlot;
            this->~cCounter();
            oSlot.Release();
        }

        cEmbeddedSampleBuffer& m_oSlot;
    };

    /// Hands the counter to the first object pointer.
    class cFirstReference final : public dava::ant::iobject_ptr<const dava::ant::IObject>
    {
    public:
        explicit cFirstReference(cCounter& oCounter) : m_oCounter(oCounter) {}
        const dava::ant::IObject* Get() const override { return nullptr; }
        tResult Reset(const dava::ant::iobject_ptr<const dava::ant::IObject>&) override { return ERR_NOT_IMPL; }
        const dava::ant::IObject* operator->() const override { return nullptr; }
        dava::ant::detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override { return &m_oCounter; }

    private:
        cCounter& m_oCounter;
    };

    cSampleBufferDefaultNew* Buffer() noexcept { return reinterpret_cast<cSampleBufferDefaultNew*>(m_aBuffer); }
    const cSampleBufferDefaultNew* Buffer() const noexcept
    {
        return reinterpret_cast<const cSampleBufferDefaultNew*>(m_aBuffer);
    }
    const cCounter* Counter() const noexcept { return reinterpret_cast<const cCounter*>(m_aCounter); }

    /// At the last reference to the buffer here, weak ones included.
    tVoid Release() noexcept
    {
        dava::ant::detail::iobject_ptr_ref<unsigned long>& oBlock = m_oBlock;
        m_bInUse.store(false, std::memory_order_release);
        // Last: the block, and this with it, may go with this reference.
        oBlock.DecreaseWeakCount();
    }

    dava::ant::detail::iobject_ptr_ref<unsigned long>& m_oBlock;
    std::atomic<tBool> m_bInUse{false};
    alignas(cCounter) unsigned char m_aCounter[sizeof(cCounter)];
    alignas(cSampleBufferDefaultNew) unsigned char m_aBuffer[sizeof(cSampleBufferDefaultNew)];
    alignas(std::max_align_t) unsigned char m_aBytes[s_nBytes];
};

} // namespace detail

class cSample::cSamplePrivate : public vexo_util::d_ptr_impl<cSample, cSamplePrivate>
{
public:
    static void* operator new(std::size_t i_szSize, const std::nothrow_t&) noexcept
    {
        void* pMemory = ::operator new(sizeof(tSampleDataHeader) + i_szSize, std::nothrow);
        if (pMemory == nullptr)
        {
            return nullptr;
        }
        static_cast<tSampleDataHeader*>(pMemory)->nKind = tSampleDataHeader::s_nOwnBlock;
        return static_cast<tSampleDataHeader*>(pMemory) + 1;
    }

    static void* operator new(std::size_t, void* i_pPlace) noexcept { return i_pPlace; }

    static void operator delete(void* i_pMemory) noexcept
    {
        tSampleDataHeader* pHeader = static_cast<tSampleDataHeader*>(i_pMemory) - 1;
        // Data in the sample's block goes with the sample.
        if (pHeader->nKind == tSampleDataHeader::s_nOwnBlock)
        {
            ::operator delete(static_cast<void*>(pHeader));
        }
    }

    static void operator delete(void* i_pMemory, const std::nothrow_t&) noexcept { operator delete(i_pMemory); }
    static void operator delete(void*, void*) noexcept {}

    cSamplePrivate()
        : m_pSampleBufferFactory(),
          m_pSampleBuffer(),
          m_pSampleInfo(),
          m_pSampleLog(),
          m_ui32Flags(ISample::SF_AllowBufferSharing),
          m_ui32SubStreamId(0)
    {
    }

    tBool HasFlag(tUInt32 i_ui32Mask) const
    {
        return (m_ui32Flags & i_ui32Mask) != 0;
    }

    tResult AddFlags(tUInt32 i_ui32Mask)
    {
        m_ui32Flags |= i_ui32Mask;
        return ERR_NOERROR;
    }

    tResult RemoveFlags(tUInt32 i_ui32Mask)
    {
        m_ui32Flags &= ~i_ui32Mask;
        return ERR_NOERROR;
    }

    /// Back to the state of a new sample; the substream stays. A default
    /// buffer that only this sample holds stays aside, unseen, for the next
    /// write of its size (a pooled sample is reset and filled again).
    tVoid Reset()
    {
        if (m_pSampleBuffer && !m_pSampleBufferFactory &&
            (detail::is_reusable_default_buffer(*m_pSampleBuffer) ||
             (m_pEmbedded != nullptr && m_pEmbedded->IsSoleBuffer(m_pSampleBuffer.Get()))))
        {
            m_pSpareBuffer.Swap(m_pSampleBuffer);
        }
        m_pSampleBufferFactory.Reset();
        m_pSampleBuffer.Reset();
        m_pSampleInfo.Reset();
        m_pSampleLog.Reset();
        m_ui32Flags = ISample::SF_AllowBufferSharing;
    }

    tResult GetSampleBufferFactory(iobject_ptr<ISampleBufferFactory>& o_pFactory) const
    {
        if (m_pSampleBufferFactory)
        {
            o_pFactory.Reset(m_pSampleBufferFactory);
            return ERR_NOERROR;
        }
        return get_default_buffer_factory(o_pFactory);
    }

    tResult AllocSampleBuffer(object_ptr<ISampleBuffer>& o_pBuffer, tSize i_szSize)
    {
        // The buffer set aside at Reset is what the default factory would
        // make now: the same kind, exactly this capacity.
        if (m_pSpareBuffer && !m_pSampleBufferFactory && m_pSpareBuffer->GetCapacity() == i_szSize)
        {
            o_pBuffer.Swap(m_pSpareBuffer);
            m_pSpareBuffer.Reset();
            return o_pBuffer->Resize(i_szSize);
        }
        // The buffer in the block, set aside at Reset or free, takes any
        // size that fits it.
        if (i_szSize <= detail::cEmbeddedSampleBuffer::s_nBytes && m_pEmbedded != nullptr && !m_pSampleBufferFactory)
        {
            if (!m_pSpareBuffer)
            {
                if (m_pEmbedded->Take(o_pBuffer, i_szSize))
                {
                    return ERR_NOERROR;
                }
            }
            else if (m_pEmbedded->Refit(m_pSpareBuffer, nullptr, i_szSize))
            {
                o_pBuffer.Swap(m_pSpareBuffer);
                m_pSpareBuffer.Reset();
                return ERR_NOERROR;
            }
        }
        object_ptr<ISampleBufferFactory> pFactory;
        try
        {
            tResult oResult = GetSampleBufferFactory(pFactory);
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "AllocSampleBuffer");
            }
        }
        catch (...)
        {
            return current_exception_to_result(s_strSource, __LINE__, "AllocSampleBuffer");
        }
        return pFactory->GetBuffer(o_pBuffer, i_szSize);
    }

    object_ptr<ISampleBufferFactory> m_pSampleBufferFactory;
    object_ptr<ISampleBuffer> m_pSampleBuffer;
    object_ptr<ISampleBuffer> m_pSpareBuffer;
    object_ptr<ISampleInfo> m_pSampleInfo;
    object_ptr<ISampleLog> m_pSampleLog;
    tUInt32 m_ui32Flags;
    tUInt32 m_ui32SubStreamId;
    /// The buffer in the sample's block; null for a sample made otherwise.
    detail::cEmbeddedSampleBuffer* m_pEmbedded = nullptr;
};

namespace
{

/// The room in front of a sample made with new for data of @p szData
/// bytes: data header and data, keeping the sample aligned.
constexpr std::size_t data_room(std::size_t szData)
{
    return (sizeof(tSampleDataHeader) + szData + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
}

/// The data room of the sample being made with new on this thread, until its
/// constructor takes it; null otherwise.
thread_local tVoid* t_pPendingDataRoom = nullptr;
thread_local const tVoid* t_pPendingSample = nullptr;

} // namespace

std::size_t cSample::DataRoom() noexcept
{
    return data_room(sizeof(cSamplePrivate));
}

void* cSample::operator new(std::size_t i_szSize, const std::nothrow_t&) noexcept
{
    const std::size_t szRoom = DataRoom();
    if (i_szSize > static_cast<std::size_t>(-1) - szRoom)
    {
        return nullptr;
    }
    void* pBlock = private_implementations::allocate_handed_back_block(szRoom + i_szSize);
    if (pBlock == nullptr)
    {
        return nullptr;
    }
    void* pSample = static_cast<tChar*>(pBlock) + szRoom;
    t_pPendingDataRoom = pBlock;
    t_pPendingSample = pSample;
    return pSample;
}

void* cSample::operator new(std::size_t i_szSize)
{
    void* pSample = operator new(i_szSize, std::nothrow);
    if (pSample == nullptr)
    {
        throw std::bad_alloc();
    }
    return pSample;
}

void cSample::operator delete(void* i_pMemory) noexcept
{
    if (i_pMemory == t_pPendingSample)
    {
        // A construction that failed before it took the room.
        t_pPendingSample = nullptr;
        t_pPendingDataRoom = nullptr;
    }
    private_implementations::release_handed_back_block(static_cast<tChar*>(i_pMemory) -
                                                       data_room(sizeof(cSamplePrivate)));
}

void cSample::operator delete(void* i_pMemory, const std::nothrow_t&) noexcept
{
    operator delete(i_pMemory);
}

namespace
{

/// The counter, a sample made by @p fnConstruct (at the place given, with
/// the address of its data room) and its data in one block, which starts a
/// cache line: counter, tables and time (a stream reads it with every write)
/// then lie on that one line. @p szExtra bytes follow the data room.
template <typename CONSTRUCT>
object_ptr<cSample> make_sample_in_one_block(CONSTRUCT&& fnConstruct, std::size_t szExtra = 0)
{
    return private_implementations::single_block_object<cSample, 64>::MakeWith(
        cSample::DataRoom() + szExtra,
        [&fnConstruct](tVoid* pPlace, tVoid* pDataRoom)
        {
            t_pPendingDataRoom = pDataRoom;
            t_pPendingSample = pPlace;
            try
            {
                return fnConstruct(pPlace, pDataRoom);
            }
            catch (...)
            {
                t_pPendingSample = nullptr;
                t_pPendingDataRoom = nullptr;
                throw;
            }
        });
}

} // namespace

object_ptr<cSample> cSample::MakeObjectPtr()
{
    return make_sample_in_one_block(
        [](tVoid* pPlace, tVoid* pDataRoom)
        {
            cSample* pSample = new (pPlace) cSample();
            pSample->_d->m_pEmbedded = new (static_cast<tChar*>(pDataRoom) + DataRoom()) detail::cEmbeddedSampleBuffer(
                private_implementations::single_block_object<cSample, 64>::CounterAt(pPlace));
            return pSample;
        },
        sizeof(detail::cEmbeddedSampleBuffer));
}

object_ptr<cSample> cSample::MakeObjectPtr(const iobject_ptr<ISampleBufferFactory>& i_pFactory)
{
    return make_sample_in_one_block([&i_pFactory](tVoid* pPlace, tVoid*) { return new (pPlace) cSample(i_pFactory); });
}

cSample::cSample()
{
    cSamplePrivate* pPrivate = nullptr;
    // Only the sample that new made here takes the room in front of it (a
    // class that derives from cSample with another base first has its own).
    if (t_pPendingSample == this)
    {
        tSampleDataHeader* pHeader = static_cast<tSampleDataHeader*>(t_pPendingDataRoom);
        t_pPendingSample = nullptr;
        t_pPendingDataRoom = nullptr;
        pHeader->nKind = tSampleDataHeader::s_nInSampleBlock;
        pPrivate = new (static_cast<tVoid*>(pHeader + 1)) cSamplePrivate();
    }
    else
    {
        // Without memory for its data the sample cannot exist: the
        // construction fails as the allocation of the sample itself would.
        pPrivate = new (std::nothrow) cSamplePrivate();
        if (pPrivate == nullptr)
        {
            throw std::bad_alloc();
        }
    }
    _d = pPrivate;
    _d.Set_p(this);
}

cSample::cSample(const iobject_ptr<ISampleBufferFactory>& i_pFactory) : cSample()
{
    SetSampleBufferFactory(i_pFactory);
}

cSample::~cSample() = default;

tResult cSample::Lock(iobject_ptr_shared_locked<const ISampleBuffer>& o_pSampleBuffer) const
{
    const object_ptr<ISampleBuffer>& pBuffer = _d->m_pSampleBuffer;
    if (!pBuffer)
    {
        return ERR_MEMORY;
    }
    try
    {
        tResult oResult = pBuffer->LockShared();
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "Lock");
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strSource, __LINE__, "Lock");
    }
    // The pointer takes over the lock taken here.
    tResult oResult = o_pSampleBuffer.Reset(pBuffer);
    if (oResult.IsFailed())
    {
        pBuffer->UnlockShared();
        return oResult;
    }
    return ERR_NOERROR;
}

tBool cSample::ReadSizeShared(const ant::ISample& i_oSample, tSize& o_nSize) noexcept
{
    if (&typeid(i_oSample) != &typeid(cSample))
    {
        return false;
    }
    o_nSize = 0;
    const object_ptr<ISampleBuffer>& pBuffer = static_cast<const cSample&>(i_oSample)._d->m_pSampleBuffer;
    if (!pBuffer)
    {
        return true;
    }
    try
    {
        if (pBuffer->LockShared().IsOk())
        {
            // Unlocked however the read ends, as the locked pointer would.
            struct tUnlock
            {
                const ISampleBuffer& oBuffer;
                ~tUnlock() { oBuffer.UnlockShared(); }
            } oUnlock{*pBuffer};
            o_nSize = pBuffer->GetSize();
        }
    }
    catch (...)
    {
        o_nSize = 0;
    }
    return true;
}

tBool cSample::ReadShared(const ant::ISample& i_oSample, tSharedRead& o_sRead,
                          tBool i_bLockBuffer) noexcept
{
    if (&typeid(i_oSample) != &typeid(cSample))
    {
        return false;
    }
    const cSample& oSample = static_cast<const cSample&>(i_oSample);
    const cSamplePrivate& oPrivate = *oSample._d;
    o_sRead.tmTime = oSample.m_tmTimeStamp;
    o_sRead.ui32Flags = oPrivate.m_ui32Flags & ~s_ui32SharedBufferMark;
    o_sRead.ui32SubStreamId = oPrivate.m_ui32SubStreamId;
    o_sRead.pSampleInfo = oPrivate.m_pSampleInfo.Get();
    o_sRead.pBuffer = nullptr;
    o_sRead.pLocked = nullptr;
    o_sRead.pData = nullptr;
    o_sRead.szSize = 0;
    const ISampleBuffer* pBuffer = oPrivate.m_pSampleBuffer.Get();
    if (pBuffer == nullptr)
    {
        return true;
    }
    if (detail::read_default_buffer(*pBuffer, o_sRead.pData, o_sRead.szSize))
    {
        o_sRead.pBuffer = pBuffer;
        return true;
    }
    if (!i_bLockBuffer)
    {
        return true;
    }
    try
    {
        if (pBuffer->LockShared().IsFailed())
        {
            return true;
        }
    }
    catch (...)
    {
        return true;
    }
    try
    {
        o_sRead.pData = pBuffer->GetPtr();
        o_sRead.szSize = pBuffer->GetSize();
        o_sRead.pBuffer = pBuffer;
        o_sRead.pLocked = pBuffer;
    }
    catch (...)
    {
        // Nothing is read, nothing stays locked.
        o_sRead.pData = nullptr;
        o_sRead.szSize = 0;
        try
        {
            pBuffer->UnlockShared();
        }
        catch (...)
        {
        }
    }
    return true;
}

tResult cSample::WriteLock(iobject_ptr_locked<ISampleBuffer>& o_pSampleBuffer,
                           std::size_t i_szPreAllocateSize)
{
    cSamplePrivate& oPrivate = *_d;
    if (oPrivate.m_pSampleBuffer && oPrivate.HasFlag(s_ui32SharedBufferMark))
    {
        // Copy on write: the other sample keeps the shared buffer. Any
        // failure leaves buffer and mark as they are, so the next call tries
        // again.
        const ISampleBuffer& oShared = *oPrivate.m_pSampleBuffer;
        oShared.Lock();
        const tSize nSharedSize = oShared.GetSize();
        const tSize nCopySize = i_szPreAllocateSize != 0 ? i_szPreAllocateSize : nSharedSize;
        object_ptr<ISampleBuffer> pCopy;
        tResult oResult = oPrivate.AllocSampleBuffer(pCopy, nCopySize);
        if (oResult.IsFailed())
        {
            oShared.Unlock();
            return oResult;
        }
        if (!pCopy)
        {
            oShared.Unlock();
            return ERR_MEMORY;
        }
        const tSize nCopyBytes = std::min(nCopySize, nSharedSize);
        if (pCopy->GetCapacity() < nCopyBytes)
        {
            // A buffer that came without its memory gets it now, or the
            // bytes would be lost. One that never resizes (a reference
            // buffer) takes no copy.
            oResult = pCopy->Resize(nCopySize);
            if (oResult.IsFailed() && oResult != ERR_NOT_SUPPORTED)
            {
                oShared.Unlock();
                return annotate(oResult, __LINE__, "WriteLock");
            }
        }
        vexo_util::cMemoryBlock::MemCopy(
            pCopy->GetPtr(), oShared.GetPtr(), std::min(nCopyBytes, pCopy->GetCapacity()));
        oShared.Unlock();
        oPrivate.m_pSampleBuffer = pCopy;
        oPrivate.RemoveFlags(s_ui32SharedBufferMark);
    }

    if (!oPrivate.m_pSampleBuffer)
    {
        try
        {
            tResult oResult = oPrivate.AllocSampleBuffer(oPrivate.m_pSampleBuffer, i_szPreAllocateSize);
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "WriteLock");
            }
        }
        catch (...)
        {
            return current_exception_to_result(s_strSource, __LINE__, "WriteLock");
        }
        if (!oPrivate.m_pSampleBuffer)
        {
            return ERR_MEMORY;
        }
    }

    ISampleBuffer& oBuffer = *oPrivate.m_pSampleBuffer;
    try
    {
        tResult oResult = oBuffer.Lock();
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "WriteLock");
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strSource, __LINE__, "WriteLock");
    }
    if (i_szPreAllocateSize != 0)
    {
        tResult oResult;
        try
        {
            oResult = oBuffer.Resize(i_szPreAllocateSize);
        }
        catch (...)
        {
            oResult = current_exception_to_result(s_strSource, __LINE__, "WriteLock");
        }
        if (oResult.IsFailed())
        {
            oBuffer.Unlock();
            return annotate(oResult, __LINE__, "WriteLock");
        }
    }
    // The pointer takes over the lock taken here.
    tResult oResult = o_pSampleBuffer.Reset(oPrivate.m_pSampleBuffer);
    if (oResult.IsFailed())
    {
        oBuffer.Unlock();
        return oResult;
    }
    return ERR_NOERROR;
}

tResult cSample::Set(const ant::ISample& i_oSample)
{
    const hollow::ISample* pHollow = dava_cast<const hollow::ISample*>(&i_oSample);
    const flash::ISample* pFlash =
        pHollow != nullptr ? pHollow : dava_cast<const flash::ISample*>(&i_oSample);
    if (pFlash != nullptr)
    {
        SetTime(pFlash->GetTimeNs());
    }
    else
    {
        SetTime(i_oSample.GetTime());
    }
    const tUInt32 ui32SourceFlags = i_oSample.GetFlags();
    SetFlags(ui32SourceFlags);
    if (pHollow != nullptr)
    {
        SetSubStreamId(pHollow->GetSubStreamId());
    }

    if ((ui32SourceFlags & SF_AllowBufferSharing) != 0)
    {
        object_ptr_access_helper<const ISampleBuffer> pSourceBuffer;
        try
        {
            tResult oResult = i_oSample.Lock(pSourceBuffer);
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "Set");
            }
        }
        catch (...)
        {
            return current_exception_to_result(s_strSource, __LINE__, "Set");
        }
        _d->m_pSampleBuffer = pSourceBuffer.GetPtr();
        _d->AddFlags(SF_AllowBufferSharing | s_ui32SharedBufferMark);
    }
    else
    {
        object_ptr_shared_locked<const ISampleBuffer> pSourceBuffer;
        // A source without buffer leaves this sample's buffer as it is.
        if (i_oSample.Lock(pSourceBuffer).IsOk())
        {
            object_ptr_locked<ISampleBuffer> pBuffer;
            try
            {
                // Going on without this sample's buffer would leave it with
                // bytes that are not the source's.
                tResult oResult = WriteLock(pBuffer, pSourceBuffer->GetSize());
                if (oResult.IsFailed())
                {
                    return annotate(oResult, __LINE__, "Set");
                }
                oResult = pBuffer->Write(base::ant::vexo_memory<const ISampleBuffer>(pSourceBuffer.Get()));
                if (oResult.IsFailed())
                {
                    return annotate(oResult, __LINE__, "Set");
                }
            }
            catch (...)
            {
                return current_exception_to_result(s_strSource, __LINE__, "Set");
            }
            // The exclusive lock goes first, then the source's shared one.
            pBuffer.Reset();
            pSourceBuffer.Reset();
        }
    }

    object_ptr<const ISampleInfo> pSourceInfo;
    if (i_oSample.GetSampleInfo(pSourceInfo).IsFailed() || !pSourceInfo || pSourceInfo->IsEmpty())
    {
        _d->m_pSampleInfo.Reset();
        return ERR_NOERROR;
    }
    try
    {
        if (!_d->m_pSampleInfo)
        {
            _d->m_pSampleInfo = get_default_sample_info();
            if (!_d->m_pSampleInfo)
            {
                return annotate(ERR_MEMORY, __LINE__, "Set");
            }
        }
        tResult oResult = pSourceInfo->Get(*_d->m_pSampleInfo);
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "Set");
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strSource, __LINE__, "Set");
    }
    return ERR_NOERROR;
}

tResult cSample::Get(ant::ISample& o_oSample) const
{
    return o_oSample.Set(*this);
}

tResult cSample::Reset()
{
    _d->Reset();
    m_tmTimeStamp = tNanoSeconds(0);
    return ERR_NOERROR;
}

tUInt32 cSample::GetFlags() const
{
    return _d->m_ui32Flags & ~s_ui32SharedBufferMark;
}

tResult cSample::SetFlags(tUInt32 i_ui32Flags)
{
    _d->m_ui32Flags = i_ui32Flags | (_d->m_ui32Flags & s_ui32SharedBufferMark);
    return ERR_NOERROR;
}

tResult cSample::Set(tTimeStamp i_tmTimeStamp,
                     const tVoid* i_pData,
                     std::size_t i_szSize,
                     tUInt32 i_ui32Flags)
{
    return Set(duration_cast<tNanoSeconds>(i_tmTimeStamp), i_pData, i_szSize, i_ui32Flags);
}

tResult cSample::Set(tNanoSeconds i_tmTimeStamp,
                     const tVoid* i_pData,
                     std::size_t i_szSize,
                     tUInt32 i_ui32Flags)
{
    if (is_null_with_size(i_pData, i_szSize))
    {
        return ERR_POINTER;
    }
    m_tmTimeStamp = i_tmTimeStamp;
    cSamplePrivate& oPrivate = *_d;
    // A sample without a buffer (a new or reset one) takes the one in its
    // block filled, as the write below would leave it: a new one, or the one
    // a reset set aside. Another buffer set aside goes through the write.
    if (!oPrivate.m_pSampleBuffer && oPrivate.m_pEmbedded != nullptr && !oPrivate.m_pSampleBufferFactory)
    {
        tBool bFilled = false;
        if (!oPrivate.m_pSpareBuffer)
        {
            bFilled = oPrivate.m_pEmbedded->TakeFilled(oPrivate.m_pSampleBuffer, i_pData, i_szSize);
        }
        else if (oPrivate.m_pEmbedded->Refit(oPrivate.m_pSpareBuffer, i_pData, i_szSize))
        {
            oPrivate.m_pSampleBuffer.Swap(oPrivate.m_pSpareBuffer);
            bFilled = true;
        }
        if (bFilled)
        {
            SetFlags(i_ui32Flags);
            return ERR_NOERROR;
        }
    }
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        try
        {
            tResult oResult = WriteLock(pBuffer, i_szSize);
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "Set");
            }
            // Refers to the caller's bytes; the buffer copies them or, a
            // reference buffer, points at them.
            vexo_util::cMemoryPtr oData;
            oData.Attach(const_cast<tVoid*>(i_pData), i_szSize);
            oResult = pBuffer->Write(base::ant::vexo_memory<vexo_util::cMemoryPtr>(&oData));
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "Set");
            }
        }
        catch (...)
        {
            return current_exception_to_result(s_strSource, __LINE__, "Set");
        }
        SetFlags(i_ui32Flags);
    }
    return ERR_NOERROR;
}

tResult cSample::GetSampleBufferFactory(iobject_ptr<ISampleBufferFactory>& o_pFactory) const
{
    return _d->GetSampleBufferFactory(o_pFactory);
}

tResult cSample::GetSampleInfo(iobject_ptr<const ISampleInfo>& o_pSampleInfo) const
{
    if (!_d->m_pSampleInfo)
    {
        return ERR_NOT_INITIALIZED;
    }
    o_pSampleInfo.Reset(_d->m_pSampleInfo);
    return ERR_NOERROR;
}

tResult cSample::GetSampleInfo(iobject_ptr<ISampleInfo>& o_pSampleInfo)
{
    if (!_d->m_pSampleInfo)
    {
        _d->m_pSampleInfo = get_default_sample_info();
        if (!_d->m_pSampleInfo)
        {
            return ERR_MEMORY;
        }
    }
    o_pSampleInfo.Reset(_d->m_pSampleInfo);
    return ERR_NOERROR;
}

tResult cSample::GetSampleLog(iobject_ptr<ISampleLog>& o_pSampleLog) const
{
    if (!_d->m_pSampleLog)
    {
        return ERR_NOT_INITIALIZED;
    }
    o_pSampleLog.Reset(_d->m_pSampleLog);
    return ERR_NOERROR;
}

tTimeStamp cSample::GetTime() const
{
    return duration_cast<tTimeStamp>(m_tmTimeStamp);
}

tResult cSample::SetTime(tTimeStamp i_tmTime)
{
    m_tmTimeStamp = duration_cast<tNanoSeconds>(i_tmTime);
    return ERR_NOERROR;
}

tNanoSeconds cSample::GetTimeNs() const
{
    return m_tmTimeStamp;
}

tResult cSample::SetTime(tNanoSeconds i_tmTime)
{
    m_tmTimeStamp = i_tmTime;
    return ERR_NOERROR;
}

tUInt32 cSample::GetSubStreamId() const
{
    return _d->m_ui32SubStreamId;
}

tVoid cSample::SetSubStreamId(tUInt32 i_ui32SubStreamId)
{
    _d->m_ui32SubStreamId = i_ui32SubStreamId;
}

const tChar* cSample::GetCID() const
{
    return dava::ant::get_class_id<cSample>();
}

const tChar* cSample::GetCLabel() const
{
    return dava::ant::get_class_label<cSample>();
}

dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
cSample::GetCDependencies() const
{
    return dava::ant::get_class_dependencies<cSample>();
}

dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
cSample::GetCVersions() const
{
    return dava::ant::get_class_versions<cSample>();
}

tResult cSample::SetSampleBufferFactory(const iobject_ptr<ISampleBufferFactory>& i_pFactory)
{
    _d->m_pSampleBufferFactory.Reset(i_pFactory);
    _d->RemoveFlags(SF_AllowBufferSharing);
    return ERR_NOERROR;
}

tResult cSample::SetSampleInfo(const iobject_ptr<ISampleInfo>& i_pSampleInfo)
{
    _d->m_pSampleInfo.Reset(i_pSampleInfo);
    return ERR_NOERROR;
}

cReferenceSample::cReferenceSample() : cSample()
{
    object_ptr<ISampleBufferFactory> pFactory;
    get_reference_buffer_factory(pFactory);
    SetSampleBufferFactory(pFactory);
}

cReferenceSample::~cReferenceSample() = default;

namespace
{

/**
 * Hands @p i_pCreated to @p o_pTarget through its IObject form, which
 * refuses an object without the target's interface (ERR_NO_INTERFACE with
 * the identifier), whatever the factory that made it does with such objects.
 */
template <typename INTERFACE>
tResult receive(object_ptr<INTERFACE>& o_pTarget, const object_ptr<IObject>& i_pCreated)
{
    iobject_ptr<IObject>& oTarget = o_pTarget;
    return oTarget.Reset(i_pCreated);
}

/**
 * A new sample into @p o_pSample: the runtime's sample class until the
 * runtime has said once that it has none, a cSample from then on. Each
 * interface has its own instance, which learns that separately.
 */
template <typename INTERFACE>
tResult alloc_default_sample(iobject_ptr<INTERFACE>& o_pSample)
{
    static std::atomic<tBool> s_bRuntimeHasSampleFactory(true);

    object_ptr<INTERFACE> pSample;
    // Without a runtime there is nothing to ask and nothing to learn.
    if (s_bRuntimeHasSampleFactory.load() && _runtime != nullptr)
    {
        object_ptr<IObject> pCreated;
        tResult oResult = _runtime->CreateInstance(s_strSampleCID, pCreated, "");
        if (oResult == ERR_NO_CLASS)
        {
            s_bRuntimeHasSampleFactory.store(false);
        }
        else if (oResult.IsFailed())
        {
            return oResult;
        }
        else
        {
            oResult = receive(pSample, pCreated);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
    }
    if (!pSample)
    {
        try
        {
            pSample = object_ptr<INTERFACE>(cSample::MakeObjectPtr());
        }
        catch (const std::bad_alloc&)
        {
            return ERR_MEMORY;
        }
        if (!pSample)
        {
            return ERR_MEMORY;
        }
    }
    return o_pSample.Reset(pSample);
}

/// An object of the class @p i_strSampleCID from the runtime.
tResult create_sample_instance(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID)
{
    if (i_strSampleCID == nullptr)
    {
        return ERR_POINTER;
    }
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No runtime to create the sample from", __LINE__,
                       s_strSource, "alloc_sample");
    }
    return _runtime->CreateInstance(i_strSampleCID, o_pSample, "");
}

/// The same into a pointer of @p INTERFACE.
template <typename INTERFACE>
tResult create_typed_sample_instance(object_ptr<INTERFACE>& o_pSample, const tChar* i_strSampleCID)
{
    object_ptr<IObject> pCreated;
    tResult oResult = create_sample_instance(pCreated, i_strSampleCID);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return receive(o_pSample, pCreated);
}

/**
 * Makes a sample with @p fnCreate into a pointer of @p INTERFACE, then sets
 * its time with @p fnSetTime and hands it to @p o_pSample. A creation that
 * gives no sample ends here, so the time is never set on nothing.
 */
template <typename INTERFACE, typename CREATE, typename SET_TIME>
tResult alloc_and_set_time(iobject_ptr<IObject>& o_pSample,
                           CREATE&& fnCreate,
                           SET_TIME&& fnSetTime,
                           tBool i_bReportSetTime)
{
    object_ptr<INTERFACE> pSample;
    try
    {
        tResult oResult = fnCreate(pSample);
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "alloc_sample");
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strSource, __LINE__, "alloc_sample");
    }
    if (!pSample)
    {
        return annotate(ERR_POINTER, __LINE__, "alloc_sample");
    }
    if (i_bReportSetTime)
    {
        try
        {
            tResult oResult = fnSetTime(*pSample);
            if (oResult.IsFailed())
            {
                return annotate(oResult, __LINE__, "alloc_sample");
            }
        }
        catch (...)
        {
            return current_exception_to_result(s_strSource, __LINE__, "alloc_sample");
        }
    }
    else
    {
        fnSetTime(*pSample);
    }
    return o_pSample.Reset(pSample);
}

} // namespace

tResult alloc_sample(iobject_ptr<ISample>& o_pSample)
{
    return alloc_default_sample<ISample>(o_pSample);
}

tResult alloc_sample(iobject_ptr<ISample>& o_pSample, tTimeStamp i_tmTime)
{
    try
    {
        tResult oResult = alloc_default_sample<ISample>(o_pSample);
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "alloc_sample");
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strSource, __LINE__, "alloc_sample");
    }
    ISample* pSample = o_pSample.Get();
    if (pSample == nullptr)
    {
        return annotate(ERR_POINTER, __LINE__, "alloc_sample");
    }
    return pSample->SetTime(i_tmTime);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID)
{
    return create_sample_instance(o_pSample, i_strSampleCID);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID, tTimeStamp i_tmTime)
{
    return alloc_and_set_time<ISample>(
        o_pSample,
        [i_strSampleCID](object_ptr<ISample>& o_pCreated) {
            return create_typed_sample_instance(o_pCreated, i_strSampleCID);
        },
        [i_tmTime](ISample& io_oSample) { return io_oSample.SetTime(i_tmTime); },
        true);
}

} // namespace ant

namespace flash
{

using ant::alloc_and_set_time;
using base::flash::tNanoSeconds;
using dava::ant::iobject_ptr;
using dava::ant::IObject;
using dava::ant::object_ptr;

tResult alloc_sample(iobject_ptr<IObject>& o_pSample)
{
    return ant::alloc_default_sample<IObject>(o_pSample);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID)
{
    return ant::create_sample_instance(o_pSample, i_strSampleCID);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, tNanoSeconds i_tmTime)
{
    return alloc_and_set_time<ISample>(
        o_pSample,
        [](object_ptr<ISample>& o_pCreated) { return flash::alloc_sample(o_pCreated); },
        [i_tmTime](ISample& io_oSample) { return io_oSample.SetTime(i_tmTime); },
        false);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, tTimeStamp i_tmTime)
{
    return alloc_and_set_time<ant::ISample>(
        o_pSample,
        [](object_ptr<ant::ISample>& o_pCreated) { return ant::alloc_sample(o_pCreated); },
        [i_tmTime](ant::ISample& io_oSample) { return io_oSample.SetTime(i_tmTime); },
        false);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID, tNanoSeconds i_tmTime)
{
    return alloc_and_set_time<ISample>(
        o_pSample,
        [i_strSampleCID](object_ptr<ISample>& o_pCreated) {
            return ant::create_typed_sample_instance(o_pCreated, i_strSampleCID);
        },
        [i_tmTime](ISample& io_oSample) { return io_oSample.SetTime(i_tmTime); },
        false);
}

tResult alloc_sample(iobject_ptr<IObject>& o_pSample, const tChar* i_strSampleCID, tTimeStamp i_tmTime)
{
    return alloc_and_set_time<ant::ISample>(
        o_pSample,
        [i_strSampleCID](object_ptr<ant::ISample>& o_pCreated) {
            return ant::create_typed_sample_instance(o_pCreated, i_strSampleCID);
        },
        [i_tmTime](ant::ISample& io_oSample) { return io_oSample.SetTime(i_tmTime); },
        false);
}

} // namespace flash

namespace giant
{

using base::flash::duration_cast;
using base::flash::tNanoSeconds;
using dava::ant::dava_cast;

tNanoSeconds get_sample_time(const ant::ISample& i_oSample)
{
    // A plain sample is known without asking for the interface by name.
    if (typeid(i_oSample) == typeid(ant::cSample))
    {
        return static_cast<const ant::cSample&>(i_oSample).GetTimeNs();
    }
    const flash::ISample* pFlash = dava_cast<const flash::ISample*>(&i_oSample);
    if (pFlash != nullptr)
    {
        return pFlash->GetTimeNs();
    }
    return duration_cast<tNanoSeconds>(i_oSample.GetTime());
}

tVoid set_sample_time(ant::ISample& io_oSample, tNanoSeconds i_tmTime)
{
    flash::ISample* pFlash = dava_cast<flash::ISample*>(&io_oSample);
    if (pFlash != nullptr)
    {
        pFlash->SetTime(i_tmTime);
    }
    else
    {
        io_oSample.SetTime(duration_cast<tTimeStamp>(i_tmTime));
    }
}

tVoid set_sample_time(const dava::ant::iobject_ptr<ant::ISample>& i_pSample, tNanoSeconds i_tmTime)
{
    ant::ISample* pSample = i_pSample.Get();
    if (pSample != nullptr)
    {
        set_sample_time(*pSample, i_tmTime);
    }
}

} // namespace giant

namespace hollow
{

using dava::ant::dava_cast;

tUInt32 get_sample_substream_id(const ant::ISample& i_oSample)
{
    if (typeid(i_oSample) == typeid(ant::cSample))
    {
        return static_cast<const ant::cSample&>(i_oSample).GetSubStreamId();
    }
    const ISample* pHollow = dava_cast<const ISample*>(&i_oSample);
    return pHollow != nullptr ? pHollow->GetSubStreamId() : 0;
}

tUInt32 get_sample_substream_id(const dava::ant::iobject_ptr<const ant::ISample>& i_pSample)
{
    const ant::ISample* pSample = i_pSample.Get();
    return pSample != nullptr ? get_sample_substream_id(*pSample) : 0;
}

tVoid set_sample_substream_id(ant::ISample& io_oSample, tUInt32 i_ui32SubStreamId)
{
    ISample* pHollow = dava_cast<ISample*>(&io_oSample);
    if (pHollow == nullptr)
    {
        throw tResult(ERR_INVALID_INTERFACE,
                      "The sample does not support substream ids (vexo::streaming::hollow::ISample)",
                      __LINE__,
                      ant::s_strSource,
                      "set_sample_substream_id");
    }
    pHollow->SetSubStreamId(i_ui32SubStreamId);
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
