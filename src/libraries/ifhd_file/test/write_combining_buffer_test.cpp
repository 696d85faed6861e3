// The write-combining buffer over a file: what reaches the file when, in how
// many system writes, and what a failing write leaves behind.
#include <utils5ext/file.h>
#include <utils5ext/write_combining_buffer.h>
#include <utils5ext/write_error.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "support/page_cache.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace write_combining_buffer_test
{

using namespace ifhd_test;
using utils5ext::File;
using utils5ext::WriteCombiningBuffer;

/// A text of @p length bytes that differs from item to item.
std::string item(char first, size_t length)
{
    // item('a', 10) gives "abcdefgabc": neighbouring bytes differ, so a file whose bytes are
    // shifted by one place fails the comparison, which a run of a single letter could hide.
    std::string text(length, first);
    for (size_t index = 0; index < length; ++index)
    {
        text[index] = static_cast<char>(first + index % 7);
    }
    return text;
}

/// Writes @p text as one item in two pieces.
void writeItem(WriteCombiningBuffer& buffer, const std::string& text, int64_t position)
{
    // The half rounds down, so a text of one byte gives an empty first piece, and an empty text
    // gives two empty pieces whose pointers are still not null.
    const size_t half = text.size() / 2;
    struct iovec pieces[2];
    // An iovec has no const pointer, so describing the bytes of a const string takes the cast.
    pieces[0].iov_base = const_cast<char*>(text.data());
    pieces[0].iov_len = half;
    pieces[1].iov_base = const_cast<char*>(text.data() + half);
    pieces[1].iov_len = text.size() - half;
    buffer.write(pieces, 2, position);
}

// gtest builds a new fixture for each test, which therefore starts with a newly opened file. The
// table tests open the file again for each case as well, because their expected write counts and
// contents cover one case alone.
class WriteCombiningBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _path = _folder.join("items.bin");
        _file.open(_path, File::OM_Write);
    }

    /// A buffer of 64 bytes over the file opened afresh, with @p pending
    /// written into it at 0 when there is any.
    std::unique_ptr<WriteCombiningBuffer> bufferWithPending(const std::string& pending)
    {
        // Opening again empties the file and puts its write count back to 0; the callers' checks
        // for 0 writes and exact contents rest on that.
        _file.open(_path, File::OM_Write);
        auto buffer = std::make_unique<WriteCombiningBuffer>(_file, 64);
        // An empty text is not written even as an empty item, so the buffer comes back without
        // ever having been given a position; the "nothing pending, anywhere" cases start from that
        // state.
        if (!pending.empty())
        {
            writeItem(*buffer, pending, 0);
        }
        return buffer;
    }

    // Members are destroyed in reverse order, so the file object goes before the folder its path
    // lies in.
    ScratchFolder _folder;
    std::string _path;
    File _file;
};

TEST_F(WriteCombiningBufferTest, GathersConsecutiveItemsUntilFlush)
{
    WriteCombiningBuffer buffer(_file, 64);
    EXPECT_EQ(buffer.getCapacity(), 64u);
    const std::string first = item('a', 10);
    const std::string second = item('k', 20);
    // The 10 + 20 bytes stay below the capacity of 64 and the second item starts where the first
    // ends, so both are only gathered in memory: the file keeps size 0.
    writeItem(buffer, first, 0);
    writeItem(buffer, second, 10);
    EXPECT_EQ(_file.getSize(), 0);
    EXPECT_EQ(_file.getSystemWriteCount(), 0u);
    EXPECT_EQ(buffer.getPendingStart(), 0);
    EXPECT_EQ(buffer.getPendingSize(), 30u);
    EXPECT_EQ(buffer.getPendingEnd(), 30);

    buffer.flush();
    // Two items, handed over as four pieces, leave in a single system write.
    EXPECT_EQ(_file.getSystemWriteCount(), 1u);
    EXPECT_TRUE(buffer.isEmpty());
    // An empty buffer still keeps its place: the start moves to the end of the bytes just written.
    EXPECT_EQ(buffer.getPendingStart(), 30);
    // With nothing pending, a flush must not reach the system, so the count stays at 1.
    buffer.flush();
    EXPECT_EQ(_file.getSystemWriteCount(), 1u);
    EXPECT_EQ(ScratchFolder::read(_path), first + second);
}

