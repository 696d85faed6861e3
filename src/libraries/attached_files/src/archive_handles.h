// Owners of libarchive's handles, so that every path releases them, and the
// result that carries libarchive's error text.
#ifndef VEXOATTACHEDFILES_SRC_ARCHIVE_HANDLES_H
#define VEXOATTACHEDFILES_SRC_ARCHIVE_HANDLES_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace attached_files
{

struct tReadFree
{
    tVoid operator()(archive* pArchive) const { archive_read_free(pArchive); }
};
struct tWriteFree
{
    tVoid operator()(archive* pArchive) const { archive_write_free(pArchive); }
};
struct tEntryFree
{
    tVoid operator()(archive_entry* pEntry) const { archive_entry_free(pEntry); }
};

/// A reader (also a disk reader); freeing closes it.
typedef std::unique_ptr<archive, tReadFree> tReadArchive;
/// A writer (also a disk writer); freeing closes it.
typedef std::unique_ptr<archive, tWriteFree> tWriteArchive;
typedef std::unique_ptr<archive_entry, tEntryFree> tEntry;

/**
 * ERR_IO_INCOMPLETE with the error text of @p pArchive, or @p strFallback
 * when libarchive has none.
 */
tResult ArchiveError(archive* pArchive, const tChar* strFallback, tInt32 nLine, const tChar* strFile,
                     const tChar* strFunction);

#define VEXOATTACHEDFILES_ARCHIVE_ERROR(p_archive, str_fallback)                                      \
    ::attached_files::ArchiveError((p_archive), (str_fallback), __LINE__, __FILE__, __func__)

} // namespace attached_files

#endif // VEXOATTACHEDFILES_SRC_ARCHIVE_HANDLES_H
