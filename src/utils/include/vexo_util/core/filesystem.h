// File-system operations: queries about a path, whole-file reading and
// writing, creating, copying, moving and deleting files and directory trees,
// well-known directories, listings of one directory and the wildcard search
// over several levels. Static members only; nothing keeps state, so any
// thread may call them. Every status query follows symbolic links.
#ifndef VEXO_UTIL_CORE_FILESYSTEM_H
#define VEXO_UTIL_CORE_FILESYSTEM_H

#include <vexo_util/core/datetime.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

class cFileSystem
{
public:
    /// Selection of EnumDirectory, used as a bit set (3 selects both).
    enum
    {
        /// Treated as ED_FILES.
        ED_DEFAULT = 0,
        /// Regular files.
        ED_FILES = 1,
        ED_DIRECTORIES = 2
    };

    /// One hexadecimal digit per class of a POSIX mode: 0644 reads as 0x644.
    enum FilePermissionFlag
    {
        PERM_USR_RD = 0x400,
        PERM_USR_WR = 0x200,
        PERM_USR_EX = 0x100,
        PERM_GRP_RD = 0x40,
        PERM_GRP_WR = 0x20,
        PERM_GRP_EX = 0x10,
        PERM_OTH_RD = 0x4,
        PERM_OTH_WR = 0x2,
        PERM_OTH_EX = 0x1,
        PERM_SUID = 0x4000,
        PERM_SGID = 0x2000,
        PERM_SVTX = 0x1000
    };

    /// The sector size behind cache and buffer sizes.
    static constexpr tUInt32 m_ui32DefaultSectorSize = 512;
    /// Unused.
    static cFilename m_strLastBrowseDir;

    // Path queries

    /// 0xFFFFFFFF when the status cannot be read; otherwise the OR of 0x1
    /// (not writable), 0x2 (directory), 0x8 (device or pipe), 0x200 (pipe),
    /// 0x400 (block device), 0x800 (character device).
    static tUInt32 GetFileAttrib(const cFilename& strName);
    static tBool Exists(const cFilename& strName);
    /// Anything that exists and is no directory (devices, pipes, sockets).
    static tBool IsFile(const cFilename& strName);
    static tBool IsDirectory(const cFilename& strName);
    static tBool IsReadOnly(const cFilename& strName);
    /// -1 when the status cannot be read.
    static tFileSize GetFileSize(const cFilename& strName);
    /// The permission flags, 0xFFFFFFFF when the status cannot be read.
    static tUInt32 GetFilePermissions(const cFilename& strName);
    static tResult GetTimeAccess(cFilename strName, cDateTime& oDateTime);
    static tResult GetTimeCreation(cFilename strName, cDateTime& oDateTime);
    static tResult GetTimeChange(cFilename strName, cDateTime& oDateTime);

    // Changes to single paths

    /// Flags outside the permission table are ignored. ERR_FAILED when the
    /// mode cannot be set.
    static tResult SetFilePermissions(const cFilename& strName, tUInt32 ui32Permissions);
    /// Read-only drops the three write flags; writable adds the owner's
    /// write flag only. Always ERR_NOERROR.
    static tResult SetReadOnly(const cFilename& strName, tBool bReadOnly);
    /// ERR_ACCESS_DENIED when the entry cannot be removed.
    static tResult DelFile(const cFilename& strName);
    /// ERR_UNKNOWN when the rename fails.
    static tResult RenameFilename(cFilename strFrom, cFilename strTo);
    /// Creates a directory (mode 0775 less the creation mask), with
    /// @p bRecursive also its missing parents.
    /// @return ERR_NOERROR also for an empty or existing directory name,
    ///         ERR_INVALID_FILE for an existing file, else ERR_FAILED
    static tResult CreatePath(const cFilename& strName, tBool bRecursive);
    /// Deletes a tree depth first; links inside it are removed, never
    /// followed. ERR_INVALID_FILE for a missing name; the first failing
    /// deletion stops it with ERR_ACCESS_DENIED.
    static tResult DelDirectory(const cFilename& strName);
    /// Copies one regular file, as many bytes as it holds when opened, and
    /// its permission flags.
    /// @return ERR_OPEN_FAILED when either file cannot be opened or is no
    ///         regular file (a pipe or device is not opened at all),
    ///         ERR_INVALID_ARG when the target is the source itself,
    ///         ERR_FAILED when reading or writing fails part way
    static tResult FileCopy(const cString& strSource, const cString& strTarget);
    /// Copies a tree: files first, then sub-directories. Links to
    /// directories are copied as directories.
    /// @return ERR_PATH_NOT_FOUND for a source that is no directory,
    ///         ERR_INVALID_ARG when the target is the source or lies inside
    ///         it, ERR_FAILED for the first failure, also for a link that
    ///         leads back into the tree being copied
    static tResult FolderCopy(const cFilename& strSource, const cFilename& strTarget);
    /// Renames, or else copies and deletes the source after a complete copy.
    /// @return ERR_PATH_NOT_FOUND with a description for a missing source,
    ///         the copy's result when it fails
    static tResult Move(const cFilename& strSource, const cFilename& strTarget);

