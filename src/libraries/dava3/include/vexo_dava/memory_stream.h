// An in-memory byte stream: it reads (INPUT_STREAM) or writes
// (OUTPUT_STREAM) its own buffer, or, in reference mode, memory of the
// caller's that it neither copies nor owns. A writing stream grows its
// buffer by exactly what a write is missing, so code that knows the final
// size sets it first:
//     cStream oOut(cStream::OUTPUT_STREAM, nExpected, 0);
//     oOut.Write(pData, nExpected, nullptr);
// One thread at a time: Read and Seek are const yet move the position.
#ifndef VEXO_DAVA_MEMORY_STREAM_H
#define VEXO_DAVA_MEMORY_STREAM_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class cStream : public catwo::object<IInputStream, IOutputStream, IStream>
{
public:
    enum tStreamType
    {
        INPUT_STREAM = 1,
        OUTPUT_STREAM = 2
    };

    /// SetSize: keep position and highest position where they still fit.
    static constexpr tUInt32 FLG_KEEP_POSITION = 1;
    /// Construction: a write that does not fit writes what fits.
    static constexpr tUInt32 FLG_DONT_GROW = 2;

    /// A buffer of @p i_nSize bytes with undefined content; when it cannot
    /// be had the stream is empty (not reported).
    cStream(tStreamType i_eType, vexo_util::tFileSize i_nSize, tUInt32 i_ui32Flags);
    ~cStream() override;

    cStream(const cStream&) = delete;
    cStream& operator=(const cStream&) = delete;

    /**
     * Allocates the own buffer anew (content lost, new content undefined);
     * size 0 frees it and drops a reference. In reference mode only size 0
     * is accepted (ERR_NOT_SUPPORTED). A negative size gives ERR_INVALID_ARG
     * and changes nothing; a failed allocation leaves an empty stream and
     * gives ERR_MEMORY.
     */
    tResult SetSize(vexo_util::tFileSize i_nSize, tUInt32 i_ui32Flags);

    tResult Read(tVoid* o_pBuffer, tSize i_szSize, tSize* o_pRead) const override;
    tResult Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten) override;
    tResult Seek(vexo_util::tFilePos i_nOffset, tSeekOrigin i_eOrigin,
                 vexo_util::tFilePos* o_pPosition) const override;
    /// Rewinds; the end and the memory stay.
    tResult Reset() override;
    /// Empties the stream and frees its memory.
    tResult Flush() override;

    /**
     * Works on @p i_pMemory instead of the own buffer, which is freed. The
     * caller keeps the memory alive and its size unchanged while attached.
     * ERR_FAILED for null memory or a size below 1 (the stream is then
     * empty).
     */
    tResult AttachReference(tVoid* i_pMemory, vexo_util::tFileSize i_nSize);
    /**
     * Leaves reference mode (ERR_FAILED when not in it). Position and end
     * stay those of the detached memory while the own buffer is empty:
     * reads and writes then give ERR_END_OF_FILE until SetSize, Flush or
     * AttachReference.
     */
    tResult DetachReference();

    /// Copy the whole own buffer (not attached memory) into @p o_oTarget,
    /// whose position, highest position and end become its size.
    tResult CopyTo(cStream& o_oTarget) const;
    tResult CopyFrom(cStream& i_oSource);

    /// The current position in the memory in use; null without memory.
    const tVoid* GetCurrentPtr() const;
    /// The size of the memory in use (attached memory or own buffer).
    vexo_util::tFileSize GetCurrentSize() const;
    /// The highest position since the last reset.
    vexo_util::tFileSize GetHighestPosIndex() const;
    tBool IsEof() const;
    vexo_util::tFileSize GetRemainingBytes() const;

private:
    tResult Resize(tSize i_szNewSize);

    tStreamType m_eType;

    class cStreamPrivate;
    vexo_util::d_ptr<cStream, cStreamPrivate> _d;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_MEMORY_STREAM_H
