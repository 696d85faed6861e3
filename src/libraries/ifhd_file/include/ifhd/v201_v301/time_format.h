// What a position given to the container reader's seek and lookup means.
#ifndef IFHD_V201_V301_TIME_FORMAT_H
#define IFHD_V201_V301_TIME_FORMAT_H

#include <cstdint>

namespace ifhd
{
namespace v201_v301
{

enum TimeFormat : uint32_t
{
    /// A chunk number, from 0, in the order in which the reader delivers.
    ChunkNumber = 1,
    /// A chunk time stamp in the file's unit, not relative to time_offset.
    TimeStamp = 2,
    /// The number of a chunk among the chunks of one stream, from 0.
    StreamIndex = 3
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_TIME_FORMAT_H