    // Whole files

    /// Reads a file into @p strText, opened with @p ui32OpenMode (usually
    /// OM_Read | OM_SequentialAccess).
    /// @return ERR_OPEN_FAILED (for the usual mode; ERR_INVALID_FLAGS for
    ///         any other) when it cannot be opened, ERR_OUT_OF_RANGE when the
    ///         text cannot hold it, ERR_FAILED when reading fails
    static tResult ReadTextFile(const cFilename& strName, cString& strText, const tUInt32& ui32OpenMode);
    /// Creates or truncates the file and writes the text.
    /// @return ERR_OPEN_FAILED, or ERR_FAILED unless every byte was written
    static tResult WriteTextFile(const cFilename& strName, const cString& strText);
    /// The same, opened with @p ui32OpenMode (cFile::OM_Write and more, for
    /// example cFile::OM_RegularFileOnly).
    static tResult WriteTextFile(const cFilename& strName, const cString& strText,
                                 tUInt32 ui32OpenMode);

    // Well-known directories

    /// The working directory with a trailing '/', empty when unreadable.
    static cFilename GetCurDirectory();
    /// ERR_INVALID_ARG for a name that is no directory, ERR_FAILED when the
    /// change fails.
    static tResult SetCurDirectory(const cFilename& strName);
    /// The running program's directory without trailing separator; the
    /// working directory when it cannot be found.
    static cFilename GetAppDirectory();
    /// "/etc".
    static cFilename GetSysDirectory();
    /// "/tmp".
    static cFilename GetTempDirectory();
    /// The shared object or program holding this code; empty when unknown.
    static cFilename GetOwnModuleFileName();
    static cFilename GetOwnModuleDirectory();
    /// $HOME, with "/" and @p strAppName appended when that is not empty.
    static cFilename GetUserApplicationDirectory(const cString& strAppName);

    // Other

    /// m_ui32DefaultSectorSize; the name is not consulted.
    static tInt GetDefaultSectorSize();
    static tInt GetSectorSize(const cFilename& strName);
    /// @p nSize bytes rounded up to a multiple of @p nAlignment (0: the
    /// default sector size); null for negative arguments or lack of memory.
    /// Release with FreePageAlignedMemory.
    static tVoid* AllocPageAlignedMemory(tInt nSize, tInt nAlignment);
    /// Null is ignored. Always ERR_NOERROR.
    static tResult FreePageAlignedMemory(tVoid* pMemory);
    /// Lists the entries of one directory by name, in alphasort order.
    /// @p strName is a directory or a directory with a name pattern
    /// ("logs/*.txt", matched by fnmatch without flags). Only directories
    /// (never "." and "..") and regular files are listed.
    /// @return ERR_INVALID_HANDLE when the directory cannot be read
    static tResult EnumDirectory(const cFilename& strName, cStringList& lstEntries, tUInt32 ui32Flags);
    /// Bytes available to unprivileged users on the file system of the
    /// directory part of @p strPath (relative to the working directory).
    /// @return ERR_INVALID_ARG for null arguments, ERR_FAILED (and 0) when
    ///         the statistics cannot be read
    static tResult GetFreeDiskSpace(const char* strPath, unsigned long* pFreeBytes);
    /// The calling thread's errno.
    static tInt GetLastErrorCode();

    // Wildcard search

    /// Appends the regular files that match @p strPattern, a path whose
    /// components may hold '*' (in the last component every fnmatch
    /// wildcard works); a component "**" stands for any number of levels.
    /// Backslashes count as '/'. Results are spelled like the pattern.
    /// @return ERR_NOT_FOUND when nothing was appended
    static tResult FindFiles(const cString& strPattern, cStringList& lstFiles);
    /// Appends the directories that match @p strPattern ("**" is one
    /// level, like "*"); a literal last component that exists counts, even
    /// as a file.
    /// @return ERR_NOT_FOUND when nothing was appended
    static tResult FindFolders(const cString& strPattern, cStringList& lstFolders);
};

/// True when the @p lstPieces (the literal parts of a pattern) occur in
/// @p strName in order and the last one ends the name. False for an empty
/// name, true for no pieces.
tBool NameEqualsWildcardList(const cFilename& strName, const cStringList& lstPieces);

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_FILESYSTEM_H
