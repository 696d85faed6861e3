// Directory identities shared by the copy and the search of the file-system
// operations: they guard against walking into a directory twice through
// links.
#ifndef VEXO_UTIL_CORE_FILESYSTEM_PRIVATE_H
#define VEXO_UTIL_CORE_FILESYSTEM_PRIVATE_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <vector>

namespace vexo_util
{
namespace detail
{

/// Identity of a directory, links followed.
struct tDirectoryId
{
    dev_t nDevice;
    ino_t nInode;
};

/// False when the status cannot be read; the empty path is ".".
inline tBool GetDirectoryId(const cString& strPath, tDirectoryId& oId)
{
    struct stat sStatus;
    if (::stat(strPath.IsEmpty() ? "." : strPath.GetPtr(), &sStatus) != 0)
    {
        return false;
    }
    oId = tDirectoryId{sStatus.st_dev, sStatus.st_ino};
    return true;
}

inline tBool ContainsDirectoryId(const std::vector<tDirectoryId>& vecIds, const tDirectoryId& oId)
{
    for (const tDirectoryId& oEntry : vecIds)
    {
        if (oEntry.nDevice == oId.nDevice && oEntry.nInode == oId.nInode)
        {
            return true;
        }
    }
    return false;
}

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_CORE_FILESYSTEM_PRIVATE_H
