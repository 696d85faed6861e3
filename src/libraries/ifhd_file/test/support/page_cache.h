// What the page cache holds of a file that is not on the disk yet.
#ifndef IFHD_FILE_TEST_SUPPORT_PAGE_CACHE_H
#define IFHD_FILE_TEST_SUPPORT_PAGE_CACHE_H

#include <cstdint>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ifhd_test
{

struct UnwrittenPages
{
    /// Changed and not yet handed to the disk.
    uint64_t dirty = 0;
    /// Handed to the disk, not yet written.
    uint64_t writeback = 0;
};

/// The page cache's counts (cachestat) for @p length bytes from @p offset of
/// @p path (0: to the end); none where the system has no such call or the
/// file system keeps no disk (tmpfs), so a sync or writeback cannot be seen.
inline std::optional<UnwrittenPages> unwrittenPages(const std::string& path, uint64_t offset = 0,
                                                    uint64_t length = 0)
{
#if defined(__x86_64__)
    struct statfs fileSystem;
    constexpr long tmpfs_magic = 0x01021994;
    constexpr long ramfs_magic = 0x858458f6;
    if (::statfs(path.c_str(), &fileSystem) != 0 || fileSystem.f_type == tmpfs_magic ||
        fileSystem.f_type == ramfs_magic)
    {
        return std::nullopt;
    }
    struct
    {
        uint64_t off;
        uint64_t len;
    } range{offset, length};
    struct
    {
        uint64_t cache, dirty, writeback, evicted, recently_evicted;
    } stat{};
    constexpr long cachestat_call = 451;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const long done = file < 0 ? -1 : ::syscall(cachestat_call, file, &range, &stat, 0);
    if (file >= 0)
    {
        ::close(file);
    }
    if (done != 0)
    {
        return std::nullopt;
    }
    return UnwrittenPages{stat.dirty, stat.writeback};
#else
    (void)path;
    (void)offset;
    (void)length;
    return std::nullopt;
#endif
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_PAGE_CACHE_H
