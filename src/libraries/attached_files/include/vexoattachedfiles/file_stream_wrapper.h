// A stream over one byte range of an open file: the archive inside a DAT
// file's extension, read by the extraction, or (start 0, size 0) the file
// that an archive is written into.
//
//   auto pStream = make_object_ptr<cFileStreamWrapper>(oFile, nDataPos, nDataSize);
#ifndef VEXOATTACHEDFILES_FILE_STREAM_WRAPPER_H
#define VEXOATTACHEDFILES_FILE_STREAM_WRAPPER_H

#include <vexo_dava/detail/object_dispatch.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace attached_files
{
namespace ant
{

/**
 * Reads and seeks stay inside [start, start + size] of the file: every
 * position is clamped to the range, a read stops at its end and gives 0
 * there. Positions are those of the file. Writes go to the file's current
 * position whatever the range. The file must stay open while the wrapper
 * lives; one thread at a time.
 */
class cFileStreamWrapper
    : public vexo::dava::catwo::detail::expose_additional_interfaces<
          vexo::dava::catwo::object<vexo::dava::ant::IOutputStream, vexo::dava::ant::IStream>,
          vexo::dava::ant::IInputStream>
{
public:
    /// A negative size counts as 0.
    cFileStreamWrapper(vexo_util::cFile& oFile, tInt64 nStart, tInt64 nSize);

    /// ERR_IO_INCOMPLETE when the file read fails.
    tResult Read(tVoid* o_pBuffer, tSize i_szSize, tSize* o_pRead) const override;
    /**
     * SO_Begin: start + offset; SO_Current: the position + offset; SO_End:
     * end - offset; the target is clamped to the range and reported. A
     * target below file position 0 is ERR_INVALID_ADDRESS and moves
     * nothing.
     */
    tResult Seek(vexo_util::tFilePos i_nOffset, tSeekOrigin i_eOrigin,
                 vexo_util::tFilePos* o_pPosition) const override;
    /// To the range's start.
    tResult Reset() override;
    tResult Flush() override;
    /// ERR_IO_INCOMPLETE when the file write fails.
    tResult Write(const tVoid* i_pBuffer, tSize i_szSize, tSize* o_pWritten) override;

    tInt64 GetRangeStart() const { return m_nStart; }
    tInt64 GetRangeEnd() const { return m_nEnd; }

private:
    vexo_util::cFile& m_oFile;
    tInt64 m_nStart;
    tInt64 m_nEnd;
    mutable tInt64 m_nPosition;
};

} // namespace ant
} // namespace attached_files

#endif // VEXOATTACHEDFILES_FILE_STREAM_WRAPPER_H
