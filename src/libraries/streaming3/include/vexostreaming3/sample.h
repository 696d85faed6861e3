// The default sample, the reference sample, the allocation of samples and
// the bridges that work on a sample of any interface version.
//
// Samples are made through alloc_sample, which takes them from the sample
// class of the runtime (a sample pool) when one is registered and makes a
// plain cSample otherwise:
//
//     object_ptr<ISample> pSample;
//     tResult oResult = alloc_sample(pSample, tmTime);
//
// A copy of a sample that allows buffer sharing (every new sample does)
// shares the buffer object instead of copying the bytes; the copy takes its
// own buffer at its first WriteLock.
#ifndef VEXOSTREAMING3_SAMPLE_H
#define VEXOSTREAMING3_SAMPLE_H

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace ant
{

/**
 * The sample of every deliverable. It has no lock of its own: one thread
 * fills it, then hands it on read-only, after which any number of threads
 * may read it.
 */
class cSample : public dava::catwo::object<ISample, flash::ISample, hollow::ISample, dava::ant::IClassInfo>
{
public:
    VEXO_DAVA_CLASS_INFO(cSample, "sample.streaming.vexo.cid", "VEXO Default Sample");

    cSample();
    /// Takes its buffers from @p i_pFactory.
    explicit cSample(const dava::ant::iobject_ptr<ISampleBufferFactory>& i_pFactory);
    ~cSample() override;

    cSample(const cSample&) = delete;
    cSample& operator=(const cSample&) = delete;

    /// make_object_ptr<cSample> makes the sample as alloc_sample does: its
    /// counter, the object and its data in one block, which a thread that
    /// makes samples frees when another thread released it. Empty when
    /// there is no memory.
    typedef cSample object_ptr_maker_type;
    static dava::ant::object_ptr<cSample> MakeObjectPtr();
    static dava::ant::object_ptr<cSample> MakeObjectPtr(const dava::ant::iobject_ptr<ISampleBufferFactory>& i_pFactory);

    // A sample made with new keeps its data in the block of the object
    // itself: one allocation less per sample.
    static void* operator new(std::size_t i_szSize);
    static void* operator new(std::size_t i_szSize, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t, void* i_pPlace) noexcept { return i_pPlace; }
    static void operator delete(void* i_pMemory) noexcept;
    static void operator delete(void* i_pMemory, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}

    tResult Lock(dava::ant::iobject_ptr_shared_locked<const ISampleBuffer>& o_pSampleBuffer) const override;
    tResult WriteLock(dava::ant::iobject_ptr_locked<ISampleBuffer>& o_pSampleBuffer,
                      std::size_t i_szPreAllocateSize) override;
    tResult Set(const ant::ISample& i_oSample) override;
    tResult Get(ant::ISample& o_oSample) const override;
    tResult Reset() override;
    tUInt32 GetFlags() const override;
    tResult SetFlags(tUInt32 i_ui32Flags) override;
    /// ERR_POINTER for null data with a size; the sample is not changed.
    tResult Set(tTimeStamp i_tmTimeStamp,
                const tVoid* i_pData,
                std::size_t i_szSize,
                tUInt32 i_ui32Flags) override;
    tResult GetSampleBufferFactory(
        dava::ant::iobject_ptr<ISampleBufferFactory>& o_pFactory) const override;
    tResult GetSampleInfo(dava::ant::iobject_ptr<const ISampleInfo>& o_pSampleInfo) const override;
    tResult GetSampleInfo(dava::ant::iobject_ptr<ISampleInfo>& o_pSampleInfo) override;
    tResult GetSampleLog(dava::ant::iobject_ptr<ISampleLog>& o_pSampleLog) const override;
    tTimeStamp GetTime() const override;
    tResult SetTime(tTimeStamp i_tmTime) override;
    /**
     * GetTime of @p i_oSample read in place when it is exactly a cSample,
     * without the call through the table: true then. False for a sample of
     * any other class, also one derived from cSample: ask its GetTime.
     */
    static tBool ReadTimeInPlace(const ant::ISample& i_oSample, tTimeStamp& o_tmTime) noexcept
    {
        // The class's own type_info alone: a copy of it elsewhere only sends
        // the sample the long way.
        if (&typeid(i_oSample) != &typeid(cSample))
        {
            return false;
        }
        o_tmTime = base::flash::duration_cast<tTimeStamp>(static_cast<const cSample&>(i_oSample).m_tmTimeStamp);
        return true;
    }

    /**
     * What Lock and the buffer's GetSize give together, for a sample that
     * is exactly a cSample: its buffer's size read under the buffer's
     * shared lock (0 without a buffer or when the lock fails), without a
     * locked pointer. False for a sample of any other class: lock it.
     */
    static tBool ReadSizeShared(const ant::ISample& i_oSample, tSize& o_nSize) noexcept;

    /// What ReadShared takes from a sample in place.
    struct tSharedRead
    {
        base::flash::tNanoSeconds tmTime;
        /// As GetFlags gives them.
        tUInt32 ui32Flags;
        tUInt32 ui32SubStreamId;
        /// Null when the sample holds none.
        const ISampleInfo* pSampleInfo;
        /// Null without a buffer, or when its lock failed or threw.
        const ISampleBuffer* pBuffer;
        /// What the caller unlocks with UnlockShared when done: pBuffer,
        /// or null for a default buffer, whose locks lock nothing and which
        /// is read without one.
        const ISampleBuffer* pLocked;
        /// The buffer's bytes and size; null and 0 without pBuffer.
        const tVoid* pData;
        tSize szSize;
    };

    /**
     * A read of a sample that is exactly a cSample without a call through
     * its table: time, flags, substream and information into @p o_sRead,
     * and its buffer shared-locked without a locked pointer (a sample
     * handed on read-only keeps its buffer, so no reference is taken). The
     * caller keeps the sample and calls UnlockShared of o_sRead.pLocked,
     * when it is not null, once it is done with the bytes. False for a
     * sample of any other class, nothing locked: lock it. With
     * @p i_bLockBuffer false a buffer that needs a lock is left alone
     * (pBuffer null, nothing locked); only a default buffer is read.
     */
    static tBool ReadShared(const ant::ISample& i_oSample, tSharedRead& o_sRead,
                            tBool i_bLockBuffer = true) noexcept;

    base::flash::tNanoSeconds GetTimeNs() const override;
    tResult SetTime(base::flash::tNanoSeconds i_tmTime) override;
    /// ERR_POINTER for null data with a size; the sample is not changed.
    tResult Set(base::flash::tNanoSeconds i_tmTimeStamp,
                const tVoid* i_pData,
                std::size_t i_szSize,
                tUInt32 i_ui32Flags) override;

    tUInt32 GetSubStreamId() const override;
    tVoid SetSubStreamId(tUInt32 i_ui32SubStreamId) override;

    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
    GetCDependencies() const override;
    dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetCVersions() const override;

    /// The factory of the buffers from now on; an empty one means the default
    /// factory. Clears SF_AllowBufferSharing. Always succeeds.
    tResult SetSampleBufferFactory(const dava::ant::iobject_ptr<ISampleBufferFactory>& i_pFactory);
    /// Shares @p i_pSampleInfo (empty: none). Always succeeds.
    tResult SetSampleInfo(const dava::ant::iobject_ptr<ISampleInfo>& i_pSampleInfo);

    /// The bytes the data of a plain sample takes in the sample's own block.
    static std::size_t DataRoom() noexcept;

private:
    // In the object itself, in front of the private part: a stream reads
    // the time of every sample written, and finds it on the line of the
    // sample's counter.
    base::flash::tNanoSeconds m_tmTimeStamp{0};
    class cSamplePrivate;
    vexo_util::d_ptr<cSample, cSamplePrivate> _d;
};

/**
 * A sample whose buffers refer to the writer's memory instead of copying it:
 * after WriteLock with size 0, the buffer's Write points it at the bytes,
 * which must outlive every read. Reset makes it a plain sample again.
 */
class cReferenceSample : public cSample
{
public:
    cReferenceSample();
    ~cReferenceSample() override;
};

/**
 * A shared-locked pointer to a read-only object that also hands out the
 * object itself writable; how a copy takes over another sample's buffer.
 */
template <typename T>
class object_ptr_access_helper : public dava::ant::object_ptr_shared_locked<T>
{
public:
    typedef std::remove_const_t<T> object_type;

    object_ptr_access_helper() noexcept = default;
    ~object_ptr_access_helper() override = default;

    /// A further reference to the held object, without its const.
    dava::ant::object_ptr<object_type> GetPtr() const
    {
        return dava::ant::object_ptr<object_type>(this->m_pObject,
                                                  const_cast<object_type*>(this->m_pObject.Get()));
    }
};

/// A new sample: the runtime's sample class when it has one, else a cSample.
/// ERR_MEMORY when no sample can be made.
tResult alloc_sample(dava::ant::iobject_ptr<ISample>& o_pSample);
/// The same with the time (microseconds) set.
tResult alloc_sample(dava::ant::iobject_ptr<ISample>& o_pSample, tTimeStamp i_tmTime);
/// An object of the class @p i_strSampleCID from the runtime.
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     const tChar* i_strSampleCID);
/// The same with the time (microseconds) set.
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     const tChar* i_strSampleCID,
                     tTimeStamp i_tmTime);

} // namespace ant

