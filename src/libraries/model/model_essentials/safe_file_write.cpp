/*
 * Replaces a file by writing a new one beside it and renaming that over the target, so the name
 * refers to either the old content or the complete new one. Symbolic links are followed first,
 * which keeps the link and replaces the file it leads to. The order is fixed: create, copy owner
 * and mode, write through the callback, sync, rename. A failure before the rename removes the
 * temporary file and leaves the old one as it was.
 */
#include "safe_file_write.h"

#include "model_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

namespace
{

/// Symbolic links followed at most this often (the kernel's own bound).
constexpr int s_nMaxLinks = 40;
// Tries for a free temporary name; only a name that already exists leads to another try.
constexpr int s_nNameAttempts = 100;

// Gives "." for a.txt, "/" for /a.txt and /x for /x/a.txt.
std::string DirectoryOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos)
    {
        return ".";
    }
    return nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

/// The file that writing @p strPath would change, through every link.
std::string ResolveLinks(const std::string& strPath)
{
    std::string strCurrent = strPath;
    for (int nLink = 0; nLink < s_nMaxLinks; ++nLink)
    {
        // A path that does not exist ends the loop too, so a link to a missing file yields the
        // place where that file is to be created.
        struct stat sStatus;
        if (::lstat(strCurrent.c_str(), &sStatus) != 0 || !S_ISLNK(sStatus.st_mode))
        {
            break;
        }
        // Room beyond the reported size: a length that fills the whole buffer may be a cut-off
        // target, and is rejected below.
        std::string strLink(static_cast<std::size_t>(sStatus.st_size > 0 ? sStatus.st_size : 0) + 256, '\0');
        const ssize_t nLength = ::readlink(strCurrent.c_str(), &strLink[0], strLink.size());
        if (nLength <= 0 || static_cast<std::size_t>(nLength) >= strLink.size())
        {
            break;
        }
        strLink.resize(static_cast<std::size_t>(nLength));
        // A relative target counts from the directory of the link: /x/l pointing to ../y/f gives
        // /x/../y/f.
        strCurrent = strLink[0] == '/' ? strLink : DirectoryOf(strCurrent) + "/" + strLink;
    }
    return strCurrent;
}

std::string Describe(const tChar* strWhat, const std::string& strPath, int nError)
{
    return std::string(strWhat) + ": '" + strPath + "' (" + std::strerror(nError) + ")";
}

} // namespace

tResult WriteFileReplacing(const std::string& strTarget, const std::function<tResult(std::ofstream&)>& fnWrite)
{
    if (strTarget.empty())
    {
        return VEXOMODEL_ERROR(ERR_OPEN_FAILED, "Can not open file for writing: ''");
    }
    const std::string strFile = ResolveLinks(strTarget);
    const std::string strDirectory = DirectoryOf(strFile);
    const std::string strName = strFile.substr(strFile.find_last_of('/') == std::string::npos
                                                   ? 0
                                                   : strFile.find_last_of('/') + 1);

    std::random_device oSeed;
    std::mt19937_64 oRandom((static_cast<std::uint64_t>(oSeed()) << 32) ^ oSeed() ^
                            static_cast<std::uint64_t>(::getpid()));
    std::string strTemporary;
    int nFile = -1;
    for (int nAttempt = 0; nAttempt < s_nNameAttempts && nFile < 0; ++nAttempt)
    {
        char aSuffix[32];
        std::snprintf(aSuffix, sizeof(aSuffix), ".%016llx", static_cast<unsigned long long>(oRandom()));
        // It must be in the target's directory, since rename does not work across file systems.
        strTemporary = strDirectory + "/." + strName + aSuffix;
        // 0666 less the creation mask: the mode a plain new file would get.
        nFile = ::open(strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (nFile < 0 && errno != EEXIST)
        {
            break;
        }
    }
    if (nFile < 0)
    {
        return VEXOMODEL_ERROR(ERR_OPEN_FAILED, Describe("Can not open file for writing", strTarget, errno).c_str());
    }
    struct stat sOld;
    if (::stat(strFile.c_str(), &sOld) == 0 && S_ISREG(sOld.st_mode))
    {
        // Owner before mode, because a change of owner can clear the set-user-ID and set-group-ID
        // bits that fchmod then sets.
        if (::fchown(nFile, sOld.st_uid, sOld.st_gid) != 0)
        {
            // Without the right to change them the creator's owner stays.
        }
        ::fchmod(nFile, sOld.st_mode & 07777);
    }
    ::close(nFile);

    // Once the temporary file exists, every error return has to pass through here, or the file
    // would be left behind.
    const auto fnFail = [&](const tResult& oResult)
    {
        std::remove(strTemporary.c_str());
        return oResult;
    };

    std::ofstream oStream(strTemporary, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!oStream.is_open())
    {
        return fnFail(VEXOMODEL_ERROR(ERR_OPEN_FAILED, Describe("Can not open file for writing", strTarget, errno).c_str()));
    }
    try
    {
        const tResult oWrite = fnWrite(oStream);
        if (oWrite.IsFailed())
        {
            return fnFail(VEXOMODEL_ANNOTATE(oWrite));
        }
    }
    catch (...)
    {
        return fnFail(VEXOMODEL_CURRENT_EXCEPTION());
    }
    oStream.flush();
    oStream.close();
    // Checked after close, as buffered data may fail to reach the file only then.
    if (oStream.fail())
    {
        return fnFail(VEXOMODEL_ERROR(ERR_FAILED, Describe("Error while writing", strTarget, errno).c_str()));
    }
    // The stream offers no descriptor, so the file is opened again for fsync. Without the sync
    // before the rename, a crash could leave the target's name on incomplete data.
    const int nSync = ::open(strTemporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (nSync < 0 || ::fsync(nSync) != 0)
    {
        // Saved first, since close can overwrite errno.
        const int nError = errno;
        if (nSync >= 0)
        {
            ::close(nSync);
        }
        return fnFail(VEXOMODEL_ERROR(ERR_FAILED, Describe("Error while writing", strTarget, nError).c_str()));
    }
    ::close(nSync);
    if (::rename(strTemporary.c_str(), strFile.c_str()) != 0)
    {
        return fnFail(VEXOMODEL_ERROR(ERR_FAILED, Describe("Can not replace file", strTarget, errno).c_str()));
    }
    // Syncing the directory makes the rename itself durable. It is a best effort: the new file is
    // already in place, so a failure here is not reported.
    const int nDirectory = ::open(strDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nDirectory >= 0)
    {
        ::fsync(nDirectory);
        ::close(nDirectory);
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo
