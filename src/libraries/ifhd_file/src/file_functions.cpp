/*
 * Wraps a few POSIX and C library calls so that their failures arrive as exceptions. The time
 * getters share one route: the path becomes native text, stat fills a status, and one of its time
 * stamps is converted to local calendar time in whole seconds. No state is kept between calls.
 */
#include <utils5ext/file_functions.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace utils5ext
{

namespace
{

std::string systemText(const ku_util::filesystem::Path& path)
{
    return path.toString(ku_util::filesystem::Path::PS_Native);
}

struct stat statFile(const ku_util::filesystem::Path& path)
{
    struct stat status;
    // stat follows symbolic links, so the times are those of the file linked to, and a dangling
    // link throws.
    if (::stat(systemText(path).c_str(), &status) != 0)
    {
        throw std::runtime_error("unable to stat " + systemText(path));
    }
    return status;
}

ku_util::datetime::DateTime toLocalDateTime(time_t seconds)
{
    // localtime_r: files are made and inspected on several threads.
    struct tm local;
    if (::localtime_r(&seconds, &local) == nullptr)
    {
        throw std::runtime_error("unable to convert timestamp to localtime");
    }
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes January 2024.
    return ku_util::datetime::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min, local.tm_sec, 0);
}

} // namespace

uint32_t getDefaultSectorSize()
{
    return 512;
}

uint32_t getSectorSizeFor(const ku_util::filesystem::Path&)
{
    return getDefaultSectorSize();
}

void memZero(void* address, size_t length)
{
    // Tested before the pointer, so a null address with length 0 is accepted.
    if (length == 0)
    {
        return;
    }
    if (address == nullptr)
    {
        throw std::invalid_argument("invalid buffer pointer");
    }
    std::memset(address, 0, length);
}

void fileRename(const ku_util::filesystem::Path& from, const ku_util::filesystem::Path& to)
{
    if (std::rename(systemText(from).c_str(), systemText(to).c_str()) != 0)
    {
        throw std::runtime_error("unable to rename " + systemText(from) + " to " + systemText(to));
    }
}

ku_util::datetime::DateTime getTimeAccess(const ku_util::filesystem::Path& path)
{
    return toLocalDateTime(statFile(path).st_atime);
}

ku_util::datetime::DateTime getTimeChange(const ku_util::filesystem::Path& path)
{
    return toLocalDateTime(statFile(path).st_mtime);
}

ku_util::datetime::DateTime getTimeCreation(const ku_util::filesystem::Path& path)
{
    return toLocalDateTime(statFile(path).st_ctime);
}

} // namespace utils5ext
