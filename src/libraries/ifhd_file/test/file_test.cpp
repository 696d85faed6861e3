// The container's file object: open modes, the read cache, lines, positions,
// attaching, vectored writes, and every failure with its text.
#include <utils5ext/file.h>
#include <utils5ext/write_error.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{

using utils5ext::File;
using utils5ext::WriteError;

using ifhd_test::failureOf;

// Bytes count from offset and repeat after 251, a prime below 256. Data displaced by a power of
// two therefore differs: index 0 holds 0 and index 4096 holds 80. An offset of 7 makes the first
// byte 7.
std::string pattern(size_t size, size_t offset = 0)
{
    std::string bytes(size, '\0');
    for (size_t index = 0; index < size; ++index)
    {
        bytes[index] = static_cast<char>((offset + index) % 251);
    }
    return bytes;
}

// Files created by the object get exactly the permissions asked for.
class UmaskZero
{
public:
    // umask returns the mask it replaces, which is kept for the destructor. The mask belongs to
    // the whole process, so without the restore later tests would create files under mask 0.
    UmaskZero() : _previous(::umask(0)) {}
    ~UmaskZero() { ::umask(_previous); }

private:
    mode_t _previous;
};

TEST(FileOpen, ModesDecideAccessCreationAndPosition)
{
    struct Case
    {
        uint32_t mode;
        bool exists;
        bool opens;
        // Append modes start at the end, 3 for the file "abc"; the others start at 0.
        int64_t position; // after open
        int64_t size;     // after open
        bool readable;
        bool writable;
        int permissions; // of a created file, -1 when none is created
    };
    // Bit 1 reads, 2 creates or empties, 4 appends to an existing file, 8 reads and writes an
    // existing file without emptying it. Where bits are combined, 1 wins over 8, 2 wins over 4 and
    // 8, and 4 wins over 8. So 0xC cannot read and starts at 3, and 0x6 empties the file.
    const Case cases[] = {
        {0x1, true, true, 0, 3, true, false, -1},
        {0x1, false, false, 0, 0, false, false, -1},
        {0x2, true, true, 0, 0, false, true, -1},
        {0x2, false, true, 0, 0, false, true, 0664},
        {0x4, true, true, 3, 3, false, true, -1},
        {0x4, false, false, 0, 0, false, false, -1},
        {0x6, true, true, 0, 0, false, true, -1},
        {0x6, false, true, 0, 0, false, true, 0664},
        {0x8, true, true, 0, 3, true, true, -1},
        {0x8, false, false, 0, 0, false, false, -1},
        {0x9, false, false, 0, 0, false, false, -1},
        {0x9, true, true, 0, 3, true, false, -1},
        {0xC, true, true, 3, 3, false, true, -1},
        {0xC, false, false, 0, 0, false, false, -1},
        {0xA, false, true, 0, 0, false, true, 0664},
        // Bits without effect, as the reader, writer and file functions
        // combine them.
        {0x701, true, true, 0, 3, true, false, -1},
        {0x8701, true, true, 0, 3, true, false, -1},
        {0x708, true, true, 0, 3, true, true, -1},
        {0x308, true, true, 0, 3, true, true, -1},
        {0x101, true, true, 0, 3, true, false, -1},
        {0x402, true, true, 0, 0, false, true, -1},
        {0xC402, false, true, 0, 0, false, true, 0664},
    };
    // Has to outlive the loop: under a mask of 022 a file created with 0664 would show up as 0644.
    UmaskZero umask_zero;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mode 0x" << std::hex << c.mode << (c.exists ? " existing" : " missing"));
        ifhd_test::ScratchFolder folder;
        const std::string path = c.exists ? folder.write("data", "abc") : folder.join("data");
        File file;
        const std::string failure = failureOf([&] { file.open(path, c.mode); });
        if (!c.opens)
        {
            EXPECT_EQ(failure, "unable to open file " + path);
            // A failed open must not create the file, nor remove one that was there.
            EXPECT_FALSE(file.isValid());
            // Nothing is left behind.
            EXPECT_EQ(::access(path.c_str(), F_OK) == 0, c.exists);
            continue;
        }
        ASSERT_EQ(failure, "");
        EXPECT_TRUE(file.isValid());
        EXPECT_EQ(file.getFilePos(), c.position);
        EXPECT_EQ(file.getSize(), c.size);
        struct stat status;
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        if (c.permissions >= 0)
        {
            EXPECT_EQ(static_cast<int>(status.st_mode & 07777), c.permissions);
        }

        char byte = 0;
        const std::string read_failure = failureOf([&] { file.read(&byte, 1); });
        // Access in the wrong direction is not refused when opening. It shows up when the call
        // itself fails.
        EXPECT_EQ(read_failure, c.readable ? "" : "read failed");
        const std::string write_failure = failureOf([&] { file.writeAll("Z", 1); });
        EXPECT_EQ(write_failure, c.writable ? "" : "write failed");
        file.close();
        EXPECT_FALSE(file.isValid());
        // Checks the content for pure append modes: "abc" must survive and the byte must land
        // behind it, giving "abcZ".
        if (c.writable && (c.mode & File::OM_Append) &&
            !(c.mode & (File::OM_Read | File::OM_Write)))
        {
            EXPECT_EQ(ifhd_test::ScratchFolder::read(path),
                      (c.exists ? "abc" : "") + std::string("Z"));
        }
    }
}

