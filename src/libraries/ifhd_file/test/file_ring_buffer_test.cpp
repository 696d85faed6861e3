// The ring buffer of items in a file: growth with fill, wrapping with the
// items it overwrites reported oldest first, the end of the ring, refusals,
// and what a write that fails part-way leaves.
#include <utils5ext/file_ring_buffer.h>
#include <utils5ext/write_error.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace file_ring_buffer_test
{

using namespace ifhd_test;

struct Info
{
    int id;
};

using Ring = utils5ext::FileRingBuffer<Info, 16>;

struct Drop
{
    int id;
    int next_id;
    int64_t position;
    int32_t size;
};

class DropRecorder : public Ring::DropCallback
{
public:
    void onDrop(const Ring::Item& item, const Ring::Item& next) override
    {
        drops.push_back({item.info.id, next.position < 0 ? -1 : next.info.id, item.position,
                         item.size});
    }

    std::vector<int> ids(size_t from = 0) const
    {
        std::vector<int> result;
        for (size_t index = from; index < drops.size(); ++index)
        {
            result.push_back(drops[index].id);
        }
        return result;
    }

    std::vector<Drop> drops;
};

/// An item's bytes: a two-piece body made from its id.
std::string bodyOf(int id, size_t size)
{
    return std::string(size, char('A' + id % 26));
}

int64_t append(Ring& ring, int id, size_t size)
{
    const std::string body = bodyOf(id, size);
    const size_t half = size / 2;
    const Ring::ItemPiece pieces[2] = {{body.data(), half}, {body.data() + half, size - half}};
    int64_t position = -7;
    ring.appendItem(pieces, 2, Info{id}, &position);
    return position;
}

std::vector<int> keptIds(const Ring& ring)
{
    std::vector<int> ids;
    for (const Ring::Item& item : ring)
    {
        ids.push_back(item.info.id);
    }
    return ids;
}

/// "id@position" of every item kept.
std::string layoutOf(const Ring& ring)
{
    std::string text;
    for (const Ring::Item& item : ring)
    {
        text += (text.empty() ? "" : " ") + std::to_string(item.info.id) + "@" +
                std::to_string(item.position);
    }
    return text;
}

int64_t sizeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

TEST(FileRingBuffer, ItemsStayCompact)
{
    static_assert(sizeof(Ring::Item) == 16, "position, size and a 4-byte info");
    Ring::Item empty;
    EXPECT_EQ(empty.position, -1);
    EXPECT_EQ(empty.size, 0);
}

TEST(FileRingBuffer, GrowsWithFillFromAnAlignedStart)
{
    ScratchFolder folder;
    const std::string path = folder.join("grow.bin");
    utils5ext::File file;
    file.open(path, utils5ext::File::OM_Write);
    DropRecorder recorder;
    // An unaligned start is padded up to 16.
    Ring ring(file, 5, 0, &recorder);
    EXPECT_EQ(file.getFilePos(), 16);
    EXPECT_EQ(ring.getCurrentSize(), 0);
    struct Row
    {
        size_t size;
        int64_t position;
        int64_t end;
    };
    const Row rows[] = {{1, 16, 32}, {15, 32, 48}, {16, 48, 64}, {17, 64, 96}, {33, 96, 144}};
    int id = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(append(ring, id++, row.size), row.position);
        EXPECT_EQ(ring.getCurrentSize(), row.end);
        EXPECT_EQ(ring.getWritePosition(), row.end);
    }
    file.close();
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_EQ(keptIds(ring), (std::vector<int>{0, 1, 2, 3, 4}));
    const std::string bytes = ScratchFolder::read(path);
    ASSERT_EQ(bytes.size(), 144u);
    EXPECT_EQ(bytes.substr(5, 11), std::string(11, '\0'));
    id = 0;
    for (const Row& row : rows)
    {
        EXPECT_EQ(bytes.substr(size_t(row.position), row.size), bodyOf(id++, row.size));
        EXPECT_EQ(bytes.substr(size_t(row.position + int64_t(row.size)),
                               size_t(row.end - row.position) - row.size),
                  std::string(size_t(row.end - row.position) - row.size, '\0'));
    }
}

