/*
 * Wraps the POSIX file calls in static methods that answer with tResult codes or marker values.
 * Most queries go through stat, which follows links, while deletion uses lstat so that it stays
 * inside the tree it was given. EnumDirectory supplies the bare names that FolderCopyTree and
 * DelDirectory join to their directory and descend into. Move tries a rename first and falls back
 * on FileCopy or FolderCopy, deleting the source only after the copy succeeded. The class keeps
 * little state of its own, but the working directory and errno belong to the process and the
 * thread.
 */
#include <vexo_util/core/filesystem.h>

#include "filesystem_private.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

namespace vexo_util
{

cFilename cFileSystem::m_strLastBrowseDir;

namespace
{

// Has every bit set, which neither the attribute bits (up to 0x800) nor the permission flags (up
// to 0x7777) can produce, so it marks a failed query without ambiguity.
constexpr tUInt32 s_ui32NoAttributes = 0xFFFFFFFF;
constexpr tUInt32 s_ui32ReadOnOpenSequential = cFile::OM_Read | cFile::OM_SequentialAccess;
constexpr tUInt32 s_ui32WriteOnOpenSequential = cFile::OM_Write | cFile::OM_SequentialAccess;

// Mode bits and permission flags share their layout: one octal digit of the
// mode per hexadecimal digit of the flags.
tUInt32 ModeToPermissions(mode_t nMode)
{
    const tUInt32 ui32Mode = static_cast<tUInt32>(nMode);
    // Mode 0755 becomes 0x755 and 04755 becomes 0x4755. The file type bits above the four digits
    // are masked away, so a regular file's 0100644 gives 0x644.
    return (((ui32Mode >> 9) & 07) << 12) | (((ui32Mode >> 6) & 07) << 8) |
           (((ui32Mode >> 3) & 07) << 4) | (ui32Mode & 07);
}

mode_t PermissionsToMode(tUInt32 ui32Permissions)
{
    // The inverse: 0x4755 becomes 04755. Bits that fit no octal digit, such as the 8 in a
    // hexadecimal digit, are dropped.
    return static_cast<mode_t>((((ui32Permissions >> 12) & 07) << 9) |
                               (((ui32Permissions >> 8) & 07) << 6) |
                               (((ui32Permissions >> 4) & 07) << 3) | (ui32Permissions & 07));
}

using detail::ContainsDirectoryId;
using detail::GetDirectoryId;
using detail::tDirectoryId;

// Where a path that may not exist yet would lie once created: the longest
// existing prefix resolved by the system, the missing rest added as text
// (missing components are no links, so their ".." is textual).
std::string PhysicalPath(const std::string& strPath)
{
    // For "/data/new/../x" with only "/data" present, the loop cuts off "x", ".." and "new" until
    // "/data" resolves. The second loop adds them back in reverse order, going through "/data/new"
    // and "/data" to "/data/x".
    std::string strExisting = strPath;
    std::vector<std::string> vecMissing;
    std::string strResolved;
    for (;;)
    {
        const char* pCandidate = strExisting.empty() ? "." : strExisting.c_str();
        // With a null buffer realpath allocates the result, which has to be released with free.
        char* pResolved = ::realpath(pCandidate, nullptr);
        if (pResolved != nullptr)
        {
            strResolved = pResolved;
            std::free(pResolved);
            break;
        }
        const std::string::size_type nSlash = strExisting.rfind('/');
        if (nSlash == std::string::npos)
        {
            vecMissing.push_back(strExisting);
            strExisting.clear();
        }
        else
        {
            vecMissing.push_back(strExisting.substr(nSlash + 1));
            // Cutting "/x" at its only slash must leave "/", since an empty text stands for the
            // working directory.
            strExisting = nSlash == 0 ? std::string("/") : strExisting.substr(0, nSlash);
        }
    }
    for (auto itPart = vecMissing.rbegin(); itPart != vecMissing.rend(); ++itPart)
    {
        // Doubled or trailing slashes leave empty pieces, which add nothing to the path.
        if (itPart->empty() || *itPart == ".")
        {
            continue;
        }
        if (*itPart == "..")
        {
            const std::string::size_type nSlash = strResolved.rfind('/');
            strResolved = nSlash == 0 || nSlash == std::string::npos ? std::string("/")
                                                                     : strResolved.substr(0, nSlash);
            continue;
        }
        // The root already ends in a slash; another one would give "//x", which no longer matches
        // a resolved path.
        if (strResolved.empty() || strResolved.back() != '/')
        {
            strResolved += '/';
        }
        strResolved += *itPart;
    }
    return strResolved;
}

// A tree copied into itself would grow while it is being read.
tBool IsSameOrInside(const cFilename& strSource, const cFilename& strTarget)
{
    char* pSource = ::realpath(strSource.GetPtr(), nullptr);
    // A source that does not resolve is not judged here; FolderCopyTree fails on it when it asks
    // for the directory id.
    if (pSource == nullptr)
    {
        return false;
    }
    const std::string strRealSource(pSource);
    std::free(pSource);
    const std::string strRealTarget = PhysicalPath(strTarget.GetPtr());
    // The root contains every target, and the prefix test below would look for "//" and miss them.
    if (strRealSource == "/" || strRealTarget == strRealSource)
    {
        return true;
    }
    // The slash belongs to the comparison: "/a/bc" begins with "/a/b" but does not lie inside it.
    return strRealTarget.compare(0, strRealSource.size() + 1, strRealSource + "/") == 0;
}

// Directories of one FolderCopy: the chain from its source down to the
// directory being copied, and every target directory filled so far. A
// source directory found among either would be copied into itself.
struct tFolderCopyContext
{
    // Grows on the way down and shrinks on the way back, whereas vecTargets only grows during one
    // copy.
    std::vector<tDirectoryId> vecSourceChain;
    std::vector<tDirectoryId> vecTargets;
};

// Checks the source, creates and records the target, then copies files before it descends into
// directories. The first failure ends the whole copy, and what was copied until then stays in
// place.
tResult FolderCopyTree(const cFilename& strSource, const cFilename& strTarget, tFolderCopyContext& oContext)
{
    tDirectoryId oSourceId;
    if (!GetDirectoryId(strSource, oSourceId))
    {
        return ERR_FAILED;
    }
    // Names cannot show a cycle made by links, but ids can: a link inside the tree that leads back
    // to its own parent is found in the chain. The test comes before the target is created, so a
    // refused directory leaves no empty copy.
    if (ContainsDirectoryId(oContext.vecSourceChain, oSourceId) ||
        ContainsDirectoryId(oContext.vecTargets, oSourceId))
    {
        return ERR_FAILED;
    }
    if (!cFileSystem::Exists(strTarget))
    {
        if (cFileSystem::CreatePath(strTarget, true).IsFailed())
        {
            return ERR_FAILED;
        }
    }
    else if (!cFileSystem::IsDirectory(strTarget))
    {
        return ERR_FAILED;
    }
    tDirectoryId oTargetId;
    if (!GetDirectoryId(strTarget, oTargetId))
    {
        return ERR_FAILED;
    }
    // Recorded before the source is read, so that a link leading into this new directory is
    // recognised further down.
    oContext.vecTargets.push_back(oTargetId);

    // An unreadable source would leave the copy incomplete without a trace.
    cStringList lstFiles;
    // EnumDirectory lists only what resolves to a regular file or a directory, so pipes, devices
    // and dangling links are left out of the copy without an error.
    if (cFileSystem::EnumDirectory(strSource, lstFiles, cFileSystem::ED_FILES).IsFailed())
    {
        return ERR_FAILED;
    }
    for (const cString& strFile : lstFiles)
    {
        if (cFileSystem::FileCopy(cFilename::JoinPath(strSource, strFile),
                                  cFilename::JoinPath(strTarget, strFile))
                .IsFailed())
        {
            return ERR_FAILED;
        }
    }

    cStringList lstDirectories;
    if (cFileSystem::EnumDirectory(strSource, lstDirectories, cFileSystem::ED_DIRECTORIES).IsFailed())
    {
        return ERR_FAILED;
    }
    // Added only after the check above, or the directory would find itself. A failure below
    // returns without removing it, which does no harm because the copy ends there.
    oContext.vecSourceChain.push_back(oSourceId);
    for (const cString& strDirectory : lstDirectories)
    {
        if (FolderCopyTree(cFilename::JoinPath(strSource, strDirectory),
                           cFilename::JoinPath(strTarget, strDirectory),
                           oContext)
                .IsFailed())
        {
            return ERR_FAILED;
        }
    }
    // Removed again so that two sibling links to the same directory can both be copied; only an
    // ancestor counts as a cycle.
    oContext.vecSourceChain.pop_back();
    return ERR_NOERROR;
}

// A read that failed, not one that met the end: the end leaves errno alone,
// and interrupted reads are retried below us.
tBool ReadFailed()
{
    // Meaningful only if the caller set errno to 0 just before the read, since a successful call
    // does not reset it.
    return errno != 0 && errno != EINTR;
}

// Any address inside this library's code.
tVoid OwnModuleAnchor()
{
}

} // namespace

// Bit 0x1 means not writable for this process and 0x2 a directory; pipes, block and character
// devices carry 0x8 plus a bit of their own. Because stat follows links, a link gets the
// attributes of its target and a dangling one counts as missing.
tUInt32 cFileSystem::GetFileAttrib(const cFilename& strName)
{
    struct stat sStatus;
    if (::stat(strName.GetPtr(), &sStatus) != 0)
    {
        return s_ui32NoAttributes;
    }
    tUInt32 ui32Attributes = 0;
    if (::access(strName.GetPtr(), W_OK) != 0)
    {
        ui32Attributes |= 0x1;
    }
    if (S_ISDIR(sStatus.st_mode))
    {
        ui32Attributes |= 0x2;
    }
    else if (S_ISFIFO(sStatus.st_mode))
    {
        ui32Attributes |= 0x8 | 0x200;
    }
    else if (S_ISBLK(sStatus.st_mode))
    {
        ui32Attributes |= 0x8 | 0x400;
    }
    else if (S_ISCHR(sStatus.st_mode))
    {
        ui32Attributes |= 0x8 | 0x800;
    }
    return ui32Attributes;
}

tBool cFileSystem::Exists(const cFilename& strName)
{
    return GetFileAttrib(strName) != s_ui32NoAttributes;
}

tBool cFileSystem::IsFile(const cFilename& strName)
{
    const tUInt32 ui32Attributes = GetFileAttrib(strName);
    // Anything that exists and is not a directory passes, including pipes and devices.
    return ui32Attributes != s_ui32NoAttributes && (ui32Attributes & 0x2) == 0;
}

tBool cFileSystem::IsDirectory(const cFilename& strName)
{
    const tUInt32 ui32Attributes = GetFileAttrib(strName);
    return ui32Attributes != s_ui32NoAttributes && (ui32Attributes & 0x2) != 0;
}

// Rests on access, not on the mode bits alone: root is usually granted writing whatever the bits
// say.
tBool cFileSystem::IsReadOnly(const cFilename& strName)
{
    const tUInt32 ui32Attributes = GetFileAttrib(strName);
    return ui32Attributes != s_ui32NoAttributes && (ui32Attributes & 0x1) != 0;
}

tFileSize cFileSystem::GetFileSize(const cFilename& strName)
{
    struct stat sStatus;
    if (::stat(strName.GetPtr(), &sStatus) != 0)
    {
        // Tells a failed query from an empty file, whose size is 0.
        return -1;
    }
    return static_cast<tFileSize>(sStatus.st_size);
}

tUInt32 cFileSystem::GetFilePermissions(const cFilename& strName)
{
    struct stat sStatus;
    if (::stat(strName.GetPtr(), &sStatus) != 0)
    {
        return s_ui32NoAttributes;
    }
    return ModeToPermissions(sStatus.st_mode);
}

tResult cFileSystem::GetTimeAccess(cFilename strName, cDateTime& oDateTime)
{
    return cFile::GetTimeAccess(strName, oDateTime);
}

tResult cFileSystem::GetTimeCreation(cFilename strName, cDateTime& oDateTime)
{
    return cFile::GetTimeCreation(strName, oDateTime);
}

tResult cFileSystem::GetTimeChange(cFilename strName, cDateTime& oDateTime)
{
    return cFile::GetTimeChange(strName, oDateTime);
}

tResult cFileSystem::SetFilePermissions(const cFilename& strName, tUInt32 ui32Permissions)
{
    // Sets the whole mode, so flags missing from the argument are taken away; to change one, start
    // from GetFilePermissions as SetReadOnly does.
    if (::chmod(strName.GetPtr(), PermissionsToMode(ui32Permissions)) != 0)
    {
        return ERR_FAILED;
    }
    return ERR_NOERROR;
}

tResult cFileSystem::SetReadOnly(const cFilename& strName, tBool bReadOnly)
{
    tUInt32 ui32Permissions = GetFilePermissions(strName);
    if (bReadOnly)
    {
        // Takes writing from all three classes, while the other branch returns it to the owner
        // only: 0x664 becomes 0x444 and then 0x644.
        ui32Permissions &= ~static_cast<tUInt32>(PERM_USR_WR | PERM_GRP_WR | PERM_OTH_WR);
    }
    else
    {
        ui32Permissions |= PERM_USR_WR;
    }
    SetFilePermissions(strName, ui32Permissions);
    return ERR_NOERROR;
}

tResult cFileSystem::DelFile(const cFilename& strName)
{
    // Removes a link itself and not what it points to, which DelDirectory relies on. Every failure
    // is reported with the same code; errno holds the cause.
    if (::unlink(strName.GetPtr()) != 0)
    {
        return ERR_ACCESS_DENIED;
    }
    return ERR_NOERROR;
}

tResult cFileSystem::RenameFilename(cFilename strFrom, cFilename strTo)
{
    // An existing target file is replaced in one step. Between two file systems rename fails, and
    // Move is the method that copies instead.
    if (::rename(strFrom.GetPtr(), strTo.GetPtr()) != 0)
    {
        return ERR_UNKNOWN;
    }
    return ERR_NOERROR;
}

// A directory that already exists counts as success, while any other existing entry is an error.
// The recursive form calls the plain one for each missing prefix, so "a/b/c" creates "a", then
// "a/b", then the full name.
tResult cFileSystem::CreatePath(const cFilename& strName, tBool bRecursive)
{
    cFilename strPath(strName);
    strPath.MakeNativeSlashes();
    if (strPath.IsEmpty())
    {
        return ERR_NOERROR;
    }
    if (IsFile(strPath))
    {
        return ERR_INVALID_FILE;
    }
    if (IsDirectory(strPath))
    {
        return ERR_NOERROR;
    }
    if (!bRecursive)
    {
        // The umask still applies: with 022 the directory gets 0755.
        if (::mkdir(strPath.GetPtr(), 0775) != 0)
        {
            return ERR_FAILED;
        }
        return ERR_NOERROR;
    }
    for (tSize nSlash = strPath.Find(cFilename::NATIVE_SLASH); nSlash != cStringUtil::InvalidPos;
         nSlash = strPath.Find(cFilename::NATIVE_SLASH, nSlash + 1))
    {
        // A leading '/' gives the empty prefix: the root exists.
        const cFilename strPrefix(strPath.Left(nSlash));
        if (strPrefix.IsNotEmpty() && !Exists(strPrefix) && CreatePath(strPrefix, false).IsFailed())
        {
            return ERR_FAILED;
        }
    }
    // With a trailing slash, as in "a/b/", the loop has already created the directory and this
    // call merely finds it.
    return CreatePath(strPath, false);
}

// Works depth first because rmdir accepts only empty directories. The first failure ends it, and
// entries removed before that are gone.
tResult cFileSystem::DelDirectory(const cFilename& strName)
{
    if (!Exists(strName))
    {
        return ERR_INVALID_FILE;
    }
    // A link is removed as a link, also when it is the name passed: what it
    // points to lies outside the tree.
    struct stat sLinkStatus;
    if (::lstat(strName.GetPtr(), &sLinkStatus) == 0 && S_ISLNK(sLinkStatus.st_mode))
    {
        return DelFile(strName);
    }

    cStringList lstEntries;
    EnumDirectory(strName, lstEntries, ED_FILES | ED_DIRECTORIES);
    for (const cString& strEntry : lstEntries)
    {
        const cFilename strEntryPath = cFilename::JoinPath(strName, strEntry);
        struct stat sStatus;
        tResult nResult;
        // EnumDirectory lists a link to a directory as a directory, so the type is asked again
        // with lstat. Descending through the link would delete files outside the tree.
        if (::lstat(strEntryPath.GetPtr(), &sStatus) == 0 && S_ISDIR(sStatus.st_mode))
        {
            nResult = DelDirectory(strEntryPath);
        }
        else
        {
            nResult = DelFile(strEntryPath);
        }
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }

    // "dir/." cannot be removed as such. Only a final "." component goes:
    // the dots that end a name like "v1." belong to it.
    cFilename strDirectory(strName);
    // "dir/." becomes "dir/", while "v1." has no slash before its dot and stays as it is. The
    // length test comes first because the last condition reads the character before the end.
    while (strDirectory.GetLength() >= 2 && strDirectory.EndsWith(".") &&
           cFilename::IsSlash(strDirectory.GetAt(strDirectory.GetLength() - 2)))
    {
        strDirectory.Delete(strDirectory.GetLength() - 1);
    }
    if (::rmdir(strDirectory.GetPtr()) != 0)
    {
        return ERR_ACCESS_DENIED;
    }
    return ERR_NOERROR;
}

tResult cFileSystem::FileCopy(const cString& strSource, const cString& strTarget)
{
    // Opening the target would truncate the source before it is read.
    struct stat sSource;
    struct stat sTarget;
    // Device and inode also match when the two names are hard links or one is a link to the other.
    // If the target does not exist its stat fails and the copy goes ahead.
    if (::stat(strSource.GetPtr(), &sSource) == 0 && ::stat(strTarget.GetPtr(), &sTarget) == 0 &&
        sSource.st_dev == sTarget.st_dev && sSource.st_ino == sTarget.st_ino)
    {
        return ERR_INVALID_ARG;
    }

    // Only regular files, and only what the source holds now: a pipe or a
    // device would wait or never end, a file that grows would be copied on.
    cFile oSource;
    cFile oTarget;
    // The source is opened first, and the || leaves the target untouched if that fails.
    if (oSource.Open(strSource, s_ui32ReadOnOpenSequential | cFile::OM_RegularFileOnly)
            .IsFailed() ||
        oTarget.Open(strTarget, s_ui32WriteOnOpenSequential | cFile::OM_RegularFileOnly)
            .IsFailed())
    {
        return ERR_OPEN_FAILED;
    }
    // Fixes the amount to copy before the first write; the loop counts down from it and does not
    // read past it.
    tFileSize nLeft = oSource.GetSize();

    tUInt8 aBuffer[8 * m_ui32DefaultSectorSize];
    tBool bFailed = nLeft < 0;
    while (nLeft > 0)
    {
        // Cleared so that ReadFailed sees only an error from this read.
        errno = 0;
        const tInt nWant = nLeft < static_cast<tFileSize>(sizeof(aBuffer))
                               ? static_cast<tInt>(nLeft)
                               : static_cast<tInt>(sizeof(aBuffer));
        const tInt nRead = oSource.Read(aBuffer, nWant);
        if (nRead < 1)
        {
            // A file that shrank ends the copy early.
            bFailed = ReadFailed();
            break;
        }
        nLeft -= nRead;
        // A short write counts as a failure and the incomplete target stays on disk, so a caller
        // must not take its existence for success.
        if (oTarget.Write(aBuffer, nRead) < nRead)
        {
            bFailed = true;
            break;
        }
    }
    oSource.Close();
    oTarget.Close();
    if (bFailed)
    {
        return ERR_FAILED;
    }

    // Applied after the data, because on Linux writing to a file can clear its setuid and setgid
    // bits. The content counts as copied even if the mode cannot be carried over.
    const tUInt32 ui32Permissions = GetFilePermissions(strSource);
    if (ui32Permissions != s_ui32NoAttributes)
    {
        SetFilePermissions(strTarget, ui32Permissions);
    }
    return ERR_NOERROR;
}

tResult cFileSystem::FolderCopy(const cFilename& strSource, const cFilename& strTarget)
{
    if (!IsDirectory(strSource))
    {
        return ERR_PATH_NOT_FOUND;
    }
    // Refused before anything is created. The paths are compared here once, and cycles that links
    // bring in deeper down are left to the id checks in FolderCopyTree.
    if (IsSameOrInside(strSource, strTarget))
    {
        return ERR_INVALID_ARG;
    }
    tFolderCopyContext oContext;
    return FolderCopyTree(strSource, strTarget, oContext);
}

// Any failed rename leads to the copy, not only one between file systems. A directory moved into
// itself is then refused by FolderCopy with the source intact, and a target directory that already
// has entries is merged with the source.
tResult cFileSystem::Move(const cFilename& strSource, const cFilename& strTarget)
{
    if (!Exists(strSource))
    {
        return tResult(ERR_PATH_NOT_FOUND,
                       cString::Format("path not found: %s", strSource.GetPtr()).GetPtr(),
                       __LINE__,
                       "src/utils/core/filesystem",
                       "Move");
    }
    if (::rename(strSource.GetPtr(), strTarget.GetPtr()) == 0)
    {
        return ERR_NOERROR;
    }
    // The source goes only after a complete copy.
    if (IsDirectory(strSource))
    {
        const tResult nResult = FolderCopy(strSource, strTarget);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        DelDirectory(strSource);
    }
    else
    {
        const tResult nResult = FileCopy(strSource, strTarget);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        DelFile(strSource);
    }
    return ERR_NOERROR;
}

tResult cFileSystem::ReadTextFile(const cFilename& strName, cString& strText, const tUInt32& ui32OpenMode)
{
    cFile oFile;
    if (oFile.Open(strName, ui32OpenMode).IsFailed())
    {
        // The code depends on the mode asked for: a failure in the plain sequential read mode is
        // an open error, in other modes the flags are blamed.
        if (ui32OpenMode == s_ui32ReadOnOpenSequential)
        {
            return ERR_OPEN_FAILED;
        }
        return ERR_INVALID_FLAGS;
    }
    // The size reported at opening sets the length of the text, so files that report 0, as many
    // under /proc do, give an empty text.
    const tFileSize nFileSize = oFile.GetSize();
    if (nFileSize < 0 || static_cast<tSize>(nFileSize) > cString::GetMaxBufferSize())
    {
        return ERR_OUT_OF_RANGE;
    }
    const tSize nSize = static_cast<tSize>(nFileSize);
    if (strText.SetBuffer(nSize) == cStringUtil::InvalidPos)
    {
        return ERR_OUT_OF_RANGE;
    }
    // What a short read leaves unread stays zero.
    tChar* pBuffer = strText.GetBuffer();
    // The extra byte is the terminator, so SetBuffer must leave room for nSize + 1 characters.
    std::memset(pBuffer, 0, nSize + 1);

    tSize nDone = 0;
    tBool bFailed = false;
    while (nDone < nSize)
    {
        // Read takes a tInt, so larger files go in pieces: 3221225472 bytes need at least two
        // reads, of 2147483647 and 1073741825.
        const tSize nChunk = nSize - nDone < static_cast<tSize>(INT_MAX) ? nSize - nDone : INT_MAX;
        errno = 0;
        const tInt nRead = oFile.Read(pBuffer + nDone, static_cast<tInt>(nChunk));
        if (nRead < 1)
        {
            bFailed = ReadFailed();
            break;
        }
        nDone += static_cast<tSize>(nRead);
    }
    oFile.Close();
    // An error discards the partial text. A file that merely shrank keeps its original length with
    // zeros at the end and still counts as success.
    if (bFailed)
    {
        strText.Clear();
        return ERR_FAILED;
    }
    return ERR_NOERROR;
}

tResult cFileSystem::WriteTextFile(const cFilename& strName, const cString& strText)
{
    return WriteTextFile(strName, strText, cFile::OM_Write);
}

tResult cFileSystem::WriteTextFile(const cFilename& strName, const cString& strText,
                                   tUInt32 ui32OpenMode)
{
    cFile oFile;
    if (oFile.Open(strName, ui32OpenMode).IsFailed())
    {
        return ERR_OPEN_FAILED;
    }
    const tChar* pText = strText.GetPtr();
    const tSize nSize = strText.GetLength();
    tSize nDone = 0;
    // A write may take fewer bytes than offered, so the loop goes on from nDone. An empty text
    // skips it, but the file has still been opened.
    while (nDone < nSize)
    {
        const tSize nChunk = nSize - nDone < static_cast<tSize>(INT_MAX) ? nSize - nDone : INT_MAX;
        const tInt nWritten = oFile.Write(pText + nDone, static_cast<tInt>(nChunk));
        if (nWritten < 1)
        {
            break;
        }
        nDone += static_cast<tSize>(nWritten);
    }
    oFile.Close();
    // Covers the early break above; the part already written stays in the file.
    if (nDone != nSize)
    {
        return ERR_FAILED;
    }
    return ERR_NOERROR;
}

cFilename cFileSystem::GetCurDirectory()
{
    char aBuffer[1024];
    // Also fails when the path does not fit the buffer, and the empty name is the only sign of it.
    if (::getcwd(aBuffer, sizeof(aBuffer)) == nullptr)
    {
        return cFilename::Empty;
    }
    cFilename strDirectory(aBuffer);
    strDirectory.Append(cFilename::NATIVE_SLASH);
    return strDirectory;
}

tResult cFileSystem::SetCurDirectory(const cFilename& strName)
{
    if (!IsDirectory(strName))
    {
        return ERR_INVALID_ARG;
    }
    // Changes the directory for the whole process, so relative names used by other threads resolve
    // differently from here on.
    if (::chdir(strName.GetPtr()) != 0)
    {
        return ERR_FAILED;
    }
    return ERR_NOERROR;
}

cFilename cFileSystem::GetAppDirectory()
{
    const cString strLink = cString::Format("/proc/%i/exe", static_cast<tInt>(::getpid()));
    char aBuffer[512];
    const ssize_t nLength = ::readlink(strLink.GetPtr(), aBuffer, sizeof(aBuffer) - 1);
    if (nLength < 0)
    {
        return GetCurDirectory();
    }
    // readlink writes no terminator; the buffer was offered one byte short to leave room for it.
    aBuffer[nLength] = '\0';
    // Ends without a slash, as "/opt/app/tool" gives "/opt/app", while the fallback
    // GetCurDirectory ends with one.
    return cFilename(aBuffer).GetPath();
}

cFilename cFileSystem::GetSysDirectory()
{
    return cFilename("/etc");
}

cFilename cFileSystem::GetTempDirectory()
{
    return cFilename("/tmp");
}

cFilename cFileSystem::GetOwnModuleFileName()
{
    Dl_info sInfo;
    struct link_map* pMap = nullptr;
    // Looks up the module by an address inside it, so the answer is the library this code is
    // linked into, or the program if it is linked in statically.
    if (::dladdr1(reinterpret_cast<const tVoid*>(&OwnModuleAnchor), &sInfo,
                  reinterpret_cast<tVoid**>(&pMap), RTLD_DL_LINKMAP) == 0)
    {
        return cFilename();
    }
    // The program's own entry has no name: dladdr answers with argv[0] then,
    // which names no file when the program was found on PATH.
    if (pMap != nullptr && (pMap->l_name == nullptr || pMap->l_name[0] == '\0'))
    {
        char aBuffer[PATH_MAX];
        const ssize_t nLength = ::readlink("/proc/self/exe", aBuffer, sizeof(aBuffer) - 1);
        if (nLength > 0)
        {
            aBuffer[nLength] = '\0';
            return cFilename(aBuffer);
        }
    }
    if (sInfo.dli_fname == nullptr)
    {
        return cFilename();
    }
    // The name under which the loader opened the library, which may be relative.
    return cFilename(sInfo.dli_fname);
}

cFilename cFileSystem::GetOwnModuleDirectory()
{
    cFilename strDirectory = GetOwnModuleFileName().GetPath();
    // GetPath has already dropped the last slash, so "/usr/lib/libx.so" gives "/usr/lib"; a module
    // directly in the root ends up with the empty name.
    strDirectory.RemoveTrailingSlash();
    return strDirectory;
}

cFilename cFileSystem::GetUserApplicationDirectory(const cString& strAppName)
{
    const char* strHome = ::getenv("HOME");
    // getenv returns null for an unset variable. Without an application name the result is then
    // empty, and callers should expect that.
    cFilename strDirectory(strHome != nullptr ? strHome : "");
    if (strAppName.IsEmpty())
    {
        strDirectory.RemoveTrailingSlash();
        return strDirectory;
    }
    strDirectory.AppendTrailingSlash();
    strDirectory.Append(strAppName);
    return strDirectory;
}

tInt cFileSystem::GetDefaultSectorSize()
{
    return static_cast<tInt>(m_ui32DefaultSectorSize);
}

tInt cFileSystem::GetSectorSize(const cFilename& /*strName*/)
{
    // The path plays no part; every file system gets the same constant.
    return static_cast<tInt>(m_ui32DefaultSectorSize);
}

tVoid* cFileSystem::AllocPageAlignedMemory(tInt nSize, tInt nAlignment)
{
    if (nSize < 0 || nAlignment < 0)
    {
        return nullptr;
    }
    // Zero asks for the default, and replacing it here keeps it from becoming the divisor in the
    // next line.
    const tSize nAlign = nAlignment == 0 ? m_ui32DefaultSectorSize : static_cast<tSize>(nAlignment);
    // Rounds up to a multiple of the alignment: 5000 bytes at 4096 become 8192. A size of 0 still
    // gets one full unit below, so null always means failure.
    const tSize nRounded = (static_cast<tSize>(nSize) + nAlign - 1) / nAlign * nAlign;
    const tSize nBytes = nRounded == 0 ? nAlign : nRounded;
    tVoid* pMemory = nullptr;
    // posix_memalign takes powers of two from the pointer size on; other
    // alignments only round the size.
    if ((nAlign & (nAlign - 1)) == 0 && nAlign >= sizeof(tVoid*))
    {
        if (::posix_memalign(&pMemory, nAlign, nBytes) != 0)
        {
            return nullptr;
        }
        return pMemory;
    }
    return std::malloc(nBytes);
}

tResult cFileSystem::FreePageAlignedMemory(tVoid* pMemory)
{
    // Fits both ways of allocation, since memory from posix_memalign and malloc is released by
    // free; null is accepted too.
    std::free(pMemory);
    return ERR_NOERROR;
}

tResult cFileSystem::EnumDirectory(const cFilename& strName, cStringList& lstEntries, tUInt32 ui32Flags)
{
    lstEntries.Clear();
    if (ui32Flags == ED_DEFAULT)
    {
        ui32Flags = ED_FILES;
    }

    cFilename strDirectory;
    cString strPattern;
    // Asked first, so a directory whose own name contains wildcard characters is listed and not
    // used as a pattern.
    if (IsDirectory(strName))
    {
        strDirectory = strName;
        strPattern = "*";
    }
    else
    {
        strDirectory = strName.GetPath();
        strPattern = strName.GetName();
    }
    strDirectory.MakeNativeSlashes();
    // A bare pattern such as "*.txt" has no directory part and means the working directory.
    if (strDirectory.IsEmpty())
    {
        strDirectory = ".";
    }

    struct dirent** pEntries = nullptr;
    const int nEntries = ::scandir(strDirectory.GetPtr(), &pEntries, nullptr, ::alphasort);
    if (nEntries < 0)
    {
        return ERR_INVALID_HANDLE;
    }

    std::string strEntryPath(strDirectory.GetPtr());
    strEntryPath += '/';
    const std::string::size_type nPrefix = strEntryPath.size();
    for (int nEntry = 0; nEntry < nEntries; ++nEntry)
    {
        const char* strEntry = pEntries[nEntry]->d_name;
        // Without FNM_PERIOD a "*" also matches names with a leading dot, so hidden entries are
        // listed, and "." and ".." reach the test below.
        if (::fnmatch(strPattern.GetPtr(), strEntry, 0) == 0)
        {
            // Cuts back to the directory and its slash, so one buffer serves all entries.
            strEntryPath.resize(nPrefix);
            strEntryPath += strEntry;
            struct stat sStatus;
            if (::stat(strEntryPath.c_str(), &sStatus) == 0)
            {
                const tBool bDotEntry = std::strcmp(strEntry, ".") == 0 || std::strcmp(strEntry, "..") == 0;
                // The dot entries are dropped because callers that recurse would otherwise loop in
                // place or climb to the parent.
                if ((S_ISDIR(sStatus.st_mode) && (ui32Flags & ED_DIRECTORIES) != 0 && !bDotEntry) ||
                    (S_ISREG(sStatus.st_mode) && (ui32Flags & ED_FILES) != 0))
                {
                    lstEntries.Append(strEntry);
                }
            }
        }
        // scandir allocates each entry and the array separately, so every entry is released here,
        // matching or not, and the array after the loop.
        std::free(pEntries[nEntry]);
    }
    std::free(pEntries);
    return ERR_NOERROR;
}

tResult cFileSystem::GetFreeDiskSpace(const char* strPath, unsigned long* pFreeBytes)
{
    if (strPath == nullptr || pFreeBytes == nullptr)
    {
        return ERR_INVALID_ARG;
    }
    const cFilename strName(strPath);
    cFilename strDirectory;
    if (strName.IsAbsolute())
    {
        // The directory is measured, so the file itself need not exist yet: "/data/new.bin" asks
        // about "/data". To measure a mount point, pass it with a trailing slash, since
        // "/mnt/disk" would ask about "/mnt".
        strDirectory = strName.GetPath();
    }
    else
    {
        strDirectory = cFilename::JoinPath(GetCurDirectory(), strName.GetPath());
    }
    struct statvfs sStatistics;
    if (::statvfs(strDirectory.GetPtr(), &sStatistics) != 0)
    {
        *pFreeBytes = 0;
        return ERR_FAILED;
    }
    // f_bavail counts blocks of f_frsize bytes.
    *pFreeBytes = static_cast<unsigned long>(sStatistics.f_bavail) *
                  static_cast<unsigned long>(sStatistics.f_frsize);
    return ERR_NOERROR;
}

tInt cFileSystem::GetLastErrorCode()
{
    // errno belongs to the calling thread and later library calls may overwrite it, so ask right
    // after the failure.
    return errno;
}

} // namespace vexo_util
