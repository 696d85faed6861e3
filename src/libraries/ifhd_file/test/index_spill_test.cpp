// The index of a long file: records that leave memory for the spill file
// come back byte for byte, in the table and in the file the writer leaves,
// sector-aligned or not; removals stop once records are out; without a
// spill file, or after a failed spill write, the table keeps the rest in
// memory.
#include <ifhd_file.h>

#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "support/forked_child.h"
#include "written_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace index_spill_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;

constexpr uint32_t synchronous = IndexedFileWriter::flag_synchronous;
/// The records of a full block (master and stream tables alike); the first
/// blocks of a table are smaller.
constexpr uint64_t block = 2048;
/// Records of three streams, many spilled blocks of each table and a part
/// block behind.
constexpr uint64_t many_records = 40 * block + 7;

std::vector<std::string> entriesOf(const ScratchFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const IndexWriteTable& table, uint16_t id)
{
    std::string bytes(static_cast<size_t>(table.getBufferSize(id)), '\0');
    if (!bytes.empty())
    {
        table.copyToBuffer(id, &bytes[0]);
    }
    return bytes;
}

std::string piecesOf(const IndexWriteTable& table, uint16_t id)
{
    std::string bytes;
    table.forEachPiece(id, [&bytes](const void* data, size_t size)
                       { bytes.append(static_cast<const char*>(data), size); });
    return bytes;
}

/// Record n: stream 1 + n % 3, chunk number n, a trigger (indexed always).
void appendRecords(IndexWriteTable& table, uint64_t from, uint64_t to)
{
    bool indexed = false;
    for (uint64_t n = from; n < to; ++n)
    {
        const uint16_t stream = static_cast<uint16_t>(1 + n % 3);
        table.append(stream, n / 3, n, 2048 + 48 * n, 32, static_cast<int64_t>(n), 16, indexed);
        ASSERT_TRUE(indexed);
    }
}

TEST(IndexSpill, SpilledTablesGiveTheSameRecords)
{
    ScratchFolder folder;
    for (const uint64_t count : {uint64_t(0), uint64_t(1), uint64_t(2 * block - 1),
                                 uint64_t(2 * block), uint64_t(6 * block + 1), many_records})
    {
        SCOPED_TRACE(count);
        IndexWriteTable kept;
        IndexWriteTable spilled;
        kept.create(0);
        spilled.create(0);
        spilled.spillTo(folder.path());
        EXPECT_TRUE(spilled.isSpilling());
        EXPECT_FALSE(kept.isSpilling());
        appendRecords(kept, 0, count);
        appendRecords(spilled, 0, count);
        for (const uint16_t id : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3), uint16_t(4)})
        {
            SCOPED_TRACE(id);
            EXPECT_EQ(spilled.getItemCount(id), kept.getItemCount(id));
            const std::string expected = bytesOf(kept, id);
            EXPECT_EQ(bytesOf(spilled, id), expected);
            EXPECT_EQ(piecesOf(spilled, id), expected);
            EXPECT_EQ(piecesOf(kept, id), expected);
        }
    }
    // The unnamed file leaves nothing in the folder.
    EXPECT_TRUE(entriesOf(folder).empty());
}

TEST(IndexSpill, RemovalsStopOnceRecordsAreOut)
{
    ScratchFolder folder;
    IndexWriteTable table;
    table.create(0);
    appendRecords(table, 0, 3);
    // Nothing out yet: the front may still go.
    table.spillTo(folder.path());
    table.remove(0, 1);
    EXPECT_EQ(table.getItemCount(0), 2u);
    appendRecords(table, 3, many_records);
    EXPECT_EQ(failureOf([&] { table.remove(1, 2); }), "unexpected");
    EXPECT_EQ(table.getItemCount(0), many_records - 1);
    // Emptied, the table keeps its records in memory until told again.
    table.free();
    EXPECT_FALSE(table.isSpilling());
    EXPECT_EQ(table.getItemCount(0), 0u);
    appendRecords(table, 0, 2);
    table.remove(0, 1);
    EXPECT_EQ(table.getItemCount(0), 1u);
}

// Blocks go out while the table grows; once a write fails (here at a file
// size limit) its block and all later records stay in memory, and those
// written before come back from the file.
TEST(IndexSpill, AFailedSpillKeepsItsRecordsInMemory)
{
    ScratchFolder folder;
    const ChildOutcome outcome = runWithFileSizeLimit(
        200000,
        [&]() -> std::string
        {
            IndexWriteTable table;
            IndexWriteTable kept;
            table.create(0);
            kept.create(0);
            table.spillTo(folder.path());
            appendRecords(table, 0, many_records);
            appendRecords(kept, 0, many_records);
            std::string text = table.isSpilling() ? "still spilling;" : "";
            for (const uint16_t id : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3)})
            {
                if (bytesOf(table, id) != bytesOf(kept, id) || piecesOf(table, id) != bytesOf(kept, id))
                {
                    text += "table " + std::to_string(id) + " differs;";
                }
            }
            // No removal after records went out.
            text += failureOf([&] { table.remove(0, 1); });
            return text;
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
    EXPECT_EQ(outcome.message, "unexpected");
}

TEST(IndexSpill, WithoutASpillFileEverythingStaysInMemory)
{
    ScratchFolder folder;
    IndexWriteTable table;
    IndexWriteTable kept;
    table.create(0);
    kept.create(0);
    table.spillTo(folder.join("missing"));
    EXPECT_FALSE(table.isSpilling());
    appendRecords(table, 0, many_records);
    appendRecords(kept, 0, many_records);
    EXPECT_EQ(bytesOf(table, 0), bytesOf(kept, 0));
    EXPECT_EQ(bytesOf(table, 2), bytesOf(kept, 2));
}