TEST(FileRingBuffer, WrapsOverwritingItsOldestItems)
{
    ScratchFolder folder;
    const std::string path = folder.join("wrap.bin");
    utils5ext::File file;
    file.open(path, utils5ext::File::OM_Write);
    DropRecorder recorder;
    Ring ring(file, 0, 0, &recorder);
    for (int id = 0; id < 5; ++id)
    {
        append(ring, id, 40); // 48 bytes each
    }
    ring.startWrappingAround(); // the ring ends at 240
    struct Row
    {
        int id;
        size_t size;
        int64_t position;
        std::vector<int> dropped;
        std::string layout;
        int64_t file_size;
    };
    const Row rows[] = {
        // Would pass 240: back to the oldest item, which it overwrites.
        {5, 40, 0, {0}, "1@48 2@96 3@144 4@192 5@0", 240},
        {6, 70, 48, {1, 2}, "3@144 4@192 5@0 6@48", 240},
        // Overwrites the item that ended the earlier pass: the ring ends here.
        {7, 80, 128, {3, 4}, "5@0 6@48 7@128", 208},
        {8, 40, 0, {5}, "6@48 7@128 8@0", 208},
        // Does not fit behind 48: the file is cut there, what lay behind goes,
        // and the item goes to the oldest one left.
        {9, 200, 0, {6, 7, 8}, "9@0", 208},
        {10, 10, 208, {}, "9@0 10@208", 224},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        const size_t before = recorder.drops.size();
        const uint64_t writes = file.getSystemWriteCount();
        EXPECT_EQ(append(ring, row.id, row.size), row.position);
        // Pieces and fill in one vectored write.
        EXPECT_EQ(file.getSystemWriteCount(), writes + 1);
        EXPECT_EQ(recorder.ids(before), row.dropped);
        EXPECT_EQ(layoutOf(ring), row.layout);
        EXPECT_EQ(sizeOf(path), row.file_size);
    }
    // Each drop names the item that followed it.
    const std::vector<int> next_ids = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(recorder.drops.size(), next_ids.size());
    for (size_t index = 0; index < next_ids.size(); ++index)
    {
        EXPECT_EQ(recorder.drops[index].next_id, next_ids[index]) << index;
    }
    EXPECT_EQ(recorder.drops[6].position, 48);
    EXPECT_EQ(recorder.drops[6].size, 70);

    Ring::Item wrap_item;
    Ring::Item last_item;
    ring.startAppending(&wrap_item, &last_item);
    EXPECT_EQ(wrap_item.info.id, 10);
    EXPECT_EQ(last_item.info.id, 10);
    // Appended at the end, no longer recorded, nothing dropped.
    EXPECT_EQ(append(ring, 11, 40), 224);
    EXPECT_EQ(append(ring, 12, 400), 272);
    EXPECT_EQ(layoutOf(ring), "9@0 10@208");
    EXPECT_EQ(recorder.drops.size(), 9u);
    file.close();
    const std::string bytes = ScratchFolder::read(path);
    ASSERT_EQ(bytes.size(), 672u);
    EXPECT_EQ(bytes.substr(0, 200), bodyOf(9, 200));
    EXPECT_EQ(bytes.substr(208, 10), bodyOf(10, 10));
    EXPECT_EQ(bytes.substr(224, 40), bodyOf(11, 40));
    EXPECT_EQ(bytes.substr(272, 400), bodyOf(12, 400));
}

TEST(FileRingBuffer, EndOfTheRing)
{
    struct Case
    {
        const char* what;
        int items;
        bool wrap;
        int wrap_id;
        int last_id;
    };
    const Case cases[] = {
        {"empty", 0, false, -1, -1},
        {"grown", 3, false, 2, 2},
        {"wrapped", 4, true, 2, 3},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        utils5ext::File file;
        file.open(folder.join("end.bin"), utils5ext::File::OM_Write);
        Ring ring(file, 32, 0, nullptr);
        for (int id = 0; id < item.items; ++id)
        {
            if (item.wrap && id == 3)
            {
                ring.startWrappingAround();
            }
            append(ring, id, 20);
        }
        Ring::Item wrap_item;
        Ring::Item last_item;
        ring.startAppending(&wrap_item, &last_item);
        EXPECT_EQ(wrap_item.position < 0 ? -1 : wrap_item.info.id, item.wrap_id);
        EXPECT_EQ(last_item.position < 0 ? -1 : last_item.info.id, item.last_id);
        if (item.items == 0)
        {
            EXPECT_EQ(last_item.size, 0);
            EXPECT_EQ(ring.getWritePosition(), 32);
        }
        EXPECT_EQ(failureOf([&] { ring.startAppending(nullptr, nullptr); }), "already appending");
        EXPECT_EQ(failureOf([&] { ring.startWrappingAround(); }),
                  "history already started wrapping around");
    }
}

