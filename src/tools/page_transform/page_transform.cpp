#include "page_transform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace page_transform
{
namespace
{

using ku_util::filesystem::Path;

const std::string g_strDirective = "$include(";

/// What encode writes for a byte: its entity, or the byte itself (size 1).
struct tEntity
{
    const char* strText;
    std::size_t nSize;
};

struct tEntityTable
{
    tEntityTable()
    {
        for (tEntity& oEntity : aEntities)
        {
            oEntity = {nullptr, 1};
        }
        aEntities[static_cast<unsigned char>('"')] = {"&quot;", 6};
        aEntities[static_cast<unsigned char>('&')] = {"&amp;", 5};
        aEntities[static_cast<unsigned char>('\'')] = {"&apos;", 6};
        aEntities[static_cast<unsigned char>('<')] = {"&lt;", 4};
        aEntities[static_cast<unsigned char>('>')] = {"&gt;", 4};
    }
    const tEntity& operator[](std::size_t nByte) const
    {
        return aEntities[nByte];
    }
    tEntity aEntities[256];
};

const tEntityTable g_aEntities;

[[noreturn]] void fail_open(const std::string& strPath)
{
    throw std::runtime_error("unable to open file: " + strPath);
}

[[noreturn]] void fail_write(const std::string& strPath)
{
    throw std::runtime_error("unable to write file: " + strPath);
}

/// The position of the first '\n' or '\r' from nFrom on, or the text's
/// size; both searches end at the line's end.
std::size_t line_end(std::string_view oText, std::size_t nFrom)
{
    const char* const pFrom = oText.data() + nFrom;
    const std::size_t nRest = oText.size() - nFrom;
    const void* const pFeed = std::memchr(pFrom, '\n', nRest);
    const std::size_t nLine = pFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pFeed) - pFrom) : nRest;
    const void* const pReturn = std::memchr(pFrom, '\r', nLine);
    const std::size_t nEnd = pReturn != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pReturn) - pFrom) : nLine;
    return nFrom + nEnd;
}