// Counts the entries of /proc/self/fd. The descriptor used for listing the folder is counted too,
// but in each call alike, so differences between two counts are exact.
size_t openDescriptors()
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(FileOpen, KeepsOneDescriptorAndGivesItBack)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.write("data", "abc");
    const size_t before = openDescriptors();
    {
        File file;
        // Opening an object that is already open has to release its old descriptor. Ten rounds
        // without that would leave ten descriptors instead of one.
        for (int round = 0; round < 10; ++round)
        {
            file.open(path, round % 2 == 0 ? 0x1 : 0x8);
        }
        EXPECT_EQ(openDescriptors(), before + 1);
        // A failed open closes what was open.
        EXPECT_NE(failureOf([&] { file.open(folder.pathUnderRegularFile(), 0x1); }), "");
        EXPECT_EQ(openDescriptors(), before);
        File other;
        other.open(path, 0x1);
        file.open(path, 0x1);
        // Two objects on the same path hold a descriptor each. Neither is closed by hand, so the
        // count after the block shows that the destructors do it.
        EXPECT_EQ(openDescriptors(), before + 2);
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST(FileOpen, RefusesAModeWithoutAccess)
{
    // None of these values has one of the bits 1, 2, 4 or 8. The file exists, so the refusal comes
    // from the mode and not from the path.
    for (const uint32_t mode : {0x0u, 0x100u, 0x10u, 0xFF00u})
    {
        SCOPED_TRACE(mode);
        ifhd_test::ScratchFolder folder;
        File file;
        bool invalid_argument = false;
        EXPECT_EQ(
            failureOf([&] { file.open(folder.write("data", "abc"), mode); }, &invalid_argument),
            "missing open mode parameter");
        EXPECT_TRUE(invalid_argument);
        EXPECT_FALSE(file.isValid());
    }
}

TEST(FileOpen, FailureLeavesTheObjectClosed)
{
    ifhd_test::ScratchFolder folder;
    File file;
    // The object starts out open, so the first failing round also proves that the earlier file
    // does not stay behind as the valid one.
    file.open(folder.write("first", "abc"), 0x1);
    const std::string below = folder.pathUnderRegularFile();
    for (const uint32_t mode : {0x1u, 0x2u, 0x4u, 0x8u})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(failureOf([&] { file.open(below, mode); }), "unable to open file " + below);
        EXPECT_FALSE(file.isValid());
    }
    // The path's own separators are the ones in the text.
    EXPECT_EQ(failureOf([&] { file.open(folder.path() + "//missing/", 0x1); }),
              "unable to open file " + folder.path() + "/missing");
}