TEST_F(WriteCombiningBufferTest, ItemsThatDoNotFitGoOutBehindThePendingBytes)
{
    struct Case
    {
        const char* what;
        size_t pending;
        size_t length;
    };
    // Capacity 64: the second item overflows the free room, or is larger
    // than the whole buffer, or has nothing pending in front of it.
    const Case cases[] = {
        {"overflows", 40, 40},
        {"larger than the buffer", 10, 100},
        {"larger, nothing pending", 0, 65},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        _file.open(_path, File::OM_Write);
        WriteCombiningBuffer buffer(_file, 64);
        const std::string first = item('a', test.pending);
        const std::string second = item('p', test.length);
        // In the case with nothing pending this is an item of no bytes, which must not cost a
        // system write of its own.
        writeItem(buffer, first, 0);
        writeItem(buffer, second, int64_t(test.pending));
        // The pending bytes and the item share one write: 40 + 40 = 80 exceeds 64, yet the count
        // is 1 and not 2. The item is not held back either, though its 40 bytes would fit once the
        // pending ones are out.
        EXPECT_EQ(_file.getSystemWriteCount(), 1u);
        EXPECT_TRUE(buffer.isEmpty());
        // The position moves on past an item that went straight out, to 80, 110 and 65 in the
        // three cases, so the next item can be placed at the pending end.
        EXPECT_EQ(buffer.getPendingEnd(), int64_t(test.pending + test.length));
        EXPECT_EQ(ScratchFolder::read(_path), first + second);
        // The buffer takes a whole capacity again.
        writeItem(buffer, item('z', 64), buffer.getPendingEnd());
        // Exactly 64 bytes fit, and filling the buffer to its last byte does not by itself cause a
        // write.
        EXPECT_EQ(buffer.getPendingSize(), 64u);
        EXPECT_EQ(_file.getSystemWriteCount(), 1u);
    }
}

TEST_F(WriteCombiningBufferTest, ItemElsewhereWritesThePendingBytesFirst)
{
    WriteCombiningBuffer buffer(_file, 64);
    writeItem(buffer, item('a', 10), 0);
    // The pending bytes end at 10, so an item at 100 does not follow them. The buffer holds one
    // unbroken run: bytes 0 to 9 go out, and this item starts the new run.
    writeItem(buffer, item('b', 10), 100);
    EXPECT_EQ(_file.getSystemWriteCount(), 1u);
    EXPECT_EQ(_file.getSize(), 10);
    EXPECT_EQ(buffer.getPendingStart(), 100);
    EXPECT_EQ(buffer.getPendingSize(), 10u);
    buffer.flush();
    const std::string bytes = ScratchFolder::read(_path);
    // Stopping here on a short file keeps substr(100) from throwing. The 90 bytes between the two
    // items were never written and read back as zeros.
    ASSERT_EQ(bytes.size(), 110u);
    EXPECT_EQ(bytes.substr(0, 10), item('a', 10));
    EXPECT_EQ(bytes.substr(10, 90), std::string(90, '\0'));
    EXPECT_EQ(bytes.substr(100), item('b', 10));
}

