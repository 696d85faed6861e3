// The view of a sample that a sample serializer writes.
#ifndef VEXO_FILE_WRITE_SAMPLE_H
#define VEXO_FILE_WRITE_SAMPLE_H

#include <vexo_file/data_type.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace vexo_file
{

class WriteRawSampleInfo;

class WriteSample
{
public:
    /// Called per sample-information entry.
    using InfoCallback = std::function<void(uint32_t key, DataType type, uint64_t value)>;

    virtual ~WriteSample() = default;

    virtual std::chrono::nanoseconds getTimeStamp() const = 0;
    virtual uint32_t getFlags() const = 0;
    virtual uint32_t getSubStreamId() const = 0;
    /// Read access to the sample's data until endBufferRead.
    virtual std::pair<const void*, size_t> beginBufferRead() const = 0;
    virtual void endBufferRead() const = 0;
    virtual void iterateInfo(const InfoCallback& callback) const = 0;
    /// The sample's WriteRawSampleInfo face, null when it has none. The
    /// default looks it up by a cast; a sample that has one may return
    /// itself, which spares the serializers the cast per sample.
    virtual const WriteRawSampleInfo* getRawSampleInfoFace() const;

    /// What getTimeStamp, getFlags, getSubStreamId and beginBufferRead give.
    struct PlainRead
    {
        std::chrono::nanoseconds time_stamp{0};
        uint32_t flags = 0;
        uint32_t sub_stream_id = 0;
        std::pair<const void*, size_t> buffer{nullptr, 0};
    };
    /// For a sample without information that has its fields at hand: all
    /// of them in one call, the buffer opened for reading as by
    /// beginBufferRead (endBufferRead ends it), and true. False, with
    /// nothing opened, for any other (the default): the serializers ask
    /// field by field then.
    virtual bool beginPlainRead(PlainRead& read) const;
};

inline bool WriteSample::beginPlainRead(PlainRead&) const
{
    return false;
}

/// Implemented beside WriteSample by samples that hand over their sample
/// information in one block: the memory of the base library's hash value map
/// with its layout version.
class WriteRawSampleInfo
{
public:
    using RawInfoCallback = std::function<void(const void* data, size_t size, uint8_t version)>;

    virtual ~WriteRawSampleInfo() = default;

    virtual void getRawSampleInfo(const RawInfoCallback& callback) const = 0;
    /// Whether getRawSampleInfo hands over a block of one byte or more. The
    /// default asks it; a sample that knows without the callback says so
    /// here, which spares the serializers a call per sample.
    virtual bool hasRawSampleInfo() const;
};

inline bool WriteRawSampleInfo::hasRawSampleInfo() const
{
    bool has_info = false;
    getRawSampleInfo([&has_info](const void*, size_t size, uint8_t) { has_info = has_info || size != 0; });
    return has_info;
}

inline const WriteRawSampleInfo* WriteSample::getRawSampleInfoFace() const
{
    return dynamic_cast<const WriteRawSampleInfo*>(this);
}

} // namespace vexo_file

#endif // VEXO_FILE_WRITE_SAMPLE_H
