// Moving a finished recording to its name without ever replacing a file:
// one atomic rename where possible, else a copy into a file that is created
// only when no file of that name exists.
//
//     if (move_file_without_overwriting(strTemporary, strTarget) == ERR_RESOURCE_IN_USE) ...
#ifndef VEXORECORDER_FILE_MOVE_H
#define VEXORECORDER_FILE_MOVE_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

/// renameat2 with RENAME_NOREPLACE: 0, or -1 with errno (EEXIST when
/// @p strTo exists, EXDEV across file systems).
int rename_no_replace(const tChar* strFrom, const tChar* strTo);

/**
 * Renames @p strFrom to @p strTo; across file systems copies it into a new
 * file @p strTo (created exclusively, synced) and deletes @p strFrom.
 * ERR_RESOURCE_IN_USE when @p strTo exists. A failed copy removes the part
 * it wrote and keeps @p strFrom: "Unable to copy '<from>' to '<to>'." with
 * the reason.
 */
tResult move_file_without_overwriting(const vexo_util::cFilename& strFrom,
                                      const vexo_util::cFilename& strTo);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_FILE_MOVE_H