namespace flash
{

/// A new sample as alloc_sample of the older version makes it.
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample);
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     const tChar* i_strSampleCID);
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     base::flash::tNanoSeconds i_tmTime);
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample, tTimeStamp i_tmTime);
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     const tChar* i_strSampleCID,
                     base::flash::tNanoSeconds i_tmTime);
tResult alloc_sample(dava::ant::iobject_ptr<dava::ant::IObject>& o_pSample,
                     const tChar* i_strSampleCID,
                     tTimeStamp i_tmTime);

} // namespace flash

namespace giant
{

/// The time in nanoseconds, also of a sample that speaks microseconds only.
base::flash::tNanoSeconds get_sample_time(const ant::ISample& i_oSample);
/// Sets the time; a sample that speaks microseconds only gets it truncated.
tVoid set_sample_time(ant::ISample& io_oSample, base::flash::tNanoSeconds i_tmTime);
/// The same on the pointed-to sample; nothing for an empty pointer.
tVoid set_sample_time(const dava::ant::iobject_ptr<ant::ISample>& i_pSample,
                      base::flash::tNanoSeconds i_tmTime);

} // namespace giant

namespace flash
{

/// The time in nanoseconds, also of a sample that speaks microseconds only;
/// 0 for an empty pointer. Inline: a caller's own pointer answers Get
/// without a call.
inline base::flash::tNanoSeconds get_sample_time(const dava::ant::iobject_ptr<const ant::ISample>& i_pSample)
{
    const ant::ISample* pSample = i_pSample.Get();
    if (pSample == nullptr)
    {
        return base::flash::tNanoSeconds(0);
    }
    return giant::get_sample_time(*pSample);
}

} // namespace flash

namespace hollow
{

/// The substream identifier; 0 for a sample without substreams.
tUInt32 get_sample_substream_id(const ant::ISample& i_oSample);
/// The same on the pointed-to sample; 0 for an empty pointer.
tUInt32 get_sample_substream_id(const dava::ant::iobject_ptr<const ant::ISample>& i_pSample);
/// Throws a result with ERR_INVALID_INTERFACE for a sample without
/// substreams, which is left unchanged.
tVoid set_sample_substream_id(ant::ISample& io_oSample, tUInt32 i_ui32SubStreamId);

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_H