TEST(IndexRecordBlocks, KeepsOrderThroughGrowthAndRemovalsAtTheFront)
{
    // Blocks of 64 doubling to 256 records: removals and appends that cross
    // every kind of block edge, a block handed out for spilling, a record
    // taken back right after its append.
    IndexRecordBlocks<uint32_t, 256> table;
    std::deque<uint32_t> expected;
    uint32_t next = 0;
    const auto check = [&table, &expected]
    {
        ASSERT_EQ(table.size(), expected.size());
        ASSERT_EQ(table.empty(), expected.empty());
        std::vector<uint32_t> runs;
        table.forEachRun([&runs](const uint32_t* records, size_t count)
                         { runs.insert(runs.end(), records, records + count); });
        ASSERT_EQ(runs, std::vector<uint32_t>(expected.begin(), expected.end()));
        if (!expected.empty())
        {
            ASSERT_EQ(table.front(), expected.front());
        }
    };
    struct Step
    {
        size_t appends;
        size_t removals;
    };
    const Step steps[] = {{1, 1}, {0, 0}, {64, 63}, {1, 2}, {200, 10}, {1000, 900},
                          {63, 0}, {1, 0},  {0, 354}, {256, 0}, {513, 512}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(next);
        for (size_t n = 0; n < step.appends; ++n)
        {
            table.push_back(next);
            expected.push_back(next++);
        }
        table.push_back(12345);
        table.pop_back();
        ASSERT_NO_FATAL_FAILURE(check());
        for (size_t n = 0; n < step.removals; ++n)
        {
            table.pop_front();
            expected.pop_front();
            ASSERT_NO_FATAL_FAILURE(check());
        }
    }
    size_t count = 0;
    while (const uint32_t* records = table.frontBlock(count))
    {
        ASSERT_GT(count, 0u);
        ASSERT_LE(count, expected.size());
        EXPECT_TRUE(std::equal(records, records + count, expected.begin()));
        table.dropFrontBlock();
        expected.erase(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(count));
        ASSERT_NO_FATAL_FAILURE(check());
    }
    table.clear();
    expected.clear();
    ASSERT_NO_FATAL_FAILURE(check());
    table.push_back(7);
    expected.push_back(7);
    ASSERT_NO_FATAL_FAILURE(check());
}

/// The master index the file holds against the records written: chunk n
/// on stream 1 + n % 3 at time n, each a trigger; every stream index holds
/// the master positions of its chunks.
void expectIndexOf(const WrittenFile& file, uint64_t count)
{
    const WrittenExtension* master = file.find("index0");
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(master->data.size(), count * sizeof(ChunkRef));
    std::vector<std::vector<uint32_t>> positions(4);
    uint64_t mismatches = 0;
    for (uint64_t n = 0; n < count; ++n)
    {
        ChunkRef record;
        std::memcpy(&record, master->data.data() + n * sizeof(ChunkRef), sizeof(record));
        const uint16_t stream = static_cast<uint16_t>(1 + n % 3);
        if (record.chunk_number != n || record.stream_id != stream || record.flags != 16 ||
            record.time_stamp != static_cast<int64_t>(n) || record.stream_index != n / 3 ||
            record.stream_table_position != n / 3 || record.size != 32 + 8)
        {
            ++mismatches;
        }
        positions[stream].push_back(static_cast<uint32_t>(n));
    }
    EXPECT_EQ(mismatches, 0u);
    for (uint16_t stream = 1; stream <= 3; ++stream)
    {
        SCOPED_TRACE(stream);
        const WrittenExtension* index = file.find("index" + std::to_string(stream));
        ASSERT_NE(index, nullptr);
        StreamInfoHeader header;
        ASSERT_GE(index->data.size(), sizeof(header));
        std::memcpy(&header, index->data.data(), sizeof(header));
        EXPECT_EQ(header.stream_chunk_count, positions[stream].size());
        EXPECT_EQ(std::string(header.stream_name), "s" + std::to_string(stream));
        const size_t info = header.additional_info_size;
        ASSERT_EQ(index->data.size(),
                  sizeof(header) + info + positions[stream].size() * sizeof(StreamRef));
        EXPECT_EQ(index->data.substr(sizeof(header), info), "info" + std::to_string(stream));
        EXPECT_EQ(std::memcmp(index->data.data() + sizeof(header) + info, positions[stream].data(),
                              positions[stream].size() * sizeof(StreamRef)),
                  0);
    }
}

TEST(IndexSpill, LongFilesCarryTheWholeIndex)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
    };
    const Case cases[] = {{"direct", synchronous},
                          {"sector-aligned", synchronous | IndexedFileWriter::flag_sector_aligned}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ScratchFolder folder;
        const std::string path = folder.join("long.dat");
        {
            IndexedFileWriter writer;
            writer.create(path, 0, test.flags, 0, 0, 0, 0, 0, nullptr, 0);
            for (uint16_t stream = 1; stream <= 3; ++stream)
            {
                const std::string name = "s" + std::to_string(stream);
                const std::string info = "info" + std::to_string(stream);
                writer.setStreamName(stream, name.c_str());
                writer.setAdditionalStreamInfo(stream, info.data(),
                                               static_cast<uint32_t>(info.size()), false);
            }
            const char payload[8] = {'t', 'r', 'i', 'g', 'g', 'e', 'r', 's'};
            for (uint64_t n = 0; n < many_records; ++n)
            {
                writer.writeChunk(static_cast<uint16_t>(1 + n % 3), payload, sizeof(payload),
                                  static_cast<int64_t>(n), 16);
            }
            writer.close();
        }
        expectIndexOf(readWrittenFile(path), many_records);
        EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"long.dat"}));
    }
}

} // namespace index_spill_test
