// What the two sources of the DAT header helper share: whole reads and
// writes of 64-bit sizes, and the folder the unpacked recordings go to.
#ifndef VEXO_UTIL_FILE_INDEXED_FILE_PRIVATE_H
#define VEXO_UTIL_FILE_INDEXED_FILE_PRIVATE_H

#include <vexo_util/core/file.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{
namespace detail
{

/// All @p nSize bytes or the failure of the read (ERR_IO_INCOMPLETE for a
/// short one); cFile counts in 32 bits, so large sizes go in pieces.
tResult ReadExactly(cFile& oFile, tVoid* pBuffer, tUInt64 nSize);
tResult WriteExactly(cFile& oFile, const tVoid* pBuffer, tUInt64 nSize);

/// The directory that holds the private folder of unpacked recordings;
/// empty (the default) means cFileSystem::GetTempDirectory(). Tests point
/// it at their own folder.
tVoid SetDatExtractionBaseDirectory(const cFilename& strDirectory);

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_FILE_INDEXED_FILE_PRIVATE_H
