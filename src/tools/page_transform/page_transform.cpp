#include "page_transform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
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

[[noreturn]] void fail_open(const std::string& strPath)
{
    throw std::runtime_error("unable to open file: " + strPath);
}

[[noreturn]] void fail_write(const std::string& strPath)
{
    throw std::runtime_error("unable to write file: " + strPath);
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
    std::string strContent;
    if (S_ISREG(oStatus.st_mode) && oStatus.st_size > 0)
    {
        strContent.reserve(static_cast<std::size_t>(oStatus.st_size));
    }
    char aBuffer[65536];
    for (;;)
    {
        const ssize_t nRead = ::read(nFd, aBuffer, sizeof(aBuffer));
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
        strContent.append(aBuffer, static_cast<std::size_t>(nRead));
    }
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
    const std::string strTarget = write_target(strPath);
    const std::size_t nSlash = strTarget.rfind('/');
    const std::string strName = nSlash == std::string::npos ? strTarget : strTarget.substr(nSlash + 1);
    std::string strTemporary = folder_of(strTarget) + "/." + strName + ".XXXXXX";
    const int nFd = ::mkstemp(&strTemporary[0]);
    if (nFd < 0)
    {
        fail_open(strPath);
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
    bool bWritten = ::fchmod(nFd, nMode) == 0;
    std::size_t nDone = 0;
    while (bWritten && nDone < strContent.size())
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
    bWritten = (::close(nFd) == 0) && bWritten;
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
    std::string strEncoded;
    strEncoded.reserve(strText.size());
    for (const char cChar : strText)
    {
        switch (cChar)
        {
        case '"':
            strEncoded += "&quot;";
            break;
        case '&':
            strEncoded += "&amp;";
            break;
        case '\'':
            strEncoded += "&apos;";
            break;
        case '<':
            strEncoded += "&lt;";
            break;
        case '>':
            strEncoded += "&gt;";
            break;
        default:
            strEncoded += cChar;
            break;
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
        std::size_t nLineEnd = oText.find_first_of("\n\r", nName);
        if (nLineEnd == std::string_view::npos)
        {
            nLineEnd = oText.size();
        }
        // The name runs to the line's last ')'. Without one no directive on
        // this line can close: go on after the line's end.
        const std::size_t nClose = oText.substr(nName, nLineEnd - nName).rfind(')');
        if (nClose == std::string_view::npos)
        {
            strResult.append(oText.substr(nPosition, nLineEnd - nPosition));
            nPosition = nLineEnd;
            continue;
        }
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
