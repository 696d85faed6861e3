/*
 * Builds the failed tResult for a libarchive call, with the source position that the caller hands
 * in.
 */
#include "archive_handles.h"

#include <vexo_util/core/string.h>

namespace attached_files
{

tResult ArchiveError(archive* pArchive, const tChar* strFallback, tInt32 nLine, const tChar* strFile,
                     const tChar* strFunction)
{
    const tChar* strText = pArchive != nullptr ? archive_error_string(pArchive) : nullptr;
    // Going in through "%s" keeps percent signs in libarchive's text from acting as format
    // specifiers.
    const vexo_util::cString strMessage =
        vexo_util::cString::Format("%s", strText != nullptr ? strText : strFallback);
    return tResult(ERR_IO_INCOMPLETE, strMessage.GetPtr(), nLine, strFile, strFunction);
}

} // namespace attached_files
