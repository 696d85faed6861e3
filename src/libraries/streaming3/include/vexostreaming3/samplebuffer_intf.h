// The memory of a sample: a run of bytes with a size and a capacity, and the
// factory a sample asks for such buffers. Writers take the exclusive lock,
// readers the shared one, and both hand the buffer on through the locked
// object pointers, which release the lock:
//
//     object_ptr_locked<ISampleBuffer> pBuffer;
//     pSample->WriteLock(pBuffer, 64);          // locked and sized
//     memcpy(pBuffer->GetPtr(), pData, 64);
//
// Every slot below is called across deliverable borders: the orders must
// never change.
#ifndef VEXOSTREAMING3_SAMPLEBUFFER_INTF_H
#define VEXOSTREAMING3_SAMPLEBUFFER_INTF_H

#include <vexobase/rawmemory_intf.h>
#include <vexobase/vexo_memory.h>

#include <vexo_dava/interfaces/locked_object_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/**
 * The bytes of a sample. The size is the number of valid bytes, the capacity
 * what the memory behind takes without a new allocation; the size never
 * exceeds the capacity. No operation guards the buffer: one thread changes
 * it at a time, the lock operations are a protocol between its users.
 */
class ISampleBuffer : public dava::ant::ISharedLockedObject
{
public:
    VEXO_DAVA_IID(ISampleBuffer, "samplebuffer.ant.streaming.vexo.iid");

    /// Takes the bytes and the size of @p i_oBufferWrite.
    virtual tResult Write(const base::ant::IRawMemory& i_oBufferWrite) = 0;
    /// Hands the valid bytes to @p o_oBufferRead's Set; its result.
    virtual tResult Read(base::ant::IRawMemory&& o_oBufferRead) const = 0;
    /// Up to GetCapacity() bytes may be written through it; null when the
    /// buffer gives no writable access.
    virtual tVoid* GetPtr() = 0;
    virtual const tVoid* GetPtr() const = 0;
    virtual tSize GetSize() const = 0;
    virtual tSize GetCapacity() const = 0;
    /// Makes the capacity at least @p i_szSize; the size stays.
    virtual tResult Reserve(tSize i_szSize) = 0;
    /// Sets the size, growing the capacity where needed.
    virtual tResult Resize(tSize i_szSize) = 0;

protected:
    ~ISampleBuffer() = default;
};

/// Makes sample buffers; may be called from several threads at once.
class ISampleBufferFactory : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleBufferFactory, "samplebufferfactory.ant.streaming.vexo.iid");

    /// A new buffer, sized @p i_szPreAllocateSize where the kind allows it.
    virtual tResult GetBuffer(dava::ant::iobject_ptr<ISampleBuffer>& o_pBuffer,
                              tSize i_szPreAllocateSize) = 0;

protected:
    ~ISampleBufferFactory() = default;
};

} // namespace ant
} // namespace streaming

namespace base
{
namespace ant
{

/// A read-only buffer as raw memory: its valid bytes; writing is refused.
template <>
struct vexo_memory_forward<const streaming::ant::ISampleBuffer>
{
    static tResult Assign(const streaming::ant::ISampleBuffer*, tSize, const tVoid*, tSize) noexcept
    {
        return tResult(ERR_ACCESS_DENIED,
                       "Const Variant. NoAssignemt possible",
                       __LINE__,
                       "src/libraries/streaming3/include/vexostreaming3/samplebuffer_intf",
                       "Assign");
    }

    static const tVoid* GetPtr(const streaming::ant::ISampleBuffer* i_pValue) noexcept
    {
        return i_pValue->GetPtr();
    }

    static tSize GetSize(const streaming::ant::ISampleBuffer* i_pValue, tSize) noexcept
    {
        return i_pValue->GetSize();
    }
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEBUFFER_INTF_H