TEST(FileClosed, RefusesEveryOperation)
{
    struct Case
    {
        const char* name;
        // Takes the object as a parameter so that the same action runs on one that was never
        // opened and on one that was opened and closed.
        std::function<void(File&)> action;
        std::string text;
        bool invalid_argument;
    };
    char buffer[16] = {};
    struct iovec piece = {buffer, sizeof(buffer)};
    // A read of 0 bytes is refused as well, so the check for an open file comes before the one for
    // the length. close is the exception: calling it on a closed object does nothing. readLine
    // reports an invalid argument where the others give a runtime failure.
    const Case cases[] = {
        {"read", [&](File& f) { f.read(buffer, 1); }, "file not opened", false},
        {"read nothing", [&](File& f) { f.read(buffer, 0); }, "file not opened", false},
        {"readAll", [&](File& f) { f.readAll(buffer, 4); }, "file not opened", false},
        {"write", [&](File& f) { f.write(buffer, 1); }, "file not opened", false},
        {"writeAll", [&](File& f) { f.writeAll(buffer, 4); }, "file not opened", false},
        {"write text", [&](File& f) { f.write(std::string("ab")); }, "file not opened", false},
        {"writeLine", [&](File& f) { f.writeLine("ab"); }, "file not opened", false},
        {"writeAllAt", [&](File& f) { f.writeAllAt(&piece, 1, 0); }, "file not opened", false},
        {"skip", [&](File& f) { f.skip(1); }, "file not opened", false},
        {"getSize", [&](File& f) { f.getSize(); }, "file not opened", false},
        {"getFilePos", [&](File& f) { f.getFilePos(); }, "file not opened", false},
        {"setFilePos", [&](File& f) { f.setFilePos(0, File::FP_Begin); }, "file not opened", false},
        {"isEof", [&](File& f) { f.isEof(); }, "file not opened", false},
        {"readLine",
         [&](File& f)
         {
             std::string line;
             f.readLine(line);
         },
         "invalid file handle or buffer", true},
        {"truncate", [&](File& f) { f.truncate(0); }, "unable to truncate file", false},
        {"detach", [&](File& f) { f.detach(); }, "the file is not attached", false},
        {"close", [&](File& f) { f.close(); }, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        File never_opened;
        bool invalid_argument = false;
        EXPECT_EQ(failureOf([&] { c.action(never_opened); }, &invalid_argument), c.text);
        EXPECT_EQ(invalid_argument, c.invalid_argument);

        ifhd_test::ScratchFolder folder;
        File closed;
        // Mode 0x8 allows reading and writing, so once closed the refusal cannot come from missing
        // access.
        closed.open(folder.write("data", "abc"), 0x8);
        closed.close();
        EXPECT_EQ(failureOf([&] { c.action(closed); }), c.text);
    }
}

TEST(FileBuffers, NullBufferIsRefusedOnlyWithALength)
{
    ifhd_test::ScratchFolder folder;
    File file;
    file.open(folder.write("data", "abc"), 0x8);
    struct Case
    {
        const char* name;
        std::function<void()> action;
        std::string text;
    };
    // The pair separates the two conditions: a null base with length 4 must be refused, a null
    // base with length 0 is an empty piece and is accepted.
    const struct iovec null_piece = {nullptr, 4};
    const struct iovec empty_null_piece = {nullptr, 0};
    const Case cases[] = {
        {"read", [&] { file.read(nullptr, 1); }, "invalid buffer pointer"},
        {"readAll", [&] { file.readAll(nullptr, 1); }, "invalid buffer pointer"},
        {"write", [&] { file.write(nullptr, 1); }, "invalid buffer pointer"},
        {"writeAll", [&] { file.writeAll(nullptr, 1); }, "invalid buffer pointer"},
        {"writeAllAt piece", [&] { file.writeAllAt(&null_piece, 1, 0); }, "invalid buffer pointer"},
        {"writeAllAt pieces", [&] { file.writeAllAt(nullptr, 1, 0); }, "invalid buffer pointer"},
        {"read nothing", [&] { EXPECT_EQ(file.read(nullptr, 0), 0u); }, ""},
        {"write nothing", [&] { EXPECT_EQ(file.write(nullptr, 0), 0u); }, ""},
        {"writeAllAt nothing", [&] { file.writeAllAt(&empty_null_piece, 1, 0); }, ""},
        {"writeAllAt no pieces", [&] { file.writeAllAt(nullptr, 0, 0); }, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool invalid_argument = false;
        EXPECT_EQ(failureOf(c.action, &invalid_argument), c.text);
        // In this table each refusal is an invalid argument, so a text that is not empty stands
        // for the flag.
        EXPECT_EQ(invalid_argument, !c.text.empty());
    }
    // Neither the refused calls nor the empty ones may move the position or touch the content.
    EXPECT_EQ(file.getFilePos(), 0);
    EXPECT_EQ(ifhd_test::ScratchFolder::read(folder.join("data")), "abc");
}

// One step on a 100,000-byte file of known bytes, and what must hold after it.
struct CacheStep
{
    enum Kind
    {
        Read,
        ReadAll,
        Skip,
        SeekBegin,
        SeekCurrent,
        SeekEnd,
        SetReadCache
    };
    Kind kind;
    // A byte count for Read, ReadAll and Skip, an offset that may be negative for the seeks, and
    // the cache size for SetReadCache.
    int64_t amount;
    // Stays 0 for SetReadCache and for a step that fails.
    int64_t result;        // bytes delivered, or the new position
    int64_t position;      // getFilePos afterwards
    // Counted over all steps so far, including system reads that deliver nothing at the end of the
    // file.
    uint64_t system_reads; // since open
    bool eof;
    const char* failure;
};

// With a cache of 8192 the first read of 32 bytes fetches 8192 in one system read. The 8160 left
// serve the next read, and only the 32 bytes after that need a second one.
TEST(FileReadCache, ServesSmallReadsFromOneSystemRead)
{
    constexpr int64_t file_size = 100000;
    using S = CacheStep;
    struct Case
    {
        const char* name;
        std::vector<CacheStep> steps;
    };
    // In the second case 32 + 8060 bytes leave 100 in the cache. The read of 10000 takes those and
    // fetches 9900 directly, ending at 18092 after two system reads. Nothing was put in the cache,
    // so the next 32 bytes cost a third. In the third case 4097 exceeds the cache of 4096 and
    // bypasses it, while a read of exactly 4096 goes through it.
    const Case cases[] = {
        {"one fill serves the next 8160 bytes",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::Read, 32, 32, 32, 1, false, ""},
          {S::Read, 8160, 8160, 8192, 1, false, ""},
          {S::Read, 32, 32, 8224, 2, false, ""}}},
        {"cached bytes first, the rest straight to the destination",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::Read, 32, 32, 32, 1, false, ""},
          {S::Skip, 8060, 8060, 8092, 1, false, ""},
          {S::Read, 10000, 10000, 18092, 2, false, ""},
          {S::Read, 32, 32, 18124, 3, false, ""}}},
        {"a read as large as the cache fills it",
         {{S::SetReadCache, 4096, 0, 0, 0, false, ""},
          {S::Read, 4096, 4096, 4096, 1, false, ""},
          {S::Read, 4097, 4097, 8193, 2, false, ""},
          {S::Read, 1, 1, 8194, 3, false, ""},
          {S::Read, 4095, 4095, 12289, 3, false, ""}}},
        {"without the cache every read is a system read",
         {{S::Read, 32, 32, 32, 1, false, ""},
          {S::Read, 32, 32, 64, 2, false, ""},
          {S::Skip, 100, 100, 164, 2, false, ""}}},
        {"skipping beyond the cached bytes seeks",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::Read, 32, 32, 32, 1, false, ""},
          {S::Skip, 10000, 10000, 10032, 1, false, ""},
          {S::Read, 8, 8, 10040, 2, false, ""}}},
        {"a relative seek counts from the next byte to read",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::Read, 32, 32, 32, 1, false, ""},
          {S::SeekCurrent, 100, 132, 132, 1, false, ""},
          {S::Read, 8, 8, 140, 2, false, ""},
          {S::SeekCurrent, -40, 100, 100, 2, false, ""},
          {S::Read, 8, 8, 108, 3, false, ""}}},
        {"a new cache keeps the position",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::Read, 32, 32, 32, 1, false, ""},
          {S::SetReadCache, 4096, 0, 32, 1, false, ""},
          {S::Read, 8, 8, 40, 2, false, ""},
          {S::SetReadCache, 0, 0, 40, 2, false, ""},
          {S::Read, 8, 8, 48, 3, false, ""}}},
        {"the end of the file",
         {{S::SetReadCache, 8192, 0, 0, 0, false, ""},
          {S::SeekEnd, -10, 99990, 99990, 0, false, ""},
          {S::Read, 32, 10, file_size, 1, true, ""},
          {S::Read, 32, 0, file_size, 2, true, ""},
          {S::ReadAll, 1, 0, file_size, 3, true, "end of file"}}},
        {"readAll stops behind what it got",
         {{S::SeekBegin, 99990, 99990, 99990, 0, false, ""},
          {S::ReadAll, 32, 0, file_size, 2, true, "end of file"}}},
        {"a cache larger than the file",
         {{S::SetReadCache, 200000, 0, 0, 0, false, ""},
          {S::Read, 1, 1, 1, 1, false, ""},
          {S::Skip, 99998, 99998, 99999, 1, false, ""},
          {S::Read, 5, 1, file_size, 2, true, ""}}},
        {"seeks beyond the end",
         {{S::SeekBegin, 200000, 200000, 200000, 0, true, ""},
          {S::Read, 4, 0, 200000, 1, true, ""},
          {S::SeekBegin, -1, 0, 200000, 1, true, "unable to seek file: Invalid argument"}}},
    };
    ifhd_test::ScratchFolder folder;
    const std::string content = pattern(file_size);
    const std::string path = folder.write("data", content);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        File file;
        file.open(path, 0x1);
        for (size_t index = 0; index < c.steps.size(); ++index)
        {
            const CacheStep& step = c.steps[index];
            SCOPED_TRACE(testing::Message() << "step " << index);
            // Taken before the step, because the bytes read are compared with the content from
            // this offset on.
            const int64_t start = file.getFilePos();
            // Only reads use the amount as a size; a seek of -10 converted to size_t would ask for
            // an enormous buffer. The extra byte keeps the vector from being empty.
            std::vector<char> buffer(
                static_cast<size_t>(step.kind == S::Read || step.kind == S::ReadAll ? step.amount
                                                                                    : 0) +
                1);
            int64_t result = 0;
            const std::string failure = failureOf(
                [&]
                {
                    switch (step.kind)
                    {
                    case S::Read:
                        result = static_cast<int64_t>(
                            file.read(buffer.data(), static_cast<size_t>(step.amount)));
                        break;
                    case S::ReadAll:
                        // Goes on until the amount is complete or a system read delivers nothing.
                        // From 99990 a request for 32 gets 10 bytes, then 0, and fails after two
                        // system reads with the position at 100000. The exception skips the
                        // assignment below, so result stays 0.
                        file.readAll(buffer.data(), static_cast<size_t>(step.amount));
                        result = step.amount;
                        break;
                    case S::Skip:
                        // Within the cached bytes a skip just moves ahead in the cache. Beyond
                        // them it seeks: 10000 from position 32 leads to 10032 without a further
                        // system read.
                        result =
                            static_cast<int64_t>(file.skip(static_cast<uint64_t>(step.amount)));
                        break;
                    case S::SeekBegin:
                        result = file.setFilePos(step.amount, File::FP_Begin);
                        break;
                    case S::SeekCurrent:
                        // After a read of 32 bytes the descriptor already stands at 8192 because
                        // of the cache. The seek must count from 32, so +100 gives 132 and not
                        // 8292. The cache is dropped on the way: the next read costs a system read
                        // although byte 132 had been fetched.
                        result = file.setFilePos(step.amount, File::FP_Current);
                        break;
                    case S::SeekEnd:
                        result = file.setFilePos(step.amount, File::FP_End);
                        break;
                    case S::SetReadCache:
                        // Replacing the cache discards bytes that were fetched but not delivered,
                        // so the descriptor has to go back to the next undelivered byte. At
                        // position 32 the following read fetches from 32, not from 8192.
                        file.setReadCache(static_cast<uint64_t>(step.amount));
                        break;
                    }
                });
            EXPECT_EQ(failure, step.failure);
            EXPECT_EQ(result, step.result);
            EXPECT_EQ(file.getFilePos(), step.position);
            EXPECT_EQ(file.getSystemReadCount(), step.system_reads);
            // The end is judged by the position: false at 99999, true at 100000 and also at
            // 200000, before a read has come back empty.
            EXPECT_EQ(file.isEof(), step.eof);
            if (step.kind == S::Read && result > 0)
            {
                EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(result)),
                          content.substr(static_cast<size_t>(start), static_cast<size_t>(result)));
            }
        }
        // getSize leaves the next read where it was.
        const int64_t before = file.getFilePos();
        EXPECT_EQ(file.getSize(), file_size);
        EXPECT_EQ(file.getFilePos(), before);
    }
}

