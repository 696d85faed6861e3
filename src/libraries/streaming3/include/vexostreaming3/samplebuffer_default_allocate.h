// The buffers every deliverable has without a sample pool: the default
// buffer, which owns heap memory of exactly the capacity asked for, and the
// reference buffer, which describes memory owned elsewhere without copying
// it; with the one factory of each kind:
//
//     object_ptr<ISampleBufferFactory> pFactory;
//     get_default_buffer_factory(pFactory);
//     object_ptr<ISampleBuffer> pBuffer;
//     pFactory->GetBuffer(pBuffer, 4096);
//
// Their lock operations succeed at once and exclude nothing.
#ifndef VEXOSTREAMING3_SAMPLEBUFFER_DEFAULT_ALLOCATE_H
#define VEXOSTREAMING3_SAMPLEBUFFER_DEFAULT_ALLOCATE_H

#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/interfaces/locked_object_intf.h>
#include <vexo_dava/locked_object.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <typeinfo>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// The default buffer a sample keeps in its own block (sample.cpp).
class cEmbeddedSampleBuffer;

/**
 * A buffer on heap memory. The capacity only grows, each time to exactly the
 * size asked for; bytes a growth adds are not initialised. The memory is
 * aligned to 4 bytes only.
 */
class cSampleBufferDefaultNew
    : public dava::catwo::object<dava::ant::cSharedLockedObject, ISampleBuffer>
{
public:
    /// Size and capacity @p i_szPreAllocateSize; both 0 when the memory
    /// cannot be had.
    explicit cSampleBufferDefaultNew(tSize i_szPreAllocateSize);
    ~cSampleBufferDefaultNew() override;

    cSampleBufferDefaultNew(const cSampleBufferDefaultNew&) = delete;
    cSampleBufferDefaultNew& operator=(const cSampleBufferDefaultNew&) = delete;

    tResult Lock() const override;
    tResult Unlock() const override;
    tResult LockShared() const override;
    tResult UnlockShared() const override;

    /// Copies the bytes in and takes their count as size; ERR_POINTER for
    /// null data with a size.
    tResult Write(const base::ant::IRawMemory& i_oBufferWrite) override;
    tResult Read(base::ant::IRawMemory&& o_oBufferRead) const override;
    tVoid* GetPtr() override;
    const tVoid* GetPtr() const override;
    tSize GetSize() const override;
    tSize GetCapacity() const override;
    /// Grows only; on failure the buffer is unchanged.
    tResult Reserve(tSize i_szSize) override;
    tResult Resize(tSize i_szSize) override;

private:
    friend class cSampleBufferFactoryDefaultNew;
    friend class cEmbeddedSampleBuffer;
    friend tBool is_reusable_default_buffer(const ISampleBuffer& i_oBuffer);
    friend tBool read_default_buffer(const ISampleBuffer& i_oBuffer, const tVoid*& o_pData,
                                     tSize& o_szSize) noexcept;

    /// Size and capacity @p i_szSize in the @p i_szSize bytes at @p i_pInline,
    /// which the maker owns (the default factory: behind the buffer in its
    /// block); a growth moves to memory of its own.
    cSampleBufferDefaultNew(tVoid* i_pInline, tSize i_szSize);

    vexo_util::cMemoryBlock m_oBuffer;
    // The bytes in use while the buffer has not grown out of them.
    tVoid* m_pInline = nullptr;
    tSize m_nInlineCapacity = 0;
    tSize m_nSize;
    // Set by the default factory, which makes the buffer in one block with
    // its counter.
    tBool m_bFromDefaultFactory = false;
};

/**
 * Whether @p i_oBuffer is one the default factory made and nobody holds but
 * the caller: such a buffer a sample may keep for its next write of the
 * same size instead of letting it go.
 */
tBool is_reusable_default_buffer(const ISampleBuffer& i_oBuffer);

/**
 * The bytes and size of @p i_oBuffer when it is exactly a default buffer,
 * whose locks lock nothing: true then, read without a call through its
 * table and without a lock. False for any other buffer, also one derived
 * from the default buffer: lock it.
 */
