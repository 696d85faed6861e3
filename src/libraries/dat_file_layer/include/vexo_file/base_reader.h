// The reader interface of DAT files and what it hands out: the stream and
// extension lists and the file's items one by one.
#ifndef VEXO_FILE_BASE_READER_H
#define VEXO_FILE_BASE_READER_H

#include <vexo_file/stream_item.h>

#include <ku_util/datetime/datetime.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexo_file
{

/// One stream of a file.
struct Stream
{
    /// 1 to 512.
    uint16_t stream_id = 0;
    std::string name;
    /// Chunks of the stream in the container's index.
    uint64_t item_count = 0;
    /// Time stamps of the stream's first and last chunk; 0 without chunks.
    std::chrono::nanoseconds first_time{0};
    std::chrono::nanoseconds last_time{0};
    /// The type from the stream's record; empty when reading it failed and
    /// unsupported streams are ignored.
    std::shared_ptr<const StreamType> initial_type;
};

/// One extension of a file, as its record names it.
struct Extension
{
    std::string name;
    uint16_t stream_id = 0;
    uint32_t second_identifier = 0;
    uint32_t first_identifier = 0;
    uint32_t third_identifier = 0;
    uint64_t data_size = 0;
    /// Valid while the reader lives.
    const void* data = nullptr;
};

/// A trigger, stream type or sample with its stream and time stamp.
struct FileItem
{
    uint16_t stream_id = 0;
    std::chrono::nanoseconds time_stamp{0};
    std::shared_ptr<const StreamItem> item;
};

class BaseReader
{
public:
    virtual ~BaseReader() = default;

    /// The container's version id.
    virtual uint32_t getFileVersion() const = 0;
    virtual ku_util::datetime::DateTime getDateTime() const = 0;
    /// Over the streams that have chunks; 0 when none has.
    virtual std::chrono::nanoseconds getFirstTime() const = 0;
    virtual std::chrono::nanoseconds getLastTime() const = 0;
    virtual std::chrono::nanoseconds getDuration() const = 0;
    virtual std::string getDescription() const = 0;
    virtual const std::vector<Extension>& getExtensions() const = 0;
    virtual const std::vector<Stream>& getStreams() const = 0;
    /// The container's chunk count.
    virtual uint64_t getItemCount() const = 0;
    /// The first chunk at or after the time stamp; the reader stands there.
    virtual int64_t getItemIndexForTimeStamp(std::chrono::nanoseconds time_stamp) = 0;
    /// The chunk number of the stream's chunk number @p stream_item_index;
    /// the reader stands there.
    virtual int64_t getItemIndexForStreamItemIndex(uint16_t stream_id,
                                                   int64_t stream_item_index) = 0;
    /// The stream type in force for the stream at the chunk number: its
    /// last type chunk at or before it, else its initial type. With
    /// @p update_deserializer the stream's sample deserializer gets it. The
    /// reader does not move.
    virtual std::shared_ptr<const StreamType>
    getStreamTypeBefore(uint64_t item_index, uint16_t stream_id, bool update_deserializer) = 0;
    /// std::out_of_range "index to large" at or past the chunk count.
    virtual void seekTo(uint64_t item_index) = 0;
    /// ifhd::exceptions::EndOfFile at the end of the data.
    virtual FileItem getNextItem() = 0;
    /// The current chunk number; -1 at the end of the data.
    virtual int64_t getNextItemIndex() const = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_BASE_READER_H