TEST(FileReadCache, ReferencesOutsideTheEnumCountFromTheBeginning)
{
    ifhd_test::ScratchFolder folder;
    File file;
    file.open(folder.write("data", pattern(100)), 0x1);
    // Puts the position at 150. From here a reference of 7 with offset 20 would give 170 if
    // counted from the current position and 120 from the end, so 20 is unambiguous.
    file.setFilePos(50, File::FP_End);
    EXPECT_EQ(file.setFilePos(20, static_cast<File::FilePosRef>(7)), 20);
    EXPECT_EQ(file.setFilePos(30, static_cast<File::FilePosRef>(-1)), 30);
    EXPECT_EQ(file.getFilePos(), 30);
}

TEST(FileReadLine, SplitsAtLineFeedsAndDropsCarriageReturns)
{
    struct Case
    {
        const char* name;
        std::string content;
        // 0 leaves the object as it is after opening; setReadCache is not called then.
        uint64_t read_cache;
        std::vector<std::string> lines; // then "unable to read from file"
    };
    const std::string long_line(1000, 'x');
    // A line ends at a line feed or at the end of the file, and carriage returns are dropped
    // wherever they stand: "a\rb\r\r\nc\rd\n" gives "ab" and "cd". The small caches make line ends
    // fall on the border between two fills, where a pair of carriage return and line feed is
    // split.
    const Case cases[] = {
        {"carriage return and line feed", "ab\r\ncd", 0, {"ab", "cd"}},
        {"carriage return and line feed, tiny cache", "ab\r\ncd", 3, {"ab", "cd"}},
        {"empty file", "", 0, {}},
        {"empty lines", "\n\n", 0, {"", ""}},
        {"carriage returns anywhere", "a\rb\r\r\nc\rd\n", 0, {"ab", "cd"}},
        {"carriage returns anywhere, cache of one", "a\rb\r\r\nc\rd\n", 1, {"ab", "cd"}},
        {"last line without line feed", "line\nlast", 0, {"line", "last"}},
        {"line ending in a carriage return at the end", "x\r", 0, {"x"}},
        {"a lone carriage return is no line", "\r", 0, {}},
        // The cache still held the carriage return when the second call came.
        {"carriage return behind the last line", "ab\n\r", 0, {"ab", ""}},
        // It did not: the first fill ended right at the line feed.
        {"carriage return behind the last line, cache of three", "ab\n\r", 3, {"ab"}},
        {"lines longer than the cache",
         long_line + "\r\n" + long_line + "\ny",
         0,
         {long_line, long_line, "y"}},
        {"read cache on", "one\r\ntwo\r\n", 4096, {"one", "two"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ifhd_test::ScratchFolder folder;
        File file;
        file.open(folder.write("lines", c.content), 0x1);
        if (c.read_cache != 0)
        {
            file.setReadCache(c.read_cache);
        }
        for (const std::string& expected : c.lines)
        {
            // Filled beforehand to show that readLine replaces the string instead of appending to
            // it. The failing call below must empty it too.
            std::string line = "left over";
            ASSERT_EQ(failureOf([&] { file.readLine(line); }), "");
            EXPECT_EQ(line, expected);
        }
        std::string line = "left over";
        EXPECT_EQ(failureOf([&] { file.readLine(line); }), "unable to read from file");
        EXPECT_EQ(line, "");
        // Even the failing call has consumed what was left, such as a lone carriage return.
        EXPECT_EQ(file.getFilePos(), static_cast<int64_t>(c.content.size()));
    }
}

TEST(FileReadLine, LeavesTheRestForRead)
{
    ifhd_test::ScratchFolder folder;
    File file;
    file.open(folder.write("lines", "ab\r\ncdef"), 0x1);
    std::string line;
    file.readLine(line);
    EXPECT_EQ(line, "ab");
    // The single system read fetched all 8 bytes, but the position counts what was delivered: "ab"
    // and its two end characters. For the same reason isEof is still false.
    EXPECT_EQ(file.getFilePos(), 4);
    EXPECT_FALSE(file.isEof());
    char rest[4] = {};
    EXPECT_EQ(file.read(rest, sizeof(rest)), 4u);
    EXPECT_EQ(std::string(rest, 4), "cdef");
    // readLine buffers although no read cache was set, and a following read must take those bytes
    // first. Going to the descriptor directly would find the end of the file and lose "cdef".
    EXPECT_EQ(file.getSystemReadCount(), 1u);
    EXPECT_TRUE(file.isEof());
}

TEST(FileWrite, TextsAndLines)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("text");
    {
        File file;
        file.open(path, 0x2);
        file.writeLine("first");
        file.write(std::string("sec"));
        // An empty line writes just the two end characters and so finishes "sec", which was
        // written without them. The empty text below adds nothing.
        file.writeLine("");
        file.write(std::string(""));
        file.writeLine("ond");
        EXPECT_EQ(file.write("xyz", 3), 3u);
        // 7 bytes for "first", 5 each for "sec" and "ond" with their line ends, and 3 for "xyz".
        EXPECT_EQ(file.getFilePos(), 20);
    }
    EXPECT_EQ(ifhd_test::ScratchFolder::read(path), "first\r\nsec\r\nond\r\nxyz");
    File file;
    file.open(path, 0x1);
    std::vector<std::string> lines;
    std::string line;
    // Relies on isEof turning true right after "xyz", which has no line feed. One more readLine
    // would throw.
    while (!file.isEof())
    {
        file.readLine(line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "sec", "ond", "xyz"}));
}