inline tBool read_default_buffer(const ISampleBuffer& i_oBuffer, const tVoid*& o_pData,
                                 tSize& o_szSize) noexcept
{
    // The class's own type_info alone: a copy of it elsewhere only sends
    // the buffer the long way.
    if (&typeid(i_oBuffer) != &typeid(cSampleBufferDefaultNew))
    {
        return false;
    }
    const cSampleBufferDefaultNew& oBuffer = static_cast<const cSampleBufferDefaultNew&>(i_oBuffer);
    o_pData = oBuffer.m_pInline != nullptr ? oBuffer.m_pInline : oBuffer.m_oBuffer.GetPtr();
    o_szSize = oBuffer.m_nSize;
    return true;
}

/// Makes a new default buffer per call; keeps nothing.
class cSampleBufferFactoryDefaultNew : public dava::catwo::object<ISampleBufferFactory>
{
public:
    cSampleBufferFactoryDefaultNew();
    ~cSampleBufferFactoryDefaultNew() override;

    /// ERR_MEMORY when no buffer object can be made.
    tResult GetBuffer(dava::ant::iobject_ptr<ISampleBuffer>& o_pBuffer,
                      tSize i_szPreAllocateSize) override;
};

} // namespace detail

/**
 * A buffer that refers to bytes it neither owns nor copies: Write points it
 * at the writer's memory, which must outlive every read. It gives no
 * writable pointer and keeps its size.
 */
class cReferenceSampleBuffer
    : public dava::catwo::object<dava::ant::ILockedObject, dava::ant::ISharedLockedObject, ISampleBuffer>
{
public:
    cReferenceSampleBuffer();
    ~cReferenceSampleBuffer() override;

    cReferenceSampleBuffer(const cReferenceSampleBuffer&) = delete;
    cReferenceSampleBuffer& operator=(const cReferenceSampleBuffer&) = delete;

    tResult Lock() const override;
    tResult Unlock() const override;
    tResult LockShared() const override;
    tResult UnlockShared() const override;

    /// Refers to the memory behind @p i_oBufferWrite; ERR_POINTER for null
    /// data with a size.
    tResult Write(const base::ant::IRawMemory& i_oBufferWrite) override;
    tResult Read(base::ant::IRawMemory&& o_oBufferRead) const override;
    /// Always null.
    tVoid* GetPtr() override;
    const tVoid* GetPtr() const override;
    tSize GetSize() const override;
    tSize GetCapacity() const override;
    /// Success without effect.
    tResult Reserve(tSize i_szSize) override;
    /// ERR_NOT_SUPPORTED for any size but the present one.
    tResult Resize(tSize i_szSize) override;

private:
    const tVoid* m_pReference;
    tSize m_nReferenceSize;
    dava::ant::cSharedLockedObject m_oLocker;
};

/// Makes a new, empty reference buffer per call.
class cReferenceSampleBufferFactory : public dava::catwo::object<ISampleBufferFactory>
{
public:
    cReferenceSampleBufferFactory();
    ~cReferenceSampleBufferFactory() override;

    /// @p i_szPreAllocateSize is not used. ERR_MEMORY when no buffer object
    /// can be made.
    tResult GetBuffer(dava::ant::iobject_ptr<ISampleBuffer>& o_pBuffer,
                      tSize i_szPreAllocateSize) override;

    /// The one reference factory of the deliverable, made at the first call
    /// (once, also when threads race); empty only when it cannot be made.
    static dava::ant::object_ptr<ISampleBufferFactory> GetInstance();
};

/// The one default factory of the deliverable, made at the first call.
/// ERR_POINTER when it cannot be made (the next call tries again).
tResult get_default_buffer_factory(dava::ant::iobject_ptr<ISampleBufferFactory>& o_pFactory);

/// The one reference factory of the deliverable. ERR_MEMORY when it cannot
/// be made.
tResult get_reference_buffer_factory(dava::ant::iobject_ptr<ISampleBufferFactory>& o_pFactory);

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEBUFFER_DEFAULT_ALLOCATE_H