TEST(FileRingBuffer, Refusals)
{
    ScratchFolder folder;
    utils5ext::File file;
    file.open(folder.join("refuse.bin"), utils5ext::File::OM_Write);
    Ring ring(file, 0, 0, nullptr);
    const char byte = 'x';
    // Never read: the length alone is refused.
    const Ring::ItemPiece large[2] = {{&byte, size_t(1) << 30}, {&byte, size_t(1) << 30}};
    bool is_invalid_argument = false;
    EXPECT_EQ(failureOf([&] { ring.appendItem(large, 2, Info{1}, nullptr); },
                        &is_invalid_argument),
              "item too large");
    EXPECT_TRUE(is_invalid_argument);
    EXPECT_EQ(failureOf([&] { ring.appendItem(nullptr, 1, Info{1}, nullptr); }),
              "invalid item pieces");
    EXPECT_EQ(ring.begin(), ring.end());
    EXPECT_EQ(file.getSize(), 0);
}

/// Runs @p body in a child with SIGXFSZ ignored; the body lowers and raises
/// the file size limit itself.
ChildOutcome runWithLimitControl(const std::function<std::string()>& body)
{
    return runWithFileSizeLimit(uint64_t(1) << 40, body);
}

/// The failure of appending item @p id of @p size bytes, with its error
/// number.
std::string failedAppend(Ring& ring, int id, size_t size)
{
    try
    {
        append(ring, id, size);
    }
    catch (const utils5ext::WriteError& error)
    {
        return std::string(error.what()) +
               (error.getErrorNumber() == EFBIG ? " EFBIG" : " other error");
    }
    return "no failure";
}

TEST(FileRingBuffer, WriteFailingPartWayLeavesTheRingConsistent)
{
    struct Case
    {
        const char* what;
        /// Items of 40 bytes before the ring starts wrapping (0: never).
        int ring_items;
        /// Items of 40 bytes after that.
        int wrapped_items;
        /// The file size limit during the failing item.
        uint64_t limit;
        size_t failing_size;
        /// Dropped while the item failed.
        std::vector<int> dropped;
        std::string layout_after_failure;
        int64_t size_after_failure;
        std::string layout_at_end;
        /// Size of the first item after the failure (the second has 40).
        size_t first_after = 40;
    };
    const Case cases[] = {
        // Growing: the bytes behind the old end go again.
        {"growing", 2, 0, 120, 100, {}, "0@0 1@48", 96, "0@0 1@48 100@96 101@144"},
        // Wrapped, the limit inside the ring: only the item it overwrote goes,
        // the items behind it stay in the file.
        {"inside the ring", 6, 1, 60, 40, {1}, "2@96 3@144 4@192 5@240 6@0", 288,
         "3@144 4@192 5@240 6@0 100@48 101@96"},
        // Wrapped, an item larger than the ring: what the wrap cut away was
        // dropped before the write, what the write touched after it; nothing
        // is left, so the file ends where the item was to go.
        {"larger than the ring", 4, 1, 192, 300, {1, 2, 3, 4}, "", 0, "100@0 101@48"},
        // A small item fails at the start of the ring: the newest item lies
        // behind the write position, so an item larger than the ring does not
        // wrap again but overwrites everything from there.
        {"small item at the wrap", 6, 6, 20, 40, {6}, "7@48 8@96 9@144 10@192 11@240", 288,
         "101@0", 400},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        ScratchFolder folder;
        const std::string path = folder.join("fail.bin");
        const ChildOutcome outcome = runWithLimitControl(
            [&]() -> std::string
            {
                utils5ext::File file;
                file.open(path, utils5ext::File::OM_Write);
                DropRecorder recorder;
                Ring ring(file, 0, 0, &recorder);
                int id = 0;
                for (; id < item.ring_items; ++id)
                {
                    append(ring, id, 40);
                }
                if (item.wrapped_items > 0)
                {
                    ring.startWrappingAround();
                }
                for (int extra = 0; extra < item.wrapped_items; ++extra, ++id)
                {
                    append(ring, id, 40);
                }
                const size_t dropped_before = recorder.drops.size();
                if (!setFileSizeLimit(item.limit))
                {
                    return "cannot lower the limit";
                }
                std::string text = failedAppend(ring, 99, item.failing_size);
                if (!setFileSizeLimit(RLIM_INFINITY))
                {
                    return "cannot raise the limit";
                }
                std::string dropped;
                for (int dropped_id : recorder.ids(dropped_before))
                {
                    dropped += std::to_string(dropped_id) + " ";
                }
                text += " | dropped " + dropped + "| " + layoutOf(ring) + " | size " +
                        std::to_string(sizeOf(path));
                append(ring, 100, item.first_after);
                append(ring, 101, 40);
                text += " | " + layoutOf(ring);
                file.close();
                return text;
            });
        ASSERT_TRUE(outcome.exited) << outcome.message;
        ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
        std::string dropped;
        for (int id : item.dropped)
        {
            dropped += std::to_string(id) + " ";
        }
        EXPECT_EQ(outcome.message, "write failed EFBIG | dropped " + dropped + "| " +
                                       item.layout_after_failure + " | size " +
                                       std::to_string(item.size_after_failure) + " | " +
                                       item.layout_at_end);
        // Every item kept at the end holds its own bytes.
        const std::string bytes = ScratchFolder::read(path);
        std::string layout = item.layout_at_end;
        size_t at = 0;
        while (at < layout.size())
        {
            const size_t space = layout.find(' ', at);
            const std::string entry =
                layout.substr(at, space == std::string::npos ? std::string::npos : space - at);
            const int id = std::stoi(entry.substr(0, entry.find('@')));
            const size_t position = std::stoul(entry.substr(entry.find('@') + 1));
            ASSERT_GE(bytes.size(), position + 40) << entry;
            EXPECT_EQ(bytes.substr(position, 40), bodyOf(id, 40)) << entry;
            at = space == std::string::npos ? layout.size() : space + 1;
        }
    }
}