TEST(FilePositions, TruncateCutsAndExtends)
{
    struct Case
    {
        int64_t size;
        std::string content;
        std::string failure;
    };
    // Sizes above 6 extend the file with zero bytes. A negative size is refused and leaves the
    // content alone.
    const Case cases[] = {
        {0, "", ""},
        {3, "abc", ""},
        {6, "abcdef", ""},
        {9, std::string("abcdef\0\0\0", 9), ""},
        {-1, "abcdef", "unable to truncate file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        ifhd_test::ScratchFolder folder;
        const std::string path = folder.write("data", "abcdef");
        File file;
        file.open(path, 0x8);
        EXPECT_EQ(failureOf([&] { file.truncate(c.size); }), c.failure);
        EXPECT_EQ(file.getSize(), static_cast<int64_t>(c.content.size()));
        // Cutting or extending does not move the position.
        EXPECT_EQ(file.getFilePos(), 0);
        file.close();
        EXPECT_EQ(ifhd_test::ScratchFolder::read(path), c.content);
    }
    // A descriptor that may not write cannot truncate.
    ifhd_test::ScratchFolder folder;
    File file;
    file.open(folder.write("data", "abcdef"), 0x1);
    EXPECT_EQ(failureOf([&] { file.truncate(2); }), "unable to truncate file");
}

TEST(FilePositions, DescriptorsWithoutPositions)
{
    // A named pipe opened for reading and writing neither blocks nor seeks.
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    File file;
    file.open(path, 0x8);
    // The six bytes wait in the pipe for the cached reads at the end of the test.
    file.writeAll("abcdef", 6);
    struct Case
    {
        const char* name;
        std::function<void()> action;
        std::string failure;
    };
    // setFilePos adds the system's reason to its text, the other three use a fixed one. skip fails
    // here because with an empty cache it has to seek.
    const Case cases[] = {
        {"setFilePos", [&] { file.setFilePos(0, File::FP_Begin); },
         "unable to seek file: Illegal seek"},
        {"getFilePos", [&] { file.getFilePos(); }, "unable to seek in file"},
        {"getSize", [&] { file.getSize(); }, "unable to seek in file"},
        {"skip with nothing cached", [&] { file.skip(1); }, "unable to seek in file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.action), c.failure);
    }
    // Bytes in the cache are skipped without a seek.
    file.setReadCache(4096);
    char byte = 0;
    // The fill asks for 4096 bytes and has to be content with the six in the pipe; waiting for a
    // full cache would block forever. "a" is delivered, "b" and "c" are skipped in the cache, and
    // "d" comes next.
    EXPECT_EQ(file.read(&byte, 1), 1u);
    EXPECT_EQ(file.skip(2), 2u);
    EXPECT_EQ(file.read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'd');
}

TEST(FileAttach, BorrowsTheDescriptorAndItsPosition)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.write("data", pattern(1000));
    File owner;
    owner.open(path, 0x8);
    struct Case
    {
        const char* name;
        std::function<void(File& owner, File& attached)> action;
    };
    const Case cases[] = {
        {"the position is shared",
         [](File& o, File& a)
         {
             char bytes[10];
             // Both objects use one descriptor, and the kernel keeps the position with it. Reading
             // through one therefore moves the other.
             a.readAll(bytes, 10);
             EXPECT_EQ(a.getFilePos(), 10);
             EXPECT_EQ(o.getFilePos(), 10);
             o.setFilePos(500, File::FP_Begin);
             EXPECT_EQ(a.getFilePos(), 500);
         }},
        {"writes land in the same file",
         [](File& o, File& a)
         {
             a.setFilePos(0, File::FP_End);
             a.writeAll("tail", 4);
             EXPECT_EQ(o.getSize(), 1004);
         }},
        {"no read cache until one is set",
         [](File&, File& a)
         {
             std::string line;
             bool invalid_argument = false;
             EXPECT_EQ(failureOf([&] { a.readLine(line); }, &invalid_argument),
                       "invalid file handle or buffer");
             EXPECT_TRUE(invalid_argument);
             // Even size 0 gives the attached object the buffer that readLine needs; before this
             // call readLine is refused.
             a.setReadCache(0);
             EXPECT_EQ(failureOf([&] { a.readLine(line); }), "");
         }},
        {"closing forgets the descriptor without closing it",
         [](File& o, File& a)
         {
             a.close();
             EXPECT_FALSE(a.isValid());
             EXPECT_EQ(failureOf([&] { a.detach(); }), "the file is not attached");
             EXPECT_EQ(o.getSize(), 1000);
         }},
        {"reopening forgets the descriptor without closing it",
         [&folder](File& o, File& a)
         {
             // open on an attached object lets go of the borrowed descriptor and then owns a new
             // one. That is why detach is refused afterwards and close really closes.
             a.open(folder.write("other", "xyz"), 0x1);
             EXPECT_EQ(a.getSize(), 3);
             EXPECT_EQ(failureOf([&] { a.detach(); }), "the file is not attached");
             EXPECT_EQ(o.getSize(), 1000);
             a.close();
         }},
        {"attaching again",
         [](File& o, File& a)
         {
             // Attaching a second time needs no detach in between, and a single detach ends it.
             a.attach(o);
             a.detach();
             EXPECT_EQ(o.getSize(), 1000);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One case appends "tail", so the length is reset through the path before each case; cases
        // that expect 1000 bytes would otherwise depend on the order of the table.
        ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
        owner.setFilePos(0, File::FP_Begin);
        {
            File attached;
            // The object already owns a file of its own, so attach has to take the place of an
            // open file and not just of a closed one.
            attached.open(folder.write("before", "b"), 0x1);
            attached.attach(owner);
            EXPECT_TRUE(attached.isValid());
            c.action(owner, attached);
            // Some actions close or detach the object themselves; a second detach would then be an
            // error.
            if (attached.isValid())
            {
                attached.detach();
                EXPECT_FALSE(attached.isValid());
                EXPECT_EQ(failureOf([&] { attached.getFilePos(); }), "file not opened");
                EXPECT_EQ(failureOf([&] { attached.detach(); }), "the file is not attached");
            }
        }
        // Whatever the attached object did, the owner's descriptor lives.
        EXPECT_TRUE(owner.isValid());
        // isValid alone proves little, as the owner would go on holding the number of a closed
        // descriptor. getSize has to use it.
        EXPECT_EQ(failureOf([&] { owner.getSize(); }), "");
    }
}

TEST(FileAttach, DestroyingAnAttachedObjectKeepsTheDescriptor)
{
    ifhd_test::ScratchFolder folder;
    File owner;
    owner.open(folder.write("data", "abc"), 0x1);
    {
        File attached;
        attached.attach(owner);
    }
    char bytes[3];
    // The attached object was destroyed without a detach. Had its destructor closed the
    // descriptor, this read would fail.
    owner.readAll(bytes, 3);
    EXPECT_EQ(std::string(bytes, 3), "abc");
}

TEST(FileWriteAt, OneVectoredWriteAtThePosition)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("chunks");
    File file;
    file.open(path, 0x402);
    file.writeAll(pattern(100).data(), 100);
    const uint64_t writes_before = file.getSystemWriteCount();

    const std::string header(32, 'H');
    const std::string data = pattern(17, 7);
    const std::string fill(15, '\xEE');
    // Header, data and fill make 32 + 17 + 15 = 64 bytes. The empty null piece between them must
    // be passed over without ending the list.
    const struct iovec pieces[] = {
        {const_cast<char*>(header.data()), header.size()},
        {nullptr, 0},
        {const_cast<char*>(data.data()), data.size()},
        {const_cast<char*>(fill.data()), fill.size()},
    };
    file.writeAllAt(pieces, 4, 2048);
    // One system write for the whole list, not one for each piece.
    EXPECT_EQ(file.getSystemWriteCount(), writes_before + 1);
    // The descriptor stays behind what write wrote.
    EXPECT_EQ(file.getFilePos(), 100);
    EXPECT_EQ(file.getSize(), 2048 + 64);
    // An empty list makes no system call, so the count below is unchanged.
    file.writeAllAt(pieces, 0, 0);
    EXPECT_EQ(file.getSystemWriteCount(), writes_before + 1);
    file.close();

    const std::string content = ifhd_test::ScratchFolder::read(path);
    ASSERT_EQ(content.size(), 2112u);
    EXPECT_EQ(content.substr(0, 100), pattern(100));
    // The range from 100 to 2048 was never written and reads as 1948 zero bytes.
    EXPECT_EQ(content.substr(100, 1948), std::string(1948, '\0'));
    EXPECT_EQ(content.substr(2048), header + data + fill);
}

TEST(FileWriteAt, MorePiecesThanOneCallTakes)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("pieces");
    // One system call takes at most IOV_MAX pieces. With a limit of 1024 this makes 1536 pieces,
    // written as 1024 and then 512, hence the two writes expected below.
    const size_t count = IOV_MAX + IOV_MAX / 2;
    const std::string bytes = pattern(count);
    std::vector<struct iovec> pieces(count);
    for (size_t index = 0; index < count; ++index)
    {
        pieces[index] = {const_cast<char*>(bytes.data() + index), 1};
    }
    File file;
    file.open(path, 0x2);
    // The second call must continue where the first one stopped: with 1024 pieces of one byte each
    // from position 10, at 1034.
    file.writeAllAt(pieces.data(), pieces.size(), 10);
    EXPECT_EQ(file.getSystemWriteCount(), 2u);
    file.close();
    EXPECT_EQ(ifhd_test::ScratchFolder::read(path), std::string(10, '\0') + bytes);
}

// What a child reports of a failed write: text, errno, the kept error
// number, the file's size and the position.
std::string describeWriteFailure(File& file, const std::function<void()>& action)
{
    try
    {
        action();
        return "no failure";
    }
    catch (const WriteError& error)
    {
        // Saved first, because building the text and asking the file for its size and position may
        // change errno.
        const int error_number = errno;
        return std::string(error.what()) + " errno " + std::to_string(error_number) + " kept " +
               std::to_string(error.getErrorNumber()) + " size " + std::to_string(file.getSize()) +
               " position " + std::to_string(file.getFilePos());
    }
}

TEST(FileWriteFailures, KeepTheErrorNumberAndTheBytesWritten)
{
    struct Case
    {
        const char* name;
        // Largest file size in bytes the child may reach. A write across it is cut short there,
        // and one that starts at it fails with EFBIG.
        uint64_t size_limit;
        std::function<void(File&)> action;
        std::string report;
    };
    const std::string block = pattern(1500);
    // The pieces are consecutive parts of block, 1040 bytes in all. Wherever the write is cut, the
    // file holds a beginning of block, which the check at the end relies on.
    const struct iovec chunk[] = {
        {const_cast<char*>(block.data()), 32},
        {const_cast<char*>(block.data() + 32), 1000},
        {const_cast<char*>(block.data() + 1032), 8},
    };
    const std::string efbig = std::to_string(EFBIG);
    // writeAll of 1500 bytes stores 1000, tries the rest and fails, so size and position are both
    // 1000. writeAllAt keeps the 500 bytes that fit but leaves the position at 0, and starting at
    // 600 it writes nothing at all.
    const Case cases[] = {
        {"writeAll crosses the limit", 1000,
         [&](File& f) { f.writeAll(block.data(), block.size()); },
         "write failed errno " + efbig + " kept " + efbig + " size 1000 position 1000"},
        {"writeAll starts at the limit", 1000,
         [&](File& f)
         {
             f.writeAll(block.data(), 1000);
             f.writeAll(block.data(), 1);
         },
         "write failed errno " + efbig + " kept " + efbig + " size 1000 position 1000"},
        {"a single write is short, the next fails", 1000,
         [&](File& f)
         {
             // A single write reports the short count without failing; the error comes with the
             // next call. With another count the action would end quietly, and the report "no
             // failure" would fail the test.
             if (f.write(block.data(), block.size()) == 1000)
             {
                 f.write(block.data(), 1);
             }
         },
         "write failed errno " + efbig + " kept " + efbig + " size 1000 position 1000"},
        {"writeAllAt crosses the limit", 500, [&](File& f) { f.writeAllAt(chunk, 3, 0); },
         "write failed errno " + efbig + " kept " + efbig + " size 500 position 0"},
        {"writeAllAt beyond the limit", 500, [&](File& f) { f.writeAllAt(chunk, 3, 600); },
         "write failed errno " + efbig + " kept " + efbig + " size 0 position 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ifhd_test::ScratchFolder folder;
        const std::string path = folder.join("limited");
        // The limit holds for a whole process, so it is set in a child and the other tests stay
        // unaffected.
        const ifhd_test::ChildOutcome outcome = ifhd_test::runWithFileSizeLimit(
            c.size_limit,
            [&]
            {
                File file;
                file.open(path, 0x402);
                std::string report = describeWriteFailure(file, [&] { c.action(file); });
                // With the limit raised the file takes the rest.
                ifhd_test::setFileSizeLimit(RLIM_INFINITY);
                // writeAllAt left the position at 0. Without this seek "end" would overwrite the
                // first bytes instead of following them.
                file.setFilePos(0, File::FP_End);
                file.writeAll("end", 3);
                return report;
            });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
        EXPECT_EQ(outcome.message, c.report);
        const std::string content = ifhd_test::ScratchFolder::read(path);
        // Protects the subtractions below, which would wrap around for content shorter than 3
        // bytes.
        ASSERT_GE(content.size(), 3u);
        EXPECT_EQ(content.substr(content.size() - 3), "end");
        EXPECT_EQ(content.substr(0, std::min<size_t>(content.size() - 3, block.size())),
                  block.substr(0, std::min<size_t>(content.size() - 3, block.size())));
    }
}

TEST(FileWriteFailures, FullDeviceAndReadOnlyDescriptor)
{
    const std::string enospc = std::to_string(ENOSPC);
    const std::string ebadf = std::to_string(EBADF);
    const std::string block(100, 'x');
    const struct iovec piece = {const_cast<char*>(block.data()), block.size()};
    struct Case
    {
        const char* name;
        bool full_device;
        std::function<void(File&)> action;
        std::string text_and_errors;
    };
    const Case cases[] = {
        {"writeAll to the full device", true,
         [&](File& f) { f.writeAll(block.data(), block.size()); },
         "write failed errno " + enospc + " kept " + enospc},
        {"write to the full device", true, [&](File& f) { f.write(block.data(), block.size()); },
         "write failed errno " + enospc + " kept " + enospc},
        {"writeLine to the full device", true, [&](File& f) { f.writeLine("line"); },
         "write failed errno " + enospc + " kept " + enospc},
        {"writeAllAt to the full device", true, [&](File& f) { f.writeAllAt(&piece, 1, 0); },
         "write failed errno " + enospc + " kept " + enospc},
        {"writeAll to a read-only descriptor", false,
         [&](File& f) { f.writeAll(block.data(), block.size()); },
         "write failed errno " + ebadf + " kept " + ebadf},
        {"writeAllAt to a read-only descriptor", false,
         [&](File& f) { f.writeAllAt(&piece, 1, 0); },
         "write failed errno " + ebadf + " kept " + ebadf},
    };
    ifhd_test::ScratchFolder folder;
    const std::string read_only = folder.write("read_only", "abc");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        File file;
        file.open(c.full_device ? ifhd_test::full_device : read_only.c_str(),
                  c.full_device ? 0x2 : 0x1);
        // Cleared so that a value left by an earlier call cannot pass for the one the failing
        // write set.
        errno = 0;
        try
        {
            c.action(file);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            const int error_number = errno;
            // Caught as the general runtime_error on purpose: callers that know just that type
            // still catch it, and those that need the error number find WriteError behind it.
            const WriteError* write_error = dynamic_cast<const WriteError*>(&error);
            ASSERT_NE(write_error, nullptr);
            EXPECT_EQ(std::string(error.what()) + " errno " + std::to_string(error_number) +
                          " kept " + std::to_string(write_error->getErrorNumber()),
                      c.text_and_errors);
        }
    }
    EXPECT_EQ(ifhd_test::ScratchFolder::read(read_only), "abc");
}

// Signals without SA_RESTART interrupt blocking calls on a named pipe: a
// timer keeps interrupting a read until the handler itself supplies the
// bytes, and a write until the handler has drained enough.
namespace interrupted
{
volatile sig_atomic_t ticks = 0;
// A second descriptor of the pipe, used by the signal handler alone. It does not block, since a
// handler waiting on the pipe would stop the very call that is to go on.
int pipe_end = -1;
// Static, as a signal handler must not allocate, and at 1 MiB larger than the 256 KiB the test
// sends.
char drained[1 << 20];
volatile sig_atomic_t drained_bytes = 0;
// Chooses what the handler does: 0 supplies bytes to the waiting read, 1 empties the pipe for the
// waiting write.
volatile sig_atomic_t draining = 0;

void onTick(int)
{
    // The handler's own read and write may change errno. The interrupted code still has to see
    // EINTR there, so the value is put back at the end.
    const int saved = errno;
    ++ticks;
    if (draining)
    {
        // Takes at most 16384 bytes for each signal, so 256 KiB need at least 16 of them and the
        // blocked write is interrupted again and again. The second bound keeps the copy inside the
        // array.
        const ssize_t got =
            ::read(pipe_end, drained + drained_bytes,
                   std::min<size_t>(16384, sizeof(drained) - static_cast<size_t>(drained_bytes)));
        // An empty pipe gives -1 here, which must not be added to the count.
        if (got > 0)
        {
            drained_bytes = drained_bytes + static_cast<sig_atomic_t>(got);
        }
    }
    else if (ticks == 20)
    {
        (void)!::write(pipe_end, "wake", 4);
    }
    errno = saved;
}

void startTimer()
{
    struct sigaction action = {};
    action.sa_handler = onTick;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART the system does not resume an interrupted read or write by itself, so the
    // file object has to repeat it.
    action.sa_flags = 0;
    ::sigaction(SIGALRM, &action, nullptr);
    // The first signal comes after 1000 microseconds and then one each 1000, so the twentieth,
    // which writes "wake", arrives after about 20 milliseconds of waiting.
    struct itimerval every_millisecond = {{0, 1000}, {0, 1000}};
    ::setitimer(ITIMER_REAL, &every_millisecond, nullptr);
}
} // namespace interrupted

TEST(FileInterrupted, ReadAndWriteCarryOnAfterASignal)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.join("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const ifhd_test::ChildOutcome outcome = ifhd_test::runInChild(
        [&path]
        {
            File file;
            file.open(path, 0x8);
            // Opened anew instead of duplicated, so that O_NONBLOCK applies to this descriptor and
            // the file's own keeps blocking. It has to be set before the timer starts, since the
            // handler uses it.
            interrupted::pipe_end = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            interrupted::startTimer();
            char bytes[4] = {};
            // The pipe is empty, so this waits through repeated signals until the handler writes
            // exactly the four bytes asked for.
            file.readAll(bytes, 4);
            std::string report = std::string(bytes, 4);

            // More than the pipe holds: the write blocks until the handler drains.
            const std::string block = pattern(256 * 1024);
            // Must be set before the write. The handler would otherwise do nothing after its
            // twentieth signal, and the full pipe would block writeAll forever.
            interrupted::draining = 1;
            file.writeAll(block.data(), block.size());
            // writeAll returns once its last bytes fit into the pipe, while the handler still has
            // to fetch them. A signal that comes between the check and the pause does no harm, as
            // the timer soon sends another.
            while (interrupted::drained_bytes < static_cast<sig_atomic_t>(block.size()))
            {
                ::pause();
            }
            // A zero interval stops the timer, so the handler no longer changes the buffer while
            // it is compared.
            struct itimerval off = {};
            ::setitimer(ITIMER_REAL, &off, nullptr);
            // Comparing length and content shows bytes that were lost, written twice or put out of
            // order when a partly finished write was resumed.
            report += std::string(interrupted::drained,
                                  static_cast<size_t>(interrupted::drained_bytes)) == block
                          ? " drained"
                          : " different";
            return report;
        });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.message, "wake drained");
}

} // namespace