/// The whole file. A folder, like a file that cannot be opened, gives
/// "unable to open file: " (reading a folder's stream fails only later).
std::string read_whole_file(const std::string& strPath)
{
    // A name with a NUL byte would open the file named by its first part.
    if (strPath.empty() || strPath.find('\0') != std::string::npos)
    {
        fail_open(strPath);
    }
    const int nFd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
    {
        fail_open(strPath);
    }
    struct stat oStatus = {};
    if (::fstat(nFd, &oStatus) != 0 || S_ISDIR(oStatus.st_mode))
    {
        ::close(nFd);
        fail_open(strPath);
    }
    // A regular file is read into place; one byte more tells whether it grew.
    std::string strContent(S_ISREG(oStatus.st_mode) && oStatus.st_size > 0 ? static_cast<std::size_t>(oStatus.st_size) + 1 : 65536,
                           '\0');
    std::size_t nDone = 0;
    for (;;)
    {
        if (nDone == strContent.size())
        {
            strContent.resize(strContent.size() * 2);
        }
        const ssize_t nRead = ::read(nFd, &strContent[nDone], strContent.size() - nDone);
        if (nRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (nRead < 0)
        {
            ::close(nFd);
            throw std::runtime_error("unable to read file: " + strPath);
        }
        if (nRead == 0)
        {
            break;
        }
        nDone += static_cast<std::size_t>(nRead);
    }
    strContent.resize(nDone);
    ::close(nFd);
    return strContent;
}

/// The file a write to strPath lands in: a link's target.
std::string write_target(const std::string& strPath)
{
    struct stat oLink = {};
    if (::lstat(strPath.c_str(), &oLink) == 0 && S_ISLNK(oLink.st_mode))
    {
        char aResolved[PATH_MAX];
        if (::realpath(strPath.c_str(), aResolved) != nullptr)
        {
            return aResolved;
        }
    }
    return strPath;
}

std::string folder_of(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
    {
        return ".";
    }
    return nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

/// Writes all bytes to an open descriptor and closes it; false on any failure.
bool write_and_close(int nFd, const std::string& strContent)
{
    bool bWritten = true;
    std::size_t nDone = 0;
    while (nDone < strContent.size())
    {
        const ssize_t nWritten = ::write(nFd, strContent.data() + nDone, strContent.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
        {
            continue;
        }
        if (nWritten <= 0)
        {
            bWritten = false;
            break;
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    return (::close(nFd) == 0) && bWritten;
}

void write_in_place(const std::string& strPath, const std::string& strContent)
{
    const int nFd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (nFd < 0)
    {
        fail_open(strPath);
    }
    if (!write_and_close(nFd, strContent))
    {
        fail_write(strPath);
    }
}

/// Writes the page beside the destination and renames it over the
/// destination: a failed write leaves the destination as it was.
void replace_file(const std::string& strPath, const std::string& strContent)
{
    if (strPath.empty() || strPath.find('\0') != std::string::npos)
    {
        fail_open(strPath);
    }
    struct stat oStatus = {};
    const bool bExists = ::stat(strPath.c_str(), &oStatus) == 0;
    if (bExists && S_ISDIR(oStatus.st_mode))
    {
        fail_open(strPath);
    }
    // A device or pipe (/dev/stdout, say) takes the page itself.
    if (bExists && !S_ISREG(oStatus.st_mode))
    {
        write_in_place(strPath, strContent);
        return;
    }
    const std::string strTarget = write_target(strPath);
    const std::size_t nSlash = strTarget.rfind('/');
    const std::string strName = nSlash == std::string::npos ? strTarget : strTarget.substr(nSlash + 1);
    std::string strTemporary = folder_of(strTarget) + "/." + strName + ".XXXXXX";
    const int nFd = ::mkstemp(&strTemporary[0]);
    if (nFd < 0)
    {
        // A folder that takes no new file may still hold a writable
        // destination: write it in place then, checked all the same.
        write_in_place(strPath, strContent);
        return;
    }
    // The mode a new file would get, or the one the destination has.
    mode_t nMode = 0;
    if (bExists)
    {
        nMode = oStatus.st_mode & 07777;
    }
    else
    {
        const mode_t nMask = ::umask(0);
        ::umask(nMask);
        nMode = 0666 & ~nMask;
    }
    const bool bModeSet = ::fchmod(nFd, nMode) == 0;
    const bool bWritten = write_and_close(nFd, strContent) && bModeSet;
    if (!bWritten || ::rename(strTemporary.c_str(), strTarget.c_str()) != 0)
    {
        ::unlink(strTemporary.c_str());
        fail_write(strPath);
    }
}

} // namespace

namespace extensions
{

void encode(std::string& strText)
{
    // The size first, then every byte written in place.
    std::size_t nSize = 0;
    for (const char cChar : strText)
    {
        nSize += g_aEntities[static_cast<unsigned char>(cChar)].nSize;
    }
    if (nSize == strText.size())
    {
        return;
    }
    std::string strEncoded(nSize, '\0');
    char* pOut = &strEncoded[0];
    for (const char cChar : strText)
    {
        const tEntity& oEntity = g_aEntities[static_cast<unsigned char>(cChar)];
        if (oEntity.nSize == 1)
        {
            *pOut++ = cChar;
        }
        else
        {
            std::memcpy(pOut, oEntity.strText, oEntity.nSize);
            pOut += oEntity.nSize;
        }
    }
    strText.swap(strEncoded);
}

std::string regex_replace(std::string::const_iterator itFirst,
                          std::string::const_iterator itLast,
                          const std::regex& oExpression,
                          const tMatchCallback& fnCallback)
{
    std::string strResult;
    std::string::const_iterator itPrevious = itFirst;
    for (std::sregex_iterator itMatch(itFirst, itLast, oExpression), itEnd; itMatch != itEnd; ++itMatch)
    {
        strResult.append(itPrevious, (*itMatch)[0].first);
        strResult += fnCallback(*itMatch);
        itPrevious = (*itMatch)[0].second;
    }
    strResult.append(itPrevious, itLast);
    return strResult;
}

std::string regex_replace(const std::string& strText, const std::regex& oExpression, const tMatchCallback& fnCallback)
{
    return regex_replace(strText.cbegin(), strText.cend(), oExpression, fnCallback);
}

std::string replace_includes(const std::string& strText, const tIncludeCallback& fnInclude)
{
    const std::string_view oText(strText);
    std::string strResult;
    strResult.reserve(strText.size());
    std::size_t nPosition = 0;
    for (;;)
    {
        const std::size_t nStart = oText.find(g_strDirective, nPosition);
        if (nStart == std::string_view::npos)
        {
            break;
        }
        const std::size_t nName = nStart + g_strDirective.size();
        const std::size_t nLineEnd = line_end(oText, nName);
        // The name runs to the line's last ')'. Without one no directive on
        // this line can close: go on after the line's end.
        const void* const pClose = ::memrchr(oText.data() + nName, ')', nLineEnd - nName);
        if (pClose == nullptr)
        {
            strResult.append(oText.substr(nPosition, nLineEnd - nPosition));
            nPosition = nLineEnd;
            continue;
        }
        const std::size_t nClose = static_cast<std::size_t>(static_cast<const char*>(pClose) - oText.data()) - nName;
        strResult.append(oText.substr(nPosition, nStart - nPosition));
        strResult += fnInclude(std::string(oText.substr(nName, nClose)));
        nPosition = nName + nClose + 1;
    }
    strResult.append(oText.substr(nPosition));
    return strResult;
}

const std::regex& include_expression()
{
    static const std::regex s_oExpression("\\$include\\((.*)\\)");
    return s_oExpression;
}

} // namespace extensions

std::string html_escape(Path oInclude, const Path& oCurrentFolder)
{
    // isRelative throws "Empty path is neither relative nor absolute".
    if (oInclude.isRelative())
    {
        oInclude = oCurrentFolder + oInclude;
    }
    std::string strContent = read_whole_file(oInclude.toString(Path::PS_Native));
    extensions::encode(strContent);
    return strContent;
}

void transform(const Path& oSource, const Path& oDestination, const Path& oParentPath)
{
    const std::string strPage = read_whole_file(oSource.toString(Path::PS_Native));
    const std::string strResult = extensions::replace_includes(
        strPage, [&oParentPath](const std::string& strName) { return html_escape(Path(strName), oParentPath); });
    replace_file(oDestination.toString(Path::PS_Native), strResult);
}

} // namespace page_transform
