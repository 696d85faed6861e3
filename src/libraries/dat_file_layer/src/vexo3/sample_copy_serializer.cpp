/*
 * Writes and reads a sample as one flat record: a fixed head with time stamp, flags and buffer
 * size, then the buffer, then optionally a sample information block and a sub-stream id. Two bits
 * in the flags announce the optional parts, so a reader learns from the head what follows. The
 * microsecond and nanosecond classes are thin wrappers that pass a TimeUnit to the same two
 * functions. The pieces functions prepare the nanosecond layout in memory instead of writing it,
 * for samples without information. Buffer access is bracketed by begin and end calls that must
 * stay paired, also when an exception passes through.
 */
#include <vexo_file/vexo3/sample_copy_serializer.h>

#include <vexo_file/vexo3/sample_info.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vexo_file
{
namespace vexo3
{

namespace
{

// Unit of the stored time stamp; when writing, it also decides whether a sub-stream id is stored.
enum class TimeUnit
{
    microseconds,
    nanoseconds
};

constexpr int64_t ns_per_us = 1000;

struct PayloadHead
{
    int64_t time_stamp = 0;
    uint32_t flags = 0;
    uint64_t buffer_size = 0;
};

constexpr size_t head_size = sample_copy_head_size;
// Version byte and 32-bit length, 5 bytes, that an information block takes even when it holds no
// data.
constexpr size_t info_head_size = sizeof(uint8_t) + sizeof(uint32_t);

void serializeSampleCopy(const WriteSample& sample, OutputStream& stream, TimeUnit unit)
{
    const bool has_info = hasSampleInfo(sample);
    const uint32_t raw_flags = sample.getFlags();
    // An id of 0 means that none is stored, so the microsecond form never appends one.
    const uint32_t sub_stream_id = unit == TimeUnit::nanoseconds ? sample.getSubStreamId() : 0;
    const uint32_t flags = sampleCopyFlags(raw_flags, has_info, sub_stream_id);
    const int64_t time_ns = sample.getTimeStamp().count();
    // Opens the read access that writeSampleCopyHeadAndBuffer ends or hands over to the stream;
    // the buffer must not be used after that call.
    const auto buffer = sample.beginBufferRead();
    unsigned char head[sample_copy_head_size];
    makeSampleCopyHead(head, time_ns, unit == TimeUnit::nanoseconds, flags, buffer.second);
    writeSampleCopyHeadAndBuffer(sample, head, buffer, stream);

    if (has_info)
    {
        serializeSampleInfo(sample, stream);
    }
    // Has to follow the information block, as the deserializer reads the two in this order.
    if (sub_stream_id != 0)
    {
        stream << sub_stream_id;
    }
}

// The buffer and the fixed-size fields the flags announce must fit the bytes
// left; the information length is checked when the block is read.
void checkHead(const PayloadHead& head, uint64_t bytes_left, TimeUnit unit)
{
    if (bytes_left != InputStream::unknown_size)
    {
        const uint64_t after_head = bytes_left - head_size;
        uint64_t trailing = 0;
        if (head.flags & sample_flag_has_info)
        {
            trailing += info_head_size;
        }
        if (head.flags & sample_flag_has_sub_stream_id)
        {
            trailing += sizeof(uint32_t);
        }
        // Compares by subtraction because buffer_size comes from the stream and adding to it could
        // wrap around. With 128 bytes left, 108 follow the head; a buffer of 100 leaves 8, too few
        // for an information head and a sub-stream id (5 + 4), so this throws.
        if (head.buffer_size > after_head || trailing > after_head - head.buffer_size)
        {
            throw std::runtime_error("not enough data");
        }
    }
    // Keeps the later multiplication by 1000 within int64_t: 9223372036854775 microseconds still
    // fit, one more would overflow.
    if (unit == TimeUnit::microseconds &&
        (head.time_stamp > std::numeric_limits<int64_t>::max() / ns_per_us ||
         head.time_stamp < std::numeric_limits<int64_t>::min() / ns_per_us))
    {
        throw std::runtime_error("time stamp out of range");
    }
    // Where size_t has 32 bits, the cast before readBuffer would otherwise cut a large size down
    // to a small one and leave the stream at the wrong place.
    if constexpr (sizeof(size_t) < sizeof(uint64_t))
    {
        if (head.buffer_size > std::numeric_limits<size_t>::max())
        {
            throw std::runtime_error("not enough data");
        }
    }
}

// Pairs beginBufferWrite with endBufferWrite on each path, including the one where no buffer was
// supplied.
void readBuffer(ReadSample& sample, InputStream& stream, size_t size)
{
    void* buffer = sample.beginBufferWrite(size);
    try
    {
        if (!buffer)
        {
            throw std::runtime_error("no sample buffer");
        }
        stream.read(buffer, size);
    }
    catch (...)
    {
        sample.endBufferWrite();
        throw;
    }
    sample.endBufferWrite();
}

void deserializeSampleCopy(ReadSample& sample, InputStream& stream, TimeUnit unit)
{
    const uint64_t bytes_left = stream.getBytesLeft();

    // Look at the head first, so that a wrong size leaves the stream where it
    // was; streams that cannot look ahead are checked after the head.
    unsigned char peeked[head_size];
    const bool checked_first = stream.peek(peeked, sizeof(peeked));
    PayloadHead head;
    if (checked_first)
    {
        // The offsets follow the packed field order, 8 + 4 + 8 bytes, and must change together
        // with the extraction below, which reads the same fields again to move the stream on.
        std::memcpy(&head.time_stamp, peeked, sizeof(head.time_stamp));
        std::memcpy(&head.flags, peeked + 8, sizeof(head.flags));
        std::memcpy(&head.buffer_size, peeked + 12, sizeof(head.buffer_size));
        checkHead(head, bytes_left, unit);
    }
    stream >> head.time_stamp >> head.flags >> head.buffer_size;
    if (!checked_first)
    {
        checkHead(head, bytes_left, unit);
    }

    // An empty buffer skips the write access altogether, so the sample gets no begin or end call
    // for it.
    if (head.buffer_size != 0)
    {
        readBuffer(sample, stream, static_cast<size_t>(head.buffer_size));
    }
    uint32_t flags = head.flags;
    if (flags & sample_flag_has_info)
    {
        // The bytes of a sub-stream id are reserved, so that an information length reaching into
        // them is rejected.
        deserializeSampleInfo(sample, stream, (flags & sample_flag_has_sub_stream_id) ? sizeof(uint32_t) : 0);
        flags &= ~sample_flag_has_info;
    }
    if (flags & sample_flag_has_sub_stream_id)
    {
        uint32_t sub_stream_id = 0;
        stream >> sub_stream_id;
        sample.setSubStreamId(sub_stream_id);
        flags &= ~sample_flag_has_sub_stream_id;
    }
    // The two layout bits have been cleared by now and do not show up in the sample's flags. An
    // exception before this point leaves a sample that may already have its buffer and information
    // but not its flags and time stamp.
    sample.setFlags(flags);
    const int64_t time_stamp = unit == TimeUnit::microseconds ? head.time_stamp * ns_per_us : head.time_stamp;
    sample.setTimeStamp(std::chrono::nanoseconds(time_stamp));
}

} // namespace

// The caller must have opened the read access that buffer came from. It is ended here exactly once
// unless the stream takes it over: if writeSampleBuffer throws, handed_over is still false and the
// catch block ends it.
void writeSampleCopyHeadAndBuffer(const WriteSample& sample, const unsigned char* head,
                                  const std::pair<const void*, size_t>& buffer, OutputStream& stream)
{
    // A stream that takes the buffer by reference ends the read access.
    bool handed_over = false;
    try
    {
        // The head in one write: a stream write per field costs more than
        // the copy of a small sample.
        stream.write(head, sample_copy_head_size);
        // Only buffers from this size on are offered by reference; smaller ones are written
        // directly, and an empty one causes no write.
        if (buffer.second >= OutputStream::min_sample_buffer_reference)
        {
            handed_over = stream.writeSampleBuffer(sample, buffer.first, buffer.second);
        }
        else if (buffer.second != 0)
        {
            stream.write(buffer.first, buffer.second);
        }
    }
    catch (...)
    {
        sample.endBufferRead();
        throw;
    }
    if (!handed_over)
    {
        sample.endBufferRead();
    }
}

// Returns false before any buffer access is begun here when the sample has information, which the
// pieces have no place for. After true the read access is still open and pieces.buffer points into
// it, so the caller has to end it once the pieces are used.
bool beginSampleCopyPiecesNs(const WriteSample& sample, SampleCopyPieces& pieces)
{
    WriteSample::PlainRead read;
    if (!sample.beginPlainRead(read))
    {
        // As serializeSampleCopy in nanoseconds asks, in the same order.
        if (hasSampleInfo(sample))
        {
            return false;
        }
        read.flags = sample.getFlags();
        read.sub_stream_id = sample.getSubStreamId();
        read.time_stamp = sample.getTimeStamp();
        read.buffer = sample.beginBufferRead();
    }
    makeSampleCopyPiecesNs(read, pieces);
    return true;
}

// Head, buffer and tail in sequence form the nanosecond layout without information. The tail bytes
// are filled in each case and tail_size says whether they count: id 7 gives 4, id 0 gives 0.
void makeSampleCopyPiecesNs(const WriteSample::PlainRead& read, SampleCopyPieces& pieces)
{
    const uint32_t sub_stream_id = read.sub_stream_id;
    pieces.tail_size = sub_stream_id != 0 ? sizeof(sub_stream_id) : 0;
    std::memcpy(pieces.tail, &sub_stream_id, sizeof(sub_stream_id));
    makeSampleCopyHead(pieces.head, read.time_stamp.count(), true,
                       sampleCopyFlags(read.flags, false, sub_stream_id), read.buffer.second);
    pieces.buffer = read.buffer.first;
    pieces.buffer_size = read.buffer.second;
}

std::string SampleCopySerializer::getId() const
{
    return class_id;
}

// The layout does not depend on the stream type, so there is nothing to keep.
void SampleCopySerializer::setStreamType(const StreamType&)
{
}

void SampleCopySerializer::serialize(const WriteSample& sample, OutputStream& stream)
{
    serializeSampleCopy(sample, stream, TimeUnit::microseconds);
}

std::string SampleCopySerializerNs::getId() const
{
    return class_id;
}

void SampleCopySerializerNs::setStreamType(const StreamType&)
{
}

void SampleCopySerializerNs::serialize(const WriteSample& sample, OutputStream& stream)
{
    serializeSampleCopy(sample, stream, TimeUnit::nanoseconds);
}

void SampleCopyDeserializer::setStreamType(const StreamType&)
{
}

void SampleCopyDeserializer::deserialize(ReadSample& sample, InputStream& stream)
{
    deserializeSampleCopy(sample, stream, TimeUnit::microseconds);
}

void SampleCopyDeserializerNs::setStreamType(const StreamType&)
{
}

void SampleCopyDeserializerNs::deserialize(ReadSample& sample, InputStream& stream)
{
    deserializeSampleCopy(sample, stream, TimeUnit::nanoseconds);
}

} // namespace vexo3
} // namespace vexo_file
