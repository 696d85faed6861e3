// The first and last time of streams after a history: a chunk within the
// index delay of its stream's last indexed one gets no index entry, so a
// history that drops the stream's only entry may keep its later chunks
// without one. Their times come from the stream's header all the same.
#include <ifhd_file.h>

#include "reader_files.h"
#include "support/failure_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reader_stream_times_test
{

using namespace ifhd::v201_v301;

TEST(IndexedFileReaderStreamTimes, StreamsWhoseEntriesTheHistoryDroppedKeepTheirTimes)
{
    ifhd_test::ScratchFolder folder;
    const std::string path = folder.path() + "/history.dat";
    ifhd_test::writeHistoryThatDroppedEntries(path);

    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    std::map<uint16_t, std::pair<int64_t, int64_t>> read;
    std::map<uint16_t, std::vector<int64_t>> times_of;
    try
    {
        for (;;)
        {
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, 0, 0);
            times_of[header->stream_id].push_back(header->time_stamp);
            auto found = read.find(header->stream_id);
            if (found == read.end())
            {
                read[header->stream_id] = {header->time_stamp, header->time_stamp};
            }
            else
            {
                found->second.second = header->time_stamp;
            }
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    ASSERT_EQ(read.size(), 4u);
    // Streams 1, 3 and 4 lost their only entry with their chunk at 1000;
    // stream 2's first entry is its chunk at 9000, behind three kept ones.
    // Every chunk is found all the same, by a scan from the first chunk; a
    // position at or past a stream's count stays an error.
    EXPECT_EQ(reader.getStreamTableIndexCount(1), 0);
    for (const auto& [id, times] : times_of)
    {
        SCOPED_TRACE(id);
        for (size_t index = 0; index < times.size(); ++index)
        {
            SCOPED_TRACE(index);
            for (const uint32_t format : {StreamIndex, TimeStamp})
            {
                const int64_t position =
                    format == StreamIndex ? static_cast<int64_t>(index) : times[index];
                reader.seek(id, position, format, 0);
                ChunkHeader* header = nullptr;
                void* data = nullptr;
                reader.readNextChunk(header, data, 0, 0);
                EXPECT_EQ(header->stream_id, id);
                EXPECT_EQ(header->time_stamp, times[index]);
            }
        }
        EXPECT_THROW(reader.seek(id, static_cast<int64_t>(times.size()), StreamIndex, 0),
                     std::out_of_range);
        EXPECT_THROW(reader.seek(id, 10000, TimeStamp, 0), std::exception);
    }
    for (const auto& [id, times] : read)
    {
        SCOPED_TRACE(id);
        EXPECT_GT(reader.getStreamIndexCount(id), 0);
        EXPECT_EQ(reader.getFirstTime(id), times.first);
        EXPECT_EQ(reader.getLastTime(id), times.second);
    }
    EXPECT_EQ(read[1], std::make_pair(int64_t(2000), int64_t(4000)));
    // A stream without chunks has no times.
    EXPECT_THROW(reader.getFirstTime(5), std::out_of_range);
    EXPECT_THROW(reader.getLastTime(5), std::out_of_range);
}

} // namespace reader_stream_times_test