/// "" when every kept item holds its own bytes and zero fill, no two overlap,
/// the ids run oldest first, each dropped item was reported once, oldest
/// first, and the file ends at the ring's current size; else what is wrong.
std::string checkRing(const Ring& ring, const std::string& path, const DropRecorder& recorder,
                      const std::vector<int>& written)
{
    const std::string bytes = ScratchFolder::read(path);
    std::vector<int> kept;
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (const Ring::Item& item : ring)
    {
        const int64_t end = item.position + (item.size + 15) / 16 * 16;
        if (end > int64_t(bytes.size()))
        {
            return "item " + std::to_string(item.info.id) + " passes the end of the file";
        }
        if (bytes.substr(size_t(item.position), size_t(item.size)) !=
                bodyOf(item.info.id, size_t(item.size)) ||
            bytes.substr(size_t(item.position + item.size), size_t(end - item.position - item.size)) !=
                std::string(size_t(end - item.position - item.size), '\0'))
        {
            return "item " + std::to_string(item.info.id) + " was overwritten";
        }
        for (const auto& span : spans)
        {
            if (item.position < span.second && span.first < end)
            {
                return "item " + std::to_string(item.info.id) + " overlaps another";
            }
        }
        spans.emplace_back(item.position, end);
        kept.push_back(item.info.id);
    }
    std::vector<int> seen = recorder.ids();
    seen.insert(seen.end(), kept.begin(), kept.end());
    if (seen != written)
    {
        return "dropped and kept items are not the items written, in order";
    }
    if (!kept.empty() && ring.getCurrentSize() != int64_t(bytes.size()))
    {
        return "the file does not end at the current size";
    }
    return "";
}

TEST(FileRingBuffer, RandomItemsAndFailuresKeepEveryKeptItemWhole)
{
    ScratchFolder folder;
    const std::string path = folder.join("random.bin");
    const ChildOutcome outcome = runWithLimitControl(
        [&]() -> std::string
        {
            utils5ext::File file;
            file.open(path, utils5ext::File::OM_Write);
            DropRecorder recorder;
            Ring ring(file, 32, 0, &recorder);
            std::vector<int> written;
            uint32_t state = 12345;
            const auto next = [&state](uint32_t range)
            {
                state = state * 1103515245u + 12345u;
                return (state >> 8) % range;
            };
            int failures = 0;
            for (int id = 0; id < 3000; ++id)
            {
                if (id == 20)
                {
                    ring.startWrappingAround();
                }
                // Mostly small items, now and then one as large as the ring.
                const size_t size = next(10) == 0 ? 200 + next(8000) : 1 + next(120);
                const bool fail = id > 20 && next(8) == 0;
                if (fail)
                {
                    // Anywhere in the ring or behind it: the write stops there.
                    const int64_t end = std::max(ring.getCurrentSize(), ring.getWritePosition());
                    setFileSizeLimit(rlim_t(33 + int64_t(next(uint32_t(end - 32 + int64_t(size))))));
                }
                try
                {
                    append(ring, id, size);
                    written.push_back(id);
                }
                catch (const utils5ext::WriteError&)
                {
                    ++failures;
                }
                if (fail)
                {
                    setFileSizeLimit(RLIM_INFINITY);
                }
                const std::string problem = checkRing(ring, path, recorder, written);
                if (!problem.empty())
                {
                    return "after item " + std::to_string(id) + ": " + problem;
                }
            }
            return failures > 100 ? "ok" : "too few failures: " + std::to_string(failures);
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    EXPECT_EQ(outcome.message, "ok");
}

} // namespace file_ring_buffer_test
