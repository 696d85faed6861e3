// The view of a sample that a sample deserializer fills.
#ifndef VEXO_FILE_READ_SAMPLE_H
#define VEXO_FILE_READ_SAMPLE_H

#include <vexo_file/data_type.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vexo_file
{

class ReadSample
{
public:
    virtual ~ReadSample() = default;

    virtual void setTimeStamp(std::chrono::nanoseconds time_stamp) = 0;
    virtual void setFlags(uint32_t flags) = 0;
    virtual void setSubStreamId(uint32_t sub_stream_id) = 0;
    /// Write access to @p size bytes of the sample's data until endBufferWrite.
    virtual void* beginBufferWrite(size_t size) = 0;
    virtual void endBufferWrite() = 0;
    virtual void addInfo(uint32_t key, DataType type, uint64_t value) = 0;
};

/// Implemented beside ReadSample by samples that take their sample
/// information in one block (see WriteRawSampleInfo).
class ReadRawSampleInfo
{
public:
    virtual ~ReadRawSampleInfo() = default;

    virtual void setRawSampleInfo(const void* data, size_t size, uint8_t version) = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_READ_SAMPLE_H
