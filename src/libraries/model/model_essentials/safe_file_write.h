// Replacing a file without ever leaving it half written.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_SAFE_FILE_WRITE_H
#define VEXOMODEL_MODEL_ESSENTIALS_SAFE_FILE_WRITE_H

#include <vexo_util/core/result.h>

#include <fstream>
#include <functional>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

/**
 * Lets @p fnWrite fill a new file in the directory of @p strTarget (of the
 * file a symbolic link leads to) and renames it over the target only when
 * @p fnWrite succeeded and the file was closed and synced cleanly; on any
 * failure the new file is removed and the target stays as it was. The new
 * file takes the old one's mode and owner.
 * @retval ERR_OPEN_FAILED no file can be created there
 * @retval ERR_FAILED      writing, syncing or renaming failed
 * @return the failure of @p fnWrite, with this place added
 */
tResult WriteFileReplacing(const std::string& strTarget, const std::function<tResult(std::ofstream&)>& fnWrite);

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_SAFE_FILE_WRITE_H
