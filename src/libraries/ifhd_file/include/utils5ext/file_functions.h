// Free functions of the container's file access: sector sizes, zeroing,
// renaming and file times.
#ifndef UTILS5EXT_FILE_FUNCTIONS_H
#define UTILS5EXT_FILE_FUNCTIONS_H

#include <ku_util/datetime/datetime.h>
#include <ku_util/filesystem/path.h>

#include <cstddef>
#include <cstdint>

namespace utils5ext
{

/// 512.
uint32_t getDefaultSectorSize();

/// The sector size of the file system that holds @p path: 512 for every path.
uint32_t getSectorSizeFor(const ku_util::filesystem::Path& path);

/// Sets @p length bytes at @p address to 0; a null address with a length
/// above 0 is refused (std::invalid_argument).
void memZero(void* address, size_t length);

/// Renames with the system's rename; an existing @p to is replaced.
void fileRename(const ku_util::filesystem::Path& from, const ku_util::filesystem::Path& to);

/// The file's last access time in local time, microsecond 0.
ku_util::datetime::DateTime getTimeAccess(const ku_util::filesystem::Path& path);

/// The file's last modification time in local time, microsecond 0.
ku_util::datetime::DateTime getTimeChange(const ku_util::filesystem::Path& path);

/// The file's status change time in local time, microsecond 0: the closest
/// the system has to a creation time.
ku_util::datetime::DateTime getTimeCreation(const ku_util::filesystem::Path& path);

} // namespace utils5ext

#endif // UTILS5EXT_FILE_FUNCTIONS_H
