// Damaged files: whatever bytes are changed, opening and reading a file
// either works or fails with a standard exception.
#include "reader_test_support.h"

#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace reader_test;

/// Streams 1 and 2 with samples, type changes and triggers, stream 3
/// without chunks, and an extension.
PlannedFile damageBase(uint32_t version)
{
    const bool older = version < ifhd::v400::version_id;
    auto record = [older](const std::string& meta_type)
    {
        const std::string type = typeBytes(meta_type, {{"size", {"tUInt32", "8"}}});
        return older ? olderRecord(vexo2_sample_id, vexo2_type_id, type) : newerRecord(type);
    };
    PlannedFile plan;
    plan.version = version;
    plan.streams = {{1, "video", record("v")}, {2, "can", record("c")}, {3, "quiet", record("q")}};
    for (int64_t time = 0; time < 24; ++time)
    {
        const uint16_t stream_id = static_cast<uint16_t>(time % 2 + 1);
        uint32_t flags = 0;
        std::string data = sampleBytes(std::string(static_cast<size_t>(time), 'd'));
        if (!older && time % 7 == 3)
        {
            flags = 8;
            data = typeBytes("t" + std::to_string(time));
        }
        else if (!older && time % 7 == 5)
        {
            flags = 16;
            data.clear();
        }
        plan.chunks.push_back({stream_id, time * 10, flags, data});
    }
    plan.extensions = {{"notes", "some notes", 1, 2, 0, 3}};
    return plan;
}

/// Everything a caller may do with a reader, without a limit on what fails.
void exercise(vexo_file::Reader& reader)
{
    for (int item = 0; item < 10000; ++item)
    {
        try
        {
            reader.getNextItem();
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
            break;
        }
        catch (const std::exception&)
        {
            if (reader.getNextItemIndex() < 0)
            {
                break;
            }
        }
    }
    const uint64_t count = reader.getItemCount();
    for (uint64_t index : {uint64_t{0}, count / 2, count == 0 ? 0 : count - 1, count})
    {
        for (uint16_t stream_id : {uint16_t{1}, uint16_t{2}, uint16_t{3}, uint16_t{4}})
        {
            try
            {
                reader.getStreamTypeBefore(index, stream_id, true);
            }
            catch (const std::exception&)
            {
            }
        }
        try
        {
            reader.seekTo(index);
            reader.getNextItem();
        }
        catch (const std::exception&)
        {
        }
    }
    try
    {
        reader.getItemIndexForTimeStamp(std::chrono::nanoseconds(100000));
        reader.getItemIndexForStreamItemIndex(2, 3);
        reader.getNextItem();
    }
    catch (const std::exception&)
    {
    }
}

TEST(DatFileReaderDamage, ChangedBytesNeverCrash)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    for (uint32_t version :
         {ifhd::v201_v301::version_id, ifhd::v400::version_id, ifhd::v500::version_id})
    {
        SCOPED_TRACE(version);
        const std::string path = folder.join("base.dat");
        writeFile(path, damageBase(version));
        const std::string bytes = ifhd_test::ScratchFolder::read(path);
        ASSERT_GT(bytes.size(), 2048u);
        {
            auto reader = openReader(path);
            exercise(reader);
        }

        std::mt19937 random(version);
        size_t opened = 0;
        for (int round = 0; round < 300; ++round)
        {
            std::string damaged = bytes;
            // Mostly behind the header, where chunks, records and the index lie.
            const size_t begin = round % 4 == 0 ? 0 : 2048;
            std::uniform_int_distribution<size_t> position(begin, damaged.size() - 1);
            std::uniform_int_distribution<int> value(0, 255);
            const int changes = 1 + round % 4;
            for (int change = 0; change < changes; ++change)
            {
                damaged[position(random)] = static_cast<char>(value(random));
            }
            const std::string damaged_path = folder.write("damaged.dat", damaged);
            for (bool ignore : {false, true})
            {
                SCOPED_TRACE(std::to_string(round) + (ignore ? " ignoring" : ""));
                try
                {
                    auto reader = openReader(damaged_path, ignore);
                    ++opened;
                    exercise(reader);
                }
                catch (const std::exception&)
                {
                }
                catch (...)
                {
                    ADD_FAILURE() << "not a standard exception";
                }
            }
        }
        // The damage is small enough that most files still open.
        EXPECT_GT(opened, 100u);
    }
}

TEST(DatFileReaderDamage, TimeStampsBeyondNanosecondsFail)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    const int64_t too_late = std::numeric_limits<int64_t>::max() / 1000 + 1;
    PlannedFile plan;
    plan.version = ifhd::v400::version_id;
    plan.streams = {{1, "video", newerRecord(typeBytes("v"))}};
    plan.chunks = {{1, too_late, 0, sampleBytes("a")}};
    const std::string path = folder.join("late.dat");
    writeFile(path, plan);
    for (bool ignore : {false, true})
    {
        try
        {
            openReader(path, ignore);
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "time stamp out of range");
        }
    }
    // In nanoseconds the same count is a valid time.
    plan.version = ifhd::v500::version_id;
    writeFile(path, plan);
    auto reader = openReader(path);
    EXPECT_EQ(reader.getNextItem().time_stamp.count(), too_late);
}

TEST(DatFileReaderDamage, DurationBeyondNanosecondsFails)
{
    // The container writer takes no negative time: the stream's first time
    // is changed in its header afterwards.
    ifhd_test::ScratchFolder folder("dat_reader");
    const int64_t early = std::numeric_limits<int64_t>::min() + 1000;
    PlannedFile plan;
    plan.streams = {{1, "far_early_stream", newerRecord(typeBytes("v"))},
                    {2, "late", newerRecord(typeBytes("v"))}};
    plan.chunks = {{1, 1000, 0, sampleBytes("a")}, {2, 9000000, 0, sampleBytes("b")}};
    const std::string path = folder.join("span.dat");
    writeFile(path, plan);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t name = bytes.find(std::string("far_early_stream", 17));
    ASSERT_NE(name, std::string::npos);
    file.seekp(static_cast<std::streamoff>(name - offsetof(ifhd::v201_v301::StreamInfoHeader, stream_name) +
                                           offsetof(ifhd::v201_v301::StreamInfoHeader, first_time_stamp)));
    file.write(reinterpret_cast<const char*>(&early), sizeof(early));
    file.close();

    auto reader = openReader(path);
    EXPECT_EQ(reader.getFirstTime().count(), early);
    EXPECT_EQ(reader.getLastTime().count(), 9000000);
    try
    {
        reader.getDuration();
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "duration out of range");
    }
}

} // namespace
