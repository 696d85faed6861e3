// Examine, read, write, list, create, rename and remove files and
// directories named by Path values, through the host's POSIX calls. Paths
// go to the host as their stored text.
//
// Failures are reported by the status or bool result; the host's error
// number stays readable through ku_util::system::getLastSystemError().
#ifndef KU_UTIL_FILESYSTEM_FILESYSTEM_H
#define KU_UTIL_FILESYSTEM_FILESYSTEM_H

#include <ku_util/filesystem/path.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ku_util
{
namespace filesystem
{

/// Bits of GetFSAttributes(); a regular file has no type bit.
enum FileSystemAttributes : int32_t
{
    AttributeReadOnly = 0x1,
    AttributeDirectory = 0x2,
    /// A device or a pipe, always with one of the next three.
    AttributeSpecial = 0x8,
    AttributePipe = 0x200,
    AttributeBlockDevice = 0x400,
    AttributeCharacterDevice = 0x800
};

enum FileSystemStatus : int32_t
{
    StatusOk = 0,
    StatusOpenFailed = 1,
    StatusFailed = 2,
    StatusIoError = 3,
    StatusInvalidPath = 4
};

/// What enumDirectory() lists; combine by OR.
enum EnumDirectoryFlags : int
{
    ListFiles = 1,
    ListDirectories = 2
};

/// The attribute bits of what the path names (links followed), or -1 when
/// it cannot be examined. AttributeReadOnly: the process may not write it.
int32_t GetFSAttributes(const Path& path);
bool exists(const Path& path);
/// Anything that exists and is no directory (devices and pipes too).
bool isFile(const Path& path);
bool isDirectory(const Path& path);

Path getTempDirectory();
/// Empty when the current directory cannot be read.
Path getWorkingDirectory();
FileSystemStatus setWorkingDirectory(const Path& path);

/// text receives the file's bytes and stays unchanged on failure.
FileSystemStatus readTextFile(const Path& path, std::string& text);
/// Lines cut at "\n", "\r\n" and a lone "\r"; a text that ends with a line
/// break gives an empty last line.
FileSystemStatus readTextLines(const Path& path, std::vector<std::string>& lines);
/// Creates or truncates the file.
FileSystemStatus writeTextFile(const Path& path, const std::string& text);

/// The directory's regular files and subdirectories (as flags says) as
/// joined paths, in the order of the names (alphasort); never "." or "..".
FileSystemStatus enumDirectory(const Path& path, std::vector<Path>& entries,
                               int flags = ListFiles | ListDirectories);

/// Creates missing parents too (permission bits 0775 less the umask). True
/// for an existing directory, false for an existing file.
bool createDirectory(const Path& path);
/// Removes a file or a whole directory tree. Symbolic links are removed as
/// links and never followed, so nothing outside the tree is touched.
bool remove(const Path& path);
/// False when from does not exist; true without action for equal paths.
bool rename(const Path& from, const Path& to);

} // namespace filesystem
} // namespace ku_util

#endif // KU_UTIL_FILESYSTEM_FILESYSTEM_H
