// Free functions of the container's file access: sector sizes, aligned
// blocks with their marker, zeroing, renaming and file times.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{

using ifhd_test::failureOf;

// The answer does not depend on the path: root, a folder, a device, a relative path and a missing
// file give 512 alike, so a caller may ask before the file exists.
TEST(SectorSize, Is512Everywhere)
{
    EXPECT_EQ(utils5ext::getDefaultSectorSize(), 512u);
    for (const char* path : {"/", "/tmp", "/dev/full", "relative/path", "/does/not/exist", ""})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(utils5ext::getSectorSizeFor(path), 512u);
    }
}

TEST(PageAlignedMemory, AlignsAndMarksEveryBlock)
{
    struct Case
    {
        size_t size;
        size_t alignment;
        // The alignment the block must really have. A request of 0 stands for 512, while other
        // values are used as given, even 24, which is no power of two.
        size_t effective_alignment;
    };
    const Case cases[] = {
        {0, 0, 512}, {1, 0, 512},  {100, 16, 16},     {4096, 4096, 4096},
        {10, 1, 1},  {33, 24, 24}, {65536, 512, 512},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " bytes at " << c.alignment);
        // Several blocks, so that different starts of allocations are met.
        std::vector<void*> blocks;
        // The eight blocks stay allocated until the loop ends. Freed at once, the same address
        // could come back each round and the check would see a single start.
        for (int round = 0; round < 8; ++round)
        {
            void* const block = utils5ext::allocPageAlignedMemory(c.size, c.alignment);
            ASSERT_NE(block, nullptr);
            blocks.push_back(block);
            const uintptr_t address = reinterpret_cast<uintptr_t>(block);
            EXPECT_EQ(address % c.effective_alignment, 0u);
            const uint8_t* const bytes = static_cast<const uint8_t*>(block);
            uint32_t marker = 0;
            // Sixteen bytes lie in front of each block: the marker at -16 and the start of the
            // real allocation at -8. They are copied out with memcpy because at alignment 1 the
            // header may sit at an address unfit for a direct read.
            std::memcpy(&marker, bytes - 16, sizeof(marker));
            EXPECT_EQ(marker, 0x44434241u);
            EXPECT_EQ(marker, utils5ext::page_aligned_memory_marker);
            uintptr_t start = 0;
            std::memcpy(&start, bytes - 8, sizeof(start));
            // The first multiple at least 16 bytes into the allocation.
            EXPECT_GE(address - start, 16u);
            // Upper bound of the rounding: with alignment 512 and an allocation at 1000, 1016
            // rounds up to 1024, a distance of 24. The distance can reach 527 but not 528.
            EXPECT_LT(address - start, 16u + c.effective_alignment);
            // The whole block is usable (the sanitizer watches the bounds).
            std::memset(block, 0xA5, c.size);
        }
        for (void* block : blocks)
        {
            utils5ext::freePageAlignedMemory(block);
        }
    }
    const uint32_t marker = utils5ext::page_aligned_memory_marker;
    const uint8_t host_order_little[] = {'A', 'B', 'C', 'D'};
    uint32_t probe = 1;
    uint8_t first_byte = 0;
    std::memcpy(&first_byte, &probe, 1);
    // The byte order of the marker is compared on little-endian hosts only. There 0x44434241 is
    // stored as 41 42 43 44, which reads as ABCD.
    if (first_byte == 1)
    {
        EXPECT_EQ(std::memcmp(&marker, host_order_little, 4), 0);
    }
}

TEST(PageAlignedMemory, FreesOnlyMarkedBlocks)
{
    utils5ext::freePageAlignedMemory(nullptr);

    // An address with 16 readable bytes in front of it but no marker: left
    // alone (a free of it would be caught by the sanitizer or the allocator).
    std::vector<uint8_t> plain(64, 0x11);
    // The pointer lies 32 bytes into the vector, so the header that is looked up falls on bytes 16
    // to 31, inside the vector.
    utils5ext::freePageAlignedMemory(plain.data() + 32);
    EXPECT_EQ(plain, std::vector<uint8_t>(64, 0x11));

    // Nearly a marker.
    uint32_t almost = utils5ext::page_aligned_memory_marker ^ 0x01000000u;
    // One flipped bit turns the top byte 0x44 into 0x45. A comparison of just the lower three
    // bytes would take this for a marker and free memory in the middle of a vector.
    std::memcpy(plain.data() + 16, &almost, sizeof(almost));
    utils5ext::freePageAlignedMemory(plain.data() + 32);
    uint32_t after = 0;
    std::memcpy(&after, plain.data() + 16, sizeof(after));
    EXPECT_EQ(after, almost);
}

