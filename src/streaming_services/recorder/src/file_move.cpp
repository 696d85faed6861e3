/*
 * Moves a file to a new name without replacing a file that already has it. The first attempt is a
 * rename that the kernel itself refuses if the target exists. If the rename fails for another
 * reason, such as a target on a different filesystem, the contents are copied into an exclusively
 * created file and the source is removed after that. An existing target is reported as
 * ERR_RESOURCE_IN_USE on both paths, so a caller can tell it from a real failure.
 */
#include <vexorecorder/file_move.h>

#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace vexo
{
namespace recorder
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

// The RENAME_NOREPLACE flag of renameat2: the check for the target and the rename are one atomic
// step.
constexpr unsigned int s_nRenameNoReplace = 1;

/// "" on success, else the reason.
std::string CopyExclusively(const char* strFrom, const char* strTo, bool& bCreated,
                            bool& bTargetExists)
{
    bCreated = false;
    bTargetExists = false;
    const int nSource = ::open(strFrom, O_RDONLY | O_CLOEXEC);
    if (nSource < 0)
    {
        return std::strerror(errno);
    }
    // O_EXCL makes creation fail if the name exists, which carries the no-overwrite rule over to
    // the copy.
    const int nTarget = ::open(strTo, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (nTarget < 0)
    {
        // errno is evaluated before the source is closed, since close may change it.
        bTargetExists = errno == EEXIST;
        const std::string strReason = std::strerror(errno);
        ::close(nSource);
        return strReason;
    }
    // From here on the target is our own file, and the caller may delete it if the copy fails.
    bCreated = true;
    std::string strReason;
    std::vector<char> vecBuffer(1 << 20);
    for (;;)
    {
        const ssize_t nRead = ::read(nSource, vecBuffer.data(), vecBuffer.size());
        if (nRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (nRead < 0)
        {
            strReason = std::strerror(errno);
            break;
        }
        if (nRead == 0)
        {
            break;
        }
        // write may take part of the buffer, so nDone advances until the whole block is out.
        for (ssize_t nDone = 0; nDone < nRead;)
        {
            const ssize_t nWritten =
                ::write(nTarget, vecBuffer.data() + nDone, static_cast<size_t>(nRead - nDone));
            if (nWritten < 0 && errno == EINTR)
            {
                continue;
            }
            if (nWritten <= 0)
            {
                strReason = nWritten < 0 ? std::strerror(errno) : "nothing written";
                break;
            }
            nDone += nWritten;
        }
        if (!strReason.empty())
        {
            break;
        }
    }
    // The caller deletes the source after success, so the data has to be on the disk first.
    if (strReason.empty() && ::fsync(nTarget) != 0)
    {
        strReason = std::strerror(errno);
    }
    // close can still report a write error; an earlier reason is kept, as it is nearer to the
    // cause.
    if (::close(nTarget) != 0 && strReason.empty())
    {
        strReason = std::strerror(errno);
    }
    ::close(nSource);
    return strReason;
}

} // namespace

// Returns 0 on success, else -1 with errno set, which the caller must read before making another
// call.
int rename_no_replace(const tChar* strFrom, const tChar* strTo)
{
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, strFrom, AT_FDCWD, strTo, s_nRenameNoReplace));
}

tResult move_file_without_overwriting(const cFilename& strFrom, const cFilename& strTo)
{
    if (rename_no_replace(strFrom.GetPtr(), strTo.GetPtr()) == 0)
    {
        return ERR_NOERROR;
    }
    // The extra look at the disk covers a rename that failed with another errno although the
    // target exists.
    if (errno == EEXIST || vexo_util::cFileSystem::Exists(strTo))
    {
        return ERR_RESOURCE_IN_USE;
    }
    bool bCreated = false;
    bool bTargetExists = false;
    const std::string strReason =
        CopyExclusively(strFrom.GetPtr(), strTo.GetPtr(), bCreated, bTargetExists);
    if (!strReason.empty())
    {
        // A target is removed just when this call created it; a file found there belongs to
        // someone else.
        if (bCreated)
        {
            ::unlink(strTo.GetPtr());
        }
        else if (bTargetExists)
        {
            // Made by someone else between the rename and the copy.
            return ERR_RESOURCE_IN_USE;
        }
        return tResult(ERR_FAILED,
                       cString::Format("Unable to copy '%s' to '%s'. %s", strFrom.GetPtr(),
                                       strTo.GetPtr(), strReason.c_str())
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    ::unlink(strFrom.GetPtr());
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
