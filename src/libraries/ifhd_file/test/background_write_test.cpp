// The write-combining buffer's background way: a full buffer is written by
// the buffer's thread while the next items are copied; what the file holds
// after a flush, and where a failing background write is reported.
#include <utils5ext/file.h>
#include <utils5ext/write_combining_buffer.h>
#include <utils5ext/write_error.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace background_write_test
{

using namespace ifhd_test;
using utils5ext::File;
using utils5ext::WriteCombiningBuffer;

/// @p length bytes that differ from item to item.
std::string item(char first, size_t length)
{
    std::string text(length, first);
    for (size_t index = 0; index < length; ++index)
    {
        text[index] = static_cast<char>(first + index % 5);
    }
    return text;
}

void writeItem(WriteCombiningBuffer& buffer, const std::string& text, int64_t position)
{
    struct iovec piece;
    piece.iov_base = const_cast<char*>(text.data());
    piece.iov_len = text.size();
    buffer.write(&piece, 1, position);
}

// Items in a row of every kind the buffer meets: those that fill it and go
// to the background, one of exactly its capacity, one larger (written at
// once behind the pending bytes), one elsewhere in the file. After the
// flush, the file holds each where it was given.
TEST(BackgroundWrites, EveryItemLandsWhereItWasGivenAfterAFlush)
{
    struct Step
    {
        size_t length;
        /// Where the item goes relative to the end so far.
        int64_t gap;
    };
    const std::vector<Step> steps = {{30, 0}, {30, 0}, {30, 0}, {64, 0}, {10, 0}, {100, 0},
                                     {40, 0}, {40, 0}, {20, 50}, {60, 0}, {5, 0},  {64, 0}};
    ScratchFolder folder;
    const std::string path = folder.join("items.bin");
    std::string expected;
    {
        File file;
        file.open(path, File::OM_Write);
        WriteCombiningBuffer buffer(file, 64, true);
        int64_t end = 0;
        for (size_t index = 0; index < steps.size(); ++index)
        {
            const std::string text = item(char('a' + index), steps[index].length);
            const int64_t position = end + steps[index].gap;
            writeItem(buffer, text, position);
            expected.resize(size_t(position), '\0');
            expected += text;
            end = position + int64_t(text.size());
            // Pending counts what the background has not settled yet.
            EXPECT_EQ(buffer.getPendingEnd(), end);
            EXPECT_EQ(buffer.getPendingStart() + int64_t(buffer.getPendingSize()), end);
        }
        buffer.flush();
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_EQ(buffer.getPendingStart(), end);
        EXPECT_EQ(file.getSize(), end);
    }
    EXPECT_EQ(ScratchFolder::read(path), expected);
}

// A buffer that goes while its background write is under way lets it end:
// the bytes handed over are in the file, those still pending are not.
TEST(BackgroundWrites, TheBackgroundWriteEndsBeforeTheBufferGoes)
{
    ScratchFolder folder;
    const std::string path = folder.join("items.bin");
    const std::string full = item('a', 1 << 20);
    {
        File file;
        file.open(path, File::OM_Write);
        WriteCombiningBuffer buffer(file, 1 << 20, true);
        writeItem(buffer, full, 0);
        writeItem(buffer, item('k', 10), 1 << 20);
    }
    EXPECT_EQ(ScratchFolder::read(path), full);
}

// The background write of [800, 1200) fails at a file size limit of 1000:
// the file is cut back to 800 and the next write that must wait for it
// fails with the write's error, its own item not taken; the bytes stay
// pending in front of those copied since, a flush tries them again, and
// once the limit is gone all reach the file in order.
TEST(BackgroundWrites, AFailedBackgroundWriteIsReportedByTheNextWriteAndKeepsItsBytes)
{
    ScratchFolder folder;
    const std::string path = folder.join("items.bin");
    const ChildOutcome outcome = runWithFileSizeLimit(
        1000,
        [&]() -> std::string
        {
            File file;
            file.open(path, File::OM_Write);
            WriteCombiningBuffer buffer(file, 512, true);
            std::string text;
            auto attempt = [&](const std::function<void()>& action)
            {
                int error_number = 0;
                text += failureOf(
                    [&]
                    {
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
                text += " size " + std::to_string(file.getSize()) + " pending " +
                        std::to_string(buffer.getPendingStart()) + "+" +
                        std::to_string(buffer.getPendingSize()) + ";";
            };
            // Two items of 200 per buffer: [0, 400), [400, 800) and
            // [800, 1200) go to the background in turn.
            for (int index = 0; index < 8; ++index)
            {
                writeItem(buffer, item(char('a' + index), 200), index * 200);
            }
            attempt([&] { writeItem(buffer, item('x', 200), 1600); });
            attempt([&] { buffer.flush(); });
            if (!setFileSizeLimit(RLIM_INFINITY))
            {
                return "cannot raise the limit";
            }
            buffer.flush();
            text += " size " + std::to_string(file.getSize());
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "write failed EFBIG size 800 pending 800+800;"
                               "write failed EFBIG size 800 pending 800+800; size 1600");
    std::string expected;
    for (int index = 0; index < 8; ++index)
    {
        expected += item(char('a' + index), 200);
    }
    EXPECT_EQ(ScratchFolder::read(path), expected);
}

} // namespace background_write_test