TEST(MemZero, ZeroesExactlyTheRange)
{
    struct Case
    {
        size_t offset;
        size_t length;
    };
    // Covers an empty range, the whole buffer, a middle part and the last byte. Case 3+5 must
    // clear indexes 3 to 7 and leave 2 and 8 at 0xFF.
    for (const Case& c : {Case{0, 0}, Case{0, 16}, Case{3, 5}, Case{15, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        std::vector<uint8_t> bytes(16, 0xFF);
        utils5ext::memZero(bytes.data() + c.offset, c.length);
        for (size_t index = 0; index < bytes.size(); ++index)
        {
            const bool zeroed = index >= c.offset && index < c.offset + c.length;
            EXPECT_EQ(bytes[index], zeroed ? 0 : 0xFF) << index;
        }
    }
    // A null pointer is accepted as long as the length is 0; with a length of 1 it is refused as
    // an invalid argument.
    utils5ext::memZero(nullptr, 0);
    EXPECT_THROW(utils5ext::memZero(nullptr, 1), std::invalid_argument);
    EXPECT_EQ(failureOf([] { utils5ext::memZero(nullptr, 1); }), "invalid buffer pointer");
}

TEST(FileRename, RenamesOrSaysWhatFailed)
{
    struct Case
    {
        const char* name;
        bool source_exists;
        bool target_exists;
        // Puts the target below a regular file, where no entry can be created. It takes precedence
        // over target_exists when the path is chosen.
        bool target_under_file;
        bool succeeds;
    };
    const Case cases[] = {
        {"to a new name", true, false, false, true},
        {"over an existing file", true, true, false, true},
        {"missing source", false, false, false, false},
        {"target below a regular file", true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ifhd_test::ScratchFolder folder;
        const std::string from =
            c.source_exists ? folder.write("from", "source") : folder.join("from");
        const std::string to =
            c.target_under_file ? folder.pathUnderRegularFile("to")
                                : (c.target_exists ? folder.write("to", "old") : folder.join("to"));
        const std::string failure = failureOf([&] { utils5ext::fileRename(from, to); });
        if (c.succeeds)
        {
            EXPECT_EQ(failure, "");
            EXPECT_EQ(ifhd_test::ScratchFolder::read(to), "source");
            // The old name must be gone, which tells a rename from a copy.
            EXPECT_NE(::access(from.c_str(), F_OK), 0);
        }
        else
        {
            EXPECT_EQ(failure, "unable to rename " + from + " to " + to);
        }
    }
}

// Builds the expected value through localtime_r, so the tests hold in whatever time zone they run.
// tm_year counts from 1900 and tm_mon from 0: 946684799 in UTC has 99 and 11, giving 1999 and 12.
ku_util::datetime::DateTime localOf(time_t seconds)
{
    struct tm local;
    ::localtime_r(&seconds, &local);
    return ku_util::datetime::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min, local.tm_sec, 0);
}

void expectSame(const ku_util::datetime::DateTime& actual,
                const ku_util::datetime::DateTime& expected)
{
    EXPECT_EQ(actual.getYear(), expected.getYear());
    EXPECT_EQ(actual.getMonth(), expected.getMonth());
    EXPECT_EQ(actual.getDay(), expected.getDay());
    EXPECT_EQ(actual.getHour(), expected.getHour());
    EXPECT_EQ(actual.getMinute(), expected.getMinute());
    EXPECT_EQ(actual.getSecond(), expected.getSecond());
    // The file times set below carry nanoseconds, yet the result must have whole seconds.
    EXPECT_EQ(actual.getMicrosecond(), 0);
}

TEST(FileTimes, AreTheFileStatusInLocalTime)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.write("timed", "x");
    struct Case
    {
        time_t access;
        time_t modification;
    };
    // 2001-09-09, 1999-12-31 23:59:59 UTC, a leap day, the epoch.
    const Case cases[] = {{1000000000, 946684799}, {951782400, 1000000000}, {0, 86399}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.access);
        // utimensat takes the access time first and the modification time second. The two differ
        // in each case, so swapped getters would show.
        const struct timespec times[2] = {{c.access, 123456789}, {c.modification, 987654321}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        struct stat status;
        // Setting the times makes the kernel stamp st_ctime with the current time. It cannot be
        // chosen, so it is read back after the call.
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        expectSame(utils5ext::getTimeAccess(path), localOf(c.access));
        expectSame(utils5ext::getTimeChange(path), localOf(c.modification));
        // The creation time is st_ctime, the last change of the file's status, not the moment the
        // file was made.
        expectSame(utils5ext::getTimeCreation(path), localOf(status.st_ctime));
    }
}

TEST(FileTimes, FailuresNameThePathOrTheConversion)
{
    ifhd_test::ScratchFolder folder;
    const std::string missing = folder.join("missing");
    const std::string below = folder.pathUnderRegularFile();
    // Two ways for stat to fail: the entry does not exist, or a parent in the path is not a
    // folder. Both give the same text.
    for (const std::string& path : {missing, below})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(failureOf([&] { utils5ext::getTimeAccess(path); }), "unable to stat " + path);
        EXPECT_EQ(failureOf([&] { utils5ext::getTimeChange(path); }), "unable to stat " + path);
        EXPECT_EQ(failureOf([&] { utils5ext::getTimeCreation(path); }), "unable to stat " + path);
    }

    // A time whose year does not fit: refused by localtime_r. tmpfs keeps
    // such times where ext4 clamps them.
    std::unique_ptr<ifhd_test::ScratchFolder> memory_folder;
    try
    {
        memory_folder = std::make_unique<ifhd_test::ScratchFolder>("ifhd_file", "/dev/shm");
    }
    catch (const std::runtime_error&)
    {
        GTEST_SKIP() << "no /dev/shm";
    }
    const std::string path = memory_folder->write("far", "x");
    // 2^60 seconds are about 36 billion years, while tm_year is an int that ends near 2.1 billion.
    const time_t far = static_cast<time_t>(INT64_C(1) << 60);
    const struct timespec times[2] = {{far, 0}, {far, 0}};
    struct tm local;
    struct stat status;
    // The test needs the file system to store the time unchanged and localtime_r to refuse it. A
    // clamped time would convert normally, so the rest is skipped then.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0 || ::stat(path.c_str(), &status) != 0 ||
        status.st_mtime != far || ::localtime_r(&status.st_mtime, &local) != nullptr)
    {
        GTEST_SKIP() << "the file system does not keep a time beyond the calendar";
    }
    // getTimeCreation is left out here because st_ctime is set by the kernel and stays
    // convertible.
    EXPECT_EQ(failureOf([&] { utils5ext::getTimeChange(path); }),
              "unable to convert timestamp to localtime");
    EXPECT_EQ(failureOf([&] { utils5ext::getTimeAccess(path); }),
              "unable to convert timestamp to localtime");
}

} // namespace