TEST_F(WriteCombiningBufferTest, AppendCopiesOnlyWhatWriteWouldCopy)
{
    struct Case
    {
        const char* what;
        size_t pending;
        int64_t position;
        size_t head;
        size_t data;
        size_t fill;
        bool null_data;
        bool taken;
    };
    // Capacity 64, the pending bytes at 0.
    const Case cases[] = {
        {"follows", 10, 10, 8, 20, 6, false, true},
        {"nothing pending, anywhere", 0, 100, 8, 20, 6, false, true},
        {"fills the buffer exactly", 10, 10, 8, 40, 6, false, true},
        {"no data, no fill", 10, 10, 8, 0, 0, false, true},
        {"one byte too many", 10, 10, 8, 41, 6, false, false},
        {"elsewhere", 10, 11, 8, 20, 6, false, false},
        {"null data", 10, 10, 8, 20, 6, true, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::string pending = item('a', test.pending);
        const auto held = bufferWithPending(pending);
        WriteCombiningBuffer& buffer = *held;
        const std::string head = item('h', test.head);
        const std::string data = item('p', test.data);
        // Head, data and fill count together: 10 pending + 8 + 40 + 6 = 64 still fits, while 41
        // bytes of data make 65 and are refused. Unlike write(), a refusal does not push the
        // pending bytes out, so the item is still the caller's to write.
        const bool taken = buffer.tryAppend(head.data(), head.size(),
                                            test.null_data ? nullptr : data.data(), data.size(),
                                            test.fill, 0xEE, test.position);
        EXPECT_EQ(taken, test.taken);
        EXPECT_EQ(_file.getSystemWriteCount(), 0u);
        if (!taken)
        {
            // Nothing changed: the pending bytes are all that goes out.
            EXPECT_EQ(buffer.getPendingSize(), test.pending);
            buffer.flush();
            EXPECT_EQ(ScratchFolder::read(_path), pending);
            continue;
        }
        const size_t length = test.head + test.data + test.fill;
        EXPECT_EQ(buffer.getPendingSize(), test.pending + length);
        EXPECT_EQ(buffer.getPendingEnd(), test.position + int64_t(length));
        buffer.flush();
        const std::string item_bytes = head + data + std::string(test.fill, '\xEE');
        const std::string bytes = ScratchFolder::read(_path);
        // With nothing pending and position 100 the file is 100 + 34 = 134 bytes long; the gap in
        // front of the item is not compared.
        ASSERT_EQ(bytes.size(), size_t(test.position) + length);
        EXPECT_EQ(bytes.substr(0, test.pending), pending);
        EXPECT_EQ(bytes.substr(size_t(test.position)), item_bytes);
    }
}

TEST_F(WriteCombiningBufferTest, ReservedRoomIsTakenOnlyWhereAnAppendWouldBe)
{
    struct Case
    {
        const char* what;
        size_t pending;
        int64_t position;
        size_t length;
        bool taken;
    };
    // Capacity 64, the pending bytes at 0.
    const Case cases[] = {
        {"follows", 10, 10, 34, true},
        {"nothing pending, anywhere", 0, 100, 64, true},
        {"fills the buffer exactly", 10, 10, 54, true},
        {"empty", 10, 10, 0, true},
        {"one byte too many", 10, 10, 55, false},
        {"elsewhere", 10, 11, 8, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::string pending = item('a', test.pending);
        const auto held = bufferWithPending(pending);
        WriteCombiningBuffer& buffer = *held;
        // After 10 pending bytes a room of 54 is given and one of 55 is not. A room of 0 bytes
        // gives a pointer too, so null means a refusal and nothing else.
        uint8_t* room = buffer.tryReserve(test.length, test.position);
        EXPECT_EQ(room != nullptr, test.taken);
        EXPECT_EQ(_file.getSystemWriteCount(), 0u);
        if (room == nullptr)
        {
            EXPECT_EQ(buffer.getPendingSize(), test.pending);
            buffer.flush();
            EXPECT_EQ(ScratchFolder::read(_path), pending);
            continue;
        }
        const std::string laid_out = item('r', test.length);
        std::memcpy(room, laid_out.data(), laid_out.size());
        // The buffer cannot see the memcpy, so it counts the room as pending from the reservation
        // on. The caller has to fill the room before the next write to the file, or whatever lay
        // there goes out.
        EXPECT_EQ(buffer.getPendingSize(), test.pending + test.length);
        EXPECT_EQ(buffer.getPendingEnd(), test.position + int64_t(test.length));
        // The next item follows the reserved room.
        writeItem(buffer, item('n', 2), test.position + int64_t(test.length));
        // Where the room filled the buffer (10 + 54, or 64 at 100), the 2-byte item no longer
        // fitted and has already gone out with the rest. The file must read the same either way.
        buffer.flush();
        const std::string bytes = ScratchFolder::read(_path);
        ASSERT_EQ(bytes.size(), size_t(test.position) + test.length + 2);
        EXPECT_EQ(bytes.substr(0, test.pending), pending);
        EXPECT_EQ(bytes.substr(size_t(test.position)), laid_out + item('n', 2));
    }
}

TEST_F(WriteCombiningBufferTest, NullPieceIsRefusedAndNothingIsTaken)
{
    WriteCombiningBuffer buffer(_file, 64);
    writeItem(buffer, item('a', 10), 0);
    struct iovec piece = {nullptr, 4};
    bool invalid_argument = false;
    // The item would follow at 10 and would fit, so the null pointer is the only reason to refuse
    // it.
    EXPECT_EQ(failureOf([&] { buffer.write(&piece, 1, 10); }, &invalid_argument),
              "invalid buffer pointer");
    EXPECT_TRUE(invalid_argument);
    // Here the array itself is null with a count of 1; the same null array with a count of 0 is
    // accepted below.
    EXPECT_EQ(failureOf([&] { buffer.write(nullptr, 1, 10); }), "invalid buffer pointer");
    EXPECT_EQ(buffer.getPendingSize(), 10u);
    // An empty item changes nothing.
    buffer.write(nullptr, 0, 10);
    EXPECT_EQ(buffer.getPendingSize(), 10u);
}

TEST_F(WriteCombiningBufferTest, FailedWriteKeepsThePendingBytesForTheNextTry)
{
    // The child opens the same path through a File of its own, so the fixture's is closed first.
    _file.close();
    const std::string path = _path;
    // 3000 bytes pending against a limit of 1000: the write is short, then
    // fails; a 5000-byte item fails the same way and is not taken.
    const ChildOutcome outcome = runWithFileSizeLimit(
        1000,
        [&]() -> std::string
        {
            File file;
            file.open(path, File::OM_Write);
            // A capacity of 4096 holds all ten items (3000 bytes), so the first system write, and
            // with it the first failure, comes from the flush.
            WriteCombiningBuffer buffer(file, 4096);
            for (int index = 0; index < 10; ++index)
            {
                writeItem(buffer, item(char('a' + index), 300), index * 300);
            }
            // Results go back to the parent as text, since a failed expectation in the child
            // process would not be recorded in the parent's test.
            std::string text;
            auto attempt = [&](const std::function<void()>& action)
            {
                int error_number = 0;
                text += failureOf(
                    [&]
                    {
                        // The error number is taken here and the exception thrown on, so that
                        // failureOf still gets the message.
                        try
                        {
                            action();
                        }
                        catch (const utils5ext::WriteError& error)
                        {
                            error_number = error.getErrorNumber();
                            throw;
                        }
                    });
                text += error_number == EFBIG ? " EFBIG" : " errno " + std::to_string(error_number);
                // The size stays 0 even after a short write, and all 3000 bytes stay pending, so a
                // later try starts again from position 0.
                text += " size " + std::to_string(file.getSize()) + " pending " +
                        std::to_string(buffer.getPendingSize()) + ";";
            };
            attempt([&] { buffer.flush(); });
            // An item of 5000 bytes is larger than the buffer and cannot be gathered, so this call
            // has to write at once; the unchanged pending count shows that no part of the item was
            // kept.
            attempt([&] { writeItem(buffer, item('x', 5000), 3000); });
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            // With the limit gone, the retry writes the whole run from 0, over anything the short
            // write left there.
            buffer.flush();
            text += " size " + std::to_string(file.getSize());
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG size 0 pending 3000;"
                               "write failed EFBIG size 0 pending 3000; size 3000");
    // Only the ten accepted items are expected, with no 'x' from the item that failed.
    std::string expected;
    for (int index = 0; index < 10; ++index)
    {
        expected += item(char('a' + index), 300);
    }
    EXPECT_EQ(ScratchFolder::read(path), expected);
}

TEST_F(WriteCombiningBufferTest, FullDeviceFailsWithItsErrorNumber)
{
    _file.open(full_device, File::OM_Write);
    WriteCombiningBuffer buffer(_file, 64);
    // Opening and gathering succeed on this device; the error appears only when the flush writes.
    writeItem(buffer, item('a', 10), 0);
    int error_number = 0;
    try
    {
        buffer.flush();
    }
    catch (const utils5ext::WriteError& error)
    {
        error_number = error.getErrorNumber();
    }
    EXPECT_EQ(error_number, ENOSPC);
    EXPECT_EQ(buffer.getPendingSize(), 10u);
}

// What was written is handed to the disk while later items come, so a sync
// at the end finds little left: once the buffer is gone no page of it is
// still only dirty. (The cache keeps pages in blocks of up to 2 MiB, which
// are dirty together: the bytes written again at the start are not looked
// at.)
TEST_F(WriteCombiningBufferTest, WrittenBytesAreHandedToTheDiskAsLaterItemsCome)
{
    constexpr int64_t mib = int64_t(1) << 20;
    const std::string part = item('a', 4 * mib);
    {
        // The inner block ends the buffer's life before the page cache is asked.
        WriteCombiningBuffer buffer(_file);
        for (int64_t index = 0; index < 3; ++index)
        {
            writeItem(buffer, part, index * 4 * mib);
        }
        // This item lies back at the start and not at the end of the run (12 MiB), and it makes
        // pages there dirty again. The query below therefore starts at 4 MiB and covers the last
        // two parts.
        writeItem(buffer, item('b', 64 * 1024), 0);
        buffer.flush();
    }
    const std::optional<UnwrittenPages> pages = unwrittenPages(_path, 4 * mib, 8 * mib);
    if (!pages)
    {
        GTEST_SKIP() << "the page cache's state of a file cannot be seen here";
    }
    // The writeback count is not checked: pages already handed over but not yet written are as
    // good as done here.
    EXPECT_EQ(pages->dirty, 0u);
    EXPECT_EQ(_file.getSize(), 12 * mib);
}

} // namespace write_combining_buffer_test
